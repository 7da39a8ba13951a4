// The sub-contract copy of the steel sheet by L and Nos, kept in the measurement book's
// tables: a line weighs L x Nos units of its metal, whatever the member's own quantity.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSL2 : public sheets::SteelSheet {
public:
    frmPWSL2() : SteelSheet("frmPWSL2", QStringLiteral("LN"), Total::Weights, measurementBookCopy(), Weigh::UnitOnly) {}
};
