// Works of a floor copied onto another floor from the works grid's menu, whole or
// their rates only, each copy in one transaction: the target's rows, lines and
// analyses, its measured-works rows and the project's rate lists.
#include "WorksFixture.h"

#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "support/ui/GridHelpers.h"
#include "works/frmCopyRatesTo.h"
#include "works/frmCopyTo.h"
#include "works/frmPWorks.h"

#include <functional>

using namespace ui;

// Fixture with three master works, project P with floors 1, 10 and 2, a Sections row per floor,
// and master rates for one material pair, one labour and one machine. The works window opens on P,
// floor 1, which is the source of every copy.
class FloorCopy : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addType(1, "GENERAL", 1);
        for (long id : {40001, 40002, 40003})
            addWork(id, QByteArray("W").append(QByteArray::number(id)).constData(), 1);
        // The floors are added as 1, 10, 2. The copy dialog still lists them as 1|2|10.
        addProject("P", {1, 10, 2});
        for (long s : {1, 2, 10})
            TestData::insert("Sections", {{"SectionID", s}, {"Margin", 0.0}, {"LMargin", 0.0}});
        // These master rates, 10, 20, 5 and 7, are what a copy puts into the project's rate lists
        // for items the project lacks.
        TestData::insert("Materials", {{"MaterialID", 1}, {"Desc", "CEMENT"}, {"Rate", 10.0}});
        TestData::insert("Materials", {{"MaterialID", 2}, {"Desc", "SAND"}, {"Rate", 20.0}});
        TestData::insert("Labours", {{"LabourID", 1}, {"Desc", "MASON"}, {"Wage", 5.0}});
        TestData::insert("Machines", {{"MID", 1}, {"Desc", "MIXER"}, {"Rate", 7.0}});
        gOpenProjectID = QStringLiteral("P");
        gOpenSectionID = QStringLiteral("1");
    }

    // A stored work with every rate column set apart, its lines and analysis.
    static void stored(long floor, long work, double base)
    {
        // Every column is offset from `base`, so each can be told apart after a copy. With base
        // 100: SlNo 100, MarketRate 101, ConfRate 104 and TEFRate 119.
        TestData::insert("Project Works",
                         {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work}, {"SlNo", long(base)},
                          {"WorkDescription", QStringLiteral("detail %1").arg(base)}, {"DDesc", "dd"}, {"BDesc", "bd"},
                          {"Quantity", base}, {"MarketRate", base + 1}, {"CustomerRate", base + 2},
                          {"PWDRate", base + 3}, {"ConfRate", base + 4}, {"LRate", base + 5}, {"MLRate", base + 6},
                          {"MRate", base + 7}, {"ERate", base + 8}, {"OERate", base + 9}, {"CP", base + 10},
                          {"MacPer", base + 11}, {"Mac", base + 12}, {"ContPer", base + 13}, {"Cont", base + 14},
                          {"WatPer", base + 15}, {"Wat", base + 16}, {"OHPer", base + 17}, {"OH", base + 18},
                          {"TEFRate", base + 19}, {"OESpec", QStringLiteral("expense %1").arg(base)}});
    }
    static void line(long floor, long work, long seg, const char* qty)
    {
        // One measured line of a work. Its quantity is stored as the text given.
        TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                            {"SegmentID", seg}, {"SegmentDesc", QStringLiteral("line %1").arg(seg)},
                                            {"L", "2"}, {"Quantity", qty}, {"Remarks", "r"}});
    }
    static void material(long floor, long work, long item, double qty)
    {
        TestData::insert("WMaterials0", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                         {"MaterialID", item}, {"UMperUW", qty}});
    }
    static void labour(long floor, long work, long item, double qty)
    {
        TestData::insert("WLabours0", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                       {"LabourID", item}, {"ULperUW", qty}});
    }
    static void machine(long floor, long work, long item, double qty)
    {
        TestData::insert("WMachines0", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work}, {"MID", item},
                                        {"UeperUW", qty}});
    }

    // The rows of a table of one floor (and work), without the floor column.
    static QString of(const char* table, long floor, long work = 0)
    {
        // Drops the first three column names and selects ProjectID and WorkID explicitly, so
        // SectionID is left out and rows of two floors can be compared as text.
        const QString cols = db::columnsOf(QLatin1String(table)).mid(3).join(QStringLiteral("], ["));
        // The work number is bound twice. A work of 0 matches every work of the floor.
        return rows(QStringLiteral("select ProjectID, WorkID, [%1] from [%2] where SectionID = ? and (? = 0 or WorkID = ?) "
                                   "order by WorkID, rowid")
                        .arg(cols, QLatin1String(table)),
                    {floor, work, work});
    }
    static QString analysis(long floor, long work = 0)
    {
        // The '#' separators keep rows from one table from passing for rows of another.
        return of("WMaterials0", floor, work) + "#" + of("WLabours0", floor, work) + "#" + of("WMachines0", floor, work);
    }
    static QString floorState(long floor)
    {
        // Everything a floor copy may write for one floor: its works, measured-works rows, lines
        // and analysis.
        return of("Project Works", floor) + "#" + of("Project Works1", floor) + "#" + of("PWork Segments", floor) + "#" +
               analysis(floor);
    }
    static QString rateLists()
    {
        // The project rate lists are not filtered by project, since only P has rows here.
        return rows("select MaterialID, Rate from [PMaterials] order by MaterialID") + "#" +
               rows("select LabourID, Wage from [PLabours] order by LabourID") + "#" +
               rows("select MID, Rate from [PMachines] order by MID");
    }

    // The works window on floor 1, `inside` run on it.
    void works(const std::function<void(frmPWorks&)>& inside)
    {
        // Registered before the window opens. Cancel is clicked only if the window is still
        // loaded.
        runtime.onModal<frmPWorks>([&](frmPWorks& f) {
            inside(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks"));
    }
    // Rows dragged from one to the other, the menu item chosen on the last, and `inside`
    // run on the dialog it opens.
    template <class D>
    void openOn(frmPWorks& f, int fromRow, int toRow, const char* item, const std::function<void(D&)>& inside)
    {
        bool shown = false;
        runtime.onModal<D>([&](D& d) {
            shown = true;
            // The dialog is opened with the works window as its caller.
            EXPECT_EQ(gCaller, &f);
            inside(d);
        });
        // Queued before the drag, so the item is chosen on the row where the drag ends.
        runtime.choosePopup(QLatin1String(item));
        dragCells(f.grd, fromRow, 1, toRow, 1);
        EXPECT_TRUE(shown) << item;
    }
    template <class D>
    void copyTo(frmPWorks& f, int fromRow, int toRow, const char* item, const char* floor, bool all = false)
    {
        openOn<D>(f, fromRow, toRow, item, [&](D& d) {
            // All Items replaces the dragged range with every row of the grid.
            if (all)
                click(d.optAll);
            type(d.cmbSectionID, QLatin1String(floor));
            runtime.expectMessage("Copied.");
            click(d.cmdCopy);
            // A successful copy unloads the dialog.
            EXPECT_FALSE(d.loaded());
        });
    }
    // The dialog's list entries joined with '|', in list order.
    static QString listOf(const ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i)
            out << c.List(i);
        return out.join(QLatin1Char('|'));
    }
};

TEST_F(FloorCopy, WorksComeWithLinesAndAnalysisAndReplaceWhatTheTargetHad)
{
    stored(1, 40001, 100);
    line(1, 40001, 1, "4");
    line(1, 40001, 2, "6");
    material(1, 40001, 1, 0.5);
    material(1, 40001, 2, 1.5);
    // Item 99 has no master row, so the copy keeps the line but can add no rate for it.
    material(1, 40001, 99, 3); // gone from the master: copied, no rate-list row
    labour(1, 40001, 1, 2);
    stored(1, 40002, 200);
    line(1, 40002, 1, "8");
    machine(1, 40002, 1, 0.25);
    // floor 2 has 40002 already, with a measured-works row that stays
    stored(2, 40002, 900);
    line(2, 40002, 1, "1");
    line(2, 40002, 7, "77");
    material(2, 40002, 1, 9);
    // A measured-works row that the copy keeps unchanged: quantity 55 and contractor C1.
    TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 40002}, {"Quantity", 55.0},
                                        {"ContractorID", "C1"}});
    // An existing project rate of 77 for material 2, which the copy must not overwrite with the
    // master's 20.
    TestData::insert("PMaterials", {{"ProjectID", "P"}, {"MaterialID", 2}, {"Rate", 77.0}});
    const QString source = floorState(1);
    works([&](frmPWorks& f) {
        // Rows 1 and 2 select works 40001 and 40002.
        openOn<frmCopyTo>(f, 1, 2, "mnuCT", [&](frmCopyTo& d) {
            EXPECT_EQ(d.Caption(), "Copy To");
            EXPECT_EQ(d.Frame1.Caption(), "Apply To");
            EXPECT_EQ(d.optSel.Caption(), "&Selected Items");
            EXPECT_EQ(d.optAll.Caption(), "&All Items");
            EXPECT_TRUE(d.optSel.Value());
            EXPECT_EQ(d.Label1.Caption(), "&Floor ID");
            EXPECT_EQ(d.cmdCopy.Caption(), "&Copy");
            // Floor 1 itself is listed too. Choosing it is refused later.
            EXPECT_EQ(listOf(d.cmbSectionID), "1|2|10");
            type(d.cmbSectionID, "2");
            runtime.expectMessage("Copied.");
            click(d.cmdCopy);
            EXPECT_FALSE(d.loaded());
        });
    });
    // The source floor is read and never written.
    EXPECT_EQ(floorState(1), source);
    EXPECT_EQ(of("Project Works", 2), of("Project Works", 1));
    EXPECT_EQ(of("PWork Segments", 2), of("PWork Segments", 1));
    EXPECT_EQ(analysis(2), analysis(1));
    EXPECT_EQ(rows("select WorkID, Quantity, ContractorID from [Project Works1] where SectionID = 2 and WorkID = 40002"),
              "40002|55|C1");
    // The new measured-works row of 40001 takes the source's number, description, BDesc, rates and
    // OESpec. DDesc, Quantity and CP stay null.
    EXPECT_EQ(rows("select SlNo, WorkDescription, BDesc, DDesc, Quantity, MarketRate, ConfRate, TEFRate, OESpec, CP "
                   "from [Project Works1] where SectionID = 2 and WorkID = 40001"),
              "100|detail 100|bd|<null>|<null>|101|104|119|expense 100|<null>");
    // the missing items at the master rates, the stored one as it was, none for 99
    EXPECT_EQ(rateLists(), "1|10;2|77#1|5#1|7");
    // Floor 10 was not the target and gets nothing.
    EXPECT_EQ(count("Project Works", "SectionID = 10"), 0);
}

