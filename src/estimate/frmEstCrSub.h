// The sub-contract criteria: a project and a report kind; the sub-contract windows read
// this window's project when they open. The rate box an opener fills is never shown.
#pragma once

#include "estimate/ReportCriteriaForm.h"

class frmEstCrSub : public ReportCriteriaForm {
public:
    frmEstCrSub();

    ui::Frame Frame1;
    ui::Label lblFloor;
    ui::OptionButton optabs, optDet;
    ui::Label lblWork;
    ui::OptionButton optBrief, optBD;
    ui::CommandButton cmdRep;
    ui::ComboBox cmbPrice; // hidden: an opener's rate text, read by nothing

    QString reportChoice() const;

    void Form_Activate() override;
    void cmdRep_Click();

protected:
    void design() override;
};
