// The contractor, description and rates of a sub-contracted work.
#pragma once

#include "contracts/WorkContractForm.h"

class frmPWContracts2 : public contracts::WorkContractForm {
public:
    frmPWContracts2() : WorkContractForm("frmPWContracts2", SubContractedWork) {}
};
