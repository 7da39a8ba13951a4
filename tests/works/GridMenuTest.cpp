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

// Fixture for the works form's grid menu. SetUp seeds one category, type, project P and its floor
// 1, then sets the globals that make P and floor "1" the open project and floor when the form
// loads.
class GridMenu : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addType(1, "GENERAL", 1);
        addProject("P", {1});
        TestData::insert("Sections", {{"SectionID", 1}, {"Margin", 0.0}, {"LMargin", 0.0}});
        // These must match SectionID 1 inserted above and the default floor of line and
        // analysisRow; otherwise the seeded rows would not belong to the floor the form shows.
        gOpenProjectID = QStringLiteral("P");
        gOpenSectionID = QStringLiteral("1");
    }

    // Inserts a master work of type 1 (the type added in SetUp), unit CUM and not discontinued.
    // Both descriptions derive from the name, so "ALPHA" gets "ALPHA in detail" and "ALPHA in
    // brief".
    static void work(long id, const char* name, const char* measurement = "LBH", double confRate = 0)
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", 1}, {"Unit", "CUM"},
                                   {"Discontinued", false}, {"ConfRate", confRate}, {"Measurement", measurement},
                                   {"WorkDescription", QString::fromLatin1(name) + " in detail"},
                                   {"BDesc", QString::fromLatin1(name) + " in brief"}});
    }
    // Inserts one segment of project P. The quantity is stored as text with two decimals, so 8.5
    // becomes "8.50"; that is why segment queries below expect "8.50" while Project Works
    // quantities read "25.5".
    static void line(long workId, long seg, double qty, long floor = 1)
    {
        TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", workId},
                                            {"SegmentID", seg}, {"SegmentDesc", QStringLiteral("line %1").arg(seg)},
                                            {"Quantity", QString::number(qty, 'f', 2)}});
    }
    // Adds one WMaterials0 row for material 1 at 1 per unit; calling it twice for a work gives two
    // rows, which the analysis reload later collapses.
    static void analysisRow(long workId, long floor = 1)
    {
        TestData::insert("WMaterials0", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", workId},
                                         {"MaterialID", 1}, {"UMperUW", 1.0}});
    }
    // The modal handler is registered before openWindow so it is in place when the form is shown.
    // After the body it clicks Cancel only if the form is still loaded, so a body that closed the
    // form is left alone.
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
    // The popup choice and the message answers are queued before the click, because the left click
    // on column 1 opens the menu and runs the chosen command during that call.
    void menu(frmPWorks& f, int row, const char* item, Answers answers = {})
    {
        runtime.choosePopup(QLatin1String(item));
        expect(answers);
        clickCell(f.grd, row, 1);
    }
    // Queues each pair in order. A kPart entry is matched by containment and carries no answer.
    void expect(Answers answers)
    {
        for (const auto& [text, answer] : answers) {
            if (answer == kPart)
                runtime.expectMessageContaining(QString::fromUtf8(text));
            else
                runtime.expectMessage(QString::fromUtf8(text), answer);
        }
    }
    // Starts at row 1, skipping row 0, and matches column 0 against the work id. It returns -1
    // when no row holds the id.
    static int rowOf(frmPWorks& f, long workId)
    {
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (f.grd.TextMatrix(r, 0) == QString::number(workId))
                return r;
        return -1;
    }
    // Skips rows with an empty id, which leaves out the trailing empty row. Two works give
    // "40001|40002"; an empty grid gives "".
    static QString gridCol(frmPWorks& f, int col)
    {
        QStringList out;
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (!f.grd.TextMatrix(r, 0).isEmpty())
                out << f.grd.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }
    // Snapshot of the five floor tables, each ordered by rowid and joined with '#'. Equal
    // snapshots before and after a command show it changed no row in any of them.
    static QString floorState()
    {
        QStringList out;
        for (const char* t : {"Project Works", "PWork Segments", "WMaterials0", "PWork Types", "PMaterials"})
            out << rows(QStringLiteral("select * from [%1] order by rowid").arg(QLatin1String(t)));
        return out.join(QLatin1Char('#'));
    }
};

