// The project types: a code typed in capitals and a name. Types are added and
// renamed, never deleted: the Delete button is there but never usable.
#pragma once

#include "masters/MasterForm.h"

class frmType : public MasterForm {
public:
    frmType();

    ui::ComboBox cmbTypeID;
    ui::TextBox txtTypeName;

    void typeFill() { fill(); }

    void cmbTypeID_Click() { lookupKey(); }
    void cmbTypeID_KeyPress(int& key) { keyPressed(key); }
    void cmbTypeID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbTypeID_LostFocus() { lookupKey(); }
};
