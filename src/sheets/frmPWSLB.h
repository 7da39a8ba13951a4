// The sheet of a steel work sized by L, B and Nos.
#pragma once

#include "sheets/SteelSheet.h"

class frmPWSLB : public sheets::SteelSheet {
public:
    frmPWSLB() : SteelSheet("frmPWSLB", QStringLiteral("LBN"), Total::Weights) {}
};
