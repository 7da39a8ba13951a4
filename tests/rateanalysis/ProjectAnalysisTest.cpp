// The project rate analysis: a work of a project floor analysed at the project's own
// rates, saved with its lines on that floor, the items the project's lists lack, and
// the build-up in the work's one estimate row.
#include "RateAnalysisFixture.h"

#include "app/MDIMain.h"
#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMaterials.h"
#include "rateanalysis/frmPLabRates.h"
#include "rateanalysis/frmPMacRates.h"
#include "rateanalysis/frmPMatRates.h"

using namespace ui;

namespace {

constexpr int kWall = 501;
constexpr int kFloor = 2;

} // namespace

class ProjectAnalysis : public RateAnalysisTest {
protected:
    // CEMENT, MASON and MIXER on P1's lists at their own rates; SAND only in its
    // master. The wall on floor 2 of P1 has a line of each, and the same work has
    // lines on another floor and in another project.
    void addExample()
    {
        addResource(kMaterials, 1, "CEMENT", "Bag", 300.0);
        addResource(kMaterials, 2, "SAND", "Cu.M", 10.0);
        addResource(kLabours, 100001, "MASON", "Day", 400.0);
        addResource(kMachines, 200001, "MIXER", "Hour", 150.0);
        addWork({.id = kWall, .name = "BRICK WALL"});
        for (const char* p : {"P1", "P2"})
            addProject(p);
        addListRate(kMaterials, "P1", 1, 320.0);
        addListRate(kLabours, "P1", 100001, 450.0);
        addListRate(kMachines, "P1", 200001, 160.0);
        addListRate(kMaterials, "P2", 1, 999.0);
        addProjectLine(kMaterials, "P1", kFloor, kWall, 1, 1.5);
        addProjectLine(kMaterials, "P1", kFloor, kWall, 2, 2); // SAND: not on P1's list
        addProjectLine(kLabours, "P1", kFloor, kWall, 100001, 0.5);
        addProjectLine(kMachines, "P1", kFloor, kWall, 200001, 0.1);
        addProjectLine(kMaterials, "P1", 3, kWall, 1, 7);
        addProjectLine(kMaterials, "P2", kFloor, kWall, 1, 8);
        addProjectWork({.project = "P1", .floor = kFloor, .work = kWall, .mRate = 1, .lRate = 2, .eRate = 3,
                        .oeRate = 49.5, .macPer = 10});
        addProjectWork({.project = "P1", .floor = 3, .work = kWall, .mRate = 4, .lRate = 5, .macPer = 1});
        addProjectWork({.project = "P2", .floor = kFloor, .work = kWall, .mRate = 6, .lRate = 7, .ohPer = 2});
    }

    void open(const std::function<void(frmRAEst&)>& fn) { openProject("P1", kFloor, kWall, "BRICK WALL", fn); }

    // The rows of the other floor and project, which no save of this work may touch.
    static QString otherRows()
    {
        return rows("select * from [Project Works] where not (ProjectID = 'P1' and SectionID = 2) order by rowid") +
               "#" + rows("select * from WMaterials0 where not (ProjectID = 'P1' and SectionID = 2) order by rowid") +
               "#" + rows("select * from PMaterials where ProjectID <> 'P1' order by rowid");
    }

    static QString storedLines(const ResourceNames& k)
    {
        return rows(QStringLiteral("select [%1], [%2] from [%3] where ProjectID = 'P1' and SectionID = 2 and "
                                   "WorkID = 501 order by rowid")
                        .arg(s(k.item), s(k.quantity), s(k.projectLines)));
    }
};

// ---- the window -------------------------------------------------------------------------

