// The save dialog of the purchase order: its number as the users know it, the request
// it refers to, its date and terms; the order stored with its lines and printed by its
// internal number.
#pragma once

#include "accounts/DocumentSave.h"

class frmPOSaveInfo : public accounts::DocumentSave {
public:
    frmPOSaveInfo();

    ui::Label Label1, Label2, Label3, Label4;
    ui::DatePicker dtpdob;
    ui::ComboBox cmbONo;
    ui::TextBox txtPRNo;
    ui::TextBox txtREM;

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
