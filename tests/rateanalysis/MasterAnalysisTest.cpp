// The master rate analysis: the build-up of a work's rate from its lines, shown and
// charted, and the save that stores the lines and the build-up with the work.
#include "RateAnalysisFixture.h"

#include "app/Commands.h"
#include "masters/frmMaterials.h"
#include "masters/frmWorks.h"
#include "rateanalysis/frmRA.h"

#include <QTest>

#include <map>

using namespace ui;

namespace {

// The material lines of the Part's example: 1 x 1000 and 1 x 200; the labour line
// 1 x 450.50; other expense 49.50; charges of 5, 3, 2 and 10 per cent.
constexpr int kWall = 501;

} // namespace

// Fixture for the master analysis window: it seeds one work with its lines, shows the window
// modally with a chosen work handed over, and reads the thirteen build-up boxes in a fixed order.
class MasterAnalysis : public RateAnalysisTest {
protected:
    // Materials CEMENT at 1000 and SAND at 200 give A = 1200, and MASON at 450.5 gives B = 450.5.
    // The work holds the other expense 49.5 and the charges 5, 3, 2 and 10 per cent, all applied
    // to BRICK WALL.
    void addExample()
    {
        addResource(kMaterials, 1, "CEMENT", "Bag", 1000.0);
        addResource(kMaterials, 2, "SAND", "Cu.M", 200.0);
        addResource(kLabours, 100001, "MASON", "Day", 450.5);
        // Besides the percentages, the work row stores LRate 450.5, which the window shows in the
        // hidden lblTot3, and the other expense's description, which it shows in txtOESpec.
        addWork({.id = kWall, .name = "BRICK WALL", .unit = "Cu.M", .oeRate = 49.5, .macPer = 5, .contPer = 3,
                 .watPer = 2, .ohPer = 10, .lRate = 450.5, .oeSpec = "Scaffolding"});
        // Each line has quantity 1, so each line's amount equals its resource's rate.
        addLine(kMaterials, kWall, 1, 1);
        addLine(kMaterials, kWall, 2, 1);
        addLine(kLabours, kWall, 100001, 1);
    }

    // Shows the analysis with a work handed over (empty: none) and hands it to fn.
    void open(const QString& pick, const std::function<void(frmRA&)>& fn)
    {
        // gPickWork is read when the window shows. The tests then expect it emptied, whether or
        // not a work was found.
        gPickWork = pick;
        bool shown = false;
        // The handler runs inside the modal run, so fn sees the fully loaded window before
        // showModal returns.
        runtime.onModal<frmRA>([&](frmRA& f) {
            shown = true;
            fn(f);
        });
        form<frmRA>().showModal();
        // Without this flag, a showModal that never reached the handler would let the test pass
        // with no checks run.
        EXPECT_TRUE(shown);
    }

    // The build-up as shown: A, B, C, Net, E, Net + E, F, ..., H, Net + ... + H, Total.
    static QStringList summary(frmRA& f)
    {
        // The order is A, B, C, Net, then each charge followed by its running total, ending with
        // the grand total. The cases below compare against this order.
        QStringList out;
        for (TextBox* b : {&f.lblTot1, &f.lblTot2, &f.lblTot4, &f.lblTot, &f.txtMac1, &f.txtTMac, &f.txtContigencies1,
                           &f.txtTC, &f.txtWater1, &f.txtTW, &f.txtOH1, &f.txtTO, &f.lblTotN})
            out << b->Text();
        return out;
    }

    static const QStringList& exampleSummary()
    {
        // Traced: Net = 1200 + 450.50 + 0 + 49.50 = 1700.00. E is 5% of 1700 = 85, giving 1785. F
        // is 3% of 1785 = 53.55, giving 1838.55. G is 2% of 1838.55 = 36.771, shown as 36.77,
        // giving 1875.32. H is 10% of 1875.32 = 187.532, shown as 187.53, giving 2062.85. The
        // first four boxes always show two decimals; the charges drop trailing zeros.
        static const QStringList s{"1200.00", "450.50", "0.00", "1700.00", "85",      "1785",   "53.55",
                                   "1838.55", "36.77",  "1875.32", "187.53", "2062.85", "2062.85"};
        return s;
    }
};

// ---- the window ------------------------------------------------------------------------