TEST_F(ProjectAnalysis, TheWindowAsDesignedDiffersFromTheMasterOnlyWhereItShould)
{
    addExample();
    gBgColor = 0x00C0FFEE;
    open([&](frmRAEst& f) {
        EXPECT_EQ(f.Caption(), "Rate Analysis (Projects)");
        EXPECT_EQ(f.ScaleWidth(), 10605);
        EXPECT_EQ(f.ScaleHeight(), 7320);
        EXPECT_EQ(f.Label1.Caption(), "Work &ID");
        EXPECT_EQ(f.lblWork.Caption(), "BRICK WALL");
        EXPECT_TRUE(f.lblWork.Visible());
        for (Label* l : {&f.lblPID, &f.lblSID, &f.lblWorkID, &f.lblrow})
            EXPECT_FALSE(l->Visible()) << l->Name().toStdString();
        EXPECT_EQ(f.Label12.Caption(), "&D");
        EXPECT_EQ(f.Label18.Caption(), "&G.Water && Electricity");
        EXPECT_EQ(titles(f.grd), QStringList({" ID ", " Description", "Quantity", "Unit", "Rate", "Amount"}));
        EXPECT_EQ(titles(f.grd2), QStringList({" ID ", " Description", "Quantity", "Unit", "Wage", "Amount"}));
        for (FlexGrid* g : {&f.grd, &f.grd2, &f.grd3}) {
            EXPECT_EQ(g->Width(), 7000);
            EXPECT_EQ(g->BackColorBkg(), 0x00C0FFEEu);
        }
        EXPECT_EQ(f.BackColor(), 0x00C0FFEEu);
        // every add, picker and "Rates .." button is live
        for (CommandButton* b : {&f.cmdDown, &f.cmdDown2, &f.cmdDown3, &f.cmdElipse, &f.cmdEllipse2,
                                 &f.cmdEllipse3, &f.cmdMRates, &f.cmdLRates, &f.cmdERates}) {
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
            EXPECT_EQ(b->ToolTipText(), "") << b->Name().toStdString();
        }
        for (CommandButton* b : {&f.cmdMRates, &f.cmdLRates, &f.cmdERates})
            EXPECT_EQ(b->Caption(), "Rates ..");
        // the report of a project work's analysis is built, so its button is offered
        EXPECT_TRUE(f.cmdPrint.Enabled());
        EXPECT_EQ(f.cmdPrint.ToolTipText(), "");
        // the materials menu has no Copy and Paste here
        QStringList shown;
        for (Menu* m : f.mnuGrd.items())
            if (m->Visible())
                shown << m->Caption();
        EXPECT_EQ(shown, QStringList({"&Edit", "&Update", "&Delete", "Delete &All", "-", "&Cancel Menu"}));
        EXPECT_EQ(gCaller, static_cast<FormBase*>(existing<MDIMain>()));
    });
}

TEST_F(ProjectAnalysis, OpeningShowsTheLinesAtTheProjectsRatesAndTheEstimateRowsInputs)
{
    addExample();
    gPickMaterial = "CEMENT";
    gPickLabour = "MASON";
    open([&](frmRAEst& f) {
        EXPECT_EQ(gPickMaterial, "");
        EXPECT_EQ(gPickLabour, "");
        EXPECT_EQ(gRefreshRA, flagFalse);
        // SAND, missing from P1's list, does not show; the other floor and project neither
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|1.5|Bag|320|480", "|||||"}));
        EXPECT_EQ(gridRows(f.grd2), QStringList({"100001|MASON|0.5|Day|450|225", "|||||"}));
        EXPECT_EQ(gridRows(f.grd3), QStringList({"200001|MIXER|0.1|Hour|160|16", "|||||"}));
        // the combos list every master item, not only the project's
        EXPECT_EQ(listOf(f.cmbMaterials), "CEMENT|SAND");
        EXPECT_EQ(f.txtOE.Text(), "49.50");
        EXPECT_EQ(f.txtOESpec.Text(), "kept");
        EXPECT_EQ((QStringList{f.txtMac.Text(), f.txtContigencies.Text(), f.txtWater.Text(), f.txtOH.Text()}),
                  QStringList({"10", "0", "0", "0"}));
        EXPECT_EQ(f.lblUnit.Caption(), "Cu.M");
        EXPECT_EQ(f.lblTot3.Text(), "12.50");
        EXPECT_EQ(summary(f), QStringList({"480.00", "225.00", "16.00", "770.50", "77.05", "847.55", "0", "847.55",
                                           "0", "847.55", "0", "847.55", "847.55"}));
        // the hidden labour rate recomputes, and nothing reads it
        f.lblTot3.setText("99");
        EXPECT_EQ(f.lblTotN.Text(), "847.55");
    });
}

// ---- saving ---------------------------------------------------------------------------------

