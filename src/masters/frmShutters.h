// The shutter types of openings with their painting factor. Saving a type makes
// sure its shutter work exists in the catalogue.
#pragma once

#include "masters/MasterForm.h"

class frmShutters : public ResourceMaster {
public:
    frmShutters();

    ui::TextBox txtMF;

    void sFill() { fill(); }
    void txtMF_KeyPress(int& key);

protected:
    void rowSaved() override;
};
