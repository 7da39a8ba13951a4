// The sub-contracted works of a floor: opened from the menu or with a floor handed
// over, the works priced at the floor's margins and stored at once, the amount of each
// work's contractors' shares, the store's serial numbers and project lists, the grid
// menu's deletes and resets each whole or not at all, and the windows it hands over to.
#include "works/WorksFixture.h"

#include "accounts/frmSB.h"
#include "contracts/frmPWContracts2.h"
#include "contracts/frmPWorks2.h"
#include "sheets/SheetBase.h"
#include "core/Openers.h"
#include "estimate/frmEstCrSub.h"
#include "masters/frmWorks.h"
#include "support/ui/GridHelpers.h"

using namespace ui;

namespace {

// Lists the indices of the columns whose width is above zero, separated by spaces, so a hidden
// column of width 0 drops out; the opening test expects "0 1 2 3 12" for the fourteen-column grid.
QString subShownColumns(const FlexGrid& g)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            out << QString::number(c);
    return out.join(QLatin1Char(' '));
}

// Selects each named entry of the works list by its exact text without pressing any button, so a
// test can tick works and then press the button it wants; add() pairs it with cmdDown.
void tick(frmPWorks2& f, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        f.cmbWorks.setSelected(f.cmbWorks.findExact(QLatin1String(n)), true);
}

// The row of the grid that shows the work.
int rowOf(const FlexGrid& g, const char* work)
{
    // The scan starts after the fixed rows, so the title row never matches. The ID in column 0 is
    // compared as text, and -1 comes back when no row shows the work.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == QLatin1String(work))
            return r;
    return -1;
}

} // namespace

