#include "accounts/BillNumberSave.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/ui/Runtime.h"

namespace accounts {

void BillNumberSave::offerNumber(long next)
{
    cmbBillNo.setText(base::numText(double(next)));
}

QString BillNumberSave::numberText() const
{
    return cmbBillNo.Text();
}

// A bill without a number would show as an empty entry in the reprint lists; one on
// two lines could not be chosen there.
bool BillNumberSave::entriesComplete()
{
    if (cmbBillNo.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Bill No can't be blank."));
        cmbBillNo.SetFocus();
        return false;
    }
    return oneLineText(cmbBillNo, QStringLiteral("Bill No"));
}

} // namespace accounts
