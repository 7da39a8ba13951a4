// The estimated cost graphs (Projects > "&Graphs"), over the estimate.
#pragma once

#include "reports/GraphForm.h"

class frmEstGraphs : public GraphForm {
public:
    frmEstGraphs();
};
