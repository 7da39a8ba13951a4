// The actual graph reports (Graphs > "&Actuals").
#pragma once

#include "reports/GraphCriteriaForm.h"

class frmActGraphsCr : public GraphCriteriaForm {
public:
    frmActGraphsCr();
};
