// The connection to one data file. The program shares one, gConn; every value goes in
// as a bound parameter, never pasted into SQL text.
#pragma once

#include "core/db/Value.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

class Recordset;

// The database password: $CORVANTIS_DB_PASSWORD when set, else the program's own
// fixed text. It marks a data file as ours; it is not encryption.
QString defaultPassword();

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing data file. Refuses, with a clear error, a missing file, a file
    // that is not SQLite, an SQLite file without the program's mark, and a file made
    // with another password. A file of an older schema version gets what it lacks.
    // An open connection is closed first.
    void open(const QString& path, const QString& password = defaultPassword());
    // Rolls back an open transaction, closes every recordset opened on this connection
    // and finalises every statement. Does nothing when not open.
    void close();
    bool isOpen() const;
    QString path() const;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, std::initializer_list<Value> params = {});
    int execute(const QString& sql, const std::vector<Value>& params);
    // First column of the first row; Null when there is no row.
    Value scalar(const QString& sql, std::initializer_list<Value> params = {});
    Value scalar(const QString& sql, const std::vector<Value>& params);

    // Transactions nest by depth: only the outermost commit commits. A rollback at any
    // depth rolls the whole transaction back at once; the levels still open then run
    // in a transaction that will be thrown away, and the outermost commitTrans()
    // raises ErrTransactionRolledBack, so nothing is reported as saved.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    int transactionDepth() const;

    // Row id of the last row inserted on this connection.
    long long lastInsertRowId() const;

    // Raw handle for benchmarks and backups; nullptr when closed.
    sqlite3* handle() const;

    struct Impl;
    Impl* impl() const { return d.get(); }

private:
    std::unique_ptr<Impl> d;
};

// Rolls back on destruction unless committed: a save that throws leaves nothing.
class Transaction {
public:
    explicit Transaction(Connection& conn);
    Transaction();   // on gConn
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Connection& conn_;
    bool active_ = true;
};

} // namespace db

// The program's one shared connection.
extern db::Connection gConn;
