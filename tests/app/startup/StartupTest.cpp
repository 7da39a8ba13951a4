// The start of the program and the safeguards of its data file, each test in a data
// home and desktop folders of its own, with the clock of the test runtime.
#include "core/DataFile.h"
#include "core/Passwords.h"
#include "core/Settings.h"
#include "admin/frmContactInfo.h"
#include "app/frmLogin.h"
#include "app/frmSplash1.h"
#include "core/Desktop.h"
#include "app/appStart.h"
#include "core/base/Codec.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Form.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMainWindow>
#include <QWidget>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <stdexcept>

using namespace ui;

namespace {

// The fixed clock of every Startup test. Backup folders take its hour and minute with the seconds
// dropped, so 09:15:42 gives "0915".
const QDateTime seventhOfMarch(QDate(2026, 3, 7), QTime(9, 15, 42));

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Makes the parent folders first. Throws when the file cannot be opened or when not every byte is
// written.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Every file and folder below a folder, with its size and time: what "nothing was
// touched" is checked against.
std::map<QString, QString> snapshot(const QString& folder)
{
    // Keys are absolute paths, folders and hidden entries included. Values are "size mtime", with
    // the time in milliseconds, so a rewrite shows even when the size stays the same.
    std::map<QString, QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        out[fi.absoluteFilePath()] = QStringLiteral("%1 %2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
    }
    return out;
}

// Opens a data file on a connection of its own, as another part of the program would.
struct OwnConnection {
    // A db::Connection of its own for the enclosing scope, separate from gConn and cn1.
    db::Connection conn;
    explicit OwnConnection(const QString& path) { conn.open(path); }
};

// Counts the rows of [Customers] through a connection of its own.
long long customers(const QString& path)
{
    OwnConnection c(path);
    return c.conn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Customers]")).toLongLong();
}

// Rows that make the file big, then most of them deleted: free pages that only a
// compaction gives back.
void addCustomers(const QString& path, int keep, int dropped = 0)
{
    // Inserts keep + dropped rows in one transaction, each with a 4000-character address, then
    // deletes those numbered keep and up. With keep 20 and dropped 300, C0 to C319 go in and C20
    // to C319 go out, leaving 20 rows and many free pages.
    OwnConnection c(path);
    db::Transaction t(c.conn);
    const QString address(4000, QLatin1Char('x'));
    for (int i = 0; i < keep + dropped; ++i)
        c.conn.execute(QStringLiteral("INSERT INTO [Customers] ([CustomerID], [CName], [Address]) VALUES (?, ?, ?)"),
                       {QStringLiteral("C%1").arg(i), QStringLiteral("CLIENT %1").arg(i), address});
    if (dropped > 0)
        c.conn.execute(QStringLiteral("DELETE FROM [Customers] WHERE CAST(substr([CustomerID], 2) AS INTEGER) >= ?"),
                       {keep});
    t.commit();
}

// Writes the contact name as given and the organisation through base::scrambleText, in every row
// of [cnt]. A Null organisation stays Null instead of being scrambled.
void setNames(const QString& path, const db::Value& contact, const db::Value& organisation)
{
    OwnConnection c(path);
    const db::Value org = organisation.isNull() ? db::Value() : db::Value(base::scrambleText(organisation.toString()));
    c.conn.execute(QStringLiteral("UPDATE [cnt] SET [CName] = ?, [lisensedTo] = ?"), {contact, org});
}

