/*
 * Edits a line of list 2 with length and breadth boxes and no bar box: 0.5 by 0.3, 4 pieces, at
 * unit weight 7.85, gives quantity 0.6 and weight 4.71.
 */
#include "steel/frmEdSLB.h"

#include "core/base/Numbers.h"
#include "core/ui/FlexGrid.h"

using base::numText;
using base::Round;
using base::val;

frmEdSLB::frmEdSLB() : SteelRowEditor("frmEdSLB", 2, WithLength | WithBreadth) {}

// The line keeps its metal and unit weight.
steel::SteelRowEditor::Cells frmEdSLB::cells(ui::FlexGrid& grid, int row)
{
    const double l = val(cmbL.Text()), b = val(cmbB.Text()), nos = val(txtNos.Text());
    const double uw = val(grid.TextMatrix(row, 6));
    return {{1, txtDesc.Text()}, {2, numText(nos)}, {3, numText(l)}, {4, numText(b)},
            {5, numText(Round(l * b * nos, 2))}, {7, numText(Round(l * b * nos * uw, 2))}};
}
