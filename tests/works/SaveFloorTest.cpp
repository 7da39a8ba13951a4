// Saving a floor through the works window: the arrow adds the marked works priced at
// the floor's margins and saves, Save writes the grid as the floor's estimate, new
// works get their lines and quantity, saved works keep theirs, and a failing save
// leaves nothing.
#include "WorksFixture.h"

#include "core/db/Connection.h"
#include "works/frmPWorks.h"

#include <vector>

using namespace ui;

// Each test starts from one category, one type and project P with section 1. Section 1 carries a
// Margin of 10 and an LMargin of 5. The window opens on P and floor 1.
class SaveFloor : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addType(1, "GENERAL", 1);
        addProject("P", {1});
        // The arrow prices new works at these two margins. A test that needs other margins updates
        // this row after the window has opened.
        TestData::insert("Sections", {{"SectionID", 1}, {"Margin", 10.0}, {"LMargin", 5.0}});
        gOpenProjectID = QStringLiteral("P");
        gOpenSectionID = QStringLiteral("1");
    }

    // The detailed and brief texts are built from the name, so a check can tell which text a save
    // wrote, e.g. "ALPHA in brief". Measurement defaults to "LBH"; passing "L.S." gives a lump-sum
    // work.
    static void work(long id, const char* name, double confRate = 0, double lRate = 0, const char* measurement = "LBH",
                     double marketRate = 0)
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", 1}, {"Unit", "CUM"},
                                   {"Discontinued", false}, {"ConfRate", confRate}, {"LRate", lRate},
                                   {"MarketRate", marketRate}, {"Measurement", measurement},
                                   {"WorkDescription", QString::fromLatin1(name) + " in detail"},
                                   {"BDesc", QString::fromLatin1(name) + " in brief"}});
    }
    // The line generator reads these concrete rows for P and floor 1. The type is stored as
    // StructureID.
    static void member(long type, const char* desc, double l, double b, double h, double nos)
    {
        TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", type},
                                               {"Desc", desc}, {"L", l}, {"B", b}, {"H", h}, {"Nos", nos}});
    }

    // Checks inside body run while the window is open; checks after show() see only the database.
    // Cancel is clicked only if the window is still loaded, so a body that closed it is not closed
    // a second time.
    void show(const std::function<void(frmPWorks&)>& body)
    {
        runtime.onModal<frmPWorks>([&](frmPWorks& f) {
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks"));
    }
    // The marks are set in the order the names are given, which may differ from the list's order;
    // a name not in the list is passed over. An entry named twice is only set to marked again.
    static void mark(frmPWorks& f, std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            for (int i = 0; i < f.cmbWorks.ListCount(); ++i)
                if (f.cmbWorks.List(i) == QLatin1String(n))
                    f.cmbWorks.setSelected(i, true);
    }
    // A row typed into the grid before the empty last row, as the arrow puts it there.
    static void gridRow(frmPWorks& f, long work, const char* rate = "10.00")
    {
        // Column 0 holds the work ID, 2 the quantity and 7 the rate. The row is inserted at Rows()
        // - 1 so that the empty last row stays last.
        f.grd.AddItem(QStringLiteral("%1\tW\t0\tCUM\t0.00\t0.00\t0.00\t%2\t0.00").arg(work).arg(QLatin1String(rate)),
                      f.grd.Rows() - 1);
    }
    // Row 0 is skipped as the header, and rows with an empty first cell (the trailing empty row)
    // are left out. An empty grid therefore gives "".
    static QString gridCol(frmPWorks& f, int col)
    {
        QStringList out;
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (!f.grd.TextMatrix(r, 0).isEmpty())
                out << f.grd.TextMatrix(r, col);
        return out.join(QLatin1Char('|'));
    }
};

TEST_F(SaveFloor, MarkedWorksAreAddedInListOrderAndSavedAndNothingMarkedStillSaves)
{
    work(40003, "ALPHA");
    work(40001, "BETA");
    work(40002, "GAMMA");
    work(40004, "DELTA");
    show([&](frmPWorks& f) {
        // The marks go on in an order that matches neither the list nor the IDs.
        mark(f, {"GAMMA", "ALPHA", "BETA"});
        click(f.cmdDown);
        // Rows are written in the list's order (ALPHA 40003, BETA 40001, GAMMA 40002), not in the
        // marking order. SlNo instead numbers them by work ID, so 40001 gets 1.
        EXPECT_EQ(rows(QStringLiteral("select WorkID from [Project Works] order by rowid")), "40003;40001;40002");
        EXPECT_EQ(rows(QStringLiteral("select WorkID, SlNo from [Project Works] order by SlNo")),
                  "40001|1;40002|2;40003|3");
        // The grid also shows the added works by ascending ID.
        EXPECT_EQ(gridCol(f, 0), "40001|40002|40003");
        // Added works leave the list, so only the unmarked DELTA is left to offer.
        EXPECT_EQ(f.cmbWorks.ListCount(), 1);
        EXPECT_EQ(f.cmbWorks.List(0), "DELTA");
        EXPECT_EQ(rows(QStringLiteral("select TypeID from [PWork Types]")), "1");
        // The type row is deleted so the next press can only bring it back by saving.
        gConn.execute(QStringLiteral("delete from [PWork Types]"));
        click(f.cmdDown); // nothing marked: the floor is saved all the same
        EXPECT_EQ(rows(QStringLiteral("select TypeID from [PWork Types]")), "1");
        // The empty press added no rows; the three earlier works are still the only ones.
        EXPECT_EQ(count(QStringLiteral("Project Works")), 3);
    });
    // Neither press showed a message box.
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(SaveFloor, NewWorksArePricedAtTheFloorsMargins)
{
    // 40001 costs 500 with labour 100 and uses material 1 at 2 per unit, priced 100 for the
    // project. 40003 has only a market rate of 500 and uses material 2 at 3 per unit, priced 100
    // in the master.
    work(40001, "MASONRY", 500, 100);
    work(40002, "NO MARKET RATE", 0, 80);
    work(40003, "MARKET", 0, 100, "LBH", 500);
    TestData::insert("WMaterials", {{"WorkID", 40001}, {"MaterialID", 1}, {"UMperUW", 2.0}});
    TestData::insert("WMaterials", {{"WorkID", 40003}, {"MaterialID", 2}, {"UMperUW", 3.0}});
    TestData::insert("Materials", {{"MaterialID", 2}, {"Rate", 100.0}});
    TestData::insert("PMaterials", {{"ProjectID", "P"}, {"MaterialID", 1}, {"Rate", 100.0}});
    show([&](frmPWorks& f) {
        // The margin of the 550.00 example: 10 % on materials, 20 % on labour.
        gConn.execute(QStringLiteral("update [Sections] set LMargin = 20"));
        mark(f, {"MASONRY", "NO MARKET RATE", "MARKET"});
        // Section 1's margins are loaded again after the update, so the 20 % labour margin is the
        // one used by the arrow.
        f.loadFactors(1);
        click(f.cmdDown);
    });
    // 500 - 100 - 200 + 120 + 220; the missing material joins the project's list.
    EXPECT_EQ(rows(QStringLiteral("select WorkID, ConfRate, MarketRate from [Project Works] where WorkID in "
                                  "(40001, 40002) order by WorkID")),
              "40001|540|0;40002|0|0");
    // 40003 is levelled the same way: 500 - 100 - 300 + 100 × 1.20 + 300 × 1.10 = 550.
    EXPECT_EQ(rows(QStringLiteral("select MarketRate from [Project Works] where WorkID = 40003")), "550");
    // Material 2 had no project price, so it is added at the master's rate of 100; material 1
    // keeps its row.
    EXPECT_EQ(rows(QStringLiteral("select MaterialID, Rate from [PMaterials] order by MaterialID")), "1|100;2|100");
}

TEST_F(SaveFloor, TheArrowPricesTheNewRowAtTheFloorsMargins)
{
    work(40001, "MASONRY", 500, 100);
    work(40002, "NO MARKET RATE", 0, 80);
    TestData::insert("WMaterials", {{"WorkID", 40001}, {"MaterialID", 1}, {"UMperUW", 2.0}});
    TestData::insert("PMaterials", {{"ProjectID", "P"}, {"MaterialID", 1}, {"Rate", 100.0}});
    show([&](frmPWorks& f) {
        mark(f, {"MASONRY", "NO MARKET RATE"});
        click(f.cmdDown);
        // The stored rate levels at the margins of 9.103: 10 % and 5 %.
        EXPECT_EQ(gridCol(f, 7), "525.00|0.00");
        // The stored rate equals the grid's: 500 - 100 - 200 + 100 × 1.05 + 200 × 1.10 = 525. A
        // zero rate stays zero.
        EXPECT_EQ(rows(QStringLiteral("select ConfRate from [Project Works] order by WorkID")), "525;0");
    });
}

TEST_F(SaveFloor, ABlankProjectOrFloorIsRefusedAndNothingIsSaved)
{
    work(40001, "ALPHA");
    gOpenSectionID.clear();
    gOpenProjectID.clear();
    show([&](frmPWorks& f) {
        // OK and the arrow refuse in the same way. Each shows the message and puts the focus back
        // on the blank box.
        for (CommandButton* b : {&f.cmdOK, &f.cmdDown}) {
            runtime.expectMessage(QStringLiteral("Project can't be blank"));
            click(*b);
            EXPECT_EQ(f.ActiveControl(), &f.cmbProjectID);
        }
        choose(f.cmbProjectID, "P");
        // The project is now chosen, so only the floor is blank.
        f.cmbSectionID.setText(QString());
        for (CommandButton* b : {&f.cmdOK, &f.cmdDown}) {
            runtime.expectMessage(QStringLiteral("Floor can't be blank"));
            click(*b);
            EXPECT_EQ(f.ActiveControl(), &f.cmbSectionID);
        }
    });
    // Neither button wrote an estimate row in either table.
    EXPECT_EQ(count(QStringLiteral("Project Works")), 0);
    EXPECT_EQ(count(QStringLiteral("Project Works1")), 0);
}

TEST_F(SaveFloor, ASavedWorkKeepsItsQuantityAndLinesWhileItsDescriptionFollowsTheChoice)
{
    work(40001, "ALPHA");
    // The work is already saved with quantity 7, a stored detailed text, no brief text and rate 3.
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 40001}, {"Quantity", 7.0},
                                       {"DDesc", "stored detail"}, {"BDesc", db::Value()}, {"ConfRate", 3.0}});
    TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 40001}, {"SegmentID", 1},
                                        {"SegmentDesc", "by hand"}, {"Quantity", "7.00"}});
    show([&](frmPWorks& f) {
        click(f.optBrf);
        runtime.expectMessage(QStringLiteral("Data Saved.."));
        click(f.cmdOK);
        // The null BDesc is filled from the master's brief text, and that text becomes the
        // description. DDesc, quantity and rate stay as stored.
        EXPECT_EQ(rows(QStringLiteral("select WorkDescription, DDesc, BDesc, Quantity, ConfRate from [Project Works]")),
                  "ALPHA in brief|stored detail|ALPHA in brief|7|3");
        EXPECT_EQ(rows(QStringLiteral("select WorkDescription from [Project Works1]")), "ALPHA in brief");
        click(f.optDet);
        runtime.expectMessage(QStringLiteral("Data Saved.."));
        click(f.cmdOK);
        // The detailed choice takes the stored DDesc, not the master's "ALPHA in detail".
        EXPECT_EQ(rows(QStringLiteral("select WorkDescription, Quantity from [Project Works]")), "stored detail|7");
        EXPECT_EQ(rows(QStringLiteral("select WorkDescription from [Project Works1]")), "stored detail");
    });
    // The hand-written line is still there after both saves, because the work was already saved.
    EXPECT_EQ(rows(QStringLiteral("select SegmentID, SegmentDesc from [PWork Segments]")), "1|by hand");
}

