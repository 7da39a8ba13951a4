// The sub-contract bill: a sub-contractor's shares of a floor's sub-contracted works.
#pragma once

#include "accounts/BillForm.h"

class frmSB : public accounts::BillForm {
public:
    frmSB();
};
