// What the dialogs opened from the works grid's menu read of the works window: its
// grid (rows, selection, work ID in column 0) and its price basis box. Its project and
// floor boxes come through projects::FloorForm.
#pragma once

#include "core/ui/ComboBox.h"
#include "core/ui/FlexGrid.h"

namespace works {

class WorksHost {
public:
    virtual ~WorksHost() = default;
    virtual ui::FlexGrid& worksGrid() = 0; // its grd
    virtual ui::ComboBox& priceBox() = 0;  // its cmbPrice
};

} // namespace works