// Only a left click may show a popup. The menu holds 22 items from mnuDet to mnuC, and choosing
// mnuC leaves the tables, grid, pending flags and message list untouched.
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
        // With one saved work on the floor, these four items and both copy controls are enabled.
        for (Menu* m : {&f.mnuDet, &f.mnuCT, &f.mnuCRT, &f.mnuAR})
            EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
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

// sheetFor maps a measurement kind and a work id to a sheet form name, and the empty string means
// no sheet. The same kind can give different sheets: LB with 39005 gives frmPWSLB but with 40005
// gives frmPWLB. L.S. gives frmPWLS for both ids, while LBH, LBD and CUM give none for the ids
// shown.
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
    // A second floor for P, so 9001 can sit on both floors with different descriptions.
    TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 2}});
    work(9001, "PLASTER", "LBHD");
    work(39010, "STEEL", "LBH");
    work(40001, "ELSEWHERE", "LB");
    addEstimate("P", 2, 9001);
    addEstimate("P", 1, 9001);
    addEstimate("P", 1, 39010);
    addEstimate("P", 2, 40001);
    // SQLite's || sets each description to "floor 1" or "floor 2". sheetDesc must then read "floor
    // 1", which proves the lookup uses the open floor.
    gConn.execute(QStringLiteral("update [Project Works] set WorkDescription = 'floor ' || SectionID"));
    show([&](frmPWorks& f) {
        // The handlers are called directly with the row set, not through the popup.
        f.grd.setRow(rowOf(f, 9001));
        f.mnuDet_Click();
        EXPECT_TRUE(f.sheetPending);
        EXPECT_EQ(f.sheetForm, "frmPWLBHD");
        EXPECT_EQ(f.sheetDesc, "floor 1");
        // Cleared so the next check cannot pass on the earlier result.
        f.sheetPending = false;
        f.grd.setRow(rowOf(f, 39010));
        // 39010 is LBH, for which sheetFor returns "" in the table above, so nothing is pending.
        f.mnuDet_Click();
        EXPECT_FALSE(f.sheetPending);
        // a work saved only on another floor, as an unsaved row here
        f.grd.AddItem(QStringLiteral("40001\tELSEWHERE\t0\tCUM"), f.grd.Rows() - 1);
        f.grd.setRow(rowOf(f, 40001));
        f.mnuDet_Click();
        EXPECT_FALSE(f.sheetPending);
        // Rate Analysis opens for the unsaved row with the row handed over
        bool opened = false;
        // Registered before the menu click that opens the analysis form. The labels must carry the
        // grid row index, project, floor, work id, name and unit taken from the unsaved row.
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

// Each work also gets a row in Project Works1, which the delete must not touch (checked after the
// form closes: 3 remain).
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
        // The combo lists only works absent from the floor: 0 while all five are on it, then the
        // three deleted ones.
        EXPECT_EQ(f.cmbWorks.ListCount(), 0);
        // The temp table and trigger record each Project Works deletion in order.
        gConn.execute(QStringLiteral("create temp table gone (WorkID)"));
        gConn.execute(QStringLiteral("create temp trigger noteGone after delete on [Project Works] begin insert "
                                     "into gone values (old.WorkID); end"));
        // dragged from row 5 up to row 3
        runtime.choosePopup(QStringLiteral("mnuDel"));
        expect({{"You are about to delete the selected works. Are you sure ?", vbYes}, {"Deleted.", vbOK}});
        dragCells(f.grd, 5, 1, 3, 1);
        EXPECT_EQ(gridCol(f, 0), "40001|40002");
        EXPECT_EQ(rows(QStringLiteral("select WorkID, SlNo from [Project Works] order by SlNo")), "40001|1;40002|2");
        EXPECT_EQ(rows(QStringLiteral("select WorkID from gone order by rowid")), "40003;40004;40005");
        // Dropped so that later deletes are not recorded.
        gConn.execute(QStringLiteral("drop trigger noteGone"));
        EXPECT_EQ(f.cmbWorks.ListCount(), 3);
        EXPECT_EQ(f.cmbWorks.ItemData(f.cmbWorks.findExact(QStringLiteral("W40004"))), 40004);
        // No deletes nothing; the empty row asks, deletes nothing and still saves
        menu(f, 1, "mnuDel", {{"You are about to delete the selected works. Are you sure ?", vbNo}});
        // With PWork Types emptied, a confirmed delete on the empty row removes no work, yet
        // TypeID 1 reappears. This shows the floor is saved even when nothing was deleted.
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
    // Structure 5 with SR 1.2 on floor 1. The existing comment above ties this to work 13005.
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
        // Deleting 12005 replaces the two lines of 35000 with one line whose Nos and Quantity are
        // 94.20, and the work's quantity becomes 94.2. 55010 stays on the floor.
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
        // Called directly on the empty row. No question is queued, so any message would fail the
        // runtime's expectations.
        f.mnuDelAll_Click(); // the empty row: nothing, no question
        const QString before = floorState();
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(floorState(), before);
        // The total is 2 × 10 + 3 × 10 = 50.00, the quantity times the rate of each estimate.
        EXPECT_EQ(f.lblTot(f.frontTotal()).Text(), "50.00");
        // Yes empties the grid and the total, both works return to the combo, and the three tables
        // are left empty for the checks below.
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
    // Each work has a different kind and master ConfRate. After the reload each ConfRate equals
    // the master's (20, 30, 0), not the estimate's rate of 1.
    work(33000, "PLUMBING", "Nos", 20.0);
    work(40001, "SHEET ONLY", "LBH", 30.0);
    work(40002, "LUMP SUM", "L.S.");
    work(12005, "HUGE", "LBH");
    // PLP 7.5 on floor 1. Reloading the Nos work 33000 replaces its two lines with one line of
    // 7.50 and sets its quantity to 7.5. The LBH work 40001 drops to 0 and loses its lines and
    // analysis, and the L.S. work gets 1.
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
        // Refills the grid so the newly added 12005 has a row.
        f.grdFill();
        const QString before = floorState();
        menu(f, rowOf(f, 12005), "mnuReload", {{"too long", kPart}});
        EXPECT_EQ(floorState(), before);
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbYes}, {"too long", kPart}});
        EXPECT_EQ(floorState(), before);
    });
    // Four saves in all: three single reloads and one confirmed Reload All. The failed reloads add
    // none.
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Data Saved..")).size(), 4);
}

