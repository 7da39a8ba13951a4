/*
 * Configures the row editor for the concrete members grid: member-size presets, size lists kept
 * sorted, and a 50-character cap on the description and count.
 */
#include "components/frmEdConcretes.h"

#include "components/Presets.h"
#include "components/frmPConcretes.h"

frmEdConcretes::frmEdConcretes()
    : RowEditor("frmEdConcretes", {.presets = components::memberSizes(),
                                   .sortedLists = true,
                                   .maxLength = 50,
                                   .grid = []() -> ui::FlexGrid& { return ui::form<frmPConcretes>().grd; }})
{
}
