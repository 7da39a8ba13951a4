// A report laid out once keeps a point to lay out again from every few pages rather than
// its pages: any page laid out again is the page a whole laying out gives. Rows the data
// file keeps for a report come back as they were read, in the report's own order.
#include "EngineTest.h"

#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// What a page prints and where.
std::vector<QString> placed(const Page& p)
{
    std::vector<QString> out;
    for (const auto& i : p.items)
        out.push_back(QStringLiteral("%1 %2 %3 %4").arg(int(i.kind)).arg(i.rect.top()).arg(i.rect.left()).arg(i.text));
    return out;
}

ReportDefinition materialsBy(const QString& sortKey)
{
    ReportDefinition d;
    d.name = "Sorted";
    d.table("Materials");
    d.sortBy(sortKey);
    auto& det = d.section("Section1", Area::Details, 300);
    det.field("id", QRectF(0, 0, 1000, 300), "{Materials.MaterialID}", arial());
    det.field("dt", QRectF(1100, 0, 2000, 300), "{Materials.dt}", arial());
    det.field("gone", QRectF(3200, 0, 1000, 300), "{Materials.Discontinued}", arial());
    return d;
}

// The data file's rows kept in the file however few they are.
class KeptSource : public SqlSource {
public:
    std::unique_ptr<OrderedRows> fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                              const std::vector<bool>& descending, size_t, RowSet& few,
                                              const Admit& admit) override
    {
        auto kept = SqlSource::fetchOrdered(request, keysOf, descending, 0, few, admit);
        EXPECT_NE(kept, nullptr);
        return kept;
    }
};

std::vector<QString> printedIn(Report& r, const QString& role)
{
    std::vector<QString> out;
    for (auto& p : r.render().pages)
        for (auto* it : p.itemsOf(role)) out.push_back(it->text);
    return out;
}

// Every page of a report, what it prints and where.
std::vector<std::vector<QString>> pagesOf(Report& r)
{
    std::vector<std::vector<QString>> out;
    for (auto& p : r.render().pages) out.push_back(placed(p));
    return out;
}

// The tables the connection keeps for the while.
long long tempTables()
{
    return gConn.scalar(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'")).toLongLong();
}

// The source's rows, the fetches it was asked for and the rows their readings were shown
// before each stopped or ended.
class CountingSource : public SqlSource {
public:
    size_t bytes = size_t(-1); // what a fetch may keep in memory; as asked when -1
    std::vector<int> shown;    // per fetch
    std::unique_ptr<OrderedRows> fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                              const std::vector<bool>& descending, size_t bytesInMemory, RowSet& few,
                                              const Admit& admit) override
    {
        int& n = shown.emplace_back(0);
        return SqlSource::fetchOrdered(request, keysOf, descending, bytes == size_t(-1) ? bytesInMemory : bytes, few,
                                       [&](const std::vector<db::Value>& keys) {
                                           ++n;
                                           return !admit || admit(keys);
                                       });
    }
};

} // namespace

TEST(PagingTest, AnyPageLaidOutAgainIsThePageOfTheWholeReport)
{
    Report r(materialList());
    r.setRows(materialRows(2500, 7));
    const auto paged = r.paged();
    const RenderedReport all = paged->collect();
    ASSERT_GT(all.pageCount(), 50); // several points to lay out again from
    EXPECT_EQ(paged->pageCount(), all.pageCount());
    EXPECT_EQ(all.pages.back().textsOf("pageNo"),
              std::vector<QString>{QString("Page %1 of %1").arg(all.pageCount())});
    for (int p : {all.pageCount() - 1, 0, 16, 15, 17, 33, 49, 2})
        EXPECT_EQ(placed(paged->page(p)), placed(all.pages[p])) << "page " << p + 1;
    // pages from the middle on, in order
    int next = 31;
    paged->forEachPage(31, [&](int index, Page& page) {
        EXPECT_EQ(index, next);
        EXPECT_EQ(placed(page), placed(all.pages[index])) << "page " << index + 1;
        ++next;
        return index < 40;
    });
    EXPECT_EQ(next, 41);
}

