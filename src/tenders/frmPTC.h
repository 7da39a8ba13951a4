// Tender creation: a project's tender named and dated, and floor by floor the works of
// the floor's estimate that it covers, ticked in a list; saved, renamed or deleted.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"
#include "core/ui/Menu.h"

class frmPTC : public ui::Form {
public:
    frmPTC();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbTenderID;
    ui::Label Label3;
    ui::TextBox txtTName;
    ui::Label Label4;
    ui::DatePicker dtpdot;
    ui::Label Label5;
    ui::ComboBox cmbSectionID;
    ui::Label Label6;
    ui::ComboBox cmbCatID;
    ui::Label Label7;
    ui::ComboBox cmbTypeID;
    ui::Label Label8;
    ui::ListBox cmbWorks;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdDel;
    ui::CommandButton cmdReports;
    ui::CommandButton cmdCancel;
    // The pop-up menu of the bare form.
    ui::Menu mnugrd, mnuSA, mnuCA, mnuSepC, mnuC;

    void prjFill();
    void catFill();
    void typeFill();
    void tndFill();
    void workFill();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseUp(int button, int shift, float x, float y) override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void cmbCatID_Click();
    void cmbTypeID_Click();
    void cmbTenderID_Change();
    void cmbTenderID_KeyPress(int& key);
    void mnuSA_Click();
    void mnuCA_Click();
    void cmdOK_Click();
    void cmdDel_Click();
    void cmdReports_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    // The floor box as a floor number; a blank or non-numeric text is floor 0.
    long floorNumber() const;
    // Unticks every work, then ticks those the stored tender holds on the floor.
    void tickRestore();
    void tickAll(bool on);
};
