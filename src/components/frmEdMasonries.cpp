/*
 * Masonry row editor over frmPSectionsN's grid, with preset lists in fill order and no length cap.
 * Changing or picking a breadth appends two suggested lengths drawn from the walls window's
 * figures.
 */
#include "components/frmEdMasonries.h"

#include "components/Presets.h"
#include "components/frmPSectionsN.h"
#include "core/base/Numbers.h"

using base::numText;
using base::Round;
using base::val;

frmEdMasonries::frmEdMasonries()
    : RowEditor("frmEdMasonries", {.presets = components::memberSizes(),
                                   .sortedLists = false,
                                   .maxLength = 0,
                                   .grid = []() -> ui::FlexGrid& { return ui::form<frmPSectionsN>().grd; }})
{
    cmbB.Change = on(&frmEdMasonries::cmbB_Change);
    cmbB.Click = on(&frmEdMasonries::cmbB_Click);
}

void frmEdMasonries::cmbB_Change()
{
    // Only while the walls window is open: there is nothing to suggest from otherwise.
    frmPSectionsN* walls = ui::existing<frmPSectionsN>();
    if (!walls || !walls->loaded())
        return;
    const double cl = val(walls->txtCL.Text());
    // A zero CL figure gives no suggestion.
    if (cl == 0)
        return;
    const double b = val(cmbB.Text());
    // The main length is CL minus breadth × MJn / 2; with CL 20, breadth 0.23 and MJn 4 that is 20
    // - 0.46 = 19.54.
    const double mainLength = Round(cl - b * val(walls->txtMJn.Text()) / 2, 2);
    const double subLength = Round(val(walls->txtSCL.Text()) - b * val(walls->txtSJn.Text()) / 2, 2);
    // Each change appends two more items, so the list grows with every breadth change.
    cmbL.AddItem(numText(mainLength));
    cmbL.AddItem(numText(subLength));
    // The main length is also put in the box as the current value.
    cmbL.setText(numText(mainLength));
}