TEST_F(GridMenu, PasteGivesTheTargetTheCopiedLinesAndQuantityOnlyWhenItCan)
{
    TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 2}});
    work(9001, "SOURCE");
    work(9002, "TARGET");
    work(9003, "UNSAVED");
    addEstimate("P", 1, 9001, 25.5, 2.0);
    addEstimate("P", 1, 9002, 4.0, 3.0);
    for (long s : {1, 2, 3})
        line(9001, s, 8.5);
    for (long s : {1, 2, 3, 4, 5})
        line(9002, s, 1.0);
    const QString lines9002 = QStringLiteral("select SegmentID, SegmentDesc, Quantity from [PWork Segments] where "
                                             "WorkID = 9002 order by SegmentID");
    show([&](frmPWorks& f) {
        const QString before = floorState();
        // These four steps change no table. Pasting before any copy, copying from the empty row
        // (which keeps 9002), pasting 9002 onto itself and pasting onto an unsaved row all leave
        // the floor as it was.
        menu(f, rowOf(f, 9002), "mnuPaste"); // nothing copied yet
        menu(f, rowOf(f, 9002), "mnuCopy");
        EXPECT_EQ(f.copiedWorkID, 9002);
        menu(f, f.grd.Rows() - 1, "mnuCopy"); // the empty row keeps it
        EXPECT_EQ(f.copiedWorkID, 9002);
        menu(f, rowOf(f, 9002), "mnuPaste"); // onto itself
        f.grd.AddItem(QStringLiteral("9003\tUNSAVED\t0\tCUM"), f.grd.Rows() - 1);
        menu(f, rowOf(f, 9003), "mnuPaste"); // onto a row not saved
        EXPECT_EQ(floorState(), before);
        // The refill drops the unsaved 9003 row before the real copy.
        f.grdFill();
        menu(f, rowOf(f, 9001), "mnuCopy");
        // The five lines of 9002 are replaced by the three lines of 9001, and its quantity becomes
        // 25.5 while its ConfRate stays 3. Column 12 then shows 25.5 × 3 = 76.50.
        menu(f, rowOf(f, 9002), "mnuPaste", {{"Copied..", vbOK}});
        EXPECT_EQ(rows(lines9002), "1|line 1|8.50;2|line 2|8.50;3|line 3|8.50");
        EXPECT_EQ(rows(QStringLiteral("select Quantity, ConfRate from [Project Works] where WorkID = 9002")), "25.5|3");
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 9002), 12), "76.50");
        // a floor chosen since the copy: nothing to paste
        f.cmbSectionID.setText(QStringLiteral("2"));
        f.cmbSectionID_Click();
        EXPECT_EQ(f.copiedWorkID, 0);
    });
    EXPECT_EQ(count(QStringLiteral("PWork Segments"), QStringLiteral("WorkID = 9001")), 3);
}

