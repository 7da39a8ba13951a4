// Which data file the main window opens, and opening, backing up and compacting data
// files from its menus: each with its messages, and each failure leaving the program
// on the file it had.
#include "MainWinFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

using namespace ui;

namespace {

const QString kFilter = QStringLiteral("Corvantis Files(*.mdb)|*.mdb|Corvantis Files(*.kdf)|*.kdf");

// Leaves free pages behind in a data file, as deleting many rows does.
void bloat(const QString& path)
{
    db::Connection c;
    c.open(path);
    c.execute("CREATE TABLE junk(x)");
    c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
              "INSERT INTO junk SELECT randomblob(4000) FROM n");
    c.execute("DROP TABLE junk");
}

long long freePages(const QString& path)
{
    db::Connection c;
    c.open(path);
    return c.scalar("PRAGMA freelist_count").toLongLong();
}

// A user row marks a file, so a test can tell one data file from another.
void mark(const QString& uid, db::Connection& conn = gConn)
{
    TestData::insert("login", {{"UID", uid}, {"PWD", "-"}}, conn);
}

bool marked(const QString& path, const QString& uid)
{
    db::Connection c;
    c.open(path);
    return TestData::count("login", "UID = ?", {uid}, c) == 1;
}

bool connectedTo(const QString& path)
{
    const QString want = QFileInfo(path).canonicalFilePath();
    return gConn.isOpen() && cn1.isOpen() && QFileInfo(gConn.path()).canonicalFilePath() == want &&
           QFileInfo(cn1.path()).canonicalFilePath() == want;
}

// The files directly in a folder, hidden ones included.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A data file of ours with pages in its middle overwritten, as a failing disk leaves
// one: its start (our mark, the password row) still reads.
void damaged(const QString& path)
{
    TestDataFile::copyTemplateTo(path);
    {
        db::Connection c;
        c.open(path);
        c.execute("CREATE TABLE filler(x)");
        c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                  "INSERT INTO filler SELECT printf('%.300d', i) FROM n");
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    f.seek((f.size() / page / 2) * page);
    f.write(QByteArray(3 * page, char(0xA5)));
}

// An SQLite file that is not one of ours.
void plainSqlite(const QString& path)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    sqlite3_exec(h, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

} // namespace

// ---- the file opened with the main window -------------------------------------------------

class OpenAtStart : public MainWinTest {
protected:
    void writeIni(const QString& line) { writeFile(home + "/corvantis.ini", (line + "\r\n").toUtf8()); }
    QString other() { return makeDataFile(home + "/sites/tower.kdf"); }
};

TEST_F(OpenAtStart, NoCommandLineAndNoSettingsFileKeepTheDefaultFile)
{
    auto& m = showMain();
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
    EXPECT_EQ(gDBPath, home + "/estimate.mdb");
    EXPECT_EQ(m.sb1.PanelText(5), home);
}

TEST_F(OpenAtStart, TheCommandLineFileIsOpenedWhateverTheSettingsFileSays)
{
    const QString tower = other();
    writeIni(makeDataFile(home + "/ini.mdb"));
    MDIMain::setCommandLine(tower);
    auto& m = showMain();
    EXPECT_TRUE(connectedTo(tower));
    EXPECT_EQ(gDBPath, tower);
    EXPECT_EQ(gDataSource, dataSourceFor(tower));
    EXPECT_EQ(gDataDir, home + "/sites");
    EXPECT_EQ(m.sb1.PanelText(5), home + "/sites");
    EXPECT_EQ(m.Caption(), "Corvantis 2.0 [" + tower + "]");
}

TEST_F(OpenAtStart, ARelativeCommandLineNameIsTakenInTheCurrentFolder)
{
    const QString tower = other();
    const QString before = QDir::currentPath();
    QDir::setCurrent(home + "/sites");
    MDIMain::setCommandLine("tower.kdf");
    showMain();
    QDir::setCurrent(before);
    EXPECT_EQ(gDBPath, tower);
    EXPECT_TRUE(connectedTo(tower));
}

