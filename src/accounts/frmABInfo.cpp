/*
 * Runs the line dialog of the additional bill. The user picks a labour from the master or types a
 * free item, and the quantity, rate and tax give the amount shown. On OK the line is appended as
 * tab-separated cells to the grd of the window held in gCaller, and the fields are cleared so the
 * dialog stays open for the next line. Leaving or clicking txtDesc looks its text up in Labours to
 * fill the number, unit and rate, and each change of quantity, rate or tax recomputes the amount.
 */
#include "accounts/frmABInfo.h"

#include "accounts/BillForm.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"
#include "masters/frmLabours.h"

#include <cmath>
#include <stdexcept>

using namespace ui;
using base::numText;
using base::val;

frmABInfo::frmABInfo() : Form("frmABInfo")
{
    txtDesc.LostFocus = on(&frmABInfo::txtDesc_LostFocus);
    txtDesc.Click = on(&frmABInfo::txtDesc_LostFocus);
    txtDesc.KeyPress = [](int& key) { comboComplete(key); };
    lblUnit.KeyPress = [](int& key) { comboComplete(key); };
    for (TextBox* box : {&txtQty, &txtRate, &txtTax})
        box->Change = on(&frmABInfo::txtRate_Change);
    for (TextBox* box : {&txtQty, &txtRate, &txtTax, &lblAmount})
        box->KeyPress = [](int& key) { keyNumeric(key); };
    cmdEl.Click = on(&frmABInfo::cmdEl_Click);
    cmdOK.Click = on(&frmABInfo::cmdOK_Click);
    cmdCancel.Click = on(&frmABInfo::cmdCancel_Click);
}

void frmABInfo::design()
{
    setCaption(QStringLiteral("Item Info"));
    constexpr int left = 120, lw = 1200, field = 1440, fw = 3600, nw = 1600, h = 315, lh = 255, lo = 30, pitch = 420;
    // Rows are 420 apart from 120: row(3) = 120 + 3 × 420 = 1380.
    auto row = [](int k) { return 120 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("&ID"), {left, row(0) + lo, lw, lh}, 20},
        {lblID, "lblID", {}, {field, row(0), nw, h}, 21},
        {Label2, "Label2", QStringLiteral("Item"), {left, row(1) + lo, lw, lh}, 22},
        {txtDesc, "txtDesc", {}, {field, row(1), fw - 420, h}, 0, FillOrder},
        {cmdEl, "cmdEl", QStringLiteral("..."), {field + fw - 360, row(1), 360, h}, 9, NoTabStop,
         QStringLiteral("Labours")},
        {Label3, "Label3", QStringLiteral("&Quantity"), {left, row(2) + lo, lw, lh}, 23},
        {txtQty, "txtQty", {}, {field, row(2), nw, h}, 1, AlignRight},
        {Label4, "Label4", QStringLiteral("&Unit"), {left, row(3) + lo, lw, lh}, 24},
        {lblUnit, "lblUnit", {}, {field, row(3), nw, h}, 2},
        {Label5, "Label5", QStringLiteral("&Rate"), {left, row(4) + lo, lw, lh}, 25},
        {txtRate, "txtRate", {}, {field, row(4), nw, h}, 3, AlignRight},
        {Label6, "Label6", QStringLiteral("&Tax"), {left, row(5) + lo, lw, lh}, 26},
        {txtTax, "txtTax", {}, {field, row(5), nw, h}, 4, AlignRight},
        {Label7, "Label7", QStringLiteral("&Amount"), {left, row(6) + lo, lw, lh}, 27},
        {lblAmount, "lblAmount", {}, {field, row(6), nw, h}, 5, AlignRight},
        {Label8, "Label8", QStringLiteral("&Date"), {left, row(7) + lo, lw, lh}, 28},
        {dtpdod, "dtpdod", QStringLiteral("dd MMMM yyyy"), {field, row(7), 2400, h}, 6},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {field + fw - 2550, row(8) + 60, 1215, 390}, 7, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {field + fw - 1215, row(8) + 60, 1215, 390}, 8, Cancel},
    });
    // The fixed unit choices. A labour's own unit is written as text and need not be one of them.
    lblUnit.AddItems({QStringLiteral("Days"), QStringLiteral("L.S."), QStringLiteral("Nos")});
    setClientSize(field + fw + 240, row(8) + 60 + 390 + 240);
}

