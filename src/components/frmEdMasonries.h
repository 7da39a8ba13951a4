// The row editor of a floor's masonry items: it writes into the masonry list of the
// walls window and suggests, at every change of the breadth, the main and partition
// wall lengths at that breadth.
#pragma once

#include "components/RowEditor.h"

class frmEdMasonries : public components::RowEditor {
public:
    frmEdMasonries();

    // The length suggestion: two more entries at the end of the length list.
    void cmbB_Change();
    void cmbB_Click() { cmbB_Change(); }
};
