// The rate analysis of one work of a project's estimate on one floor, priced at the
// project's own rates. The opener (the works grid of the floor) fixes the work in
// the hidden labels; saving stores the lines for that project, floor and work,
// enters every item the project's rate lists lack, and writes the build-up into the
// work's one estimate row.
#pragma once

#include "rateanalysis/RateAnalysisForm.h"

class frmRAEst : public RateAnalysisForm {
public:
    frmRAEst();

    ui::Label Label1; // "Work &ID"
    ui::Label lblWork;
    // set by the opener: project, floor number, work number, the opener's grid row
    ui::Label lblPID;
    ui::Label lblSID;
    ui::Label lblWorkID;
    ui::Label lblrow;
    // the project's rate list of each kind
    ui::CommandButton cmdMRates;
    ui::CommandButton cmdLRates;
    ui::CommandButton cmdERates;

    void grdFill() override;
    void grdFill2() override;
    void grdFill3() override;
    // Replaces the work's lines on the floor, adds what the project's lists lack and
    // writes the work's estimate row, all at once.
    void onOk() override;

    void Form_Activate() override;
    // Each saves the analysis silently and opens the project's list of its kind.
    void cmdMRates_Click();
    void cmdLRates_Click();
    void cmdERates_Click();

    QString pricingProject() const override;

protected:
    void designWork() override;

private:
    void fillKind(ResourceKind kind);
    void openRateList(ResourceKind kind);
    // The floor and the work, read from their labels as numbers.
    double floor() const;
    double work() const;
};
