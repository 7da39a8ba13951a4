// The finish types of floors, skirtings and walls. Saving a type makes sure its
// four finishing and skirting works exist in the catalogue.
#pragma once

#include "masters/MasterForm.h"

class frmFloorings : public ResourceMaster {
public:
    frmFloorings();

    void fFill() { fill(); }

protected:
    void rowSaved() override;
};
