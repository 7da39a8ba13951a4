// The work categories: the upper level of the works' classification, each a
// number, a name and a free description.
#pragma once

#include "masters/MasterForm.h"

class frmWorkCats : public NamedMaster {
public:
    frmWorkCats();

    ui::TextBox txtDesc;

    // True while the number shown names no category.
    bool& isNewCat = isNew;

    // Fills the number and name lists (of categories, despite the name).
    void typeFill() { fill(); }
};
