// The project's own rates of the labours.
#pragma once

#include "rateanalysis/ProjectRatesForm.h"

class frmPLabRates : public ProjectRatesForm {
public:
    frmPLabRates();
};
