// The save dialogs of the bills: a bill number box offering the internal number, which
// prints the bill and may not be empty or hold more than one line; the sub total summed
// from the bill's grid and the net as shown.
#pragma once

#include "accounts/DocumentSave.h"

namespace ui {
class FlexGrid;
}

namespace accounts {

class BillNumberSave : public DocumentSave {
public:
    using DocumentSave::DocumentSave;

    ui::ComboBox cmbBillNo;

protected:
    void offerNumber(long next) override;
    QString numberText() const override;
    bool entriesComplete() override;

    // The Sub Total: the amounts of a bill grid's last column, each rounded where its
    // line was made, added up from the grid itself (a total too large to hold would read
    // back as 0). No grid: 0.
    static double linesTotal(const ui::FlexGrid* grid);
    // The sub total less the deductions plus the additions, in the order the bill takes them.
    virtual double net() const = 0;
    // The net rounded to two places: the one figure the dialog shows and the bill stores,
    // whether or not an amount was changed, not one read back from its text.
    double shownNet() const;
    void showNet(ui::Label& box);
};

} // namespace accounts
