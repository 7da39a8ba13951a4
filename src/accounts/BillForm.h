// The bill forms: the works of a floor measured for one contractor with their
// estimated, measured and earlier billed quantities, the balance, the rate and the
// amounts; a line billed through the line dialog or every balance at once, and the
// bill handed to its save dialog. A member says where its lines come from, whether a
// work order chooses them, and which save dialog completes the bill.
#pragma once

#include "accounts/DocumentForm.h"

#include <map>

namespace accounts {

// The grid's columns.
enum BillColumn {
    bcWork, bcName, bcUnit, bcEstimated, bcMeasured, bcPrevious, bcBalance, bcBilling, bcRate, bcAmountBefore,
    bcAmount, bcCount
};

// What is measured of a work for the bill's contractor and what was billed of it before.
struct MeasuredWork {
    double measured = 0, before = 0, amountBefore = 0;
};

struct BillKind {
    QString caption;
    QString titles; // the grid's format string
    // A work order is chosen and presets the contractor; the list needs both.
    bool tender = false;
    // The list: ?1 project, ?2 floor, ?3 work order, ?4 contractor; its columns the
    // work, name, unit, estimated and measured quantities, the quantity and the amount
    // billed before, and the rate.
    QString lines;
    // What the save reads again of the listed works, with the same parameters: the
    // work, its measured quantity, the quantity and the amount billed before. Only what
    // the bill needs: the type and category that order the list are not asked again.
    QString measured;
    DocumentSave& (*saveDialog)() = nullptr;
};

// A bill line's amount: the quantity at the rate, rounded to two places where the line
// is made, so that the line, the sub total it adds to and the printed bill agree.
double billAmount(double quantity, double rate);

class BillForm : public DocumentForm {
public:
    BillForm(const char* name, BillKind kind);

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbSectionID;
    ui::Label Label3;
    ui::ComboBox cmbTenderID; // contract bills only
    ui::Label Label4;
    ui::ComboBox cmbCntID;
    ui::Label Label5;
    ui::Label lblPreTot;
    ui::Label lblTot;
    ui::CommandButton cmdShip;
    ui::CommandButton cmdShipAll;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnuShip, mnuShipAll, mnuSep, mnuC;

    void grdFill() override;
    void cntFill();
    void prjFill();
    void calcTot() override;
    void tndFill();
    void sectFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void cmbTenderID_Click();
    void cmbCntID_Click();
    void mnuShip_Click();
    void mnuShipAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    bool hasTender() const { return kind_.tender; }
    // The works the list holds now, read again by the save inside its transaction, so
    // that two bills prepared on one measured quantity cannot both bill it.
    std::map<long, MeasuredWork> measuredNow() const;

protected:
    void design() override;

private:
    BillKind kind_;
};

} // namespace accounts
