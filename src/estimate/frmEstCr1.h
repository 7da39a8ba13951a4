// The measurement-book criteria: a project, a rate column and a report kind; the
// measurement-book windows read this window's project and rate when they open.
#pragma once

#include "estimate/ReportCriteriaForm.h"

class frmEstCr1 : public ReportCriteriaForm {
public:
    frmEstCr1();

    ui::Label Label2;
    ui::ComboBox cmbPrice;
    ui::Frame Frame6;
    ui::Label lblFloor;
    ui::OptionButton optabs, optDet, optBr1;
    ui::Label lblWork;
    ui::OptionButton optBrief, optBD, optBr2;
    ui::CommandButton cmdRep;
    ui::Frame Frame2;
    ui::OptionButton optMMwise, optMWwise, OptMS;
    ui::CommandButton cmdMat;
    ui::Frame Frame3;
    ui::OptionButton optLLwise, optLWwise, OptLS;
    ui::CommandButton cmdLab;
    ui::CommandButton cmdML;

    // The rate columns of cmbPrice, in list order.
    static const QStringList& priceItems();
    // The report window "&Quantity && Cost" opens for the current choice.
    QString reportChoice() const;

    void Form_Activate() override;
    void cmdRep_Click();
    void cmdML_Click();
    void cmdMat_Click();
    void cmdLab_Click();

protected:
    void design() override;
};
