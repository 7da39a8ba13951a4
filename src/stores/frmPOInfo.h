// Adds priced lines to the purchase order being prepared: the materials the order's
// supplier quotes (or every material), each with the project's estimated, requested
// and ordered quantity, the supplier's rate and tax, a required date and the amount.
#pragma once

#include "stores/MaterialLine.h"

namespace stores {
// The figures of an order line, for both of its dialogs.
std::vector<LineFigure> orderFigures();
// The thirteen cells of an order line: the required date before the rate and the
// specification last.
std::vector<LineCell> orderLayout();
} // namespace stores

class frmPOInfo : public stores::MaterialLine {
public:
    frmPOInfo();

    ui::CheckBox chklst;

    void matFill() override;
    void Form_Activate() override;

protected:
    void design() override;
};
