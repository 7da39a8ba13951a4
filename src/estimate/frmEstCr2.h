// The comparison criteria: a project and what to compare by; the comparison windows
// read this window's project when they open.
#pragma once

#include "estimate/ReportCriteriaForm.h"

class frmEstCr2 : public ReportCriteriaForm {
public:
    frmEstCr2();

    ui::Label Label2;
    ui::ComboBox cmbCmp;
    ui::CommandButton cmdRep;

    static const QStringList& compareItems();
    // What "&Compare" opens for the text of cmbCmp, compared exactly.
    QString reportChoice() const;

    void Form_Activate() override;
    void cmdRep_Click();

protected:
    void design() override;
};