// Seeds two categories, three types, six master works and two projects: P with floors 1, 2 and 10,
// and Q with none. Only floors 1 and 2 get Sections rows with margins, so floor 10 is priced
// without any increase.
class SubContractedWorks : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addCategory(2, "FINISHES");
        addType(1, "EARTH WORK", 1);
        addType(2, "CONCRETE", 1);
        addType(5, "PAINTING", 2);
        // EXCAVATION's level 100.40 is expected to be stored as 100. On floor 2 the expected rate
        // is 109 = 100 + 10 % of MRate 50 + 20 % of LRate 20, and labour is 24 = 20 × 1.2.
        master(1001, "EXCAVATION", 1, 100.40, 50, 20);
        // FILLING has level 0, and the pricing test expects it to stay 0 on floor 2 although its
        // MRate and LRate are positive.
        master(1002, "FILLING", 1, 0, 40, 20);
        master(2001, "PCC 1:4:8", 2, 200, 100, 50);
        master(9001, "EMULSION", 5, 50, 10, 10, "L");
        // ENAMEL, measured "L.S.", is expected to start at quantity 1, where the other works start
        // at 0, and no measurement sheet is expected for it.
        master(9002, "ENAMEL", 5, 60, 10, 20, "L.S.");
        // BAR BENDING's ID 39001 lies in the range for which sheetFor gives no sheet, so the menu
        // test expects nothing to open for it.
        master(39001, "BAR BENDING", 2, 70, 50, 10, "L");
        addProject("P", {1, 2, 10});
        addProject("Q");
        // floor 2 raises materials by 10 % and labour by 20 %; floor 10 is no floor
        // of the master
        TestData::insert("Sections", {{"SectionID", 1}, {"Margin", 5.0}, {"LMargin", 5.0}});
        TestData::insert("Sections", {{"SectionID", 2}, {"Margin", 10.0}, {"LMargin", 20.0}});
    }

    // Writes one master work of unit CUM. The level fills MarketRate, PWDRate and ConfRate, and
    // CustomerRate is 0. Each description carries the name after "Detailed" or "Brief", so a
    // stored row shows which option supplied its text.
    static void master(long id, const char* name, long type, double level, double mRate, double lRate,
                       const char* measurement = "LBH")
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", type}, {"Unit", "CUM"},
                                   {"Discontinued", false}, {"Measurement", measurement},
                                   {"WorkDescription", QStringLiteral("Detailed %1").arg(name)},
                                   {"BDesc", QStringLiteral("Brief %1").arg(name)}, {"MarketRate", level},
                                   {"CustomerRate", 0.0}, {"PWDRate", level}, {"ConfRate", level},
                                   {"MRate", mRate}, {"LRate", lRate}});
    }
    // Adds a contractor's share of a work on a floor of project P. A work's item-rate amount is
    // expected to be the sum of Quantity × ConfRate over its shares on that floor.
    static void share(long floor, long work, const char* contractor, double qty, double rate)
    {
        TestData::insert("PWorks2C", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                      {"ContractorID", contractor}, {"Quantity", qty}, {"ConfRate", rate}});
    }
    // Adds one measurement segment for contractor C1 with the quantity text "2.00". It shows that
    // deletes and resets leave segment rows alone.
    static void line(long floor, long work)
    {
        TestData::insert("PWork Segments2", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                             {"ContractorID", "C1"}, {"SegmentID", 1}, {"Quantity", "2.00"}});
    }

    // The menu command must be available, or the test stops. The modal handler is registered
    // before openWindow so that it runs while the window is shown. It cancels the window only if
    // the body left it loaded, and shown proves the handler ran at all.
    void show(const std::function<void(frmPWorks2&)>& body)
    {
        ASSERT_TRUE(commands::available(QStringLiteral("mnuMesSub")));
        bool shown = false;
        runtime.onModal<frmPWorks2>([&](frmPWorks2& f) {
            shown = true;
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks2"));
        EXPECT_TRUE(shown);
    }
    void onFloor(const char* floor, const std::function<void(frmPWorks2&)>& body)
    {
        // The open project and floor globals are set before the window opens, so it starts on that
        // project and floor.
        gOpenProjectID = "P";
        gOpenSectionID = floor;
        show(body);
    }
    // The works ticked and added with the arrow.
    static void add(frmPWorks2& f, std::initializer_list<const char*> names)
    {
        tick(f, names);
        click(f.cmdDown);
    }
    // The grid menu over a row, an item chosen, with the answers to its questions.
    using Answers = std::initializer_list<std::pair<const char*, int>>;
    void menu(frmPWorks2& f, int row, const char* item, Answers answers = {})
    {
        // The popup item and the expected messages with their answers are queued before the click
        // on column 1 of the row, because that click opens the menu and runs the chosen item
        // together with its questions.
        runtime.choosePopup(QLatin1String(item));
        for (const auto& [text, answer] : answers)
            runtime.expectMessage(QString::fromUtf8(text), answer);
        clickCell(f.grd, row, 1);
    }
    // The button flags of the latest message box, for example vbYesNo | vbCritical for the
    // delete-all and reset-all questions.
    int lastButtons() const { return runtime.messages().back().buttons; }

    static QString floorRows(long floor)
    {
        // Every stored row of project P on one floor, ordered by WorkID, as
        // WorkID|SlNo|Quantity|MarketRate|CustomerRate|ConfRate|LRate|ContractorID|WorkDescription.
        return rows("select WorkID, SlNo, Quantity, MarketRate, CustomerRate, ConfRate, LRate, ContractorID, "
                    "WorkDescription from [Project Works2] where ProjectID = 'P' and SectionID = ? order by WorkID",
                    {floor});
    }
    static QString fourTables()
    {
        // The full contents of the floor rows, their types and the two project-wide lists, joined
        // by '#'. A snapshot taken before an action and compared after it proves the action
        // changed none of the four tables.
        return rows("select * from [Project Works2] order by rowid") + "#" +
               rows("select * from [PWork Types2] order by rowid") + "#" +
               rows("select * from [TP Works2] order by rowid") + "#" +
               rows("select * from [TPWork Types2] order by rowid");
    }
    static QString keptSharesAndLines()
    {
        // The WorkID and quantity of every share and segment row. Each delete and reset test
        // expects this to stay "1001|2#1001|2.00".
        return rows("select WorkID, Quantity from [PWorks2C] order by rowid") + "#" +
               rows("select WorkID, Quantity from [PWork Segments2] order by rowid");
    }
};

TEST_F(SubContractedWorks, OpensFromTheMenuWithTheItemRateAmountAndItsTotalAlone)
{
    show([&](frmPWorks2& f) {
        EXPECT_EQ(f.Caption(), "Project Works-Measurements-SubContracts");
        EXPECT_EQ(listOf(f.cmbProjectID), "P|Q");
        EXPECT_EQ(listOf(f.cmbPrice), "Item Rate");
        EXPECT_EQ(f.cmbPrice.Text(), "Item Rate");
        EXPECT_TRUE(f.optDet.Value());
        EXPECT_EQ(f.grd.Cols(), 14);
        EXPECT_EQ(f.grd.Width(), 9000);
        const char* titles[] = {" ID ", " Work ", " Quantity ", " Unit ", " Rate 1 ", " Rate 2 ", " Rate 3 ",
                                " Item Rate", "Labour Rate ", " Amount ", " Amount ", " Amount ", " Amount ",
                                " Amount"};
        for (int c = 0; c < 14; ++c)
            EXPECT_EQ(f.grd.TextMatrix(0, c), QLatin1String(titles[c])) << c;
        // Only ID, Work, Quantity, Unit and the item-rate amount in column 12 are visible, with
        // the widths checked next.
        EXPECT_EQ(subShownColumns(f.grd), "0 1 2 3 12");
        const int widths[] = {650, 4500, 1000, 500, 2000};
        const int shown[] = {0, 1, 2, 3, 12};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.grd.ColWidth(shown[i]), widths[i]);
        // Five total labels exist, but only index 3, the item-rate total, is expected in front,
        // starting at 0.00.
        EXPECT_EQ(f.lblTot.Count(), 5);
        EXPECT_EQ(frontBox(f.lblTot), 3);
        EXPECT_EQ(f.lblTot(3).Text(), "0.00");
        EXPECT_EQ(f.cmdReports.Caption(), "&Measurements");
        EXPECT_TRUE(f.cmdBill.Enabled());
        QStringList items;
        for (const Menu* m : f.mnugrd.items())
            items << m->Caption();
        EXPECT_EQ(items.join('|'), "SubCon&tracts|&Measurements|&Consumption|De&lete|Delete &All|&Clear|Clear All|-|"
                                   "&Cancel Menu");
        // Choosing the only price again must not change which columns are shown.
        choose(f.cmbPrice, "Item Rate");
        EXPECT_EQ(subShownColumns(f.grd), "0 1 2 3 12");
        // a project without floors runs the floor step with the empty floor
        choose(f.cmbProjectID, "Q");
        // With no floor, both the floor list and the grid are empty, yet all six works are
        // offered.
        EXPECT_EQ(f.cmbSectionID.ListCount(), 0);
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        EXPECT_EQ(f.cmbWorks.ListCount(), 6);
    });
    // Floor 10 has no Sections row, yet it is listed and is chosen from the opening global.
    onFloor("10", [&](frmPWorks2& f) {
        EXPECT_EQ(listOf(f.cmbSectionID), "1|2|10");
        EXPECT_EQ(f.cmbSectionID.Text(), "10");
    });
}