TEST_F(MasterAnalysis, TheWindowAsDesigned)
{
    gBgColor = 0x00C0FFEE;
    // The colour is set before the window first loads, and the test then expects the same value as
    // the window's own background and as each grid's background.
    open({}, [&](frmRA& f) {
        EXPECT_EQ(f.Caption(), "Rate Analysis");
        EXPECT_EQ(f.ScaleWidth(), 10605);
        EXPECT_EQ(f.ScaleHeight(), 7320);
        // The labour grid differs from the other two only in its fifth title, Wage instead of
        // Rate.
        EXPECT_EQ(titles(f.grd), QStringList({" ID ", " Description", "Quantity", "Unit", "Rate", "Amount"}));
        EXPECT_EQ(titles(f.grd2), QStringList({" ID ", " Description", "Quantity", "Unit", "Wage", "Amount"}));
        EXPECT_EQ(titles(f.grd3), titles(f.grd));
        for (FlexGrid* g : {&f.grd, &f.grd2, &f.grd3}) {
            SCOPED_TRACE(g->Name().toStdString());
            EXPECT_EQ(g->Width(), 7000);
            std::vector<int> widths;
            for (int c = 0; c < g->Cols(); ++c)
                widths.push_back(g->ColWidth(c));
            EXPECT_EQ(widths, std::vector<int>({600, 2000, 1000, 1000, 1000, 1000}));
            // A fresh grid holds only the title row and the empty row where new lines are entered.
            EXPECT_EQ(g->Rows(), 2); // the titles and the empty entry row
            EXPECT_EQ(g->BackColorBkg(), 0x00C0FFEEu);
        }
        EXPECT_EQ(f.BackColor(), 0x00C0FFEEu);

        struct Caption {
            const char* label;
            const char* caption;
        };
        // A doubled ampersand shows one literal ampersand in a caption, while a single one marks
        // the access key.
        for (const Caption& c : {Caption{"Label1", "&Work"}, {"Label2", "&Material"}, {"Label3", "&Quantity"},
                                 {"Label4", "&Labour"}, {"Label5", "&Quantity"}, {"Label6", "&Machines"},
                                 {"Label7", "&Quantity"}, {"Label8", "A.Material &Cost"},
                                 {"Label9", "B.Labour C&harge"}, {"Label10", "Labour &Contract"},
                                 {"Label11", "C.Machine C&harge"}, {"Label12", "&D."}, {"Label13", "&Net"},
                                 {"Label14", "&%"}, {"Label15", "&Amount"}, {"Label16", "&E.Machinery"},
                                 {"Label17", "&F.Sundries && Contingencies"}, {"Label18", "&G.Water && Electricty"},
                                 {"Label19", "&H.Profit && Overhead "}, {"Label20", "&Total"}})
            EXPECT_EQ(the<Label>(f, c.label).Caption(), c.caption) << c.label;
        // The labour contract label and its box exist but are hidden, even though lblTot3 is
        // filled from the stored LRate.
        EXPECT_FALSE(f.Label10.Visible());
        EXPECT_FALSE(f.lblTot3.Visible());

        EXPECT_EQ(f.lblUnit.ToolTipText(), "Unit of Work");
        EXPECT_EQ(f.lblTot1.ToolTipText(), "Material Cost");
        EXPECT_EQ(f.lblTot2.ToolTipText(), "Labour Charge");
        EXPECT_EQ(f.lblTot4.ToolTipText(), "Machine Cost");
        for (TextBox* b : {&f.txtOE, &f.lblTot, &f.txtMac, &f.txtMac1, &f.txtTMac, &f.txtContigencies,
                           &f.txtContigencies1, &f.txtTC, &f.txtWater, &f.txtWater1, &f.txtTW, &f.txtOH, &f.txtOH1,
                           &f.txtTO, &f.lblTotN})
            EXPECT_EQ(b->ToolTipText(), "Net Cost") << b->Name().toStdString();
        // the outputs are locked; the user types the other expense and the percentages
        for (TextBox* b : {&f.lblTot, &f.lblTot1, &f.lblTot2, &f.lblTot3, &f.lblTot4, &f.txtMac1, &f.txtTMac,
                           &f.txtContigencies1, &f.txtTC, &f.txtWater1, &f.txtTW, &f.txtOH1, &f.txtTO, &f.lblTotN}) {
            EXPECT_TRUE(b->Locked()) << b->Name().toStdString();
            EXPECT_EQ(b->Alignment(), 1) << b->Name().toStdString();
        }
        for (TextBox* b : {&f.txtOE, &f.txtMac, &f.txtContigencies, &f.txtWater, &f.txtOH})
            EXPECT_FALSE(b->Locked()) << b->Name().toStdString();
        EXPECT_EQ(f.txtOE.Alignment(), 1);
        EXPECT_EQ(f.txtOESpec.Text(), "Other Expense");
        // The description box offers exactly one list entry, the same text it starts with.
        EXPECT_EQ(listOf(f.txtOESpec), "Other Expense");

        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        EXPECT_TRUE(f.cmdOK.Default());
        EXPECT_EQ(f.cmdCancel.Caption(), "E&xit");
        EXPECT_TRUE(f.cmdCancel.Cancel());
        EXPECT_EQ(f.cmdPrint.Caption(), "&Print");
        // the report of the analysis is built, so its button is offered
        EXPECT_TRUE(f.cmdPrint.Enabled());
        EXPECT_EQ(f.cmdPrint.ToolTipText(), "");
        for (CommandButton* b : {&f.cmdElipse, &f.cmdDown, &f.cmdEllipse2, &f.cmdDown2, &f.cmdEllipse3, &f.cmdDown3})
            EXPECT_EQ(b->Width(), 585) << b->Name().toStdString();

        // the grid menus and the window's own menu only pop up
        for (Menu* m : {&f.mnuGrd, &f.mnugrd2, &f.mnuGrd3, &f.mnuW})
            EXPECT_FALSE(m->Visible()) << m->Name().toStdString();
        // Captions of "-" are separator lines in the popup menu.
        QStringList items;
        for (Menu* m : f.mnuGrd.items())
            items << m->Caption();
        EXPECT_EQ(items, QStringList({"&Edit", "&Update", "&Delete", "Delete &All", "-", "Copy", "Paste", "-",
                                      "&Cancel Menu"}));
        items.clear();
        for (Menu* m : f.mnuW.items())
            items << m->Caption();
        EXPECT_EQ(items, QStringList({"&Copy", "&Paste", "&Cancel Menu"}));
    });
}

