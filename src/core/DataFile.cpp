#include "core/DataFile.h"

#include "core/Desktop.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

db::Connection cn1;

namespace {

// Our own failures here; the numbers follow the database layer's.
constexpr int ErrFileInUse = 20060;
constexpr int ErrFileWrite = 20061;

std::function<void(ReplaceStep)>& replaceHook()
{
    static std::function<void(ReplaceStep)> hook;
    return hook;
}

void step(ReplaceStep s)
{
    if (replaceHook())
        replaceHook()(s);
}

[[noreturn]] void failWrite(const QString& path, const char* what)
{
    throw db::Error(ErrFileWrite, QStringLiteral("The file %1 could not be %2 (%3).")
                                      .arg(QDir::toNativeSeparators(path), QLatin1String(what),
                                           QString::fromLocal8Bit(std::strerror(errno))));
}

QString canonical(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// Replacing a file under an open connection would hand that connection a file it no
// longer knows; every connection to the file is closed first.
void requireClosed(const QString& path)
{
    const QString target = canonical(path);
    for (const db::Connection* c : {&gConn, &cn1})
        if (c->isOpen() && canonical(c->path()) == target)
            throw db::Error(ErrFileInUse, QStringLiteral("The data file %1 is open; it must be closed before it is replaced.")
                                              .arg(QDir::toNativeSeparators(path)));
}

void removeFile(const QString& path)
{
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        if (!QFile::remove(path))
            failWrite(path, "deleted");
}

void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failWrite(path, "flushed");
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        failWrite(path, "flushed");
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failWrite(folder, "flushed");
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        failWrite(folder, "flushed");
}

// A bare SQLite handle for the copies: no mark check and no schema upgrade, since a
// backup copies whatever the file holds.
class Handle {
public:
    Handle(const QString& path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
            sqlite3_close(db_);
            db_ = nullptr;
            throw db::Error(rc, QStringLiteral("The file %1 cannot be opened (%2).").arg(QDir::toNativeSeparators(path), why));
        }
        sqlite3_busy_timeout(db_, 2000);
    }
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* get() const { return db_; }
    void close()
    {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    [[noreturn]] void fail(int rc) const
    {
        throw db::Error(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    void exec(const char* sql) const
    {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }
    long long pragma(const char* sql) const
    {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        long long v = 0;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
};

// The source opens for writing where it can, so that a journal left by a crash is
// rolled back before anything is read from it; it is never created.
constexpr int sourceFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

// Moves a finished, flushed file over its target and makes the rename durable.
void moveInto(const QString& temp, const QString& target)
{
    step(ReplaceStep::Rename);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        failWrite(target, "replaced");
    step(ReplaceStep::FlushFolder);
    syncFolder(QFileInfo(target).absolutePath());
}

void discard(const QString& temp)
{
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
}

// Deletes a folder with everything below it, stopping at the first entry that cannot
// go. Links are removed, never followed.
bool removeTree(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink()) {
            if (!removeTree(e.absoluteFilePath()))
                return false;
        } else if (!QFile::remove(e.absoluteFilePath())) {
            return false;
        }
    }
    return QDir().rmdir(folder);
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void setReplaceHook(std::function<void(ReplaceStep)> hook)
{
    replaceHook() = std::move(hook);
}

// ---- the file variables and the connections ---------------------------------------

QString dataSourceFor(const QString& path)
{
    return path + QStringLiteral(";jet oledb:database password=") + db::defaultPassword();
}

void setDefaultDB()
{
    const QString home = dataHome();
    const QString name = QFileInfo(home + QStringLiteral("/estimate.mdb")).isFile() ? QStringLiteral("/estimate.mdb")
                                                                                     : QStringLiteral("/estimate.kdf");
    gDBPath = home + name;
    gDataSource = dataSourceFor(gDBPath);
    gDBPassword = db::defaultPassword();
    gDataDir = home;
}

void readDefaultDB()
{
    try {
        QFile ini(dataHome() + QStringLiteral("/corvantis.ini"));
        if (!ini.exists() || !ini.open(QIODevice::ReadOnly))
            return;
        QByteArray line = ini.readLine();
        ini.close();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString name = utf8.decode(line);
        if (utf8.hasError())
            name = QString::fromLatin1(line);
        if (name.isEmpty() || !QFileInfo(name).isFile())
            return;
        gDataSource = dataSourceFor(name);
        gDBPath = name;
        gDataDir = QFileInfo(name).absolutePath();
    } catch (...) {
        // the file variables stay as they were
    }
}

void closeDB()
{
    gConn.close();
    cn1.close();
}

void reconnectDB()
{
    const QString password = gDBPassword.isEmpty() ? db::defaultPassword() : gDBPassword;
    gConn.close();
    gConn.open(gDBPath, password);
    cn1.close();
    cn1.open(gDBPath, password);
}

// ---- copies and compaction ---------------------------------------------------------

void copyDataFile(const QString& source, const QString& target)
{
    requireClosed(target);
    if (!QFileInfo(source).isFile())
        throw db::Error(db::ErrFileNotFound, QStringLiteral("The data file %1 was not found.")
                                                 .arg(QDir::toNativeSeparators(source)));
    const QString temp = target + QStringLiteral(".part");
    discard(temp);
    try {
        Handle src(source, sourceFlags);
        step(ReplaceStep::Write);
        {
            Handle dst(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
            // Flushed once, whole, below; a journal of a file nobody else sees buys nothing.
            dst.exec("PRAGMA journal_mode=OFF");
            dst.exec("PRAGMA synchronous=OFF");
            sqlite3_backup* b = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
            if (!b)
                dst.fail(sqlite3_errcode(dst.get()));
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE)
                dst.fail(rc);
        }
        src.close();
        step(ReplaceStep::Flush);
        syncFile(temp);
        moveInto(temp, target);
    } catch (...) {
        discard(temp);
        throw;
    }
}

void compactDataFile(const QString& path, const QString& scratch)
{
    removeFile(scratch);
    QFile::remove(scratch + QStringLiteral("-journal"));
    requireClosed(path);
    if (!QFileInfo(path).isFile())
        throw db::Error(db::ErrFileNotFound, QStringLiteral("The data file %1 was not found.")
                                                 .arg(QDir::toNativeSeparators(path)));
    // The rename that replaces the file must stay in its folder.
    const bool beside = QFileInfo(scratch).absolutePath() == QFileInfo(path).absolutePath();
    const QString temp = beside ? scratch : path + QStringLiteral(".part");
    discard(temp);
    try {
        long long appId = 0;
        {
            Handle src(path, sourceFlags);
            appId = src.pragma("PRAGMA application_id");
            // VACUUM INTO writes without its own syncs; the copy is flushed once below.
            src.exec("PRAGMA synchronous=OFF");
            step(ReplaceStep::Write);
            sqlite3_stmt* st = nullptr;
            int rc = sqlite3_prepare_v2(src.get(), "VACUUM INTO ?1", -1, &st, nullptr);
            if (rc != SQLITE_OK)
                src.fail(rc);
            const QByteArray target = QFile::encodeName(temp);
            sqlite3_bind_text(st, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                src.fail(rc);
        }
        step(ReplaceStep::Flush);
        syncFile(temp);
        {
            // The copy must open as the same kind of file before it replaces the old one.
            Handle check(temp, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
            if (check.pragma("PRAGMA application_id") != appId)
                throw db::Error(ErrFileWrite, QStringLiteral("The compacted copy of %1 is not whole.")
                                                  .arg(QDir::toNativeSeparators(path)));
        }
        moveInto(temp, path);
    } catch (...) {
        discard(temp);
        throw;
    }
}

// ---- the start-up safeguards ----------------------------------------------------------

QString autoBackupFolder(const QDateTime& at)
{
    const QDate d = at.date();
    const QTime t = at.time();
    return dataHome() + QStringLiteral("/autoBackup/%1/%2/%3/%4%5")
                            .arg(QString::number(d.year()).rightJustified(4, QLatin1Char('0')), two(d.month()),
                                 two(d.day()), two(t.hour()), two(t.minute()));
}

QString pruneFolder(const QDate& today)
{
    const QString base = dataHome() + QStringLiteral("/autoBackup/");
    const QString lastYear = QString::number(today.year() - 1).rightJustified(4, QLatin1Char('0'));
    const QString thisYear = QString::number(today.year()).rightJustified(4, QLatin1Char('0'));
    switch (today.month()) {
    case 1:
        return base + lastYear + QStringLiteral("/11");
    case 2:
        return base + lastYear + QStringLiteral("/12");
    default:
        if (today.day() > 15)
            return base + thisYear + QLatin1Char('/') + two(today.month() - 1);
        return {};
    }
}

void autoBackupDB()
{
    try {
        const QDateTime now = ui::Now();
        if (!now.isValid())
            return;
        const QString folder = autoBackupFolder(now);
        if (!QDir().mkpath(folder))
            return;
        copyDataFile(gDBPath, folder + QStringLiteral("/estimate.mdb"));
        const QString old = pruneFolder(now.date());
        if (!old.isEmpty() && QFileInfo(old).isDir())
            removeTree(old);
    } catch (...) {
        // silent by design: start-up goes on
    }
}

void compactDB()
{
    try {
        compactDataFile(gDBPath, dataHome() + QStringLiteral("/tmpDB1.mdb"));
    } catch (...) {
        // silent by design: the old file is whole
    }
}

void copyTmpBackup()
{
    try {
        const QString folder = dataHome() + QStringLiteral("/autoBackup");
        if (!QDir().mkpath(folder))
            return;
        const QString slot = folder + QStringLiteral("/tmp/estimate.mdb");
        if (!QFileInfo(slot).isFile())
            return;
        copyDataFile(slot, folder + QStringLiteral("/estimate.mdb"));
    } catch (...) {
        // silent by design
    }
}