TEST_F(SubContractedWorks, WorksArePricedAtTheFloorsIncreasesAndAFloorOutsideTheMasterAtNone)
{
    onFloor("1", [&](frmPWorks2& f) {
        // Switching from floor 1 to floor 2 prices the works added next at floor 2's margins.
        choose(f.cmbSectionID, "2");
        // several works in one press, each leaving the list
        add(f, {"EXCAVATION", "FILLING", "ENAMEL"});
        EXPECT_EQ(listOf(f.cmbWorks), "BAR BENDING|EMULSION|PCC 1:4:8");
        // Columns 0, 2 and 4 to 8 hold the ID, quantity, rates 1 to 3, item rate and labour. 109 =
        // 100 + 50 × 10 % + 20 × 20 %, FILLING's level 0 stays 0, ENAMEL starts at quantity 1, and
        // labour is 20 × 1.2 = 24 for all three.
        EXPECT_EQ(gridOf(f.grd, {0, 2, 4, 5, 6, 7, 8}),
                  "1001|0|109.00|0.00|109.00|109.00|24.00;1002|0|0.00|0.00|0.00|0.00|24.00;"
                  "9002|1|65.00|0.00|65.00|65.00|24.00");
        // a floor the master lacks: margin 0, not the factors of the floor before
        choose(f.cmbSectionID, "10");
        // Works are stored as they are added, so the rows are checked after the window closes with
        // Cancel.
        add(f, {"EXCAVATION"});
    });
    // Serial numbers 1 to 3 follow WorkID order. ConfRate equals the priced rate, CustomerRate is
    // 0 and no contractor is set. Detailed was the option, so the detailed text is stored.
    EXPECT_EQ(floorRows(2), "1001|1|0|109|0|109|24|<null>|Detailed EXCAVATION;"
                            "1002|2|0|0|0|0|24|<null>|Detailed FILLING;"
                            "9002|3|1|65|0|65|24|<null>|Detailed ENAMEL");
    // On floor 10 the level 100 and the labour 20 stay unraised.
    EXPECT_EQ(floorRows(10), "1001|1|0|100|0|100|20|<null>|Detailed EXCAVATION");
    // Both master descriptions are copied into DDesc and BDesc, whichever option is on.
    EXPECT_EQ(rows("select DDesc, BDesc from [Project Works2] where SectionID = 10"),
              "Detailed EXCAVATION|Brief EXCAVATION");
}

