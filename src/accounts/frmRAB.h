// The reprints of additional bills: a project's bills of one contractor.
#pragma once

#include "accounts/ReprintForm.h"

class frmRAB : public accounts::ReprintForm {
public:
    frmRAB();
};
