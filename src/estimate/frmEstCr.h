// The estimate report criteria: a project, a rate column and a report kind; the
// report windows read this window's project, rate and grouping when they open.
#pragma once

#include "estimate/ReportCriteriaForm.h"

class frmEstCr : public ReportCriteriaForm {
public:
    frmEstCr();

    ui::Label Label2;
    ui::ComboBox cmbPrice;
    // The six report options form one group, floor wise and work wise.
    ui::Frame Frame6;
    ui::Label lblFloor;
    ui::OptionButton optabs, optDet, optBr1;
    ui::Label lblWork;
    ui::OptionButton optBrief, optBD, optBr2;
    ui::Frame Frame4;
    ui::OptionButton optugrp, optgrp;
    ui::Frame Frame1;
    ui::CommandButton cmdRep, cmdSummary;
    ui::Frame Frame2;
    ui::OptionButton optMMwise, optMWwise, OptMS;
    ui::CommandButton cmdMat;
    ui::Frame Frame3;
    ui::OptionButton optLLwise, optLWwise, OptLS;
    ui::CommandButton cmdLab;
    ui::Frame Frame5;
    ui::OptionButton optLabWage, optLabCnt;
    ui::CommandButton cmdML;

    // The rate columns and report kinds of cmbPrice, in list order.
    static const QStringList& priceItems();

    // The report window "&Quantity && Cost" opens for the current choices.
    QString reportChoice() const;

    void Form_Activate() override;

    void cmdRep_Click();
    void cmdSummary_Click();
    void cmdML_Click();
    void cmdMat_Click();
    void cmdLab_Click();

protected:
    void design() override;
};