void frmABInfo::matFill()
{
    const QStringList names = db::texts(QStringLiteral("select [Desc] from [Labours] order by rowid"));
    txtDesc.Clear();
    txtDesc.AddItems(names);
}

void frmABInfo::Form_Activate()
{
    // The labour list is refilled on each activation, so a labour added through cmdEl's frmLabours
    // appears once the dialog regains focus; the date is reset to today at the same time.
    matFill();
    if (!gRightMasters)
        cmdEl.setEnabled(false);
    dtpdod.setValue(Now().date());
    setBackColor(gBgColor);
}

// A labour of the master offers its number, unit and wage; a free item has neither
// number nor rate.
void frmABInfo::txtDesc_LostFocus()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select LabourID, Unit, Wage from [Labours] where [Desc] = ? order by rowid"),
            {txtDesc.Text()}, db::Recordset::ForwardOnly);
    // No match means a free item: the number and rate are cleared, while the unit and quantity the
    // user chose are kept.
    if (rs.eof()) {
        lblID.setCaption(QString());
        txtRate.setText(QString());
        return;
    }
    // When several labours share a description, the first by rowid is taken.
    const db::Value id = rs.field(0), unit = rs.field(1), wage = rs.field(2);
    lblID.setCaption(id.isNull() ? QString() : numText(id.toDouble()));
    lblUnit.setText(unit.isNull() ? QString() : unit.toString());
    // The quantity is cleared only when a labour matched, so a new labour starts from an empty
    // quantity.
    txtQty.setText(QString());
    txtRate.setText(wage.isNull() ? QString() : numText(wage.toDouble()));
}

void frmABInfo::txtRate_Change()
{
    lblAmount.setText(QString());
    lblAmount.setText(numText(amount()));
}

// The quantity at the rate with its tax, rounded as every bill line is; too large to
// hold is refused, as it would be added to the bill as 0.
double frmABInfo::amount() const
{
    // With quantity 10, rate 500 and tax 18, the unit price is 500 + 500 × 18 × 0.01 = 590, and
    // billAmount gives the line from 10 × 590.
    const double rate = val(txtRate.Text());
    return accounts::billAmount(val(txtQty.Text()), rate + rate * val(txtTax.Text()) * 0.01);
}

void frmABInfo::cmdEl_Click()
{
    form<frmLabours>().showModal();
}

void frmABInfo::cmdOK_Click()
{
    if (txtDesc.Text().isEmpty()) {
        MsgBox(QStringLiteral("Select an Item"));
        txtDesc.SetFocus();
        return;
    }
    // A blank, zero or negative quantity becomes 1 before the line is made.
    if (val(txtQty.Text()) <= 0)
        txtQty.setText(QStringLiteral("1"));
    // Called for its refusal only. The amount cell below is taken from lblAmount, which may have
    // been typed over.
    amount(); // refuses a quantity and rate too large to hold
    // The grid is looked up by its name in whichever window gCaller holds. Without one, the OK
    // raises a logic_error instead of adding the line.
    auto* grid = gCaller ? dynamic_cast<FlexGrid*>(gCaller->control(QStringLiteral("grd"))) : nullptr;
    if (!grid)
        throw std::logic_error("The item dialog was opened by a window without a bill grid.");
    // The cells follow the bill grid's column order (Date, ID, Item, Unit, Qty, Rate, Tax,
    // Amount). An empty date falls back to today.
    const QStringList cells{db::formatShortDate(dtpdod.Value().value_or(Now().date())),
                            numText(val(lblID.Caption())),
                            txtDesc.Text(),
                            lblUnit.Text(),
                            numText(val(txtQty.Text())),
                            numText(val(txtRate.Text())),
                            numText(val(txtTax.Text())),
                            // an amount typed over the computed one is rounded as the line is made
                            numText(base::Round(val(lblAmount.Text()), 2))};
    grid->AddItem(cells.join(QLatin1Char('\t')), grid->Rows() - 1);
    // The entry fields are cleared and the focus goes back to the item for the next line. The unit
    // and date are kept.
    txtDesc.setText(QString());
    lblID.setCaption(QString());
    txtQty.setText(QString());
    txtRate.setText(QString());
    txtTax.setText(QString());
    lblAmount.setText(QString());
    txtDesc.SetFocus();
}

void frmABInfo::cmdCancel_Click()
{
    Unload();
}