TEST_F(GridMenu, TheFloorCopyReplacesEveryFollowingFloorInOneGo)
{
    // Floors 0, 2 and 3 surround floor 1. Floors 0 and 2 are given earlier data for 40002 at
    // quantity 9 and an analysis row for 40001.
    for (long s : {0, 2, 3})
        TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", s}});
    work(40001, "ALPHA");
    work(40002, "BETA");
    addEstimate("P", 1, 40001, 2.0, 10.0);
    addEstimate("P", 1, 40002, 3.0, 20.0);
    line(40001, 1, 2.0);
    analysisRow(40001);
    for (long s : {0, 2}) {
        addEstimate("P", s, 40002, 9.0, 1.0);
        line(40002, 1, 9.0, s);
        analysisRow(40001, s);
    }
    const QString floor0 = QStringLiteral("select WorkID, Quantity from [Project Works] where SectionID = 0");
    show([&](frmPWorks& f) {
        // A blank project stops the copy with a message and moves focus to the project combo.
        f.cmbProjectID.setText(QString());
        expect({{"Project can't be blank", vbOK}});
        click(f.cmdCopy);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        f.cmbProjectID.setText(QStringLiteral("P"));
        f.cmbSectionID.setText(QString());
        // With the floor blank, each of the three entry points reports it and moves focus to the
        // floor combo.
        for (const auto& handler : {std::function<void()>([&] { click(f.cmdCopy); }),
                                    std::function<void()>([&] { f.mnuCT_Click(); }),
                                    std::function<void()>([&] { f.mnuCRT_Click(); })}) {
            expect({{"Floor can't be blank", vbOK}});
            handler();
            EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
        }
        f.cmbSectionID.setText(QStringLiteral("1"));
        f.cmbSectionID_Click();
        // Copying from floor 1 replaces floors 2 and 3 outright, leaving exactly floor 1's works,
        // lines, analysis row and type row there. Floor 0 keeps "40002|9".
        expect({{"Do you want to copy these items to all the following floors?", vbYes}, {"Data Copied..", vbOK}});
        click(f.cmdCopy);
        // the last floor is saved without the question
        f.cmbSectionID.setText(QStringLiteral("3"));
        f.cmbSectionID_Click();
        click(f.cmdCopy);
    });
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Data Copied..")).size(), 1);
    EXPECT_EQ(rows(floor0), "40002|9");
    for (long s : {2, 3}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(rows(QStringLiteral("select WorkID, Quantity, ConfRate from [Project Works] where SectionID = ? "
                                      "order by WorkID"),
                       {s}),
                  "40001|2|10;40002|3|20");
        EXPECT_EQ(rows(QStringLiteral("select WorkID, Quantity from [PWork Segments] where SectionID = ?"), {s}),
                  "40001|2.00");
        EXPECT_EQ(count(QStringLiteral("WMaterials0"), QStringLiteral("SectionID = ?"), {s}), 1);
        EXPECT_EQ(count(QStringLiteral("PWork Types"), QStringLiteral("SectionID = ?"), {s}), 1);
    }
}

