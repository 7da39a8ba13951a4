// The opening types: doors, windows and ventilators with their size and frame. The
// area and the frame's total length follow the length and height as they change,
// the frame by the rule the name's pattern selects.
#pragma once

#include "masters/MasterForm.h"

class frmStructures : public MasterForm {
public:
    frmStructures();

    ui::ComboBox cmbStructID;
    ui::ComboBox txtStructName;
    ui::TextBox txtL;
    ui::TextBox txtH;
    ui::TextBox txtArea;
    ui::TextBox txtFL;
    ui::TextBox txtFB;
    ui::TextBox txtFH;

    // True while the number shown names no opening type.
    bool& isNewOpening = isNew;

    void structFill() { fill(); }
    // Area = length x height; the frame's total length by the name's pattern; both
    // in two decimals. A size too large for a number changes neither.
    void frameLengthRule();

    void cmbStructID_Click() { lookupKey(); }
    void cmbStructID_KeyPress(int& key) { keyPressed(key); }
    void cmbStructID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbStructID_LostFocus() { keyLeft(); }
    void txtStructName_Click() { descPicked(); }
    void txtStructName_KeyPress(int& key) { descPressed(key); }
    void txtStructName_LostFocus() { descLeft(); }
    void txtL_Change() { frameLengthRule(); }
    void txtH_Change() { frameLengthRule(); }
    void txtL_KeyPress(int& key);
    void txtH_KeyPress(int& key);
    void txtArea_KeyPress(int& key);
};
