// The sheet of a steel work sized by L and Nos.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSL : public sheets::SteelSheet {
public:
    frmPWSL() : SteelSheet("frmPWSL", QStringLiteral("LN"), Total::Weights) {}
};
