// The reprints of purchase orders: a project's orders to one supplier.
#pragma once

#include "accounts/ReprintForm.h"

class frmRPO : public accounts::ReprintForm {
public:
    frmRPO();
};
