// The steel percentages of a project floor: one row per concrete member type, its
// percentage edited in place, with the weight of steel per cubic metre of RCC beside
// it; saved for the floor alone or for the floor and every following floor.
#pragma once

#include "core/ui/CellEditor.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "projects/FloorForm.h"

class frmPSR : public ui::Form, public projects::FloorForm {
public:
    frmPSR();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbSectionID;
    ui::FlexGrid grd;
    ui::TextBox txt; // the in-cell editor of a percentage
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void prjFill();
    void secFill();
    void grdFill();
    void grdClear();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void grd_EnterCell();
    void grd_Click();
    void grd_LeaveCell();
    void grd_Scroll();
    void txt_Change();
    void txt_LostFocus();

    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }

    // The grid row whose percentage is being edited.
    int editRow() const { return editRow_; }

protected:
    void design() override;

private:
    void fillFloors(const QString& order);
    ui::CellEditor editor_;
    int editRow_ = 0;
};