TEST_F(ProjectAnalysis, SaveStoresTheLinesAddsWhatTheListsLackAndWritesOnlyItsEstimateRow)
{
    addExample();
    const QString others = otherRows();
    open([&](frmRAEst& f) {
        addLine(f, ResourceKind::Material, "CEMENT", "2");      // on the list: the project's rate
        addLine(f, ResourceKind::Material, "SAND", "0.4567");   // not on it: the master rate
        addLine(f, ResourceKind::Material, "SAND", "1");        // the same item again
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|1.5|Bag|320|480", "1|CEMENT|2|Bag|320|640",
                                                "2|SAND|0.4567|Cu.M|10|4.57", "2|SAND|1|Cu.M|10|10", "|||||"}));
        retype(f.txtMac, "12.346");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
        EXPECT_EQ(row("select MRate, LRate, ERate, OERate, MacPer, Mac, ContPer, Cont, WatPer, Wat, OHPer, OH, "
                      "MLRate, TEFRate, OESpec from [Project Works] where ProjectID = 'P1' and SectionID = 2"),
                  QStringList({f.lblTot1.Text(), "225", "16", "49.5", "12.35", f.txtMac1.Text(), "0", "0", "0", "0",
                               "0", "0", f.lblTotN.Text(), f.lblTotN.Text(), "kept"})
                      .join('|'));
        EXPECT_EQ(f.lblTot1.Text(), "1134.57");
        // a second save finds SAND on the list
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    // SAND entered P1's list once, at the rate its line showed
    EXPECT_EQ(rows("select MaterialID, Rate from PMaterials where ProjectID = 'P1' order by rowid"), "1:320|2:10");
    EXPECT_EQ(storedLines(kMaterials), "1:1.5|1:2|2:0.457|2:1");
    EXPECT_EQ(storedLines(kLabours), "100001:0.5");
    EXPECT_EQ(storedLines(kMachines), "200001:0.1");
    // the rest of the estimate row as it was
    EXPECT_EQ(row("select SlNo, Quantity, MarketRate from [Project Works] where ProjectID = 'P1' and SectionID = 2"),
              "1|10|77");
    EXPECT_EQ(otherRows(), others);

    // opened again, SAND is priced from the list at the rate saved, from 0.457
    open([&](frmRAEst& f) {
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|1.5|Bag|320|480", "1|CEMENT|2|Bag|320|640",
                                                "2|SAND|0.457|Cu.M|10|4.57", "2|SAND|1|Cu.M|10|10", "|||||"}));
        EXPECT_EQ(f.txtMac.Text(), "12.35");
    });
}

