#include "reports/frmCmpGraphs.h"

namespace {

// Only "Rates" draws; the other three kinds stay listed and draw nothing new.
GraphDesign cmpDesign()
{
    GraphKind rates = comparisonRates();
    return {.caption = QStringLiteral("Graphs-Comparisons"), .works = QStringLiteral("[Project Works]"),
            .items = {"Labour", "Machines", "Material", "Rates"}, .kinds = {rates},
            .firstKind = QStringLiteral("Rates")};
}

} // namespace

frmCmpGraphs::frmCmpGraphs() : GraphForm("frmCmpGraphs", cmpDesign()) {}
