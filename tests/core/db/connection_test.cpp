/*
 * Exercises the data-file connection. Opening must refuse files that are missing, foreign or under
 * another password; statements bind every value and report faults with a number and description;
 * scalar results keep the column's kind; nested transactions commit only at the outermost level;
 * two connections on one file wait for each other. Most tests go through the shared gConn, which a
 * TestDataFile opens on a fresh file. TestData::count and TestData::value query through that same
 * connection, so a file must be open before they or addMaterial run.
 */
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <functional>
#include <thread>

using db::Value;

namespace {

// Places a file name inside the folder TestDataFile uses for its files.
QString folderFile(const QString& name)
{
    return QDir(TestDataFile::testFolder()).filePath(name);
}

// Writes an ordinary SQLite file through the C API instead of db::createDataFile. It has a
// Materials table, the given application_id and, if asked, a dbmeta table with a salt and hash
// row, so each refusal check on open can be met one at a time. Only the open is asserted; the
// results of the statements are not checked.
void makePlainSqliteFile(const QString& path, int applicationId, bool withMeta)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE Materials (MaterialID INTEGER, [Desc] TEXT)", nullptr, nullptr, nullptr);
    const QByteArray id = QByteArray("PRAGMA application_id = ") + QByteArray::number(applicationId);
    sqlite3_exec(raw, id.constData(), nullptr, nullptr, nullptr);
    if (withMeta) {
        sqlite3_exec(raw, "CREATE TABLE dbmeta (Salt TEXT, PwdHash TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "INSERT INTO dbmeta VALUES ('00112233445566778899aabbccddeeff', 'ab')", nullptr, nullptr,
                     nullptr);
    }
    sqlite3_close(raw);
}

// Inserts with bound values through gConn, so an open data file is required.
void addMaterial(int id, const char* desc)
{
    gConn.execute(QStringLiteral("INSERT INTO Materials (MaterialID, [Desc]) VALUES (?, ?)"), {id, desc});
}

long long materials()
{
    return TestData::count(QStringLiteral("Materials"));
}

} // namespace

// Each case builds a file, then tries to open it. Open must throw db::Error with the expected
// number and a description containing the expected phrase. The description must reveal neither the
// default password nor the other one tried. gConn must end up closed, so a later statement throws.
TEST(DataFileOpen, RefusesWhatIsNotADataFileOfOurs)
{
    struct Case {
        const char* what;
        std::function<QString()> make;
        int error;
        const char* says;
    };
    // The cases pass one more check each: a missing file, a non-SQLite file, an empty file, SQLite
    // without our application_id, our id without dbmeta, dbmeta under another id, and a real data
    // file made with a different password.
    const Case cases[] = {
        {"missing file", [] { return folderFile(QStringLiteral("none.mdb")); }, db::ErrFileNotFound, "was not found"},
        {"text file",
         [] {
             const QString p = folderFile(QStringLiteral("notes.mdb"));
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write("These are not the rows you are looking for.\n");
             return p;
         },
         db::ErrNotADataFile, "is not a data file of this program"},
        {"empty file",
         [] {
             const QString p = folderFile(QStringLiteral("empty.kdf"));
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             return p;
         },
         db::ErrNotADataFile, "is not a data file of this program"},
        {"plain SQLite file",
         [] {
             const QString p = folderFile(QStringLiteral("plain.mdb"));
             makePlainSqliteFile(p, 0, false);
             return p;
         },
         db::ErrNotADataFile, "is not a data file of this program"},
        {"our id but no password mark",
         [] {
             const QString p = folderFile(QStringLiteral("nomark.mdb"));
             makePlainSqliteFile(p, db::applicationId(), false);
             return p;
         },
         db::ErrNotADataFile, "is not a data file of this program"},
        {"another program's mark",
         [] {
             const QString p = folderFile(QStringLiteral("foreign.mdb"));
             makePlainSqliteFile(p, 0x1234, true);
             return p;
         },
         db::ErrNotADataFile, "is not a data file of this program"},
        {"another password",
         [] {
             const QString p = folderFile(QStringLiteral("other.kdf"));
             db::createDataFile(p, QStringLiteral("zyxwvutsrqponmlkjih"));
             return p;
         },
         db::ErrWrongPassword, "another database password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        try {
            gConn.open(path);
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.says))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(db::defaultPassword()));
            EXPECT_FALSE(e.description().contains(QLatin1String("zyxwvutsrqponmlkjih")));
        }
        EXPECT_FALSE(gConn.isOpen());
        EXPECT_THROW(gConn.execute(QStringLiteral("SELECT 1")), db::Error);
    }
}

