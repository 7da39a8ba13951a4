// The masonry item types of the wall sections (excavation, PCC, foundation,
// basement, wall and the user's own).
#pragma once

#include "masters/MasterForm.h"

class frmMasonries : public ResourceMaster {
public:
    frmMasonries();

    void structFill() { fill(); }
};
