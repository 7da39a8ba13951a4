/*
 * Runs the program's SQLite data file. open checks the file's application id and a salted password
 * hash before applying settings and upgrading the schema. Statements are leased per SQL text from
 * an idle pool (acquire, release) and reset on return. execute and scalar bind Values into buffers
 * that SQLite reads in place, and reads turn columns back into Values by a kind worked out once
 * per statement. Transactions nest by a depth count: only the outermost level begins and commits.
 * A failed or rolled-back inner level dooms the work so the outermost commit throws. Before each
 * transaction control statement, every open recordset is passed to readRest.
 */
#include "core/db/Internal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <sodium.h>

#include <cstdio>
#include <algorithm>
#include <cstring>

// The connection that the default Transaction constructor works on.
db::Connection gConn;

namespace db {

namespace {

// Statements kept prepared per connection; more than this are finalised on release.
constexpr int kMaxIdleStatements = 256;

QString fileLabel(const QString& path)
{
    return QFileInfo(path).fileName();
}

bool isBlankTail(const char* tail)
{
    // Trailing blanks, semicolons and comments are allowed after the one statement.
    const char* p = tail;
    while (p && *p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

QString defaultPassword()
{
    const QByteArray env = qgetenv("CORVANTIS_DB_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    return QStringLiteral("mortarledgerquintas");
}


// ---------------------------------------------------------------- statements

void Statement::describeColumns()
{
    // Runs once per Statement; the result stays valid while the statement sits in the pool,
    // because its SQL does not change.
    if (columnsKnown)
        return;
    const int n = sqlite3_column_count(stmt);
    columns.resize(n);
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.lowerName = c.name.toLower().toStdString();
        c.foldMask.assign(c.lowerName.size(), '\0');
        for (size_t k = 0; k < c.lowerName.size(); ++k) {
            if (c.lowerName[k] >= 'a' && c.lowerName[k] <= 'z')
                c.foldMask[k] = 0x20;
        }
        if (const char* t = sqlite3_column_table_name(stmt, i))
            c.originTable = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(stmt, i))
            c.originColumn = QString::fromUtf8(o);
        if (!c.originTable.isEmpty()) {
            if (const TableDef* t = findTable(c.originTable))
                c.def = t->column(c.originColumn);
        }
        // The schema definition wins over the declared type. Guess is used only for a column with
        // no origin, such as an expression. A column with an origin but neither a definition nor a
        // declared type keeps the default kind.
        if (c.def) {
            if (c.def->type == ColumnType::YesNo)
                c.kind = ReadKind::Bool;
            else if (c.def->type == ColumnType::Date)
                c.kind = ReadKind::Date;
        } else if (const char* decl = sqlite3_column_decltype(stmt, i)) {
            const QByteArray d = QByteArray(decl).toUpper();
            if (d.contains("BOOL"))
                c.kind = ReadKind::Bool;
            else if (d.contains("DATE") || d.contains("TIME"))
                c.kind = ReadKind::Date;
        } else if (c.originColumn.isEmpty()) {
            c.kind = ReadKind::Guess;
        }
    }
    columnsKnown = true;
}

// UTF-16 to UTF-8 into a buffer that keeps its room between calls; returns the length.
// The buffer only grows, so a text written again costs no allocation and no clearing.
static int encodeUtf8(const QString& s, std::string& out)
{
    const qsizetype n = s.size();
    // Three bytes per UTF-16 unit is enough: a character in one unit takes at most three bytes,
    // and a surrogate pair (two units) takes four.
    if (out.size() < static_cast<size_t>(n) * 3 + 1)
        out.resize(static_cast<size_t>(n) * 3 + 1);
    char* o = out.data();
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;   // a lone surrogate
        }
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return static_cast<int>(o - out.data());
}

// 'YYYY-MM-DD HH:MM:SS' into out (room for 19 characters); returns the length.
static int writeIsoDateTime(const QDate& date, const QTime& time, char* out)
{
    int y, m, d;
    date.getDate(&y, &m, &d);
    if (y < 0 || y > 9999)
        return std::snprintf(out, 20, "%04d-%02d-%02d", y, m, d);   // outside the stored form; the CHECK refuses it
    // Milliseconds are dropped; the stored form holds whole seconds.
    const int hms = time.msecsSinceStartOfDay() / 1000;
    const int parts[6] = {y, m, d, hms / 3600, (hms / 60) % 60, hms % 60};
    char* o = out;
    o[0] = static_cast<char>('0' + y / 1000);
    o[1] = static_cast<char>('0' + (y / 100) % 10);
    o[2] = static_cast<char>('0' + (y / 10) % 10);
    o[3] = static_cast<char>('0' + y % 10);
    o += 4;
    const char seps[5] = {'-', '-', ' ', ':', ':'};
    for (int k = 1; k < 6; ++k) {
        *o++ = seps[k - 1];
        *o++ = static_cast<char>('0' + parts[k] / 10);
        *o++ = static_cast<char>('0' + parts[k] % 10);
    }
    // No terminating zero is written; the caller passes the length instead.
    return 19;
}

void Statement::bindOne(int i, const Value& v)
{
    // SQLITE_STATIC makes SQLite read the bytes in place until the next bind or reset. Each
    // parameter therefore owns one string, and the vector must never reallocate. Parameters are
    // 1-based, so parameter i uses buf[i - 1].
    if (buf.empty())   // sized once: the buffers must never move while bound
        buf.resize(static_cast<size_t>(std::max(1, sqlite3_bind_parameter_count(stmt))));
    int rc = SQLITE_OK;
    switch (v.type()) {
    case Value::Null: rc = sqlite3_bind_null(stmt, i); break;
    case Value::Integer: rc = sqlite3_bind_int64(stmt, i, v.integerValue()); break;
    case Value::Real: rc = sqlite3_bind_double(stmt, i, v.realValue()); break;
    case Value::Bool: rc = sqlite3_bind_int(stmt, i, v.boolValue() ? 1 : 0); break;
    case Value::Text: {
        std::string& b = buf[static_cast<size_t>(i - 1)];
        const int len = encodeUtf8(v.textValue(), b);
        rc = sqlite3_bind_text(stmt, i, b.data(), len, SQLITE_STATIC);
        break;
    }
    case Value::Date: {
        std::string& b = buf[static_cast<size_t>(i - 1)];
        // The snprintf path writes a terminator, hence 20 bytes rather than 19.
        if (b.size() < 20)
            b.resize(20);
        const int len = writeIsoDateTime(v.datePart(), v.timePart(), b.data());
        rc = sqlite3_bind_text(stmt, i, b.data(), len, SQLITE_STATIC);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw sqliteError(sqlite3_db_handle(stmt), rc);
}

void Statement::bind(const Value* params, size_t count)
{
    // A count that does not match is refused before any value is bound.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (static_cast<size_t>(expected) != count)
        throw Error(ErrBadStatement, QStringLiteral("The statement expects %1 value(s) but %2 were given.")
                                         .arg(expected)
                                         .arg(count));
    for (size_t k = 0; k < count; ++k)
        bindOne(static_cast<int>(k) + 1, params[k]);
}

void Statement::reset()
{
    // Clearing the bindings means a statement taken again from the pool carries no old values. The
    // buffers keep their room for the next use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::string& b : buf) {
        if (b.capacity() > 65536)   // an idle statement does not hold on to a large text
            std::string().swap(b);
    }
}

static inline int digit2(const char* p)
{
    return (p[0] - '0') * 10 + (p[1] - '0');
}

static bool isoToParts(const char* p, int n, QDate& d, QTime& t)
{
    // Fast path for the stored form 'YYYY-MM-DD HH:MM:SS'.
    if (n == 19 && p[4] == '-' && p[7] == '-' && p[10] == ' ' && p[13] == ':' && p[16] == ':') {
        d = QDate(digit2(p) * 100 + digit2(p + 2), digit2(p + 5), digit2(p + 8));
        t = QTime(digit2(p + 11), digit2(p + 14), digit2(p + 17));
        if (d.isValid() && t.isValid())
            return true;
    }
    return parseDateText(QString::fromUtf8(p, n), d, t);
}

Value textValue(const char* p, int n, ReadKind kind)
{
    // Guess takes a 19-character text with '-' at 4 and ' ' at 10 as a date. A text that fails to
    // parse stays a text value, whatever the kind.
    if (kind == ReadKind::Date || (kind == ReadKind::Guess && n == 19 && p[4] == '-' && p[10] == ' ')) {
        QDate d;
        QTime t;
        if (isoToParts(p, n, d, t))
            return Value(d, t);
    }
    return Value(QString::fromUtf8(p, n));
}

Value readColumn(sqlite3_stmt* stmt, int i, ReadKind kind)
{
    // The storage class of this row's value decides the Value type, not the declared type. The
    // Bool kind turns any nonzero number into true.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER: {
        const long long v = sqlite3_column_int64(stmt, i);
        if (kind == ReadKind::Bool)
            return Value(v != 0);
        return Value(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, i);
        if (kind == ReadKind::Bool)
            return Value(v != 0);
        return Value(v);
    }
    default: {
        // Both TEXT and BLOB reach here and are read as text.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return textValue(p, sqlite3_column_bytes(stmt, i), kind);
    }
    }
}

// ---------------------------------------------------------------- errors

Error sqliteError(sqlite3* db, int rc)
{
    // With no connection, the code itself stands in for the extended code, and its generic text
    // for the message.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // "CHECK constraint failed: len:Name:40" gives "len:Name:40", which splits into ["len",
    // "Name", "40"]: a TooLong fault on Name with limit 40.
    if (ext == SQLITE_CONSTRAINT_CHECK) {
        // Our CHECK constraints are named "len:Column:n", "nul:Column", "num:Column",
        // "date:Column".
        const QString name = msg.section(QStringLiteral("failed: "), 1).trimmed();
        const QStringList parts = name.split(QLatin1Char(':'));
        if (parts.size() >= 2) {
            const QString& col = parts[1];
            if (parts[0] == QLatin1String("len") && parts.size() == 3)
                return Error(FieldFault{FieldFault::TooLong, col, parts[2].toInt(), {}, false});
            if (parts[0] == QLatin1String("nul"))
                return Error(FieldFault{FieldFault::HasNul, col, 0, {}, false});
            if (parts[0] == QLatin1String("num"))
                return Error(FieldFault{FieldFault::NotANumber, col, 0, {}, false});
            if (parts[0] == QLatin1String("date"))
                return Error(FieldFault{FieldFault::NotADate, col, 0, {}, false});
        }
    }
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) {
        // "UNIQUE constraint failed: T.a, T.b"
        const QString cols = msg.section(QStringLiteral("failed: "), 1).trimmed();
        QString table;
        QStringList names;
        // "T.a, T.b" gives table T and names a and b. The table is taken from the last part.
        for (const QString& part : cols.split(QStringLiteral(", "))) {
            const qsizetype dot = part.lastIndexOf(QLatin1Char('.'));
            table = part.left(dot);
            names << part.mid(dot + 1);
        }
        return Error(ErrDuplicateKey,
                     QStringLiteral("The row was not saved: the table %1 already holds a row with the same %2.")
                         .arg(table, names.join(QStringLiteral(", "))));
    }
    // The low byte is the primary result code, so every extended variant of BUSY or CORRUPT maps
    // here.
    switch (ext & 0xff) {
    case SQLITE_NOTADB:
        return Error(ErrNotADataFile, QStringLiteral("The file is not a data file of this program."));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(ext, QStringLiteral("The data file is in use and cannot be changed now."));
    case SQLITE_READONLY:
        return Error(ext, QStringLiteral("The data file is read-only; nothing can be saved in it."));
    case SQLITE_FULL:
        return Error(ext, QStringLiteral("The disk is full; nothing was saved."));
    case SQLITE_CORRUPT:
        return Error(ext, QStringLiteral("The data file is damaged."));
    default:
        break;
    }
    // Any other message is shown as SQLite gives it, with a capital first letter and a final full
    // stop: "no such table: x" becomes "No such table: x.".
    QString text = msg;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return Error(ext, text);
}

