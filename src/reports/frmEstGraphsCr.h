// The estimate graph reports (Graphs > "&Estimates").
#pragma once

#include "reports/GraphCriteriaForm.h"

class frmEstGraphsCr : public GraphCriteriaForm {
public:
    frmEstGraphsCr();
};
