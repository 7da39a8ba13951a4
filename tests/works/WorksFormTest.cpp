// The works window of a floor: opened from the menu or the project details hub, the
// floor's works with their rates, amounts and cost, the filters of the works list, the
// works master's hand-back, the price basis and the floor's margin factors.
#include "WorksFixture.h"

#include "masters/frmWorks.h"
#include "projects/frmPDetails.h"
#include "works/frmPWorks.h"

#include <QWidget>

using namespace ui;

namespace {

// The columns from 4 on that are shown.
QString shownColumns(const FlexGrid& g)
{
    QStringList out;
    for (int c = 4; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            out << QStringLiteral("%1:%2").arg(c).arg(g.ColWidth(c));
    return out.join(QLatin1Char(' '));
}

QString totals(frmPWorks& f)
{
    QStringList out;
    for (int k = 0; k < 8; ++k)
        out << f.lblTot(k).Text();
    return out.join(QLatin1Char(' '));
}

} // namespace

class WorksForm : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addCategory(2, "O'BRIEN'S FINISHES");
        addType(1, "EARTH WORK", 1);
        addType(2, "CONCRETE", 1);
        addType(5, "PAINTING", 2);
        addWork(1001, "EXCAVATION", 1);
        addWork(1002, "FILLING", 1);
        addWork(1500, "OLD CUTTING", 1, true);
        addWork(2001, "PCC 1:4:8", 2);
        addWork(9001, "EMULSION", 5);
        addWork(9002, "ENAMEL", 5);
        addProject("P", {10, 2, 1});
        addProject("Q", {1});
        TestData::insert("Sections", {{"SectionID", 1}, {"Margin", 10.0}, {"LMargin", 20.0}});
        TestData::insert("Sections", {{"SectionID", 3}, {"Margin", db::Value()}, {"LMargin", 5.0}});
        addEstimate("P", 2, 2001, 2.5, 100.0);
        addEstimate("P", 2, 9001, 1.0, 10.0);
        addEstimate("P", 1, 1001, 3.0, 7.0);
    }

    // Opens the window from the menu (with what the shared variables hold) and lets
    // body drive it.
    void show(const std::function<void(frmPWorks&)>& body)
    {
        ASSERT_TRUE(commands::available(QStringLiteral("mnuPWorks")));
        bool shown = false;
        runtime.onModal<frmPWorks>([&](frmPWorks& f) {
            shown = true;
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks"));
        EXPECT_TRUE(shown);
    }
};

TEST_F(WorksForm, OpenedFromTheMenuWithNothingHandedOverItIsEmptyAtMarketRate)
{
    show([&](frmPWorks& f) {
        EXPECT_EQ(f.Caption(), "Project Works");
        EXPECT_EQ(listOf(f.cmbProjectID), "P|Q");
        EXPECT_EQ(listOf(f.cmbCatID), "CIVIL|O'BRIEN'S FINISHES");
        EXPECT_EQ(f.cmbSectionID.ListCount(), 0);
        EXPECT_EQ(f.cmbTypeID.ListCount(), 0);
        EXPECT_EQ(f.cmbWorks.ListCount(), 0);
        EXPECT_EQ(listOf(f.cmbPrice), "Cost|Labour Rate|Machinery Cost|Market Rate|Material Cost|Rate 1|Rate 2|Rate 3");
        EXPECT_EQ(f.cmbPrice.Text(), "Market Rate");
        EXPECT_TRUE(f.optDet.Value());
        EXPECT_FALSE(f.optBrf.Value());
        EXPECT_EQ(f.grd.Rows(), 2);
        EXPECT_EQ(f.grd.Cols(), 20);
        EXPECT_EQ(f.grd.TextMatrix(0, 7), " Market Rate");
        EXPECT_EQ(gridOf(f.grd, {0}), "");
        EXPECT_EQ(totals(f), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
        EXPECT_EQ(f.grd.ColWidth(0), 650);
        EXPECT_EQ(f.grd.ColWidth(1), 4500);
        EXPECT_EQ(f.grd.ColWidth(2), 1000);
        EXPECT_EQ(f.grd.ColWidth(3), 500);
        EXPECT_EQ(shownColumns(f.grd), "7:1000 12:1000");
        EXPECT_EQ(f.grd.Width(), 9000);
        EXPECT_EQ(frontBox(f.lblTot), 3);
        EXPECT_TRUE(f.cmdElipse.Enabled());
        EXPECT_TRUE(f.cmdOK.Enabled());
        EXPECT_TRUE(f.cmdDown.Enabled());
        EXPECT_TRUE(f.cmdCopy.Enabled());
        EXPECT_TRUE(f.cmdReports.Enabled());
        EXPECT_EQ(f.cmdReports.ToolTipText(), QString());
        EXPECT_DOUBLE_EQ(f.matFactor, 1);
        EXPECT_DOUBLE_EQ(f.labFactor, 1);
    });
}

TEST_F(WorksForm, OpenedFromTheHubItShowsTheFloorHandedOverWithFloorsInNumericOrder)
{
    gOpenProjectID = "P";
    auto& d = form<frmPDetails>();
    choose(d.cmbSectionID, "2");
    bool shown = false;
    runtime.onModal<frmPWorks>([&](frmPWorks& f) {
        shown = true;
        EXPECT_EQ(f.cmbProjectID.Text(), "P");
        EXPECT_EQ(listOf(f.cmbSectionID), "1|2|10");
        EXPECT_EQ(f.cmbSectionID.Text(), "2");
        EXPECT_EQ(gridOf(f.grd, {0, 1}), "2001|PCC 1:4:8;9001|EMULSION");
        // every current work but those on the floor
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL|EXCAVATION|FILLING");
        EXPECT_EQ(f.cmbWorks.ItemData(0), 9002);
        click(f.cmdCancel);
    });
    click(d.cmdWorks);
    EXPECT_TRUE(shown);
    EXPECT_EQ(gOpenSectionID, "2");
    d.Unload();
}

TEST_F(WorksForm, TheWorksListFollowsCategoryAndTypeAndNeverOffersAWorkOfTheFloor)
{
    gOpenProjectID = "P";
    gOpenSectionID = "2";
    show([&](frmPWorks& f) {
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL|EXCAVATION|FILLING");
        choose(f.cmbCatID, "O'BRIEN'S FINISHES"); // a quote in the name is only a character
        EXPECT_EQ(listOf(f.cmbTypeID), "PAINTING");
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL");
        choose(f.cmbCatID, "CIVIL");
        EXPECT_EQ(listOf(f.cmbTypeID), "CONCRETE|EARTH WORK");
        EXPECT_EQ(f.cmbTypeID.Text(), "");
        EXPECT_EQ(listOf(f.cmbWorks), "EXCAVATION|FILLING");
        choose(f.cmbTypeID, "CONCRETE");
        EXPECT_EQ(listOf(f.cmbWorks), ""); // its one work is on the floor
        choose(f.cmbTypeID, "EARTH WORK");
        EXPECT_EQ(listOf(f.cmbWorks), "EXCAVATION|FILLING");
        // a type whatever the category
        f.cmbTypeID.setText(QStringLiteral("PAINTING"));
        EXPECT_EQ(f.cmbCatID.Text(), "CIVIL");
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL");
        // another floor offers what this one holds
        choose(f.cmbSectionID, "1");
        EXPECT_EQ(gridOf(f.grd, {0}), "1001");
        EXPECT_EQ(listOf(f.cmbWorks), "EMULSION|ENAMEL");
    });
}

TEST_F(WorksForm, TheWorksMasterHandsBackAWorkOfTheFloorOrANewOne)
{
    gOpenProjectID = "P";
    gOpenSectionID = "2";
    show([&](frmPWorks& f) {
        // a work already on the floor: the list is cleaned, the grid is not reloaded
        runtime.onModal<frmWorks>([&](frmWorks& w) {
            w.Unload();
            addEstimate("P", 2, 1002);
            gPickWork = "EMULSION";
        });
        click(f.cmdElipse);
        EXPECT_EQ(gPickWork, "");
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL|EXCAVATION|FILLING");
        EXPECT_TRUE(f.cmbWorks.hasFocus());
        EXPECT_EQ(gridOf(f.grd, {0}), "2001;9001");
        // a new work: the list stands on it and the grid is reloaded
        runtime.onModal<frmWorks>([&](frmWorks& w) {
            w.Unload();
            gPickWork = "EXCAVATION";
        });
        click(f.cmdElipse);
        EXPECT_EQ(gPickWork, "");
        EXPECT_EQ(f.cmbWorks.ListIndex(), 1);
        EXPECT_EQ(f.cmbWorks.List(1), "EXCAVATION");
        EXPECT_EQ(gridOf(f.grd, {0}), "1002;2001;9001");
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL|EXCAVATION");
    });
    // without the masters right the works master stays shut
    gRightMasters = false;
    show([&](frmPWorks& f) { EXPECT_FALSE(f.cmdElipse.Enabled()); });
}

TEST_F(WorksForm, TheGridShowsQuantitiesRatesAmountsAndCostInTypeOrder)
{
    addWork(900, "PRIMER", 5);
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 900}, {"Quantity", 2.0},
                                       {"MRate", 10.0}, {"LRate", 5.0}, {"ERate", 1.0}, {"OERate", 2.0},
                                       {"MarketRate", 0.005}, {"ConfRate", 1.0}});
    addEstimate("P", 2, 777, 1.0, 50.0); // its work is gone from the master
    gOpenProjectID = "P";
    gOpenSectionID = "2";
    show([&](frmPWorks& f) {
        EXPECT_EQ(gridOf(f.grd, {0, 1, 2, 3, 7, 12}),
                  "2001|PCC 1:4:8|2.5|CUM|100.00|250.00;900|PRIMER|2|CUM|1.00|2.00;9001|EMULSION|1|CUM|10.00|10.00");
        // cost: the parts that are there, the empty ones 0
        EXPECT_EQ(gridOf(f.grd, {0, 14, 15, 16, 17, 18, 19}),
                  "2001|0.00|0.00||||;900|18.00|36.00|10.00|20.00|1.00|2.00;9001|0.00|0.00||||");
        // the amount shown is the two-decimal text of the product
        EXPECT_EQ(gridOf(f.grd, {0, 4, 9}), "2001||;900|0.01|0.01;9001||");
        EXPECT_EQ(totals(f), "0.01 0.00 0.00 262.00 10.00 36.00 20.00 2.00");
    });
}

