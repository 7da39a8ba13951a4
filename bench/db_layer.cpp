// The recordset layer against raw prepared SQLite on the same data file: adding
// 100,000 rows in one transaction, and reading them back. The raw side copies every
// value it reads into a db::Value too, so both sides hand the same values to a caller.
// An editable recordset keeps every row with its row id, to move back and to write a
// row back by its id: its plain side keeps them too, as compact cells and text bytes
// in storage reused from one read to the next.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "support/BenchSession.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times two ways of adding kRows rows and three ways of reading them back, all on one temporary
// data file shared by the whole run. The add ways are db::Recordset and one raw prepared INSERT;
// the reads are forward-only and editable recordsets against plain and row-keeping raw sqlite3
// loops. Every add pass first calls openFresh, which opens gConn on that file when needed and
// empties Materials, with that step paused out of timing. The read benchmarks call fill once,
// untimed, and check that each pass yields exactly kRows rows. rows() builds the input once, so
// making strings is never timed; kRows is 100,000 times bench::scale().
const int kRows = 100000 * bench::scale();

// One input row, each value in the type it is handed to setField with; the raw insert turns the
// texts into UTF-8 and the date into text itself.
struct Row {
    int id;
    QString desc;
    QString unit;
    double rate;
    double weight;
    QString category;
    QDate dt;
    bool discontinued;
};

// Built on the first call as a function-local static and kept for the whole process, so every
// benchmark reuses the same input.
const std::vector<Row>& rows()
{
    static const std::vector<Row> data = [] {
        std::vector<Row> out;
        out.reserve(kRows);
        const QString units[] = {QStringLiteral("Bag"), QStringLiteral("Cum"), QStringLiteral("Kg"),
                                 QStringLiteral("Nos")};
        // For i = 5: "MATERIAL NUMBER 5 OF THE BENCH", unit "Cum" (5 % 4 = 1), rate 6.25, weight
        // 0.005, "CATEGORY 5", date 2020-01-06 and discontinued false (5 % 3 = 2); categories
        // repeat every 17 rows and dates every 3000.
        for (int i = 0; i < kRows; ++i)
            out.push_back({i, QStringLiteral("MATERIAL NUMBER %1 OF THE BENCH").arg(i), units[i % 4], i * 1.25,
                           i * 0.001, QStringLiteral("CATEGORY %1").arg(i % 17), QDate(2020, 1, 1).addDays(i % 3000),
                           i % 3 == 0});
        return out;
    }();
    return data;
}

// One data file for the whole run.
const QString& dataFile()
{
    // Static, so the directory and the file in it outlive every benchmark; QTemporaryDir removes
    // them when the static is destroyed at exit.
    static QTemporaryDir dir;
    // createDataFile runs only on the first call; later calls return the same path.
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("bench.mdb"));
        db::createDataFile(p);
        return p;
    }();
    return path;
}

// Keeps one open connection across benchmarks and only deletes Materials' rows, so each pass
// starts from an empty table without rebuilding the file.
void openFresh()
{
    if (!gConn.isOpen())
        gConn.open(dataFile());
    gConn.execute(QStringLiteral("DELETE FROM Materials"));
}

// The same work as BM_AddRecordset's timed body, run untimed to give the read benchmarks their
// rows.
void fill()
{
    openFresh();
    gConn.beginTrans();
    db::Recordset rs;
    rs.open(QStringLiteral("Materials"));
    for (const Row& r : rows()) {
        rs.addNew();
        rs.setField("MaterialID", r.id);
        rs.setField("Desc", r.desc);
        rs.setField("Unit", r.unit);
        rs.setField("Rate", r.rate);
        rs.setField("Weight", r.weight);
        rs.setField("Category", r.category);
        rs.setField("dt", r.dt);
        rs.setField("Discontinued", r.discontinued);
        rs.update();
    }
    rs.close();
    gConn.commitTrans();
}

// SQLITE_STATIC makes SQLite use the bytes in place, so keep must stay alive until the step; the
// caller's buffers outlive the row loop, and the next row overwrites them only after the previous
// step and reset.
void bindText(sqlite3_stmt* s, int i, const QString& text, QByteArray& keep)
{
    keep = text.toUtf8();
    sqlite3_bind_text(s, i, keep.constData(), static_cast<int>(keep.size()), SQLITE_STATIC);
}

