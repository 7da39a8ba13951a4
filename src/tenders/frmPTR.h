// Tender receipts: a tender's works on a floor with their estimated, analysed and
// final rates for one contractor, the comparisons of the quotes, and the award, which
// records the contractor and the work-order date and hands the accepted rates to the
// measured works.
#pragma once

#include "core/ui/ControlArray.h"
#include "core/ui/Controls.h"
#include "core/ui/DatePicker.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"
#include "core/ui/Menu.h"
#include "tenders/TenderContext.h"

class frmPTR : public ui::Form, public tenders::TenderHost {
public:
    frmPTR();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbTenderID;
    ui::Label Label3;
    ui::TextBox txtTName;
    ui::Label Label4;
    ui::DatePicker dtpdot;
    ui::Label Label5;
    ui::ComboBox cmbSectionID;
    ui::Label Label6;
    ui::ComboBox cmbCntID;
    ui::Label Label7;
    ui::DatePicker DTPwo;
    ui::FlexGrid grd;
    ui::ControlArray<ui::TextBox> lblTot; // 2 of the estimated, 0 of the analysed, 1 of the final amounts
    ui::CommandButton cmdOK;
    ui::CommandButton cmdReports;
    ui::CommandButton cmdCancel;
    ui::Menu mnugrd, mnuCR, mnuCmpR, mnuCmpRpt, mnuSepC, mnuC;

    void prjFill();
    void tndFill();
    void cntFill();
    void grdFill();
    void grdClear();
    void calcTot();
    void setWO();

    tenders::TenderContext tenderContext() const override;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbTenderID_Change();
    void cmbCntID_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void mnuCR_Click();
    void mnuCmpR_Click();
    void mnuCmpRpt_Click();
    void cmdOK_Click();
    void cmdReports_Click();
    void cmdCancel_Click();

protected:
    void design() override;

private:
    long floorNumber() const;
    bool enterRates_ = false; // "&Enter Rates" chosen, acted on once the menu has closed
};
