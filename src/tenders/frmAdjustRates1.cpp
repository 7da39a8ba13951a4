/*
 * Configures the percentage-adjustment dialog for contract rates. The window in gAdjustForm
 * supplies both the chosen grid rows and the rate owner with its floor. Form_Load fills the
 * percent list and the two base choices, and adjust maps the chosen base to AdjustFrom before
 * calling adjustFinalRates.
 */
#include "tenders/frmAdjustRates1.h"

#include "tenders/frmPCRates.h"
#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "tenders/ContractRates.h"

using namespace ui;

frmAdjustRates1::frmAdjustRates1() : AdjustRatesDialog("frmAdjustRates1")
{
    cmbPrice.KeyPress = on(&frmAdjustRates1::cmbPrice_KeyPress);
}

void frmAdjustRates1::Form_Load()
{
    perFill();
    cmbPrice.Clear();
    // adjust compares against this exact text, so any other text, including an empty box, means
    // the final rate.
    cmbPrice.AddItems({QStringLiteral("Final Rate"), QStringLiteral("Quoted Rate")});
}

void frmAdjustRates1::cmbPrice_KeyPress(int& key)
{
    comboMatch(key);
}

works::WorksGridHost* frmAdjustRates1::rowsHost() const
{
    return dynamic_cast<works::WorksGridHost*>(gAdjustForm);
}

int frmAdjustRates1::adjust(double percent)
{
    auto* rates = dynamic_cast<frmPCRates*>(gAdjustForm);
    // If gAdjustForm is not a contract rates window, the adjustment fails with UiError 424 before
    // anything is read.
    if (!rates)
        throw UiError(424, QStringLiteral("Object required"));
    const auto from = cmbPrice.Text() == QLatin1String("Quoted Rate") ? tenders::AdjustFrom::QuotedRate
                                                                      : tenders::AdjustFrom::FinalRate;
    // Rows without a rates row are passed over; an error leaves every rate as it was.
    return tenders::adjustFinalRates(rates->rateOwner(), rates->floorNumber(), chosenWorks(), percent, from);
}
