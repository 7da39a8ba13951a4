/*
 * Implements both contract dialogs as one form, shaped by the row of kContractVariants chosen at
 * construction. openFrom fills the contractor list and copies the opener's grid row, the project,
 * the floor and the description into hidden labels and boxes, then shows the window. Choosing a
 * contractor pulls in his standing rates, and cmdEl hands the work to the rate picker. cmdOK
 * checks the entries, finds the opener, writes the work's row by key in one transaction, and then
 * copies the item and labour rates back into the opener's grid row. The hidden labels carry the
 * keys from openFrom to cmdOK.
 */
#include "contracts/WorkContractForm.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmCRates1.h"

#include <QApplication>
#include <QStyle>

using namespace ui;
using base::val;

namespace contracts {

namespace {

// How the two dialogs differ.
struct ContractVariant {
    const char* table;       // the works table whose row is written
    const char* opener;      // the window that opens the dialog
    bool rateLevels;         // "Rate 1" to "Rate 3" shown and saved
    bool labourShown;        // the labour rate box visible (it is saved either way)
    bool contractorRequired; // a blank contractor refused
};

// Rows are indexed by Variant, so their order must follow the enum: MeasuredWork is 0 and
// SubContractedWork is 1.
constexpr ContractVariant kContractVariants[] = {
    /* MeasuredWork */ {"Project Works1", "frmPWorks1", true, true, true},
    /* SubContractedWork */ {"Project Works2", "frmPWorks2", false, false, false},
};

// The grid columns of the opener that a save writes.
constexpr int kItemRateCol = 7, kLabourRateCol = 8;

// The opener's grid and its "Detailed" option, found by the opener's window name.
struct ContractOpener {
    FlexGrid& grid;
    bool detailed;
};

// Returns the first loaded window of that name that has both controls; a same-named window lacking
// either is passed over. If none is found it throws UiError 424. The grid is a reference into that
// window, so it holds only while the window stays loaded.
ContractOpener findOpener(const char* name)
{
    for (FormBase* f : allForms()) {
        if (!f->loaded() || f->Name() != QLatin1String(name))
            continue;
        auto* grid = dynamic_cast<FlexGrid*>(f->control(QStringLiteral("grd")));
        auto* det = dynamic_cast<OptionButton*>(f->control(QStringLiteral("optDet")));
        if (grid && det)
            return {*grid, det->Value()};
    }
    throw UiError(424, QStringLiteral("Object required"));
}

} // namespace

WorkContractForm::WorkContractForm(const char* name, Variant variant) : Form(name), variant_(variant)
{
    cmbCntID.Click = on(&WorkContractForm::cmbCntID_Click);
    cmbCntID.KeyPress = [](int& key) { comboMatch(key); };
    for (TextBox* box : {&txtRate4, &txtLRate, &txtRate1, &txtRate2, &txtRate3})
        box->KeyPress = [](int& key) { keyNumeric(key); };
    cmdEl.Click = on(&WorkContractForm::cmdEl_Click);
    cmdOK.Click = on(&WorkContractForm::cmdOK_Click);
    cmdCancel.Click = on(&WorkContractForm::cmdCancel_Click);
}

void WorkContractForm::design()
{
    const ContractVariant& v = kContractVariants[variant_];
    setCaption(QStringLiteral("Contracts"));
    // Hidden is added to the control flags only when the variant lacks the part; 0 leaves the
    // controls as built.
    const unsigned levels = v.rateLevels ? 0u : unsigned(Hidden);
    const unsigned labour = v.labourShown ? 0u : unsigned(Hidden);
    constexpr int left = 120, width = 5400, lw = 1350, field = left + lw + 60, h = 315, lh = 255, lo = 30;
    // Each rate level takes a third of the width, 1800: a 700 label and a 1010 box. The third box
    // runs to the right edge at 1100.
    constexpr int rContractor = 1560, rRates = 1980, rLevels = 2400, levelWidth = width / 3, levelLabel = 700;
    // The Save row sits 300 below the last row shown: 2400 + 315 + 300 = 3015 with rate levels,
    // and 2595 without them.
    const int bottom = (v.rateLevels ? rLevels : rRates) + h + 300;
    build({
        {lblrow, "lblrow", {}, {left, 60, 600, lh}, -1, Hidden},
        {lblPID, "lblPID", {}, {left, 60, 600, lh}, -1, Hidden},
        {lblSID, "lblSID", {}, {left, 60, 600, lh}, -1, Hidden},
        {lblWorkID, "lblWorkID", {}, {left, 60, 600, lh}, -1, Hidden},
        {Label1, "Label1", QStringLiteral("&Work"), {left, 120 + lo, lw, lh}, 0},
        {lblWork, "lblWork", {}, {field, 120, left + width - field, h}, 1},
        {lblDesc, "lblDesc", {}, {left, 540, width, 900}, 2, MultiLine | VScroll},
        {Label2, "Label2", QStringLiteral("Contractor &ID"), {left, rContractor + lo, lw, lh}, 3},
        {cmbCntID, "cmbCntID", {}, {field, rContractor, 2400, h}, 4, Sorted},
        {cmdEl, "cmdEl", {}, {field + 2460, rContractor, 420, h}, 5},
        {Label3, "Label3", QStringLiteral("&Item Rate"), {left, rRates + lo, lw, lh}, 6},
        {txtRate4, "txtRate4", {}, {field, rRates, 1300, h}, 7, AlignRight},
        {Label4, "Label4", QStringLiteral("&Labour Rate"), {left + 2850, rRates + lo, 1200, lh}, 8, labour},
        {txtLRate, "txtLRate", {}, {left + width - 1300, rRates, 1300, h}, 9, AlignRight | labour},
        {Label5, "Label5", QStringLiteral("Rate &1"), {left, rLevels + lo, levelLabel, lh}, 10, levels},
        {txtRate1, "txtRate1", {}, {left + levelLabel, rLevels, levelWidth - levelLabel - 90, h}, 11,
         AlignRight | levels},
        {Label6, "Label6", QStringLiteral("Rate &2"), {left + levelWidth, rLevels + lo, levelLabel, lh}, 12, levels},
        {txtRate2, "txtRate2", {}, {left + levelWidth + levelLabel, rLevels, levelWidth - levelLabel - 90, h}, 13,
         AlignRight | levels},
        {Label7, "Label7", QStringLiteral("Rate &3"), {left + 2 * levelWidth, rLevels + lo, levelLabel, lh}, 14,
         levels},
        {txtRate3, "txtRate3", {}, {left + 2 * levelWidth + levelLabel, rLevels, levelWidth - levelLabel, h}, 15,
         AlignRight | levels},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, bottom, 1095, 375}, 16, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + width - 1095, bottom, 1095, 375}, 17, Cancel},
    });
    lblWork.setBackColor(0xFFFFFF);
    cmdEl.setPicture(QApplication::style()->standardPixmap(QStyle::SP_FileDialogDetailedView));
    // The client size is 5640 wide and the buttons' bottom plus 180 tall, for example 3570 with
    // rate levels.
    setClientSize(width + 2 * left, bottom + 375 + 180);
}