TEST_F(SubContractedWorks, TheItemRateAmountIsTheSumOfTheContractorsShares)
{
    // ConfRate 99 on the work row is expected to play no part in the item-rate amount, which comes
    // only from the shares.
    TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 2001}, {"Quantity", 3.0},
                                        {"ConfRate", 99.0}, {"MarketRate", 10.0}, {"LRate", 2.0}});
    TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 1001}, {"Quantity", 4.0},
                                        {"ConfRate", 99.0}});
    // C1's 2 × 50 = 100 and C2's 1 × 30 = 30 give the 130.00 in column 12. The next two shares are
    // ignored: one is on another floor, the other on a work absent from floor 2.
    share(2, 2001, "C1", 2, 50);
    share(2, 2001, "C2", 1, 30);
    share(1, 2001, "C1", 5, 50);   // another floor
    share(2, 9001, "C1", 7, 10);   // a work not on the floor
    onFloor("2", [&](frmPWorks2& f) {
        // Column 9 is MarketRate × quantity = 10 × 3 = 30.00, and column 13 is LRate × quantity =
        // 2 × 3 = 6.00. EXCAVATION has no shares, MarketRate or LRate, so its amount cells stay
        // blank.
        EXPECT_EQ(gridOf(f.grd, {0, 1, 2, 9, 12, 13}), "1001|EXCAVATION|4|||;2001|PCC 1:4:8|3|30.00|130.00|6.00");
        EXPECT_EQ(f.lblTot(3).Text(), "130.00");
        // Totals 0 and 4 match the sums of columns 9 and 13, as total 3 matches column 12.
        EXPECT_EQ(f.lblTot(0).Text(), "30.00");
        EXPECT_EQ(f.lblTot(4).Text(), "6.00");
        // Both works already on the floor are left out of the list.
        EXPECT_EQ(listOf(f.cmbWorks), "BAR BENDING|EMULSION|ENAMEL|FILLING");
    });
}

TEST_F(SubContractedWorks, TheStoreNumbersByTypeThenWorkAndRebuildsTheProjectsLists)
{
    // Floor 1's row must keep its serial 4 and its description, because the renumbering touches
    // only the open floor.
    TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 2001}, {"SlNo", 4},
                                        {"WorkDescription", "first floor's"}});
    // A type 7 and a list entry 5555 belong to no stored work, so the rebuild is expected to drop
    // them.
    TestData::insert("PWork Types2", {{"ProjectID", "P"}, {"SectionID", 2}, {"TypeID", 7}});
    TestData::insert("TP Works2", {{"ProjectID", "P"}, {"WorkID", 5555}, {"SlNo", 1}});
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"EMULSION", "PCC 1:4:8"});
        // A second add renumbers the whole floor, putting EXCAVATION first although it was added
        // last.
        add(f, {"EXCAVATION"});
        EXPECT_EQ(gridOf(f.grd, {0}), "1001;2001;9001");
        // Brief is chosen before Save, which rewrites every row's WorkDescription from BDesc.
        click(f.optBrf);
        runtime.expectMessage("Data Saved...");
        click(f.cmdOK);
    });
    // Serials follow the types 1, 2 and 5 and then WorkID, giving 1001, 2001 and 9001.
    EXPECT_EQ(rows("select WorkID, SlNo, WorkDescription from [Project Works2] where SectionID = 2 order by SlNo"),
              "1001|1|Brief EXCAVATION;2001|2|Brief PCC 1:4:8;9001|3|Brief EMULSION");
    // The floor's types and the project's lists are rebuilt from the stored works alone.
    EXPECT_EQ(rows("select TypeID from [PWork Types2] order by TypeID"), "1;2;5");
    // a work on two floors is listed once, with its last row's description
    EXPECT_EQ(rows("select WorkID, SlNo, WorkDescription from [TP Works2] order by SlNo"),
              "1001|1|Brief EXCAVATION;2001|2|Brief PCC 1:4:8;9001|3|Brief EMULSION");
    EXPECT_EQ(rows("select TypeID from [TPWork Types2] order by TypeID"), "1;2;5");
    EXPECT_EQ(floorRows(1), "2001|4|0|<null>|<null>|<null>|<null>|<null>|first floor's");
}

