// What the dialogs opened from a works grid's menu read of the window that opened
// them: its grid (rows, selection, work ID in column 0), and for the works windows
// also their price basis box. Their project and floor boxes come through
// projects::FloorForm.
#pragma once

#include "core/ui/ComboBox.h"
#include "core/ui/FlexGrid.h"

namespace works {

// A window whose grid lists works, the work ID in column 0.
class WorksGridHost {
public:
    virtual ~WorksGridHost() = default;
    virtual ui::FlexGrid& worksGrid() = 0; // its grd
};

// A works window: its grid and its price basis.
class WorksHost : public WorksGridHost {
public:
    virtual ui::ComboBox& priceBox() = 0; // its cmbPrice
};

} // namespace works
