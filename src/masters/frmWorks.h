// The works catalogue: each work with its number, name, descriptions, unit,
// measurement kind, type and entered rate levels, and the analysed rates shown
// beside them. A steel work is saved with its painting work. Opened as a picker
// from the works grids, it hands back the name it shows.
#pragma once

#include "masters/MasterForm.h"

class frmWorks : public MasterForm {
public:
    frmWorks();

    ui::ComboBox cmbWorkID;
    ui::CommandButton Command1;
    ui::ComboBox txtWorkName;
    ui::TextBox txtWorkDesc;
    ui::TextBox txtBDesc;
    ui::TextBox txtRate;
    ui::TextBox txtMRate;
    ui::TextBox txtCRate;
    ui::TextBox txtPWDRate;
    ui::TextBox txtConfRate;
    ui::TextBox txtMatRate;
    ui::TextBox txtLRate;
    ui::ComboBox cmbUnit;
    ui::ComboBox cmbMeasurement;
    ui::ComboBox cmbTypeID;
    ui::CommandButton cmdElipse;
    ui::CheckBox chkDisc;
    ui::CommandButton cmdRA;
    ui::Menu mnuWorks;
    ui::Menu mnuCopy;
    ui::Menu mnuPaste;
    ui::Menu mnuC;

    // True while the number shown names no work.
    bool& isNewWork = isNew;
    // The next save shows no success message (the rate analysis saves first).
    bool quietSave = false;
    // The work Copy took; 0 at every load.
    long long copiedWorkID = 0;

    void workFill() { fill(); }
    void typeFill() { fillLookup(cmbTypeID); }

    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseUp(int button, int shift, float x, float y) override;

    void cmbWorkID_Click() { lookupKey(); }
    void cmbWorkID_KeyPress(int& key) { keyPressed(key); }
    void cmbWorkID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbWorkID_LostFocus() { keyLeft(); }
    void Command1_Click();
    void txtWorkName_Click() { descPicked(); }
    void txtWorkName_KeyPress(int& key) { descPressed(key); }
    void txtWorkName_LostFocus() { descLeft(); }
    void txtMRate_KeyPress(int& key);
    void txtCRate_KeyPress(int& key);
    void txtPWDRate_KeyPress(int& key);
    void txtConfRate_KeyPress(int& key);
    void txtMatRate_Change();
    void txtLRate_Change();
    void cmbUnit_KeyPress(int& key);
    void cmbMeasurement_KeyPress(int& key);
    void cmbTypeID_KeyPress(int& key);
    void cmdElipse_Click();
    void cmdSave_Click() override;
    // Saves the work quietly and, once it is stored, opens its rate analysis.
    void cmdRA_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuC_Click() {}

protected:
    void design() override;
    // The painting work of a steel work, in the save's transaction.
    void rowSaved() override;

private:
    void showCost();
};
