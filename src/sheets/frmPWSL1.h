// The measurement book's sheet of a steel work sized by L and Nos, its rates shown locked.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSL1 : public sheets::SteelSheet {
public:
    frmPWSL1() : SteelSheet("frmPWSL1", QStringLiteral("LN"), Total::Weights, measurementBookLocked(), Weigh::MemberQty) {}
};