// Without a usable command-line file, the settings file's file, else the default.
TEST_F(OpenAtStart, FallsBackToTheSettingsFileThenToTheDefault)
{
    struct Case {
        const char* name;
        std::function<QString(OpenAtStart&)> commandLine;
        std::function<QString(OpenAtStart&)> ini; // empty: no settings file
        bool expectIniFile;
    };
    auto iniFile = [](OpenAtStart& t) { return t.makeDataFile(t.home + "/ini.mdb"); };
    auto textFile = [](OpenAtStart& t) {
        writeFile(t.home + "/notes.mdb", "not a data file\n");
        return t.home + "/notes.mdb";
    };
    const std::vector<Case> cases{
        {"missing command-line file", [](OpenAtStart& t) { return t.home + "/gone.mdb"; }, iniFile, true},
        {"command-line file not ours", textFile, iniFile, true},
        {"command-line file not ours, no settings", textFile, {}, false},
        {"settings naming a missing file", [](OpenAtStart&) { return QString(); },
         [](OpenAtStart& t) { return t.home + "/gone.mdb"; }, false},
        {"settings naming a file not ours", [](OpenAtStart&) { return QString(); }, textFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home + "/corvantis.ini");
        MDIMain::setCommandLine(c.commandLine(*this));
        QString iniTarget;
        if (c.ini) {
            iniTarget = c.ini(*this);
            writeIni(iniTarget);
        }
        auto& m = showMain();
        const QString expected = c.expectIniFile ? iniTarget : home + "/estimate.mdb";
        EXPECT_EQ(gDBPath, expected);
        EXPECT_TRUE(connectedTo(expected));
        EXPECT_EQ(m.sb1.PanelText(5), QFileInfo(expected).absolutePath());
        EXPECT_TRUE(runtime.messages().empty());
        // start again from the default file
        resetForms();
        gDBPath = home + "/estimate.mdb";
        gDataSource = dataSourceFor(gDBPath);
        gDataDir = home;
        reconnectDB();
    }
}

// ---- "&Open File" ------------------------------------------------------------------------

class OpenFile : public MainWinTest {};

TEST_F(OpenFile, AnotherDataFileIsBackedUpCompactedOpenedAndMadeTheDefault)
{
    const QString tower = makeDataFile(home + "/sites/tower.kdf");
    {
        db::Connection c;
        c.open(tower);
        mark("TOWER", c);
    }
    bloat(tower);
    ASSERT_GT(freePages(tower), 0);
    auto& m = showMain();
    runtime.expectFile(tower);
    runtime.expectMessage("Do you want to set this as default database?", vbYes);
    runtime.expectMessage("File Opened.");
    click(m.mnuCData);

    ASSERT_EQ(runtime.fileDialogs().size(), 1u);
    const FileDialogRequest& d = runtime.fileDialogs()[0];
    EXPECT_FALSE(d.save);
    EXPECT_EQ(d.title, "Open File..");
    EXPECT_EQ(d.initDir, home);
    EXPECT_EQ(d.defaultExt, "mdb");
    EXPECT_EQ(d.filter, kFilter);
    EXPECT_EQ(d.fileName, "Estimate");
    EXPECT_EQ(runtime.messages()[0].buttons, vbYesNo | vbInformation);

    EXPECT_EQ(gDBPath, tower);
    EXPECT_EQ(gDataSource, dataSourceFor(tower));
    EXPECT_EQ(gDataDir, home + "/sites");
    EXPECT_TRUE(connectedTo(tower));
    EXPECT_EQ(TestData::count("login", "UID = ?", {"TOWER"}), 1);
    EXPECT_EQ(m.sb1.PanelText(5), home + "/sites");
    EXPECT_EQ(m.Caption(), "Corvantis 2.0 [" + tower + "]");
    EXPECT_EQ(readFile(home + "/corvantis.ini"), (tower + "\n").toUtf8());
    // the dated copy holds the file as it was chosen, before its compaction
    const QString copy = home + "/autoBackup/2026/03/07/0915/estimate.mdb";
    ASSERT_TRUE(QFileInfo(copy).isFile());
    EXPECT_TRUE(marked(copy, "TOWER"));
    EXPECT_GT(freePages(copy), 0);
    EXPECT_EQ(freePages(tower), 0);
    EXPECT_FALSE(QFileInfo::exists(home + "/tmpDB1.mdb"));
}

TEST_F(OpenFile, AnsweringNoLeavesTheSettingsFileAlone_AndTheUsersMenuDoesTheSameWithoutAdmin)
{
    const QString tower = makeDataFile(home + "/tower.mdb");
    setRights("0000000000");
    auto& m = showMain();
    runtime.expectFile(tower);
    runtime.expectMessage("Do you want to set this as default database?", vbNo);
    runtime.expectMessage("File Opened.");
    click(m.mnuOF);
    EXPECT_TRUE(connectedTo(tower));
    EXPECT_FALSE(QFileInfo::exists(home + "/corvantis.ini"));
}

