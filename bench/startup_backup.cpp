// Start-up's dated backup and compaction of a 200 MB data file (times the size
// factor), against two plain VACUUM INTO of the same file in the same run. The safe
// path (backup API, VACUUM INTO, flushes, renames) should stay within 1.5 times the
// plain one. Apart, the check that comes before them: opening the file as start-up
// does, whole-file check included.
#include "core/DataFile.h"
#include "core/Desktop.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace {

QString gHome;
QString gFile;

void fill(const QString& path, qint64 bytes)
{
    db::createDataFile(path);
    db::Connection c;
    c.open(path);
    const QString address(3900, QLatin1Char('a'));
    int n = 0;
    while (QFileInfo(path).size() < bytes) {
        db::Transaction t(c);
        for (int i = 0; i < 2000; ++i, ++n)
            c.execute(QStringLiteral("INSERT INTO [Customers] ([CustomerID], [CName], [Address], [City]) "
                                     "VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("C%1").arg(n), QStringLiteral("CLIENT %1").arg(n),
                       address + QString::number(n), QStringLiteral("CITY %1").arg(n % 97)});
        t.commit();
    }
    c.close();
}

void StartupBackupAndCompaction(benchmark::State& state)
{
    for (auto _ : state) {
        setDefaultDB();
        autoBackupDB();
        compactDB();
    }
    state.counters["MB"] = double(QFileInfo(gFile).size()) / (1024.0 * 1024.0);
}

void StartupCheckOfTheFile(benchmark::State& state)
{
    for (auto _ : state) {
        db::Connection probe;
        openDataFile(probe, gFile);
    }
}

void TwoPlainVacuumInto(benchmark::State& state)
{
    const QByteArray a = QFile::encodeName(gHome + QStringLiteral("/plain1.mdb"));
    const QByteArray b = QFile::encodeName(gHome + QStringLiteral("/plain2.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(a.constData());
        std::remove(b.constData());
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(gFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        for (const QByteArray& target : {a, b}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, target.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }
    std::remove(a.constData());
    std::remove(b.constData());
}

// The file in a home of its own, as start-up finds it.
void makeData(const QString& path)
{
    gHome = QFileInfo(path).absolutePath() + QStringLiteral("/home");
    QDir().mkpath(gHome);
    qputenv("CORVANTIS_HOME", gHome.toUtf8());
    gFile = gHome + QStringLiteral("/estimate.mdb");
    fill(gFile, qint64(200) * bench::scale() * 1024 * 1024);
    std::printf("data file: %.1f MB\n", double(QFileInfo(gFile).size()) / (1024.0 * 1024.0));
}

} // namespace

static bench::Suite suite("startup_backup", makeData,
                          {{"StartupBackupAndCompaction", "TwoPlainVacuumInto"}});

CORVANTIS_BENCHMARK(suite, StartupBackupAndCompaction)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
CORVANTIS_BENCHMARK(suite, TwoPlainVacuumInto)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
CORVANTIS_BENCHMARK(suite, StartupCheckOfTheFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
