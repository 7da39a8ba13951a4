// The save dialog of the reception: its date, the material receipt number as the
// users know it, the order, the supplier's invoice and challan, the invoice amount
// (what becomes due to the supplier) and remarks; the reception stored with its lines
// and printed by its internal number.
#pragma once

#include "accounts/DocumentSave.h"

class frmPRecSaveInfo : public accounts::DocumentSave {
public:
    frmPRecSaveInfo();

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7;
    ui::DatePicker dtpdob;
    ui::ComboBox cmbMRNo;
    ui::TextBox txtPONo;
    ui::TextBox txtInvoice;
    ui::TextBox txtDC;
    ui::TextBox txtAmt;
    ui::TextBox txtREM;

    void mrFill();

    void Form_Load() override;
    void Form_Activate() override;

protected:
    void design() override;
    accounts::DocumentForm* owner() const override;
    void offerNumber(long next) override;
    bool entriesComplete() override;
    void write(long id) override;
    void saveFailed(const std::exception& e) override;
};