TEST_F(FloorCopy, TheRowsTakenFollowTheChoiceAndUnsavedWorksAreLeftAlone)
{
    stored(1, 40001, 100);
    stored(1, 40002, 200);
    material(1, 40002, 1, 1);
    // floor 10 has 40003, which floor 1's grid shows but has not saved
    stored(10, 40003, 300);
    line(10, 40003, 1, "3");
    material(10, 40003, 2, 2);
    // Floor 10's own 40003 row, analysis and lines, which the All Items copy below must leave as
    // they are.
    const QString kept = of("Project Works", 10, 40003) + analysis(10, 40003) + of("PWork Segments", 10, 40003);
    works([&](frmPWorks& f) {
        // upwards over the second and first rows
        copyTo<frmCopyTo>(f, 2, 1, "mnuCT", "2");
        EXPECT_EQ(of("Project Works", 2), of("Project Works", 1));
        EXPECT_EQ(analysis(2), analysis(1));
        // a row the floor has not stored
        f.grd.AddItem(QStringLiteral("40003\tW40003"), 3);
        ASSERT_EQ(f.grd.TextMatrix(3, 0), "40003");
        // All Items from a single selected row: every row, the unsaved and empty ones passed over
        copyTo<frmCopyTo>(f, 2, 2, "mnuCT", "10", true);
        // the same floor, or a blank one, writes nothing and leaves the dialog open
        openOn<frmCopyTo>(f, 1, 1, "mnuCT", [&](frmCopyTo& d) {
            // With nothing typed, the floor box is blank, and the dialog refuses with focus back
            // on it.
            runtime.expectMessage("Floor can't be blank");
            click(d.cmdCopy);
            EXPECT_EQ(runtime.focused(), &d.cmbSectionID);
            // The 'x' is not accepted and only "1" remains, which is the open floor itself.
            type(d.cmbSectionID, "x1"); // only listed floors can be typed
            EXPECT_EQ(d.cmbSectionID.Text(), "1");
            // A copy onto the source floor writes nothing and leaves the dialog open.
            click(d.cmdCopy);
            EXPECT_TRUE(d.loaded());
            closeBox(d);
        });
    });
    // Floor 2 holds only the two works copied from rows 1 and 2.
    EXPECT_EQ(count("Project Works", "SectionID = 2"), 2);
    EXPECT_EQ(of("Project Works", 10, 40001) + of("Project Works", 10, 40002),
              of("Project Works", 1, 40001) + of("Project Works", 1, 40002));
    EXPECT_EQ(of("Project Works", 10, 40003) + analysis(10, 40003) + of("PWork Segments", 10, 40003), kept);
    // The unsaved grid row was never stored on floor 1.
    EXPECT_EQ(count("Project Works", "SectionID = 1"), 2);
}