// A file that is not one of ours is refused before anything copies or compacts it;
// the program stays on its file and says so.
TEST_F(OpenFile, AFileThatIsNotOursIsRefusedBeforeAnythingTouchesIt)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* message;
    };
    const std::vector<Case> cases{
        {"text file", [](const QString& p) { writeFile(p, "Stock list\nCEMENT 50\n"); }, "is not a data file"},
        {"SQLite file of another program", [](const QString& p) { plainSqlite(p); }, "is not a data file"},
        {"data file of another password",
         [](const QString& p) { db::createDataFile(p, QStringLiteral("another password entirely")); },
         "another database password"},
        {"missing file", [](const QString&) {}, "was not found"},
        {"data file damaged in the middle", [](const QString& p) { damaged(p); }, "is damaged"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home + QStringLiteral("/refused%1.mdb").arg(++n);
        c.make(path);
        const QByteArray before = readFile(path);
        auto& m = showMain();
        runtime.expectFile(path);
        runtime.expectMessageContaining(c.message);
        click(m.mnuCData);
        EXPECT_EQ(readFile(path), before);
        EXPECT_FALSE(QFileInfo::exists(home + "/autoBackup"));
        EXPECT_FALSE(QFileInfo::exists(home + "/corvantis.ini"));
        EXPECT_EQ(gDBPath, home + "/estimate.mdb");
        EXPECT_EQ(gDataSource, dataSourceFor(home + "/estimate.mdb"));
        EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
        EXPECT_EQ(m.sb1.PanelText(5), home);
        EXPECT_EQ(m.Caption(), "Corvantis 2.0 [" + home + "/estimate.mdb]");
        resetForms();
    }
}

// "corvantis.ini" holds one path on one line: a path with a line break cannot be kept
// there. The file is opened all the same; the settings file is left as it was.
TEST_F(OpenFile, APathWithALineBreakIsNotMadeTheDefault)
{
    const QString kept = makeDataFile(home + "/kept.mdb");
    writeFile(home + "/corvantis.ini", (kept + "\n").toUtf8());
    for (const QString& name : {QStringLiteral("two\nlines.mdb"), QStringLiteral("carriage\rreturn.kdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString odd = makeDataFile(home + "/" + name);
        auto& m = showMain();
        runtime.expectFile(odd);
        runtime.expectMessage("Do you want to set this as default database?", vbYes);
        runtime.expectMessageContaining("cannot be set as the default database");
        runtime.expectMessage("File Opened.");
        click(m.mnuCData);
        EXPECT_TRUE(connectedTo(odd));
        EXPECT_EQ(gDBPath, odd);
        EXPECT_EQ(readFile(home + "/corvantis.ini"), (kept + "\n").toUtf8());
        resetForms();
    }
}

TEST_F(OpenFile, CancellingTheDialogChangesNothing)
{
    auto& m = showMain();
    mark("HOME");
    db::Recordset rs;
    rs.open("select UID from login where UID = 'HOME'");
    runtime.expectFileCancelled();
    runtime.expectMessage("Cancel was selected.");
    click(m.mnuCData);
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
    // the connection was never closed: a recordset opened before still reads
    EXPECT_EQ(rs.field("UID").toString(), "HOME");
}

// The new file is open when the settings file cannot be written: the program goes back
// to the file it had, and the caption and status bar follow.
TEST_F(OpenFile, AFailureAfterTheNewFileOpenedReturnsToThePreviousFile)
{
    const QString tower = makeDataFile(home + "/sites/tower.kdf");
    QDir().mkpath(home + "/corvantis.ini"); // a folder where the settings file should go
    auto& m = showMain();
    runtime.expectFile(tower);
    runtime.expectMessage("Do you want to set this as default database?", vbYes);
    runtime.expectMessageContaining("corvantis.ini");
    click(m.mnuCData);
    EXPECT_EQ(gDBPath, home + "/estimate.mdb");
    EXPECT_EQ(gDataSource, dataSourceFor(home + "/estimate.mdb"));
    EXPECT_EQ(gDataDir, home);
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
    EXPECT_EQ(m.sb1.PanelText(5), home);
    EXPECT_EQ(m.Caption(), "Corvantis 2.0 [" + home + "/estimate.mdb]");
}

// ---- "Backup Data" --------------------------------------------------------------------------

class Backup : public MainWinTest {};

TEST_F(Backup, CopiesTheOpenFileIntoTodaysFolder_ASecondCopyReplacesTheFirst)
{
    auto& m = showMain();
    mark("FIRST");
    const QString folder = home + "/Backup/07032026";
    const QString copy = folder + "/estimate.mdb";
    runtime.expectFile(copy);
    runtime.expectMessage("Backup Completed.");
    clickButton(m.Toolbar1, 12);
    ASSERT_EQ(runtime.fileDialogs().size(), 1u);
    const FileDialogRequest& d = runtime.fileDialogs()[0];
    EXPECT_TRUE(d.save);
    EXPECT_EQ(d.title, "BackUp As");
    EXPECT_EQ(d.initDir, folder);
    EXPECT_EQ(d.fileName, "estimate");
    EXPECT_EQ(d.defaultExt, "mdb");
    EXPECT_EQ(d.filter, kFilter);
    EXPECT_TRUE(marked(copy, "FIRST"));
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));

    mark("SECOND");
    runtime.setNow(QDateTime(QDate(2026, 3, 7), QTime(17, 2)));
    runtime.expectFile(copy);
    runtime.expectMessage("Backup Completed.");
    click(m.mnubk);
    EXPECT_EQ(runtime.fileDialogs()[1].initDir, folder);
    EXPECT_TRUE(marked(copy, "SECOND"));
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
}

