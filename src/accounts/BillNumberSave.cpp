#include "accounts/BillNumberSave.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/ui/FlexGrid.h"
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

double BillNumberSave::linesTotal(const ui::FlexGrid* grid)
{
    if (!grid)
        return 0;
    double sum = 0;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        sum += base::val(grid->TextMatrix(r, grid->Cols() - 1));
    return base::val(base::numText(base::finite(sum)));
}

double BillNumberSave::shownNet() const
{
    return netRounded_ ? base::Round(net(), 2) : net();
}

void BillNumberSave::showNet(ui::Label& box, bool rounded)
{
    box.setCaption(QString());
    netRounded_ = rounded;
    box.setCaption(base::format00(shownNet()));
}

} // namespace accounts