TEST_F(GridMenu, ReloadRatesFollowsTheMastersInEveryProjectOrNotAtAll)
{
    addProject("Q", {});
    // Master rates are material 1 at 12, labour at 300 and machine at 50. Each project also holds
    // material 2 at 7, which has no master row and keeps 7.0.
    TestData::insert("Materials", {{"MaterialID", 1}, {"Rate", 12.0}});
    TestData::insert("Labours", {{"LabourID", 1}, {"Wage", 300.0}});
    TestData::insert("Machines", {{"MID", 1}, {"Rate", 50.0}});
    for (const char* p : {"P", "Q"}) {
        TestData::insert("PMaterials", {{"ProjectID", p}, {"MaterialID", 1}, {"Rate", 10.0}});
        TestData::insert("PMaterials", {{"ProjectID", p}, {"MaterialID", 2}, {"Rate", 7.0}}); // gone from the master
        TestData::insert("PLabours", {{"ProjectID", p}, {"LabourID", 1}, {"Wage", 250.0}});
        TestData::insert("PMachines", {{"ProjectID", p}, {"MID", 1}, {"Rate", 40.0}});
    }
    const QString rates = QStringLiteral(
        "select (select group_concat(ProjectID || ':' || MaterialID || '=' || Rate) from [PMaterials]), "
        "(select group_concat(ProjectID || '=' || Wage) from [PLabours]), (select group_concat(ProjectID || '=' || "
        "Rate) from [PMachines])");
    show([&](frmPWorks& f) {
        // an error half way leaves every rate as it was
        gConn.execute(QStringLiteral("create trigger refuse before update on [PMachines] begin select "
                                     "raise(abort, 'refused'); end"));
        const QString before = rows(rates);
        menu(f, 1, "mnuRR", {{"efused", kPart}});
        EXPECT_EQ(rows(rates), before);
        gConn.execute(QStringLiteral("drop trigger refuse"));
        menu(f, 1, "mnuRR", {{"Data Saved..", vbOK}});
    });
    // Both projects P and Q follow the masters once the trigger is gone.
    EXPECT_EQ(rows(rates), "P:1=12.0,P:2=7.0,Q:1=12.0,Q:2=7.0|P=300.0,Q=300.0|P=50.0,Q=50.0");
}

