// The estimate set beside the measured works (Projects > "Graphs-&Comparisons").
#pragma once

#include "reports/GraphForm.h"

class frmCmpGraphs : public GraphForm {
public:
    frmCmpGraphs();
};
