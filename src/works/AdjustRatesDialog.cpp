/*
 * Builds the rate-adjustment dialog that all members share: a percentage box, a rate box and an
 * Adjust button. Adjust runs adjustRates, which first asks the member's adjustable(). It then
 * reads the percentage, refuses anything that is no number or is below -100, and passes the value
 * to the member's adjust(). On success the dialog reports whether a rate changed and unloads.
 * Every refusal or error goes through one path that shows the message, puts the focus back in the
 * percentage box and leaves the dialog open.
 */
#include "works/AdjustRatesDialog.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Value.h"
#include "core/ui/Runtime.h"

#include <stdexcept>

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
    // The list holds 201 whole numbers, -100 through 100; a decimal such as 2.5 can only be typed.
    for (int p = -100; p <= 100; ++p)
        cmbPer.AddItem(QString::number(p));
}

void AdjustRatesDialog::cmbPer_KeyPress(int& key)
{
    // No type-ahead: a list item completed from "-5" would be "-59", adjusted by unseen.
    keyNumeric(key);
}

void AdjustRatesDialog::cmdAdjust_Click()
{
    adjustRates();
}

void AdjustRatesDialog::adjustRates()
{
    if (!adjustable())
        return;
    // Each refusal returns through this lambda, so the dialog never unloads after a message and
    // the user can correct the percentage at once.
    const auto refuse = [this](const QString& message) {
        ui::MsgBox(message);
        cmbPer.SetFocus();
    };
    double per = 0;
    try {
        // The two catches tell text that is no number apart from a number too large; for the
        // latter the exception's own text is shown.
        per = base::toNumber(cmbPer.Text());
    } catch (const std::invalid_argument&) {
        return refuse(QStringLiteral("The percentage must be a number."));
    } catch (const std::overflow_error& e) {
        return refuse(QString::fromUtf8(e.what()));
    }
    // A rate lowered by more than itself would turn negative.
    if (per < -100)
        return refuse(QStringLiteral("The percentage can't be less than -100."));
    int changed = 0;
    try {
        // adjust writes in one transaction, so an exception here, database or overflow, leaves
        // every rate as it was and is shown through db::describe.
        changed = adjust(per);
    } catch (const std::exception& e) {
        return refuse(db::describe(e));
    }
    // Both outcomes unload the dialog, including a percentage of 0 that leaves every rate as it
    // was.
    ui::MsgBox(changed > 0 ? QStringLiteral("Rate Adjusted.") : QStringLiteral("No rate was changed."));
    Unload();
}

} // namespace works
