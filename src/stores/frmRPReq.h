// The reprints of purchase requests: a project's requests, by number alone.
#pragma once

#include "accounts/ReprintForm.h"

class frmRPReq : public accounts::ReprintForm {
public:
    frmRPReq();
};
