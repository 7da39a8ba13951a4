#include "accounts/BillNumberSave.h"

#include "core/base/Numbers.h"
#include "core/ui/FlexGrid.h"

namespace accounts {

void BillNumberSave::offerNumber(long next)
{
    cmbBillNo.setText(base::numText(double(next)));
}

QString BillNumberSave::numberText() const
{
    return cmbBillNo.Text();
}

// A bill without a number, or numbered with blanks only, would show as an empty entry
// in the reprint lists and print without a number; one on two lines could not be chosen
// there.
bool BillNumberSave::entriesComplete()
{
    return numberGiven(cmbBillNo, QStringLiteral("Bill No"));
}

double BillNumberSave::linesTotal(const ui::FlexGrid* grid)
{
    if (!grid)
        return 0;
    double sum = 0;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        sum += base::val(grid->TextMatrix(r, grid->Cols() - 1));
    // each line holding whole hundredths, rounding drops only what adding in binary left over
    return base::Round(base::finite(sum), 2);
}

double BillNumberSave::shownNet() const
{
    return base::finite(base::Round(net(), 2));
}

void BillNumberSave::showNet(ui::Label& box)
{
    box.setCaption(QString());
    box.setCaption(base::format00(shownNet()));
}

} // namespace accounts
