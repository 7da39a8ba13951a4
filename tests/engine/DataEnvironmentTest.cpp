// The rows of hierarchical commands as a report reads them: made again from the levels
// as the report reads them where they already come in its order, copied and sorted
// where they do not, the same rows either way.
#include "EngineTest.h"

#include "engine/DataEnvironment.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

const QString kTable = QStringLiteral("de1_cmdT");

// Projects, their works and the works' lines: the second project has no work, the first
// project's first work two lines, its second work one line with an empty quantity, and a
// line of a work no project has. Each level may be narrowed to a project.
DataEnvironment environment()
{
    const QStringList project{QStringLiteral("ProjectID")};
    return DataEnvironment({DECommand{
        "cmdT",
        {{"cmdT",
          "select * from (select 'P1' as ProjectID, 'Alpha' as Name union all select 'P2', 'Beta' "
          "union all select 'P3', 'Gamma')",
          -1, {}, {}, project},
         {"cmdT2",
          "select * from (select 'P1' as ProjectID, 1 as WorkID, 'Dig' as Work union all select 'P1', 2, 'Fill' "
          "union all select 'P3', 3, 'Wall')",
          0, {{"ProjectID", "ProjectID"}}, {}, project},
         {"cmdT3",
          "select * from (select 'P1' as ProjectID, 1 as WorkID, 'M1' as ID, 2.5 as Qty union all "
          "select 'P1', 1, 'M2', 3 union all select 'P3', 3, 'M3', 4 union all select 'P1', 2, 'M4', null "
          "union all select 'P9', 9, 'M9', 1)",
          1, {{"ProjectID", "ProjectID"}, {"WorkID", "WorkID"}}, {}, project}},
        false}});
}

FetchRequest request(const std::vector<QString>& columns, const QString& selection = {})
{
    FetchRequest r;
    for (const QString& c : columns) r.fields.push_back({kTable, c});
    if (!selection.isEmpty()) r.selection = Formula::parse(selection);
    return r;
}

// The key of each row: its field `slot`.
KeysOf keyOf(int slot)
{
    return [slot](const std::vector<db::Value>& row, std::vector<db::Value>& keys) { keys[0] = row[size_t(slot)]; };
}

// Every row of `rows` from the `from`th, as text.
QStringList read(const OrderedRows& rows, long long from = 0)
{
    QStringList out;
    auto in = rows.open(from);
    std::vector<db::Value> row;
    long long fetched = -1, last = -1;
    while (in->next(row, fetched)) {
        QStringList cells;
        for (auto& v : row) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << cells.join(u'/');
        EXPECT_GT(fetched, last) << "rows as read";
        last = fetched;
    }
    return out;
}

QStringList texts(const RowSet& rows)
{
    QStringList out;
    for (auto& row : rows.rows) {
        QStringList cells;
        for (auto& v : row) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << cells.join(u'/');
    }
    return out;
}

class DataEnvironmentTest : public ::testing::Test {
protected:
    TestDataFile data;
};

} // namespace

