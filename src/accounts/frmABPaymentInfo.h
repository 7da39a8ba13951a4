// The additional bill's save dialog: tax, retention, other deductions and additions
// taken as amounts, the bill stored with the sums of the contractor's earlier
// additional bills on the floor.
#pragma once

#include "accounts/BillNumberSave.h"

class frmABPaymentInfo : public accounts::BillNumberSave {
public:
    frmABPaymentInfo();

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9;
    ui::DatePicker dtpdob;
    ui::Label lblTot;
    ui::TextBox txtST;
    ui::TextBox txtRT;
    ui::TextBox txtDED;
    ui::TextBox txtAd;
    ui::Label lblNet;
    ui::TextBox txtREM;

    void Form_Load() override;
    void Form_Activate() override;
    void txtST_Change();

protected:
    void design() override;
    accounts::DocumentForm* owner() const override;
    QString ownerProject() const override;
    void write(long id) override;
    void saveFailed(const std::exception& e) override;

private:
    double subTotal() const;
    double net() const override;

    bool shown_ = false; // activated once: later activations keep the amounts as saved
};
