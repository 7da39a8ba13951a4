// The lump-sum sheet of a sub-contracted work, kept in the measurement book's tables:
// its rates editable, the fourth one the item rate. The contractor box stands on it
// for the look of the family; nothing fills it and the save does not read it.
#pragma once

#include "sheets/frmPWLS.h"

class frmPWLS2 : public frmPWLS {
public:
    frmPWLS2() : frmPWLS("frmPWLS2", measurementBookCopy()) {}

protected:
    int designBody(int top, int width) override;
};