// Merely loading the form clears both pick hand-backs and raises gRefreshRA. The first modal
// showing consumes that flag.
TEST_F(MasterAnalysis, OpeningEmptiesTheMastersHandBacksAndTheFirstShowingReloads)
{
    gPickMaterial = "CEMENT";
    gPickLabour = "MASON";
    auto& f = form<frmRA>();
    EXPECT_EQ(gPickMaterial, "");
    EXPECT_EQ(gPickLabour, "");
    EXPECT_EQ(gRefreshRA, flagTrue);
    // After the unload, open() loads the form anew. The check inside the handler sees the flag as
    // the showing leaves it.
    f.Unload();
    open({}, [](frmRA&) { EXPECT_EQ(gRefreshRA, flagFalse); });
}

// ---- the build-up --------------------------------------------------------------------------

TEST_F(MasterAnalysis, TheBuildUpFollowsEveryBoxAndLine)
{
    // Amounts are kept as strings, so blank and non-numeric cells can be fed to the grids as well
    // as numbers.
    struct Case {
        const char* what;
        QStringList materials, labours, machines; // amount cells
        const char *oe, *mac, *cont, *wat, *oh;   // typed
        QStringList shown;                        // as summary()
    };
    // The last case, traced: net 100. E is 10% → 10, total 110. F is 5% of 110 → 5.5, total 115.5.
    // G is 2% of 115.5 → 2.31, total 117.81. H is 15% of 117.81 = 17.6715 → 17.67, total 135.48.
    const Case cases[] = {
        {"the example", {"1000", "200"}, {"450.5"}, {}, "49.50", "5", "3", "2", "10", exampleSummary()},
        {"blank percentages charge nothing", {"100"}, {}, {}, "", "", "", "", "",
         {"100.00", "0.00", "0.00", "100.00", "0", "100", "0", "100", "0", "100", "0", "100", "100"}},
        {"a percentage is rounded first: an exact half of 12.125 to the even 12.12", {"100"}, {}, {}, "", "12.125",
         "", "", "",
         {"100.00", "0.00", "0.00", "100.00", "12.12", "112.12", "0", "112.12", "0", "112.12", "0", "112.12",
          "112.12"}},
        {"12.345, stored just above the half, is charged as 12.35", {"100"}, {}, {}, "", "12.345", "", "", "",
         {"100.00", "0.00", "0.00", "100.00", "12.35", "112.35", "0", "112.35", "0", "112.35", "0", "112.35",
          "112.35"}},
        {"12.344 is charged as 12.34", {"100"}, {}, {}, "", "12.344", "", "", "",
         {"100.00", "0.00", "0.00", "100.00", "12.34", "112.34", "0", "112.34", "0", "112.34", "0", "112.34",
          "112.34"}},
        {"a negative percentage gives a negative charge", {"100"}, {}, {}, "", "-5", "", "", "",
         {"100.00", "0.00", "0.00", "100.00", "-5", "95", "0", "95", "0", "95", "0", "95", "95"}},
        {"12.5 per cent of 1.00 rounds to the even 0.12", {"1"}, {}, {}, "", "12.5", "", "", "",
         {"1.00", "0.00", "0.00", "1.00", "0.12", "1.12", "0", "1.12", "0", "1.12", "0", "1.12", "1.12"}},
        {"the other expense enters the net rounded", {}, {}, {}, "10.127", "", "", "", "",
         {"0.00", "0.00", "0.00", "10.13", "0", "10.13", "0", "10.13", "0", "10.13", "0", "10.13", "10.13"}},
        {"each running sum is rounded half away from zero", {"0.335", "0.335"}, {}, {}, "", "", "", "", "",
         {"0.68", "0.00", "0.00", "0.68", "0", "0.68", "0", "0.68", "0", "0.68", "0", "0.68", "0.68"}},
        {"a blank amount and text that is no number add nothing", {"", "abc", "2.5"}, {"3"}, {"1.25"}, "", "", "",
         "", "", {"2.50", "3.00", "1.25", "6.75", "0", "6.75", "0", "6.75", "0", "6.75", "0", "6.75", "6.75"}},
        {"each charge is taken on the net and the charges before it", {}, {}, {"100"}, "", "10", "5", "2", "15",
         {"0.00", "0.00", "100.00", "100.00", "10", "110", "5.5", "115.5", "2.31", "117.81", "17.67", "135.48",
          "135.48"}},
    };
    // One window serves every case, so each case first clears all three grids to drop the previous
    // case's lines.
    auto& f = form<frmRA>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.grdClear();
        f.grdClear2();
        f.grdClear3();
        // Each line goes just above the empty entry row. The amount is written into both the rate
        // and amount cells; the ID 9 and quantity 1 are fillers.
        for (auto [grid, amounts] : {std::pair{&f.grd, c.materials}, {&f.grd2, c.labours}, {&f.grd3, c.machines}})
            for (const QString& amount : amounts)
                grid->AddItem(QStringLiteral("9\tITEM\t1\tNos\t%1\t%1").arg(amount), grid->Rows() - 1);
        // calcTot sums the amount cells into A, B, C and the net. Retyping the five boxes
        // afterwards recomputes the charges after each keystroke.
        f.calcTot();
        for (auto [box, text] : {std::pair{&f.txtOE, c.oe}, {&f.txtMac, c.mac}, {&f.txtContigencies, c.cont},
                                 {&f.txtWater, c.wat}, {&f.txtOH, c.oh}})
            retype(*box, QString::fromLatin1(text));
        EXPECT_EQ(summary(f), c.shown);
    }
}