void WorkContractForm::Form_Activate()
{
    setBackColor(gBgColor);
}

void WorkContractForm::cntFill()
{
    // The list is cleared first, so reopening the dialog does not list contractors twice.
    cmbCntID.Clear();
    cmbCntID.AddItems(db::texts(QStringLiteral("select ContractorID from [Contractors]")));
}

void WorkContractForm::openFrom(const ui::FlexGrid& grd, int r, const QString& project, const QString& floor,
                                const QString& desc, const QString& contractor)
{
    cntFill();
    lblrow.setCaption(QString::number(r));
    lblPID.setCaption(project);
    lblSID.setCaption(floor);
    // Grid column 0 holds the work id and column 1 its name.
    lblWorkID.setCaption(grd.TextMatrix(r, 0));
    lblWork.setCaption(grd.TextMatrix(r, 1));
    lblDesc.setText(desc);
    txtRate4.setText(grd.TextMatrix(r, kItemRateCol));
    txtLRate.setText(grd.TextMatrix(r, kLabourRateCol));
    // Without rate levels, these boxes are hidden and never saved, so they are not refreshed.
    if (kContractVariants[variant_].rateLevels) {
        txtRate1.setText(grd.TextMatrix(r, 4));
        txtRate2.setText(grd.TextMatrix(r, 5));
        txtRate3.setText(grd.TextMatrix(r, 6));
    }
    // The contractor is set after the list is filled; a stored contractor missing from the master
    // still shows as text.
    cmbCntID.setText(contractor);
    commands::openWindow(Name());
}

