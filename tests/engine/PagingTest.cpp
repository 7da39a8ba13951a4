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
                                              const std::vector<bool>& descending, size_t, RowSet& few) override
    {
        auto kept = SqlSource::fetchOrdered(request, keysOf, descending, 0, few);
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
