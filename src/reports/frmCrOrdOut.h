// The report window "Order Outstanding" over the data environment's cmdReqPending1.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrOrdOut : public ProjectEnvironmentViewer
{
public:
    frmCrOrdOut();
};
