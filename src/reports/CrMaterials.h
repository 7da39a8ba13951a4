// The materials list: every material of the master with its ID, description, unit and
// rate, under its category.
#pragma once

#include "reports/engine/Report.h"

class CrMaterials : public report::Report {
public:
    CrMaterials();
    static report::ReportDefinition layout();
};
