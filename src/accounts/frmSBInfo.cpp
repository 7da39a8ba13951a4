/*
 * The line dialog for a bill grid. It shows one work's measured, billed and balance quantities and
 * takes the quantity and rate billed now. The amount label follows every keystroke in either box.
 * On OK it writes quantity, rate and amount into the opener's grid row and recomputes the opener's
 * total label. The target row comes from the hidden lblrow label, and the opener is reached
 * through gCaller.
 */
#include "accounts/frmSBInfo.h"

#include "accounts/BillForm.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"

#include <cmath>
#include <stdexcept>

using namespace ui;
using base::numText;
using base::val;

// Both boxes take only numeric keys. A change in either box recomputes the amount.
frmSBInfo::frmSBInfo() : Form("frmSBInfo")
{
    txtQty.Change = on(&frmSBInfo::txtQty_Change);
    txtRate.Change = on(&frmSBInfo::txtRate_Change);
    txtQty.KeyPress = [](int& key) { keyNumeric(key); };
    txtRate.KeyPress = [](int& key) { keyNumeric(key); };
    cmdOK.Click = on(&frmSBInfo::cmdOK_Click);
    cmdCancel.Click = on(&frmSBInfo::cmdCancel_Click);
}

void frmSBInfo::design()
{
    setCaption(QStringLiteral("Billing Info"));
    // Each row sits pitch below the last, so row(5) = 120 + 5 * 420 = 2220. Labels are offset lo
    // down so their text lines up with the taller fields beside them.
    constexpr int left = 120, lw = 1800, field = 2040, fw = 3600, h = 315, lh = 255, lo = 30, pitch = 420;
    auto row = [](int k) { return 120 + k * pitch; };
    // Only the two boxes and two buttons get tab indexes 0 to 3, so Tab runs quantity, rate, OK,
    // Cancel. The labels follow from index 20 on.
    build({
        {Label1, "Label1", QStringLiteral("Work ID"), {left, row(0) + lo, lw, lh}, 20},
        {lblWorkID, "lblWorkID", {}, {field, row(0), fw, h}, 21},
        {Label2, "Label2", QStringLiteral("Name"), {left, row(1) + lo, lw, lh}, 22},
        {lblWorkName, "lblWorkName", {}, {field, row(1), fw, h}, 23},
        {Label3, "Label3", QStringLiteral("Quantity Measured"), {left, row(2) + lo, lw, lh}, 24},
        {lblQM, "lblQM", {}, {field, row(2), fw, h}, 25},
        {Label4, "Label4", QStringLiteral("Allready Billed"), {left, row(3) + lo, lw, lh}, 26},
        {lblQB, "lblQB", {}, {field, row(3), fw, h}, 27},
        {Label5, "Label5", QStringLiteral("Balance"), {left, row(4) + lo, lw, lh}, 28},
        {lblBalance, "lblBalance", {}, {field, row(4), fw, h}, 29},
        {Label6, "Label6", QStringLiteral("Now Billing"), {left, row(5) + lo, lw, lh}, 30},
        {txtQty, "txtQty", {}, {field, row(5), 1800, h}, 0},
        {Label7, "Label7", QStringLiteral("Unit"), {field + 1900, row(5) + lo, 500, lh}, 31},
        {lblUnit, "lblUnit", {}, {field + 2450, row(5), fw - 2450, h}, 32},
        {Label8, "Label8", QStringLiteral("Rate"), {left, row(6) + lo, lw, lh}, 33},
        {txtRate, "txtRate", {}, {field, row(6), 1800, h}, 1},
        {Label9, "Label9", QStringLiteral("Amount"), {left, row(7) + lo, lw, lh}, 34},
        {lblAmount, "lblAmount", {}, {field, row(7), 1800, h}, 35},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {field + fw - 2550, row(8) + 60, 1215, 390}, 2, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {field + fw - 1215, row(8) + 60, 1215, 390}, 3, Cancel},
        {lblrow, "lblrow", {}, {left, row(8) + 60, 600, lh}, 36, Hidden},
    });
    // Width = 2040 + 3600 + 240 = 5880. Height = row(8) + 60 + 390 + 240 = 3480 + 690 = 4170,
    // which leaves a margin below the buttons.
    setClientSize(field + fw + 240, row(8) + 60 + 390 + 240);
}

void frmSBInfo::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmSBInfo::txtQty_Change()
{
    // Quantity and rate feed the same amount, so the quantity handler just reuses the rate
    // handler.
    txtRate_Change();
}

void frmSBInfo::txtRate_Change()
{
    lblAmount.setCaption(QString());
    lblAmount.setCaption(numText(amount()));
}

namespace {

// A box's number as the grid holds it once written, and so as the bill stores it and
// prints its amount from.
double held(const TextBox& box)
{
    return val(numText(val(box.Text())));
}

} // namespace

// The quantity at the rate as the row will hold them, rounded as every bill line is; too
// large to hold is refused, as it would be written into the grid as 0.
double frmSBInfo::amount() const
{
    return accounts::billAmount(held(txtQty), held(txtRate));
}

void frmSBInfo::cmdOK_Click()
{
    const double qty = held(txtQty), lineAmount = amount();
    // A quantity equal to the balance is accepted; only a larger one is refused. For example, with
    // a balance of 10, a quantity of 10 passes and 10.5 does not.
    if (val(lblBalance.Caption()) < qty) {
        MsgBox(QStringLiteral("Quantity exceeds Measurements."));
        txtQty.SetFocus();
        txtQty.selectAll();
        return;
    }
    // The opener's controls are looked up by name. A window without a grd grid and an lblTot label
    // cannot take the line, and that is raised as an exception rather than shown as a message.
    auto* grid = gCaller ? dynamic_cast<FlexGrid*>(gCaller->control(QStringLiteral("grd"))) : nullptr;
    auto* total = gCaller ? dynamic_cast<Label*>(gCaller->control(QStringLiteral("lblTot"))) : nullptr;
    if (!grid || !total)
        throw std::logic_error("The line dialog was opened by a window without a bill grid.");
    // The row index travels as the hidden label's text and is turned back into an int here.
    const int r = base::toWhole<int>(val(lblrow.Caption()));
    // In the sub-contract bill's titles, columns 7 and 8 are Qty Billing and Rate. The amount
    // always goes to the last column.
    grid->setTextMatrix(r, 7, numText(qty));
    grid->setTextMatrix(r, 8, numText(held(txtRate)));
    grid->setTextMatrix(r, grid->Cols() - 1, numText(lineAmount));
    // The total is summed afresh over every row below the fixed rows, so lines edited earlier
    // count at the values they now hold.
    double sum = 0;
    for (int i = grid->FixedRows(); i < grid->Rows(); ++i)
        sum += val(grid->TextMatrix(i, grid->Cols() - 1));
    total->setCaption(numText(sum));
    Unload();
}

void frmSBInfo::cmdCancel_Click()
{
    Unload();
}
