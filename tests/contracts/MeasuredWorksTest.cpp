// The measured works of a floor under an order: opened from the menu or with a floor
// handed over, the order's works measured for its contractor, the rate column shown,
// and the arrow that prices the chosen works at the floor's margins and stores the
// floor's measured works, serial numbers and the project's lists in one transaction.
#include "works/WorksFixture.h"

#include "contracts/frmPWorks1.h"
#include "masters/frmWorks.h"
#include "works/ProjectEstimate.h"

#include <QWidget>

using namespace ui;

namespace {

// Every column that is shown.
QString measuredShownColumns(const FlexGrid& g)
{
    // Joins the indices of the columns with a width above zero by single spaces, so the Item Rate
    // layout reads "0 1 2 3 7 12 20".
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            out << QString::number(c);
    return out.join(QLatin1Char(' '));
}

void mark(frmPWorks1& f, std::initializer_list<const char*> names)
{
    // Each name is looked up by exact text in the works list and its entry is marked selected,
    // adding to whatever is already marked.
    for (const char* n : names)
        f.cmbWorks.setSelected(f.cmbWorks.findExact(QLatin1String(n)), true);
}

} // namespace

// Builds one project P whose floor 2 has priced margins and two orders, so each test opens the
// measurements window against the same known rows.
class MeasuredWorks : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addCategory(2, "FINISHES");
        addType(1, "EARTH WORK", 1);
        addType(2, "CONCRETE", 1);
        addType(5, "PAINTING", 2);
        // FILLING has a zero level, while ENAMEL is the only master with a measurement other than
        // "LBH".
        master(1001, "EXCAVATION", 1, 100, 40, 20);
        master(1002, "FILLING", 1, 0, 40, 20);
        master(2001, "PCC 1:4:8", 2, 200, 100, 50);
        master(9001, "EMULSION", 5, 50, 10, 10);
        master(9002, "ENAMEL", 5, 60, 10, 20, "L.S.");
        // Floors are stored as 10, 2, 1, but the floor box later lists them as 1|2|10.
        addProject("P", {10, 2, 1});
        addProject("Q", {1});
        // Floor 2's margins of 10 and 5 surface as the factors 1.1 and 1.05 when new rows are
        // priced.
        TestData::insert("Sections", {{"SectionID", 2}, {"Margin", 10.0}, {"LMargin", 5.0}});
        // T1 covers 2001, 9001 and 1001 on floor 2 and is awarded to C1; T2 is open.
        tender("T1", "C1");
        tender("T2", db::Value());
        // FILLING is also an item of T1, although its only measured row belongs to C2.
        for (long w : {2001, 9001, 1001, 1002})
            TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"SectionID", 2}, {"WorkID", w}});
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T2"}, {"SectionID", 2}, {"WorkID", 2001}});
        // This rate row is what gives EXCAVATION the item rate 88.5 once it is added under T1,
        // instead of its priced level.
        TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"ContractorID", "C1"},
                                     {"SectionID", 2}, {"WorkID", 1001}, {"itemRate", 88.5}, {"quoterate", 90.0}});
        measured(2, 2001, "C1", 2.5, 100.25);
        // A null quantity leaves the amount cell blank and contributes nothing to the totals.
        measured(2, 9001, "C1", db::Value(), 10.0);
        measured(2, 1002, "C2", 1.0, 5.0); // another contractor's
        measured(1, 2001, "C1", 7.0, 1.0);  // another floor
        // Supplies the "Qty Estimated" column: 3.00 for PCC and 0.00 for works with no estimate.
        addEstimate("P", 2, 2001, 3.0, 95.0);
    }

    static void master(long id, const char* name, long type, double level, double mRate, double lRate,
                       const char* measurement = "LBH")
    {
        // The market, PWD and conf columns all take the same level; MRate and LRate hold the
        // material and labour parts used in pricing.
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", type}, {"Unit", "CUM"},
                                   {"Discontinued", false}, {"Measurement", measurement},
                                   {"WorkDescription", QStringLiteral("Detailed %1").arg(name)},
                                   {"BDesc", QStringLiteral("Brief %1").arg(name)}, {"MarketRate", level},
                                   {"CustomerRate", 0.0}, {"PWDRate", level}, {"ConfRate", level},
                                   {"MRate", mRate}, {"LRate", lRate}});
    }
    static void tender(const char* id, db::Value contractor)
    {
        // A null contractor leaves the order unawarded, so choosing it shows an empty grid.
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", id}, {"ContractorID", contractor}});
    }
    static void measured(long floor, long work, db::Value contractor, db::Value qty, double itemRate)
    {
        // Every row gets LRate 3, SlNo 9 and DDesc "kept", so a store shows which fields it
        // rewrites and which it keeps.
        TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                            {"ContractorID", contractor}, {"Quantity", qty},
                                            {"ConfRate", itemRate}, {"LRate", 3.0}, {"SlNo", 9},
                                            {"DDesc", "kept"}});
    }

    void show(const std::function<void(frmPWorks1&)>& body)
    {
        // The window is reached through the "mnuMes" command, which must be registered.
        ASSERT_TRUE(commands::available(QStringLiteral("mnuMes")));
        bool shown = false;
        // The handler runs while the window is modal; it cancels only if the body left the form
        // loaded, so a body that clicks OK is not cancelled twice.
        runtime.onModal<frmPWorks1>([&](frmPWorks1& f) {
            shown = true;
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks1"));
        // Fails if opening the command never raised the window modally.
        EXPECT_TRUE(shown);
    }
    // The window on project P, floor 2 and order T1.
    void onT1(const std::function<void(frmPWorks1&)>& body)
    {
        gOpenProjectID = "P";
        gOpenSectionID = "2";
        show([&](frmPWorks1& f) {
            choose(f.cmbTenderID, "T1");
            body(f);
        });
    }
    static QString floorRows(long floor)
    {
        // Lists one floor's rows ordered by work, with fields joined by "|" and rows by ";", and
        // "<null>" for a null value.
        return rows("select WorkID, SlNo, ContractorID, Quantity, MarketRate, ConfRate, LRate, WorkDescription from "
                    "[Project Works1] where ProjectID = 'P' and SectionID = ? order by WorkID",
                    {floor});
    }
    static QString fourTables()
    {
        // A snapshot of the four stored tables in insertion order, compared before and after a
        // store to prove nothing changed.
        return rows("select * from [Project Works1] order by rowid") + "#" +
               rows("select * from [PWork Types1] order by rowid") + "#" + rows("select * from [TP Works1] order by rowid") +
               "#" + rows("select * from [TPWork Types1] order by rowid");
    }
};

TEST_F(MeasuredWorks, OpenedWithNothingHandedOverItStartsAtItemRateAndEmpty)
{
    show([&](frmPWorks1& f) {
        EXPECT_EQ(f.Caption(), "Project Works-Measurements");
        EXPECT_EQ(listOf(f.cmbProjectID), "P|Q");
        EXPECT_EQ(f.cmbTenderID.ListCount(), 0);
        EXPECT_EQ(listOf(f.cmbPrice),
                  "Cost|Item Rate|Labour Rate|Machinery Cost|Material Cost|Rate 1|Rate 2|Rate 3");
        EXPECT_EQ(f.cmbPrice.Text(), "Item Rate");
        EXPECT_EQ(f.optDet.Caption(), "&Detailed");
        EXPECT_TRUE(f.optDet.Value());
        // There are 21 columns in all, but only seven are shown for the default rate.
        EXPECT_EQ(f.grd.Cols(), 21);
        EXPECT_EQ(f.grd.Width(), 10000);
        EXPECT_EQ(f.grd.TextMatrix(0, 7), " Item Rate");
        EXPECT_EQ(f.grd.TextMatrix(0, 20), "Qty Estimated");
        EXPECT_EQ(measuredShownColumns(f.grd), "0 1 2 3 7 12 20");
        EXPECT_EQ(f.grd.ColWidth(1), 4000);
        EXPECT_EQ(f.grd.ColWidth(20), 1500);
        // The total box in front follows the rate: index 3 for Item Rate.
        EXPECT_EQ(frontBox(f.lblTot), 3);
        EXPECT_EQ(f.lblTot(3).Text(), "0.00");
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        EXPECT_TRUE(f.cmdBill.Enabled());
        EXPECT_TRUE(f.cmdReports.Enabled());
        // OK with an empty grid still reports a save.
        runtime.expectMessage("Data Saved...");
        click(f.cmdOK);
    });
    gOpenProjectID = "P";
    gOpenSectionID = "10";
    show([&](frmPWorks1& f) {
        EXPECT_EQ(listOf(f.cmbSectionID), "1|2|10");
        EXPECT_EQ(f.cmbSectionID.Text(), "10");
        // Orders keep their stored order, while floors are sorted numerically.
        EXPECT_EQ(listOf(f.cmbTenderID), "T1|T2"); // stored order
        EXPECT_EQ(f.cmbTenderID.Text(), "");
    });
}

TEST_F(MeasuredWorks, AnAwardedOrderListsTheFloorsItemsMeasuredForItsContractor)
{
    gOpenProjectID = "P";
    gOpenSectionID = "2";
    show([&](frmPWorks1& f) {
        EXPECT_EQ(gridOf(f.grd, {0}), ""); // no order yet
        choose(f.cmbTenderID, "T1");
        // The amount is 2.5 × 100.25 = 250.625, shown as 250.63; EMULSION's null quantity gives a
        // blank amount.
        EXPECT_EQ(gridOf(f.grd, {0, 1, 2, 3, 7, 12, 20}),
                  "2001|PCC 1:4:8|2.5|CUM|100.25|250.63|3.00;9001|EMULSION||CUM|10.00||0.00");
        EXPECT_EQ(f.lblTot(3).Text(), "250.63");
        // The labour total is 2.5 × 3.0 = 7.50, taken from the row's stored LRate.
        EXPECT_EQ(f.lblTot(4).Text(), "7.50");
        // the works shown are not offered
        EXPECT_EQ(listOf(f.cmbWorks), "EXCAVATION|FILLING|ENAMEL");
        choose(f.cmbTenderID, "T2"); // not awarded
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        EXPECT_EQ(f.lblTot(3).Text(), "0.00");
        // a project chosen anew leaves the order box empty and so the grid
        choose(f.cmbTenderID, "T1");
        // Choosing a project again, even the same one, clears the order.
        choose(f.cmbProjectID, "P");
        EXPECT_EQ(f.cmbTenderID.Text(), "");
        EXPECT_EQ(gridOf(f.grd, {0}), "");
    });
}

TEST_F(MeasuredWorks, MeasuredRatesRaiseTheMaterialAndLabourPartsToWholeNumbers)
{
    struct Case {
        double level, mRate, lRate;
        works::MarginFactors f;
        double expected, labour;
    };
    // The expected values match the level plus each part times its factor's excess, rounded half
    // to even. For example, 100 + 40×0.1 + 20×0.05 = 105, and 100 + 10.25×0.2 = 102.05, which
    // gives 102.
    const Case cases[] = {
        {100, 40, 20, {1.1, 1.05}, 105, 21},
        {0, 40, 20, {1.1, 1.05}, 0, 21},
        {124.5, 40, 20, {1, 1}, 124, 20},   // a half goes to the even neighbour
        {125.5, 40, 20, {1, 1}, 126, 20},
        {100, 0, 10.25, {1, 1.2}, 102, 12.3},
    };
    for (const Case& c : cases) {
        // The second slot is zero in every case and must stay zero.
        const double levels[4] = {c.level, 0, c.level, c.level};
        const works::MeasuredRates r = works::measuredRates(levels, c.mRate, c.lRate, c.f);
        EXPECT_EQ(r.levels[0], c.expected) << c.level;
        EXPECT_EQ(r.levels[1], 0);
        EXPECT_EQ(r.levels[3], c.expected);
        EXPECT_EQ(r.labour, c.labour) << c.level;
    }
}

TEST_F(MeasuredWorks, AddedWorksArePricedAtTheFloorsMarginsAndStoredWithTheFloor)
{
    // the lines of a measured work, and those left by a work deleted from the floor
    for (long w : {2001, 1001})
        TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", w}, {"SegmentID", 1},
                                             {"SegmentDesc", "line"}, {"Quantity", "1.00"}});
    onT1([&](frmPWorks1& f) {
        // In Brief mode each row's WorkDescription is rewritten from BDesc. New rows get the
        // detailed text in DDesc, while existing rows keep theirs.
        click(f.optBrf);
        mark(f, {"FILLING", "ENAMEL", "EXCAVATION"});
        // ENAMEL is no item of T1: it is stored, not listed; FILLING, measured for
        // another contractor, is taken under the order as the award would
        runtime.expectMessage("Saved, but not listed under this order: ENAMEL");
        click(f.cmdDown);
        // FILLING keeps its measured rate of 5.00, and EXCAVATION shows its contractor rate.
        EXPECT_EQ(gridOf(f.grd, {0, 7}), "1001|88.50;1002|5.00;2001|100.25;9001|10.00");
        EXPECT_EQ(listOf(f.cmbWorks), "");
    });
    // numbered by type then work over every row of the floor; new rows priced at
    // 10 % and 5 %; a chosen item of the awarded order takes its contractor's rate
    EXPECT_EQ(floorRows(2), "1001|1|C1|<null>|105|88.5|21|Brief EXCAVATION;"
                            "1002|2|C1|1|<null>|5|3|Brief FILLING;"
                            "2001|3|C1|2.5|<null>|100.25|3|Brief PCC 1:4:8;"
                            "9001|4|C1|<null>|<null>|10|3|Brief EMULSION;"
                            "9002|5|<null>|1|62|62|21|Brief ENAMEL");
    // The existing PCC row keeps DDesc "kept", and new ENAMEL gets the detailed description.
    EXPECT_EQ(rows("select DDesc, BDesc from [Project Works1] where SectionID = 2 and WorkID in (2001, 9002) order by WorkID"),
              "kept|Brief PCC 1:4:8;Detailed ENAMEL|Brief ENAMEL");
    EXPECT_EQ(floorRows(1), "2001|9|C1|7|<null>|1|3|<null>"); // another floor is left alone
    EXPECT_EQ(rows("select WorkID from [PWork Segments1] order by WorkID"), "1001;2001");
    // the floor's types are the grid's; the project's lists hold each work once
    EXPECT_EQ(rows("select TypeID from [PWork Types1] order by TypeID"), "1;2;5");
    // Serial numbers follow type then work: type 1 holds 1001 and 1002, type 2 holds 2001, and
    // type 5 holds 9001 and 9002, giving 1 to 5.
    EXPECT_EQ(rows("select WorkID, SlNo from [TP Works1] order by SlNo"), "1001|1;1002|2;2001|3;9001|4;9002|5");
    EXPECT_EQ(rows("select TypeID from [TPWork Types1] order by TypeID"), "1;2;5");
}

