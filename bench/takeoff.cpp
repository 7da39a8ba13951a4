// Saving a floor whose 2,000 concrete members and 2,200 rooms, openings, ceilings,
// tiled walls and masonry items give its new works over 30,000 measurement lines: the
// four base concrete works, the member works of four classes, the steel requirement
// work over all of them, the bar schedule work, 150 pile works, and the works measured
// from the rooms, openings, finishes and walls, brick work with its deductions included. The
// whole save through the works window, into a fresh copy of the data file each time,
// against the same save written by hand: in one transaction of raw prepared
// statements, each work's pricing reads and rate lists, the floor's members read once
// and the member works' lines (three quarters of all) worked out from them in plain
// C++, the other works' components read and their lines written, and the rows of the
// estimate's tables. One transaction of prepared INSERTs of exactly the rows the save
// wrote is kept as a floor.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "support/BenchSession.h"
#include "works/frmPWorks.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <map>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString kProject = QStringLiteral("P1");
// Every count is multiplied by bench::scale(). makeData gives the first kMembers concrete rows the
// types 1 to 99 and the kPiles rows after them the types 100 to 149, the ranges memberLines reads
// as member works and as pile and test works.
const int kMembers = 1900 * bench::scale(); // types 1-99
const int kPiles = 100 * bench::scale();    // types 100-149
const int kBarLines = 1000 * bench::scale();
const int kRooms = 500 * bench::scale(), kOpenings = 500 * bench::scale(), kCeilings = 200 * bench::scale(),
          kTWalls = 500 * bench::scale(), kMasonries = 500 * bench::scale();
// basePath is built once by makeData; each round copies it to workPath and saves there, so no
// round sees rows an earlier round wrote.
QString basePath, workPath;
// Every work id makeData creates, in creation order; window() fills the grid from it and
// saveByHand walks it in the same order.
std::vector<long> gridWorks;

