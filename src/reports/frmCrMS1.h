// The report window "Material Statement" over the data environment's cmdMS1.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrMS1 : public ProjectEnvironmentViewer
{
public:
    frmCrMS1();
};
