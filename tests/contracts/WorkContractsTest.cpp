// The contract dialogs of a measured and of a sub-contracted work, opened as their
// works windows open them (here a stand-in window of the same name with a grid of
// nine columns and the "Detailed" and "Brief" options): the contractor's standing
// rates, the rate picker, and Save of the work's row and of two cells of the grid.
#include "contracts/frmPWContracts1.h"
#include "contracts/frmPWContracts2.h"
#include "core/Openers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "masters/frmCRates1.h"
#include "support/app/WindowTest.h"
#include "support/ui/GridHelpers.h"

#include <QStringList>

#include <functional>

using namespace ui;

namespace {

// A works window as the dialogs see it: its name, grid and description options.
template <int Variant>
class StandInWorks : public Form {
public:
    // The window's name depends on Variant, because each contract dialog reaches its works window
    // by name: frmPWorks1 for the measured dialog, frmPWorks2 for the sub-contracted one.
    StandInWorks() : Form(Variant == 1 ? "frmPWorks1" : "frmPWorks2") {}
    FlexGrid grd;
    Frame Frame1;
    OptionButton optDet;
    OptionButton optBrf;

protected:
    void design() override
    {
        // Builds a nine-column grid and a Description frame holding the two options, with Detailed
        // checked.
        build({
            {grd, "grd", QStringLiteral("ID|Work|Qty|Unit|Rate 1|Rate 2|Rate 3|Item Rate|Labour Rate"),
             {120, 120, 8000, 2000}, 0},
            {Frame1, "Frame1", QStringLiteral("Description"), {120, 2200, 3000, 700}, 1},
            {optDet, "optDet", QStringLiteral("&Detailed"), {100, 250, 1200, 300}, 2, Checked, {}, &Frame1},
            {optBrf, "optBrf", QStringLiteral("&Brief"), {1400, 250, 1200, 300}, 3, 0, {}, &Frame1},
        });
        // Row 1 holds 1001 with rates 1, 2 and 3, item rate 10 and labour 2, matching the stored
        // ConfRate 10 and LRate 2. Row 2's work, 3001, has no stored row in either table.
        grd.AddItem(QStringLiteral("1001\tEARTH WORK\t5\tm3\t1\t2\t3\t10\t2"), 1);
        grd.AddItem(QStringLiteral("3001\tBRICK WORK\t5\tm3\t4\t5\t6\t7\t8"), 2);
    }
};

// The work's row of a works table: descriptions, rates and contractor.
QString contractedWork(const char* table, long work = 1001)
{
    db::Recordset rs;
    // Reads the work's row on floor 1 of project P, read-only. An absent row gives "none" and a
    // null field gives "-", so a whole row compares as one text.
    rs.open(QStringLiteral("select WorkDescription, DDesc, BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, LRate, "
                           "ContractorID, Quantity from [%1] where ProjectID = 'P' and SectionID = 1 and WorkID = ?")
                .arg(QLatin1String(table)),
            {work}, db::Recordset::ReadOnly);
    if (rs.eof())
        return QStringLiteral("none");
    QStringList cells;
    for (int i = 0; i < rs.fieldCount(); ++i)
        cells << (rs.field(i).isNull() ? QStringLiteral("-") : rs.field(i).toString());
    return cells.join(QLatin1Char('|'));
}

QString gridRow(const FlexGrid& g, int row)
{
    // Joins every column of a grid row with '|', header columns included.
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c)
        cells << g.TextMatrix(row, c);
    return cells.join(QLatin1Char('|'));
}

} // namespace