TEST_F(SaveFloor, NewWorksGetTheirLinesEachFromOneAndLumpSumsCountOne)
{
    work(37000, "PILING");
    work(37001, "PILING 2");
    work(40001, "LUMP SUM", 0, 0, "L.S.");
    // A single pile member with H 12.5 and Nos 4 is enough for both piling works.
    member(100, "PILE", 0, 0, 12.5, 4);
    // Lines of an earlier life of the work on this floor go before it is generated.
    TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 37001}, {"SegmentID", 1},
                                        {"SegmentDesc", "left over"}, {"Quantity", "99.00"}});
    show([&](frmPWorks& f) {
        gridRow(f, 37000);
        gridRow(f, 37001);
        gridRow(f, 40001);
        runtime.expectMessage(QStringLiteral("Data Saved.."));
        click(f.cmdOK);
        // Both piling works read the one member, 12.5 × 4 = 50, and the lump sum counts 1.
        EXPECT_EQ(gridCol(f, 2), "50|50|1");
        // Column 12 is the quantity times the rate of 10.00: 50 × 10 = 500.00 and 1 × 10 = 10.00.
        EXPECT_EQ(gridCol(f, 12), "500.00|500.00|10.00");
    });
    EXPECT_EQ(rows(QStringLiteral("select WorkID, SegmentID, Quantity from [PWork Segments] order by WorkID")),
              "37000|1|50.00;37001|1|50.00");
    EXPECT_EQ(rows(QStringLiteral("select WorkID, Quantity from [Project Works] order by WorkID")),
              "37000|50;37001|50;40001|1");
}

