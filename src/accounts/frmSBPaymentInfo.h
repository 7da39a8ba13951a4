// The sub-contract bill's save dialog.
#pragma once

#include "accounts/BillSave.h"

class frmSBPaymentInfo : public accounts::BillSave {
public:
    frmSBPaymentInfo();
};
