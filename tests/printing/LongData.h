// Rows whose texts are as long as their columns allow, taken from the schema's sizes: a
// name of 50 characters where the column holds 50, a paragraph where it is a memo, and
// figures with as many digits as a large estimate prints.
#pragma once

#include "core/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

namespace longdata {

using Fields = std::vector<std::pair<QString, db::Value>>;

// The text a row's column gets: it opens with what it is ("CONTRACTORID", "SECTIONS
// SECTIONNAME 2") and runs on in words to the column's size. A key column (its name ends
// in "ID") is named by itself alone, so that every table holding it holds the same key.
QString text(const QString& table, const QString& column, int row = 1);

// Adds a row to `table`: the given fields, every other text column as long as it may be
// (the `row`th text of its column; keys always the first, those of the rows it belongs
// to), every figure large; numbers that are keys and yes/no flags stay empty unless given.
void put(const QString& table, const Fields& given, int row = 1);

} // namespace longdata
