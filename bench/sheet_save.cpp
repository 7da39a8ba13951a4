// Saving measurement sheets through their Save button. A sheet of 2,000 lines and 500
// deductions against prepared DELETE and INSERTs of the same rows in one transaction;
// a concrete work's sheet on a floor of 1,000 concrete works, whose save weighs the
// steel work anew, against one INSERT ... SELECT that makes the steel lines. The
// segment list of a shutter work on a floor of 5,000 openings and of a flooring work
// on a floor of 5,000 rooms, filled and picked from, against one prepared read, one
// sort and one prepared lookup. A measured work's dated sheet opened on 2,000 lines and
// 500 deductions on a floor of 5,000 openings (its openings list, its grids, its
// totals) against one prepared read of the same rows and openings into lists. The same
// dated sheet saved with 2,000 lines and 500 deductions, against prepared DELETE and
// INSERTs of the same rows and the update of the work's row in one transaction. A
// measured work's length sheet on 2,000 dated lines: its first activation against one
// prepared read of the rows into a list with their total, and its save against
// prepared DELETE and INSERTs with bound dates in one transaction. A sub-contracted
// work's breadth sheet on 20 contractors' 40,000 lines: a switch to a contractor of
// 2,000 lines against one prepared read of his share and lines, and his save against
// prepared DELETE and INSERTs, the share's upsert and one UPDATE from the sum in one
// transaction. A sub-contracted work's sheet with deductions on a floor of 5,000
// openings: its first activation (the sorted openings, 2,000 lines and 500 deductions)
// against one prepared read of each plus one sort, and its save against prepared
// statements in one transaction.
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/db/Recordset.h"
#include "sheets/frmPWL1.h"
#include "sheets/frmPWLB.h"
#include "sheets/frmPWLBH.h"
#include "sheets/frmPWLBHD.h"
#include "sheets/frmPWLBHD1.h"
#include "sheets/frmPWLBHD2.h"
#include "sheets/frmPWLB2.h"
#include "sheets/frmPWLH.h"
#include "support/BenchSession.h"
#include "support/RawSqlite.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// Sizes grow with bench::scale(). At a factor of 1 a sheet has 2,000 lines and 500 deductions, and
// the floor has 5,000 openings and as many rooms, one of each made per step of makeData's loop.
const int kLines = 2000 * bench::scale(), kDeductions = 500 * bench::scale(), kComponents = 5000 * bench::scale();
// The RCC works a floor's steel work weighs are numbered in four runs, each work a
// member type's number above its run's start, so a floor holds 3,998 of them at the
// most: their count grows with the size factor up to there.
constexpr long kRccStarts[] = {12000, 13000, 14000, 55000};
// The run lengths add up to 3,998, and each keeps a work's offset from its run's start below
// 1,000, the number of member types. The third run (14000 to 14998) and the fourth (55000 to
// 55998) end where the ranges of the steel INSERT ... SELECT end.
constexpr int kRccRuns[] = {1000, 1000, 999, 999};
// Capped at the runs' sum so rccWork never steps past the last run; a factor of 5 would ask for
// 5,000 works and gets 3,998.
const int kRccWorks = std::min(1000 * bench::scale(), 3998);
// [Project SR] rows get StructureID 0 to 999, so every offset a work can have within its run finds
// a member type.
constexpr int kMemberTypes = 1000;

// The i-th RCC work of the floor.
long rccWork(int i)
{
    // Walks the runs, taking each run's length off i until i falls inside one. For i = 2500, the
    // first run takes 1,000 and the second 1,000, which leaves 500 under the third run's 999 and
    // gives 14000 + 500 = 14500; i = 0 gives 12000.
    int run = 0;
    for (; i >= kRccRuns[run]; ++run)
        i -= kRccRuns[run];
    return kRccStarts[run] + i;
}
// Every row the benchmarks write or read sits under this one project and section 1.
const QString kProject = QStringLiteral("P");
const int kContractors = 20;

