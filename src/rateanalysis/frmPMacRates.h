// The project's own rates of the machines.
#pragma once

#include "rateanalysis/ProjectRatesForm.h"

class frmPMacRates : public ProjectRatesForm {
public:
    frmPMacRates();
};
