// The reprints of receptions: a project's receptions from one supplier.
#pragma once

#include "accounts/ReprintForm.h"

class frmRPRec : public accounts::ReprintForm {
public:
    frmRPRec();
};