// Two digits, zero-padded: 3 gives "C03" and 19 gives "C19".
QString contractorCode(int i)
{
    return QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Builds the whole data file in one transaction: the plain works the sheets open, the openings and
// rooms, the RCC works and member types, the measured works 9101 and 9201 with stored lines, and
// the sub-contracted works with their contractors, shares and lines. Works that are only saved
// (9001, 9102, 9202, 9303 and 9304) start with no lines.
void makeData(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {kProject});
    gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, 1)"), {kProject});
    // Each such work gets a row in Works, measured 'LBH', and a row in [Project Works] under
    // section 1 with the given quantity.
    auto work = [](long id, double qty) {
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, Measurement) values (?, ?, 'LBH')"),
                      {id, QStringLiteral("WORK %1").arg(id)});
        gConn.execute(QStringLiteral("insert into [Project Works] (ProjectID, SectionID, WorkID, Quantity, "
                                     "WorkDescription) values (?, 1, ?, ?, 'work')"),
                      {kProject, id, qty});
    };
    // 9001 is the deductions sheet saved into [PWork Segments]. 35000 is the work whose steel
    // lines the concrete sheet's save and the INSERT ... SELECT write. 20001 and 22001 are the
    // works whose segment lists are filled from the openings and the rooms.
    work(9001, 0);
    work(35000, 0);
    work(20001, 0);
    work(22001, 0);
    gConn.execute(QStringLiteral("update [Project Sections] set MWB = 0.23, MBB = 0.35 where ProjectID = ?"),
                  {kProject});
    // The descriptions carry (i * 7919) % kComponents, so they are not made in numeric order.
    // While 7919 and kComponents share no factor, as with 5,000, each number below kComponents is
    // used exactly once, so "Opening 2500 W2" and "Room 2500" each appear once.
    for (int i = 0; i < kComponents; ++i) {
        gConn.execute(QStringLiteral("insert into [Project Structures] (ProjectID, SectionID, StructureID, "
                                     "StructureDesc, l, h, fh, nos) values (?, 1, 1, ?, 1.5, 1.2, 0.1, 2)"),
                      {kProject, QStringLiteral("Opening %1 W2").arg((i * 7919) % kComponents)});
        gConn.execute(QStringLiteral("insert into [Project Rooms] (ProjectID, SectionID, RoomID, RoomDesc, l, b, nos) "
                                     "values (?, 1, ?, ?, 4, 3, 1)"),
                      {kProject, i, QStringLiteral("Room %1").arg((i * 7919) % kComponents)});
    }
    // Quantities run from 1 to 7 by i % 7, so the steel lines differ from work to work.
    for (int i = 0; i < kRccWorks; ++i)
        work(rccWork(i), 1 + i % 7);
    // SR runs from 0.5 to 1.4 in steps of 0.1 by i % 10.
    for (int i = 0; i < kMemberTypes; ++i)
        gConn.execute(QStringLiteral("insert into [Project SR] (ProjectID, SectionID, StructureID, [Desc], SR) "
                                     "values (?, 1, ?, ?, ?)"),
                      {kProject, i, QStringLiteral("MEMBER TYPE %1").arg(i), 0.5 + (i % 10) * 0.1});
    // Rows in [Project Works1] for the dated sheets' works 9101 and 9102 and the length sheets'
    // works 9201 and 9202, all starting at quantity 0.
    for (long w : {9101L, 9102L, 9201L, 9202L})
        gConn.execute(QStringLiteral("insert into [Project Works1] (ProjectID, SectionID, WorkID, Quantity) values (?, "
                                     "1, ?, 0)"),
                      {kProject, w});
    // WorkID is fixed at 9101 here; only this work's dated sheet is filled in advance.
    const QString ins = QStringLiteral("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, "
                                       "SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, 1, 9101, ?, ?, ?, ?, ?, "
                                       "?, ?, ?)");
    // One counter shared by reference by dated and marker, so SegmentIDs run 1, 2, 3 and on
    // without a gap across lines, frame lines and deductions.
    long seg = 0;
    // A default db::Value written into the cells a frame line leaves empty; the readers below tell
    // a frame line by its empty date.
    const db::Value none;
    // Columns in order are L, B, H, Nos, Quantity and date. L is 1 to 9 by i % 9, B is 0.23, H is
    // 3.00, Nos is 2.00, and the quantity is their product to two places: i = 0 gives 2 × 1 × 0.23
    // × 3 = 1.38, and i = 8 gives 12.42. The date moves over 28 days in turn.
    auto dated = [&](int i) {
        gConn.execute(ins, {kProject, ++seg, QStringLiteral("Wall %1").arg(i), base::format00(1 + i % 9), "0.23",
                            "3.00", "2.00", base::format00(base::Round(2 * (1 + i % 9) * 0.23 * 3, 2)),
                            QDate(2025, 1, 1 + i % 28)});
    };
    // A frame line holds only a description and, when one is given, a quantity.
    auto marker = [&](const QString& desc, const db::Value& qty) {
        gConn.execute(ins, {kProject, ++seg, desc, none, none, none, none, qty, none});
    };
    // Every sheet with deductions in this file uses this layout: the lines, "----", "Total",
    // "Deduction for Openings", the deductions, "----" and "Total". That makes kLines +
    // kDeductions + 5 rows, the count the save checks expect.
    for (int i = 0; i < kLines; ++i)
        dated(i);
    marker(QStringLiteral("----"), QStringLiteral("----"));
    marker(QStringLiteral("Total"), QStringLiteral("0.00"));
    marker(QStringLiteral("Deduction for Openings"), none);
    for (int i = 0; i < kDeductions; ++i)
        dated(i);
    marker(QStringLiteral("----"), QStringLiteral("----"));
    marker(QStringLiteral("Total"), QStringLiteral("0.00"));
    // Length lines for 9201 have L from 1 to 9, B and H '-', Nos 2.00 and quantity 2 × L; i = 3
    // gives L 4.00 and quantity 8.00. No frame lines follow, so a reader that stops at "----"
    // reads all kLines of them.
    for (int i = 0; i < kLines; ++i)
        gConn.execute(QStringLiteral("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, "
                                     "SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, 1, 9201, ?, ?, ?, '-', "
                                     "'-', '2.00', ?, ?)"),
                      {kProject, i + 1, QStringLiteral("Skirting %1").arg(i), base::format00(1 + i % 9),
                       base::format00(2 * (1 + i % 9)), QDate(2025, 1, 1 + i % 28)});
    // Sub-contracted works: 9301 measured for 20 contractors, 9302 with deductions, 9303 and
    // 9304 saved with deductions.
    for (long w : {9301L, 9302L, 9303L, 9304L})
        gConn.execute(QStringLiteral("insert into [Project Works2] (ProjectID, SectionID, WorkID, Quantity) values (?, "
                                     "1, ?, 0)"),
                      {kProject, w});
    // Unlike ins, every key column but the section is bound, so one statement serves both 9301 and
    // 9302 and any contractor.
    const QString sub = QStringLiteral("insert into [PWork Segments2] (ProjectID, SectionID, WorkID, ContractorID, "
                                       "SegmentID, SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, 1, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, ?)");
    // the contractors themselves, whom a sheet's save finds before it stores their lines
    for (int c = 0; c < kContractors; ++c)
        gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName) values (?, ?)"),
                      {contractorCode(c), QStringLiteral("CONTRACTOR %1").arg(c)});
    // Each contractor gets his share in [PWorks2C] (quantity 100 + c, ConfRate 50 + c), then
    // kLines breadth lines with L 1 to 9, B 0.23, H "-", Nos 2.00 and quantity 2 × L × 0.23. At a
    // factor of 1 that is 20 × 2,000 = 40,000 lines on 9301.
    for (int c = 0; c < kContractors; ++c) {
        gConn.execute(QStringLiteral("insert into [PWorks2C] (ProjectID, SectionID, WorkID, ContractorID, Quantity, "
                                     "ConfRate, LRate) values (?, 1, 9301, ?, ?, ?, 10)"),
                      {kProject, contractorCode(c), 100.0 + c, 50.0 + c});
        for (int i = 0; i < kLines; ++i)
            gConn.execute(sub, {kProject, 9301L, contractorCode(c), i + 1, QStringLiteral("Floor %1").arg(i),
                                base::format00(1 + i % 9), "0.23", "-", "2.00",
                                base::format00(base::Round(2 * (1 + i % 9) * 0.23, 2)), QDate(2025, 1, 1 + i % 28)});
    }
    // Restarts the shared counter, so 9302's SegmentIDs start at 1 like 9101's.
    seg = 0;
    // 9302's lines are the same walls as 9101's, all under contractor C00.
    auto subDated = [&](int i) {
        gConn.execute(sub, {kProject, 9302L, contractorCode(0), ++seg, QStringLiteral("Wall %1").arg(i),
                            base::format00(1 + i % 9), "0.23", "3.00", "2.00",
                            base::format00(base::Round(2 * (1 + i % 9) * 0.23 * 3, 2)), QDate(2025, 1, 1 + i % 28)});
    };
    auto subMarker = [&](const QString& desc, const db::Value& qty) {
        gConn.execute(sub, {kProject, 9302L, contractorCode(0), ++seg, desc, none, none, none, none, qty, none});
    };
    // Same frame as 9101: kLines lines, three frame lines, kDeductions deductions and two more,
    // for kLines + kDeductions + 5 rows in all.
    for (int i = 0; i < kLines; ++i)
        subDated(i);
    subMarker(QStringLiteral("----"), QStringLiteral("----"));
    subMarker(QStringLiteral("Total"), QStringLiteral("0.00"));
    subMarker(QStringLiteral("Deduction for Openings"), none);
    for (int i = 0; i < kDeductions; ++i)
        subDated(i);
    subMarker(QStringLiteral("----"), QStringLiteral("----"));
    subMarker(QStringLiteral("Total"), QStringLiteral("0.00"));
    t.commit();
}

// Returns the form from ui::form after setting its captions to kProject, section 1, the given work
// and row 0, its description to "bench work" and its rate to 120. The prepared variants below
// write the same description and rate into the work's row.
template <class Sheet>
Sheet& sheetFor(long workId)
{
    auto& s = ui::form<Sheet>();
    s.lblPID.setCaption(kProject);
    s.lblSID.setCaption(QStringLiteral("1"));
    s.lblWorkID.setCaption(QString::number(workId));
    s.lblrow.setCaption(QStringLiteral("0"));
    s.lblDesc.setText(QStringLiteral("bench work"));
    s.txtRate1.setText(QStringLiteral("120"));
    return s;
}

// A grid line in the sheet's cell order: description, Nos 2, L, B 0.23, H 3, quantity. For i = 4,
// L is 5 and the quantity is Round(2 × 5 × 0.23 × 3, 2) = 6.9, written in base::numText's form.
QString lineText(int i)
{
    return QStringLiteral("Wall %1\t2\t%2\t0.23\t3\t%3")
        .arg(i)
        .arg(base::numText(1 + i % 9))
        .arg(base::numText(base::Round(2 * (1 + i % 9) * 0.23 * 3, 2)));
}

