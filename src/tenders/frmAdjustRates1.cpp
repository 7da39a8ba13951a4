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
    const auto refuse = [this](const QString& message) {
        MsgBox(message);
        cmbPer.SetFocus();
    };
    const std::optional<double> per = base::parseNumber(cmbPer.Text());
    if (!per)
        return refuse(QStringLiteral("The percentage must be a number."));
    // A rate lowered by more than itself would turn negative.
    if (*per < -100)
        return refuse(QStringLiteral("The percentage can't be less than -100."));
    const auto from = cmbPrice.Text() == QLatin1String("Quoted Rate") ? tenders::AdjustFrom::QuotedRate
                                                                      : tenders::AdjustFrom::FinalRate;
    int changed = 0;
    try {
        // Rows without a rates row are passed over; an error leaves every rate as it was.
        changed = tenders::adjustFinalRates(rates->rateOwner(), rates->floorNumber(), chosenWorks(), *per, from);
    } catch (const std::exception& e) {
        return refuse(db::describe(e));
    }
    MsgBox(changed > 0 ? QStringLiteral("Rate Adjusted.") : QStringLiteral("No rate was changed."));
    Unload();
}