TEST_F(GridMenu, ReloadingAnalysesTakesTheMastersPercentagesAndSpecification)
{
    work(40001, "ALPHA");
    work(40002, "BETA");
    // This update gives every master work the same percentages, amounts and OE values.
    gConn.execute(QStringLiteral("update [Works] set MRate = 100, LRate = 50, OERate = 10, OESpec = 'lift', MacPer = "
                                 "2, Mac = 3.2, ContPer = 5, Cont = 8, WatPer = 1, Wat = 1.7, OHPer = 10, OH = 17.3"));
    // Master analysis of 40001: material 1 at 2 per unit. The master rate is 25 and project P's
    // rate is 30.
    TestData::insert("WMaterials", {{"WorkID", 40001}, {"MaterialID", 1}, {"UMperUW", 2.0}});
    TestData::insert("Materials", {{"MaterialID", 1}, {"Rate", 25.0}});
    TestData::insert("PMaterials", {{"ProjectID", "P"}, {"MaterialID", 1}, {"Rate", 30.0}});
    addEstimate("P", 1, 40001, 1.0);
    addEstimate("P", 1, 40002, 1.0);
    // Two project rows for 40001 and one for 40009, which the grid does not list.
    analysisRow(40001);
    analysisRow(40001);
    analysisRow(40009); // a work the grid does not list
    const QString pw = QStringLiteral("select WorkID, MacPer, ContPer, WatPer, OHPer, OERate, OESpec from [Project "
                                      "Works] order by WorkID");
    show([&](frmPWorks& f) {
        const QString before = floorState();
        menu(f, 1, "mnuraRA", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(floorState(), before);
        // Reloading 40001 alone copies its percentages and OE fields, leaves 40002 null, and
        // replaces its two analysis rows with one at 2. MRate becomes 2 × 30 = 60, using the
        // project rate rather than the master's 25.
        menu(f, rowOf(f, 40001), "mnurRA", {{"Data Saved..", vbOK}});
        EXPECT_EQ(rows(pw).section(QLatin1Char(';'), 0, 0), "40001|2|5|1|10|10|lift");
        EXPECT_EQ(rows(QStringLiteral("select MacPer from [Project Works] where WorkID = 40002")), "<null>");
        EXPECT_EQ(rows(QStringLiteral("select UMperUW from [WMaterials0] where WorkID = 40001")), "2");
        EXPECT_EQ(rows(QStringLiteral("select MRate from [Project Works] where WorkID = 40001")), "60");
        menu(f, 1, "mnuraRA", {{"Are you sure ?", vbYes}, {"Data Saved..", vbOK}});
        EXPECT_EQ(rows(pw), "40001|2|5|1|10|10|lift;40002|2|5|1|10|10|lift");
        // 190.2 equals the master's MRate 100, LRate 50, OERate 10, Mac 3.2, Cont 8, Wat 1.7 and
        // OH 17.3 added up.
        EXPECT_EQ(rows(QStringLiteral("select MLRate, TEFRate from [Project Works] where WorkID = 40002")),
                  "190.2|190.2");
    });
    EXPECT_EQ(count(QStringLiteral("WMaterials0"), QStringLiteral("WorkID = 40001")), 1);
    // 40009 keeps its row because the reloads cover only listed works.
    EXPECT_EQ(count(QStringLiteral("WMaterials0"), QStringLiteral("WorkID = 40009")), 1);
}

// A row not saved on the floor and a work gone from the master get no analysis from
// the reloads; reloading a concrete work weighs the steel work anew.
TEST_F(GridMenu, ReloadsPassOverRowsTheyCannotReloadAndWeighTheSteelWorkAgain)
{
    work(40001, "ALPHA");
    work(35000, "STEEL");
    work(13005, "COLUMN");
    TestData::insert("WMaterials", {{"WorkID", 40001}, {"MaterialID", 1}, {"UMperUW", 2.0}});
    TestData::insert("Materials", {{"MaterialID", 1}, {"Rate", 25.0}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                    {"Desc", "column footing"}, {"SR", 1.2}});
    TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                           {"Desc", "COLUMN"}, {"L", 1.0}, {"B", 1.0}, {"H", 1.0}, {"Nos", 1.0}});
    addEstimate("P", 1, 35000, 7.0);
    addEstimate("P", 1, 13005, 3.0);
    line(35000, 1, 7.0);
    show([&](frmPWorks& f) {
        // 40001 is added as an unsaved row; it has a master analysis but no Project Works row.
        f.grd.AddItem(QStringLiteral("40001\tALPHA\t0\tCUM"), f.grd.Rows() - 1);
        const QString before = floorState();
        f.grd.setRow(rowOf(f, 40001));
        f.mnurRA_Click(); // not saved: nothing, no message
        EXPECT_EQ(floorState(), before);
        // Reload All passes over the unsaved 40001, so it gets no analysis rows.
        menu(f, 1, "mnuraRA", {{"Are you sure ?", vbYes}, {"Data Saved..", vbOK}});
        EXPECT_EQ(count(QStringLiteral("WMaterials0"), QStringLiteral("WorkID = 40001")), 0);
        // Reloading 13005, whose concrete is 1 × 1 × 1 with Nos 1 under structure 5, replaces the
        // 7.0 line of 35000 with 94.20. This is the same figure the delete test expects.
        menu(f, rowOf(f, 13005), "mnuReload", {{"Data Saved..", vbOK}});
        EXPECT_EQ(rows(QStringLiteral("select Nos, Quantity from [PWork Segments] where WorkID = 35000")),
                  "94.20|94.20");
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 35000")), "94.2");
    });
}
