// The contract bill: a work order's works measured for its contractor on a floor.
#pragma once

#include "accounts/BillForm.h"

class frmCB : public accounts::BillForm {
public:
    frmCB();
};