// The default password is 19 lowercase letters unless the environment setting supplies one.
// defaultPassword reads the setting on each call, as the checks before and after qunsetenv show.
TEST(DataFileOpen, PasswordSettingChoosesWhichFilesOpen)
{
    const QString fixed = db::defaultPassword();
    ASSERT_EQ(fixed.size(), 19);
    for (QChar c : fixed)
        EXPECT_TRUE(c >= QLatin1Char('a') && c <= QLatin1Char('z'));

    const QString path = folderFile(QStringLiteral("custom.mdb"));
    // The setting must be in place before createDataFile so the new file is protected by it.
    qputenv("CORVANTIS_DB_PASSWORD", "a-setting-of-our-own");
    db::createDataFile(path);
    EXPECT_EQ(db::defaultPassword(), QStringLiteral("a-setting-of-our-own"));
    gConn.open(path);
    gConn.close();
    qunsetenv("CORVANTIS_DB_PASSWORD");
    EXPECT_EQ(db::defaultPassword(), fixed);
    // With the setting gone, open tries the built-in default and must fail with ErrWrongPassword
    // without echoing the password the file really has.
    try {
        gConn.open(path);
        ADD_FAILURE() << "opened with the wrong password";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrWrongPassword);
        EXPECT_FALSE(e.description().contains(QLatin1String("a-setting-of-our-own")));
    }
    // Passing the password explicitly opens the file whatever the setting.
    gConn.open(path, QStringLiteral("a-setting-of-our-own"));
    EXPECT_TRUE(gConn.isOpen());
    gConn.close();
}

// createDataFile must refuse a path that already exists, leave its row untouched, and leave no
// file with ".new" appended.
TEST(DataFileOpen, NewFileIsNotMadeOverAnExistingOne)
{
    TestDataFile data;
    addMaterial(1, "CEMENT");
    gConn.close();
    EXPECT_THROW(db::createDataFile(data.path()), db::Error);
    gConn.open(data.path());
    EXPECT_EQ(materials(), 1);
    EXPECT_FALSE(QFile::exists(data.path() + QStringLiteral(".new")));
}

