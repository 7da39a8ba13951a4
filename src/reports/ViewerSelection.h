// The record selections the document viewers and the statements build from what their
// opener chose. Every value is bound into the formula as a typed literal.
#pragma once

#include "core/ReportSelection.h"
#include "engine/Formula.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace report {

// A text as a selection compares it: never the empty value, which compares with nothing.
db::Value textValue(const QString& text);

// One document of a project: its project and internal number ("Purchase.ProjectID",
// "Purchase.PurchaseID"). Number 0 is no document and selects none.
Formula documentSelection(const QString& projectField, const QString& project, const QString& idField, long id);

// A part of a statement's selection: a field equal to a value, present when the value
// is not empty, or always.
struct StatementPart {
    QString field; // "Projects.ProjectID"
    QString value;
    bool always = false;
};

// The parts present, in their order, then the period on `dateField` when both dates
// are given: from 0:00 of the first day to 0:00 of the last, both ends included.
// Empty when no part is present.
Formula statementSelection(const std::vector<StatementPart>& parts, const QString& dateField,
                           const std::optional<QDate>& from, const std::optional<QDate>& to);
Formula statementSelection(const std::vector<StatementPart>& parts, const QString& dateField,
                           const ReportSelection& chosen);

} // namespace report