// Throws with the last text recorded in bench::quiet whenever a save ended on anything but "Works
// Saved..", so a save that stopped early ends the run instead of being timed as a fast one.
void checkSaved()
{
    if (bench::quiet->last != QLatin1String("Works Saved.."))
        throw std::runtime_error(bench::quiet->last.toStdString());
}

// The table name is spliced into the brackets with arg because SQLite binds only values. The count
// covers every contractor of the work wherever the table has them.
long long count(long workId, const QString& table = QStringLiteral("PWork Segments"))
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [%1] where ProjectID = ? and SectionID = 1 and WorkID = ?")
                    .arg(table),
                {kProject, workId})
        .toLongLong();
}

// Fills the sheet's grids once with `lines` and `deductions` lines of `text`, then
// saves it through its button; the work then holds `rows` rows in `table`.
void saveSheet(benchmark::State& state, sheets::GridSheet& s, const std::function<QString(int)>& text, int lines,
               int deductions, const QString& table, long long rows)
{
    // Fills only when the grid holds fewer rows than lines, so a benchmark run again on the same
    // form keeps its grids instead of stacking a second set. AddItem at Rows() - 1 puts each line
    // above the grid's last row.
    if (s.grd.Rows() < lines) {
        for (int i = 0; i < lines; ++i)
            s.grd.AddItem(text(i), s.grd.Rows() - 1);
        for (int i = 0; i < deductions; ++i)
            s.grd2.AddItem(text(i), s.grd2.Rows() - 1);
        // Totals are computed once after filling, outside the timing, so every press saves the
        // same sheet.
        s.calcTot();
    }
    // Only the button press is timed; the message check runs with the clock paused.
    for (auto _ : state) {
        s.cmdOK.press();
        state.PauseTiming();
        checkSaved();
        state.ResumeTiming();
    }
    // After the last round the work must hold exactly rows rows in table; a save that added or
    // lost lines shows up here.
    if (count(s.workId(), table) != rows)
        state.SkipWithError("wrong number of lines");
    state.counters["rows"] = double(rows);
}

void SaveSheetWithDeductions(benchmark::State& state)
{
    // 9001's sheet with its deductions; the five rows beyond lines and deductions are the frame
    // lines.
    saveSheet(state, sheetFor<frmPWLBHD>(9001), lineText, kLines, kDeductions, QStringLiteral("PWork Segments"),
              kLines + kDeductions + 5);
}

// Writes what SaveSheetWithDeductions expects 9001 to hold, in one transaction per round: the old
// rows deleted, then lines, frame, deductions and frame, then the work's row updated.
void PreparedInserts(benchmark::State& state)
{
    const QString ins = QStringLiteral("insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, "
                                       "SegmentDesc, L, B, H, Nos, Quantity) values (?, 1, 9001, ?, ?, ?, ?, ?, ?, ?)");
    // The lines are split once before the loop, so the rounds time only the writes.
    std::vector<QStringList> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(lineText(i).split(QLatin1Char('\t')));
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(QStringLiteral("delete from [PWork Segments] where ProjectID = ? and SectionID = 1 and "
                                     "WorkID = 9001"),
                      {kProject});
        // Restarted each round, so after the delete every round writes SegmentIDs 1 to kLines +
        // kDeductions + 5 again.
        long seg = 0;
        const db::Value none;
        auto put = [&](const QStringList& c) {
            gConn.execute(ins, {kProject, ++seg, c[0], base::format00(c[2].toDouble()), base::format00(c[3].toDouble()),
                                base::format00(c[4].toDouble()), base::format00(c[1].toDouble()),
                                base::format00(c[5].toDouble())});
        };
        auto marker = [&](const QString& desc, const db::Value& qty) {
            gConn.execute(ins, {kProject, ++seg, desc, none, none, none, none, qty});
        };
        for (const QStringList& c : lines)
            put(c);
        marker(QStringLiteral("----"), QStringLiteral("----"));
        marker(QStringLiteral("Total"), QStringLiteral("0.00"));
        marker(QStringLiteral("Deduction for Openings"), none);
        // The deductions are the first kDeductions lines again, just as saveSheet fills grd2 with
        // text(i) for i below the deduction count.
        for (int i = 0; i < kDeductions; ++i)
            put(lines[size_t(i)]);
        marker(QStringLiteral("----"), QStringLiteral("----"));
        marker(QStringLiteral("Total"), QStringLiteral("0.00"));
        // The work's quantity is set to a fixed 1, while the frame's totals above stay "0.00".
        gConn.execute(QStringLiteral("update [Project Works] set Quantity = 1 where ProjectID = ? and SectionID = 1 "
                                     "and WorkID = 9001"),
                      {kProject});
        t.commit();
    }
    state.counters["rows"] = kLines + kDeductions + 5;
}

// Saves RCC work 12010, which is rccWork(10). After the rounds, the steel work 35000 must hold one
// line for each RCC work.
void SaveConcreteWorkSheet(benchmark::State& state)
{
    auto& s = sheetFor<frmPWLBH>(12010);
    // The grid has fewer than 3 rows only while it holds no line, so the one line is added once
    // and later runs on the same form add no more.
    if (s.grd.Rows() < 3) {
        s.grd.AddItem(lineText(1), s.grd.Rows() - 1);
        s.calcTot();
    }
    for (auto _ : state) {
        s.cmdOK.press();
        state.PauseTiming();
        checkSaved();
        state.ResumeTiming();
    }
    if (count(35000) != kRccWorks)
        state.SkipWithError("wrong number of steel lines");
    state.counters["steel lines"] = kRccWorks;
}

void SteelLinesInsertSelect(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "insert into [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, B, H, Nos, Quantity) "
        "select W.ProjectID, W.SectionID, 35000, row_number() over (order by W.WorkID), 'Steel Requirements for ' || "
        "S.[Desc] || ' @' || S.SR || ' % of vol. for ' || W.Quantity || ' m3 of RCC.', '-', '-', '-', "
        "printf('%.2f', W.Quantity * S.SR * 78.5), printf('%.2f', W.Quantity * S.SR * 78.5) from [Project Works] W "
        "join [Project SR] S on S.ProjectID = W.ProjectID and S.SectionID = W.SectionID and S.StructureID in "
        "(W.WorkID - 12000, W.WorkID - 13000, W.WorkID - 14000, W.WorkID - 55000) where W.ProjectID = ? and "
        "W.SectionID = 1 and (W.WorkID between 12000 and 14998 or W.WorkID between 55000 and 55998)");
    for (auto _ : state) {
        db::Transaction t;
        // Delete and insert share one transaction per round, so 35000 ends each round holding only
        // the new lines.
        gConn.execute(QStringLiteral("delete from [PWork Segments] where ProjectID = ? and SectionID = 1 and "
                                     "WorkID = 35000"),
                      {kProject});
        gConn.execute(sql, {kProject});
        t.commit();
    }
    if (count(35000) != kRccWorks)
        state.SkipWithError("wrong number of steel lines");
    state.counters["steel lines"] = kRccWorks;
}

// One of the opening descriptions makeData writes; the shutter list benchmark picks it and the raw
// side looks it up.
const QString kPicked = QStringLiteral("Opening 2500 W2");