TEST_F(ProjectAnalysis, WithoutAnEstimateRowTheLinesAreSavedAndTheBoxesKeepWhatTheyShow)
{
    addExample();
    gConn.execute(QStringLiteral("delete from [Project Works] where ProjectID = 'P1' and SectionID = 2"));
    open([&](frmRAEst& f) {
        EXPECT_EQ(f.txtOESpec.Text(), "Other Expense");
        EXPECT_EQ(f.txtMac.Text(), "");
        retype(f.txtMac, "5");
        addLine(f, ResourceKind::Labour, "MASON", "1");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    EXPECT_EQ(storedLines(kLabours), "100001:0.5|100001:1");
    EXPECT_EQ(count("Project Works", "ProjectID = 'P1' and SectionID = 2"), 0);
}

TEST_F(ProjectAnalysis, SavingEmptyGridsDeletesTheLinesAndStoresABuildUpWithoutThem)
{
    addExample();
    open([&](frmRAEst& f) {
        for (ResourceKind kind : {ResourceKind::Material, ResourceKind::Labour, ResourceKind::Machine}) {
            const Section sec = sectionOf(f, kind);
            chooseFromGridMenu(sec.grid, 1, sec.delAll, {{"Are you sure ?", vbYes}, {"Deleted"}});
            EXPECT_EQ(sec.total.Text(), "0.00");
        }
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    for (const ResourceNames* k : {&kMaterials, &kLabours, &kMachines})
        EXPECT_EQ(storedLines(*k), "") << k->what;
    EXPECT_EQ(row("select MRate, LRate, ERate, OERate, MLRate from [Project Works] where ProjectID = 'P1' and "
                  "SectionID = 2"),
              "0|0|0|49.5|54.45");
}

TEST_F(ProjectAnalysis, AFailingSaveLeavesTheLinesTheListsAndTheEstimateAsTheyWere)
{
    addExample();
    const QString before = rows("select * from [Project Works] order by rowid") + "#" +
                           rows("select * from WMaterials0 order by rowid") + "#" +
                           rows("select * from PMaterials order by rowid");
    open([&](frmRAEst& f) {
        addLine(f, ResourceKind::Material, "SAND", "3"); // would enter P1's list
        const QString tooLong = QString(51, QLatin1Char('X'));
        f.txtOESpec.setText(tooLong);
        runtime.expectMessageContaining("OESpec");
        click(f.cmdOK);
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(f.txtOESpec.Text(), tooLong);
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|1.5|Bag|320|480", "2|SAND|3|Cu.M|10|30", "|||||"}));
    });
    EXPECT_EQ(rows("select * from [Project Works] order by rowid") + "#" +
                  rows("select * from WMaterials0 order by rowid") + "#" + rows("select * from PMaterials order by rowid"),
              before);
}

// ---- the pickers and the project's lists ------------------------------------------------------

TEST_F(ProjectAnalysis, APickerOrRatesButtonSavesFirstSilentlyAndTheReturnReloadsAtTheRatesThen)
{
    addExample();
    struct Case {
        const ResourceNames& k;
        const char* item; // added before the button is pressed
        bool ratesButton;
    };
    const Case cases[] = {
        {kMaterials, "SAND", false}, {kLabours, "MASON", false}, {kMachines, "MIXER", false},
        {kMaterials, "SAND", true},  {kLabours, "MASON", true},  {kMachines, "MIXER", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.k.what) + (c.ratesButton ? " rates" : " picker"));
        open([&](frmRAEst& f) {
            const Section sec = sectionOf(f, c.k.kind);
            const int before = sec.grid.Rows();
            addLine(f, c.k.kind, QString::fromLatin1(c.item), "2");
            const QString added = gridRows(sec.grid).at(before - 2);
            bool opened = false;
            // what the other window finds: the analysis already saved, no message shown
            auto check = [&] {
                opened = true;
                EXPECT_EQ(count(s(c.k.projectLines), "ProjectID = 'P1' and SectionID = 2"), before - 1);
            };
            if (c.ratesButton) {
                auto onList = [&](ProjectRatesForm& list) {
                    check();
                    EXPECT_EQ(list.cmbProjectID.Text(), "P1");
                    // the list holds every item of the analysis; the first one at 1000 now
                    ASSERT_GE(list.grd.Rows(), 3);
                    list.grd.setTextMatrix(1, ProjectRatesForm::colRate, "1000");
                    runtime.expectMessage("Saved..");
                    click(list.cmdOK);
                    click(list.cmdCancel);
                };
                runtime.onModal<frmPMatRates>([&](frmPMatRates& l) { onList(l); });
                runtime.onModal<frmPLabRates>([&](frmPLabRates& l) { onList(l); });
                runtime.onModal<frmPMacRates>([&](frmPMacRates& l) { onList(l); });
                click(c.k.kind == ResourceKind::Material ? f.cmdMRates
                      : c.k.kind == ResourceKind::Labour ? f.cmdLRates
                                                          : f.cmdERates);
            } else {
                runtime.onModal<frmMaterials>([&](frmMaterials& m) { check(), click(m.cmdExit); });
                runtime.onModal<frmLabours>([&](frmLabours& m) { check(), click(m.cmdExit); });
                runtime.onModal<frmMachines>([&](frmMachines& m) { check(), click(m.cmdExit); });
                click(sec.picker);
            }
            EXPECT_TRUE(opened);
            EXPECT_EQ(gRefreshRA, flagFalse);
            // reloaded from the database: the added line is there, at the list's rate
            ASSERT_EQ(sec.grid.Rows(), before + 1);
            EXPECT_EQ(sec.item.Text(), "");
            EXPECT_EQ(sec.qty.Text(), "");
            if (c.ratesButton)
                EXPECT_EQ(sec.grid.TextMatrix(1, 4), "1000");
            else
                EXPECT_EQ(gridRows(sec.grid).at(before - 2), added);
            click(f.cmdCancel);
        });
    }
}