void WorkContractForm::cmbCntID_Click()
{
    // Only a contractor of the master has standing rates.
    db::Recordset rs;
    // Takes the contractor's first rate row for this work, by rowid.
    rs.open(QStringLiteral("select A.ItemRate, A.LRate from [CRates] A join [Contractors] B on B.ContractorID = "
                           "A.ContractorID where A.ContractorID = ? and A.WorkID = ? order by A.rowid limit 1"),
            {cmbCntID.Text(), base::toWhole(val(lblWorkID.Caption()))}, db::Recordset::ReadOnly);
    // If the contractor has no rates for the work, both rate boxes keep what was typed.
    if (rs.eof())
        return;
    txtRate4.setText(base::numText(rs.field(0).toDouble()));
    txtLRate.setText(base::numText(rs.field(1).toDouble()));
}

void WorkContractForm::cmdEl_Click()
{
    // gCaller points here before the picker opens modally; the picker gets the work's id and name
    // through its own labels.
    gCaller = this;
    auto& picker = form<frmCRates1>();
    picker.lblWorkID.setCaption(lblWorkID.Caption());
    picker.lblWork.setCaption(lblWork.Caption());
    picker.showModal();
}

void WorkContractForm::cmdOK_Click()
{
    const ContractVariant& v = kContractVariants[variant_];
    // A blank description is refused for both variants; only the measured variant refuses a blank
    // contractor.
    if (lblDesc.Text().isEmpty()) {
        MsgBox(QStringLiteral("Work Description can't be blank."));
        lblDesc.SetFocus();
        return;
    }
    if (v.contractorRequired && cmbCntID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Contractor can't be blank."));
        cmbCntID.SetFocus();
        return;
    }
    // The opener is looked for first: without it nothing is written.
    const ContractOpener opener = findOpener(v.opener);
    const double itemRate = val(txtRate4.Text()), labourRate = val(txtLRate.Text());
    try {
        // Column names are fixed texts; every value is bound.
        QString set = QStringLiteral("WorkDescription = ?, %1 = ?, ConfRate = ?, LRate = ?")
                          .arg(opener.detailed ? QStringLiteral("DDesc") : QStringLiteral("BDesc"));
        std::vector<db::Value> params{lblDesc.Text(), lblDesc.Text(), itemRate, labourRate};
        if (v.rateLevels) {
            // Rate 1 to Rate 3 go to MarketRate, CustomerRate and PWDRate, in that order.
            set += QStringLiteral(", MarketRate = ?, CustomerRate = ?, PWDRate = ?");
            for (const TextBox* box : {&txtRate1, &txtRate2, &txtRate3})
                params.push_back(val(box->Text()));
        }
        set += QStringLiteral(", ContractorID = ?");
        params.push_back(cmbCntID.Text());
        // The three keys come last, in the order the where clause names them: project, floor,
        // work.
        params.insert(params.end(), {lblPID.Caption(), base::toWhole(val(lblSID.Caption())),
                                     base::toWhole(val(lblWorkID.Caption()))});
        db::Transaction t;
        // The returned count is the number of rows changed. 0 means no row has these keys, so
        // nothing is committed.
        if (gConn.execute(QStringLiteral("update [%1] set %2 where ProjectID = ? and SectionID = ? and WorkID = ?")
                              .arg(QLatin1String(v.table), set),
                          params) == 0) {
            t.rollback();
            MsgBox(QStringLiteral("Work not found."));
            return;
        }
        t.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // The grid is updated only after the commit. The row must lie among the data rows and the grid
    // must reach the labour column, otherwise the save stands but the grid is left alone.
    MsgBox(QStringLiteral("Saved.."));
    const int row = base::toWhole<int>(val(lblrow.Caption()));
    if (row < opener.grid.FixedRows() || row >= opener.grid.Rows() || opener.grid.Cols() <= kLabourRateCol)
        return;
    // The cells show the numbers saved, not the raw box text.
    opener.grid.setTextMatrix(row, kItemRateCol, base::numText(itemRate));
    opener.grid.setTextMatrix(row, kLabourRateCol, base::numText(labourRate));
}

void WorkContractForm::cmdCancel_Click()
{
    Unload();
}

} // namespace contracts