// ---------------------------------------------------------------- connection internals

void Connection::Impl::checkOpen() const
{
    if (!db)
        throw Error(ErrNotOpen, QStringLiteral("The connection to the data file is not open."));
}

Statement* Connection::Impl::acquire(const QString& sql)
{
    checkOpen();
    // Pooled statements of the same SQL are reused last in, first out.
    auto it = idle.find(sql);
    if (it != idle.end() && !it->empty()) {
        Statement* st = it->back();
        it->pop_back();
        --idleCount;
        return st;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The length includes the terminator. SQLITE_PREPARE_PERSISTENT tells SQLite the statement
    // will be kept and reused.
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()) + 1,
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw sqliteError(db, rc);
    }
    // SQL that is only blanks or comments prepares without error but gives no statement.
    if (!stmt) {
        throw Error(ErrBadStatement, QStringLiteral("The statement is empty."));
    }
    if (!isBlankTail(tail)) {
        sqlite3_finalize(stmt);
        throw Error(ErrBadStatement, QStringLiteral("Only one statement can be run at a time."));
    }
    auto* st = new Statement;
    st->stmt = stmt;
    st->sql = sql;
    return st;
}

void Connection::Impl::release(Statement* st)
{
    if (!st)
        return;
    st->reset();
    // On a closed connection or a full pool, the statement is finalised instead of kept.
    if (!db || idleCount >= kMaxIdleStatements) {
        sqlite3_finalize(st->stmt);
        delete st;
        return;
    }
    // Several idle statements may share one SQL text when the same statement was in use twice at
    // once.
    idle[st->sql].push_back(st);
    ++idleCount;
}