TEST_F(MeasuredWorks, AnEmptyGridStillRenumbersAndAGoneWorkIsSkipped)
{
    // A leftover floor type, cleared below because the grid holds no rows.
    TestData::insert("PWork Types1", {{"ProjectID", "P"}, {"SectionID", 2}, {"TypeID", 7}});
    onT1([&](frmPWorks1& f) {
        choose(f.cmbTenderID, "T2");
        click(f.cmdDown); // nothing marked: the floor is stored all the same
        EXPECT_EQ(gridOf(f.grd, {0}), "");
    });
    // The rows kept for floor 2 are renumbered by type: 1002 (type 1), 2001 (type 2), 9001 (type
    // 5).
    EXPECT_EQ(rows("select WorkID, SlNo from [Project Works1] where SectionID = 2 order by SlNo"),
              "1002|1;2001|2;9001|3");
    EXPECT_EQ(count("PWork Types1"), 0);
    EXPECT_EQ(rows("select WorkID from [TP Works1] order by SlNo"), "1002;2001;9001");

    // a grid row whose work has left the master adds nothing
    onT1([&](frmPWorks1& f) {
        // The master row disappears after the grid was filled, so the store finds no type for
        // EMULSION.
        gConn.execute("delete from [Works] where WorkID = 9001");
        mark(f, {"EXCAVATION"});
        click(f.cmdDown);
    });
    // Type 5 is absent because its only grid work has no master row any more.
    EXPECT_EQ(rows("select TypeID from [PWork Types1] order by TypeID"), "1;2");
    EXPECT_EQ(rows("select WorkID, SlNo from [Project Works1] where SectionID = 2 order by WorkID"),
              "1001|1;1002|2;2001|3;9001|3"); // the gone work keeps its place
}

