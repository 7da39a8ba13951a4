// The report window "Rate Analysis" over the data environment's cmdRAesc_Grouping.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrCrRaesc1Work : public EnvironmentViewer
{
public:
    frmCrCrRaesc1Work();

protected:
    Chosen chosen() const override;
};
