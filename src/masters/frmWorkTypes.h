// The work types: the lower level of the works' classification, each in a
// category chosen by its name. Opened as a picker from the works catalogue, it
// hands back the name it shows.
#pragma once

#include "masters/MasterForm.h"

class frmWorkTypes : public NamedMaster {
public:
    frmWorkTypes();

    ui::TextBox txtDesc;
    ui::ComboBox cmbCatID;
    ui::CommandButton cmdElipse;

    // True while the number shown names no type.
    bool& isNewType = isNew;

    // Fills the type number and name lists.
    void typeFill() { fill(); }
    // Fills the category list.
    void catFill() { fillLookup(cmbCatID); }

    void cmbCatID_KeyPress(int& key);
    // The categories; what is added there reaches the category list only when
    // this window is opened again.
    void cmdElipse_Click();
};
