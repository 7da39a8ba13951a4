#include "core/DataFile.h"

#include "core/Desktop.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

db::Connection cn1;

namespace {

// Our own failures here; the numbers follow the database layer's.
constexpr int ErrFileInUse = 20060;
constexpr int ErrFileWrite = 20061;
constexpr int ErrFileDamaged = 20062;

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
    // First column of the first row as text; rc is SQLite's answer, the text empty
    // unless it is SQLITE_OK.
    QString text(const char* sql, int& rc) const
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            return {};
        }
        QString v;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        rc = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? SQLITE_OK : rc;
        return v;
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

// The file a replacement writes: a link is followed to the file it names, so that
// the link stays a link and the file behind it receives the new content.
QString replacementTarget(const QString& path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo fi(p);
        if (!fi.isSymLink())
            break;
        const QString next = fi.symLinkTarget();
        if (next.isEmpty())
            break;
        p = next;
    }
    return p;
}

// Scratch files are named after their target with a part of their own no user would
// choose, so a scratch left by a run that was killed can be told from everything else.
const QString scratchSuffix = QStringLiteral(".scratch");

QRegularExpression scratchName(const QFileInfo& target)
{
    return QRegularExpression(QStringLiteral("^%1[A-Za-z0-9]{6}%2(-journal)?$")
                                  .arg(QRegularExpression::escape(QLatin1Char('.') + target.fileName() + QLatin1Char('.')),
                                       QRegularExpression::escape(scratchSuffix)));
}

void removeLeftoverScratch(const QFileInfo& target)
{
    const QRegularExpression ours = scratchName(target);
    const QDir dir(target.absolutePath());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (ours.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

// A new empty file beside the target, of a name made for this run alone: it is
// created exclusively, so it never takes the place of a file that exists.
QString makeScratch(const QFileInfo& target)
{
    QTemporaryFile f(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX")
                     + scratchSuffix);
    f.setAutoRemove(false);
    if (!f.open())
        throw db::Error(ErrFileWrite, QStringLiteral("The file %1 could not be written (%2).")
                                          .arg(QDir::toNativeSeparators(target.absoluteFilePath()), f.errorString()));
    return f.fileName();
}

// The new file gets the permissions of the one it replaces (an owner-only file stays
// owner-only) and, where the system allows, its owner and group. A file that is new
// gets the permissions any newly made file gets.
void keepPermissions(const QString& target, const QString& temp)
{
    const QByteArray t = QFile::encodeName(temp);
    struct stat st {};
    mode_t mode;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        if (::chown(t.constData(), st.st_uid, st.st_gid) != 0) {
            // only the owner's own groups, or root, may be given; the rest stays ours
        }
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::chmod(t.constData(), mode) != 0)
        failWrite(target, "written");
}

// Writes a new version of the file at path through write(scratch), then puts it in
// place: flushed, renamed over the file, the folder flushed. Until the rename the old
// file is untouched; on any failure the scratch is gone.
void replaceFile(const QString& path, const std::function<void(const QString& scratch)>& write)
{
    const QFileInfo target(replacementTarget(path));
    removeLeftoverScratch(target);
    const QString temp = makeScratch(target);
    try {
        step(ReplaceStep::Write);
        write(temp);
        keepPermissions(target.absoluteFilePath(), temp);
        step(ReplaceStep::Flush);
        syncFile(temp);
        step(ReplaceStep::Rename);
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
            failWrite(target.absoluteFilePath(), "replaced");
        step(ReplaceStep::FlushFolder);
        syncFolder(target.absolutePath());
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
}

// Deletes a folder with everything below it, without forcing: a read-only file ends
// the deletion where it stands, with what came before it gone. Links are removed,
// never followed.
bool removeTree(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink()) {
            if (!removeTree(e.absoluteFilePath()))
                return false;
        } else if (!e.isSymLink() && !(e.permissions() & QFileDevice::WriteOwner)) {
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
    openDataFile(gConn, gDBPath, password);
    // the same file, checked a moment ago
    cn1.close();
    cn1.open(gDBPath, password);
}

void openDataFile(db::Connection& conn, const QString& path, const QString& password)
{
    conn.close();
    // Checked before the connection opens, since opening brings an older file up to
    // date: a damaged file is refused with nothing written to it. Anything else that
    // is wrong (no file, not a database, another password) the connection describes.
    bool damaged = false;
    if (QFileInfo(path).isFile()) {
        try {
            Handle h(path, sourceFlags);
            int rc = SQLITE_OK;
            const QString verdict = h.text("PRAGMA quick_check(1)", rc);
            damaged = (rc & 0xff) == SQLITE_CORRUPT || (rc == SQLITE_OK && verdict != QLatin1String("ok"));
        } catch (const db::Error&) {
        }
    }
    if (damaged)
        throw db::Error(ErrFileDamaged, QStringLiteral("The data file %1 is damaged and cannot be opened.")
                                            .arg(QFileInfo(path).fileName()));
    conn.open(path, password);
}

QString defaultDBRefusal(const QString& path)
{
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        return QStringLiteral("The file %1 cannot be set as the default database: its name holds a line break.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}

// ---- copies and compaction ---------------------------------------------------------

void copyDataFile(const QString& source, const QString& target)
{
    requireClosed(target);
    if (!QFileInfo(source).isFile())
        throw db::Error(db::ErrFileNotFound, QStringLiteral("The data file %1 was not found.")
                                                 .arg(QDir::toNativeSeparators(source)));
    Handle src(source, sourceFlags);
    replaceFile(target, [&](const QString& temp) {
        Handle dst(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        // Flushed once, whole, by the replacement; a journal of a file nobody else
        // sees buys nothing.
        dst.exec("PRAGMA journal_mode=OFF");
        dst.exec("PRAGMA synchronous=OFF");
        sqlite3_backup* b = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
        if (!b)
            dst.fail(sqlite3_errcode(dst.get()));
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE)
            dst.fail(rc);
        dst.close();
        src.close();
    });
}

void compactDataFile(const QString& path)
{
    requireClosed(path);
    if (!QFileInfo(path).isFile())
        throw db::Error(db::ErrFileNotFound, QStringLiteral("The data file %1 was not found.")
                                                 .arg(QDir::toNativeSeparators(path)));
    replaceFile(path, [&](const QString& temp) {
        long long appId = 0;
        {
            Handle src(path, sourceFlags);
            appId = src.pragma("PRAGMA application_id");
            // VACUUM INTO writes without its own syncs; the copy is flushed once after.
            src.exec("PRAGMA synchronous=OFF");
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
        // The copy must open as the same kind of file before it replaces the old one.
        Handle check(temp, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        if (check.pragma("PRAGMA application_id") != appId)
            throw db::Error(ErrFileWrite, QStringLiteral("The compacted copy of %1 is not whole.")
                                              .arg(QDir::toNativeSeparators(path)));
    });
}

void exportDataFile(const QString& target, const std::function<void(db::Connection&)>& trim)
{
    requireClosed(target);
    const QString password = gDBPassword.isEmpty() ? db::defaultPassword() : gDBPassword;
    replaceFile(target, [&](const QString& temp) {
        gConn.execute(QStringLiteral("VACUUM INTO ?"), {temp});
        db::Connection copy;
        copy.open(temp, password);
        trim(copy);
        copy.execute(QStringLiteral("VACUUM"));
        copy.close();
    });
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
        compactDataFile(gDBPath);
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