// Rows already in the report's order come as the rows fetch() copies, from the first
// row or any later one; rows out of its order come copied, for the report to sort.
TEST_F(DataEnvironmentTest, RowsInTheReportsOrderComeAsTheCopiedOnes)
{
    DataEnvironment env = environment();
    env.execute("cmdT");
    const auto source = env.source("cmdT");
    struct Case {
        const char* what;
        std::vector<QString> columns;
        QString selection;
        int key; // the field the rows are grouped by
        bool descending;
        bool streamed;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {"every level, a project without works",
         {"ProjectID", "cmdT2-Work", "cmdT2-cmdT3-ID", "cmdT2-cmdT3-Qty"},
         {},
         0,
         false,
         true,
         {"P1/Dig/M1/2.5", "P1/Dig/M2/3", "P1/Fill/M4/-", "P2/-/-/-", "P3/Wall/M3/4"}},
        {"the lines' fields first",
         {"cmdT2-cmdT3-ID", "Name", "ProjectID"},
         {},
         2,
         false,
         true,
         {"M1/Alpha/P1", "M2/Alpha/P1", "M4/Alpha/P1", "-/Beta/P2", "M3/Gamma/P3"}},
        {"selected",
         {"ProjectID", "cmdT2-cmdT3-ID", "cmdT2-cmdT3-Qty"},
         "{de1_cmdT.cmdT2-cmdT3-Qty} > 2.6 or {de1_cmdT.ProjectID} = 'P2'",
         0,
         false,
         true,
         {"P1/M2/3", "P2/-/-", "P3/M3/4"}},
        {"out of the report's order",
         {"ProjectID", "cmdT2-cmdT3-ID"},
         {},
         0,
         true,
         false,
         {"P1/M1", "P1/M2", "P1/M4", "P2/-", "P3/M3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FetchRequest req = request(c.columns, c.selection);
        const RowSet copied = source->fetch(req);
        EXPECT_EQ(texts(copied), c.rows);
        RowSet few;
        few.rows.push_back({db::Value(1)}); // what an earlier call left
        const auto ordered = source->fetchOrdered(req, keyOf(c.key), {c.descending}, 0, few, {});
        ASSERT_EQ(ordered != nullptr, c.streamed);
        EXPECT_EQ(few.columns, copied.columns);
        if (!ordered) {
            EXPECT_EQ(texts(few), c.rows);
            continue;
        }
        EXPECT_TRUE(few.rows.empty());
        EXPECT_EQ(read(*ordered), c.rows);
        EXPECT_EQ(read(*ordered, 2), c.rows.mid(2));
        EXPECT_TRUE(read(*ordered, c.rows.size()).isEmpty());
    }
    RowSet few;
    EXPECT_THROW(source->fetchOrdered(request({"cmdT2-NoSuchColumn"}), keyOf(0), {false}, 0, few, {}), Error);
}

// The rows handed over stay those of the showing they were read for after the
// recordset closes and the command runs again narrowed to another project; a source
// made without rows gives none.
TEST_F(DataEnvironmentTest, RowsOutliveTheirRecordsetAndARunAgain)
{
    DataEnvironment env = environment();
    env.execute("cmdT", {}, {{"ProjectID", db::Value("P1")}});
    const auto source = env.source("cmdT");
    const auto none = env.source("cmdT", false);
    const FetchRequest req = request({"ProjectID", "cmdT2-cmdT3-ID"});
    RowSet few;
    const auto before = source->fetchOrdered(req, keyOf(0), {false}, 0, few, {});
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(none->fetchOrdered(req, keyOf(0), {false}, 0, few, {}), nullptr);
    EXPECT_TRUE(few.rows.empty());
    env.recordset("cmdT").Close();
    env.execute("cmdT", {}, {{"ProjectID", db::Value("P3")}});
    EXPECT_EQ(texts(env.flattened("cmdT")), QStringList{"P3/Gamma/P3/3/Wall/P3/3/M3/4"});
    const QStringList first{"P1/M1", "P1/M2", "P1/M4"};
    EXPECT_EQ(read(*before), first);
    EXPECT_EQ(read(*source->fetchOrdered(req, keyOf(0), {false}, 0, few, {})), first);
    env.recordset("cmdT").Close();
    EXPECT_EQ(read(*before, 1), first.mid(1));
}

// A report grouped by project prints the same pages from the command's source as from
// its rows copied whole, with its groups rising (the order the rows come in) or falling.
TEST_F(DataEnvironmentTest, AReportPrintsTheSameFromTheSourceAsFromTheCopiedRows)
{
    DataEnvironment env = environment();
    env.execute("cmdT");
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        ReportDefinition d;
        d.name = "TestWorks";
        d.table(kTable);
        d.groupBy("{de1_cmdT.ProjectID}").descending = descending;
        d.total("Lines", "{de1_cmdT.cmdT2-cmdT3-ID}", TotalOp::Count, Scope::Group, 1);
        d.section("Section1", Area::GroupHeader, 300, 1).field("name", QRectF(0, 0, 3000, 300), "{de1_cmdT.Name}");
        d.section("Section3", Area::GroupFooter, 300, 1).field("count", QRectF(3000, 0, 1000, 300), "{#Lines}");
        auto& det = d.section("Section2", Area::Details, 300);
        det.field("work", QRectF(0, 0, 3000, 300), "{de1_cmdT.cmdT2-Work}");
        det.field("id", QRectF(3000, 0, 1000, 300), "{de1_cmdT.cmdT2-cmdT3-ID}");
        det.field("qty", QRectF(4000, 0, 1000, 300), "{de1_cmdT.cmdT2-cmdT3-Qty}", arial(), Align::Right, "0.00");
        const auto printed = [](Report& r) {
            QStringList out;
            for (auto& p : r.render().pages)
                for (auto& it : p.items)
                    if (!it.role.isEmpty()) out << it.role + u'=' + it.text;
            return out;
        };
        Report fromSource(d);
        fromSource.setDataSource(env.source("cmdT"));
        Report fromRows(d);
        fromRows.setRows(env.flattened("cmdT"));
        const QStringList got = printed(fromSource);
        EXPECT_EQ(got, printed(fromRows));
        const QStringList first = descending ? QStringList{"name=Gamma", "work=Wall", "id=M3", "qty=4.00", "count=1"}
                                             : QStringList{"name=Alpha", "work=Dig", "id=M1", "qty=2.50", "work=Dig"};
        EXPECT_EQ(got.mid(0, 5), first);
    }
}

// Child rows relate to the parent of their key, texts without regard to case and numbers
// by value, whatever the row before held: each keeps its own text as read.
TEST_F(DataEnvironmentTest, EachRowRelatesByItsOwnKey)
{
    DataEnvironment env({DECommand{
        "cmdK",
        {{"cmdK", "select 'A' as k union all select 'b' union all select '1' union all select 2", -1, {}, {}, {}},
         {"cmdK2",
          "select 1 as id, 'a' as k union all select 2, 'A' union all select 3, 'a' union all select 4, 'B' "
          "union all select 5, null union all select 6, 'b' union all select 7, 1 union all select 8, '1' "
          "union all select 9, '2' union all select 10, 2.0 union all select 11, 'c'",
          0, {{"k", "k"}}, {}, {}}},
        false}});
    env.execute("cmdK");
    DERecordset& rs = env.recordset("cmdK");
    const QStringList expected{"1 a,2 A,3 a", "4 B,6 b", "8 1", "10 2"};
    for (const QString& want : expected) {
        ASSERT_FALSE(rs.Eof());
        QStringList got;
        for (DERecordset c = rs.chapter("cmdK2"); !c.Eof(); c.MoveNext())
            got << c.Fields("id").toString() + u' ' + c.Fields("k").toString();
        EXPECT_EQ(got.join(u','), want) << rs.Fields("k").toString().toStdString();
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
    rs.Close();
}

namespace {

// A source's fetches, each with the rows its reading was shown before it stopped or ended.
class CountedSource : public DataSource {
public:
    explicit CountedSource(std::shared_ptr<DataSource> source) : source(std::move(source)) {}
    std::vector<int> shown; // per fetch
    RowSet fetch(const FetchRequest& request) override { return source->fetch(request); }
    std::unique_ptr<OrderedRows> fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                              const std::vector<bool>& descending, size_t bytesInMemory, RowSet& few,
                                              const Admit& admit) override
    {
        int& n = shown.emplace_back(0);
        return source->fetchOrdered(request, keysOf, descending, bytesInMemory, few,
                                    [&](const std::vector<db::Value>& keys) {
                                        ++n;
                                        return !admit || admit(keys);
                                    });
    }

private:
    std::shared_ptr<DataSource> source;
};

} // namespace

// A report that only sums its rows by group reads the command's rows once where each is
// a group of its own; where one is not, the first reading stops at it and the rows are
// read whole. The pages are those of the rows copied either way.
TEST_F(DataEnvironmentTest, ARowOfAGroupMetBeforeStopsTheFirstReadingOfASummedReport)
{
    DataEnvironment env = environment();
    env.execute("cmdT");
    const struct {
        const char* group;
        std::vector<int> shown;
        const char* firstSum;
    } cases[] = {
        {"{de1_cmdT.cmdT2-WorkID}", {2, 5}, "qty=5.50"}, // M1 and M2 are both of work 1: 2.5 and 3
        {"{de1_cmdT.cmdT2-cmdT3-ID}", {5}, "qty=2.50"},  // a line each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ReportDefinition d;
        d.name = "TestWorkSums";
        d.table(kTable);
        d.groupBy(QString::fromLatin1(c.group));
        d.total("Qty", "{de1_cmdT.cmdT2-cmdT3-Qty}", TotalOp::Sum, Scope::Group, 1, false);
        auto& det = d.section("Section1", Area::Details, 300);
        det.visible = false;
        det.field("line", QRectF(0, 0, 1000, 300), "{de1_cmdT.cmdT2-cmdT3-ID}");
        auto& foot = d.section("Section2", Area::GroupFooter, 300, 1);
        foot.field("group", QRectF(0, 0, 2000, 300), QString::fromLatin1(c.group));
        foot.field("work", QRectF(2000, 0, 2000, 300), "{de1_cmdT.cmdT2-Work}");
        foot.field("qty", QRectF(4000, 0, 1000, 300), "{#Qty}", arial(), Align::Right, "0.00");
        const auto printed = [](Report& r) {
            QStringList out;
            for (auto& p : r.render().pages)
                for (auto& it : p.items)
                    if (!it.role.isEmpty()) out << it.role + u'=' + it.text;
            return out;
        };
        const auto counted = std::make_shared<CountedSource>(env.source("cmdT"));
        Report fromSource(d);
        fromSource.setDataSource(counted);
        Report fromRows(d);
        fromRows.setRows(env.flattened("cmdT"));
        const QStringList got = printed(fromSource);
        EXPECT_EQ(got, printed(fromRows));
        EXPECT_TRUE(got.contains(QString::fromLatin1(c.firstSum))) << got.join(u' ').toStdString();
        EXPECT_EQ(counted->shown, c.shown);
    }
}