TEST_F(SaveFloor, AnErrorInTheThirdOfFiveNewWorksLeavesNothingAndTheFirstTwoKeepTheirQuantities)
{
    for (long id : {37000, 13180, 12005, 38000, 12180})
        work(id, "W");
    member(100, "PILE", 0, 0, 12.5, 4);
    member(180, "FOOTING", 1.5, 0, 0, 2);
    member(5, "HUGE", 1e60, 1, 1, 1); // its "0.00" text is longer than a line holds
    show([&](frmPWorks& f) {
        for (long id : {37000, 13180, 12005, 38000, 12180})
            gridRow(f, id);
        runtime.expectMessageContaining(QStringLiteral("too long"));
        click(f.cmdOK);
        // The first two works took 50 and 3 (the footing's 1.5 × 2) before the third failed. These
        // quantities stay in the grid although nothing was stored.
        EXPECT_EQ(gridCol(f, 2), "50|3|0|0|0");
    });
    // All four tables are empty, so the failure undid the whole save, the first two works
    // included.
    EXPECT_EQ(count(QStringLiteral("Project Works")), 0);
    EXPECT_EQ(count(QStringLiteral("Project Works1")), 0);
    EXPECT_EQ(count(QStringLiteral("PWork Segments")), 0);
    EXPECT_EQ(count(QStringLiteral("PWork Types")), 0);
    // The only message is the error.
    EXPECT_EQ(runtime.messages().size(), 1u); // no "Data Saved.."
}