// Opening the sheet fills the list; a pick fills the entry boxes.
template <class Sheet>
void listAndPick(benchmark::State& state, long workId, const QString& text)
{
    // After the rounds the list must hold kComponents items and txtDesc the picked text, which
    // shows that cmbSegID_Click found the pick.
    auto& s = sheetFor<Sheet>(workId);
    for (auto _ : state) {
        s.segFill();
        s.cmbSegID.setText(text);
        s.cmbSegID_Click();
    }
    if (s.cmbSegID.ListCount() != kComponents || s.txtDesc.Text() != text)
        state.SkipWithError("wrong list or pick");
    state.counters["items"] = kComponents;
}

void rawListAndPick(benchmark::State& state, const QString& list, const QString& lookup, const QString& text)
{
    // Each round reads every description forward-only and sorts them case-insensitively, then
    // looks up one by its description with limit 1. DoNotOptimize keeps the looked-up number and
    // the list's size from being dropped.
    for (auto _ : state) {
        QStringList items;
        db::Recordset rs;
        rs.open(list, {kProject, 1L}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            items << rs.field(0).toString();
        items.sort(Qt::CaseInsensitive);
        db::Recordset one;
        one.open(lookup, {kProject, 1L, text}, db::Recordset::ReadOnly);
        benchmark::DoNotOptimize(one.field(0).toDouble());
        benchmark::DoNotOptimize(items.size());
    }
    state.counters["items"] = kComponents;
}

void WallAreaSheetShutterList(benchmark::State& state)
{
    // Set in the suite against the openings' raw read and lookup.
    listAndPick<frmPWLH>(state, 20001, kPicked);
}

void OpeningsReadSortedAndLookedUp(benchmark::State& state)
{
    rawListAndPick(state,
                   QStringLiteral("select StructureDesc from [Project Structures] where ProjectID = ? and "
                                  "SectionID = ?"),
                   QStringLiteral("select nos, l, h, fh from [Project Structures] where ProjectID = ? and "
                                  "SectionID = ? and StructureDesc = ? limit 1"),
                   kPicked);
}

void AreaSheetRoomList(benchmark::State& state)
{
    // 22001 on frmPWLB, picking "Room 2500"; set in the suite against the rooms' raw read.
    listAndPick<frmPWLB>(state, 22001, QStringLiteral("Room 2500"));
}

void RoomsReadSortedAndLookedUp(benchmark::State& state)
{
    rawListAndPick(state, QStringLiteral("select RoomDesc from [Project Rooms] where ProjectID = ? and SectionID = ?"),
                   QStringLiteral("select nos, l, b from [Project Rooms] where ProjectID = ? and SectionID = ? and "
                                  "RoomDesc = ? limit 1"),
                   QStringLiteral("Room 2500"));
}

// What opening does once the sheet is loaded: the openings list, the grids, the totals.
void OpenMeasuredSheet(benchmark::State& state)
{
    // 9101 holds kLines lines and kDeductions deductions in the frame makeData wrote.
    auto& s = sheetFor<frmPWLBHD1>(9101);
    for (auto _ : state) {
        // Outside the timing, both grids are cut back to two rows with row 1 blanked, so every
        // round fills from the same empty state.
        state.PauseTiming();
        for (ui::FlexGrid* g : {&s.grd, &s.grd2}) {
            g->setRows(2);
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(1, c, QString());
        }
        state.ResumeTiming();
        s.segFill2();
        s.grdFill();
        s.calcTot();
    }
    // Each grid must end two rows beyond its lines, as the reset leaves two, and cmbSegID2 must
    // list all kComponents openings.
    if (s.grd.Rows() != kLines + 2 || s.grd2.Rows() != kDeductions + 2 || s.cmbSegID2.ListCount() != kComponents)
        state.SkipWithError("wrong grids or list");
    state.counters["rows"] = kLines + kDeductions + 5;
}

// The plain side of OpenMeasuredSheet: openings in stored order, then 9101's rows split at the
// frame lines into lines and deductions, with a total for each.
void MeasuredRowsAndOpeningsRead(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList openings;
        {
            db::Recordset rs;
            rs.open(QStringLiteral("select StructureDesc from [Project Structures] where ProjectID = ? and "
                                   "SectionID = ? order by rowid"),
                    {kProject, 1L}, db::Recordset::ForwardOnly);
            for (; !rs.eof(); rs.moveNext())
                openings << rs.field(0).toString();
        }
        QStringList lists[2];
        double totals[2] = {};
        db::Recordset rs;
        rs.open(QStringLiteral("select MDate1, SegmentDesc, Nos, L, B, H, Quantity from [PWork Segments1] where "
                               "ProjectID = ? and SectionID = ? and WorkID = ? order by SegmentID"),
                {kProject, 1L, 9101L}, db::Recordset::ForwardOnly);
        // part counts the "----" lines met: 0 while reading lines, 1 while reading deductions.
        int part = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // A frame line has no date. At the first "----" part becomes 1, the two moveNext calls
            // step onto "Total" and "Deduction for Openings", and the loop's own moveNext then
            // reaches the first deduction. The second "----" ends the read, leaving the last
            // "Total" unread.
            if (rs.field(0).isNull() && rs.field(1).toString() == QLatin1String("----")) {
                if (++part == 2)
                    break;
                for (int i = 0; i < 2 && !rs.eof(); ++i)
                    rs.moveNext();
                continue;
            }
            // Seven cells as the grid holds them: the formatted date, then description, Nos, L, B,
            // H and quantity.
            QStringList cells{db::formatShortDate(rs.field(0).toDate())};
            for (int i = 1; i < 7; ++i)
                cells << rs.field(i).toString();
            // cells[6] is the quantity; the two sums give the net, lines less deductions.
            totals[part] += base::val(cells[6]);
            lists[part] << cells.join(QLatin1Char('\t'));
        }
        benchmark::DoNotOptimize(base::numText(totals[0] - totals[1]));
        // Checked every round, so a round that split the rows wrongly is caught.
        if (lists[0].size() != kLines || lists[1].size() != kDeductions || openings.size() != kComponents)
            state.SkipWithError("wrong rows");
    }
    state.counters["rows"] = kLines + kDeductions + 5;
}

// A dated line: its date, then the cells of lineText.
QString datedLineText(int i)
{
    // The cells shift by one from lineText: c[0] date, c[1] description, c[2] Nos, c[3] L, c[4] B,
    // c[5] H, c[6] quantity.
    return db::formatShortDate(QDate(2025, 1, 1 + i % 28)) + QLatin1Char('\t') + lineText(i);
}

void SaveMeasuredSheet(benchmark::State& state)
{
    // 9102 starts empty; each press writes its whole sheet into [PWork Segments1].
    saveSheet(state, sheetFor<frmPWLBHD1>(9102), datedLineText, kLines, kDeductions, QStringLiteral("PWork Segments1"),
              kLines + kDeductions + 5);
}