void Connection::Impl::finalizeAll()
{
    for (auto& list : idle) {
        for (Statement* st : list) {
            sqlite3_finalize(st->stmt);
            delete st;
        }
    }
    idle.clear();
    idleCount = 0;
}

void Connection::Impl::noteFailure()
{
    // Autocommit while depth is above zero means SQLite rolled back on its own. The new BEGIN
    // gives later statements a transaction to run in, and commitTrans later rolls it back and
    // throws.
    if (depth > 0 && db && sqlite3_get_autocommit(db)) {
        // SQLite ended the transaction itself (disk full, I/O error): the levels still
        // open continue in a transaction that will be thrown away.
        doomed = true;
        control("BEGIN");
    }
}

void Connection::Impl::fail(int rc)
{
    // The error is built before noteFailure, because its BEGIN would replace the connection's last
    // error message.
    Error e = sqliteError(db, rc);
    noteFailure();
    throw e;
}

void Connection::Impl::readersReadAll()
{
    for (Recordset::Impl* r : recordsets) {
        try {
            // One recordset's failure does not stop the others from reading.
            readRest(r);
        } catch (const Error&) {
            // that recordset keeps its failure for its own next move; what is about to
            // run here does not depend on it
        }
    }
}

int Connection::Impl::control(const char* sql)
{
    // Open readers take their remaining rows before the transaction state changes under them.
    readersReadAll();
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void Connection::Impl::readRestWhenIdle()
{
    // Only one read is queued per turn of the event loop, and none without a Qt application.
    // idleContext is the timer's context, so the queued call is dropped if it is destroyed first.
    if (restQueued || !QCoreApplication::instance())
        return;
    if (!idleContext)
        idleContext = std::make_unique<QObject>();
    restQueued = true;
    QTimer::singleShot(0, idleContext.get(), [this] {
        restQueued = false;
        readersReadAll();
    });
}

int Connection::Impl::run(Statement* st)
{
    beforeStep(st);
    int rc;
    // Rows are stepped through and discarded. On failure, sqlite3_reset gives the statement's real
    // error code, and fail throws.
    while ((rc = sqlite3_step(st->stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        rc = sqlite3_reset(st->stmt);
        fail(rc);
    }
    // sqlite3_changes counts the rows of the most recent INSERT, UPDATE or DELETE completed on the
    // connection.
    return sqlite3_changes(db);
}

namespace {

// Returns st to its connection when the call ends, however it ends.
struct StatementLease {
    Connection::Impl* c;
    Statement* st;
    // The destructor releases the statement even when bind or the run throws, and release also
    // resets it.
    StatementLease(Connection::Impl* conn, const QString& sql) : c(conn), st(conn->acquire(sql)) {}
    ~StatementLease() { c->release(st); }
};

// The file must carry the program's application id and a dbmeta row whose PwdHash matches
// passwordHash of the given password with the stored Salt. A file that SQLite cannot read fails
// with NOTADB at prepare or at step, and is reported as not a data file of this program.
void checkMark(sqlite3* db, const QString& path, const QString& password)
{
    const QString notOurs =
        QStringLiteral("The file %1 is not a data file of this program.").arg(fileLabel(path));
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        const int ext = sqlite3_extended_errcode(db);
        if ((ext & 0xff) == SQLITE_NOTADB)
            throw Error(ErrNotADataFile, notOurs);
        throw sqliteError(db, rc);
    }
    rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(s);
        const int ext = sqlite3_extended_errcode(db);
        if ((ext & 0xff) == SQLITE_NOTADB)
            throw Error(ErrNotADataFile, notOurs);
        throw sqliteError(db, rc);
    }
    const int appId = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    if (appId != applicationId())
        throw Error(ErrNotADataFile, notOurs);

    rc = sqlite3_prepare_v2(db, "SELECT Salt, PwdHash FROM dbmeta", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        throw Error(ErrNotADataFile, notOurs);
    }
    QByteArray salt, hash;
    if (sqlite3_step(s) == SQLITE_ROW) {
        salt = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
        hash = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1));
    }
    sqlite3_finalize(s);
    // A missing dbmeta row and an empty salt or hash are treated alike.
    if (salt.isEmpty() || hash.isEmpty())
        throw Error(ErrNotADataFile, notOurs);
    const QByteArray mine = passwordHash(password, salt);
    // Sizes are compared first, because sodium_memcmp compares a fixed length; its running time
    // does not depend on where the bytes differ.
    if (mine.isEmpty() || mine.size() != hash.size()
        || sodium_memcmp(mine.constData(), hash.constData(), static_cast<size_t>(mine.size())) != 0)
        throw Error(ErrWrongPassword,
                    QStringLiteral("The data file %1 cannot be opened: it was made with another database password.")
                        .arg(fileLabel(path)));
}

} // namespace