TEST_F(SaveFloor, AFailedAddOffersTheWorksAgain)
{
    work(12005, "HUGE WORK");
    work(40001, "ALPHA");
    member(5, "HUGE", 1e60, 1, 1, 1);
    show([&](frmPWorks& f) {
        mark(f, {"HUGE WORK", "ALPHA"});
        runtime.expectMessageContaining(QStringLiteral("too long"));
        click(f.cmdDown);
        // Both marked works stay in the list and none reach the grid, so the user can add them
        // again.
        EXPECT_EQ(f.cmbWorks.ListCount(), 2);
        EXPECT_EQ(gridCol(f, 0), "");
    });
    EXPECT_EQ(count(QStringLiteral("Project Works")), 0);
}

// Work 35000 weighs the RCC works, whichever comes first in the grid; when it comes
// last its own lines stand, which weigh a work 55999 as well.
TEST_F(SaveFloor, TheSteelRequirementWorkCountsEveryConcreteWorkInEitherGridOrder)
{
    const struct {
        bool steelFirst;
        const char* lines;
        const char* quantity;
    } cases[] = {
        {true, "235.50;94.20", "329.7"},
        {false, "235.50;94.20;78.50", "408.2"},
    };
    // The first case puts the steel work before the concrete works and the second puts it after
    // them. The quantity is the sum of its lines: 235.50 + 94.20 = 329.7, and with 78.50 more it
    // is 408.2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steelFirst);
        // Each pass clears what the last pass saved, and the masters too, so both cases start from
        // the same data.
        gConn.execute(QStringLiteral("delete from [Project Works]"));
        gConn.execute(QStringLiteral("delete from [Project Works1]"));
        gConn.execute(QStringLiteral("delete from [PWork Segments]"));
        gConn.execute(QStringLiteral("delete from [Works]"));
        gConn.execute(QStringLiteral("delete from [Project SR]"));
        gConn.execute(QStringLiteral("delete from [Project Concretes]"));
        for (long id : {35000, 13005, 55999})
            work(id, "W");
        TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                        {"Desc", "column footing"}, {"SR", 1.2}});
        TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 999},
                                        {"Desc", "last"}, {"SR", 1.0}});
        // Estimates already saved on the floor for works that are not in the grid.
        addEstimate("P", 1, 12005, 2.5);
        addEstimate("P", 1, 55010, 4.0);
        member(5, "COLUMN", 1, 1, 1, 1);
        member(999, "LAST", 1, 1, 1, 1);
        show([&](frmPWorks& f) {
            if (c.steelFirst)
                gridRow(f, 35000);
            gridRow(f, 13005);
            gridRow(f, 55999);
            if (!c.steelFirst)
                gridRow(f, 35000);
            runtime.expectMessage(QStringLiteral("Data Saved.."));
            click(f.cmdOK);
        });
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [PWork Segments] where WorkID = 35000 order by "
                                      "SegmentID")),
                  c.lines);
        EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 35000")), c.quantity);
    }
}

