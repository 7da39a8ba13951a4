// The measurement book's sheet of a steel work sized by Nos, its rates shown locked.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSNos1 : public sheets::SteelSheet {
public:
    frmPWSNos1() : SteelSheet("frmPWSNos1", QStringLiteral("N"), Total::StoredTexts, threePoints(measurementBookLocked()), Weigh::MemberQty) {}
};