// The file keeps the rows in its own order of the keys; where that is not the report's
// (a text holding a number against a number), the report sorts them itself.
TEST(PagingTest, RowsKeptByTheFileFollowTheReportsOrder)
{
    TestDataFile data;
    TestData::insert("Materials", {{"MaterialID", 1}, {"Desc", "9"}, {"dt", QDate(2009, 3, 1)}, {"Discontinued", true}});
    TestData::insert("Materials", {{"MaterialID", 2}, {"Rate", 7.0}, {"Discontinued", false}});
    TestData::insert("Materials", {{"MaterialID", 3}, {"Desc", "3"}, {"dt", QDate(2010, 1, 31)}});
    TestData::insert("Materials", {{"MaterialID", 4}, {"Rate", 7.0}});

    const QString key = "if IsNull({Materials.Rate}) then {Materials.Desc} else {Materials.Rate}";
    Report byKey(materialsBy(key));
    byKey.setDataSource(std::make_shared<KeptSource>());
    EXPECT_EQ(printedIn(byKey, "id"), (std::vector<QString>{"3", "2", "4", "1"}));
    Report inMemory(materialsBy(key)); // few rows stay in memory
    EXPECT_EQ(printedIn(inMemory, "id"), (std::vector<QString>{"3", "2", "4", "1"}));

    // dates and yes/no values come back as the file gave them
    Report byId(materialsBy("{Materials.MaterialID}"));
    byId.setDataSource(std::make_shared<KeptSource>());
    EXPECT_EQ(printedIn(byId, "id"), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(printedIn(byId, "dt")[0], "01-03-2009");
    Report handed(materialsBy("{Materials.MaterialID}"));
    handed.setRows(SqlSource().fetch(byId.fetchRequest()));
    EXPECT_EQ(printedIn(byId, "dt"), printedIn(handed, "dt"));
    EXPECT_EQ(printedIn(byId, "gone"), printedIn(handed, "gone"));
}

// Dates kept in the file come back with their times, as the rows read from the file
// into memory give them.
TEST(PagingTest, DatesKeptByTheFileComeBackAsRead)
{
    TestDataFile data;
    const char* written[] = {"2010-01-31 23:59:58", "2009-03-01 00:00:00", "1999-01-09 09:09:09",
                             "2008-02-29 00:00:00", "2009-12-31 00:00:01"};
    int id = 0;
    for (const char* text : written)
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, dt) values (?, ?)"),
                      {++id, QString::fromLatin1(text)});
    Report kept(materialsBy("{Materials.MaterialID}"));
    kept.setDataSource(std::make_shared<KeptSource>());
    Report handed(materialsBy("{Materials.MaterialID}"));
    handed.setRows(SqlSource().fetch(kept.fetchRequest()));
    const std::vector<QString> dates = printedIn(kept, "dt");
    ASSERT_EQ(dates.size(), std::size(written));
    EXPECT_EQ(dates[0], "31-01-2010 23:59:58");
    EXPECT_EQ(dates[1], "01-03-2009");
    EXPECT_EQ(dates[2], "09-01-1999 09:09:09");
    EXPECT_EQ(dates[3], "29-02-2008");
    EXPECT_EQ(dates, printedIn(handed, "dt"));
}

