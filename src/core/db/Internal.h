// Shared between the files of the database layer only; nothing outside includes it.
#pragma once

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <sqlite3.h>

#include <vector>

namespace db {

// How a result column's stored value becomes a Value.
enum class ReadKind : unsigned char { Plain, Bool, Date };

struct ColumnInfo {
    QString name;            // as the result names it (alias or column name)
    QByteArray lowerName;    // UTF-8, lower case: lookups by const char* without allocating
    QString originTable;     // empty for expressions
    QString originColumn;
    const ColumnDef* def = nullptr;   // the schema's column, when known
    ReadKind kind = ReadKind::Plain;
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    QString sql;
    std::vector<ColumnInfo> columns;
    bool columnsKnown = false;
    std::vector<QByteArray> keep;    // UTF-8 buffers bound with SQLITE_STATIC
    void describeColumns();
    void bind(const Value* params, size_t count);
    // Binds one value at position i (from 1). keep must have room reserved beforehand,
    // as the bound text stays where it is until the statement is reset.
    void bindOne(int i, const Value& v);
    void reset();                    // ready for the next run, bindings cleared
};

// Compares a lower-case ASCII/UTF-8 name with a C string without regard to case.
bool sameNameCI(const QByteArray& lower, const char* name);

Value readColumn(sqlite3_stmt* stmt, int i, ReadKind kind);

// Converts a value for a column of the given type, as the original database did:
// numbers from whole-number texts, dates from date texts. Throws db::Error.
Value convertForColumn(const Value& v, const ColumnDef& def);

// Adds what an older data file lacks (tables, columns, indexes, triggers, seed rows)
// and sets the schema version. Runs inside its own transaction.
void upgradeSchema(sqlite3* db);

// The keyed hash of the password with a salt (both as hex text), as dbmeta keeps it.
QByteArray passwordHash(const QString& password, const QByteArray& saltHex);
QByteArray newSaltHex();

// Closes a recordset whose connection is closing.
void detachRecordset(Recordset::Impl* r);

// The description of the last error of db; constraint failures become readable texts.
Error sqliteError(sqlite3* db, int rc);

struct Connection::Impl {
    sqlite3* db = nullptr;
    QString path;
    int depth = 0;
    bool doomed = false;     // an inner level rolled back; the rest is thrown away
    QHash<QString, std::vector<Statement*>> idle;
    int idleCount = 0;
    std::vector<Recordset::Impl*> recordsets;

    void checkOpen() const;
    Statement* acquire(const QString& sql);
    void release(Statement* st);
    [[noreturn]] void fail(int rc);
    // After a failed statement inside a transaction: SQLite may have rolled it back.
    void noteFailure();
    int run(Statement* st);          // steps to the end; returns rows changed
    void finalizeAll();
};

} // namespace db