TEST_F(MeasuredWorks, AFailingStoreLeavesTheFourTablesAndOffersTheWorksAgain)
{
    const QString before = fourTables();
    // A temporary trigger makes the project-list insert abort, failing the store part way through.
    gConn.execute("create temp trigger refuse before insert on [TP Works1] begin select raise(abort, 'no list'); end");
    onT1([&](frmPWorks1& f) {
        mark(f, {"EXCAVATION"});
        runtime.expectMessage("No list.");
        click(f.cmdDown);
        // The grid is still the order's original rows, and EXCAVATION is back in the list,
        // unmarked.
        EXPECT_EQ(gridOf(f.grd, {0}), "2001;9001");
        EXPECT_EQ(listOf(f.cmbWorks), "EXCAVATION|FILLING|ENAMEL");
    });
    EXPECT_EQ(fourTables(), before);
}

TEST_F(MeasuredWorks, TheAddRefusesABlankProjectOrFloor)
{
    show([&](frmPWorks1& f) {
        runtime.expectMessage("Project can't be blank");
        click(f.cmdDown);
        // Focus is moved to the blank box after each refusal.
        EXPECT_TRUE(f.cmbProjectID.hasFocus());
        choose(f.cmbProjectID, "P");
        f.cmbSectionID.setText(QString());
        runtime.expectMessage("Floor can't be blank");
        click(f.cmdDown);
        EXPECT_TRUE(f.cmbSectionID.hasFocus());
    });
    // Neither refused click added a row: four measured rows remain.
    EXPECT_EQ(count("Project Works1"), 4);
}

