// The save dialogs of the bills: a bill number box offering the internal number, which
// prints the bill and may not be empty or hold more than one line.
#pragma once

#include "accounts/DocumentSave.h"

namespace accounts {

class BillNumberSave : public DocumentSave {
public:
    using DocumentSave::DocumentSave;

    ui::ComboBox cmbBillNo;

protected:
    void offerNumber(long next) override;
    QString numberText() const override;
    bool entriesComplete() override;
};

} // namespace accounts