TEST_F(SubContractedWorks, SaveAndTheArrowRefuseABlankProjectOrFloor)
{
    struct Case {
        const char* project;
        const char* floor;
        const char* message;
    };
    // The first case leaves both boxes blank; the second leaves only the floor blank.
    const Case cases[] = {{"", "", "Project can't be blank"}, {"P", "", "Floor can't be blank"}};
    for (const Case& c : cases) {
        show([&](frmPWorks2& f) {
            // works listed and ticked all the same
            choose(f.cmbCatID, "CIVIL");
            if (*c.project)
                choose(f.cmbProjectID, QLatin1String(c.project));
            f.cmbSectionID.setText(QLatin1String(c.floor));
            // Both OK and the arrow are tried, with the work ticked again before each. Each must
            // show the message and move focus to the blank box: the project if it is blank,
            // otherwise the floor.
            for (CommandButton* button : {&f.cmdOK, &f.cmdDown}) {
                tick(f, {"EXCAVATION"});
                runtime.expectMessage(QLatin1String(c.message));
                click(*button);
                EXPECT_TRUE((*c.project ? static_cast<Control&>(f.cmbSectionID) : f.cmbProjectID).hasFocus());
            }
        });
    }
    // Neither button may store anything in any case.
    EXPECT_EQ(count("Project Works2"), 0);
}

TEST_F(SubContractedWorks, GoneWorksStayTickedInTheListAndAreSkippedByTheStore)
{
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"PCC 1:4:8"});
        // The master rows are removed for a work already stored (2001) and for one about to be
        // added (1001).
        gConn.execute("delete from [Works] where WorkID in (1001, 2001)");
        add(f, {"EXCAVATION", "EMULSION"});
        // EXCAVATION, gone from the master, is not added and stays in the list, still ticked,
        // while EMULSION leaves the list.
        EXPECT_EQ(listOf(f.cmbWorks), "BAR BENDING|ENAMEL|EXCAVATION|FILLING");
        EXPECT_TRUE(f.cmbWorks.Selected(f.cmbWorks.findExact("EXCAVATION")));
    });
    // Only 9001 is added. Both stored rows carry serial 1, and the floor's types hold only type 5,
    // since the store skips 2001, whose master row is gone.
    EXPECT_EQ(rows("select WorkID, SlNo from [Project Works2] order by WorkID"), "2001|1;9001|1");
    EXPECT_EQ(rows("select TypeID from [PWork Types2]"), "5");
}

TEST_F(SubContractedWorks, AWorkPickedInTheMasterIsOfferedUnlessItIsOnTheFloor)
{
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"EMULSION"});
        // stored meanwhile by another window: shown only when the grid is refilled
        TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 1002}});
        // The picker handler unloads the picker and leaves EMULSION, already on the floor, as the
        // pick.
        runtime.onModal<frmWorks>([&](frmWorks& w) {
            w.Unload();
            gPickWork = "EMULSION";
        });
        click(f.cmdElipse);
        // The pick is cleared even when it is refused.
        EXPECT_EQ(gPickWork, "");
        EXPECT_EQ(f.cmbWorks.findExact("EMULSION"), -1);
        EXPECT_EQ(gridOf(f.grd, {0}), "9001"); // activation ended early
        // ENAMEL is not on the floor, so it becomes the list's current entry and the grid is
        // refilled, now showing the row inserted meanwhile.
        runtime.onModal<frmWorks>([&](frmWorks& w) {
            w.Unload();
            gPickWork = "ENAMEL";
        });
        click(f.cmdElipse);
        EXPECT_EQ(gPickWork, "");
        EXPECT_EQ(f.cmbWorks.List(f.cmbWorks.ListIndex()), "ENAMEL");
        EXPECT_EQ(gridOf(f.grd, {0}), "1002;9001");
    });
    // Without the masters right, the ellipsis button is disabled.
    gRightMasters = false;
    show([&](frmPWorks2& f) { EXPECT_FALSE(f.cmdElipse.Enabled()); });
}

TEST_F(SubContractedWorks, DeletingSelectedWorksAsksOnceAndKeepsTheirSharesAndLines)
{
    share(2, 1001, "C1", 2, 50);
    line(2, 1001);
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"EXCAVATION", "FILLING", "PCC 1:4:8"});
        const QString before = fourTables();
        runtime.choosePopup("mnuDel");
        runtime.expectMessage("You are about to delete the selected works. Are you sure ?", vbNo);
        // Dragging from row 2 up to row 1 selects EXCAVATION and FILLING, the first two rows in
        // WorkID order. Answering No to the Yes/No question changes none of the four tables.
        dragCells(f.grd, 2, 1, 1, 1);
        EXPECT_EQ(lastButtons(), vbYesNo);
        EXPECT_EQ(fourTables(), before);
        runtime.choosePopup("mnuDel");
        // Answering Yes deletes both rows, returns both works to the list and reports Deleted.
        runtime.expectMessage("You are about to delete the selected works. Are you sure ?", vbYes);
        runtime.expectMessage("Deleted.");
        dragCells(f.grd, 2, 1, 1, 1);
        EXPECT_EQ(gridOf(f.grd, {0}), "2001");
        EXPECT_NE(f.cmbWorks.findExact("EXCAVATION"), -1);
        EXPECT_NE(f.cmbWorks.findExact("FILLING"), -1);
        // added again, it shows its former shares
        add(f, {"EXCAVATION"});
        // Added again, EXCAVATION shows its kept share, 2 × 50 = 100.00.
        EXPECT_EQ(gridOf(f.grd, {0, 12}), "1001|100.00;2001|");
    });
    // After the delete and the re-add, the serials are 1 and 2 in WorkID order.
    EXPECT_EQ(rows("select WorkID, SlNo from [Project Works2] order by SlNo"), "1001|1;2001|2");
    // The shares and segments of a deleted work are left in place.
    EXPECT_EQ(keptSharesAndLines(), "1001|2#1001|2.00");
}

