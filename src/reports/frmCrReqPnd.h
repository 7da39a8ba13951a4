// The report window "Request Pending" over the data environment's cmdReqPending1.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrReqPnd : public ProjectEnvironmentViewer
{
public:
    frmCrReqPnd();
};