// Writes what SaveMeasuredSheet expects 9102 to hold, and the work's row, in one transaction per
// round.
void MeasuredPreparedInserts(benchmark::State& state)
{
    const QString ins = QStringLiteral("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, "
                                       "SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, 1, 9102, ?, ?, ?, ?, ?, "
                                       "?, ?, ?)");
    std::vector<QStringList> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(datedLineText(i).split(QLatin1Char('\t')));
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(QStringLiteral("delete from [PWork Segments1] where ProjectID = ? and SectionID = 1 and "
                                     "WorkID = 9102"),
                      {kProject});
        long seg = 0;
        const db::Value none;
        double totals[2] = {};
        // Each line is written with its date parsed back from the short form. Its quantity,
        // rounded to two places, is added to its part's total; i = 0 adds 1.38.
        auto put = [&](const QStringList& c, double& total) {
            gConn.execute(ins, {kProject, ++seg, c[1], base::format00(c[3].toDouble()), base::format00(c[4].toDouble()),
                                base::format00(c[5].toDouble()), base::format00(c[2].toDouble()),
                                base::format00(c[6].toDouble()), db::parseShortDate(c[0])});
            total += base::Round(c[6].toDouble(), 2);
        };
        auto marker = [&](const QString& desc, const db::Value& qty) {
            gConn.execute(ins, {kProject, ++seg, desc, none, none, none, none, qty, none});
        };
        for (const QStringList& c : lines)
            put(c, totals[0]);
        marker(QStringLiteral("----"), QStringLiteral("----"));
        // Unlike PreparedInserts, the frame's "Total" lines carry the parts' sums as two-place
        // text.
        marker(QStringLiteral("Total"), base::format00(totals[0]));
        marker(QStringLiteral("Deduction for Openings"), none);
        for (int i = 0; i < kDeductions; ++i)
            put(lines[size_t(i)], totals[1]);
        marker(QStringLiteral("----"), QStringLiteral("----"));
        marker(QStringLiteral("Total"), base::format00(totals[1]));
        // The work's row takes the net quantity (lines less deductions), the description and rate
        // 120 that sheetFor puts on the sheet, and today's date.
        gConn.execute(QStringLiteral("update [Project Works1] set Quantity = ?, WorkDescription = ?, DDesc = ?, "
                                     "MarketRate = ?, CustomerRate = ?, PWDRate = ?, ConfRate = ?, LRate = ?, MDate = ? "
                                     "where ProjectID = ? and SectionID = 1 and WorkID = 9102"),
                      {base::Round(totals[0] - totals[1], 2), QStringLiteral("bench work"), QStringLiteral("bench work"),
                       120.0, 0.0, 0.0, 0.0, 0.0, QDate::currentDate(), kProject});
        t.commit();
    }
    if (count(9102, QStringLiteral("PWork Segments1")) != kLines + kDeductions + 5)
        state.SkipWithError("wrong number of lines");
    state.counters["rows"] = kLines + kDeductions + 5;
}

// The main window as a sheet's caller: the activation that follows opening.
class MainWindowStandIn : public ui::Form {
public:
    // Named "MDIMain" for the Form base. ActivateLengthSheet and
    // OpenSubContractSheetWithDeductions point gCaller at this form before each timed activation.
    MainWindowStandIn() : Form("MDIMain") {}
    void design() override {}
};

void ActivateLengthSheet(benchmark::State& state)
{
    // 9201 holds kLines length lines and no frame, so the grid must end with kLines + 2 rows and a
    // total above zero.
    auto& s = sheetFor<frmPWL1>(9201);
    for (auto _ : state) {
        state.PauseTiming();
        // Outside the timing, the grid goes back to two blank rows and gCaller is set again, so
        // each timed Form_Activate starts from the same state.
        s.grd.setRows(2);
        for (int c = 0; c < s.grd.Cols(); ++c)
            s.grd.setTextMatrix(1, c, QString());
        gCaller = &ui::form<MainWindowStandIn>();
        state.ResumeTiming();
        s.Form_Activate();
    }
    // lblTot is read through base::val; zero there means the lines were not summed.
    if (s.grd.Rows() != kLines + 2 || base::val(s.lblTot.Text()) == 0)
        state.SkipWithError("wrong grid");
    state.counters["rows"] = kLines;
}

// Reads 9201's rows up to a "----" line; 9201 has none, so all kLines are read.
void LengthLinesRead(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList lines;
        double total = 0;
        db::Recordset rs;
        rs.open(QStringLiteral("select MDate1, SegmentDesc, Nos, L, Quantity from [PWork Segments1] where "
                               "ProjectID = ? and SectionID = ? and WorkID = ? order by SegmentID"),
                {kProject, 1L, 9201L}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field(1).toString() == QLatin1String("----"))
                break;
            // A row without a date gets an empty first cell instead of a formatted null.
            QStringList cells{rs.field(0).isNull() ? QString() : db::formatShortDate(rs.field(0).toDate())};
            for (int i = 1; i < 5; ++i)
                cells << rs.field(i).toString();
            // cells[4] is the quantity.
            total += base::val(cells[4]);
            lines << cells.join(QLatin1Char('\t'));
        }
        benchmark::DoNotOptimize(base::numText(total));
        if (lines.size() != kLines)
            state.SkipWithError("wrong rows");
    }
    state.counters["rows"] = kLines;
}

// A length line: date, "Skirting i", Nos 2, L from 1 to 9, quantity 2 × L; i = 3 gives L 4 and
// quantity 8.
QString lengthLineText(int i)
{
    return QStringLiteral("%1\tSkirting %2\t2\t%3\t%4")
        .arg(db::formatShortDate(QDate(2025, 1, 1 + i % 28)))
        .arg(i)
        .arg(base::numText(1 + i % 9))
        .arg(base::numText(2 * (1 + i % 9)));
}

void SaveLengthSheet(benchmark::State& state)
{
    // 9202 starts empty, and this sheet has no deductions or frame, so it must end with exactly
    // kLines rows.
    saveSheet(state, sheetFor<frmPWL1>(9202), lengthLineText, kLines, 0, QStringLiteral("PWork Segments1"), kLines);
}

// The length save written with prepared statements: 9202's rows deleted, each line inserted with
// its bound date, then the work's row updated with the rounded total, all in one transaction per
// round.
void LengthPreparedInserts(benchmark::State& state)
{
    const QString ins = QStringLiteral("insert into [PWork Segments1] (ProjectID, SectionID, WorkID, SegmentID, "
                                       "SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, 1, 9202, ?, ?, ?, '-', "
                                       "'-', ?, ?, ?)");
    std::vector<QStringList> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(lengthLineText(i).split(QLatin1Char('\t')));
    for (auto _ : state) {
        db::Transaction t;
        gConn.execute(QStringLiteral("delete from [PWork Segments1] where ProjectID = ? and SectionID = 1 and "
                                     "WorkID = 9202"),
                      {kProject});
        long seg = 0;
        double total = 0;
        for (const QStringList& c : lines) {
            // c[1] description, c[3] L, c[2] Nos, c[4] quantity; B and H are the literal '-' in
            // the statement.
            gConn.execute(ins, {kProject, ++seg, c[1], base::format00(c[3].toDouble()), base::format00(c[2].toDouble()),
                                base::format00(c[4].toDouble()), db::parseShortDate(c[0])});
            // Summed unrounded and rounded once in the update; with whole-number quantities like
            // these the sum is exact either way.
            total += c[4].toDouble();
        }
        gConn.execute(QStringLiteral("update [Project Works1] set Quantity = ?, WorkDescription = ?, DDesc = ?, "
                                     "MarketRate = ?, CustomerRate = ?, PWDRate = ?, ConfRate = ?, LRate = ?, MDate = ? "
                                     "where ProjectID = ? and SectionID = 1 and WorkID = 9202"),
                      {base::Round(total, 2), QStringLiteral("bench work"), QStringLiteral("bench work"), 120.0, 0.0,
                       0.0, 0.0, 0.0, QDate::currentDate(), kProject});
        t.commit();
    }
    if (count(9202, QStringLiteral("PWork Segments1")) != kLines)
        state.SkipWithError("wrong number of lines");
    state.counters["rows"] = kLines;
}

