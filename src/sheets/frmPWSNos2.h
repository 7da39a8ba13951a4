// The sub-contract copy of the steel sheet by Nos, kept in the measurement book's tables.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSNos2 : public sheets::SteelSheet {
public:
    frmPWSNos2() : SteelSheet("frmPWSNos2", QStringLiteral("N"), Total::StoredTexts, threePoints(measurementBookCopy()), Weigh::MemberQty) {}
};