// After close, path() is empty. Constructing a second TestDataFile moves gConn onto the new file.
TEST(DataFileOpen, ReopensOnAnotherFileAfterClose)
{
    TestDataFile first(TestDataFile::testFolder(), QStringLiteral("first.mdb"));
    addMaterial(1, "CEMENT");
    addMaterial(2, "SAND");
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials WHERE MaterialID = ?"), {2}), Value("SAND"));
    gConn.close();
    EXPECT_FALSE(gConn.isOpen());
    EXPECT_TRUE(gConn.path().isEmpty());

    TestDataFile second(TestDataFile::testFolder(), QStringLiteral("second.kdf"));
    EXPECT_EQ(gConn.path(), second.path());
    // the same statement text runs against the new file, not a statement of the old one
    EXPECT_TRUE(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials WHERE MaterialID = ?"), {2}).isNull());
    addMaterial(3, "LIME");
    // Only LIME is in the second file, so the count is 1. Reopening the first file then shows its
    // two rows.
    EXPECT_EQ(materials(), 1);

    gConn.open(first.path());
    EXPECT_EQ(materials(), 2);
    gConn.close();
}

// Each test gets its own fresh data file, opened on gConn when data is constructed.
class ConnectionTest : public ::testing::Test {
protected:
    TestDataFile data;
};

TEST_F(ConnectionTest, ExecuteCountsRowsAndBindsEveryValue)
{
    addMaterial(1, "CEMENT");
    addMaterial(2, "SAND");
    // Quotes, brackets, semicolons and comment marks go in as a bound value and are stored
    // literally, so the table survives.
    addMaterial(3, "O'BRIEN \"BEST\" [GRADE] ; DROP TABLE Materials; --");
    // execute returns the number of rows changed: IDs 1 and 2 are below 3, giving 2. A WHERE that
    // matches nothing gives 0.
    EXPECT_EQ(gConn.execute(QStringLiteral("UPDATE Materials SET Rate = ? WHERE MaterialID < ?"), {10.5, 3}), 2);
    EXPECT_EQ(gConn.execute(QStringLiteral("UPDATE Materials SET Rate = 1 WHERE MaterialID = ?"), {99}), 0);
    // The stored text is uppercase and the bound one lowercase, yet ID 3 is found, so this
    // comparison on [Desc] ignores the case of these letters.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT MaterialID FROM Materials WHERE [Desc] = ?"),
                              {"o'brien \"best\" [grade] ; drop table materials; --"}),
              Value(3));
    std::vector<Value> params{Value(3)};
    EXPECT_EQ(gConn.execute(QStringLiteral("DELETE FROM Materials WHERE MaterialID = ?"), params), 1);
    EXPECT_EQ(materials(), 2);
    // a wrong number of values never runs
    EXPECT_THROW(gConn.scalar(QStringLiteral("SELECT sum(Rate) FROM Materials WHERE MaterialID IN (?, ?)"), params),
                 db::Error);
}

// An unknown table and a syntax error carry SQLite's own nonzero number. Missing or extra bound
// values, two statements in one text, and empty text carry ErrBadStatement.
TEST_F(ConnectionTest, StatementFaultsAreReportedWithNumberAndDescription)
{
    struct Case {
        const char* sql;
        std::vector<Value> params;
        int error;   // 0: any SQLite error
    };
    const Case cases[] = {
        {"SELECT * FROM NoSuchTable", {}, 0},
        {"SELEC 1", {}, 0},
        {"SELECT ?", {}, db::ErrBadStatement},
        {"SELECT ?", {Value(1), Value(2)}, db::ErrBadStatement},
        {"DELETE FROM Materials; DELETE FROM Labours", {}, db::ErrBadStatement},
        {"", {}, db::ErrBadStatement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            gConn.execute(QString::fromUtf8(c.sql), c.params);
            ADD_FAILURE() << "ran";
        } catch (const db::Error& e) {
            EXPECT_NE(e.number(), 0);
            if (c.error) {
                EXPECT_EQ(e.number(), c.error);
            } else {
                // A SQLite error is taken here to be any number below 20000.
                EXPECT_LT(e.number(), 20000);
            }
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
    // the connection stays usable
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT 1 + ?"), {1}), Value(2));
}

// scalar types its result by the column's declared kind. Date gives Date, YesNo gives Bool, Double
// gives Real and Long gives Integer. No row gives null. max over the date column stays a Date,
// while concatenation and max over Desc stay Text.
TEST_F(ConnectionTest, ScalarGivesTheColumnsOwnKind)
{
    gConn.execute(QStringLiteral("INSERT INTO Materials (MaterialID, [Desc], Rate, dt, Discontinued) VALUES (?, ?, ?, "
                                 "?, ?)"),
                  {7, "CEMENT", 350.0, QDate(2024, 3, 5), true});
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT dt FROM Materials")).type(), Value::Date);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT dt FROM Materials")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT Discontinued FROM Materials")), Value(true));
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT Discontinued FROM Materials")).type(), Value::Bool);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT Rate FROM Materials")).type(), Value::Real);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT MaterialID FROM Materials")).type(), Value::Integer);
    EXPECT_TRUE(gConn.scalar(QStringLiteral("SELECT Rate FROM Materials WHERE 0")).isNull());
    // an expression over a date column reads as a date too; other texts stay texts
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT max(dt) FROM Materials")), Value(QDate(2024, 3, 5)));
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT max(dt) FROM Materials")).type(), Value::Date);
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT 'CEMENT ' || ?"), {"OPC"}), Value("CEMENT OPC"));
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT max([Desc]) FROM Materials")).type(), Value::Text);
}

