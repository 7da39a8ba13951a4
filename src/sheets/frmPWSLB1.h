// The measurement book's sheet of a steel work sized by L, B and Nos, its rates shown locked.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSLB1 : public sheets::SteelSheet {
public:
    frmPWSLB1() : SteelSheet("frmPWSLB1", QStringLiteral("LBN"), Total::Weights, measurementBookLocked(), Weigh::MemberQty) {}
};
