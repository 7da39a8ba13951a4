// The project's own rates of the materials.
#pragma once

#include "rateanalysis/ProjectRatesForm.h"

class frmPMatRates : public ProjectRatesForm {
public:
    frmPMatRates();
};
