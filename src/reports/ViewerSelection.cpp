/*
 * Builds record selections as formulas: one document by its project and number, or a statement
 * from its present parts and an optional date period. Each value enters as a typed literal through
 * Formula::equals or Formula::inRange, and the parts are joined with &&.
 */
#include "reports/ViewerSelection.h"

namespace report {

db::Value textValue(const QString& text)
{
    return db::Value(text.isNull() ? QStringLiteral("") : text);
}

Formula documentSelection(const QString& projectField, const QString& project, const QString& idField, long id)
{
    return Formula::equals(projectField, textValue(project)) && Formula::equals(idField, db::Value(id));
}

Formula statementSelection(const std::vector<StatementPart>& parts, const QString& dateField,
                           const std::optional<QDate>& from, const std::optional<QDate>& to)
{
    Formula f;
    // A part whose value is empty is left out unless it is marked always.
    for (const StatementPart& p : parts)
        if (p.always || !p.value.isEmpty()) f = f && Formula::equals(p.field, textValue(p.value));
    // If either date is absent or invalid, the period is left out entirely.
    if (from && to && from->isValid() && to->isValid())
        f = f && Formula::inRange(dateField, db::Value(*from), db::Value(*to));
    return f;
}

Formula statementSelection(const std::vector<StatementPart>& parts, const QString& dateField,
                           const ReportSelection& chosen)
{
    return statementSelection(parts, dateField, chosen.from, chosen.to);
}

} // namespace report