// rowsAfter is the row count once a case has run. outerCommitFails marks cases whose last
// commitTrans must throw ErrTransactionRolledBack because a rollback at an inner level already
// discarded the work.
TEST_F(ConnectionTest, TransactionsNestAndOnlyTheOutermostCommits)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        long long rowsAfter;
        bool outerCommitFails;
    };
    const Case cases[] = {
        {"rolled back",
         [] {
             gConn.beginTrans();
             addMaterial(1, "A");
             gConn.rollbackTrans();
         },
         0, false},
        {"committed",
         [] {
             gConn.beginTrans();
             addMaterial(1, "A");
             gConn.commitTrans();
         },
         1, false},
        {"inner commit, outer rollback",
         [] {
             gConn.beginTrans();
             addMaterial(1, "A");
             gConn.beginTrans();
             addMaterial(2, "B");
             gConn.commitTrans();
             gConn.rollbackTrans();
         },
         0, false},
        {"inner commit, outer commit",
         [] {
             gConn.beginTrans();
             addMaterial(1, "A");
             gConn.beginTrans();
             addMaterial(2, "B");
             gConn.commitTrans();
             gConn.commitTrans();
         },
         2, false},
        {"inner rollback, outer commit attempt",
         [] {
             gConn.beginTrans();
             addMaterial(1, "A");
             gConn.beginTrans();
             addMaterial(2, "B");
             gConn.rollbackTrans();
             // An inner rollback throws away the whole transaction, so rows added afterwards are
             // lost as well.
             addMaterial(3, "C");    // after the inner rollback: must not land either
             gConn.commitTrans();
         },
         0, true},
        {"three levels, middle rollback",
         [] {
             gConn.beginTrans();
             gConn.beginTrans();
             gConn.beginTrans();
             addMaterial(1, "A");
             gConn.commitTrans();
             gConn.rollbackTrans();
             gConn.commitTrans();
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.outerCommitFails) {
            try {
                c.run();
                ADD_FAILURE() << "the outer commit reported success";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number(), db::ErrTransactionRolledBack);
            }
        } else {
            c.run();
        }
        // The depth must be back to 0 after every case, including those whose commit threw.
        EXPECT_EQ(gConn.transactionDepth(), 0);
        EXPECT_EQ(materials(), c.rowsAfter);
        // nothing is left open: a plain write commits on its own
        gConn.execute(QStringLiteral("DELETE FROM Materials"));
        gConn.close();
        gConn.open(data.path());
        EXPECT_EQ(materials(), 0);
    }
    // At depth 0 there is nothing to end, so both calls throw.
    EXPECT_THROW(gConn.commitTrans(), db::Error);
    EXPECT_THROW(gConn.rollbackTrans(), db::Error);
}