TEST_F(SubContractedWorks, DeletingAllWorksAsksWithTheStopIconAndLeavesTheListsToTheNextStore)
{
    share(2, 1001, "C1", 2, 50);
    line(2, 1001);
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"EXCAVATION", "PCC 1:4:8"});
        // Answering No keeps both rows; the question carries the critical icon.
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(lastButtons(), vbYesNo | vbCritical);
        EXPECT_EQ(count("Project Works2"), 2);
        // Answering Yes clears the floor's rows, empties the grid, zeroes the total and puts the
        // works back in the list.
        menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        EXPECT_EQ(f.lblTot(3).Text(), "0.00");
        EXPECT_NE(f.cmbWorks.findExact("PCC 1:4:8"), -1);
        // on the empty row nothing is asked
        menu(f, 1, "mnuDelAll");
    });
    EXPECT_EQ(count("Project Works2"), 0);
    // Delete-all does not rebuild the floor's types or the project list: types 1 and 2 and both
    // list entries remain until the next store.
    EXPECT_EQ(rows("select TypeID from [PWork Types2] order by TypeID"), "1;2");
    EXPECT_EQ(count("TP Works2"), 2);
    EXPECT_EQ(keptSharesAndLines(), "1001|2#1001|2.00");
}

TEST_F(SubContractedWorks, ClearingAWorkOrAllWorksStoresThemAfreshFromTheMaster)
{
    share(2, 1001, "C1", 2, 50);
    line(2, 1001);
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"EXCAVATION", "PCC 1:4:8", "ENAMEL"});
        // Every stored row is edited and every master rate raised to 300; grdFill then shows the
        // edited rows.
        gConn.execute("update [Project Works2] set Quantity = 2, ConfRate = 55, ContractorID = 'C1', "
                      "WorkDescription = 'edited'");
        gConn.execute("update [Works] set MarketRate = 300, ConfRate = 300");
        f.grdFill();
        // one work, without a question
        menu(f, rowOf(f.grd, "1001"), "mnuReload", {{"Data Saved..", vbOK}});
        // Only 1001 is rewritten from the master: 300 + 50 × 10 % + 20 × 20 % = 309, quantity 0,
        // no contractor and the detailed text. The other rows keep their edits.
        EXPECT_EQ(floorRows(2), "1001|1|0|309|0|309|24|<null>|Detailed EXCAVATION;"
                                "2001|2|2|220|0|55|60|C1|Detailed PCC 1:4:8;"
                                "9002|3|2|65|0|55|24|C1|Detailed ENAMEL");
        // The reset row still shows its share amount of 100.00; the edited rows have no shares, so
        // their amount cells stay blank.
        EXPECT_EQ(gridOf(f.grd, {0, 2, 12}), "1001|0|100.00;2001|2|;9002|2|");
        // all works, after the question
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(lastButtons(), vbYesNo | vbCritical);
        // After No, 2001 keeps its edited contractor.
        EXPECT_EQ(rows("select ContractorID from [Project Works2] where WorkID = 2001"), "C1");
        menu(f, 1, "mnurAll", {{"Are you sure ?", vbYes}, {"Data Saved..", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0, 2}), "1001|0;2001|0;9002|1");
    });
    // After Yes, every row is rewritten: PCC gets 300 + 100 × 10 % + 50 × 20 % = 320, and ENAMEL
    // gets 300 + 10 × 10 % + 20 × 20 % = 305 with its quantity back to 1.
    EXPECT_EQ(floorRows(2), "1001|1|0|309|0|309|24|<null>|Detailed EXCAVATION;"
                            "2001|2|0|320|0|320|60|<null>|Detailed PCC 1:4:8;"
                            "9002|3|1|305|0|305|24|<null>|Detailed ENAMEL");
    EXPECT_EQ(keptSharesAndLines(), "1001|2#1001|2.00");
}