TEST_F(FloorCopy, AFailingCopyLeavesTheTargetAsItWasAndTheDialogOpen)
{
    stored(1, 40001, 100);
    line(1, 40001, 1, "4");
    stored(1, 40002, 200);
    stored(2, 40002, 900);
    material(2, 40002, 1, 9);
    // Covers floor 2 and the project rate lists, so the rollback of the replaced 40002 row and of
    // any added rate is also checked.
    const QString before = floorState(2) + rateLists();
    // Aborts the first line insert. Source 40001 has a line, so the copy fails part-way.
    gConn.execute("create temp trigger refuse before insert on [PWork Segments] begin select raise(abort, 'no lines'); end");
    works([&](frmPWorks& f) {
        openOn<frmCopyTo>(f, 1, 2, "mnuCT", [&](frmCopyTo& d) {
            type(d.cmbSectionID, "2");
            // The abort text is shown capitalised and ending with a full stop.
            runtime.expectMessage("No lines.");
            click(d.cmdCopy);
            // After a failure the dialog stays open, and closeBox dismisses it.
            EXPECT_TRUE(d.loaded());
            closeBox(d);
        });
    });
    EXPECT_EQ(floorState(2) + rateLists(), before);
}

TEST_F(FloorCopy, RatesReachOnlyWorksTheTargetHasAndKeepItsOwnColumns)
{
    stored(1, 40001, 100);
    material(1, 40001, 1, 0.5);
    labour(1, 40001, 1, 2);
    stored(1, 40002, 200);
    stored(1, 40003, 300);
    material(1, 40003, 2, 1);
    stored(2, 40001, 900);
    line(2, 40001, 1, "5");
    // A target line that the source lacks. Replacing the analysis removes it.
    material(2, 40001, 2, 4); // the source lacks it: gone after the copy
    machine(2, 40001, 1, 1);
    // Also on floor 2, but not among the dragged rows. Its CustomerRate stays 950 + 2 = 952.
    stored(2, 40003, 950); // not among the rows chosen
    const QString lines = of("PWork Segments", 2);
    works([&](frmPWorks& f) {
        // Rows 1 and 2 are works 40001 and 40002. Floor 2 has only 40001 of them.
        copyTo<frmCopyRatesTo>(f, 1, 2, "mnuCRT", "2");
    });
    // The target keeps its SlNo, descriptions, quantity and MarketRate, all 900-based. The other
    // rates, TEFRate and OESpec come from the source's 100-based row.
    EXPECT_EQ(rows("select SlNo, WorkDescription, DDesc, BDesc, Quantity, MarketRate, CustomerRate, PWDRate, ConfRate, "
                   "LRate, MLRate, TEFRate, OESpec from [Project Works] where SectionID = 2 and WorkID = 40001"),
              "900|detail 900|dd|bd|900|901|102|103|104|105|106|119|expense 100");
    // Every copied column. MarketRate is not among them.
    const QString rateCols = "CustomerRate, PWDRate, ConfRate, LRate, MLRate, MRate, ERate, OERate, CP, MacPer, Mac, "
                             "ContPer, Cont, WatPer, Wat, OHPer, OH, TEFRate, OESpec";
    EXPECT_EQ(rows("select " + rateCols + " from [Project Works] where SectionID = 2 and WorkID = 40001"),
              rows("select " + rateCols + " from [Project Works] where SectionID = 1 and WorkID = 40001"));
    EXPECT_EQ(analysis(2, 40001), analysis(1, 40001));
    // A rate copy leaves the measured lines alone.
    EXPECT_EQ(of("PWork Segments", 2), lines);
    EXPECT_EQ(count("Project Works", "SectionID = 2 and WorkID = 40002"), 0); // not created
    EXPECT_EQ(rows("select CustomerRate from [Project Works] where SectionID = 2 and WorkID = 40003"), "952");
    // Material 1 at 10 and labour 1 at 5 come from 40001's analysis. The machine list stays empty.
    EXPECT_EQ(rateLists(), "1|10#1|5#");
    // A rate copy creates no measured-works rows.
    EXPECT_EQ(count("Project Works1"), 0);
}

TEST_F(FloorCopy, AFailingRateCopyLeavesTheTargetsRatesAndAnalysisAsTheyWere)
{
    stored(1, 40001, 100);
    labour(1, 40001, 1, 2);
    stored(2, 40001, 900);
    material(2, 40001, 2, 4);
    const QString before = floorState(2) + rateLists();
    // Aborts the copy when it writes the source's labour line, after the target's old analysis may
    // already be gone.
    gConn.execute("create temp trigger refuse before insert on [WLabours0] begin select raise(abort, 'no labour'); end");
    works([&](frmPWorks& f) {
        openOn<frmCopyRatesTo>(f, 1, 1, "mnuCRT", [&](frmCopyRatesTo& d) {
            EXPECT_EQ(d.Caption(), "Copy Rates To");
            type(d.cmbSectionID, "2");
            // The abort text is shown capitalised and ending with a full stop, and the dialog
            // stays open.
            runtime.expectMessage("No labour.");
            click(d.cmdCopy);
            EXPECT_TRUE(d.loaded());
            closeBox(d);
        });
    });
    // The target's material line and the project rate lists are exactly as before.
    EXPECT_EQ(floorState(2) + rateLists(), before);
}