// ---------------------------------------------------------------- connection

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

void Connection::open(const QString& path, const QString& password)
{
    // Any earlier file is closed first, so a failed open leaves the connection closed.
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw Error(ErrFileNotFound, QStringLiteral("The data file %1 was not found.").arg(path));

    sqlite3* db = nullptr;
    // NOMUTEX means SQLite does not lock the connection itself, so it must not be used by two
    // threads at once.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        throw Error(ErrFileNotFound, QStringLiteral("The data file %1 cannot be opened (%2).").arg(path, why));
    }
    // Extended codes let sqliteError tell a CHECK failure from a UNIQUE or primary-key failure.
    sqlite3_extended_result_codes(db, 1);
    try {
        checkMark(db, path, password);
        // A lock held by another process is waited on for up to 2000 ms before SQLITE_BUSY.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
        // Room for a large save in memory: a transaction whose pages spill from the cache
        // pays a journal flush for every spill.
        sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        upgradeSchema(db);
    } catch (...) {
        // The handle is closed before the error is rethrown; d was not touched, so the connection
        // stays closed.
        sqlite3_close_v2(db);
        throw;
    }
    // The state is set only after every check and the upgrade have succeeded.
    d->db = db;
    d->path = path;
    d->depth = 0;
    d->doomed = false;
}