TEST_F(WorksForm, ThePriceBasisShowsItsColumnsAndItsTotal)
{
    struct Case {
        const char* basis;
        const char* shown;
        int box;
    };
    const Case cases[] = {
        {"Cost", "14:1000 15:1000", 5},       {"Rate 1", "4:1000 9:1000", 0},
        {"Labour Rate", "8:1000 13:1000", 4}, {"Machinery Cost", "18:1000 19:1000", 7},
        {"Market Rate", "7:1000 12:1000", 3},
    };
    gOpenProjectID = "P";
    gOpenSectionID = "2";
    show([&](frmPWorks& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.basis);
            choose(f.cmbPrice, QString::fromLatin1(c.basis));
            EXPECT_EQ(shownColumns(f.grd), c.shown);
            EXPECT_EQ(f.frontTotal(), c.box);
            EXPECT_EQ(frontBox(f.lblTot), c.box);
            EXPECT_EQ(f.grd.ColWidth(1), 4500);
        }
        // typed: only text that begins an entry is taken
        type(f.cmbPrice, QStringLiteral("\bCo"));
        EXPECT_EQ(f.cmbPrice.Text(), "Cost");
        EXPECT_EQ(frontBox(f.lblTot), 5);
        // the widths stay over a reload
        choose(f.cmbSectionID, "1");
        EXPECT_EQ(shownColumns(f.grd), "14:1000 15:1000");
    });
}