// Times addNew, setField and update for every row in one transaction; items processed counts rows
// over all iterations.
void BM_AddRecordset(benchmark::State& state)
{
    // Builds the input before timing starts.
    rows();
    for (auto _ : state) {
        state.PauseTiming();
        openFresh();
        state.ResumeTiming();
        gConn.beginTrans();
        db::Recordset rs;
        rs.open(QStringLiteral("Materials"));
        for (const Row& r : rows()) {
            rs.addNew();
            rs.setField("MaterialID", r.id);
            rs.setField("Desc", r.desc);
            rs.setField("Unit", r.unit);
            rs.setField("Rate", r.rate);
            rs.setField("Weight", r.weight);
            rs.setField("Category", r.category);
            rs.setField("dt", r.dt);
            rs.setField("Discontinued", r.discontinued);
            rs.update();
        }
        rs.close();
        gConn.commitTrans();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same insert through one prepared statement reused for every row by bind, step and reset, so
// the SQL is parsed once per pass.
void BM_AddRaw(benchmark::State& state)
{
    rows();
    for (auto _ : state) {
        state.PauseTiming();
        openFresh();
        state.ResumeTiming();
        sqlite3* db = gConn.handle();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Materials (MaterialID, [Desc], Unit, Rate, Weight, Category, dt, Discontinued) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &s, nullptr);
        // One buffer per text column, kept across rows because bindText binds with SQLITE_STATIC.
        QByteArray desc, unit, cat;
        for (const Row& r : rows()) {
            sqlite3_bind_int64(s, 1, r.id);
            bindText(s, 2, r.desc, desc);
            bindText(s, 3, r.unit, unit);
            sqlite3_bind_double(s, 4, r.rate);
            sqlite3_bind_double(s, 5, r.weight);
            bindText(s, 6, r.category, cat);
            // Writes "YYYY-MM-DD 00:00:00" digit by digit over the template, whose dashes, space,
            // colons and zero time stay put. For 2020-03-07: 2, 0, 2, 0 for the year, 0 and 3 for
            // the month, 0 and 7 for the day. Years from 1000 to 9999 fill the four places.
            char iso[20] = "0000-00-00 00:00:00";
            int y, m, d;
            r.dt.getDate(&y, &m, &d);
            iso[0] = char('0' + y / 1000), iso[1] = char('0' + y / 100 % 10), iso[2] = char('0' + y / 10 % 10);
            iso[3] = char('0' + y % 10), iso[5] = char('0' + m / 10), iso[6] = char('0' + m % 10);
            iso[8] = char('0' + d / 10), iso[9] = char('0' + d % 10);
            // SQLITE_TRANSIENT makes SQLite copy iso, which is rebuilt for the next row; length 19
            // leaves out the terminating zero.
            sqlite3_bind_text(s, 7, iso, 19, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 8, r.discontinued ? 1 : 0);
            // A failed step marks the benchmark as errored, but the loop still runs through every
            // row.
            if (sqlite3_step(s) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // Reset lets the statement run again; the bindings stay until the next row rebinds
            // them.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Read by name for every row; SurfaceArea and Conv, which fill never sets, are read too, as the
// raw side converts every column SELECT * returns.
const char* const kFields[] = {"MaterialID", "Desc", "Unit", "Rate", "Weight", "Category", "SurfaceArea",
                               "dt", "Discontinued", "Conv"};

// Fills once, untimed, then times opening the query in the given mode and reading every field of
// every row; DoNotOptimize keeps each value from being dropped, and the row count check catches a
// read that stops early or repeats rows.
void readRecordset(benchmark::State& state, db::Recordset::Mode mode)
{
    fill();
    for (auto _ : state) {
        db::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM Materials"), mode);
        long long n = 0;
        for (; !rs.eof(); rs.moveNext()) {
            for (const char* f : kFields) {
                db::Value v = rs.field(f);
                benchmark::DoNotOptimize(v);
            }
            ++n;
        }
        if (n != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ReadRecordsetForwardOnly(benchmark::State& state)
{
    readRecordset(state, db::Recordset::ForwardOnly);
}

void BM_ReadRecordsetEditable(benchmark::State& state)
{
    readRecordset(state, db::Recordset::Editable);
}

// Two ASCII digits to their number: '0' and '7' give 7.
inline int two(const char* p)
{
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// A text cell as the recordset gives it: column 7 holds a date with its time.
inline db::Value textValue(int column, const char* p, int len)
{
    // Column 7 is dt by its place in SELECT *, matching kFields. Fixed offsets parse "2020-01-06
    // 00:00:00": year two("20") * 100 + two("20") = 2020, month at 5, day at 8, hours, minutes and
    // seconds at 11, 14 and 17.
    if (column == 7)
        return db::Value(QDate(two(p) * 100 + two(p + 2), two(p + 5), two(p + 8)),
                         QTime(two(p + 11), two(p + 14), two(p + 17)));
    // Other texts become a QString from exactly len UTF-8 bytes, so p need not end in a zero.
    return db::Value(QString::fromUtf8(p, len));
}

// Prepares SELECT * each pass and turns every cell into a db::Value by its storage type, doing the
// conversion the recordset does.
void BM_ReadRaw(benchmark::State& state)
{
    fill();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(gConn.handle(), "SELECT * FROM Materials", -1, &s, nullptr);
        const int cols = sqlite3_column_count(s);
        long long n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < cols; ++i) {
                db::Value v;
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER:
                    // Column 8 is Discontinued, stored as 0 or 1, and becomes a bool; other
                    // integers stay 64-bit.
                    v = i == 8 ? db::Value(sqlite3_column_int64(s, i) != 0) : db::Value(sqlite3_column_int64(s, i));
                    break;
                case SQLITE_FLOAT:
                    v = db::Value(sqlite3_column_double(s, i));
                    break;
                case SQLITE_TEXT: {
                    v = textValue(i, reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                  sqlite3_column_bytes(s, i));
                    break;
                }
                // NULL and blob cells leave v default-constructed.
                default:
                    break;
                }
                benchmark::DoNotOptimize(v);
            }
            ++n;
        }
        sqlite3_finalize(s);
        if (n != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// A scrollable, updatable read as one would write it on SQLite: the row id read with
// the row, every row kept (a type and a number or a text's place per cell, the texts'
// bytes in one buffer), each row handed to the caller as soon as it is kept.
void BM_ReadRawKept(benchmark::State& state)
{
    fill();
    // One kept cell: type says which union member is live; for text, at is the offset into texts
    // and len its byte count, and len is set only for text.
    struct Cell {
        union {
            long long i;
            double d;
            size_t at;
        };
        int len;
        int type;
    };
    // Declared outside the loop: clear keeps their capacity, so later passes append without
    // growing.
    std::vector<long long> ids;
    std::vector<Cell> cells;
    std::string texts;
    for (auto _ : state) {
        ids.clear();
        cells.clear();
        texts.clear();
        sqlite3_stmt* s = nullptr;
        // _rowid_ comes last, so cols leaves it out and ids takes it from index cols.
        sqlite3_prepare_v2(gConn.handle(), "SELECT *, _rowid_ FROM Materials", -1, &s, nullptr);
        const int cols = sqlite3_column_count(s) - 1;
        long long n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(s, cols));
            const size_t first = cells.size();
            // Makes this row's slots first; the reference c is taken after the resize, because
            // growing may move the vector's storage.
            cells.resize(first + cols);
            for (int i = 0; i < cols; ++i) {
                Cell& c = cells[first + i];
                c.type = sqlite3_column_type(s, i);
                switch (c.type) {
                case SQLITE_INTEGER: c.i = sqlite3_column_int64(s, i); break;
                case SQLITE_FLOAT: c.d = sqlite3_column_double(s, i); break;
                case SQLITE_TEXT: {
                    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                    c.len = sqlite3_column_bytes(s, i);
                    // An offset, not a pointer: texts may reallocate as it grows, and an offset
                    // stays valid where a pointer would not.
                    c.at = texts.size();
                    texts.append(p, static_cast<size_t>(c.len));
                    break;
                }
                default: break;
                }
            }
            // The row just kept is converted exactly as in BM_ReadRaw, reading from the kept cells
            // instead of the statement.
            for (int i = 0; i < cols; ++i) {
                const Cell& c = cells[first + i];
                db::Value v;
                switch (c.type) {
                case SQLITE_INTEGER: v = i == 8 ? db::Value(c.i != 0) : db::Value(c.i); break;
                case SQLITE_FLOAT: v = db::Value(c.d); break;
                case SQLITE_TEXT: {
                    v = textValue(i, texts.data() + c.at, c.len);
                    break;
                }
                default: break;
                }
                benchmark::DoNotOptimize(v);
            }
            ++n;
        }
        sqlite3_finalize(s);
        if (n != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// No setup function is given; the lists pair each recordset benchmark with a raw one, the editable
// read twice.
static bench::Suite suite("db_layer", nullptr,
                          {{"BM_AddRecordset", "BM_AddRaw"},
                           {"BM_ReadRecordsetForwardOnly", "BM_ReadRaw"},
                           {"BM_ReadRecordsetEditable", "BM_ReadRawKept"},
                           {"BM_ReadRecordsetEditable", "BM_ReadRaw"}});

// Each runs at least three seconds and is reported in milliseconds.
CORVANTIS_BENCHMARK(suite, BM_AddRaw)->Unit(benchmark::kMillisecond)->MinTime(3.0);
CORVANTIS_BENCHMARK(suite, BM_AddRecordset)->Unit(benchmark::kMillisecond)->MinTime(3.0);
CORVANTIS_BENCHMARK(suite, BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(3.0);
CORVANTIS_BENCHMARK(suite, BM_ReadRawKept)->Unit(benchmark::kMillisecond)->MinTime(3.0);
CORVANTIS_BENCHMARK(suite, BM_ReadRecordsetForwardOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);
CORVANTIS_BENCHMARK(suite, BM_ReadRecordsetEditable)->Unit(benchmark::kMillisecond)->MinTime(3.0);
