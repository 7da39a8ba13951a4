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
    // The boxes are wide enough for the longest rate name.
    build({
        {Label1, "Label1", QStringLiteral("&%"), {240, 1350, 700, 255}, 3},
        {cmbPer, "cmbPer", {}, {1000, 1320, 1800, 315}, 4, ui::FillOrder},
        {Label3, "Label3", QStringLiteral("&Rate"), {240, 1770, 700, 255}, 5},
        {cmbPrice, "cmbPrice", {}, {1000, 1740, 1800, 315}, 6, ui::FillOrder},
        {cmdAdjust, "cmdAdjust", QStringLiteral("&Adjust"), {1705, 2280, 1095, 375}, 7},
    });
    setClientSize(3040, 2880);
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