TEST_F(WorksForm, EachFloorHasItsOwnMarginFactorsAndOneWithoutAMarginHasFactorOne)
{
    gOpenProjectID = "P";
    show([&](frmPWorks& f) {
        EXPECT_EQ(f.cmbSectionID.Text(), "1");
        EXPECT_DOUBLE_EQ(f.matFactor, 1.1);
        EXPECT_DOUBLE_EQ(f.labFactor, 1.2);
        // floor 2 has no row in the floor master
        choose(f.cmbSectionID, "2");
        EXPECT_DOUBLE_EQ(f.matFactor, 1);
        EXPECT_DOUBLE_EQ(f.labFactor, 1);
        f.loadFactors(3); // an empty margin
        EXPECT_DOUBLE_EQ(f.matFactor, 1);
        EXPECT_DOUBLE_EQ(f.labFactor, 1.05);
    });
}

TEST_F(WorksForm, KeysThatBeginNoEntryAreRefusedAndAnEmptyFloorReadsAsFloorZero)
{
    addProject("R");
    addEstimate("R", 0, 1001);
    show([&](frmPWorks& f) {
        type(f.cmbProjectID, QStringLiteral("Z"));
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        type(f.cmbProjectID, QStringLiteral("Q"));
        EXPECT_EQ(f.cmbProjectID.Text(), "Q");
        EXPECT_EQ(f.cmbSectionID.Text(), "1");
        type(f.cmbProjectID, QStringLiteral("X"));
        EXPECT_EQ(f.cmbProjectID.Text(), "Q");
        // a project without floors: the grid is that of floor 0
        type(f.cmbProjectID, QStringLiteral("\bR"));
        EXPECT_EQ(f.cmbProjectID.Text(), "R");
        EXPECT_EQ(f.cmbSectionID.Text(), "");
        EXPECT_EQ(gridOf(f.grd, {0}), "1001");
    });
}

