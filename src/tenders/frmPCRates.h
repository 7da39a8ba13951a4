// One contractor's quoted and final rates for a tender's works on one floor: typed
// into the grid through an editor laid over the cell, saved for the floor, filled
// from the estimate for the whole tender, copied to the floors above, and adjusted
// by a percentage. The project and tender are those of the receipts window that
// opened it.
#pragma once

#include "core/ui/CellEditor.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"
#include "core/ui/Menu.h"
#include "tenders/ContractRates.h"
#include "works/WorksHost.h"

#include <vector>

class frmPCRates : public ui::Form, public works::WorksGridHost {
public:
    frmPCRates();

    ui::Label Label4;
    ui::ComboBox cmbSectionID;
    ui::Label Label8;
    ui::ComboBox cmbCntID;
    ui::FlexGrid grd;
    ui::TextBox txt; // the rate being typed, laid over its cell
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnugrd, mnuEdit, mnuAdjust, mnuCopy, mnuSep1, mnuCER, mnuCAR, mnuSep2, mnuC;

    void grdFill();
    void grdClear();
    void cntFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbSectionID_Click();
    void cmbCntID_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void grd_EnterCell();
    void grd_LeaveCell();
    void grd_Scroll();
    void txt_KeyPress(int& key);
    void txt_LostFocus();
    void mnuEdit_Click();
    void mnuAdjust_Click();
    void mnuCopy_Click();
    void mnuCER_Click();
    void mnuCAR_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    ui::FlexGrid& worksGrid() override { return grd; }

    // The floor box read as a number (an empty box is floor 0).
    long floorNumber() const;
    // Whose rates the window shows: the receipts window's project and tender, the
    // contractor chosen here.
    tenders::RateOwner rateOwner() const;

    // The grid's columns.
    enum Column { colWork, colName, colQuote, colFinal, colCount };

protected:
    void design() override;

private:
    // The rates of the grid's work rows as typed, in grid order.
    std::vector<tenders::WorkRates> gridRates() const;
    // A blank contractor stops a command with its message.
    bool contractorChosen();
    void copyEstimate(tenders::EstimateRate from);

    ui::CellEditor editor_;
};
