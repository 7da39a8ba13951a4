// The sheet of a steel work sized by Nos.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSNos : public sheets::SteelSheet {
public:
    frmPWSNos() : SteelSheet("frmPWSNos", QStringLiteral("N"), Total::StoredTexts) {}
};
