// The report window "Project Rate Analysis" over the data environment's cmdML1esc.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrMLesc : public ProjectEnvironmentViewer
{
public:
    frmCrMLesc();
};
