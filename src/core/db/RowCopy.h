// Copies of rows inside one table: a floor's rows onto another floor, a project's rows
// under another project. The columns are named from the schema, never taken by their
// position in SQL, and each copy is one statement.
#pragma once

#include "core/db/Connection.h"
#include "core/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

namespace db {

// A column and the value it gets.
using ColumnValues = std::vector<std::pair<QString, Value>>;

// Adds a copy of every row of `table` that `where` selects (an SQL condition on the
// table's own columns, its values bound from whereParams), in the order the rows were
// stored (a table of a work's lines: work by work, each work's lines in the order they
// were stored): the columns in `keys` take the values given, every other column the
// source row's value. One INSERT ... SELECT; returns the number of rows added. An
// unknown table or column is an error.
int copyRows(Connection& conn, const QString& table, const ColumnValues& keys, const QString& where,
             const std::vector<Value>& whereParams = {});

// Sets every column of the row that `to` names, other than the key columns, to the
// value of the row that `from` names; both give the same key columns, which stay as
// they are. When either row is missing nothing changes. Returns the rows changed
// (0 or 1 where the key is unique).
int copyRowOver(Connection& conn, const QString& table, const ColumnValues& from, const ColumnValues& to);

} // namespace db
