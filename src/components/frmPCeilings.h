// The ceilings and other concrete surfaces of a floor to be plastered. The
// description list offers the floor's rooms and concrete members; picking one fills
// the sizes, a member's by the rule of its type.
#pragma once

#include "components/PerFloorList.h"

class frmPCeilings : public components::PerFloorList {
public:
    frmPCeilings();

    ui::Label Label3;
    ui::ComboBox txtCDesc;
    ui::Label Label4;
    ui::TextBox txtL;
    ui::Label Label5;
    ui::TextBox txtB;
    ui::Label Label6;
    ui::TextBox txtNos;

    // The floor's rooms and concrete members as descriptions.
    void ceilFill();
    void txtCDesc_Click();
    void txtCDesc_LostFocus() { pickDescription(); }

protected:
    void designEntry() override;
    std::vector<Check> entryChecks() override;
    QString entryLine() override;
    void openEditor(int row) override;
    void floorChosen() override;

private:
    void pickDescription();
    // An item was chosen from the list since the description was last typed.
    bool picked_ = false;
};
