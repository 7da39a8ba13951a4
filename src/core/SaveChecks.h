// A save's check, made inside its transaction, that the rows it writes under are still
// there: another copy of the program on the same data file may have deleted the project,
// the party or the work after the window read them, and rows written under them would
// belong to nothing. The refusal is an error whose text the window shows as it shows any
// failed save, so the transaction rolls back and the window keeps its entries.
#pragma once

#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <stdexcept>
#include <vector>

// A row a save needs: its table and key columns with their values, and how the message
// names it ("project", "work order", "work 101").
struct NeededRow {
    QString what;
    QString table;
    QStringList keys;
    std::vector<db::Value> values;
};

// "The project can't be found; nothing was saved."
QString rowGoneText(const QString& what);

// A needed row was not found.
class RowGone : public std::runtime_error {
public:
    explicit RowGone(const QString& what);
};

// Throws RowGone for the first row of the list that is not in its table.
void requireRows(std::initializer_list<NeededRow> rows);
void requireRow(const NeededRow& row);
