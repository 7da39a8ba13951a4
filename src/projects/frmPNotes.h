// The footer notes of a project's reports: five texts kept in its row.
#pragma once

#include "core/ui/Controls.h"

#include <array>

class frmPNotes : public ui::Form {
public:
    frmPNotes();

    ui::Label lblProjectID;
    ui::ComboBox cmbProjectID;
    ui::Label lblFN1;
    ui::TextBox txtFN1;
    ui::Label lblFN2;
    ui::TextBox txtFN2;
    ui::Label lblFN3;
    ui::TextBox txtFN3;
    ui::Label lblFN4;
    ui::TextBox txtFN4;
    ui::Label lblFN5;
    ui::TextBox txtFN5;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    void prjFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbProjectID_KeyPress(int& key);
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;

private:
    // The note boxes in order, txtFN1 first; index i pairs with column FN(i+1) in the .cpp's
    // column table.
    std::array<ui::TextBox*, 5> notes();
    // True while Form_Load writes a handed-in ID, so the Change handler leaves that ID as handed.
    bool handingIn_ = false;
};