// Builds the whole base file in one transaction and closes the connection after the commit, so the
// file on disk is complete before freshCopy copies it.
void makeData(const QString& path)
{
    basePath = path;
    workPath = path + QStringLiteral(".work");
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (1, 'CIVIL')"));
    gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (1, 'ALL', 1)"));
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kProject});
    gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, 1)"), {kProject});
    // Each work gets the same unit, measurement and rates, LRate 100 and ConfRate 500, which the
    // grid rows built in window() repeat; pushing the id here keeps gridWorks and the Works table
    // the same set.
    const auto work = [](long id) {
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, TypeID, Unit, Measurement, LRate, ConfRate) "
                                     "values (?, ?, 1, 'CUM', 'LBH', 100, 500)"),
                      {id, QStringLiteral("WORK %1").arg(id)});
        gridWorks.push_back(id);
    };
    // Each base gives 100 ids: base + 0 is read by memberLines as a base work, base + 1 to base +
    // 99 as the member work of that type, so 13007 takes the members of type 7 and 55042 those of
    // type 42.
    for (long base : {12000, 13000, 14000, 55000})
        for (long type = 0; type < 100; ++type)
            work(base + type);
    work(35000);
    work(35002);
    // 37000 to 37099 fall in the range memberLines treats as piles, 38000 to 38049 in the one it
    // treats as tests; both take the members of types 100 to 149.
    for (long i = 0; i < 100; ++i)
        work(37000 + i);
    for (long i = 0; i < 50; ++i)
        work(38000 + i);
    // These works take their lines from the component tables; componentsOf picks the table for
    // each id, and any id it does not name gets the masonry query.
    for (long id : {1000, 2000, 3000, 6000, 7000, 8000, 9000, 15000, 16000, 17000, 18000, 19001, 20001, 21000, 22001,
                    23001, 24001, 25000, 36000, 43000, 44001, 46000, 48000, 50000, 51000})
        work(id);
    gConn.execute(QStringLiteral("insert into Shutters (sType, [Desc], mf) values (1, 'PANEL', 2.5)"));
    // Every tenth room, i = 0, 10, 20 and so on, is named PORCH; the length steps by 0.25 over
    // seven values, so i = 3 gives 3.75 and i = 7 gives 3 again.
    for (int i = 0; i < kRooms; ++i)
        gConn.execute(QStringLiteral("insert into [Project Rooms] (ProjectID, SectionID, RoomID, RoomDesc, l, b, nos, h, "
                                     "skirting, lskirting, fType) values (?, 1, ?, ?, ?, 3.2, 1, 0.1, 0.1, 13, 1)"),
                      {kProject, i, i % 10 ? QStringLiteral("ROOM %1").arg(i) : QStringLiteral("PORCH %1").arg(i),
                       3 + (i % 7) * 0.25});
    // StructureID cycles 90 to 129, and the description is W for even i and D for odd i followed
    // by the digit i % 10, so i = 13 gives StructureID 103 and D3.
    for (int i = 0; i < kOpenings; ++i)
        gConn.execute(QStringLiteral("insert into [Project Structures] (ProjectID, SectionID, StructureID, "
                                     "StructureDesc, l, b, h, nos, Area, volume, fl, fb, fh, fType, sType) values "
                                     "(?, 1, ?, ?, 1.2, 0.23, 2.1, 2, 2.52, 0.58, 5.4, 0.1, 0.08, 1, 1)"),
                      {kProject, 90 + i % 40, QString::fromLatin1(i % 2 ? "D%1" : "W%1").arg(i % 10)});
    for (int i = 0; i < kCeilings; ++i)
        gConn.execute(QStringLiteral("insert into [Project Ceilings] (ProjectID, SectionID, CeilID, CeilDesc, l, b, "
                                     "nos) values (?, 1, ?, ?, 4.125, 3, 1)"),
                      {kProject, i, QStringLiteral("CEILING %1").arg(i)});
    for (int i = 0; i < kTWalls; ++i)
        gConn.execute(QStringLiteral("insert into [Project TWalls] (ProjectID, SectionID, ID, [Desc], l, h, nos, "
                                     "fType) values (?, 1, ?, ?, 2.4, 1.2, 1, 1)"),
                      {kProject, i, QStringLiteral("TILES %1").arg(i)});
    // StructureID cycles 1, 3, 5, 6 with i % 4, so each of the four ids gets a quarter of the
    // items.
    for (int i = 0; i < kMasonries; ++i)
        gConn.execute(QStringLiteral("insert into [Project Masonries] (ProjectID, SectionID, StructureID, [Desc], l, b, "
                                     "h, nos) values (?, 1, ?, ?, 6.5, 0.23, 3, 1)"),
                      {kProject, (i % 4 == 0) ? 1 : (i % 4 == 1) ? 3 : (i % 4 == 2) ? 5 : 6,
                       QStringLiteral("ITEM %1").arg(i)});
    gConn.execute(QStringLiteral("update [Project Sections] set MBL = 60, MWL = 60, MWB = 0.23, MBB = 0.45, MBH = 0.6, "
                                 "OP = 64, MWH = 3 where ProjectID = ?"),
                  {kProject});
    // Member i takes type 1 + i % 99, length 2 + (i % 9) * 0.5 and Nos 1 + i % 3; i = 10 gives
    // type 11, L 2.5 and Nos 2, with B 0.23 and H 0.45 for every row. Rows past kMembers take type
    // 100 + i % 50.
    for (int i = 0; i < kMembers + kPiles; ++i) {
        const long type = i < kMembers ? 1 + i % 99 : 100 + i % 50;
        gConn.execute(QStringLiteral("insert into [Project Concretes] (ProjectID, SectionID, StructureID, [Desc], L, B, "
                                     "H, Nos) values (?, 1, ?, ?, ?, 0.23, 0.45, ?)"),
                      {kProject, type, QStringLiteral("M%1").arg(i), 2 + (i % 9) * 0.5, 1 + i % 3});
    }
    // One SR row for each type 1 to 149, covering both member and pile types.
    for (long type = 1; type < 150; ++type)
        gConn.execute(QStringLiteral("insert into [Project SR] (ProjectID, SectionID, StructureID, [Desc], SR) values "
                                     "(?, 1, ?, ?, 1.2)"),
                      {kProject, type, QStringLiteral("TYPE %1").arg(type)});
    for (int m = 1; m <= 20; ++m)
        gConn.execute(QStringLiteral("insert into Metals (MaterialID, [Desc], Weight) values (?, ?, 0.888)"),
                      {m, QStringLiteral("%1 MM").arg(m)});
    // Every bar row is on StructureID 1 with desc M1, and its material cycles through the 20
    // metals inserted above.
    for (int i = 0; i < kBarLines; ++i)
        gConn.execute(QStringLiteral("insert into PSA (ProjectID, SectionID, StructureID, [Desc], ID, MaterialID, "
                                     "Description, Nos, L) values (?, 1, 1, 'M1', ?, ?, 'Main bar', 4, 3.25)"),
                      {kProject, i, 1 + i % 20});
    t.commit();
    gConn.close();
}

