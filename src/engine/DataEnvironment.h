// The data environment: a fixed catalogue of hierarchical commands over the open data
// file. A command is a list of levels, parent first; each level runs one query on gConn
// and its rows attach to the parent row whose relate columns equal theirs (texts
// compared without regard to case), or, for a grouping level, the level is made of the
// distinct values of its columns over its detail level. Executing opens the command's
// recordset; it stays open, readable by every report, until it is closed.
#pragma once

#include "core/db/Value.h"
#include "engine/DataSource.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace report {

struct DELevel {
    QString alias;
    QString sql;     // SQLite; "?" takes the command's one text parameter
    int parent = -1; // index of the parent level; -1 for the top
    std::vector<std::pair<QString, QString>> relate; // parent column, child column
    // A grouping level has no SQL: one row per distinct value of these columns of its
    // one child level, which relates to it by them.
    QStringList computeBy;
    // Columns a showing may bind a value for, to read only the rows it prints.
    QStringList narrowBy;
};

struct DECommand {
    QString name;
    std::vector<DELevel> levels; // parent first
    bool parameter = false;
    // The table the report engine reads: "de1_" and the top level's alias (the detail
    // level's for a command whose top is a grouping).
    QString table() const;
};

// The rows of an executed command, shared by every view of it.
struct DEResult;

// A recordset over one level's rows: the whole top level, or a chapter of a parent row.
class DERecordset {
public:
    DERecordset() = default;

    int State() const; // 1 when open
    void Close();
    bool Bof() const; // BOF
    bool Eof() const; // EOF (a macro of the C library)
    void MoveFirst();
    void MoveNext();
    long long RecordCount() const;

    // The current row's value of a column (any letter case); an unknown name or no
    // current row throws Error.
    db::Value Fields(const QString& name) const;
    QStringList fieldNames() const;
    // The child level's rows of the current row, by the child's alias.
    DERecordset chapter(const QString& alias) const;

private:
    friend class DataEnvironment;
    DERecordset(std::shared_ptr<const DEResult> result, int level, std::vector<int> rows);
    const db::Value* current() const;

    std::shared_ptr<const DEResult> result_;
    int level_ = 0;
    std::vector<int> rows_;
    long long pos_ = 0;
};

// A value bound into a level's query where the level names its column.
using DENarrowing = std::vector<std::pair<QString, db::Value>>;

class DataEnvironment {
public:
    explicit DataEnvironment(std::vector<DECommand> catalogue);

    const DECommand& command(const QString& name) const; // unknown: Error

    // Runs the command's levels on gConn and opens its recordset on the first top row.
    // Refused with Error while that recordset is open.
    void execute(const QString& name, const db::Value& parameter = {}, const DENarrowing& narrowing = {});
    // The command's recordset ("rs" and its name); closed until executed.
    DERecordset& recordset(const QString& name);

    // The executed rows flattened for the report engine: a row per row of the deepest
    // level, carrying the columns of the rows above it; an upper row without children
    // keeps its own columns with the lower ones empty. The top level's columns are named
    // "table.Column", a lower level's "table.alias2-...-aliasN-Column".
    RowSet flattened(const QString& name) const;
    // The same rows as a report's data source, which flattens only the fields the report
    // asks for whenever it reads them (`rows` false: none). It keeps the rows it was
    // made with after the recordset closes or the command runs again.
    std::shared_ptr<DataSource> source(const QString& name, bool rows = true) const;

private:
    std::shared_ptr<const DEResult> opened(const QString& name) const; // not open: Error

    std::vector<DECommand> commands_;
    std::map<QString, DERecordset> recordsets_;
};

// The program's data environment with its commands.
DataEnvironment& de1();

} // namespace report
