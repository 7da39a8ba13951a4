// The actual cost graphs (Contracts > "Graphs-&Actuals"), over the measured works.
#pragma once

#include "reports/GraphForm.h"

class frmActGraphs : public GraphForm {
public:
    frmActGraphs();
};