class WorkContracts : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The contractors are inserted out of order so that the sorted list can be checked.
        for (const char* id : {"C2", "C1", "C3"})
            TestData::insert("Contractors", {{"ContractorID", id}, {"CName", QStringLiteral("Name of ") + id}});
        // C1 quotes for 1001; C3's row has no contractor in the master; C2 quotes nothing.
        for (auto [cnt, work, item, labour] :
             {std::tuple{"C1", 1001, 55.5, 20.0}, {"C9", 1001, 1.0, 1.0}, {"C3", 3001, 9.0, 0.0}})
            TestData::insert("CRates", {{"ContractorID", cnt}, {"WorkID", work}, {"ItemRate", item}, {"LRate", labour}});
        // Both tables get the same floor 1 row for 1001 with contractor C2, so each test can show
        // that Save writes only its own table.
        for (const char* table : {"Project Works1", "Project Works2"})
            TestData::insert(QLatin1String(table),
                             {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 1001}, {"WorkDescription", "Old"},
                              {"DDesc", "Old detailed"}, {"BDesc", "Old brief"}, {"Quantity", 5.0},
                              {"MarketRate", 77.0}, {"CustomerRate", 78.0}, {"PWDRate", 79.0}, {"ConfRate", 10.0},
                              {"LRate", 2.0}, {"ContractorID", "C2"}});
    }

    // Opens dialog D from the stand-in's row as the works window does, `inside` driving it.
    template <class D, int Variant>
    void openContract(int row, const std::function<void(D&, StandInWorks<Variant>&)>& inside, bool detailed = true)
    {
        auto& works = form<StandInWorks<Variant>>();
        (detailed ? works.optDet : works.optBrf).setValue(true);
        auto& d = form<D>();
        // cntFill loads the contractor list first; the handed fields are then copied from the
        // grid's row, as the works window does.
        d.cntFill();
        d.lblrow.setCaption(QString::number(row));
        d.lblPID.setCaption(QStringLiteral("P"));
        d.lblSID.setCaption(QStringLiteral("1"));
        d.lblWorkID.setCaption(works.grd.TextMatrix(row, 0));
        d.lblWork.setCaption(works.grd.TextMatrix(row, 1));
        d.lblDesc.setText(QStringLiteral("Old"));
        d.txtRate4.setText(works.grd.TextMatrix(row, 7));
        d.txtLRate.setText(works.grd.TextMatrix(row, 8));
        // Rates 1 to 3 are handed only to the measured dialog.
        if (Variant == 1) {
            d.txtRate1.setText(works.grd.TextMatrix(row, 4));
            d.txtRate2.setText(works.grd.TextMatrix(row, 5));
            d.txtRate3.setText(works.grd.TextMatrix(row, 6));
        }
        d.cmbCntID.setText(QStringLiteral("C2"));
        bool shown = false;
        // The handler drives the dialog while it is modal, and shown proves it ran.
        runtime.onModal<D>([&](D& dialog) {
            shown = true;
            inside(dialog, works);
        });
        commands::openWindow(QString::fromLatin1(Variant == 1 ? "frmPWContracts1" : "frmPWContracts2"));
        EXPECT_TRUE(shown);
    }
    void measured(int row, const std::function<void(frmPWContracts1&, StandInWorks<1>&)>& inside, bool detailed = true)
    {
        openContract<frmPWContracts1, 1>(row, inside, detailed);
    }
    void subContracted(int row, const std::function<void(frmPWContracts2&, StandInWorks<2>&)>& inside,
                       bool detailed = true)
    {
        openContract<frmPWContracts2, 2>(row, inside, detailed);
    }
};

TEST_F(WorkContracts, EachDialogOpensOnWhatItsWorksWindowHandedOver)
{
    EXPECT_TRUE(commands::built(QStringLiteral("frmPWContracts1")));
    EXPECT_TRUE(commands::built(QStringLiteral("frmPWContracts2")));
    // The checks both dialogs share, made through their common WorkContractForm base.
    const auto common = [](contracts::WorkContractForm& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Contracts"));
        QStringList captions;
        for (Label* l : {&d.Label1, &d.Label2, &d.Label3, &d.Label4, &d.Label5, &d.Label6, &d.Label7})
            captions << l->Caption();
        EXPECT_EQ(captions, QStringList({"&Work", "Contractor &ID", "&Item Rate", "&Labour Rate", "Rate &1", "Rate &2",
                                         "Rate &3"}));
        EXPECT_EQ(d.cmdOK.Caption(), QStringLiteral("&Save"));
        EXPECT_EQ(d.cmdCancel.Caption(), QStringLiteral("E&xit"));
        EXPECT_EQ(d.cmdEl.Caption(), QString());
        EXPECT_EQ(d.lblWork.Caption(), QStringLiteral("EARTH WORK"));
        // The contractors sorted; the grid's rates and the stored contractor, not his standing rates.
        ASSERT_EQ(d.cmbCntID.ListCount(), 3);
        EXPECT_EQ(d.cmbCntID.List(0) + d.cmbCntID.List(1) + d.cmbCntID.List(2), QStringLiteral("C1C2C3"));
        EXPECT_EQ(d.cmbCntID.Text(), QStringLiteral("C2"));
        EXPECT_EQ(d.txtRate4.Text() + '/' + d.txtLRate.Text(), QStringLiteral("10/2"));
        EXPECT_FALSE(d.lblrow.Visible());
        EXPECT_FALSE(d.lblWorkID.Visible());
    };
    // The measured dialog shows rates 1 to 3 together with the labour rate and its label.
    measured(1, [&](frmPWContracts1& d, StandInWorks<1>&) {
        common(d);
        for (Control* c : std::initializer_list<Control*>{&d.txtRate1, &d.txtRate2, &d.txtRate3, &d.txtLRate, &d.Label4})
            EXPECT_TRUE(c->Visible());
        EXPECT_EQ(d.txtRate1.Text() + '/' + d.txtRate2.Text() + '/' + d.txtRate3.Text(), QStringLiteral("1/2/3"));
    });
    // The sub-contracted dialog hides the three rates, their label, and the labour rate with its
    // label.
    subContracted(1, [&](frmPWContracts2& d, StandInWorks<2>&) {
        common(d);
        for (Control* c : std::initializer_list<Control*>{&d.txtRate1, &d.txtRate2, &d.txtRate3, &d.Label5, &d.txtLRate,
                                                          &d.Label4})
            EXPECT_FALSE(c->Visible());
    });
}

