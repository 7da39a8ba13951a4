#include "steel/frmEdSNos.h"

#include "core/base/Numbers.h"
#include "core/ui/FlexGrid.h"

using base::numText;
using base::Round;
using base::val;

frmEdSNos::frmEdSNos() : SteelRowEditor("frmEdSNos", 3, 0) {}

// The line keeps its metal and unit weight; a unit weight that is no number is an error.
steel::SteelRowEditor::Cells frmEdSNos::cells(ui::FlexGrid& grid, int row)
{
    const double nos = val(txtNos.Text());
    const double uw = base::toNumber(grid.TextMatrix(row, 4));
    return {{1, txtDesc.Text()}, {2, numText(nos)}, {3, numText(Round(nos, 2))}, {5, numText(Round(nos * uw, 2))}};
}