// ---- sub-contract sheets ---------------------------------------------------------------------

void chooseContractor(sheets::GridSheet& s, const QString& code)
{
    // Sets the combo's text, then calls its click handler directly, so the sheet loads that
    // contractor.
    s.cmbCntID.setText(code);
    s.cmbCntID_Click();
}

void SwitchSubContractor(benchmark::State& state)
{
    // C00 is loaded before the timing, and next then steps 1, 2 ... 19, 0. Each timed switch
    // therefore goes to a contractor other than the one loaded.
    auto& s = sheetFor<frmPWLB2>(9301);
    int next = 1;
    chooseContractor(s, contractorCode(0));
    for (auto _ : state) {
        // from one contractor's 2,000 lines to another's
        chooseContractor(s, contractorCode(next));
        next = (next + 1) % kContractors;
    }
    // The last contractor loaded must show kLines lines and a nonzero total.
    if (s.grd.Rows() != kLines + 2 || base::val(s.lblTot.Text()) == 0)
        state.SkipWithError("wrong grid");
    state.counters["rows"] = kLines;
}

// Walks the same contractor cycle as SwitchSubContractor: his ConfRate and LRate, then his lines
// up to an undated "----", which 9301 does not have.
void SubContractorLinesRead(benchmark::State& state)
{
    int next = 1;
    for (auto _ : state) {
        const QString code = contractorCode(next);
        next = (next + 1) % kContractors;
        QStringList rates;
        {
            db::Recordset rs;
            rs.open(QStringLiteral("select ConfRate, LRate from [PWorks2C] where ProjectID = ? and SectionID = ? and "
                                   "WorkID = ? and ContractorID = ?"),
                    {kProject, 1L, 9301L, code}, db::Recordset::ReadOnly);
            // The rates are read only when his share row exists; the check below needs both.
            if (!rs.eof())
                rates << base::numText(rs.field(0).toDouble()) << base::numText(rs.field(1).toDouble());
        }
        QStringList lines;
        double total = 0;
        db::Recordset rs;
        rs.open(QStringLiteral("select MDate1, SegmentDesc, Nos, L, B, Quantity from [PWork Segments2] where "
                               "ProjectID = ? and SectionID = ? and WorkID = ? and ContractorID = ? order by SegmentID"),
                {kProject, 1L, 9301L, code}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field(0).isNull() && rs.field(1).toString() == QLatin1String("----"))
                break;
            QStringList cells{rs.field(0).isNull() ? QString() : db::formatShortDate(rs.field(0).toDate())};
            for (int i = 1; i < 6; ++i)
                cells << rs.field(i).toString();
            // cells[5] is the quantity.
            total += base::val(cells[5]);
            lines << cells.join(QLatin1Char('\t'));
        }
        benchmark::DoNotOptimize(base::numText(total));
        if (lines.size() != kLines || rates.size() != 2)
            state.SkipWithError("wrong rows");
    }
    state.counters["rows"] = kLines;
}

QString breadthLineText(int i)
{
    // A breadth line: date, "Floor i", Nos 2, L 1 to 9, B 0.23, and quantity 2 × L × 0.23 to two
    // places; i = 0 gives 0.46 and i = 8 gives 4.14.
    return QStringLiteral("%1\tFloor %2\t2\t%3\t0.23\t%4")
        .arg(db::formatShortDate(QDate(2025, 1, 1 + i % 28)))
        .arg(i)
        .arg(base::numText(1 + i % 9))
        .arg(base::numText(base::Round(2 * (1 + i % 9) * 0.23, 2)));
}

// Counts one contractor's rows of a work in [PWork Segments2].
long long subCount(long workId, const QString& code)
{
    return gConn
        .scalar(QStringLiteral("select count(*) from [PWork Segments2] where ProjectID = ? and SectionID = 1 and "
                               "WorkID = ? and ContractorID = ?"),
                {kProject, workId, code})
        .toLongLong();
}

void SaveSubContractSheet(benchmark::State& state)
{
    auto& s = sheetFor<frmPWLB2>(9301);
    // C03 is loaded before the timing, so the grid holds his stored kLines lines and each press
    // writes them back over themselves.
    chooseContractor(s, contractorCode(3));
    // the sheet as loaded: the contractor's 2,000 lines
    for (auto _ : state) {
        s.cmdOK.press();
        state.PauseTiming();
        checkSaved();
        state.ResumeTiming();
    }
    // Only C03's count is checked; the other contractors of 9301 fall outside it.
    if (subCount(9301, contractorCode(3)) != kLines)
        state.SkipWithError("wrong number of lines");
    state.counters["rows"] = kLines;
}

// A contractor's lines of a sub-contracted work written as his sheet's save writes them,
// through statements prepared once: each cell that is a number as its "0.00" text, any
// other as typed, the date as the file stores one; then his share upserted and the
// work's quantity set from the shares' sum, all in one transaction.
class SubContractSave {
public:
    // A line as the sheet's grid holds it.
    struct Line {
        // Texts as the grid holds them: a short date, the description, the sizes, Nos and
        // quantity, any of them possibly "-".
        QString date, desc, l, b, h, nos, qty;
    };

