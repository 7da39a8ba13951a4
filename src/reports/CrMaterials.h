// The materials list: every material of the master with its ID, description, unit and
// rate, under its category.
#pragma once

#include "engine/Report.h"

class CrMaterials : public report::Report {
public:
    CrMaterials();
    static report::ReportDefinition layout();
    // The caption of the materials without a category.
    static QString noCategory() { return QStringLiteral("(No category)"); }
};