// db::Transaction begins on construction and rolls back on destruction unless commit ran. With
// fail set, the 51-character text exceeds the Text50 Desc column, the insert throws, and the
// CEMENT row goes too.
TEST_F(ConnectionTest, TransactionGuardRollsBackWhenASaveFails)
{
    auto save = [](bool fail) {
        db::Transaction tx;
        addMaterial(1, "CEMENT");
        gConn.execute(QStringLiteral("INSERT INTO Materials (MaterialID, [Desc]) VALUES (?, ?)"),
                      {2, fail ? QString(51, QLatin1Char('x')) : QStringLiteral("SAND")});
        tx.commit();
    };
    EXPECT_THROW(save(true), db::Error);
    EXPECT_EQ(materials(), 0);
    EXPECT_EQ(gConn.transactionDepth(), 0);
    save(false);
    EXPECT_EQ(materials(), 2);
}

// Closing with a transaction open discards its rows and resets the depth.
TEST_F(ConnectionTest, ClosingRollsBackAnOpenTransaction)
{
    gConn.beginTrans();
    addMaterial(1, "CEMENT");
    gConn.close();
    gConn.open(data.path());
    EXPECT_EQ(materials(), 0);
    EXPECT_EQ(gConn.transactionDepth(), 0);
}

// The outer forward-only recordset is still mid-read when an inner one and scalar run the same SQL
// text, so each needs its own statement. Outer IDs 1, 2 and 3 give inner sums 6, 5 and 3,
// totalling 14.
TEST_F(ConnectionTest, SameStatementRunsWhileAnotherCopyIsStillReading)
{
    for (int i = 1; i <= 3; ++i)
        addMaterial(i, "X");
    const QString sql = QStringLiteral("SELECT MaterialID FROM Materials WHERE MaterialID >= ? ORDER BY MaterialID");
    db::Recordset outer;
    outer.open(sql, {1}, db::Recordset::ForwardOnly);
    long long sum = 0;
    for (; !outer.eof(); outer.moveNext()) {
        db::Recordset inner;
        inner.open(sql, {outer.field(0)}, db::Recordset::ForwardOnly);
        for (; !inner.eof(); inner.moveNext())
            sum += inner.field(0).toLongLong();
        // The first row at or above the outer ID is that ID itself.
        EXPECT_EQ(gConn.scalar(sql, {outer.field(0)}), outer.field(0));
    }
    EXPECT_EQ(sum, (1 + 2 + 3) + (2 + 3) + 3);
}

TEST_F(ConnectionTest, TwoCopiesSavingAtOnceBothStoreWhatTheyRead)
{
    // Each save reads the next number, then writes under it, as a voucher's save does.
    // The second copy must wait for the first instead of being refused as busy.
    const QString path = data.path();
    // Both copies open their own connection before either begins a transaction.
    std::barrier start(2);
    // Counts copies that have done their read. Each waits up to about 200 ms for the other, then
    // 20 ms more, before writing.
    std::atomic<int> holding{0};
    QString failures[2];
    auto save = [&](int copy) {
        db::Connection conn;
        conn.open(path);
        start.arrive_and_wait();
        try {
            conn.beginTrans();
            const long long next =
                conn.scalar(QStringLiteral("SELECT coalesce(max(MaterialID), 0) + 1 FROM Materials")).toLongLong();
            // hold the read long enough for the other copy to reach its own
            ++holding;
            for (int i = 0; i < 200 && holding < 2; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            conn.execute(QStringLiteral("INSERT INTO Materials (MaterialID, [Desc]) VALUES (?, ?)"),
                         {next, QStringLiteral("COPY %1").arg(copy)});
            conn.commitTrans();
        } catch (const db::Error& e) {
            // Keeps the description for the checks below and ends any transaction left open, so
            // close does not happen mid-transaction.
            failures[copy] = e.description();
            if (conn.transactionDepth() > 0)
                conn.rollbackTrans();
        }
        conn.close();
    };
    std::thread first(save, 0), second(save, 1);
    first.join();
    second.join();
    // Empty failures mean neither copy was refused as busy. Two distinct IDs mean the second read
    // came after the first copy's insert; had both read the same maximum, they would share one ID.
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    EXPECT_EQ(materials(), 2);
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT count(DISTINCT MaterialID) FROM Materials")), Value(2));
}