    // All six statements are prepared here once and reused each round, and the contractor code is
    // turned into UTF-8 once for binding. Calls must go start, then put and marker in sheet order,
    // then finish.
    SubContractSave(long work, const QString& code) : work(work), code(code.toUtf8())
    {
        prepare(begin, "begin");
        prepare(commit, "commit");
        // Its three parameters are bound by key.
        prepare(clear, "delete from [PWork Segments2] where ProjectID = ? and SectionID = 1 and WorkID = ? and "
                       "ContractorID = ?");
        // Parameter order: 1 project, 2 work, 3 contractor, 4 segment, 5 description, 6 to 10 L,
        // B, H, Nos and quantity, 11 date. row, put and marker bind by these numbers.
        prepare(insert, "insert into [PWork Segments2] (ProjectID, SectionID, WorkID, ContractorID, SegmentID, "
                        "SegmentDesc, L, B, H, Nos, Quantity, MDate1) values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The conflict target must match a unique key on these four columns of [PWorks2C], or
        // SQLite refuses to prepare the statement. A contractor without a share gets a new row;
        // one with a share has it overwritten.
        prepare(share, "insert into [PWorks2C] (ProjectID, SectionID, WorkID, ContractorID, Quantity, ConfRate, LRate) "
                       "values (?, 1, ?, ?, ?, ?, ?) on conflict (ProjectID, SectionID, WorkID, ContractorID) do "
                       "update set Quantity = excluded.Quantity, ConfRate = excluded.ConfRate, LRate = excluded.LRate");
        // ?1 and ?2 each appear twice but are bound once. Since it runs in the same transaction,
        // the sum includes the share just upserted.
        prepare(sum, "update [Project Works2] set Quantity = (select sum(Quantity) from [PWorks2C] where ProjectID = "
                     "?1 and SectionID = 1 and WorkID = ?2) where ProjectID = ?1 and SectionID = 1 and WorkID = ?2");
    }
    ~SubContractSave()
    {
        // Finalizes all six statements; sqlite3_finalize does nothing for one still null.
        for (sqlite3_stmt* st : {begin, commit, clear, insert, share, sum})
            sqlite3_finalize(st);
    }

    // Opens the transaction and deletes his lines.
    void start()
    {
        // The transaction opens first, so the delete and every following insert are committed
        // together in finish.
        run(begin);
        key(clear);
        run(clear);
        // Segment numbers restart, so the new lines take 1 upward.
        seg = 0;
    }
    // Writes a line; gives its quantity as the totals count it.
    double put(const Line& c)
    {
        // The description and cells 0 to 4 (L, B, H, Nos and quantity, bound to 6 to 10) are
        // converted once into locals that outlive the step in run(insert).
        const QByteArray desc = c.desc.toUtf8();
        const QByteArray cells[5] = {cellText(c.l), cellText(c.b), cellText(c.h), cellText(c.nos), cellText(c.qty)};
        row(desc);
        for (int i = 0; i < 5; ++i)
            bench::bindText(insert, 6 + i, cells[i]);
        // Bound with SQLITE_STATIC, so SQLite reads this buffer at the step, which happens before
        // put returns. 19 is the text's length without its terminating zero.
        char date[20];
        // A date that does not parse is stored as null, as the frame lines' dates are.
        if (storedDate(c.date, date))
            sqlite3_bind_text(insert, 11, date, 19, SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 11);
        run(insert);
        // The quantity's text, rounded to two places, is what the caller adds to a total: "1.38"
        // gives 1.38.
        return base::Round(base::val(c.qty), 2);
    }
    // A line of the sheet's frame: a text and a quantity, no sizes or date.
    void marker(const char* desc, const QByteArray& qty = {})
    {
        // fromRawData wraps the literal without copying it.
        row(QByteArray::fromRawData(desc, qsizetype(std::strlen(desc))));
        // Sizes, Nos, quantity and date are cleared to null first, because sqlite3_reset keeps the
        // previous line's bindings.
        for (int i = 6; i <= 11; ++i)
            sqlite3_bind_null(insert, i);
        // A default QByteArray is null, so "Deduction for Openings", given no quantity, keeps a
        // null quantity just as makeData's frame does.
        if (!qty.isNull())
            bench::bindText(insert, 10, qty);
        run(insert);
    }
    // His share and rates stored, the work's quantity set from the sum, committed.
    void finish(double quantity, double confRate, double labourRate)
    {
        // Binds project, work and contractor, then the share's quantity and both rates.
        key(share);
        sqlite3_bind_double(share, 4, quantity);
        sqlite3_bind_double(share, 5, confRate);
        sqlite3_bind_double(share, 6, labourRate);
        run(share);
        // sum is bound by hand because it has only ?1 and ?2, while key would bind a third
        // parameter.
        bench::bindText(sum, 1, project);
        sqlite3_bind_int64(sum, 2, work);
        run(sum);
        // Commit comes last, so the rows, the share and the work's quantity become visible
        // together.
        run(commit);
    }

private:
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and stepped many times.
    static void prepare(sqlite3_stmt*& st, const char* sql)
    {
        bench::check(sqlite3_prepare_v3(gConn.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr),
                     gConn.handle());
    }
    // Resets before checking, so a statement whose step failed is still reset and can run again;
    // bench::check then judges the step's code.
    static void run(sqlite3_stmt* st)
    {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        bench::check(rc, gConn.handle());
    }
    // A cell's text as stored: a number as "0.00", anything else as it stands.
    static QByteArray cellText(const QString& cell)
    {
        // "-" is no number and passes unchanged; "3" becomes format00's "3.00".
        const std::optional<double> n = base::parseNumber(cell);
        return (n ? base::format00(*n) : cell).toUtf8();
    }
    // A "dd-MM-yyyy" date as the file stores dates ('yyyy-MM-dd 00:00:00' in out); false
    // when the text is no date.
    static bool storedDate(const QString& text, char* out)
    {
        // Text that parseShortDate cannot read gives an invalid QDate, and so a null in the
        // caller.
        const QDate d = db::parseShortDate(text);
        if (!d.isValid())
            return false;
        int y, m, day;
        d.getDate(&y, &m, &day);
        // The eight digits of year, month and day, most significant first: month 1 gives 0 and 1,
        // and day 28 gives 2 and 8.
        const int digits[8] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, m / 10, m % 10, day / 10, day % 10};
        // Their places in the template, skipping the hyphens at 4 and 7.
        static const int at[8] = {0, 1, 2, 3, 5, 6, 8, 9};
        // Copies the 19 characters and the terminating zero, so the time stays 00:00:00 and out
        // ends as a C string.
        std::memcpy(out, "0000-00-00 00:00:00", 20);
        for (int i = 0; i < 8; ++i)
            out[at[i]] = char('0' + digits[i]);
        return true;
    }
    // The project, work and contractor of a statement's first three parameters.
    void key(sqlite3_stmt* st)
    {
        // Shared by clear, share and insert, whose first three parameters are project, work and
        // contractor in that order.
        bench::bindText(st, 1, project);
        sqlite3_bind_int64(st, 2, work);
        bench::bindText(st, 3, code);
    }
    // The key, the next segment number and the description of a line.
    void row(const QByteArray& desc)
    {
        key(insert);
        // seg counts on across put and marker calls, so lines and frame lines are numbered 1, 2, 3
        // in the order written.
        sqlite3_bind_int64(insert, 4, ++seg);
        bench::bindText(insert, 5, desc);
    }

    // Kept as UTF-8 bytes for the object's life, so no round converts the key.
    const long work;
    const QByteArray code, project = kProject.toUtf8();
    sqlite3_stmt *begin = nullptr, *commit = nullptr, *clear = nullptr, *insert = nullptr, *share = nullptr,
                 *sum = nullptr;
    // Reset by start; it holds the number of the last row written.
    long seg = 0;
};

// The plain side of SaveSubContractSheet: C04's kLines breadth lines on 9301 written through
// SubContractSave, with their total as his share and rates 103 and 10.
void SubContractPreparedInserts(benchmark::State& state)
{
    const QString code = contractorCode(4);
    std::vector<SubContractSave::Line> lines;
    for (int i = 0; i < kLines; ++i) {
        const QStringList c = breadthLineText(i).split(QLatin1Char('\t'));
        // Fields from breadthLineText: c[0] date, c[1] description, c[3] L, c[4] B, H "-", c[2]
        // Nos, c[5] quantity.
        lines.push_back({c[0], c[1], c[3], c[4], QStringLiteral("-"), c[2], c[5]});
    }
    SubContractSave save(9301, code);
    for (auto _ : state) {
        save.start();
        double total = 0;
        for (const SubContractSave::Line& c : lines)
            total += save.put(c);
        // The share is the rounded sum of the lines' rounded quantities.
        save.finish(base::Round(total, 2), 103.0, 10.0);
    }
    // C04 must end with exactly kLines lines; the delete in start keeps rounds from piling them
    // up.
    if (subCount(9301, code) != kLines)
        state.SkipWithError("wrong number of lines");
    state.counters["rows"] = kLines;
}

