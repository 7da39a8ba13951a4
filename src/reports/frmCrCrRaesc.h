// The report window "Rate Analysis" over the data environment's cmdRAesc_Grouping.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrCrRaesc : public EnvironmentViewer
{
public:
    frmCrCrRaesc();
};
