// The payment voucher: cash and cheque paid to an account of a project, beside what is
// still due to a supplier or contractor there; saved under the next voucher number of
// the whole table, then printed by the same button.
#pragma once

#include "core/ReportSelection.h"
#include "core/ui/Controls.h"
#include "core/ui/DatePicker.h"
#include "core/ui/Form.h"

class frmPayments : public ui::Form, public ReportSelectionSource {
public:
    frmPayments();

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10;
    ui::ComboBox cmbProjectID;
    ui::ComboBox cmbCat;
    ui::ComboBox cmbID;
    ui::Label lblCName;
    ui::Label lblDue;
    ui::DatePicker dtpDt;
    ui::ComboBox cmbParticular;
    ui::TextBox txtCash;
    ui::TextBox txtCheque;
    ui::Label lblNet;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Label lblBNo;

    // The payment categories in their order, and the accounts of one: the keys of its
    // master table in the table's order (any other text lists the customers).
    static QStringList categories();
    static void fillAccounts(ui::ComboBox& box, const QString& category);

    void prjFill();
    void idFill();
    void cmbID_Click();
    void txtCash_Change();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbCat_Click();
    void cmbProjectID_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    ReportSelection reportSelection() const override;

protected:
    void design() override;

private:
    double amount() const;
    bool checksPass();
    void save();
    void print();

    bool saved_ = false;  // the button prints the saved voucher until the next pick
    long voucherNo_ = 0;
};
