#include "works/AdjustRatesDialog.h"

#include "core/KeyRoutines.h"

namespace works {

AdjustRatesDialog::AdjustRatesDialog(const char* name) : ApplyToDialog(name)
{
    cmbPer.KeyPress = on(&AdjustRatesDialog::cmbPer_KeyPress);
    cmdAdjust.Click = on(&AdjustRatesDialog::cmdAdjust_Click);
}

void AdjustRatesDialog::design()
{
    setCaption(QStringLiteral("Adjust Rates"));
    buildApplyTo(240, 180, 0);
    build({
        {Label1, "Label1", QStringLiteral("&%"), {240, 1350, 900, 255}, 3},
        {cmbPer, "cmbPer", {}, {1200, 1320, 1340, 315}, 4, ui::FillOrder},
        {Label3, "Label3", QStringLiteral("&Rate"), {240, 1770, 900, 255}, 5},
        {cmbPrice, "cmbPrice", {}, {1200, 1740, 1340, 315}, 6, ui::FillOrder},
        {cmdAdjust, "cmdAdjust", QStringLiteral("&Adjust"), {1445, 2280, 1095, 375}, 7},
    });
    setClientSize(2780, 2880);
}

void AdjustRatesDialog::perFill()
{
    cmbPer.Clear();
    for (int p = -100; p <= 100; ++p)
        cmbPer.AddItem(QString::number(p));
}

void AdjustRatesDialog::cmbPer_KeyPress(int& key)
{
    comboComplete(key);
    keyNumeric(key);
}

void AdjustRatesDialog::cmdAdjust_Click()
{
    adjustRates();
}

} // namespace works
