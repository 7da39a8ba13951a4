// The material statements of a project: the project picked once, then any of the five
// statements opened in turn; each viewer reads the project from this window by name.
#pragma once

#include "core/ReportSelection.h"
#include "core/ui/Controls.h"
#include "core/ui/Form.h"

class frmRMS : public ui::Form, public ReportSelectionSource {
public:
    frmRMS();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdAcMat;
    ui::CommandButton cmdAcSup;
    ui::CommandButton cmdReqPnd;
    ui::CommandButton cmdOrdOut;
    ui::CommandButton cmdCancel;

    void prjFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdAcMat_Click();
    void cmdAcSup_Click();
    void cmdReqPnd_Click();
    void cmdOrdOut_Click();
    void cmdCancel_Click();

    ReportSelection reportSelection() const override;

protected:
    void design() override;

private:
    // Shows a statement; `caller` also makes this window gCaller first.
    void statement(const char* viewer, bool caller);
};
