// The works grid's pop-up menu: which button opens it, the sheet and rate analysis it
// hands a row to, deleting and reloading works, copy and paste of lines, the floor
// copy, and rates and analyses brought back from the masters. Every command leaves
// the floor whole when it fails.
#include "WorksFixture.h"

#include "core/db/Connection.h"
#include "rateanalysis/frmRAEst.h"
#include "support/ui/GridHelpers.h"
#include "works/frmPWorks.h"

using namespace ui;

class GridMenu : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addType(1, "GENERAL", 1);
        addProject("P", {1});
        TestData::insert("Sections", {{"SectionID", 1}, {"Margin", 0.0}, {"LMargin", 0.0}});
        gOpenProjectID = QStringLiteral("P");
        gOpenSectionID = QStringLiteral("1");
    }

    static void work(long id, const char* name, const char* measurement = "LBH", double confRate = 0)
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", 1}, {"Unit", "CUM"},
                                   {"Discontinued", false}, {"ConfRate", confRate}, {"Measurement", measurement},
                                   {"WorkDescription", QString::fromLatin1(name) + " in detail"},
                                   {"BDesc", QString::fromLatin1(name) + " in brief"}});
    }
    static void line(long workId, long seg, double qty, long floor = 1)
    {
        TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", workId},
                                            {"SegmentID", seg}, {"SegmentDesc", QStringLiteral("line %1").arg(seg)},
                                            {"Quantity", QString::number(qty, 'f', 2)}});
    }
    static void analysisRow(long workId, long floor = 1)
    {
        TestData::insert("WMaterials0", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", workId},
                                         {"MaterialID", 1}, {"UMperUW", 1.0}});
    }
    void show(const std::function<void(frmPWorks&)>& body)
    {
        runtime.onModal<frmPWorks>([&](frmPWorks& f) {
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks"));
    }
    // The menu opened over a row and an item chosen.
    // Each answer: a message and its answer, or (kPart) a part of the message.
    static constexpr int kPart = -1;
    using Answers = std::initializer_list<std::pair<const char*, int>>;
    void menu(frmPWorks& f, int row, const char* item, Answers answers = {})
    {
        runtime.choosePopup(QLatin1String(item));
        expect(answers);
        clickCell(f.grd, row, 1);
    }
    void expect(Answers answers)
    {
        for (const auto& [text, answer] : answers) {
            if (answer == kPart)
                runtime.expectMessageContaining(QString::fromUtf8(text));
            else
                runtime.expectMessage(QString::fromUtf8(text), answer);
        }
    }
    static int rowOf(frmPWorks& f, long workId)
    {
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (f.grd.TextMatrix(r, 0) == QString::number(workId))
                return r;
        return -1;
    }
    static QString gridCol(frmPWorks& f, int col)
    {
        QStringList out;
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (!f.grd.TextMatrix(r, 0).isEmpty())
                out << f.grd.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }
    static QString floorState()
    {
        QStringList out;
        for (const char* t : {"Project Works", "PWork Segments", "WMaterials0", "PWork Types", "PMaterials"})
            out << rows(QStringLiteral("select * from [%1] order by rowid").arg(QLatin1String(t)));
        return out.join(QLatin1Char('#'));
    }
};

TEST_F(GridMenu, OnlyTheLeftButtonOpensTheMenuAndCancelChangesNothing)
{
    work(40001, "ALPHA");
    addEstimate("P", 1, 40001, 2.0, 10.0);
    show([&](frmPWorks& f) {
        clickCell(f.grd, 1, 1, vbRightButton);
        clickCell(f.grd, 1, 1, vbMiddleButton);
        EXPECT_TRUE(runtime.popupsShown().isEmpty());
        QStringList names;
        for (Menu* m : f.mnugrd.items())
            names << m->Name();
        EXPECT_EQ(names.size(), 22);
        EXPECT_EQ(names.first(), "mnuDet");
        EXPECT_EQ(names.last(), "mnuC");
        for (Menu* m : {&f.mnuDet, &f.mnuCT, &f.mnuCRT, &f.mnuAR}) {
            EXPECT_FALSE(m->Enabled());
            EXPECT_EQ(m->ToolTipText(), "Not available in this version");
        }
        EXPECT_TRUE(f.mnuCopy.Enabled());
        EXPECT_TRUE(f.cmdCopy.Enabled());
        const QString before = floorState();
        const QString grid = gridCol(f, 2);
        menu(f, 1, "mnuC");
        EXPECT_EQ(runtime.popupsShown(), QStringList{"mnugrd"});
        EXPECT_EQ(floorState(), before);
        EXPECT_EQ(gridCol(f, 2), grid);
        EXPECT_FALSE(f.sheetPending);
        EXPECT_FALSE(f.raPending);
    });
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(GridMenu, TheSheetFollowsTheKindAndTheSteelRange)
{
    const struct {
        const char* kind;
        long work;
        const char* sheet;
    } cases[] = {
        {"LBHD", 9001, "frmPWLBHD"}, {"LB", 39005, "frmPWSLB"}, {"LB", 40005, "frmPWLB"},
        {"Nos", 38999, "frmPWNos"},  {"Nos", 39999, "frmPWSNos"}, {"L.S.", 9001, "frmPWLS"},
        {"L.S.", 39001, "frmPWLS"},  {"LBH", 39010, ""},        {"LBD", 39000, ""},
        {"L", 39500, "frmPWSL"},     {"CUM", 9001, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work);
        EXPECT_EQ(frmPWorks::sheetFor(QLatin1String(c.kind), c.work), QLatin1String(c.sheet));
    }
}

TEST_F(GridMenu, EditLooksTheWorkUpOnTheOpenFloorAndASteelKindWithoutSheetOpensNothing)
{
    addProject("Q", {});
    TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 2}});
    work(9001, "PLASTER", "LBHD");
    work(39010, "STEEL", "LBH");
    work(40001, "ELSEWHERE", "LB");
    addEstimate("P", 2, 9001);
    addEstimate("P", 1, 9001);
    addEstimate("P", 1, 39010);
    addEstimate("P", 2, 40001);
    gConn.execute(QStringLiteral("update [Project Works] set WorkDescription = 'floor ' || SectionID"));
    show([&](frmPWorks& f) {
        f.grd.setRow(rowOf(f, 9001));
        f.mnuDet_Click();
        EXPECT_TRUE(f.sheetPending);
        EXPECT_EQ(f.sheetForm, "frmPWLBHD");
        EXPECT_EQ(f.sheetDesc, "floor 1");
        f.sheetPending = false;
        f.grd.setRow(rowOf(f, 39010));
        f.mnuDet_Click();
        EXPECT_FALSE(f.sheetPending);
        // a work saved only on another floor, as an unsaved row here
        f.grd.AddItem(QStringLiteral("40001\tELSEWHERE\t0\tCUM"), f.grd.Rows() - 1);
        f.grd.setRow(rowOf(f, 40001));
        f.mnuDet_Click();
        EXPECT_FALSE(f.sheetPending);
        // Rate Analysis opens for the unsaved row with the row handed over
        bool opened = false;
        runtime.onModal<frmRAEst>([&](frmRAEst& ra) {
            opened = true;
            EXPECT_EQ(ra.lblrow.Caption(), QString::number(rowOf(f, 40001)));
            EXPECT_EQ(ra.lblPID.Caption(), "P");
            EXPECT_EQ(ra.lblSID.Caption(), "1");
            EXPECT_EQ(ra.lblWorkID.Caption(), "40001");
            EXPECT_EQ(ra.lblWork.Caption(), "ELSEWHERE");
            EXPECT_EQ(ra.lblUnit.Caption(), "CUM");
        });
        menu(f, rowOf(f, 40001), "mnura");
        EXPECT_TRUE(opened);
        EXPECT_FALSE(f.raPending);
        // nothing on the empty row
        f.grd.setRow(f.grd.Rows() - 1);
        f.mnura_Click();
        EXPECT_FALSE(f.raPending);
    });
}

