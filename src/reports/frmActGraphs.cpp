/*
 * Builds the actual cost graph form over the measured works, offering each graph kind by its name.
 */
#include "reports/frmActGraphs.h"

namespace {

GraphDesign actDesign()
{
    auto kinds = costGraphKinds(QStringLiteral("Item Rate"), false);
    // The names are taken before the kinds are moved into the design.
    QStringList items = kindNames(kinds);
    return {.caption = QStringLiteral("Graphs-Actual Cost"), .works = QStringLiteral("[Project Works1]"),
            .items = items, .kinds = std::move(kinds)};
}

} // namespace

frmActGraphs::frmActGraphs() : GraphForm("frmActGraphs", actDesign()) {}