// The connection is closed first so the work file is not open while it is replaced. QFile::copy
// does not overwrite an existing file, so the old copy is removed before copying.
void freshCopy()
{
    gConn.close();
    QFile::remove(workPath);
    QFile::copy(basePath, workPath);
    gConn.open(workPath);
}

// Returns the works window with project and section set and one grid row per work of gridWorks.
// Row 1 is removed until two rows are left. Each work is then inserted at index Rows() - 1, just
// above the last row, so the grid keeps gridWorks order whatever an earlier round left. The
// tab-separated cells end in 500.00 and 100.00, the ConfRate and LRate every Works row has.
frmPWorks& window()
{
    auto& f = ui::form<frmPWorks>();
    f.cmbProjectID.setText(kProject);
    f.cmbSectionID.setText(QStringLiteral("1"));
    while (f.grd.Rows() > 2)
        f.grd.RemoveItem(1);
    for (long w : gridWorks)
        f.grd.AddItem(QStringLiteral("%1\tW\t0\tCUM\t0.00\t0.00\t0.00\t500.00\t100.00").arg(w), f.grd.Rows() - 1);
    return f;
}

// The tables a save writes rows into, and the rows it wrote there.
const char* const kWritten[] = {"Project Works", "Project Works1", "PWork Segments", "PWork Types", "PWork Types1",
                                "TP Works",      "TPWork Types",   "TP Works1",      "TPWork Types1"};
// One table's captured rows: an INSERT naming every column in select * order and, for each row,
// its values in that order, so replaying them through the statement puts each value in its own
// column.
struct Rows {
    QString insert;
    std::vector<std::vector<db::Value>> values;
};
// Kept in kWritten order; checkMemberLines and saveByHand read the PWork Segments entry from it.
std::vector<Rows> written;
// The number of PWork Segments rows the save wrote; TakeoffByHand compares its own count to it.
long long lines = 0;

// Runs one save through the window on a fresh copy and stops the program with the last quiet
// message if workAdd returns false. Each table is then read whole; makeData writes to none of
// them, so what is read is what the save wrote.
void captureWritten()
{
    freshCopy();
    if (!window().workAdd(1))
        qFatal("the save failed: %s", qPrintable(bench::quiet->last));
    lines = gConn.scalar(QStringLiteral("select count(*) from [PWork Segments]")).toLongLong();
    for (const char* table : kWritten) {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [%1]").arg(QLatin1String(table)), db::Recordset::ForwardOnly);
        Rows r;
        QStringList cols, marks;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // Column names are bracketed as the table names are, so a name with a space still
            // forms a valid statement.
            cols << QStringLiteral("[%1]").arg(rs.fieldName(i));
            marks << QStringLiteral("?");
        }
        r.insert = QStringLiteral("insert into [%1] (%2) values (%3)")
                       .arg(QLatin1String(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        // Values are copied in field order, the same order as the marks of the INSERT built above.
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> v;
            for (int i = 0; i < rs.fieldCount(); ++i)
                v.push_back(rs.field(i));
            r.values.push_back(std::move(v));
        }
        written.push_back(std::move(r));
    }
    qInfo("the save wrote %lld measurement lines for %zu new works", lines, gridWorks.size());
}

// ---- the save written by hand

struct PlainMember {
    long type;
    std::string desc;
    // Nos is kept as a double so it enters the quantity product and is printed with fixed2 like
    // the dimensions.
    double l, b, h, nos;
};

