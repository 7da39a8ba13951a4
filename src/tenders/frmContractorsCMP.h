// The contractors who quoted for the receipts window's tender, ticked for the
// rate-comparison report: "&Compare" stores the choice on every rate row of the tender
// and shows the report, and the window stays open to compare again.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

class frmContractorsCMP : public ui::Form {
public:
    frmContractorsCMP();

    ui::Label Label1;
    ui::ListBox cmbCntID;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    void cntFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;
};
