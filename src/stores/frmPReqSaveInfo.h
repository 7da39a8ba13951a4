// The save dialog of the purchase request: its number as the users know it, its date,
// the date it is required by and remarks; the request stored with its lines and
// printed by its internal number.
#pragma once

#include "accounts/DocumentSave.h"

class frmPReqSaveInfo : public accounts::DocumentSave {
public:
    frmPReqSaveInfo();

    ui::Label Label1, Label2, Label3, Label4;
    ui::ComboBox cmbPRNo;
    ui::DatePicker dtpdob;
    ui::DatePicker dtpdor;
    ui::TextBox txtREM;

    void Form_Activate() override;

protected:
    void design() override;
    accounts::DocumentForm* owner() const override;
    void offerNumber(long next) override;
    bool entriesComplete() override;
    void write(long id) override;
    void saveFailed(const std::exception& e) override;
};
