// The reprints of contract bills: a project's bills of one work order.
#pragma once

#include "accounts/ReprintForm.h"

class frmRCB : public accounts::ReprintForm {
public:
    frmRCB();
};