// The files directly in a folder, hidden ones included: what a step leaves behind.
QStringList filesIn(const QString& folder)
{
    // Only files, not folders, sorted by name. The autoBackup folder therefore never shows in what
    // a step leaves behind.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A data file of ours with rows over many pages, then pages in the middle of it
// overwritten, as a failing disk leaves a file: its start (our mark, the password
// row) still reads.
void makeDamagedDataFile(const QString& path)
{
    // 1500 rows of 300 characters spread the file over many pages. Three whole pages from the
    // middle are then overwritten with one repeated byte: with 200 pages, for example, pages 100
    // to 102.
    TestDataFile::copyTemplateTo(path);
    {
        OwnConnection c(path);
        db::Transaction t(c.conn);
        for (int i = 0; i < 1500; ++i)
            c.conn.execute(QStringLiteral("INSERT INTO [Customers] ([CustomerID], [CName], [Address]) VALUES (?, ?, ?)"),
                           {QStringLiteral("D%1").arg(i), QStringLiteral("CLIENT %1").arg(i), QString(300, QLatin1Char('a'))});
        t.commit();
    }
    // The page size is read through a temporary connection, which ends with this statement, before
    // the file is opened for raw writing.
    const int pageSize = OwnConnection(path).conn.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot damage " + path.toStdString());
    // Integer division counts whole pages only, dropping a partial page at the end.
    const qint64 pages = f.size() / pageSize;
    f.seek((pages / 2) * pageSize);
    f.write(QByteArray(3 * pageSize, char(0xA5)));
}

// SQLite's own verdict on a file, without the program in between.
QString quickCheck(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString verdict = QStringLiteral("cannot be read");
    if (sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return verdict;
}

// An SQLite file of another program.
void makeForeignSqlite(const QString& path)
{
    // A valid SQLite file with a table of its own, so only its contents, not its format, set it
    // apart from a data file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &h);
    sqlite3_exec(h, "CREATE TABLE stock(item TEXT, qty INTEGER); INSERT INTO stock VALUES ('CEMENT', 50);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(h);
}

// The permission bits, set-id and sticky bits included. st starts zeroed, so a failed stat gives
// 0.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// The first form in allForms() whose Name matches, or null when none has that name.
FormBase* formNamed(const QString& name)
{
    for (FormBase* f : allForms())
        if (f->Name() == name)
            return f;
    return nullptr;
}

} // namespace

class Startup : public UiTest {
protected:
    // Each test gets empty home and desktop-data folders under its test folder, pointed to by
    // CORVANTIS_HOME and XDG_DATA_HOME. Their old values are kept for TearDown. Globals are reset
    // and the clock fixed before any start-up code runs.
    void SetUp() override
    {
        UiTest::SetUp();
        root = TestDataFile::testFolder();
        savedHome_ = qgetenv("CORVANTIS_HOME");
        savedXdg_ = qgetenv("XDG_DATA_HOME");
        home = root + QStringLiteral("/home");
        xdg = root + QStringLiteral("/xdg");
        // Fresh folders, also when a test runs again in the same program.
        QDir(home).removeRecursively();
        QDir(xdg).removeRecursively();
        qputenv("CORVANTIS_HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        resetGlobals();
        runtime.setNow(seventhOfMarch);
    }

    void TearDown() override
    {
        // Closes the data file before releasing the lock, and clears the replace hook and hash
        // limits. Closing lockFd_ drops the lock taken by lockFromAnotherCopy before the
        // environment is put back.
        closeDB();
        releaseInstanceLock();
        setReplaceHook({});
        pw::setHashLimits(std::nullopt);
        if (lockFd_ >= 0)
            ::close(lockFd_);
        qputenv("CORVANTIS_HOME", savedHome_);
        qputenv("XDG_DATA_HOME", savedXdg_);
        resetGlobals();
        UiTest::TearDown();
    }

    // A data file in the data home, its names filled so no first-run window shows.
    QString dataFile(const QString& name = QStringLiteral("estimate.mdb"), bool named = true)
    {
        // Copies the template file into home. With named set, both names are filled; with false,
        // they stay as the template has them, for the first-run tests.
        const QString path = home + QLatin1Char('/') + name;
        TestDataFile::copyTemplateTo(path);
        if (named)
            setNames(path, QStringLiteral("R. MEHTA"), QStringLiteral("MEHTA BUILDERS"));
        return path;
    }

    // The splash and the log-in window as a user gets past them: the splash closes
    // itself, the log-in window is left after a good log-in.
    void passSplashAndLogin()
    {
        // Each handler hides its form at once, so neither the splash nor the log-in waits for
        // input.
        runtime.onModal(QStringLiteral("frmSplash1"), [](FormBase& f) { f.Hide(); });
        runtime.onModal(QStringLiteral("frmLogin"), [](FormBase& f) { f.Hide(); });
    }

    // Another copy of the program holding the lock, as its own open file would.
    void lockFromAnotherCopy()
    {
        // flock locks belong to an open file description. Holding one through this separate
        // descriptor therefore makes the program's own attempt fail within the same process, just
        // as a lock held by another process would.
        QDir().mkpath(home);
        lockFd_ = ::open(QFile::encodeName(instanceLockPath()).constData(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(lockFd_, 0);
        ASSERT_EQ(::flock(lockFd_, LOCK_EX | LOCK_NB), 0);
    }

    QString home;
    QString xdg;
    QString root;

private:
    QByteArray savedHome_;
    QByteArray savedXdg_;
    int lockFd_ = -1;
};

// ---- start-up --------------------------------------------------------------------

TEST_F(Startup, RunsItsStepsInOrderUpToTheMainWindow)
{
    // 20 rows kept and 300 deleted give compaction free pages to give back, so the sizes show
    // whether the backup came before the compaction.
    const QString path = dataFile();
    addCustomers(path, 20, 300);
    const qint64 before = QFileInfo(path).size();
    const QString backup = home + QStringLiteral("/autoBackup/2026/03/07/0915/estimate.mdb");

    // What the splash handler sees while the splash is modal. The defaults fail the checks below
    // if the handler never runs: -1 for both sizes, loginLoaded true and associated false.
    struct AtSplash {
        qint64 backupSize = -1, fileSize = -1;
        QStringList homeFiles;
        bool connOpen = false, envOpen = false, loginLoaded = true, associated = false;
        QString orgName, connPath;
    } at;
    bool splashClosedBeforeLogin = false;
    runtime.onModal(QStringLiteral("frmSplash1"), [&](FormBase& f) {
        at.backupSize = QFileInfo(backup).size();
        at.fileSize = QFileInfo(path).size();
        at.homeFiles = filesIn(home);
        at.connOpen = gConn.isOpen();
        at.connPath = gConn.path();
        at.envOpen = cn1.isOpen() && cn1.path() == gConn.path();
        at.loginLoaded = formNamed(QStringLiteral("frmLogin")) && formNamed(QStringLiteral("frmLogin"))->loaded();
        at.associated = QFileInfo::exists(desktopEntryPath()) && QFileInfo::exists(mimePackagePath());
        at.orgName = gOrgName;
        f.Hide();
    });
    runtime.onModal(QStringLiteral("frmLogin"), [&](FormBase& f) {
        // At the log-in, the splash must already be hidden.
        splashClosedBeforeLogin = !formNamed(QStringLiteral("frmSplash1"))->Visible();
        f.Hide();
    });

    appStart();

    // The copy was made of the file as it stood, before the compaction shrank it.
    EXPECT_EQ(at.backupSize, before);
    EXPECT_LT(at.fileSize, before);
    // nothing left beside the data file but the lock and the settings
    EXPECT_EQ(at.homeFiles, (QStringList{QStringLiteral("corvantis.lock"), QStringLiteral("estimate.mdb")}));
    EXPECT_TRUE(at.associated);
    EXPECT_TRUE(at.connOpen);
    EXPECT_EQ(at.connPath, path);
    EXPECT_TRUE(at.envOpen);
    EXPECT_EQ(at.orgName, QStringLiteral("MEHTA BUILDERS"));
    // The log-in form is not loaded yet while the splash shows.
    EXPECT_FALSE(at.loginLoaded);
    EXPECT_TRUE(splashClosedBeforeLogin);
    EXPECT_EQ(runtime.modalRuns(), (QStringList{QStringLiteral("frmSplash1"), QStringLiteral("frmLogin")}));
    EXPECT_TRUE(runtime.messages().empty());

    FormBase* main = formNamed(QStringLiteral("MDIMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->loaded());
    EXPECT_TRUE(main->Visible());
    // After appStart returns, the main window is loaded, shown and no longer in a modal run.
    EXPECT_FALSE(main->inModalRun());

    // The shared values start-up sets.
    EXPECT_EQ(gDBPath, path);
    EXPECT_EQ(gDataDir, home);
    // gDataSource joins the path, the ";jet oledb:database password=" option and the default
    // password.
    EXPECT_EQ(gDataSource, path + QStringLiteral(";jet oledb:database password=") + db::defaultPassword());
    EXPECT_EQ(gDBPassword, db::defaultPassword());
    EXPECT_TRUE(gNewGrid);
    EXPECT_EQ(gAppTitle, QStringLiteral("Corvantis 2.0"));
    EXPECT_EQ(gAppTitleTM, QStringLiteral("Corvantis\u2122 2.0"));
    EXPECT_EQ(appHelpFile(), shareFolder() + QStringLiteral("/corvantis.chm"));
    // The backup holds the 20 rows: the deletions were committed before the copy, and only their
    // pages were still free.
    EXPECT_EQ(customers(backup), 20);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Customers]")).toLongLong(), 20);
}

// From a fresh data home, as a user meets it: the first-run window, the splash that
// closes itself after three seconds, the log-in with the account just made, the main
// window.
TEST_F(Startup, AFreshDataHomeGoesThroughTheRealWindowsToTheMainWindow)
{
    // Sets the password hash limits to pw's minimum for this test; TearDown resets them with
    // std::nullopt.
    pw::setHashLimits(pw::minimumHashLimits());
    runtime.onModal<frmContactInfo>([&](frmContactInfo& f) {
        type(f.cmbLogID, "ENGINEER");
        type(f.txtPWD, "site'42");
        type(f.txtLTo, "Coastal Works");
        type(f.txtCName, "K. Iyer");
        type(f.txtAddress, "12 Harbour Road");
        type(f.txtPIN, "600001");
        type(f.txtPhone, "044 2345 6789");
        // The message shown on saving is registered before the click that saves.
        runtime.expectMessage(QStringLiteral("You need to remember the User Name and Password to access Corvantis later."));
        click(f.cmdSave);
    });
    bool splashTimedOut = false;
    // The splash closes itself after three seconds of the runtime clock. After 2999 ms it is still
    // loaded; one more millisecond and it is gone.
    runtime.onModal<frmSplash1>([&](frmSplash1& f) {
        runtime.advance(2999);
        const bool early = isLoaded<frmSplash1>();
        runtime.advance(1);
        splashTimedOut = early && !isLoaded<frmSplash1>();
    });
    runtime.onModal<frmLogin>([&](frmLogin& f) {
        // The user name and password are typed in a different letter case than at the first run,
        // and the log-in still reaches the main window.
        type(f.txtUserName, "engineer");
        type(f.txtPassword, "SITE'42");
        click(f.cmdOK);
    });

    appStart();

    EXPECT_EQ(runtime.modalRuns(),
              (QStringList{QStringLiteral("frmContactInfo"), QStringLiteral("frmSplash1"), QStringLiteral("frmLogin")}));
    EXPECT_TRUE(splashTimedOut);
    EXPECT_EQ(gOrgName, QStringLiteral("Coastal Works"));
    // Compared upper-cased, so the case in which the name is kept does not matter.
    EXPECT_EQ(gUserID.toUpper(), QStringLiteral("ENGINEER"));
    // The account made at the first run holds the admin right.
    EXPECT_TRUE(gRightAdmin);
    FormBase* main = formNamed(QStringLiteral("MDIMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/estimate.mdb")).isFile());
}

TEST_F(Startup, ReadsTheSettingsRowIntoTheSharedValues)
{
    const QString path = dataFile();
    {
        OwnConnection c(path);
        // bgClr is masked to its low 24 bits. ph1 and pf2 are stored through base::scrambleText,
        // and ph2 is Null.
        c.conn.execute(QStringLiteral("UPDATE [cnt] SET [Title] = 0, [PerCost] = 1, [LH] = 1, [noOuterBox] = 1, "
                                      "[bgClr] = ?, [ph1] = ?, [pf2] = ?, [ph2] = NULL"),
                       {0x00C0FFEE & 0xFFFFFF, base::scrambleText(QStringLiteral("ROAD DIVISION")),
                        base::scrambleText(QStringLiteral("Checked by"))});
    }
    // A stale value that the Null ph2 must clear rather than leave in place.
    gHeader2 = QStringLiteral("left over");
    passSplashAndLogin();

    appStart();

    EXPECT_FALSE(gOptTitle);
    EXPECT_TRUE(gOptPerCost);
    // TypeDesc and NoLines are not set in the update above, so they hold what the template file
    // has.
    EXPECT_FALSE(gOptTypeDesc);
    EXPECT_TRUE(gOptLH);
    EXPECT_FALSE(gOptNoLines);
    EXPECT_TRUE(gOptNoOuterBox);
    EXPECT_EQ(gBgColor, Color(0x00C0FFEE & 0xFFFFFF));
    EXPECT_EQ(gHeader1, QStringLiteral("ROAD DIVISION"));
    EXPECT_EQ(gHeader2, QString());
    EXPECT_EQ(gFooter2, QStringLiteral("Checked by"));
    EXPECT_EQ(gOrgName, QStringLiteral("MEHTA BUILDERS"));
}

// A Null colour is no reason to refuse the program: the windows keep the button face.
TEST_F(Startup, NullBackgroundColourKeepsTheButtonFace)
{
    const QString path = dataFile();
    {
        OwnConnection c(path);
        c.conn.execute(QStringLiteral("UPDATE [cnt] SET [bgClr] = NULL"));
    }
    // A value start-up must overwrite, so the button face cannot come from a leftover.
    gBgColor = vbRed;
    passSplashAndLogin();

    appStart();

    EXPECT_EQ(gBgColor, vbButtonFace);
    EXPECT_TRUE(runtime.messages().empty());
    EXPECT_TRUE(formNamed(QStringLiteral("MDIMain"))->Visible());
}

TEST_F(Startup, PrefersEstimateMdbOverEstimateKdf)
{
    struct Case {
        bool mdb, kdf;
        const char* chosen;
    };
    // When both files exist, estimate.mdb wins. When neither exists, estimate.kdf is still chosen
    // as the path. Each case starts in an emptied home, and SCOPED_TRACE names it in any failure.
    for (const Case& c : {Case{true, true, "estimate.mdb"}, Case{false, true, "estimate.kdf"},
                          Case{true, false, "estimate.mdb"}, Case{false, false, "estimate.kdf"}}) {
        SCOPED_TRACE(QStringLiteral("mdb %1, kdf %2").arg(c.mdb).arg(c.kdf).toStdString());
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        if (c.mdb)
            dataFile(QStringLiteral("estimate.mdb"));
        if (c.kdf)
            dataFile(QStringLiteral("estimate.kdf"));
        setDefaultDB();
        const QString chosen = home + QLatin1Char('/') + QLatin1String(c.chosen);
        EXPECT_EQ(gDBPath, chosen);
        EXPECT_EQ(gDataSource, dataSourceFor(chosen));
        EXPECT_EQ(gDataDir, home);
        EXPECT_EQ(gDBPassword, db::defaultPassword());
    }
}

TEST_F(Startup, AKdfFileAloneIsBackedUpAsEstimateMdbCompactedAndOpened)
{
    const QString kdf = dataFile(QStringLiteral("estimate.kdf"));
    // 5 rows kept and 200 deleted. The backup copy is named estimate.mdb although the data file is
    // estimate.kdf. The kdf is then compacted in place and opened, and no estimate.mdb appears in
    // home.
    addCustomers(kdf, 5, 200);
    const qint64 before = QFileInfo(kdf).size();
    passSplashAndLogin();

    appStart();

    const QString backup = home + QStringLiteral("/autoBackup/2026/03/07/0915/estimate.mdb");
    EXPECT_EQ(QFileInfo(backup).size(), before);
    EXPECT_LT(QFileInfo(kdf).size(), before);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/estimate.mdb")));
    EXPECT_EQ(gConn.path(), kdf);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Customers]")).toLongLong(), 5);
}

TEST_F(Startup, FirstStartMakesTheDataHomeWithANewDataFile)
{
    // The data home does not exist yet; start-up must make it with a new estimate.mdb.
    ASSERT_FALSE(QFileInfo::exists(home));
    int firstRunShown = 0;
    // The first-run window is answered by writing the names through gConn, the program's own
    // connection, which is already open on the new file at that point.
    runtime.onModal(QStringLiteral("frmContactInfo"), [&](FormBase& f) {
        ++firstRunShown;
        gConn.execute(QStringLiteral("UPDATE [cnt] SET [CName] = ?, [lisensedTo] = ?"),
                      {QStringLiteral("A. RAO"), base::scrambleText(QStringLiteral("RAO & SONS"))});
        f.Hide();
    });
    passSplashAndLogin();

    appStart();

    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/estimate.mdb")).isFile());
    EXPECT_EQ(gDBPath, home + QStringLiteral("/estimate.mdb"));
    EXPECT_EQ(firstRunShown, 1);
    EXPECT_EQ(gOrgName, QStringLiteral("RAO & SONS"));
    EXPECT_TRUE(formNamed(QStringLiteral("MDIMain"))->Visible());
}

// The first-run window is shown for a blank contact name, and again when the
// organisation name is still blank; what it saved is what start-up then holds.
TEST_F(Startup, ShowsTheFirstRunWindowForABlankContactOrOrganisationName)
{
    struct Case {
        const char* name;
        db::Value contact, organisation;           // in the file at start
        std::vector<std::pair<db::Value, db::Value>> entries; // what each run of the window saves
        int shown;
        const char* orgAfter;
    };
    // In the case where the organisation is entered the second time, the first save leaves it
    // Null. The window therefore shows again and the second save fills it, making two runs.
    // "contact blanks" shows that spaces alone count as blank.
    const std::vector<Case> cases = {
        {"contact Null", db::Value(), QStringLiteral("NORTH WORKS"), {{QStringLiteral("P. DAS"), QStringLiteral("NORTH WORKS")}}, 1, "NORTH WORKS"},
        {"contact blanks", QStringLiteral("   "), QStringLiteral("NORTH WORKS"), {{QStringLiteral("P. DAS"), QStringLiteral("EAST WORKS")}}, 1, "EAST WORKS"},
        {"organisation Null", QStringLiteral("P. DAS"), db::Value(), {{QStringLiteral("P. DAS"), QStringLiteral("WEST WORKS")}}, 1, "WEST WORKS"},
        {"both blank, both entered", db::Value(), db::Value(), {{QStringLiteral("P. DAS"), QStringLiteral("SOUTH WORKS")}}, 1, "SOUTH WORKS"},
        {"both blank, organisation entered the second time", db::Value(), db::Value(),
         {{QStringLiteral("P. DAS"), db::Value()}, {QStringLiteral("P. DAS"), QStringLiteral("LATE WORKS")}}, 2, "LATE WORKS"},
        {"both filled", QStringLiteral("P. DAS"), QStringLiteral("NORTH WORKS"), {}, 0, "NORTH WORKS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a closed database, no forms and a fresh unnamed file.
        closeDB();
        resetForms();
        const QString path = dataFile(QStringLiteral("estimate.mdb"), false);
        setNames(path, c.contact, c.organisation);
        size_t run = 0;
        // Each run of the window saves the next entry, if there is one, and counts itself.
        runtime.onModal(QStringLiteral("frmContactInfo"), [&](FormBase& f) {
            if (run < c.entries.size()) {
                const auto& [contact, org] = c.entries[run];
                gConn.execute(QStringLiteral("UPDATE [cnt] SET [CName] = ?, [lisensedTo] = ?"),
                              {contact, org.isNull() ? db::Value() : db::Value(base::scrambleText(org.toString()))});
            }
            ++run;
            f.Hide();
        });
        passSplashAndLogin();
        // modalRuns() grows across cases, so only the runs from this case's appStart are taken.
        const qsizetype runsBefore = runtime.modalRuns().size();

        appStart();

        const QStringList runs = runtime.modalRuns().mid(runsBefore);
        // The first-run windows come before the splash, so the splash's index equals their count.
        // With two runs the list starts [frmContactInfo, frmContactInfo, frmSplash1], and the
        // index is 2.
        EXPECT_EQ(runs.count(QStringLiteral("frmContactInfo")), c.shown);
        EXPECT_EQ(run, size_t(c.shown));
        EXPECT_EQ(gOrgName, QLatin1String(c.orgAfter));
        // The first-run window comes before the splash.
        EXPECT_EQ(runs.indexOf(QStringLiteral("frmSplash1")), c.shown);
    }
}

// A file start-up cannot use ends it with the file's own error, and a file that is not
// ours, or is damaged, is left byte for byte as it was: no backup copy, no compaction.
TEST_F(Startup, AnErrorShowsItsDescriptionThenEndsTheProgram)
{
    struct Case {
        const char* name;
        std::function<void(const QString& home)> prepare;
        const char* says; // part of the description
        bool leftAlone;   // the data file is not backed up or compacted
    };
    // Every case fails before the splash: it adds exactly two messages, runs nothing modally and
    // makes no main window.
    const std::vector<Case> cases = {
        {"no data file", [](const QString& h) { writeFile(h + QStringLiteral("/notes.txt"), "not a data file"); },
         "was not found", true},
        {"not a database", [](const QString& h) { writeFile(h + QStringLiteral("/estimate.mdb"), QByteArray(4096, 'z')); },
         "is not a data file", true},
        {"empty file", [](const QString& h) { writeFile(h + QStringLiteral("/estimate.mdb"), QByteArray()); },
         "is not a data file", true},
        {"SQLite file of another program", [](const QString& h) { makeForeignSqlite(h + QStringLiteral("/estimate.mdb")); },
         "is not a data file", true},
        {"another password",
         [](const QString& h) { db::createDataFile(h + QStringLiteral("/estimate.mdb"), QStringLiteral("anotherpassword")); },
         "another database password", true},
        {"damaged in the middle", [](const QString& h) { makeDamagedDataFile(h + QStringLiteral("/estimate.mdb")); },
         "is damaged", true},
        {"no settings row",
         [](const QString& h) {
             TestDataFile::copyTemplateTo(h + QStringLiteral("/estimate.mdb"));
             OwnConnection c(h + QStringLiteral("/estimate.mdb"));
             c.conn.execute(QStringLiteral("DELETE FROM [cnt]"));
         },
         "settings row", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeDB();
        resetForms();
        // Each case starts with the lock released, the forms gone and home emptied.
        releaseInstanceLock();
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        c.prepare(home);
        const QString file = home + QStringLiteral("/estimate.mdb");
        // In "no data file" this reads empty, and the file must still read empty afterwards.
        const QByteArray before = readAll(file);

        const qsizetype shownBefore = runtime.messages().size();
        // Both messages are expected in order: one containing the case's text, then the
        // abnormal-end message. Exactly two are added, counted from shownBefore.
        runtime.expectMessageContaining(QLatin1String(c.says));
        runtime.expectMessage(QStringLiteral("Program Terminated Abnormally."));
        EXPECT_THROW(appStart(), ProgramEnded);
        ASSERT_EQ(runtime.messages().size(), size_t(shownBefore + 2));
        // The description shown must not reveal the default database password.
        EXPECT_FALSE(runtime.messages()[shownBefore].prompt.contains(db::defaultPassword()));
        EXPECT_TRUE(runtime.modalRuns().isEmpty());
        EXPECT_EQ(formNamed(QStringLiteral("MDIMain")), nullptr);
        // In "no settings row", the bytes and the backup copy are not checked.
        if (c.leftAlone) {
            EXPECT_EQ(readAll(file), before);
            EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/autoBackup/2026/03/07/0915/estimate.mdb")));
        }
    }
}

TEST_F(Startup, ASecondCopyIsRefusedBeforeItTouchesAnything)
{
    const QString path = dataFile();
    // 3 rows kept and 50 deleted, plus an old backup copy: things that backup, pruning or
    // compaction could change. An unchanged snapshot therefore shows that none of them ran.
    addCustomers(path, 3, 50);
    writeFile(home + QStringLiteral("/autoBackup/2026/02/01/0800/estimate.mdb"), "old copy");
    lockFromAnotherCopy();
    const auto homeBefore = snapshot(home);
    const QByteArray bytesBefore = readAll(path);

    runtime.expectMessage(QStringLiteral("Another instance of Corvantis is already running."));
    EXPECT_THROW(appStart(), ProgramEnded);

    EXPECT_EQ(snapshot(home), homeBefore);
    EXPECT_EQ(readAll(path), bytesBefore);
    // Not even the desktop-data folder is made, so the file association is not written either.
    EXPECT_FALSE(QFileInfo::exists(xdg));
    EXPECT_TRUE(gDBPath.isEmpty());
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_EQ(runtime.messageTexts(), QStringList{QStringLiteral("Another instance of Corvantis is already running.")});
    EXPECT_TRUE(runtime.modalRuns().isEmpty());
}

TEST_F(Startup, TheLockIsOneCopysAlone)
{
    // Taking the lock again in the same copy succeeds. A separate descriptor cannot take it while
    // it is held, and can take it once it is released.
    EXPECT_TRUE(acquireInstanceLock());
    EXPECT_TRUE(acquireInstanceLock()); // taking it again in the same copy
    const int other = ::open(QFile::encodeName(instanceLockPath()).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    releaseInstanceLock();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

// ---- backups ---------------------------------------------------------------------

// The dated folder of the copy and the one month folder removed, by the day.
TEST_F(Startup, BackupPathAndPruningFollowTheDate)
{
    struct Case {
        QDateTime at;
        const char* folder;  // below autoBackup
        const char* pruned;  // below autoBackup; "" when nothing goes
    };
    // The folder is year/month/day/hour-minute with the seconds dropped, so 08:05:59 gives 0805.
    // pruned names the one month folder that is removed, and is empty when none is.
    const std::vector<Case> cases = {
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "2026/01/01/0000", "2025/11"},
        {QDateTime(QDate(2026, 1, 20), QTime(8, 5, 59)), "2026/01/20/0805", "2025/11"},
        {QDateTime(QDate(2026, 2, 3), QTime(23, 59)), "2026/02/03/2359", "2025/12"},
        {QDateTime(QDate(2026, 2, 28), QTime(12, 0)), "2026/02/28/1200", "2025/12"},
        {QDateTime(QDate(2026, 3, 10), QTime(9, 15)), "2026/03/10/0915", ""},
        {QDateTime(QDate(2026, 3, 15), QTime(18, 40)), "2026/03/15/1840", ""},
        {QDateTime(QDate(2026, 3, 16), QTime(7, 1)), "2026/03/16/0701", "2026/02"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59)), "2026/12/31/2359", "2026/11"},
    };
    // Each of these months holds an old copy before the backup, so the check below sees which one
    // is removed.
    const QStringList months = {QStringLiteral("2025/11"), QStringLiteral("2025/12"), QStringLiteral("2026/01"),
                                QStringLiteral("2026/02"), QStringLiteral("2026/11")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
        // Home is emptied in each case, so nothing from the previous case remains and setDefaultDB
        // sees only the new file.
        QDir(home).removeRecursively();
        const QString path = dataFile();
        addCustomers(path, 4);
        for (const QString& m : months)
            writeFile(home + QStringLiteral("/autoBackup/") + m + QStringLiteral("/05/1010/estimate.mdb"), "old");
        setDefaultDB();
        runtime.setNow(c.at);

        const QString expectedFolder = home + QStringLiteral("/autoBackup/") + QLatin1String(c.folder);
        EXPECT_EQ(autoBackupFolder(c.at), expectedFolder);
        // *c.pruned is false for the empty string; that case expects an empty QString from
        // pruneFolder.
        const QString pruned = *c.pruned ? home + QStringLiteral("/autoBackup/") + QLatin1String(c.pruned) : QString();
        EXPECT_EQ(pruneFolder(c.at.date()), pruned);

        autoBackupDB();

        EXPECT_EQ(customers(expectedFolder + QStringLiteral("/estimate.mdb")), 4);
        for (const QString& m : months) {
            // Only the month named by the case may be gone; every other month must stay.
            const bool gone = m == QLatin1String(c.pruned);
            EXPECT_EQ(QFileInfo::exists(home + QStringLiteral("/autoBackup/") + m), !gone) << m.toStdString();
        }
    }
}

TEST_F(Startup, ASecondBackupInTheSameMinuteReplacesTheFirst)
{
    const QString path = dataFile();
    addCustomers(path, 2);
    setDefaultDB();
    autoBackupDB();
    {
        OwnConnection c(path);
        c.conn.execute(QStringLiteral("DELETE FROM [Customers] WHERE [CustomerID] = 'C0'"));
    }
    // 15 seconds later it is still 09:15, so the copy lands in the same folder. It must hold 1
    // row, showing that the first copy was replaced, and no second file may sit next to it.
    runtime.setNow(seventhOfMarch.addSecs(15)); // same minute
    autoBackupDB();

    const QString copy = home + QStringLiteral("/autoBackup/2026/03/07/0915/estimate.mdb");
    EXPECT_EQ(customers(copy), 1);
    EXPECT_EQ(filesIn(QFileInfo(copy).path()), QStringList{QStringLiteral("estimate.mdb")});
}

// Pruning does not force: a read-only file ends the deletion, and that file and the
// folders holding it stay. The copy of the day is made all the same.
TEST_F(Startup, AReadOnlyFileEndsThePruning)
{
    const QString path = dataFile();
    const QString month = home + QStringLiteral("/autoBackup/2026/02");
    writeFile(month + QStringLiteral("/01/0800/estimate.mdb"), "first copy of the month");
    const QString locked = month + QStringLiteral("/05/1010/estimate.mdb");
    writeFile(locked, "kept by hand");
    // On POSIX, removing a file needs only write permission on its folder. This file stays only
    // because pruning heeds its mode.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    writeFile(month + QStringLiteral("/28/1700/estimate.mdb"), "last copy of the month");
    runtime.setNow(QDateTime(QDate(2026, 3, 16), QTime(7, 1)));
    setDefaultDB();

    autoBackupDB();

    // The day's copy is made even though pruning stopped.
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/autoBackup/2026/03/16/0701/estimate.mdb")).isFile());
    EXPECT_EQ(readAll(locked), QByteArray("kept by hand"));
    // what came before the read-only file in the deletion is gone, what came after stays
    EXPECT_FALSE(QFileInfo::exists(month + QStringLiteral("/01")));
    EXPECT_TRUE(QFileInfo::exists(month + QStringLiteral("/28/1700/estimate.mdb")));
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(Startup, AFailedBackupIsSilentAndRemovesNothing)
{
    QDir().mkpath(home);
    const QString old = home + QStringLiteral("/autoBackup/2026/02/01/0800/estimate.mdb");
    writeFile(old, "old copy");
    runtime.setNow(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    // No data file exists, so backup and compaction have nothing to work on.
    setDefaultDB(); // neither file: estimate.kdf, which is missing

    autoBackupDB();
    compactDB();

    // The old copy stays and no copy of the day is made. No tmpDB1.mdb appears either, and no
    // message is shown.
    EXPECT_TRUE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/autoBackup/2026/03/20/1000/estimate.mdb")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/estimate.kdf")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/tmpDB1.mdb")));
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(Startup, TheRestoreSlotIsCopiedBesideTheDatedTree)
{
    QDir().mkpath(home);
    // Without autoBackup/tmp/estimate.mdb, only the autoBackup folder is made.
    copyTmpBackup(); // no slot: only the folder
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/autoBackup")).isDir());
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/autoBackup/estimate.mdb")));

    const QString slot = home + QStringLiteral("/autoBackup/tmp/estimate.mdb");
    TestDataFile::copyTemplateTo(slot);
    addCustomers(slot, 7);
    // The slot's 7 rows are copied to autoBackup/estimate.mdb, and the slot keeps its own copy.
    copyTmpBackup();
    EXPECT_EQ(customers(home + QStringLiteral("/autoBackup/estimate.mdb")), 7);
    EXPECT_EQ(customers(slot), 7);
}

// ---- compaction ------------------------------------------------------------------

TEST_F(Startup, CompactionShrinksTheFileAndLeavesNoScratch)
{
    const QString path = dataFile();
    // 10 rows kept and 200 deleted. After compaction the file is smaller, home holds the same
    // files and the 10 rows remain.
    addCustomers(path, 10, 200);
    const qint64 before = QFileInfo(path).size();
    const QStringList files = filesIn(home);
    setDefaultDB();

    compactDB();

    EXPECT_LT(QFileInfo(path).size(), before);
    EXPECT_EQ(filesIn(home), files);
    EXPECT_EQ(customers(path), 10);
}

// The scratch of a compaction is a file of its own, never one the user may have: a
// data file named as the old scratch ("tmpDB1.mdb") keeps its data, whether it lies
// beside the file compacted or is the file compacted.
TEST_F(Startup, AUsersFileIsNeverTheCompactionScratch)
{
    const QString path = dataFile();
    addCustomers(path, 3, 100);
    // A file of the user's, named tmpDB1.mdb and placed next to estimate.mdb, with rows and free
    // pages of its own. It must keep every byte through start-up.
    const QString users = dataFile(QStringLiteral("tmpDB1.mdb"));
    addCustomers(users, 7, 100);
    const QByteArray usersBefore = readAll(users);
    passSplashAndLogin();

    appStart(); // compacts estimate.mdb

    EXPECT_EQ(gConn.path(), path);
    EXPECT_EQ(customers(path), 3);
    EXPECT_EQ(readAll(users), usersBefore);

    // The file is closed first, because a file that an open connection holds is not replaced.
    // Compacting tmpDB1.mdb itself then shrinks it and keeps its 7 rows.
    closeDB();
    const qint64 before = QFileInfo(users).size();
    compactDataFile(users);
    EXPECT_LT(QFileInfo(users).size(), before);
    EXPECT_EQ(customers(users), 7);
    EXPECT_EQ(customers(path), 3);
}

// A run killed between writing its scratch and the rename leaves the scratch beside
// the file; the next compaction of that file removes it, and nothing else.
TEST_F(Startup, AScratchLeftByAKilledRunGoesAtTheNextCompaction)
{
    const QString path = dataFile();
    addCustomers(path, 4, 100);
    // A file named like a backup of the data file must survive the next compaction's cleanup.
    writeFile(home + QStringLiteral("/estimate.mdb.bak"), "the user's own copy");
    const QStringList files = filesIn(home);
    setDefaultDB();
    // The scratch as the killed run left it: kept aside at the rename, put back after.
    QString scratchName;
    QByteArray scratch;
    // At the Rename step, the one new file in home is the scratch. Its name and bytes are kept,
    // and the throw ends the run as a kill would. The scratch is then written back as the killed
    // run left it, and the next compactDB must remove it and nothing else.
    setReplaceHook([&](ReplaceStep s) {
        if (s != ReplaceStep::Rename)
            return;
        for (const QString& name : filesIn(home))
            if (!files.contains(name)) {
                scratchName = name;
                scratch = readAll(home + QLatin1Char('/') + name);
            }
        throw std::runtime_error("killed");
    });
    compactDB();
    setReplaceHook({});
    ASSERT_FALSE(scratchName.isEmpty());
    // The scratch has a name of its own, not the old tmpDB1.
    ASSERT_FALSE(scratchName.contains(QStringLiteral("tmpDB1")));
    writeFile(home + QLatin1Char('/') + scratchName, scratch);

    compactDB();

    EXPECT_EQ(filesIn(home), files);
    EXPECT_EQ(customers(path), 4);
}

// A replaced file keeps what the user gave it: an owner-only file stays owner-only,
// and a data file that is a link stays a link, the file it names receiving the new
// content. Both for compaction and for a copy over an existing file.
TEST_F(Startup, AReplacedFileKeepsItsPermissionsAndItsLink)
{
    struct Case {
        const char* name;
        bool compaction; // else a copy over the file
        bool linked;
        mode_t mode;
    };
    const std::vector<Case> cases = {
        {"compaction, owner-only", true, false, 0600},
        {"compaction, group-readable", true, false, 0640},
        {"compaction through a link", true, true, 0600},
        {"copy over an owner-only file", false, false, 0600},
        {"copy over a link", false, true, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root + QStringLiteral("/elsewhere")).removeRecursively();
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        // The data file is made elsewhere with the chosen mode. In home, the path is either the
        // file itself, moved there, or a link to it. holder is whichever file carries the bytes.
        const QString real = root + QStringLiteral("/elsewhere/site.mdb");
        TestDataFile::copyTemplateTo(real);
        addCustomers(real, 2, 100);
        // chmod sets the mode exactly, whatever the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), c.mode), 0);
        const QString path = home + QStringLiteral("/site.mdb");
        if (c.linked)
            ASSERT_TRUE(QFile::link(real, path));
        else
            ASSERT_TRUE(QFile::rename(real, path));
        const QString holder = c.linked ? real : path;
        const qint64 before = QFileInfo(holder).size();

        if (c.compaction) {
            // Compaction must shrink the file the link names and keep its 2 rows. The copy case
            // writes the 9 rows of source.mdb over it instead.
            compactDataFile(path);
            EXPECT_LT(QFileInfo(holder).size(), before);
            EXPECT_EQ(customers(path), 2);
        } else {
            const QString source = dataFile(QStringLiteral("source.mdb"));
            addCustomers(source, 9);
            copyDataFile(source, path);
            EXPECT_EQ(customers(path), 9);
        }

        // The link stays a link to the same file, and the holder keeps the mode it was given.
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.linked);
        if (c.linked) {
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), real);
            EXPECT_TRUE(filesIn(home).contains(QStringLiteral("site.mdb")));
        }
        EXPECT_EQ(modeOf(holder), c.mode);
        // a save through the link reaches the file it names
        OwnConnection(path).conn.execute(QStringLiteral("DELETE FROM [Customers]"));
        EXPECT_EQ(customers(holder), 0);
    }
}

// A compaction that fails at any step leaves the data file whole and openable.
TEST_F(Startup, ACompactionThatFailsMidwayLeavesTheFileWhole)
{
    struct Case {
        const char* name;
        std::optional<ReplaceStep> failAt;
        bool replaced; // the compacted copy is in place (the failure came after the rename)
    };
    // Each case fails at one step of the replacement. Only a failure at FlushFolder, after the
    // rename, leaves the compacted copy in place; every earlier one leaves the old bytes.
    const std::vector<Case> cases = {
        {"writing the copy", ReplaceStep::Write, false},
        {"flushing the copy", ReplaceStep::Flush, false},
        {"renaming over the file", ReplaceStep::Rename, false},
        {"flushing the folder", ReplaceStep::FlushFolder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home).removeRecursively();
        const QString path = dataFile();
        addCustomers(path, 12, 150);
        const QByteArray before = readAll(path);
        setDefaultDB();
        // The hook throws at the chosen step only, and it is cleared straight after compactDB so
        // the checks run without it.
        setReplaceHook([&](ReplaceStep s) {
            if (s == *c.failAt)
                throw std::runtime_error("disk went away");
        });

        compactDB();
        setReplaceHook({});

        // The failure is silent and leaves no scratch next to the file. Either way, the file opens
        // with its 12 rows and passes integrity_check.
        EXPECT_TRUE(runtime.messages().empty());
        EXPECT_EQ(filesIn(home), QStringList{QStringLiteral("estimate.mdb")});
        EXPECT_EQ(readAll(path) == before, !c.replaced);
        if (c.replaced) {
            EXPECT_LT(QFileInfo(path).size(), before.size());
        }
        gConn.open(path);
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Customers]")).toLongLong(), 12);
        EXPECT_EQ(gConn.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        gConn.close();
    }
}

TEST_F(Startup, AFileThatIsNotADatabaseIsNotCompactedOrCopied)
{
    QDir().mkpath(home);
    const QString path = home + QStringLiteral("/estimate.mdb");
    // 22 characters repeated 100 times, 2200 bytes of plain text; neither backup nor compaction
    // may touch them.
    const QByteArray junk = QByteArray("not a database at all ").repeated(100);
    writeFile(path, junk);
    setDefaultDB();

    autoBackupDB();
    compactDB();

    EXPECT_EQ(readAll(path), junk);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/autoBackup/2026/03/07/0915/estimate.mdb")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/tmpDB1.mdb")));
}

// A file an open connection holds is never replaced under it.
TEST_F(Startup, AnOpenFileIsNotReplaced)
{
    const QString path = dataFile();
    addCustomers(path, 3, 100);
    setDefaultDB();
    // gConn now holds the file open. Compaction and a copy over it must both throw db::Error and
    // leave the file as it was.
    reconnectDB();
    const qint64 before = QFileInfo(path).size();

    EXPECT_THROW(compactDataFile(path), db::Error);
    EXPECT_THROW(copyDataFile(home + QStringLiteral("/elsewhere.mdb"), path), db::Error);

    EXPECT_EQ(QFileInfo(path).size(), before);
    // The open connection still reads the 3 rows. Once it is closed, compaction succeeds.
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Customers]")).toLongLong(), 3);
    closeDB();
    compactDataFile(path);
    EXPECT_LT(QFileInfo(path).size(), before);
}

