// Every contractor's quoted and final rate for one work of the tender on the floor the
// receipts window shows, the lowest final rate first. It only reads.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

class frmCmpRates : public ui::Form {
public:
    frmCmpRates();

    ui::Label Label1;
    ui::Label lblWork;
    ui::Label lblWorkID;
    ui::FlexGrid grd;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void grdFill();
    void grdClear();

    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void design() override;
};