void Connection::close()
{
    if (!d->db)
        return;
    // Recordsets opened here cannot outlive it: they close and give back their statements.
    const auto open = d->recordsets;
    // The loop runs over a copy, so detaching can change d->recordsets without disturbing it.
    for (Recordset::Impl* r : open) {
        detachRecordset(r);
    }
    d->recordsets.clear();
    // This also rolls back a transaction begun through handle(), which depth does not count.
    if (d->depth > 0 || !sqlite3_get_autocommit(d->db))
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->depth = 0;
    d->doomed = false;
    // Pooled statements are finalised before the handle is closed.
    d->finalizeAll();
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    d->path.clear();
}

bool Connection::isOpen() const
{
    return d->db != nullptr;
}

QString Connection::path() const
{
    return d->path;
}

int Connection::execute(const QString& sql, std::initializer_list<Value> params)
{
    StatementLease lease(d.get(), sql);
    lease.st->bind(params.begin(), params.size());
    // The result is run's count of changed rows.
    return d->run(lease.st);
}

int Connection::execute(const QString& sql, const std::vector<Value>& params)
{
    StatementLease lease(d.get(), sql);
    lease.st->bind(params.data(), params.size());
    return d->run(lease.st);
}

static Value scalarOf(Connection::Impl* c, Statement* st)
{
    c->beforeStep(st);
    const int rc = sqlite3_step(st->stmt);
    if (rc == SQLITE_ROW) {
        st->describeColumns();
        // Only the first column of the first row is read. No row gives a null Value, and the lease
        // resets the statement afterwards.
        return readColumn(st->stmt, 0, st->columns.empty() ? ReadKind::Plain : st->columns[0].kind);
    }
    if (rc != SQLITE_DONE)
        c->fail(sqlite3_reset(st->stmt));
    return Value();
}

