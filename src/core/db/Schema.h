// The one definition of every table of the data file: columns in their order with their
// types and sizes, keys, defaults, delete triggers and the rows a new file carries.
// Copies of rows list their columns from here, never by position in SQL.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

enum class ColumnType { Text, Memo, Long, Double, YesNo, Date };

struct ColumnDef {
    QString name;
    ColumnType type;
    int size = 0;              // Text(n): n; 0 for every other type
    bool defaultZero = false;  // DEFAULT 0 (every Yes/No column, and a few numbers)
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct TableDef {
    QString name;              // as the program writes it, blanks included
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;

    QString sqlName() const;   // "[name]"
    int columnIndex(const QString& column) const;   // any letter case; -1 when none
    const ColumnDef* column(const QString& column) const;
    QStringList columnNames() const;
};

// Version written to PRAGMA user_version of a file this program makes.
int schemaVersion();
// The program's mark, PRAGMA application_id.
int applicationId();

// Every table, in alphabetical order.
const std::vector<TableDef>& schema();
// A table by name: any letter case, with or without brackets; nullptr when none.
const TableDef* findTable(const QString& name);
// The ordered column names of a table (empty when there is no such table).
QStringList columnsOf(const QString& table);
// "[c1], [c2], ..." for a column list in SQL.
QString columnListSql(const QString& table);

// The full DDL of a new data file (tables, indexes, triggers), one statement each.
QStringList schemaStatements();

// Makes a new data file at path: every table, the seed rows and the program's mark with
// the password's keyed hash. Refuses (ErrFileExists) when the path exists. The file is
// written beside the target and renamed into place, so a failure leaves nothing behind.
void createDataFile(const QString& path, const QString& password);
void createDataFile(const QString& path);   // with defaultPassword()

} // namespace db
