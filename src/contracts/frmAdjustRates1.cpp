/*
 * Runs the rate adjustment dialog over the contract rates window handed over in gAdjustForm. The
 * apply-to part built by ApplyToDialog supplies the chosen works, while two combos give the
 * percentage and the base rate. adjustRates passes these to tenders::adjustFinalRates along with
 * the rates window's owner and floor. On success it reports and unloads; on any std::exception it
 * shows the described error and stays open.
 */
#include "contracts/frmAdjustRates1.h"

#include "contracts/frmPCRates.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "tenders/ContractRates.h"

using namespace ui;

frmAdjustRates1::frmAdjustRates1() : ApplyToDialog("frmAdjustRates1")
{
    cmbPer.KeyPress = on(&frmAdjustRates1::cmbPer_KeyPress);
    cmbPrice.KeyPress = on(&frmAdjustRates1::cmbPrice_KeyPress);
    cmdAdjust.Click = on(&frmAdjustRates1::cmdAdjust_Click);
}

void frmAdjustRates1::design()
{
    setCaption(QStringLiteral("Adjust Rates"));
    // The apply-to block comes first at tab 0, so the controls here start at tab 3.
    buildApplyTo(240, 180, 0);
    build({
        {Label1, "Label1", QStringLiteral("&%"), {240, 1350, 900, 255}, 3},
        {cmbPer, "cmbPer", {}, {1200, 1320, 1340, 315}, 4, FillOrder},
        {Label3, "Label3", QStringLiteral("&Rate"), {240, 1770, 900, 255}, 5},
        {cmbPrice, "cmbPrice", {}, {1200, 1740, 1340, 315}, 6, FillOrder},
        {cmdAdjust, "cmdAdjust", QStringLiteral("&Adjust"), {1445, 2280, 1095, 375}, 7},
    });
    setClientSize(2780, 2880);
}

void frmAdjustRates1::Form_Load()
{
    perFill();
    cmbPrice.Clear();
    // Cleared first so a reload does not list the entries twice.
    cmbPrice.AddItems({QStringLiteral("Final Rate"), QStringLiteral("Quoted Rate")});
}

void frmAdjustRates1::perFill()
{
    percentFill(cmbPer);
}

void frmAdjustRates1::cmbPer_KeyPress(int& key)
{
    percentKey(key);
}

void frmAdjustRates1::cmbPrice_KeyPress(int& key)
{
    comboMatch(key);
}

void frmAdjustRates1::cmdAdjust_Click()
{
    adjustRates();
}

works::WorksGridHost* frmAdjustRates1::rowsHost() const
{
    // Null when gAdjustForm is not a works grid host.
    return dynamic_cast<works::WorksGridHost*>(gAdjustForm);
}

void frmAdjustRates1::adjustRates()
{
    // The rates window is required for its owner and floor; any other window throws UiError 424.
    auto* rates = dynamic_cast<frmPCRates*>(gAdjustForm);
    if (!rates)
        throw UiError(424, QStringLiteral("Object required"));
    const double per = base::val(cmbPer.Text()); // a blank box is 0 %
    // Any text other than exactly "Quoted Rate", blank included, adjusts from the final rate.
    const auto from = cmbPrice.Text() == QLatin1String("Quoted Rate") ? tenders::AdjustFrom::QuotedRate
                                                                      : tenders::AdjustFrom::FinalRate;
    try {
        // Rows without a rates row are passed over; an error leaves every rate as it was.
        tenders::adjustFinalRates(rates->rateOwner(), rates->floorNumber(), chosenWorks(), per, from);
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Rate Adjusted."));
    Unload();
}