// The lines of a work made from the floor's members, as texts in the order of the
// line table's columns SegmentDesc, L, B, H, Nos, Quantity; false for a work whose
// lines do not come from the members alone.
bool memberLines(long work, const std::vector<PlainMember>& members, std::vector<std::array<std::string, 6>>& out)
{
    // Two decimals through snprintf, so each result can be compared with a saved cell as text,
    // e.g. 0.207 becomes 0.21.
    const auto fixed2 = [](double x) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", x);
        return std::string(buf);
    };
    const bool base = work == 12000 || work == 13000 || work == 14000 || work == 55000;
    // The type is the offset from 55000 in that block and the last three digits elsewhere: 55042
    // gives 42, 13007 gives 7 and 12500 gives 500, which the type < 100 test below then shuts out
    // of the member works.
    const long type = work >= 55000 ? work - 55000 : work % 1000;
    // Base ids are excluded here, so 13000 is a base work and never the member work of type 0.
    const bool rcc = !base && ((work > 12000 && work < 15000) || (work > 55000 && work < 56000)) && type < 100;
    const bool piles = work >= 37000 && work < 38000, tests = work >= 38000 && work < 39000;
    // Any other id, such as 35000 or 17000, gets false with out left as it was.
    if (!base && !rcc && !piles && !tests)
        return false;
    out.clear();
    // Lines come out in the members' order, so the caller must pass them sorted as the save wrote
    // its lines; both readers order by StructureID, Desc and rowid. Base works take every member,
    // piles included.
    for (const PlainMember& m : members) {
        if (rcc && m.type != type)
            continue;
        if ((piles || tests) && (m.type < 100 || m.type >= 150))
            continue;
        // For L 2, B 0.23, H 0.45 and Nos 1, a base or member line's quantity is 0.207, written
        // 0.21. A pile line puts H in the L column with dashes for B and H, so H 0.45 and Nos 2
        // give 0.90; a test line's quantity is Nos alone.
        if (base || rcc)
            out.push_back({m.desc, fixed2(m.l), fixed2(m.b), fixed2(m.h), fixed2(m.nos),
                           fixed2(m.l * m.b * m.h * m.nos)});
        else if (piles)
            out.push_back({m.desc, fixed2(m.h), "-", "-", fixed2(m.nos), fixed2(m.h * m.nos)});
        else
            out.push_back({m.desc, "-", "-", "-", fixed2(m.nos), fixed2(m.nos)});
    }
    return true;
}

// The component table a work's lines are measured from.
const char* componentsOf(long work)
{
    if (work == 17000)
        return "select * from [Project Ceilings] where ProjectID = ? and SectionID = ?";
    if (work == 19001 || work == 20001 || work == 25000 || work == 43000 || work == 50000 || work == 51000)
        return "select * from [Project Structures] where ProjectID = ? and SectionID = ?";
    if (work == 21000 || work == 22001 || work == 24001 || work == 44001)
        return "select * from [Project Rooms] where ProjectID = ? and SectionID = ?";
    if (work == 23001)
        return "select * from [Project TWalls] where ProjectID = ? and SectionID = ?";
    if (work == 35000 || work == 35002)
        return "select * from [PSA] where ProjectID = ? and SectionID = ?";
    // Every id not named above falls here, member works included; saveByHand only calls this for
    // works whose lines were not computed.
    return "select * from [Project Masonries] where ProjectID = ? and SectionID = ?";
}

// The saved lines by work, and which works' lines the plain C++ reproduces.
std::map<long, std::vector<std::vector<db::Value>>> savedLines;
// True only for works whose saved lines memberLines reproduces in count and in every text cell;
// saveByHand works those out and copies the rest from savedLines.
std::map<long, bool> computed;
// Sum of the lines of the computed works, reported as the computed counter.
long long computedLines = 0;

