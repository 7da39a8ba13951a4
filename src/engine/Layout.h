// What the report object asks of laying out before it takes a formula field's text: the
// rules by which formulas name fields and totals, and read them without a cycle.
#pragma once

#include "engine/ReportDefinition.h"

#include <QString>

namespace report::layout {

// The 0-based index of a formula field (by name or 1-based number) or a total; throws
// FormulaError naming what is missing.
int formulaIndex(const ReportDefinition& def, const QString& name);
int totalIndex(const ReportDefinition& def, const QString& name);
// Throws FormulaError when a formula field or a total reads itself.
void checkCycles(const ReportDefinition& def);

} // namespace report::layout