TEST_F(WorkContracts, ChoosingAContractorTakesHisStandingRatesWhenHeHasThem)
{
    measured(1, [&](frmPWContracts1& d, StandInWorks<1>&) {
        // C1 quotes 1001 at 55.5 with labour 20.
        choose(d.cmbCntID, QStringLiteral("C1"));
        EXPECT_EQ(d.txtRate4.Text() + '/' + d.txtLRate.Text(), QStringLiteral("55.5/20"));
        // None for C2, and C3 quotes another work: the boxes stay.
        for (const char* other : {"C2", "C3"}) {
            choose(d.cmbCntID, QLatin1String(other));
            EXPECT_EQ(d.txtRate4.Text() + '/' + d.txtLRate.Text(), QStringLiteral("55.5/20"));
        }
        // A contractor completed by typing is chosen too; the rate levels and description never change.
        d.txtRate4.setText(QStringLiteral("3"));
        retype(d.cmbCntID, QStringLiteral("C1"));
        EXPECT_EQ(d.cmbCntID.Text(), QStringLiteral("C1"));
        EXPECT_EQ(d.txtRate4.Text() + '/' + d.txtLRate.Text(), QStringLiteral("55.5/20"));
        EXPECT_EQ(d.txtRate1.Text() + '/' + d.lblDesc.Text(), QStringLiteral("1/Old"));
    });
}

TEST_F(WorkContracts, ThePickersChoiceIsWrittenBackIntoTheDialog)
{
    subContracted(1, [&](frmPWContracts2& d, StandInWorks<2>&) {
        QStringList listed;
        runtime.onModal<frmCRates1>([&](frmCRates1& p) {
            // The picker sees the dialog as its caller, which is where its choice is written back.
            EXPECT_EQ(gCaller, &d);
            EXPECT_EQ(p.lblWorkID.Caption() + '/' + p.lblWork.Caption(), QStringLiteral("1001/EARTH WORK"));
            // The listing stops at the first row with an empty ID.
            for (int r = 1; r < p.grd.Rows() && !p.grd.TextMatrix(r, 0).isEmpty(); ++r)
                listed << gridRow(p.grd, r);
            // Double-clicking the first row picks C1 and closes the picker.
            dblClickCell(p.grd, 1, 1);
        });
        click(d.cmdEl);
        // Only contractors of the master quote.
        EXPECT_EQ(listed, QStringList({"C1|Name Of C1|55.5|20"}));
        EXPECT_EQ(d.cmbCntID.Text() + '/' + d.txtRate4.Text() + '/' + d.txtLRate.Text(), QStringLiteral("C1/55.5/20"));
    });
}

TEST_F(WorkContracts, SaveWritesTheWorksRowByKeyAndTheTwoRateCellsOfTheOpenersRow)
{
    for (bool detailed : {true, false}) {
        SCOPED_TRACE(detailed ? "Detailed" : "Brief");
        measured(
            1,
            [&](frmPWContracts1& d, StandInWorks<1>& works) {
                choose(d.cmbCntID, QStringLiteral("C3"));
                retype(d.lblDesc, QStringLiteral("New words"));
                // Non-numeric keys are dropped, so "1x2.50" becomes 12.50.
                retype(d.txtRate4, QStringLiteral("1x2.50"));
                // A backspace empties the box, and the empty labour rate is stored as 0.
                retype(d.txtLRate, QStringLiteral("\b"));
                retype(d.txtRate1, QStringLiteral("1.5"));
                retype(d.txtRate2, QStringLiteral("\b"));
                retype(d.txtRate3, QStringLiteral("7.25.1"));
                EXPECT_EQ(d.txtRate4.Text(), QStringLiteral("12.50"));
                runtime.expectMessage(QStringLiteral("Saved.."));
                click(d.cmdOK);
                EXPECT_TRUE(d.loaded());
                // Only the item-rate and labour cells of the handed row change. The grid keeps
                // rates 1, 2 and 3 although the stored ones change.
                EXPECT_EQ(gridRow(works.grd, 1), QStringLiteral("1001|EARTH WORK|5|m3|1|2|3|12.5|0"));
                EXPECT_EQ(gridRow(works.grd, 2), QStringLiteral("3001|BRICK WORK|5|m3|4|5|6|7|8"));
            },
            detailed);
        // WorkDescription always takes the new text; DDesc takes it under Detailed and BDesc under
        // Brief. Rates 1, 2 and 3 go to MarketRate, CustomerRate and PWDRate, the item rate goes
        // to ConfRate, and the quantity stays 5.
        EXPECT_EQ(contractedWork("Project Works1"),
                  detailed ? QStringLiteral("New words|New words|Old brief|1.5|0|7.25|12.5|0|C3|5")
                           : QStringLiteral("New words|Old detailed|New words|1.5|0|7.25|12.5|0|C3|5"));
        // The sub-contracted table's row is left untouched.
        EXPECT_EQ(contractedWork("Project Works2"), QStringLiteral("Old|Old detailed|Old brief|77|78|79|10|2|C2|5"));
        // The descriptions are restored so that the second pass starts from the same row.
        gConn.execute(QStringLiteral("update [Project Works1] set DDesc = 'Old detailed', BDesc = 'Old brief'"));
    }
}