TEST_F(SubContractedWorks, AFailingStoreUndoesTheDeleteOrResetBeforeItAndTellsNoSuccess)
{
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"EXCAVATION", "PCC 1:4:8"});
        // A contractor is set on every row so that a reset left in place would show up in the
        // snapshot.
        gConn.execute("update [Project Works2] set ContractorID = 'C1'");
        const QString before = fourTables();
        // The temporary trigger aborts every insert into [TP Works2], so the list rebuild inside
        // each store fails.
        gConn.execute("create temp trigger refuse before insert on [TP Works2] begin select raise(abort, 'no "
                      "list'); end");
        struct Case {
            const char* item;
            Answers answers;
        };
        const Case cases[] = {
            {"mnuReload", {{"No list.", vbOK}}},
            {"mnurAll", {{"Are you sure ?", vbYes}, {"No list.", vbOK}}},
            {"mnuDel", {{"You are about to delete the selected works. Are you sure ?", vbYes}, {"No list.", vbOK}}},
        };
        // For each item, the four tables and the grid must match the snapshot, and the last
        // message must be the error, with no success message after it.
        for (const Case& c : cases) {
            menu(f, 1, c.item, c.answers);
            EXPECT_EQ(fourTables(), before) << c.item;
            EXPECT_EQ(gridOf(f.grd, {0}), "1001;2001") << c.item;
            EXPECT_EQ(runtime.messages().back().prompt, "No list.") << c.item;
        }
        runtime.expectMessage("No list.");
        // Save fails in the same way and shows the same error last.
        click(f.cmdOK);
        EXPECT_EQ(runtime.messages().back().prompt, "No list.");
    });
}

TEST_F(SubContractedWorks, TheSheetIsChosenByKindAndNoneForALumpSumOrASteelWork)
{
    struct Case {
        const char* kind;
        long work;
        const char* sheet;
    };
    const Case cases[] = {
        {"L", 1001, "frmPWL2"},       {"LB", 1001, "frmPWLB2"},     {"LBD", 1001, "frmPWLBD2"},
        {"LH", 1001, "frmPWLH2"},     {"LHD", 1001, "frmPWLHD2"},   {"LBH", 1001, "frmPWLBH2"},
        {"LBHD", 1001, "frmPWLBHD2"}, {"Nos", 38999, "frmPWNos2"},  {"L.S.", 1001, ""},
        {"lbh", 1001, ""},            {"", 1001, ""},               {"L", 39000, ""},
        {"Nos", 39999, ""},           {"LBH", 39500, ""},           {"LB", 40000, "frmPWLB2"},
    };
    // Each kind maps to its sheet by exact, case-sensitive text. L.S., lower case and an empty
    // kind give no sheet, and neither do IDs 39000, 39500 and 39999, while 38999 and 40000 keep
    // theirs.
    for (const Case& c : cases)
        EXPECT_EQ(frmPWorks2::sheetFor(QLatin1String(c.kind), c.work), QLatin1String(c.sheet))
            << c.kind << " " << c.work;
}