TEST_F(MeasuredWorks, AWorkHandedBackFromTheMasterIsChosenInTheList)
{
    onT1([&](frmPWorks1& f) {
        // The master window hands a work back through gPickWork when it unloads.
        runtime.onModal<frmWorks>([&](frmWorks& w) {
            w.Unload();
            gPickWork = "EMULSION"; // listed already
        });
        click(f.cmdElipse);
        // The name is cleared after use, and a work already in the grid marks nothing.
        EXPECT_EQ(gPickWork, "");
        EXPECT_EQ(f.cmbWorks.SelCount(), 0);
        runtime.onModal<frmWorks>([&](frmWorks& w) {
            w.Unload();
            gPickWork = "FILLING";
        });
        click(f.cmdElipse);
        EXPECT_EQ(gPickWork, "");
        // A work that is in the list becomes the current entry and is marked.
        EXPECT_EQ(f.cmbWorks.List(f.cmbWorks.ListIndex()), "FILLING");
        EXPECT_TRUE(f.cmbWorks.Selected(f.cmbWorks.ListIndex()));
    });
    // Without rights to the masters, the master button is disabled.
    gRightMasters = false;
    show([&](frmPWorks1& f) { EXPECT_FALSE(f.cmdElipse.Enabled()); });
}

TEST_F(MeasuredWorks, TheRateBoxShowsOneColumnWithItsTotalUntilTheWindowCloses)
{
    onT1([&](frmPWorks1& f) {
        choose(f.cmbPrice, "Labour Rate");
        // Labour Rate shows columns 8 and 13 with total box 4 in front; changing the order keeps
        // this choice.
        EXPECT_EQ(measuredShownColumns(f.grd), "0 1 2 3 8 13 20");
        EXPECT_EQ(frontBox(f.lblTot), 4);
        choose(f.cmbTenderID, "T2");
        choose(f.cmbTenderID, "T1");
        EXPECT_EQ(measuredShownColumns(f.grd), "0 1 2 3 8 13 20");
        EXPECT_EQ(frontBox(f.lblTot), 4);
        choose(f.cmbPrice, "Machinery Cost");
        // Machinery Cost shows columns 18 and 19 with total box 7.
        EXPECT_EQ(measuredShownColumns(f.grd), "0 1 2 3 18 19 20");
        EXPECT_EQ(frontBox(f.lblTot), 7);
    });
    show([&](frmPWorks1& f) {
        // A new window starts back at Item Rate.
        EXPECT_EQ(f.cmbPrice.Text(), "Item Rate");
        EXPECT_EQ(measuredShownColumns(f.grd), "0 1 2 3 7 12 20");
        EXPECT_EQ(frontBox(f.lblTot), 3);
    });
}
