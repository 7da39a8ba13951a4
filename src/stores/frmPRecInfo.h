// The reception's adding line dialog: lines go before the reception grid's empty last
// row, priced at the supplier's rate, and the dialog stays open for the next one.
#pragma once

#include "stores/MaterialLine.h"

namespace stores {
// The figures of a reception line, for both of its dialogs.
std::vector<LineFigure> receptionFigures();
} // namespace stores

class frmPRecInfo : public stores::MaterialLine {
public:
    frmPRecInfo();
};
