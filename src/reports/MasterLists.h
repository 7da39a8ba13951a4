// The lists of the masters of works and resources: the works under their categories
// and types, the work types, the materials and labours each work's analysis takes per
// unit, and the labours, metals, openings and concretes.
#pragma once

#include "engine/ReportDefinition.h"

namespace report::lists
{

// Each work under its category and type, with its unit and rates under the works
// master's captions. A work whose type or category row is gone still prints, under an
// empty heading.
report::ReportDefinition crWorks();
report::ReportDefinition crWorkTypes();
// For each work of the master analysis, its materials (labours) per unit of the work.
report::ReportDefinition CrWMaterial();
report::ReportDefinition CrWLabour();
report::ReportDefinition CrLabours();
report::ReportDefinition CrMatals();
report::ReportDefinition CrOpening();
report::ReportDefinition CrConcretes();

} // namespace report::lists
