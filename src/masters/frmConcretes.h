// The concrete member types with their steel requirement. Saving a type makes
// sure its four RCC works exist in the catalogue.
#pragma once

#include "masters/MasterForm.h"

class frmConcretes : public ResourceMaster {
public:
    frmConcretes();

    ui::TextBox txtSR;

    void concFill() { fill(); }
    void txtSR_KeyPress(int& key);

protected:
    void rowSaved() override;
};
