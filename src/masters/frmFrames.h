// The frame types of openings. Saving a type makes sure its frame work exists in
// the catalogue.
#pragma once

#include "masters/MasterForm.h"

class frmFrames : public ResourceMaster {
public:
    frmFrames();

    void fFill() { fill(); }

protected:
    void rowSaved() override;
};