// ---- the file variables and the connections -----------------------------------------

TEST_F(Startup, TheSettingsFileNamesTheDefaultFileWhenThatFileExists)
{
    // The named file's path contains a space, so the first line must be taken whole.
    const QString other = root + QStringLiteral("/projects/site b.kdf");
    TestDataFile::copyTemplateTo(other);
    struct Case {
        const char* name;
        std::optional<QByteArray> ini; // nullopt: no settings file
        bool switches;
    };
    // Only the first line of corvantis.ini counts, ended by LF, CR LF or nothing. It switches the
    // data file only when that file exists, so a missing file or an empty first line keeps
    // estimate.mdb in home.
    const std::vector<Case> cases = {
        {"no settings file", std::nullopt, false},
        {"existing file", other.toUtf8() + "\n", true},
        {"existing file, CR LF, more lines", other.toUtf8() + "\r\nC:\\old.mdb\r\n", true},
        {"no line break", other.toUtf8(), true},
        {"missing file", (root + QStringLiteral("/projects/gone.mdb")).toUtf8() + "\n", false},
        {"empty first line", QByteArray("\n") + other.toUtf8(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home).removeRecursively();
        dataFile();
        if (c.ini)
            writeFile(home + QStringLiteral("/corvantis.ini"), *c.ini);
        // setDefaultDB first sets the home estimate.mdb, which readDefaultDB keeps unless the
        // settings file names an existing file.
        setDefaultDB();

        readDefaultDB();

        // gDataSource and gDataDir follow whichever file is chosen.
        const QString expected = c.switches ? other : home + QStringLiteral("/estimate.mdb");
        EXPECT_EQ(gDBPath, expected);
        EXPECT_EQ(gDataSource, dataSourceFor(expected));
        EXPECT_EQ(gDataDir, QFileInfo(expected).absolutePath());
    }
}

TEST_F(Startup, ReconnectAndCloseFollowTheFileVariables)
{
    const QString first = dataFile();
    const QString second = root + QStringLiteral("/other/second.kdf");
    TestDataFile::copyTemplateTo(second);
    addCustomers(second, 2);
    setDefaultDB();

    // reconnectDB opens both gConn and cn1 on gDBPath. After gDBPath and gDataSource change,
    // reconnecting moves both connections to the second file.
    reconnectDB();
    EXPECT_EQ(gConn.path(), first);
    EXPECT_EQ(cn1.path(), first);

    gDBPath = second;
    gDataSource = dataSourceFor(second);
    reconnectDB();
    EXPECT_EQ(gConn.path(), second);
    EXPECT_EQ(cn1.path(), second);
    EXPECT_EQ(cn1.scalar(QStringLiteral("SELECT COUNT(*) FROM [Customers]")).toLongLong(), 2);

    closeDB();
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_FALSE(cn1.isOpen());
    closeDB(); // closing what is closed is harmless

    // A path with no file behind it makes reconnectDB throw db::Error.
    gDBPath = root + QStringLiteral("/nowhere.mdb");
    EXPECT_THROW(reconnectDB(), db::Error);
}

// ---- the desktop -----------------------------------------------------------------

TEST_F(Startup, RegistersTheKdfTypeAsUserDesktopEntries)
{
    registerFileType();

    // Both entries go below XDG_DATA_HOME. The desktop entry runs this program with the file as
    // %f, and the MIME package maps *.kdf to application/x-corvantis.
    const QString desktop = QString::fromUtf8(readAll(desktopEntryPath()));
    const QString mime = QString::fromUtf8(readAll(mimePackagePath()));
    EXPECT_TRUE(desktopEntryPath().startsWith(xdg + QStringLiteral("/applications/")));
    EXPECT_TRUE(mimePackagePath().startsWith(xdg + QStringLiteral("/mime/packages/")));
    EXPECT_TRUE(desktop.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nMimeType=application/x-corvantis;\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=") + QCoreApplication::applicationFilePath() + QStringLiteral(" %f\n")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"application/x-corvantis\">")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.kdf\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>Corvantis File</comment>")));

    // Registering again at the next start leaves identical entries alone.
    const auto before = snapshot(xdg);
    registerFileType();
    EXPECT_EQ(snapshot(xdg), before);

    // An entry changed by hand is written back.
    writeFile(desktopEntryPath(), "[Desktop Entry]\nExec=elsewhere %f\n");
    // A desktop entry that differs from the one the program writes is written back byte for byte.
    registerFileType();
    EXPECT_EQ(QString::fromUtf8(readAll(desktopEntryPath())), desktop);
}

// The desktop reads the association through caches of its own: once the entries are
// written, the freedesktop tools found on the PATH rebuild them, each given its folder
// as one argument (no shell between). A tool that is missing is no error, and a cache
// newer than its entry is not rebuilt at the next start.
TEST_F(Startup, TheDesktopCachesAreRebuiltAfterTheAssociationIsWritten)
{
    struct Case {
        const char* name;
        bool mimeTool, desktopTool;
    };
    const std::vector<Case> cases = {
        {"both tools", true, true},
        {"no desktop tool", true, false},
        {"no MIME tool", false, true},
        {"neither tool", false, false},
    };
    // RestorePath puts PATH back when the test ends, even after a failed check.
    const QByteArray savedPath = qgetenv("PATH");
    struct RestorePath {
        QByteArray path;
        ~RestorePath() { qputenv("PATH", path); }
    } restore{savedPath};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own bin folder and desktop-data folder, and the data folder's name
        // contains a space.
        const QString bin = root + QStringLiteral("/bin%1").arg(++n);
        const QString desktopData = root + QStringLiteral("/desktop data %1").arg(n);
        QDir(bin).removeRecursively();
        QDir(desktopData).removeRecursively();
        QDir().mkpath(bin);
        qputenv("XDG_DATA_HOME", desktopData.toUtf8());
        // A stand-in for the tool: it writes down how it was called and makes the cache.
        auto fakeTool = [&](const QString& tool, const QString& cache) {
            const QString script = bin + QLatin1Char('/') + tool;
            writeFile(script, QStringLiteral("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '%1.calls'\n: > \"$1/%2\"\n")
                                  .arg(script, cache)
                                  .toUtf8());
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        if (c.mimeTool)
            fakeTool(QStringLiteral("update-mime-database"), QStringLiteral("mime.cache"));
        if (c.desktopTool)
            fakeTool(QStringLiteral("update-desktop-database"), QStringLiteral("mimeinfo.cache"));
        // PATH holds only this case's bin folder, so only the scripts written here can be found.
        qputenv("PATH", bin.toUtf8());
        auto calls = [&](const char* tool) {
            return QString::fromUtf8(readAll(bin + QLatin1Char('/') + QLatin1String(tool) + QStringLiteral(".calls")))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        // "1|" followed by the folder means a single argument that holds the whole path, space
        // included, which a shell command line would have split.
        const QStringList mimeCalls = c.mimeTool ? QStringList{QStringLiteral("1|") + desktopData + QStringLiteral("/mime")}
                                                 : QStringList{};
        const QStringList desktopCalls =
            c.desktopTool ? QStringList{QStringLiteral("1|") + desktopData + QStringLiteral("/applications")} : QStringList{};

        registerFileType();

        EXPECT_TRUE(QFileInfo(desktopEntryPath()).isFile());
        EXPECT_TRUE(QFileInfo(mimePackagePath()).isFile());
        EXPECT_EQ(calls("update-mime-database"), mimeCalls);
        EXPECT_EQ(calls("update-desktop-database"), desktopCalls);

        // The caches made by the first run are newer than the entries, so no tool runs again and
        // the call lists stay as they were.
        registerFileType(); // the next start: entries and caches as they were
        EXPECT_EQ(calls("update-mime-database"), mimeCalls);
        EXPECT_EQ(calls("update-desktop-database"), desktopCalls);
    }
}

TEST_F(Startup, AssociationFailuresAreIgnored)
{
    // A file where the applications folder should be: nothing can be written there.
    writeFile(xdg + QStringLiteral("/applications"), "in the way");
    registerFileType();
    EXPECT_TRUE(QFileInfo(xdg + QStringLiteral("/applications")).isFile());
    EXPECT_TRUE(QFileInfo::exists(mimePackagePath()));
}

// The shipped files are found beside an installed program first, else in the share
// folder of the source tree the program was built from, when that still exists.
TEST_F(Startup, TheShareFolderIsFoundInstalledThenFromTheBuild)
{
    const QString prefix = root + QStringLiteral("/prefix");
    const QString programDir = prefix + QStringLiteral("/bin");
    const QString installed = prefix + QStringLiteral("/share/corvantis");
    const QString built = root + QStringLiteral("/source/share");
    struct Case {
        const char* name;
        bool installedExists, builtExists, plainShareExists;
        QString builtSetting;
        QString expected;
    };
    // The installed folder is prefix/share/corvantis, next to the program's bin folder, and it
    // wins whenever it exists. The build's folder is used only when it exists and no installed one
    // does. With neither, the installed path is returned. A share folder of other programs does
    // not count as installed.
    const std::vector<Case> cases = {
        {"installed and built", true, true, true, built, installed},
        {"built only", false, true, false, built, built},
        {"built only, a share folder of other programs beside", false, true, true, built, built},
        {"built folder gone", false, false, true, built, installed},
        {"no built folder set", false, false, true, QString(), installed},
        {"installed, no built folder set", true, false, false, QString(), installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(prefix).removeRecursively();
        QDir(root + QStringLiteral("/source")).removeRecursively();
        QDir().mkpath(programDir);
        if (c.installedExists)
            QDir().mkpath(installed);
        if (c.plainShareExists)
            QDir().mkpath(prefix + QStringLiteral("/share/applications"));
        if (c.builtExists)
            QDir().mkpath(built);
        EXPECT_EQ(findShareFolder(programDir, c.builtSetting), c.expected);
    }

    // This program, run from its build folder wherever that is, finds what it ships.
    EXPECT_TRUE(QFileInfo(shareFolder() + QStringLiteral("/TIPOFDAY.TXT")).isFile()) << shareFolder().toStdString();
    setShareFolderOverride(built);
    EXPECT_EQ(shareFolder(), built);
    setShareFolderOverride(QString());
}

// Opening a damaged file is refused with a clear message on every path that opens a
// data file, and nothing is written to it.
TEST_F(Startup, ADamagedFileIsRefusedAndLeftAsItIs)
{
    QDir().mkpath(home);
    const QString path = home + QStringLiteral("/estimate.mdb");
    makeDamagedDataFile(path);
    // SQLite itself must find the file damaged before the program is asked to open it.
    ASSERT_NE(quickCheck(path), QStringLiteral("ok"));
    const QByteArray before = readAll(path);

    db::Connection conn;
    try {
        // openDataFile must throw db::Error with a description naming the file, and leave conn
        // closed. reconnectDB refuses too, with gConn and cn1 both closed, and the bytes stay as
        // they were.
        openDataFile(conn, path);
        ADD_FAILURE() << "a damaged file was opened";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The data file estimate.mdb is damaged and cannot be opened."));
    }
    EXPECT_FALSE(conn.isOpen());
    setDefaultDB();
    EXPECT_THROW(reconnectDB(), db::Error);
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_FALSE(cn1.isOpen());
    EXPECT_EQ(readAll(path), before);

    // The same Connection then opens a whole file, so the refusal left it usable.
    const QString whole = dataFile(QStringLiteral("whole.mdb"));
    openDataFile(conn, whole);
    EXPECT_TRUE(conn.isOpen());
}

TEST_F(Startup, TipsSettingLivesInTheDataHome)
{
    // The default "1" is returned while nothing is saved, and "0" is read back after saving it.
    // The value goes to user-settings.ini in home, not to corvantis.ini, which names the default
    // data file.
    EXPECT_EQ(GetSetting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1")),
              QStringLiteral("1"));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    EXPECT_EQ(GetSetting(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1")),
              QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/user-settings.ini")).isFile());
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/corvantis.ini")));
}

TEST_F(Startup, TilesAPictureFromTheTopLeftUpToAndIncludingTheEdges)
{
    struct Case {
        QSize picture, area;
        int columns, rows;
    };
    // A tile starts at every multiple of the picture size from 0 up to and including the area's
    // edge, so each count is area / picture (integer) + 1. For example, 1024 / 100 = 10, plus 1,
    // gives 11 columns, and 768 / 80 gives 10 rows. 1024 / 512 gives 3 columns, the third starting
    // at 1024. A picture larger than the area gives one tile, and a zero-sized one none.
    for (const Case& c : {Case{{100, 80}, {1024, 768}, 11, 10}, Case{{2000, 1500}, {1024, 768}, 1, 1},
                          Case{{512, 384}, {1024, 768}, 3, 3}, Case{{0, 0}, {1024, 768}, 0, 0}}) {
        const auto at = tilePositions(c.picture, c.area);
        // The last position is the last column and row times the picture size; for 100 by 80 on
        // 1024 by 768 that is (1000, 720).
        ASSERT_EQ(at.size(), size_t(c.columns * c.rows));
        if (at.empty())
            continue;
        EXPECT_EQ(at.front(), QPoint(0, 0));
        EXPECT_EQ(at.back(), QPoint((c.columns - 1) * c.picture.width(), (c.rows - 1) * c.picture.height()));
        if (c.columns > 1) {
            EXPECT_EQ(at[1], QPoint(c.picture.width(), 0));
        }
    }
}

TEST_F(Startup, TheTiledPictureCoversTheAreaAndBadFilesChangeNothing)
{
    QDir().mkpath(home);
    // Left half red, right half blue: each tile shows where it starts.
    QImage picture(10, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixelColor(x, y, x < 5 ? Qt::red : Qt::blue);
    const QString img = home + QStringLiteral("/img.jpg");
    ASSERT_TRUE(picture.save(img, "PNG"));

    // Tiles on a 35 by 20 area start at x 0, 10, 20, 30 and at y 0, 8, 16. So x 7 falls in the
    // blue half of the first tile, x 12 in the red half of the second, x 29 in the blue half of
    // the third and x 34 in the red half of the fourth.
    const QImage tiled = tiledPicture(img, QSize(35, 20)).toImage();
    ASSERT_EQ(tiled.size(), QSize(35, 20));
    EXPECT_EQ(tiled.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(tiled.pixelColor(7, 3), QColor(Qt::blue));
    EXPECT_EQ(tiled.pixelColor(12, 17), QColor(Qt::red));
    EXPECT_EQ(tiled.pixelColor(34, 19), QColor(Qt::red));
    EXPECT_EQ(tiled.pixelColor(29, 19), QColor(Qt::blue));

    QMainWindow window;
    auto* mdi = new QMdiArea;
    window.setCentralWidget(mdi);
    // The QMdiArea's brush before any picture. A failed tiling must leave it in place, and
    // clearBackground must bring it back.
    const QBrush plain = mdi->background();

    // An empty path, or a file that holds no picture, returns false and changes nothing.
    EXPECT_FALSE(tileBackground(window, QString()));
    EXPECT_EQ(mdi->background(), plain);
    writeFile(home + QStringLiteral("/broken.jpg"), "no picture in here");
    EXPECT_FALSE(tileBackground(window, home + QStringLiteral("/broken.jpg")));
    EXPECT_EQ(mdi->background(), plain);

    EXPECT_TRUE(tileBackground(window, img));
    EXPECT_FALSE(mdi->background().texture().isNull());
    // x 10 is red because the texture repeats the picture from x 10 on.
    EXPECT_EQ(mdi->background().texture().toImage().pixelColor(10, 0), QColor(Qt::red));
    clearBackground(window);
    EXPECT_EQ(mdi->background(), plain);

    QWidget bare;
    // A widget without a QMdiArea at its centre gets the picture in its Window palette brush
    // instead, and clearBackground takes it out again.
    EXPECT_TRUE(tileBackground(bare, img));
    EXPECT_FALSE(bare.palette().brush(QPalette::Window).texture().isNull());
    clearBackground(bare);
    EXPECT_TRUE(bare.palette().brush(QPalette::Window).texture().isNull());
}