TEST_F(WorkContracts, ASubContractedWorkSavesABlankContractorAndItsHiddenLabourRateOnly)
{
    subContracted(1, [&](frmPWContracts2& d, StandInWorks<2>& works) {
        // The picker fills in C1 with 55.5 and 20 before the contractor is cleared.
        runtime.onModal<frmCRates1>([&](frmCRates1& p) { dblClickCell(p.grd, 1, 1); });
        click(d.cmdEl);
        retype(d.cmbCntID, QStringLiteral("\b"));
        EXPECT_EQ(d.cmbCntID.Text(), QString());
        runtime.expectMessage(QStringLiteral("Saved.."));
        click(d.cmdOK);
        EXPECT_EQ(gridRow(works.grd, 1), QStringLiteral("1001|EARTH WORK|5|m3|1|2|3|55.5|20"));
    });
    // The blank contractor is stored as empty text, not null, and labour 20 is stored though its
    // box is hidden. Rates 1 to 3 are untouched, and under Detailed, DDesc takes the text "Old".
    EXPECT_EQ(contractedWork("Project Works2"), QStringLiteral("Old|Old|Old brief|77|78|79|55.5|20||5"));
    EXPECT_EQ(contractedWork("Project Works1"), QStringLiteral("Old|Old detailed|Old brief|77|78|79|10|2|C2|5"));
}

TEST_F(WorkContracts, NothingIsWrittenWhenACheckFailsOrTheWorkHasNoRow)
{
    struct Case {
        const char* what;
        int variant;
        int row;
        const char* clear; // the box emptied before Save
        QString message;
    };
    const Case cases[] = {
        {"a blank description", 1, 1, "lblDesc", QStringLiteral("Work Description can't be blank.")},
        {"a blank description, sub-contracted", 2, 1, "lblDesc", QStringLiteral("Work Description can't be blank.")},
        {"a blank contractor", 1, 1, "cmbCntID", QStringLiteral("Contractor can't be blank.")},
        {"a work without a stored row", 1, 2, nullptr, QStringLiteral("Work not found.")},
        {"a sub-contracted work without a stored row", 2, 2, nullptr, QStringLiteral("Work not found.")},
    };
    // Both tables' rows are taken once. Each case must leave them and the grid row unchanged and
    // keep the dialog loaded.
    const QString before = contractedWork("Project Works1") + contractedWork("Project Works2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto save = [&](contracts::WorkContractForm& d, FlexGrid& grid) {
            const QString row = gridRow(grid, c.row);
            retype(d.txtRate4, QStringLiteral("99"));
            // The box to empty is found by its control name.
            Control* cleared = c.clear ? d.control(QLatin1String(c.clear)) : nullptr;
            if (cleared)
                retype(*cleared, QStringLiteral("\b"));
            runtime.expectMessage(c.message);
            click(d.cmdOK);
            if (cleared) {
                // A failed check puts focus back on the emptied box.
                EXPECT_EQ(runtime.focused(), cleared);
            }
            EXPECT_EQ(gridRow(grid, c.row), row);
            EXPECT_TRUE(d.loaded());
        };
        if (c.variant == 1)
            measured(c.row, [&](frmPWContracts1& d, StandInWorks<1>& w) { save(d, w.grd); });
        else
            subContracted(c.row, [&](frmPWContracts2& d, StandInWorks<2>& w) { save(d, w.grd); });
        EXPECT_EQ(contractedWork("Project Works1") + contractedWork("Project Works2"), before);
        // Saving a work that has no stored row must not create one.
        EXPECT_EQ(contractedWork("Project Works1", 3001), QStringLiteral("none"));
    }
}
