// The reprints of sub-contract bills: a project's bills of one contractor.
#pragma once

#include "accounts/ReprintForm.h"

class frmRSB : public accounts::ReprintForm {
public:
    frmRSB();
};
