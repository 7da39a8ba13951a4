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
    void menu(frmPWorks& f, int row, const char* item)
    {
        runtime.choosePopup(QLatin1String(item));
        clickCell(f.grd, row, 1);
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
