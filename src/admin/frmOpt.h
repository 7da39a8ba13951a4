// The options window: the eleven report options, the background colour and the
// background picture.
#pragma once

#include "core/ui/Controls.h"

#include <array>

class frmOpt : public ui::Form {
public:
    frmOpt();

    ui::Frame Frame1;
    ui::CheckBox chkTitle;
    ui::CheckBox chkPerCost;
    ui::CheckBox chkTypeDesc;
    ui::CheckBox chkClr;
    ui::CheckBox chkHeader;
    ui::CheckBox ChkCat;
    ui::CheckBox chkCInfo;
    ui::CheckBox chkWName;
    ui::CheckBox chkLH;
    ui::CheckBox chkNoLines;
    ui::CheckBox chkNoOuterBox;
    ui::Label Label1;
    ui::TextBox txtbgClr;
    ui::CommandButton cmdElipse;
    ui::Label Label2;
    ui::ComboBox txtBgPict;
    ui::CommandButton cmdElipse1;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;
    ui::CommonDialog cdc;

    void Form_Activate() override;
    void cmdElipse_Click();
    void cmdElipse1_Click();
    void txtBgPict_KeyPress(int& key);
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;

private:
    // The check boxes in the order of the report options (Title ... noOuterBox).
    std::array<ui::CheckBox*, 11> optionBoxes();
};