// Reads the members in the same order as saveByHand and groups the saved segments by work. Column
// 2 of a saved row is taken as WorkID and columns 4 to 9 as SegmentDesc to Quantity, the order in
// which saveByHand's insert lists them.
void checkMemberLines()
{
    std::vector<PlainMember> members;
    db::Recordset rs;
    rs.open(QStringLiteral("select StructureID, [Desc], L, B, H, Nos from [Project Concretes] where ProjectID = ? "
                           "and SectionID = 1 order by StructureID, [Desc], rowid"),
            {kProject}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        members.push_back({long(rs.field(0).toLongLong()), rs.field(1).toString().toStdString(),
                           rs.field(2).toDouble(), rs.field(3).toDouble(), rs.field(4).toDouble(),
                           rs.field(5).toDouble()});
    for (const Rows& r : written)
        if (r.insert.startsWith(QLatin1String("insert into [PWork Segments]")))
            for (const auto& v : r.values)
                savedLines[long(v[2].toLongLong())].push_back(v);
    std::vector<std::array<std::string, 6>> lines;
    for (const auto& [work, saved] : savedLines) {
        // A work fails at once when memberLines returns false or the counts differ. Otherwise each
        // saved cell, turned to text, must equal the computed text, and the loop stops at the
        // first mismatch.
        bool same = memberLines(work, members, lines) && lines.size() == saved.size();
        for (size_t i = 0; same && i < lines.size(); ++i)
            for (int c = 0; c < 6; ++c)
                same = same && saved[i][4 + c].toString().toStdString() == lines[i][c];
        computed[work] = same;
        if (same)
            computedLines += static_cast<long long>(lines.size());
    }
}

// Caches one prepared statement per SQL text for the life of a saveByHand call, so each distinct
// statement is prepared once however many works use it; the destructor finalizes them all.
class Raw {
public:
    explicit Raw(sqlite3* db) : db_(db) {}
    ~Raw()
    {
        for (auto& [sql, st] : statements_)
            sqlite3_finalize(st);
    }
    sqlite3_stmt* operator()(const std::string& sql)
    {
        // The reference lands in the map, so a prepare that fails leaves a null entry there, which
        // sqlite3_finalize accepts.
        sqlite3_stmt*& st = statements_[sql];
        if (!st && sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // Every fetch resets the statement so it can run again. Bindings from the last use stay,
        // and each caller binds every parameter again before stepping.
        sqlite3_reset(st);
        return st;
    }
    // Bool goes in as an integer. Text and any other type go in as UTF-8 with SQLITE_TRANSIENT, so
    // SQLite copies the bytes before the temporary QByteArray is destroyed.
    void bind(sqlite3_stmt* st, int i, const db::Value& v)
    {
        switch (v.type()) {
        case db::Value::Null: sqlite3_bind_null(st, i); break;
        case db::Value::Integer:
        case db::Value::Bool: sqlite3_bind_int64(st, i, v.toLongLong()); break;
        case db::Value::Real: sqlite3_bind_double(st, i, v.toDouble()); break;
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    // Steps through every row and keeps none, so a read costs its full scan.
    void run(sqlite3_stmt* st)
    {
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
    }

private:
    sqlite3* db_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// The hand-written save runs as one transaction on the connection's raw handle, with statements
// prepared once through Raw. The project is bound with SQLITE_STATIC because the QByteArray it
// points to lives until the function returns.
void saveByHand()
{
    sqlite3* db = gConn.handle();
    Raw raw(db);
    const QByteArray project = kProject.toUtf8();
    const auto bindProject = [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_text(st, i, project.constData(), int(project.size()), SQLITE_STATIC);
    };
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    std::vector<PlainMember> members;
    // The same member query and order as checkMemberLines, so memberLines produces the lines in
    // the order that was checked.
    sqlite3_stmt* st = raw("select StructureID, [Desc], L, B, H, Nos from [Project Concretes] where ProjectID = ? and "
                           "SectionID = 1 order by StructureID, [Desc], rowid");
    bindProject(st, 1);
    while (sqlite3_step(st) == SQLITE_ROW)
        members.push_back({long(sqlite3_column_int64(st, 0)),
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                       size_t(sqlite3_column_bytes(st, 1))),
                           sqlite3_column_double(st, 2), sqlite3_column_double(st, 3), sqlite3_column_double(st, 4),
                           sqlite3_column_double(st, 5)});
    sqlite3_stmt* line = raw("insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, "
                             "B, H, Nos, Quantity) values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<std::array<std::string, 6>> lines;
    // For each grid work, five pricing statements run with ?1 as the project and ?2 as the work.
    // The two inserts add only rate rows the project lacks, so a material shared by many works is
    // inserted once.
    for (long work : gridWorks) {
        // the pricing: the rate lists completed, the analysis costs and the work's row read
        for (const char* sql :
             {"insert into [PMaterials] (ProjectID, MaterialID, Rate) select ?1, A.MaterialID, (select M.Rate from "
              "[Materials] M where M.MaterialID = A.MaterialID) from (select distinct MaterialID from [WMaterials] "
              "where WorkID = ?2) A where not exists (select 1 from [PMaterials] P where P.ProjectID = ?1 and "
              "P.MaterialID = A.MaterialID)",
              "insert into [PMachines] (ProjectID, MID, Rate) select ?1, A.MID, (select M.Rate from [Machines] M "
              "where M.MID = A.MID) from (select distinct MID from [WMachines] where WorkID = ?2) A where not exists "
              "(select 1 from [PMachines] P where P.ProjectID = ?1 and P.MID = A.MID)",
              "select A.UMperUW, B.Rate from [WMaterials] A join [PMaterials] B on A.MaterialID = B.MaterialID "
              "where B.ProjectID = ?1 and A.WorkID = ?2",
              "select A.UeperUW, B.Rate from [WMachines] A join [PMachines] B on A.MID = B.MID where B.ProjectID = "
              "?1 and A.WorkID = ?2",
              "select * from [Works] where ?1 is not null and WorkID = ?2"}) {
            // The Works select names ?1 only in a test that holds for a bound project, so all five
            // statements take the same two bindings.
            st = raw(sql);
            bindProject(st, 1);
            sqlite3_bind_int64(st, 2, work);
            raw.run(st);
        }
        const auto saved = savedLines.find(work);
        // A work with no saved lines gets only its pricing reads.
        if (saved == savedLines.end())
            continue;
        // the lines: worked out from the members, or the components read and the lines written
        if (computed[work]) {
            memberLines(work, members, lines);
            // Segment ids count from 1 within each work.
            long seg = 0;
            for (const auto& l : lines) {
                // The insert was stepped for the previous line, so it is reset before new values
                // are bound.
                sqlite3_reset(line);
                bindProject(line, 1);
                sqlite3_bind_int64(line, 2, work);
                sqlite3_bind_int64(line, 3, ++seg);
                for (int c = 0; c < 6; ++c)
                    sqlite3_bind_text(line, 4 + c, l[c].data(), int(l[c].size()), SQLITE_STATIC);
                sqlite3_step(line);
            }
        } else {
            // The component query runs only for its reading cost; the lines are then copied from
            // the saved rows. Parameters 3 to 9 are SegmentID to Quantity, and so are columns 3 to
            // 9 of a saved row, because the insert puts the section in as the literal 1.
            st = raw(componentsOf(work));
            bindProject(st, 1);
            sqlite3_bind_int(st, 2, 1);
            raw.run(st);
            for (const auto& v : saved->second) {
                sqlite3_reset(line);
                bindProject(line, 1);
                sqlite3_bind_int64(line, 2, work);
                for (int c = 3; c < 10; ++c)
                    raw.bind(line, c, v[size_t(c)]);
                sqlite3_step(line);
            }
        }
    }
    // the estimate's rows: the works, their mirror, the types and the report lists
    for (const Rows& r : written) {
        // The segments were written above, so every other table's captured rows are replayed as
        // they were saved.
        if (r.insert.startsWith(QLatin1String("insert into [PWork Segments]")))
            continue;
        st = raw(r.insert.toStdString());
        for (const auto& v : r.values) {
            sqlite3_reset(st);
            for (size_t i = 0; i < v.size(); ++i)
                raw.bind(st, int(i) + 1, v[i]);
            sqlite3_step(st);
        }
    }
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

// The copy is made outside the timing. After the last round, the copy's segment count must equal
// the count the window's save wrote.
void TakeoffByHand(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        state.ResumeTiming();
        saveByHand();
    }
    if (gConn.scalar(QStringLiteral("select count(*) from [PWork Segments]")).toLongLong() != lines)
        state.SkipWithError("the plain side wrote another number of lines");
    state.counters["lines"] = double(lines);
    state.counters["computed"] = double(computedLines);
}

// The copy and the grid rebuilt by window() are both outside the timing, so only workAdd is
// measured.
void WorkAddThroughTheWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        frmPWorks& f = window();
        state.ResumeTiming();
        if (!f.workAdd(1))
            state.SkipWithError("the save failed");
    }
    state.counters["lines"] = double(lines);
}

// Only the captured rows are written, through the connection's execute, in one transaction; no
// reading or pricing happens.
void PreparedInsertsOfTheSameRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy();
        state.ResumeTiming();
        db::Transaction t;
        for (const Rows& r : written)
            for (const auto& v : r.values)
                gConn.execute(r.insert, v);
        t.commit();
    }
    state.counters["lines"] = double(lines);
}

} // namespace

static bench::Suite suite("takeoff",
                          [](const QString& path) {
                              // Setup order matters: captureWritten saves on the data makeData
                              // built, and checkMemberLines reads what captureWritten kept.
                              makeData(path);
                              captureWritten();
                              checkMemberLines();
                          },
                          {{"WorkAddThroughTheWindow", "TakeoffByHand"}});

// Three rounds each, since every round copies the data file first.
CORVANTIS_BENCHMARK(suite, WorkAddThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
CORVANTIS_BENCHMARK(suite, TakeoffByHand)->Unit(benchmark::kMillisecond)->Iterations(3);
CORVANTIS_BENCHMARK(suite, PreparedInsertsOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);