// Every save starts from the wall data of its own floor (zeros for a floor without
// any), and a row whose work is gone from the master is passed over.
TEST_F(SaveFloor, EachSaveSeesOnlyItsOwnFloorAndSkipsRowsWithoutAMasterWork)
{
    work(33000, "PLUMBING");
    // Floor 1 gets a wall value of 7.5; floor 3 is added without one.
    gConn.execute(QStringLiteral("update [Project Sections] set PLP = 7.5 where SectionID = 1"));
    TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 3}});
    show([&](frmPWorks& f) {
        // No master row exists for 40009, so the save must pass over this row and still save the
        // next.
        gridRow(f, 40009); // no such work
        gridRow(f, 33000);
        runtime.expectMessage(QStringLiteral("Data Saved.."));
        click(f.cmdOK);
        // This saves the grid's works again for floor 3. There, 33000 comes out at 0 rather than
        // floor 1's 7.5.
        EXPECT_TRUE(f.workAdd(3)); // a floor without wall data
    });
    EXPECT_EQ(rows(QStringLiteral("select SectionID, WorkID, Quantity from [Project Works] order by SectionID")),
              "1|33000|7.5;3|33000|0");
    EXPECT_EQ(rows(QStringLiteral("select SectionID, Nos, Quantity from [PWork Segments] order by SectionID")),
              "1|7.50|7.50;3|0.00|0.00");
    // The row without a master work left no trace.
    EXPECT_EQ(count(QStringLiteral("Project Works1"), QStringLiteral("WorkID = 40009")), 0);
}

TEST_F(SaveFloor, AProjectOrFloorDeletedWhileTheWindowIsOpenIsNotSavedInto)
{
    work(40001, "ALPHA", 100, 10);
    work(40002, "BETA", 100, 10);
    TestData::insert("Materials", {{"MaterialID", 1}, {"Rate", 100.0}});
    TestData::insert("WMaterials", {{"WorkID", 40001}, {"MaterialID", 1}, {"UMperUW", 2.0}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 40002}, {"Quantity", 1.0}});
    // Gathers every row of every table that a save or an add writes, so one comparison shows that
    // nothing changed.
    const auto everything = [] {
        QStringList out;
        for (const char* table : {"Project Works", "Project Works1", "PWork Segments", "PWork Types", "PWork Types1",
                                  "PMaterials", "PMachines", "WMaterials0", "WLabours0", "WMachines0"})
            out << rows(QStringLiteral("select * from [%1] order by rowid").arg(QLatin1String(table)));
        return out.join(QLatin1Char('#'));
    };
    struct Case {
        const char* what;
        std::vector<const char*> statements;
        const char* message;
    } cases[] = {
        {"the project", {"delete from [Project Sections]", "delete from [Projects]"}, "Project can't be found"},
        {"the floor", {"delete from [Project Sections] where SectionID = 1"}, "Floor can't be found"},
    };
    for (const Case& c : cases) {
        for (const bool arrow : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.what), arrow ? "arrow" : "save").toStdString());
            // The previous case deleted the project or its floor, so both are rebuilt before each
            // run.
            gConn.execute(QStringLiteral("delete from [Projects]"));
            gConn.execute(QStringLiteral("delete from [Project Sections]"));
            addProject("P", {1});
            show([&](frmPWorks& f) {
                // ALPHA is chosen so that the arrow has a work to add. The deletions that follow
                // happen after the window has loaded.
                choose(f.cmbWorks, "ALPHA");
                for (const char* sql : c.statements)
                    gConn.execute(QLatin1String(sql));
                const QString before = everything();
                runtime.expectMessage(QLatin1String(c.message));
                click(arrow ? f.cmdDown : f.cmdOK);
                EXPECT_EQ(everything(), before);
            });
        }
    }
}

