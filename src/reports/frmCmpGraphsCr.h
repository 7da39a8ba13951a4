// The estimate-against-actual graph report (Graphs > "&Comparison").
#pragma once

#include "reports/GraphCriteriaForm.h"

class frmCmpGraphsCr : public GraphCriteriaForm {
public:
    frmCmpGraphsCr();
};