TEST_F(WorksForm, ADatabaseErrorInAStepIsShownAndTheWindowStaysUsable)
{
    gOpenProjectID = "P";
    gOpenSectionID = "2";
    show([&](frmPWorks& f) {
        gConn.execute(QStringLiteral("alter table [Work Types] rename to [Old Types]"));
        runtime.expectMessageContaining(QStringLiteral("Work Types"));
        choose(f.cmbCatID, "CIVIL");
        gConn.execute(QStringLiteral("alter table [Old Types] rename to [Work Types]"));
        choose(f.cmbCatID, "O'BRIEN'S FINISHES");
        EXPECT_EQ(listOf(f.cmbWorks), "ENAMEL");
        EXPECT_EQ(gridOf(f.grd, {0}), "2001;9001");
    });
}

TEST_F(WorksForm, TheFloorBoxKeepsOnlyAFloorOfTheProjectOnLeavingAndOnSave)
{
    gOpenProjectID = "P";
    gOpenSectionID = "1";
    const QString estimate = QStringLiteral("select * from [Project Works] order by rowid");
    const QString before = rows(estimate);
    for (const char* pasted : {"1.9", "2abc", "7", "-1", "1e300", "01", " 2"}) {
        SCOPED_TRACE(pasted);
        show([&](frmPWorks& f) {
            focus(f.cmbSectionID);
            f.cmbSectionID.setText(QString::fromLatin1(pasted));
            runtime.expectMessage("Floor can't be found");
            leave(f.cmbSectionID);
            EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
            EXPECT_EQ(f.cmbSectionID.Text(), QString::fromLatin1(pasted));
            // Save and the arrow tell it once, as the box is left for them
            for (CommandButton* b : {&f.cmdOK, &f.cmdDown}) {
                const size_t told = runtime.messages().size();
                runtime.expectMessage("Floor can't be found");
                click(*b);
                EXPECT_EQ(runtime.messages().size(), told + 1);
                EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
            }
            // a floor of the project is taken
            retype(f.cmbSectionID, "2");
            leave(f.cmbSectionID);
            EXPECT_EQ(f.cmbSectionID.Text(), "2");
            // put there from code, with the focus elsewhere, Save still refuses it
            f.cmbSectionID.setText(QString::fromLatin1(pasted));
            runtime.expectMessage("Floor can't be found");
            click(f.cmdOK);
            EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
            retype(f.cmbSectionID, "1");
        });
        EXPECT_EQ(rows(estimate), before);
    }
}