TEST_F(SaveFloor, SeveralWorksMarkedByKeysAndClicksAllEnterInListOrderInOnePress)
{
    // IDs against the names' order, so the list's order shows
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"};
    // ALPHA gets 40005 and ECHO 40001, so the list's order reads as falling IDs.
    for (long i = 0; i < 5; ++i)
        work(40005 - i, names[i]);
    struct Case {
        const char* what;
        std::function<void(ListBox&)> mark;
        const char* added; // in the order the rows were written
        const char* left;
    } cases[] = {
        {"Ctrl+A", [](ListBox& l) { pressKey(l, vbKeyA, vbCtrlMask); }, "40005;40004;40003;40002;40001", ""},
        {"a Shift range",
         [](ListBox& l) {
             choose(l, "BRAVO");
             choose(l, "DELTA", vbShiftMask);
         },
         "40004;40003;40002", "ALPHA|ECHO"},
        {"a Shift range upwards",
         [](ListBox& l) {
             choose(l, "DELTA");
             choose(l, "BRAVO", vbShiftMask);
         },
         "40004;40003;40002", "ALPHA|ECHO"},
        {"Ctrl+clicks",
         [](ListBox& l) {
             // The clicks go ECHO, ALPHA, CHARLIE, but the rows come in list order: 40005, 40003,
             // 40001.
             choose(l, "ECHO");
             choose(l, "ALPHA", vbCtrlMask);
             choose(l, "CHARLIE", vbCtrlMask);
         },
         "40005;40003;40001", "BRAVO|DELTA"},
        {"a Ctrl+click taking a mark off",
         [](ListBox& l) {
             choose(l, "ALPHA");
             choose(l, "CHARLIE", vbCtrlMask);
             // The second Ctrl+click on ALPHA takes its mark off, so only CHARLIE enters.
             choose(l, "ALPHA", vbCtrlMask);
         },
         "40003", "ALPHA|BRAVO|DELTA|ECHO"},
        {"Shift+Down from a click",
         [](ListBox& l) {
             choose(l, "BRAVO");
             pressKey(l, vbKeyDown, vbShiftMask);
             pressKey(l, vbKeyDown, vbShiftMask);
         },
         "40004;40003;40002", "ALPHA|ECHO"},
        {"a plain click after marks",
         [](ListBox& l) {
             // The plain click that follows replaces all the marks with DELTA alone.
             pressKey(l, vbKeyA, vbCtrlMask);
             choose(l, "DELTA");
         },
         "40002", "ALPHA|BRAVO|CHARLIE|ECHO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gConn.execute(QStringLiteral("delete from [Project Works]"));
        gConn.execute(QStringLiteral("delete from [Project Works1]"));
        // Each case clears the rows of the previous one; the list is built afresh each time the
        // window opens.
        show([&](frmPWorks& f) {
            c.mark(f.cmbWorks);
            click(f.cmdDown);
            QStringList left;
            for (int i = 0; i < f.cmbWorks.ListCount(); ++i)
                left << f.cmbWorks.List(i);
            EXPECT_EQ(left.join(QLatin1Char('|')), QLatin1String(c.left));
        });
        EXPECT_EQ(rows(QStringLiteral("select WorkID from [Project Works] order by rowid")), QLatin1String(c.added));
    }
    // No case showed a message.
    EXPECT_TRUE(runtime.messages().empty());
}
