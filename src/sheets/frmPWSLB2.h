// The sub-contract copy of the steel sheet by L, B and Nos, kept in the measurement book's
// tables: a line weighs Nos x L x B units of its metal, whatever the member's own quantity.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSLB2 : public sheets::SteelSheet {
public:
    frmPWSLB2() : SteelSheet("frmPWSLB2", QStringLiteral("LBN"), Total::Weights, measurementBookCopy(), Weigh::UnitOnly) {}
};
