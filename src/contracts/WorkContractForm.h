// The contract dialogs of one work after tendering: its contractor, description and
// rates, the contractor's standing rates taken on request (by choosing him, or from
// the rate picker). Save writes the work's row by key in one transaction and then the
// item and labour rate cells of the opener's grid row; the dialog stays open. The
// two members differ only in a row of one table: the works table written, whether
// the three rate levels are there, whether the labour box shows, and whether the
// contractor may be blank. The opener, whose `grd` and `optDet` are read, is found by
// its window name, so the rate picker's use of gCaller does not lose it.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

namespace contracts {

class WorkContractForm : public ui::Form {
public:
    ui::Label lblrow;    // the opener's grid row
    ui::Label lblPID;    // the project
    ui::Label lblSID;    // the floor
    ui::Label lblWorkID; // the work
    ui::Label Label1;
    ui::Label lblWork;
    ui::TextBox lblDesc;
    ui::Label Label2;
    ui::ComboBox cmbCntID;
    ui::CommandButton cmdEl;
    ui::Label Label3;
    ui::TextBox txtRate4;
    ui::Label Label4;
    ui::TextBox txtLRate;
    ui::Label Label5;
    ui::TextBox txtRate1;
    ui::Label Label6;
    ui::TextBox txtRate2;
    ui::Label Label7;
    ui::TextBox txtRate3;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    // Lists every contractor of the master, sorted.
    void cntFill();
    // Takes row `r` of the opener's grid (its work, name and rates as shown), the
    // project and floor, and the work's stored description and contractor; then opens.
    void openFrom(const ui::FlexGrid& grd, int r, const QString& project, const QString& floor, const QString& desc,
                  const QString& contractor);

    void Form_Activate() override;
    void cmbCntID_Click();
    void cmdEl_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The members, by their row in the table of differences.
    enum Variant { MeasuredWork, SubContractedWork };

protected:
    WorkContractForm(const char* name, Variant variant);
    void design() override;

private:
    const Variant variant_;
};

} // namespace contracts
