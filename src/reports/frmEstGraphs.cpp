/*
 * Sets up the estimated cost graph form. estDesign takes the cost graph kinds built for "Market
 * Rate" with the flag true, lists their names as the form's items, and hands both to GraphForm
 * over the project works table.
 */
#include "reports/frmEstGraphs.h"

namespace {

GraphDesign estDesign()
{
    auto kinds = costGraphKinds(QStringLiteral("Market Rate"), true);
    // The items are the names of the same kinds vector that is then moved into the design.
    QStringList items = kindNames(kinds);
    return {.caption = QStringLiteral("Graphs-Estimated Cost"), .works = QStringLiteral("[Project Works]"),
            .items = items, .kinds = std::move(kinds)};
}

} // namespace

frmEstGraphs::frmEstGraphs() : GraphForm("frmEstGraphs", estDesign()) {}
