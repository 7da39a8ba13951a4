#include "tenders/frmAdjustRates1.h"

#include "tenders/frmPCRates.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Value.h"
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

void frmAdjustRates1::adjustRates()
{
    auto* rates = dynamic_cast<frmPCRates*>(gAdjustForm);
    if (!rates)
        throw UiError(424, QStringLiteral("Object required"));
    const double per = base::val(cmbPer.Text()); // a blank box is 0 %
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
