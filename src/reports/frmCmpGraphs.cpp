#include "reports/frmCmpGraphs.h"

namespace {

// Only "Rates" draws; the other three kinds stay listed and draw nothing new.
GraphDesign cmpDesign()
{
    GraphKind rates{.name = QStringLiteral("Rates"),
                    .grouping = GraphKind::Grouping::EstimateVsActual,
                    .amounts = {"ConfRate", "MLRate", "MRate", "LRate", "ERate"},
                    .rowLabels = {"Item Rate", "Cost", "Material Rate", "Labour Rate", "Machinery"}};
    return {.caption = QStringLiteral("Graphs-Comparisons"), .works = QStringLiteral("[Project Works]"),
            .items = {"Labour", "Machines", "Material", "Rates"}, .kinds = {rates},
            .firstKind = QStringLiteral("Rates")};
}

} // namespace

frmCmpGraphs::frmCmpGraphs() : GraphForm("frmCmpGraphs", cmpDesign()) {}
