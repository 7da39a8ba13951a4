// The contract bill's save dialog.
#pragma once

#include "accounts/BillSave.h"

class frmCBPaymentInfo : public accounts::BillSave {
public:
    frmCBPaymentInfo();
};