void OpenSubContractSheetWithDeductions(benchmark::State& state)
{
    // 9302's sheet with C00 typed into the contractor box, without its click, before each timed
    // Form_Activate; the grids are cleared as in OpenMeasuredSheet.
    auto& s = sheetFor<frmPWLBHD2>(9302);
    for (auto _ : state) {
        state.PauseTiming();
        for (ui::FlexGrid* g : {&s.grd, &s.grd2}) {
            g->setRows(2);
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(1, c, QString());
        }
        s.cmbCntID.setText(contractorCode(0));
        gCaller = &ui::form<MainWindowStandIn>();
        state.ResumeTiming();
        s.Form_Activate();
    }
    if (s.grd.Rows() != kLines + 2 || s.grd2.Rows() != kDeductions + 2 || s.cmbSegID2.ListCount() != kComponents)
        state.SkipWithError("wrong grids or list");
    state.counters["rows"] = kLines + kDeductions + 5;
}

// The plain side: openings sorted case-insensitively, C00's rates on 9302, then his rows split
// into lines and deductions as MeasuredRowsAndOpeningsRead splits 9101's.
void SubContractRowsAndSortedOpeningsRead(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList openings;
        {
            db::Recordset rs;
            rs.open(QStringLiteral("select StructureDesc from [Project Structures] where ProjectID = ? and "
                                   "SectionID = ?"),
                    {kProject, 1L}, db::Recordset::ForwardOnly);
            for (; !rs.eof(); rs.moveNext())
                openings << rs.field(0).toString();
        }
        // Sorted after reading, where MeasuredRowsAndOpeningsRead keeps the stored order.
        openings.sort(Qt::CaseInsensitive);
        QStringList rates;
        {
            db::Recordset rs;
            rs.open(QStringLiteral("select ConfRate, LRate from [PWorks2C] where ProjectID = ? and SectionID = ? and "
                                   "WorkID = ? and ContractorID = ?"),
                    {kProject, 1L, 9302L, contractorCode(0)}, db::Recordset::ReadOnly);
            if (!rs.eof())
                rates << base::numText(rs.field(0).toDouble()) << base::numText(rs.field(1).toDouble());
        }
        QStringList lists[2];
        double totals[2] = {};
        db::Recordset rs;
        rs.open(QStringLiteral("select MDate1, SegmentDesc, Nos, L, B, H, Quantity from [PWork Segments2] where "
                               "ProjectID = ? and SectionID = ? and WorkID = ? and ContractorID = ? order by SegmentID"),
                {kProject, 1L, 9302L, contractorCode(0)}, db::Recordset::ForwardOnly);
        int part = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // Same frame walk: the first "----" switches to deductions past "Total" and "Deduction
            // for Openings", and the second ends the read.
            if (rs.field(0).isNull() && rs.field(1).toString() == QLatin1String("----")) {
                if (++part == 2)
                    break;
                for (int i = 0; i < 2 && !rs.eof(); ++i)
                    rs.moveNext();
                continue;
            }
            QStringList cells{db::formatShortDate(rs.field(0).toDate())};
            for (int i = 1; i < 7; ++i)
                cells << rs.field(i).toString();
            totals[part] += base::val(cells[6]);
            lists[part] << cells.join(QLatin1Char('\t'));
        }
        benchmark::DoNotOptimize(base::numText(totals[0] - totals[1]));
        if (lists[0].size() != kLines || lists[1].size() != kDeductions || openings.size() != kComponents)
            state.SkipWithError("wrong rows");
    }
    state.counters["rows"] = kLines + kDeductions + 5;
}

void SaveSubContractSheetWithDeductions(benchmark::State& state)
{
    // 9303 starts with no lines; C00 is typed in before saveSheet fills the grids.
    auto& s = sheetFor<frmPWLBHD2>(9303);
    s.cmbCntID.setText(contractorCode(0));
    // count filters by work only, so the expected kLines + kDeductions + 5 holds while C00 is the
    // only contractor saved on 9303.
    saveSheet(state, s, datedLineText, kLines, kDeductions, QStringLiteral("PWork Segments2"),
              kLines + kDeductions + 5);
}

// The plain side of SaveSubContractSheetWithDeductions, on 9304 for C01: lines, a frame with the
// real totals, deductions, a frame, then the net as his share.
void SubContractDeductionPreparedInserts(benchmark::State& state)
{
    const QString code = contractorCode(1);
    std::vector<SubContractSave::Line> lines;
    for (int i = 0; i < kLines; ++i) {
        const QStringList c = datedLineText(i).split(QLatin1Char('\t'));
        // Dated-line fields: c[0] date, c[1] description, c[3] L, c[4] B, c[5] H, c[2] Nos, c[6]
        // quantity.
        lines.push_back({c[0], c[1], c[3], c[4], c[5], c[2], c[6]});
    }
    SubContractSave save(9304, code);
    for (auto _ : state) {
        save.start();
        double totals[2] = {};
        for (const SubContractSave::Line& c : lines)
            totals[0] += save.put(c);
        save.marker("----", "----");
        save.marker("Total", base::format00(totals[0]).toUtf8());
        // No quantity given, so this frame line's quantity stays null.
        save.marker("Deduction for Openings");
        for (int i = 0; i < kDeductions; ++i)
            totals[1] += save.put(lines[size_t(i)]);
        save.marker("----", "----");
        save.marker("Total", base::format00(totals[1]).toUtf8());
        // The net (lines less deductions), rounded to two places, becomes his share.
        save.finish(base::Round(totals[0] - totals[1], 2), 103.0, 10.0);
    }
    if (subCount(9304, code) != kLines + kDeductions + 5)
        state.SkipWithError("wrong number of lines");
    state.counters["rows"] = kLines + kDeductions + 5;
}

} // namespace

// Each pair sets a window-driven benchmark beside the plain one it is measured against; makeData
// builds the data file they share.
static bench::Suite suite("sheet_save", makeData,
                          {{"WallAreaSheetShutterList", "OpeningsReadSortedAndLookedUp"},
                           {"AreaSheetRoomList", "RoomsReadSortedAndLookedUp"},
                           {"SaveSheetWithDeductions", "PreparedInserts"},
                           {"SaveConcreteWorkSheet", "SteelLinesInsertSelect"},
                           {"OpenMeasuredSheet", "MeasuredRowsAndOpeningsRead"},
                           {"SaveMeasuredSheet", "MeasuredPreparedInserts"},
                           {"ActivateLengthSheet", "LengthLinesRead"},
                           {"SaveLengthSheet", "LengthPreparedInserts"},
                           {"SwitchSubContractor", "SubContractorLinesRead"},
                           {"SaveSubContractSheet", "SubContractPreparedInserts"},
                           {"OpenSubContractSheetWithDeductions", "SubContractRowsAndSortedOpeningsRead"},
                           {"SaveSubContractSheetWithDeductions", "SubContractDeductionPreparedInserts"}});

// Every benchmark reports in milliseconds.
CORVANTIS_BENCHMARK(suite, WallAreaSheetShutterList)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OpeningsReadSortedAndLookedUp)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, AreaSheetRoomList)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, RoomsReadSortedAndLookedUp)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveSheetWithDeductions)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedInserts)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveConcreteWorkSheet)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SteelLinesInsertSelect)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OpenMeasuredSheet)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredRowsAndOpeningsRead)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveMeasuredSheet)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, MeasuredPreparedInserts)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, ActivateLengthSheet)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, LengthLinesRead)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveLengthSheet)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, LengthPreparedInserts)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SwitchSubContractor)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SubContractorLinesRead)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveSubContractSheet)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SubContractPreparedInserts)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, OpenSubContractSheetWithDeductions)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SubContractRowsAndSortedOpeningsRead)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SaveSubContractSheetWithDeductions)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, SubContractDeductionPreparedInserts)->Unit(benchmark::kMillisecond);