TEST_F(SubContractedWorks, TheMenuHandsTheWorkOnFromTheOpenFloorOnceItHasClosed)
{
    struct Opened {
        QString row, project, floor, work, name, desc, rate, labour, contractor;
    };
    std::vector<Opened> opened;
    // The opener records what the contract dialog was handed instead of showing it, so the dialog
    // is never run modally, as the last check confirms.
    commands::setOpener(QStringLiteral("frmPWContracts2"), [&] {
        auto& d = form<frmPWContracts2>();
        opened.push_back({d.lblrow.Caption(), d.lblPID.Caption(), d.lblSID.Caption(), d.lblWorkID.Caption(),
                          d.lblWork.Caption(), d.lblDesc.Text(), d.txtRate4.Text(), d.txtLRate.Text(),
                          d.cmbCntID.Text()});
    });
    TestData::insert("Contractors", {{"ContractorID", "C1"}});
    TestData::insert("Contractors", {{"ContractorID", "C2"}});
    // the work on floor 1 first, with another description and contractor
    TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 2001},
                                        {"WorkDescription", "floor 1"}, {"ContractorID", "C2"}});
    onFloor("2", [&](frmPWorks2& f) {
        add(f, {"PCC 1:4:8", "ENAMEL", "BAR BENDING", "EXCAVATION"});
        // The floor 2 row is edited after it is stored; the handover must read this row, not floor
        // 1's.
        gConn.execute("update [Project Works2] set WorkDescription = 'floor 2', ContractorID = 'C1' where "
                      "SectionID = 2 and WorkID = 2001");
        const int pcc = rowOf(f.grd, "2001");
        menu(f, pcc, "mnuCont");
        ASSERT_EQ(opened.size(), 1u);
        const Opened& o = opened[0];
        // The rate 220.00 = 200 + 100 × 10 % + 50 × 20 % and the labour 60.00 = 50 × 1.2 are floor
        // 2's priced rates, handed over with the row index.
        EXPECT_EQ(QStringList({o.row, o.project, o.floor, o.work, o.name, o.desc, o.rate, o.labour, o.contractor})
                      .join('|'),
                  QStringLiteral("%1|P|2|2001|PCC 1:4:8|floor 2|220.00|60.00|C1").arg(pcc));
        // a work whose row has gone hands over empty texts, not the last ones
        gConn.execute("delete from [Project Works2] where SectionID = 2 and WorkID = 2001");
        // The grid still shows the work, but its stored row is gone.
        menu(f, pcc, "mnuCont");
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[1].desc + "|" + opened[1].contractor, "|");
        // on the empty row nothing opens
        menu(f, f.grd.Rows() - 1, "mnuCont");
        EXPECT_EQ(opened.size(), 2u);

        // the work's sheet opens with every contractor listed, none chosen, and the
        // work's row handed over; a lump sum and a steel work open nothing, and neither
        // does the consumption
        QStringList sheet;
        // EXCAVATION, measured LBH, opens frmPWLBH2. The handler collects the sheet's contractor
        // list, its chosen text and the handed fields, then cancels.
        runtime.onModal(QStringLiteral("frmPWLBH2"), [&](FormBase& fb) {
            auto& s = dynamic_cast<sheets::SheetBase&>(fb);
            QStringList list;
            for (int i = 0; i < s.cmbCntID.ListCount(); ++i)
                list << s.cmbCntID.List(i);
            sheet << list.join(',') << s.cmbCntID.Text() << s.lblrow.Caption() << s.lblPID.Caption()
                  << s.lblSID.Caption() << s.lblWorkID.Caption() << s.lblWork.Caption() << s.lblDesc.Text()
                  << s.txtRate4.Text();
            click(s.cmdCancel);
        });
        const int excavation = rowOf(f.grd, "1001");
        menu(f, excavation, "mnuDet");
        // Both contractors are listed with none chosen, and the rate handed over is column 7 of
        // the work's grid row.
        EXPECT_EQ(sheet.join('|'),
                  QStringLiteral("C1,C2||%1|P|2|1001|EXCAVATION|Detailed EXCAVATION|%2")
                      .arg(excavation)
                      .arg(f.grd.TextMatrix(excavation, 7)));
        // ENAMEL, BAR BENDING and the consumption item open nothing and show no message.
        const size_t told = runtime.messages().size();
        menu(f, rowOf(f.grd, "9002"), "mnuDet");
        menu(f, rowOf(f.grd, "39001"), "mnuDet");
        menu(f, rowOf(f.grd, "1001"), "mnucons");
        EXPECT_EQ(runtime.messages().size(), told);
    });
    EXPECT_EQ(runtime.modalRuns().count("frmPWContracts2"), 0);
}

TEST_F(SubContractedWorks, TheReportsButtonHandsOverTheProjectAndRate)
{
    bool shown = false;
    // The estimate window must receive the open project and the price chosen in the works window.
    runtime.onModal<frmEstCrSub>([&](frmEstCrSub& c) {
        shown = true;
        EXPECT_EQ(c.cmbProjectID.Text(), "P");
        EXPECT_EQ(c.cmbPrice.Text(), "Item Rate");
    });
    onFloor("2", [&](frmPWorks2& f) { click(f.cmdReports); });
    EXPECT_TRUE(shown);
}

TEST_F(SubContractedWorks, TheBillButtonOpensTheSubContractBillOnTheProjectAndFloor)
{
    int bills = 0;
    // The opener builds the bill form without showing it. The form must list project P's floors,
    // with P and floor 2 chosen.
    commands::setOpener(QStringLiteral("frmSB"), [&] {
        ++bills;
        frmSB& b = form<frmSB>();
        EXPECT_EQ(listOf(b.cmbSectionID), "1|2|10");
        EXPECT_EQ(b.cmbProjectID.Text() + "|" + b.cmbSectionID.Text(), "P|2");
    });
    onFloor("2", [&](frmPWorks2& f) {
        EXPECT_TRUE(f.cmdBill.Enabled());
        click(f.cmdBill);
    });
    // The bill opener is cleared again before the count is checked.
    commands::setOpener(QStringLiteral("frmSB"), {});
    EXPECT_EQ(bills, 1);
}
