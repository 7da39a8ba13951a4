// What the parts of the formula module share: node building within the limits, the
// operators' symbols, and the rules both back ends follow when values of different
// kinds meet. Not for use outside the module.
#pragma once

#include "engine/Formula.h"

#include <optional>
#include <vector>

namespace report::formula {

using Op = FormulaNode::Op;

// The years a date literal may name: those its stored form (yyyy-MM-dd) can hold.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

[[noreturn]] void tooLarge(const QString& what, int pos);

// A node over `args`, checked against the limits; `pos` is where its operator stands
// (-1 when built from values).
NodePtr makeNode(Op op, std::vector<NodePtr> args, int pos = -1);
NodePtr makeLiteral(const Literal& v);

// Whether a node can select rows (see Formula::isCondition).
bool isConditionNode(const FormulaNode& n);

// " = ", " and "...: an operator as the canonical text writes it between its operands.
const char* symbolOf(Op op);

// ---- rules both back ends share

db::Value toDbValue(const Literal& v);
// The number a text stands for when the whole text is one (blanks around it allowed).
std::optional<double> wholeNumber(const QString& text);
// The leading number of a text, as SQLite's CAST(text AS REAL) reads it; none is 0.
double leadingNumber(const QString& text);
// A text written in a formula that reads as a date: that date, otherwise null.
db::Value dateOfText(const QString& text);

} // namespace report::formula
