// Shared between the files of the database layer only; nothing outside includes it.
#pragma once

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/Value.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace db {

// A table or column name as SQL text.
inline QString quoted(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// How a result column's stored value becomes a Value.
// Expression results (max(CBDate), coalesce(...)) have no column: a text in exactly the
// stored date form is taken for a date there.
enum class ReadKind : unsigned char { Plain, Bool, Date, Guess };

struct ColumnInfo {
    QString name;            // as the result names it (alias or column name)
    std::string lowerName;   // UTF-8, lower case: lookups by const char* without allocating
    std::string foldMask;    // 0x20 under each ASCII letter of lowerName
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
    // One UTF-8 buffer per parameter, bound with SQLITE_STATIC and kept between runs
    // so that a statement run many times allocates nothing for its texts.
    std::vector<std::string> buf;
    void describeColumns();
    void bind(const Value* params, size_t count);
    // Binds one value at position i (from 1); the value's text stays in buf[i - 1].
    void bindOne(int i, const Value& v);
    void reset();                    // ready for the next run, bindings cleared
    void rewind() { sqlite3_reset(stmt); }   // ready to run again with new bindings
};

// Compares a field name with a C string of known length, folding ASCII letters only
// (other names fall back to a Unicode comparison). mask holds 0x20 under each letter
// of lower, so (byte | mask) equals lower exactly when the byte matches in either case.
inline bool sameNameCI(const std::string& lower, const std::string& mask, const char* name, size_t len)
{
    const size_t n = lower.size();
    if (len != n)
        return false;
    const char* a = lower.data();
    const char* m = mask.data();
    auto same = [&](size_t at, size_t width) {
        std::uint64_t x = 0, y = 0, z = 0;
        std::memcpy(&x, name + at, width);
        std::memcpy(&y, m + at, width);
        std::memcpy(&z, a + at, width);
        return (x | y) == z;
    };
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            if (!same(i, 8))
                return false;
        }
        return i == n || same(n - 8, 8);
    }
    if (n >= 4)
        return same(0, 4) && same(n - 4, 4);
    for (size_t i = 0; i < n; ++i) {
        if ((name[i] | m[i]) != a[i])
            return false;
    }
    return true;
}

Value readColumn(sqlite3_stmt* stmt, int i, ReadKind kind);
// A stored text (UTF-8) as the column's kind reads it.
Value textValue(const char* p, int n, ReadKind kind);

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
// Reads the rows a recordset has not read yet.
void readRest(Recordset::Impl* r);

// The description of the last error of db; constraint failures become readable texts.
Error sqliteError(sqlite3* db, int rc);

// A recordset may be left part-read: it keeps its statement, and with it a read of the
// file, so that a long walk reads its rows as it reaches them. Its row set must stay the
// one it began with, so whatever could change a table it reads, or end the transaction
// it reads in, first has every such recordset read the rest (readersReadAll):
// - statements stepped through run() and scalar do it in beforeStep (writes only);
// - BEGIN, COMMIT and ROLLBACK go through control();
// - handle() does it before the raw handle is handed out, as what is done with it is
//   not known here.
// A new way of running SQL on a connection goes through one of these.
struct Connection::Impl {
    sqlite3* db = nullptr;
    QString path;
    int depth = 0;
    bool doomed = false;     // an inner level rolled back; the rest is thrown away
    QHash<QString, std::vector<Statement*>> idle;
    int idleCount = 0;
    std::vector<Recordset::Impl*> recordsets;
    std::unique_ptr<QObject> idleContext;   // owns the queued read of the rest
    bool restQueued = false;

    void checkOpen() const;
    Statement* acquire(const QString& sql);
    void release(Statement* st);
    [[noreturn]] void fail(int rc);
    // After a failed statement inside a transaction: SQLite may have rolled it back.
    void noteFailure();
    int run(Statement* st);          // steps to the end; returns rows changed
    // Every recordset that has begun reading reads its remaining rows: before anything
    // that could change a table they read, or end the transaction they read in.
    void readersReadAll();
    // A recordset left part-read keeps its statement, and with it a read lock on the
    // file: back in the event loop the rest is read, so no other program waits on it.
    void readRestWhenIdle();
    // Runs a transaction statement after every part-read recordset has read the rest.
    int control(const char* sql);
    void beforeStep(Statement* st)
    {
        if (!sqlite3_stmt_readonly(st->stmt))
            readersReadAll();
    }
    void finalizeAll();
};

} // namespace db
