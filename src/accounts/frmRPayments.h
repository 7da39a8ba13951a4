// The reprints of payment vouchers: a project's vouchers of one account of a category.
#pragma once

#include "accounts/ReprintForm.h"

class frmRPayments : public accounts::ReprintForm {
public:
    frmRPayments();
};
