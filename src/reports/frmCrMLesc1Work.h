// The report window "Project Rate Analysis" over the data environment's cmdML1esc.
#pragma once

#include "reports/EnvironmentViewer.h"

class frmCrMLesc1Work : public EnvironmentViewer
{
public:
    frmCrMLesc1Work();

protected:
    Chosen chosen() const override;
};