// Rows go to the file by the memory they take, their texts counted: rows of long texts
// go where as many rows of short ones stay in memory, and a long text that runs down its
// column counts once. Either way they come back in the report's order, from any row on.
TEST(PagingTest, RowsGoToTheFileByTheMemoryTheyTake)
{
    TestDataFile data;
    ReportDefinition d = materialsBy("{Materials.MaterialID}");
    d.sorts.front().descending = true;
    d.findSection("Section1")->field("desc", QRectF(4300, 0, 4000, 300), "{Materials.Desc}", arial());
    const QString longText(50, u'x');
    const struct {
        const char* what;
        std::function<QString(int)> desc;
        bool inFile;
    } cases[] = {
        {"short texts", [](int i) { return QString::number(i % 10); }, false},
        {"long texts", [&](int i) { return longText.left(46) + QString::number(1000 + i); }, true},
        {"one long text down the column", [&](int) { return longText; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Transaction t;
        gConn.execute(QStringLiteral("DELETE FROM Materials"));
        for (int i = 1; i <= 1000; ++i) TestData::insert("Materials", {{"MaterialID", i}, {"Desc", c.desc(i)}});
        t.commit();
        const Report report(d);
        const FetchRequest request = report.fetchRequest();
        int id = -1, desc = -1;
        for (int i = 0; i < int(request.fields.size()); ++i) {
            if (request.fields[i].column == "MaterialID") id = i;
            if (request.fields[i].column == "Desc") desc = i;
        }
        ASSERT_GE(id, 0);
        ASSERT_GE(desc, 0);
        const KeysOf keysOf = [&](const std::vector<db::Value>& row, std::vector<db::Value>& keys) { keys[0] = row[id]; };
        RowSet few;
        // some 80 bytes a row, and a short text's 60 or a long one's 160
        const auto rows = SqlSource().fetchOrdered(request, keysOf, {true}, 190 * 1024, few, {});
        ASSERT_NE(rows, nullptr);
        EXPECT_TRUE(few.rows.empty());
        EXPECT_EQ(tempTables(), c.inFile ? 1 : 0);
        for (long long from : {0, 400}) {
            const auto in = rows->open(from);
            std::vector<db::Value> row;
            long long fetched = -1;
            int expected = 1000 - int(from), read = 0;
            while (in->next(row, fetched)) {
                ASSERT_EQ(row.size(), request.fields.size());
                EXPECT_EQ(row[id].toInt(), expected);
                EXPECT_EQ(row[desc].toString(), c.desc(expected));
                EXPECT_EQ(fetched, expected - 1); // read in the order of their numbers
                --expected;
                ++read;
            }
            EXPECT_EQ(read, 1000 - from);
        }
    }
}

// A report prints the same pages from rows held in memory, kept in the file or handed
// in and sorted by the layout: groups whose names differ in letter case or are empty,
// and rows of equal keys in the order they were read.
TEST(PagingTest, RowsHeldInMemoryKeptInTheFileOrHandedInPrintTheSame)
{
    TestDataFile data;
    const char* categories[] = {"cement", "CEMENT", nullptr, "Steel", "steel", "BRICKS"};
    db::Transaction t;
    for (int n = 0; n < 600; ++n) {
        const int id = (n * 379) % 600 + 1; // not in the order of their numbers
        db::Value rate, category;
        if (id % 9 != 0) rate = (id % 7) * 1.5;
        if (categories[id % 6]) category = QString::fromLatin1(categories[id % 6]);
        TestData::insert("Materials", {{"MaterialID", id}, {"Desc", QString("MATERIAL %1").arg(id)}, {"Rate", rate},
                                       {"Category", category}});
    }
    t.commit();
    ReportDefinition d = materialList();
    d.sorts.clear();
    d.sortBy("{Materials.Rate}", true); // ties many: the rows read first come first
    Report held(d), kept(d), handed(d);
    kept.setDataSource(std::make_shared<KeptSource>());
    handed.setRows(SqlSource().fetch(held.fetchRequest()));
    const auto pages = pagesOf(held);
    ASSERT_GT(pages.size(), 10u);
    EXPECT_EQ(pages, pagesOf(handed));
    EXPECT_EQ(pages, pagesOf(kept));
    const std::vector<QString> ids = printedIn(held, "id");
    ASSERT_EQ(ids.size(), 600u);
    // of the empty category (number 2 of every 6), the first read of the highest rate, 9.00
    EXPECT_EQ(std::vector<QString>(ids.begin(), ids.begin() + 4), (std::vector<QString>{"482", "356", "230", "104"}));

    // held in that order already, not put in it by the layout once it found them otherwise
    const FetchRequest request = held.fetchRequest();
    int id = -1, rate = -1, category = -1;
    for (int i = 0; i < int(request.fields.size()); ++i) {
        if (request.fields[i].column == "MaterialID") id = i;
        if (request.fields[i].column == "Rate") rate = i;
        if (request.fields[i].column == "Category") category = i;
    }
    ASSERT_GE(id, 0);
    ASSERT_GE(rate, 0);
    ASSERT_GE(category, 0);
    RowSet few;
    const long long tables = tempTables(); // the kept report's
    const auto rows = SqlSource().fetchOrdered(
        request,
        [&](const std::vector<db::Value>& row, std::vector<db::Value>& keys) {
            keys[0] = row[category];
            keys[1] = row[rate];
        },
        {false, true}, 1 << 20, few, {});
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(tempTables(), tables);
    std::vector<QString> heldIds;
    std::vector<db::Value> row;
    long long fetched = 0;
    for (const auto in = rows->open(0); in->next(row, fetched);) heldIds.push_back(row[id].toString());
    EXPECT_EQ(heldIds, ids);
}

// The rows the query sums are taken for the report only while each is a group of its
// own: the reading stops at the first that falls in a group met before, and the report
// reads its rows whole; rows single in their groups are taken, kept in the file too.
TEST(PagingTest, SummedRowsAreReadOnlyWhileEachIsAGroupOfItsOwn)
{
    TestDataFile data;
    ReportDefinition d;
    d.name = "TestSums";
    d.table("Materials");
    d.groupBy("{Materials.Category}");
    d.total("Rate", "{Materials.Rate}", TotalOp::Sum, Scope::Group, 1, false);
    auto& det = d.section("Section1", Area::Details, 300);
    det.visible = false;
    det.field("id", QRectF(0, 0, 1000, 300), "{Materials.MaterialID}");
    auto& foot = d.section("Section2", Area::GroupFooter, 300, 1);
    foot.field("category", QRectF(0, 0, 2000, 300), "{Materials.Category}");
    foot.field("unit", QRectF(2000, 0, 1000, 300), "{Materials.Unit}");
    foot.field("rate", QRectF(3000, 0, 1500, 300), "{#Rate}", {}, Align::Right, "0.00");

    // one unit a category but for the first, of two: its rows sum to two rows
    int id = 0;
    db::Transaction t;
    for (int c = 1; c <= 200; ++c)
        for (int i = 0; i < 3; ++i)
            TestData::insert("Materials", {{"MaterialID", ++id}, {"Category", QString("C%1").arg(c, 3, 10, QChar('0'))},
                                           {"Unit", c == 1 && i == 2 ? "Kg" : "Bag"}, {"Rate", 1.0 * i + c}});
    t.commit();
    const auto summedSource = std::make_shared<CountingSource>();
    Report summed(d);
    summed.setDataSource(summedSource);
    Report whole(d);
    whole.setRows(SqlSource().fetch(whole.fetchRequest()));
    EXPECT_EQ(pagesOf(summed), pagesOf(whole));
    ASSERT_EQ(summedSource->shown.size(), 2u); // the summed rows, then every row
    EXPECT_LE(summedSource->shown[0], 3);
    EXPECT_EQ(summedSource->shown[1], 600);
    EXPECT_EQ(printedIn(summed, "rate").front(), "6.00"); // 1 + 2 + 3 of the first category

    // every category of one unit: its summed rows are its groups, held or kept in the file
    gConn.execute(QStringLiteral("UPDATE Materials SET Unit = 'Bag'"));
    for (size_t bytes : {size_t(-1), size_t(0)}) {
        SCOPED_TRACE(bytes ? "held" : "in the file");
        const auto source = std::make_shared<CountingSource>();
        source->bytes = bytes;
        Report single(d);
        single.setDataSource(source);
        Report all(d);
        all.setRows(SqlSource().fetch(all.fetchRequest()));
        EXPECT_EQ(pagesOf(single), pagesOf(all));
        ASSERT_EQ(source->shown.size(), 1u);
        EXPECT_EQ(source->shown[0], 200);
    }
}