TEST_F(GridMenu, DeleteTakesTheSelectedWorksWithTheirLinesAndAnalysisAndSavesTheFloor)
{
    for (long id : {40001, 40002, 40003, 40004, 40005})
        work(id, QByteArray("W").append(QByteArray::number(id)).constData());
    for (long id : {40001, 40002, 40003, 40004, 40005}) {
        addEstimate("P", 1, id, 2.0, 10.0);
        addEstimate("P", 1, id, 2.0, 10.0, "Project Works1");
        line(id, 1, 2.0);
        analysisRow(id);
    }
    show([&](frmPWorks& f) {
        EXPECT_EQ(f.cmbWorks.ListCount(), 0);
        // dragged from row 5 up to row 3
        runtime.choosePopup(QStringLiteral("mnuDel"));
        expect({{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        dragCells(f.grd, 5, 1, 3, 1);
        EXPECT_EQ(gridCol(f, 0), "40001|40002");
        EXPECT_EQ(rows(QStringLiteral("select WorkID, SlNo from [Project Works] order by SlNo")), "40001|1;40002|2");
        EXPECT_EQ(f.cmbWorks.ListCount(), 3);
        EXPECT_EQ(f.cmbWorks.ItemData(f.cmbWorks.findExact(QStringLiteral("W40004"))), 40004);
        // No deletes nothing; the empty row asks, deletes nothing and still saves
        menu(f, 1, "mnuDel", {{"You are about to delete the selected works. Are you sure ?", vbNo}});
        gConn.execute(QStringLiteral("delete from [PWork Types]"));
        menu(f, f.grd.Rows() - 1, "mnuDel", {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        EXPECT_EQ(gridCol(f, 0), "40001|40002");
        EXPECT_EQ(rows(QStringLiteral("select TypeID from [PWork Types]")), "1");
    });
    const QString gone = QStringLiteral("WorkID in (40003, 40004, 40005)");
    for (const char* t : {"Project Works", "PWork Segments", "WMaterials0"})
        EXPECT_EQ(count(QLatin1String(t), gone), 0) << t;
    EXPECT_EQ(count(QStringLiteral("Project Works1"), gone), 3);
    // added again, the work gets fresh lines only
    show([&](frmPWorks& f) {
        f.cmbWorks.setSelected(f.cmbWorks.findExact(QStringLiteral("W40003")), true);
        click(f.cmdDown);
    });
    EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 40003")), "0");
    EXPECT_EQ(count(QStringLiteral("PWork Segments"), QStringLiteral("WorkID = 40003")), 0);
}

// Work 13005 (quantity 1, member type 5 at 1.2 %) weighs 94.20; 12010 and 55010 have no
// percentage on the floor and stay without a line.
TEST_F(GridMenu, DeletingConcreteWorksWeighsTheSteelWorkOnceAfterTheLast)
{
    for (long id : {35000, 12005, 13005, 12010, 55010, 40001})
        work(id, QByteArray("W").append(QByteArray::number(id)).constData());
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                    {"Desc", "column footing"}, {"SR", 1.2}});
    addEstimate("P", 1, 35000, 500.0);
    addEstimate("P", 1, 12005, 3.0);
    addEstimate("P", 1, 13005, 1.0);
    addEstimate("P", 1, 12010, 2.0);
    addEstimate("P", 1, 55010, 4.0);
    addEstimate("P", 1, 40001, 4.0);
    line(35000, 1, 1.0);
    line(35000, 2, 2.0);
    show([&](frmPWorks& f) {
        menu(f, rowOf(f, 12005), "mnuDel", {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        EXPECT_EQ(rows(QStringLiteral("select SegmentID, Nos, Quantity from [PWork Segments] where WorkID = 35000")),
                  "1|94.20|94.20");
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 35000")), "94.2");
        EXPECT_EQ(count(QStringLiteral("Project Works"), QStringLiteral("WorkID = 55010")), 1);
        // two at once: 12010 and 13005 lie next to each other in the grid
        const int a = rowOf(f, 12010), b = rowOf(f, 13005);
        runtime.choosePopup(QStringLiteral("mnuDel"));
        expect({{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        dragCells(f.grd, a, 1, b, 1);
        EXPECT_EQ(count(QStringLiteral("PWork Segments"), QStringLiteral("WorkID = 35000")), 0);
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 35000")), "0");
    });
}

TEST_F(GridMenu, DeleteAllAsksAndEmptiesTheFloor)
{
    work(40001, "ALPHA");
    work(40002, "BETA");
    addEstimate("P", 1, 40001, 2.0, 10.0);
    addEstimate("P", 1, 40002, 3.0, 10.0);
    line(40001, 1, 2.0);
    analysisRow(40002);
    show([&](frmPWorks& f) {
        f.grd.setRow(f.grd.Rows() - 1);
        f.mnuDelAll_Click(); // the empty row: nothing, no question
        const QString before = floorState();
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(floorState(), before);
        EXPECT_EQ(f.lblTot(f.frontTotal()).Text(), "50.00");
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(gridCol(f, 0), "");
        EXPECT_EQ(f.lblTot(f.frontTotal()).Text(), "0.00");
        EXPECT_EQ(f.cmbWorks.ListCount(), 2);
    });
    for (const char* t : {"Project Works", "PWork Segments", "WMaterials0"})
        EXPECT_EQ(count(QLatin1String(t)), 0) << t;
}

TEST_F(GridMenu, ReloadGeneratesTheQuantityAnewAndAFailedReloadChangesNothing)
{
    work(33000, "PLUMBING", "Nos", 20.0);
    work(40001, "SHEET ONLY", "LBH", 30.0);
    work(40002, "LUMP SUM", "L.S.");
    work(12005, "HUGE", "LBH");
    gConn.execute(QStringLiteral("update [Project Sections] set PLP = 7.5 where SectionID = 1"));
    addEstimate("P", 1, 33000, 99.0, 1.0);
    addEstimate("P", 1, 40001, 5.0, 1.0);
    addEstimate("P", 1, 40002, 5.0, 1.0);
    line(33000, 1, 99.0);
    line(33000, 2, 1.0);
    line(40001, 1, 5.0);
    analysisRow(40001);
    show([&](frmPWorks& f) {
        f.grd.setRow(f.grd.Rows() - 1);
        f.mnuReload_Click(); // nothing on the empty row
        for (long id : {33000L, 40001L, 40002L}) {
            menu(f, rowOf(f, id), "mnuReload", {{"Data Saved..", vbOK}});
        }
        EXPECT_EQ(rows(QStringLiteral("select WorkID, Quantity, ConfRate from [Project Works] order by WorkID")),
                  "33000|7.5|20;40001|0|30;40002|1|0");
        EXPECT_EQ(rows(QStringLiteral("select SegmentID, Quantity from [PWork Segments] where WorkID = 33000")),
                  "1|7.50");
        EXPECT_EQ(count(QStringLiteral("PWork Segments"), QStringLiteral("WorkID = 40001")), 0);
        EXPECT_EQ(count(QStringLiteral("WMaterials0"), QStringLiteral("WorkID = 40001")), 0);
        // the walls change and Reload All answered Yes follows them
        gConn.execute(QStringLiteral("update [Project Sections] set PLP = 9 where SectionID = 1"));
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbNo}});
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbYes}, {"Data Saved..", vbOK}});
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 33000")), "9");
        // a reload whose save fails keeps the works as they were
        TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                               {"Desc", "HUGE"}, {"L", 1e60}, {"B", 1.0}, {"H", 1.0}, {"Nos", 1.0}});
        addEstimate("P", 1, 12005, 3.0);
        line(12005, 1, 3.0);
        f.grdFill();
        const QString before = floorState();
        menu(f, rowOf(f, 12005), "mnuReload", {{"too long", kPart}});
        EXPECT_EQ(floorState(), before);
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbYes}, {"too long", kPart}});
        EXPECT_EQ(floorState(), before);
    });
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Data Saved..")).size(), 4);
}
