// The contractor, description and rates of a measured work of the measurement book.
#pragma once

#include "contracts/WorkContractForm.h"

class frmPWContracts1 : public contracts::WorkContractForm {
public:
    frmPWContracts1() : WorkContractForm("frmPWContracts1", MeasuredWork) {}
};