TEST_F(MasterAnalysis, EveryKeystrokeRecomputesAndTheChartTableHoldsTheEightParts)
{
    auto& f = form<frmRA>();
    f.grd.AddItem("1\tCEMENT\t1\tBag\t1000\t1000", f.grd.Rows() - 1);
    f.grd2.AddItem("100001\tMASON\t1\tDay\t450.5\t450.5", f.grd2.Rows() - 1);
    f.calcTot();
    // The other expense enters the net rounded to 10.13, so the net is 1000 + 450.5 + 10.13 =
    // 1460.63.
    type(f.txtOE, "10.127");
    EXPECT_EQ(f.lblTot.Text(), "1460.63");
    type(f.txtMac, "1");
    // 1% of 1460.63 is 14.6063, shown as 14.61.
    EXPECT_EQ(f.txtMac1.Text(), "14.61");
    retype(f.txtMac, "10");
    // 10% of 1460.63 is 146.063, shown as 146.06. The total is 1460.63 + 146.06 = 1606.69.
    EXPECT_EQ(f.txtMac1.Text(), "146.06");
    EXPECT_EQ(f.lblTotN.Text(), "1606.69");

    // The chart's table holds one row of values per part, A to H, in that order.
    const report::ChartTable& t = f.crtRA.Table();
    EXPECT_EQ(t.kind, report::ChartTable::Kind::Pie);
    EXPECT_EQ(t.labels, QStringList({"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(t.columns, QStringList({QString()})); // the one row of values has an empty label
    const std::vector<std::vector<double>> values{{1000}, {450.5}, {0}, {10.127}, {146.06}, {0}, {0}, {0}};
    EXPECT_EQ(t.values, values); // the other expense as typed, not as it enters the net

    // clearing a box recomputes with 0
    retype(f.txtMac, "");
    // An emptied percentage box counts as 0: the charge shows "0" and the total falls back to the
    // net.
    EXPECT_EQ(f.txtMac1.Text(), "0");
    EXPECT_EQ(f.lblTotN.Text(), "1460.63");
    EXPECT_EQ(f.crtRA.Table().values[4], std::vector<double>({0}));

    // a key that is no figure does not reach the boxes
    type(f.txtContigencies, "5%x");
    // Only the digit reaches the box; the "%" and "x" keystrokes are dropped.
    EXPECT_EQ(f.txtContigencies.Text(), "5");
    // a pasted text counts by its leading number
    f.txtWater.setText("2.5.3 per cent");
    EXPECT_EQ(f.txtContigencies1.Text(), "73.03");
    EXPECT_EQ(f.txtWater1.Text(), "38.34"); // 2.5 per cent of 1460.63 + 73.03
}

// ---- choosing a work, saving ----------------------------------------------------------------

TEST_F(MasterAnalysis, TheChartIsAPieWhoseSlicesReportTheirPartWhenClicked)
{
    auto& f = form<frmRA>();
    f.grd.AddItem("1\tCEMENT\t1\tBag\t1000\t1000", f.grd.Rows() - 1);
    f.grd2.AddItem("100001\tMASON\t1\tDay\t450.5\t450.5", f.grd2.Rows() - 1);
    f.calcTot();
    // The chart is drawn as a flat pie, and the pixel search below depends on that.
    EXPECT_EQ(f.crtRA.chartType(), ChartBox::Pie2d);
    std::vector<std::pair<int, int>> selected, activated;
    // The handlers record (series, point) pairs so that selection and activation can be checked
    // separately.
    f.crtRA.PointSelected = [&](int series, int point) { selected.push_back({series, point}); };
    f.crtRA.PointActivated = [&](int series, int point) { activated.push_back({series, point}); };

    // find a pixel of each slice as drawn, and click it on the real widget
    QWidget* w = f.crtRA.widget();
    ASSERT_TRUE(w);
    std::map<int, QPoint> pixelOf;
    // The search samples every fourth pixel. cellAt gives a zero-based table row, so adding 1 keys
    // pixelOf by point number: 1 is A and 2 is B.
    for (int y = 0; y < w->height(); y += 4)
        for (int x = 0; x < w->width(); x += 4)
            if (auto cell = f.crtRA.cellAt(QPoint(x, y))) pixelOf.emplace(cell->row + 1, QPoint(x, y));
    // Parts whose value is 0 get no slice, so only A and B can be hit.
    ASSERT_EQ(pixelOf.size(), 2u); // the material (A) and labour (B) parts have slices
    // A single click on B selects point 2, and a double click on A activates point 1. Only the
    // first selection is checked, since the double click may also select.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pixelOf.at(2));
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pixelOf.at(1));
    EXPECT_EQ(selected.front(), std::make_pair(1, 2));
    EXPECT_EQ(activated, (std::vector<std::pair<int, int>>{{1, 1}}));
    // the current cell and its value, as a handler reads them
    f.crtRA.setColumn(1);
    f.crtRA.setRow(2);
    EXPECT_EQ(f.crtRA.Data(), 450.5);
    EXPECT_EQ(f.crtRA.RowLabel(), "B");
    // The table has eight rows, so row 9 reads as 0.
    f.crtRA.setRow(9);
    EXPECT_EQ(f.crtRA.Data(), 0); // outside the table
    // a click beside the pie is no point
    selected.clear();
    // The corner pixel lies outside the pie, so no point is selected.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_TRUE(selected.empty());
}

TEST_F(MasterAnalysis, AWorkHandedOverShowsItsLinesAndStoredValuesAndSaveStoresTheBuildUp)
{
    addExample();
    // A machine with no stored rate still appears in the machines list.
    addResource(kMachines, 200001, "MIXER", "Hour", db::Value());
    open("BRICK WALL", [&](frmRA& f) {
        EXPECT_EQ(f.cmbWorks.Text(), "BRICK WALL");
        EXPECT_EQ(gPickWork, "");
        EXPECT_EQ(f.lblUnit.Caption(), "Cu.M");
        // The hidden labour contract box shows the work's stored LRate, formatted to two decimals.
        EXPECT_EQ(f.lblTot3.Text(), "450.50");
        EXPECT_EQ(f.txtOE.Text(), "49.50");
        EXPECT_EQ(f.txtOESpec.Text(), "Scaffolding");
        EXPECT_EQ((QStringList{f.txtMac.Text(), f.txtContigencies.Text(), f.txtWater.Text(), f.txtOH.Text()}),
                  QStringList({"5", "3", "2", "10"}));
        // Each grid lists its work's lines in stored order, followed by the empty entry row.
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|1|Bag|1000|1000", "2|SAND|1|Cu.M|200|200", "|||||"}));
        EXPECT_EQ(gridRows(f.grd2), QStringList({"100001|MASON|1|Day|450.5|450.5", "|||||"}));
        EXPECT_EQ(gridRows(f.grd3), QStringList({"|||||"}));
        EXPECT_EQ(summary(f), exampleSummary());
        EXPECT_EQ(listOf(f.cmbMaterials), "CEMENT|SAND");
        // Each list item carries its resource ID as item data, here the labour's 100001.
        EXPECT_EQ(f.cmbLabours.ItemData(0), 100001);
        EXPECT_EQ(listOf(f.cmbMachines), "MIXER");

        // The expected message is registered before the click, because the message box appears
        // while the click is handled.
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    // The save writes every stage of the build-up to the work's row. MLRate and TEFRate both
    // receive the grand total 2062.85.
    EXPECT_EQ(row("select MRate, LRate, ERate, OERate, OESpec, MacPer, Mac, ContPer, Cont, WatPer, Wat, OHPer, OH, "
                  "MLRate, TEFRate from Works where WorkID = ?",
                  {kWall}),
              "1200|450.5|0|49.5|Scaffolding|5|85|3|53.55|2|36.77|10|187.53|2062.85|2062.85");
    // The work's lines are written back in grid order; the empty entry row is not stored.
    EXPECT_EQ(rows("select WorkID, MaterialID, UMperUW from WMaterials order by rowid"), "501:1:1|501:2:1");
    EXPECT_EQ(rows("select WorkID, LabourID, ULperUW from WLabours order by rowid"), "501:100001:1");
    EXPECT_EQ(count("WMachines"), 0);
}

TEST_F(MasterAnalysis, OpenedWithNoWorkItShowsNothingAndSaveAsksForOne)
{
    addExample();
    open({}, [&](frmRA& f) {
        EXPECT_EQ(f.cmbWorks.Text(), "");
        EXPECT_EQ(f.cmbWorks.ListIndex(), -1);
        for (FlexGrid* g : {&f.grd, &f.grd2, &f.grd3})
            EXPECT_EQ(gridRows(*g), QStringList({"|||||"}));
        // With no lines, the first four boxes show "0.00" and the charges and totals show a bare
        // "0".
        EXPECT_EQ(summary(f), QStringList({"0.00", "0.00", "0.00", "0.00", "0", "0", "0", "0", "0", "0", "0", "0",
                                           "0"}));
        runtime.expectMessage("Please select the Work once again.");
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), &f.cmbWorks);
        // the report needs a work too
        runtime.expectMessage("Please select the Work once again.");
        // The print handler is called directly and gives the same request for a work.
        f.cmdPrint_Click();
    });
    // A refused save leaves the stored lines of the work untouched.
    EXPECT_EQ(count("WMaterials"), 2);
}

TEST_F(MasterAnalysis, ANameThatBeginsNoWorkStaysTypedWithNothingLoaded)
{
    addExample();
    // a work typed in the catalogue and never saved
    open("NEW WORK", [&](frmRA& f) {
        // A hand-over that names no work is kept less its last character, with no item selected
        // and no lines loaded.
        EXPECT_EQ(f.cmbWorks.Text(), "NEW WOR");
        EXPECT_EQ(f.cmbWorks.ListIndex(), -1);
        EXPECT_EQ(gridRows(f.grd), QStringList({"|||||"}));
        EXPECT_EQ(f.lblTot1.Text(), "0.00");
        // The hand-over is emptied even when no work was found.
        EXPECT_EQ(gPickWork, "");
        runtime.expectMessage("Please select the Work once again.");
        click(f.cmdOK);
    });
    // less its last character it names a stored work: that work is chosen and loaded,
    // so a save stores what is shown under the work that is shown
    open("BRICK WALLS", [&](frmRA& f) {
        EXPECT_EQ(f.cmbWorks.Text(), "BRICK WALL");
        EXPECT_EQ(f.cmbWorks.ListIndex(), 0);
        EXPECT_EQ(summary(f), exampleSummary());
    });
    // a pasted name selects no work: the lines on screen are not saved under it
    open({}, [&](frmRA& f) {
        focus(f.cmbWorks);
        // userEdited sets the text as a paste would, without selecting an item. ListIndex stays
        // -1, so the save refuses.
        f.cmbWorks.userEdited("BRICK WALL", 10, 0);
        EXPECT_EQ(f.cmbWorks.ListIndex(), -1);
        runtime.expectMessage("Please select the Work once again.");
        click(f.cmdOK);
    });
    EXPECT_EQ(count("WMaterials"), 2);
}

TEST_F(MasterAnalysis, AQuoteInANameFindsThatWork)
{
    addResource(kMaterials, 1, "CEMENT", "Bag", 10.0);
    addWork({.id = 7, .name = "O'BRIEN'S WALL 2"});
    // The longer name is added first, so a match on the name as a prefix would pick work 7 rather
    // than 8.
    addWork({.id = 8, .name = "O'BRIEN'S WALL"});
    addLine(kMaterials, 8, 1, 3);
    open("O'BRIEN'S WALL", [&](frmRA& f) {
        EXPECT_EQ(f.cmbWorks.Text(), "O'BRIEN'S WALL");
        EXPECT_EQ(f.cmbWorks.ItemData(f.cmbWorks.ListIndex()), 8);
        // One line of 3 at 10 gives A = 30.00.
        EXPECT_EQ(f.lblTot1.Text(), "30.00");
    });
}

TEST_F(MasterAnalysis, TheSavesEdgeCases)
{
    addResource(kMaterials, 1, "CEMENT", "Bag", 10.0);
    addResource(kMaterials, 2, "GONE", "Bag", 5.0);
    addResource(kLabours, 100001, "MASON", "Day", 100.0);
    addWork({.id = 1, .name = "PART QUANTITY"});
    // 0.33333 at 10 gives 3.3333, shown as 3.33 in the amount column.
    addLine(kMaterials, 1, 1, 0.33333);
    // Both lines of the same material are kept, shown and saved as separate rows.
    addLine(kMaterials, 1, 1, 2); // the same material twice
    addWork({.id = 2, .name = "NO MATERIALS", .lRate = 100});
    addLine(kMaterials, 2, 2, 4); // its material is deleted below
    addLine(kLabours, 2, 100001, 1);
    // A nonzero stored MRate lets the test see the save overwrite it with the recomputed 0.
    TestData::value("update Works set MRate = 20 where WorkID = 2");
    // Deleting the material leaves work 2's line pointing at a material that no longer exists.
    gConn.execute(QStringLiteral("delete from Materials where MaterialID = 2"));

    open("PART QUANTITY", [&](frmRA& f) {
        // the quantity shows as stored; its amount is rounded to cents
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|0.33333|Bag|10|3.33", "1|CEMENT|2|Bag|10|20", "|||||"}));
        retype(f.txtMac, "12.346");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
        // saving twice leaves what saving once does
        runtime.expectMessage("Saved..");
        // The second save must leave the same rows as one save, with no duplicated lines.
        click(f.cmdOK);
    });
    // The quantity is stored as 0.333, three decimals, although 0.33333 was shown.
    EXPECT_EQ(rows("select WorkID, MaterialID, UMperUW from WMaterials where WorkID = 1 order by rowid"),
              "1:1:0.333|1:1:2");
    // the percentage as charged
    EXPECT_EQ(row("select MacPer, MRate from Works where WorkID = 1"), "12.35|23.33");

    // reopened, the amount comes from the stored 0.333
    open("PART QUANTITY", [&](frmRA& f) {
        // The reloaded 0.333 at 10 gives 3.33, the same as before the save.
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|0.333|Bag|10|3.33", "1|CEMENT|2|Bag|10|20", "|||||"}));
        EXPECT_EQ(f.txtMac.Text(), "12.35");
    });

    // a line whose material was deleted does not show, and the save drops it
    open("NO MATERIALS", [&](frmRA& f) {
        EXPECT_EQ(gridRows(f.grd), QStringList({"|||||"}));
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    // The line whose material is gone was never shown, so the save writes no line for it.
    EXPECT_EQ(count("WMaterials", "WorkID = 2"), 0);
    // With no materials, MRate becomes 0, and MLRate is 0 + 100 with no charges.
    EXPECT_EQ(row("select MRate, LRate, MLRate from Works where WorkID = 2"), "0|100|100");
    EXPECT_EQ(count("WLabours", "WorkID = 2"), 1);
}

TEST_F(MasterAnalysis, AFailingSaveLeavesTheStoredAnalysisAndTheEntries)
{
    addExample();
    open("BRICK WALL", [&](frmRA& f) {
        // a material line added on screen, then a description longer than the 50 characters stored
        f.grd.AddItem("2\tSAND\t3\tCu.M\t200\t600", f.grd.Rows() - 1);
        f.calcTot();
        const QString tooLong = QString(51, QLatin1Char('X'));
        f.txtOESpec.setText(tooLong);
        // The database error names the column that failed, and the test expects its message.
        runtime.expectMessageContaining("OESpec");
        click(f.cmdOK);
        EXPECT_EQ(f.txtOESpec.Text(), tooLong);
        // Five rows: the title, the three material lines and the entry row.
        EXPECT_EQ(f.grd.Rows(), 5);
        EXPECT_EQ(f.lblTot1.Text(), "1800.00");
    });
    // Neither the lines nor the work row changed. The example never set MRate or MLRate, so the 0s
    // are the original values.
    EXPECT_EQ(rows("select WorkID, MaterialID, UMperUW from WMaterials order by rowid"), "501:1:1|501:2:1");
    EXPECT_EQ(row("select MRate, OESpec, MLRate from Works where WorkID = ?", {kWall}), "0|Scaffolding|0");
}

TEST_F(MasterAnalysis, ExitDiscardsWhatWasNotSaved)
{
    addExample();
    open("BRICK WALL", [&](frmRA& f) {
        f.grd.AddItem("2\tSAND\t3\tCu.M\t200\t600", f.grd.Rows() - 1);
        retype(f.txtOE, "5");
        click(f.cmdCancel);
        // Exit unloads the window without saving the added line or the retyped expense.
        EXPECT_FALSE(f.loaded());
    });
    EXPECT_EQ(count("WMaterials"), 2);
    EXPECT_EQ(row("select OERate from Works where WorkID = ?", {kWall}), "49.5");
}

TEST_F(MasterAnalysis, AMastersNewRateShowsWhenItCloses)
{
    addExample();
    open("BRICK WALL", [&](frmRA& f) {
        EXPECT_EQ(f.lblTotN.Text(), "2062.85");
        // the materials master opened over the analysis: CEMENT now at 1100
        runtime.onModal<frmMaterials>([&](frmMaterials& m) {
            type(m.cmbID, "1");
            retype(the<TextBox>(m, "txtRate"), "1100");
            runtime.expectMessage("Saved..");
            click(m.cmdSave);
            click(m.cmdExit);
        });
        form<frmMaterials>().showModal();
        // Closing the master leaves gRefreshRA at flagFalse, with the analysis already reloaded.
        EXPECT_EQ(gRefreshRA, flagFalse);
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|1|Bag|1100|1100", "2|SAND|1|Cu.M|200|200", "|||||"}));
        // The material total is 1100 + 200 = 1300.00.
        EXPECT_EQ(f.lblTot1.Text(), "1300.00");
        EXPECT_EQ(f.cmbWorks.Text(), "BRICK WALL");
    });
    // and so does choosing the work again later
    gConn.execute(QStringLiteral("update Materials set Rate = 1200 where MaterialID = 1"));
    open("BRICK WALL", [&](frmRA& f) { EXPECT_EQ(f.lblTot1.Text(), "1400.00"); });
}

// ---- reaching the window ----------------------------------------------------------------------

TEST_F(MasterAnalysis, TheMainWindowsCommandsAndTheCataloguesButtonOpenIt)
{
    addExample();
    for (const char* id : {"mnuRA1", "mnuPopRA"}) {
        SCOPED_TRACE(id);
        // Both command IDs must resolve to commands that open frmRA and are available.
        const commands::Command* c = commands::find(QString::fromLatin1(id));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->window, "frmRA");
        EXPECT_TRUE(commands::available(c->id));
        bool shown = false;
        runtime.onModal<frmRA>([&](frmRA& f) {
            shown = true;
            // Opened from a command, the window has no work selected.
            EXPECT_EQ(f.cmbWorks.ListIndex(), -1);
        });
        commands::openWindow(c->window);
        EXPECT_TRUE(shown);
    }

    // the catalogue's button saves the work and opens its analysis on it
    TestData::insert("Work Types", {{"TypeID", 400}, {"TypeName", "RCC"}});
    gConn.execute(QStringLiteral("update Works set TypeID = 400"));
    auto& works = form<frmWorks>();
    EXPECT_TRUE(works.cmdRA.Enabled());
    type(works.cmbWorkID, QString::number(kWall));
    bool shown = false;
    runtime.onModal<frmRA>([&](frmRA& f) {
        shown = true;
        EXPECT_EQ(f.cmbWorks.Text(), "BRICK WALL");
        EXPECT_EQ(summary(f), exampleSummary());
    });
    // The catalogue's button is expected to open the analysis already showing the typed work's
    // full build-up.
    click(works.cmdRA);
    EXPECT_TRUE(shown);
}