Value Connection::scalar(const QString& sql, std::initializer_list<Value> params)
{
    StatementLease lease(d.get(), sql);
    lease.st->bind(params.begin(), params.size());
    return scalarOf(d.get(), lease.st);
}

Value Connection::scalar(const QString& sql, const std::vector<Value>& params)
{
    StatementLease lease(d.get(), sql);
    lease.st->bind(params.data(), params.size());
    return scalarOf(d.get(), lease.st);
}

void Connection::beginTrans()
{
    d->checkOpen();
    // Only the outermost level issues BEGIN; inner levels only raise the depth.
    if (d->depth == 0) {
        // IMMEDIATE takes the write lock now, waiting out the busy time for another copy
        // of the program: a deferred transaction that read first would be refused at
        // once when it came to write while the other held the lock.
        const int rc = d->control("BEGIN IMMEDIATE");
        // On failure, depth is not raised, so no level is left open.
        if (rc != SQLITE_OK)
            throw sqliteError(d->db, rc);
        d->doomed = false;
    }
    ++d->depth;
}

void Connection::commitTrans()
{
    d->checkOpen();
    if (d->depth == 0)
        throw Error(ErrNoTransaction, QStringLiteral("There is no transaction to commit."));
    // An inner commit only lowers the depth; its work is saved or lost with the outermost level.
    if (--d->depth > 0)
        return;
    if (d->doomed) {
        d->control("ROLLBACK");
        d->doomed = false;
        throw Error(ErrTransactionRolledBack,
                    QStringLiteral("The changes were not saved: part of the work failed and was rolled back."));
    }
    const int rc = d->control("COMMIT");
    if (rc != SQLITE_OK) {
        Error e = sqliteError(d->db, rc);
        // A COMMIT that failed but left the transaction open is rolled back, so the next
        // beginTrans starts afresh. The depth is already 0.
        if (!sqlite3_get_autocommit(d->db))
            d->control("ROLLBACK");
        throw e;
    }
}

void Connection::rollbackTrans()
{
    d->checkOpen();
    if (d->depth == 0)
        throw Error(ErrNoTransaction, QStringLiteral("There is no transaction to roll back."));
    d->readersReadAll();
    --d->depth;
    if (d->doomed) {
        // Already rolled back; what ran since is thrown away at the outermost end.
        if (d->depth == 0) {
            d->control("ROLLBACK");
            d->doomed = false;
        }
        return;
    }
    // SQLite has no nested levels, so an inner rollback undoes the outer levels' work too. For
    // example, after begin, begin and rollback, the outer commitTrans throws
    // ErrTransactionRolledBack.
    if (!sqlite3_get_autocommit(d->db))
        d->control("ROLLBACK");
    if (d->depth > 0) {
        // Outer levels go on in a transaction that can never commit.
        d->doomed = true;
        d->control("BEGIN");
    }
}

int Connection::transactionDepth() const
{
    return d->depth;
}

long long Connection::lastInsertRowId() const
{
    d->checkOpen();
    return sqlite3_last_insert_rowid(d->db);
}

sqlite3* Connection::handle() const
{
    // what is done through the handle is not known here
    if (d->db)
        d->readersReadAll();
    return d->db;
}

// ---------------------------------------------------------------- transaction guard

Transaction::Transaction(Connection& conn) : conn_(conn)
{
    conn_.beginTrans();
}

Transaction::Transaction() : Transaction(gConn) {}

Transaction::~Transaction()
{
    // A guard that was neither committed nor rolled back rolls back here. Errors are swallowed,
    // and nothing is done once the connection is closed.
    if (!active_)
        return;
    try {
        if (conn_.isOpen())
            conn_.rollbackTrans();
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (!active_)
        throw Error(ErrNoTransaction, QStringLiteral("The transaction has already ended."));
    // The guard is marked ended before commitTrans. A commit that throws is then not rolled back
    // again by the destructor; commitTrans has already lowered the depth.
    active_ = false;
    conn_.commitTrans();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    conn_.rollbackTrans();
}

} // namespace db