TEST_F(Backup, CancelAndFailureAreReportedAndTheFileStaysOpen)
{
    auto& m = showMain();
    runtime.expectFileCancelled();
    runtime.expectMessage("Cancel was selected.");
    click(m.mnubk);
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));

    writeFile(home + "/afile", "x");
    runtime.expectFile(home + "/afile/estimate.mdb"); // a folder that is a file
    runtime.expectMessageContaining("afile");
    click(m.mnubk);
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
    EXPECT_EQ(m.sb1.PanelText(5), home);
}

// Backing up over a file the user keeps as a link, owner-only, replaces the file the
// link names and keeps both the link and the permissions.
TEST_F(Backup, OverALinkedOwnerOnlyFileTheLinkAndItsPermissionsStay)
{
    const QString real = makeDataFile(home + "/vault/estimate.mdb");
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = home + "/Backup/07032026/estimate.mdb";
    QDir().mkpath(home + "/Backup/07032026");
    ASSERT_TRUE(QFile::link(real, link));
    auto& m = showMain();
    mark("NOW");
    runtime.expectFile(link);
    runtime.expectMessage("Backup Completed.");
    click(m.mnubk);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(marked(real, "NOW"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
}

// ---- "Compact Data" -----------------------------------------------------------------------

class Compact : public MainWinTest {};

TEST_F(Compact, CompactsTheOpenFileAndReopensIt)
{
    auto& m = showMain();
    mark("KEPT");
    bloat(gDBPath);
    ASSERT_GT(freePages(gDBPath), 0);
    const QStringList files = filesIn(home);
    runtime.expectMessage("Compact the Database?", vbYes);
    runtime.expectMessage("End of compact procedure");
    click(m.mnuCD);
    EXPECT_EQ(runtime.messages()[0].buttons, vbYesNo);
    EXPECT_EQ(filesIn(home), files);
    EXPECT_EQ(freePages(gDBPath), 0);
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
    EXPECT_EQ(TestData::count("login", "UID = ?", {"KEPT"}), 1);
}

TEST_F(Compact, AnsweredNoNothingChanges)
{
    auto& m = showMain();
    mark("KEPT");
    bloat(gDBPath);
    const long long before = freePages(gDBPath);
    writeFile(home + "/tmpDB1.mdb", "a file of the user's");
    const QStringList files = filesIn(home);
    db::Recordset rs;
    rs.open("select UID from login where UID = 'KEPT'");
    runtime.expectMessage("Compact the Database?", vbNo);
    click(m.mnuCD);
    EXPECT_EQ(filesIn(home), files);
    EXPECT_EQ(readFile(home + "/tmpDB1.mdb"), QByteArray("a file of the user's"));
    EXPECT_EQ(freePages(gDBPath), before);
    EXPECT_EQ(rs.field("UID").toString(), "KEPT"); // never closed
}

TEST_F(Compact, AFailedCompactionSaysSoAndLeavesTheFileWholeAndOpen)
{
    auto& m = showMain();
    mark("KEPT");
    bloat(gDBPath);
    const long long before = freePages(gDBPath);
    const QStringList files = filesIn(home);
    setReplaceHook([](ReplaceStep s) {
        if (s == ReplaceStep::Rename)
            throw db::Error(4242, QStringLiteral("The disk is full."));
    });
    runtime.expectMessage("Compact the Database?", vbYes);
    runtime.expectMessage("Compact unsuccessful!\nError number: 4242\nThe disk is full.");
    click(m.mnuCD);
    setReplaceHook({});
    EXPECT_TRUE(connectedTo(home + "/estimate.mdb"));
    EXPECT_EQ(TestData::count("login", "UID = ?", {"KEPT"}), 1);
    EXPECT_EQ(freePages(gDBPath), before);
    EXPECT_EQ(filesIn(home), files);
}

TEST_F(Compact, AFileOpenedFromTheMenuIsTheOneCompacted)
{
    const QString tower = makeDataFile(home + "/tower.kdf");
    bloat(home + "/estimate.mdb");
    auto& m = showMain();
    runtime.expectFile(tower);
    runtime.expectMessage("Do you want to set this as default database?", vbNo);
    runtime.expectMessage("File Opened.");
    click(m.mnuCData);
    bloat(tower);
    runtime.expectMessage("Compact the Database?", vbYes);
    runtime.expectMessage("End of compact procedure");
    click(m.mnuCD);
    EXPECT_EQ(freePages(tower), 0);
    EXPECT_GT(freePages(home + "/estimate.mdb"), 0);
    EXPECT_TRUE(connectedTo(tower));
}

// A data file the user named as the old work file ("tmpDB1.mdb") is a data file like
// any other: opening it (which compacts it), compacting it, and compacting another file
// beside it all keep its data.
TEST_F(Compact, AUsersFileNamedTmpDB1KeepsItsData)
{
    const QString users = makeDataFile(home + "/tmpDB1.mdb");
    {
        db::Connection c;
        c.open(users);
        mark("USERS", c);
    }
    bloat(users);
    auto& m = showMain();

    // compacting the default file beside it
    runtime.expectMessage("Compact the Database?", vbYes);
    runtime.expectMessage("End of compact procedure");
    click(m.mnuCD);
    EXPECT_TRUE(marked(users, "USERS"));

    // opening it
    runtime.expectFile(users);
    runtime.expectMessage("Do you want to set this as default database?", vbNo);
    runtime.expectMessage("File Opened.");
    click(m.mnuCData);
    EXPECT_TRUE(connectedTo(users));
    EXPECT_EQ(freePages(users), 0);
    EXPECT_EQ(TestData::count("login", "UID = ?", {"USERS"}), 1);

    // compacting it while it is the open file
    mark("LATER");
    bloat(users);
    runtime.expectMessage("Compact the Database?", vbYes);
    runtime.expectMessage("End of compact procedure");
    click(m.mnuCD);
    EXPECT_TRUE(connectedTo(users));
    EXPECT_EQ(freePages(users), 0);
    EXPECT_EQ(TestData::count("login", "UID IN ('USERS', 'LATER')"), 2);
}

// ---- the silent safeguards ---------------------------------------------------------------

TEST_F(MainWinTest, BackupAndCompactionOfANewFileNeverComplain)
{
    auto& m = showMain();
    closeDB();
    m.BkUpOnChange(home + "/gone.mdb");
    m.CompactOnChange(home + "/gone.mdb");
    writeFile(home + "/notes.mdb", "text");
    m.CompactOnChange(home + "/notes.mdb");
    EXPECT_EQ(readFile(home + "/notes.mdb"), QByteArray("text"));
    EXPECT_TRUE(runtime.messages().empty());
    EXPECT_FALSE(QFileInfo::exists(home + "/autoBackup/2026/03/07/0915/estimate.mdb"));

    // two openings in one minute share the minute's folder; the second copy replaces the first
    const QString copy = home + "/autoBackup/2026/03/07/0915/estimate.mdb";
    const QString a = makeDataFile(home + "/a.kdf");
    const QString b = makeDataFile(home + "/b.kdf");
    {
        db::Connection c;
        c.open(b);
        mark("BEE", c);
    }
    m.BkUpOnChange(a);
    EXPECT_FALSE(marked(copy, "BEE"));
    m.BkUpOnChange(b);
    EXPECT_TRUE(marked(copy, "BEE"));
    reconnectDB();
}
