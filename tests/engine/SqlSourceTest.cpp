// Rows read from the data file open on gConn: the query built from the definition's
// tables and links, the selection as a WHERE clause with bound values, and the same
// selection run over rows handed in.
#include "EngineTest.h"

#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// Projects with their client and engineer, as the estimate reports link them.
ReportDefinition projectList(Join clientLink)
{
    ReportDefinition d;
    d.name = "TestProjects";
    d.table("Customers");
    d.table("Projects");
    d.table("Engineers");
    d.link("Customers", "CustomerID", "Projects", "CustomerID", clientLink);
    d.link("Projects", "EngineerID", "Engineers", "EngineerID", Join::KeepFrom);
    d.sortBy("{Projects.ProjectID}");
    auto& det = d.section("Section1", Area::Details, 300);
    det.field("project", QRectF(0, 0, 2000, 300), "{Projects.ProjectID}");
    det.field("client", QRectF(2100, 0, 3000, 300), "{Customers.CName}");
    det.field("engineer", QRectF(5200, 0, 3000, 300), "{Engineers.CName}");
    return d;
}

std::vector<QString> column(Report& r, const QString& role)
{
    std::vector<QString> out;
    for (auto& p : r.render().pages) {
        // every detail line, empty fields included
        for (auto* it : p.itemsOf(role)) out.push_back(it->text);
    }
    return out;
}

class SqlSourceTest : public ::testing::Test {
protected:
    TestDataFile data;

    void addProject(const QString& id, const db::Value& client, const db::Value& engineer = {})
    {
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", "Project " + id}, {"CustomerID", client},
                                      {"EngineerID", engineer}});
    }
    void addCustomer(const QString& id, const QString& name)
    {
        TestData::insert("Customers", {{"CustomerID", id}, {"CName", name}});
    }
};

} // namespace

TEST_F(SqlSourceTest, OuterLinkKeepsAProjectWithoutClient)
{
    addCustomer("C1", "FIRST CLIENT");
    TestData::insert("Engineers", {{"EngineerID", "E1"}, {"CName", "ENGINEER ONE"}});
    addProject("P1", "C1", "E1");
    addProject("P2", db::Value());       // no client at all
    addProject("P3", "GONE");            // a client no longer in the table

    Report outer(projectList(Join::KeepTo));
    EXPECT_EQ(column(outer, "project"), (std::vector<QString>{"P1", "P2", "P3"}));
    EXPECT_EQ(column(outer, "client"), (std::vector<QString>{"FIRST CLIENT", "", ""}));
    EXPECT_EQ(column(outer, "engineer"), (std::vector<QString>{"ENGINEER ONE", "", ""}));

    Report inner(projectList(Join::Inner));
    EXPECT_EQ(column(inner, "project"), (std::vector<QString>{"P1"}));
}

TEST_F(SqlSourceTest, SelectionDropsRowsWithValuesBound)
{
    addCustomer("C1", "CLIENT");
    for (QString id : {"P1", "P2", "O'BRIEN", "X' OR '1'='1"}) addProject(id, "C1");
    Report r(projectList(Join::KeepTo));

    struct Case {
        QString project; // pasted between quotes, as the windows do
        std::vector<QString> printed;
    };
    const Case cases[] = {
        {"P2", {"P2"}},
        {"p1", {"P1"}}, // IDs compare without regard to case
        {"O'BRIEN", {"O'BRIEN"}},
        {"NONE", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.project.toStdString());
        r.setSelectionFormula("{Projects.ProjectID} = '" + c.project + "'");
        EXPECT_EQ(column(r, "project"), c.printed);
        const auto q = SqlSource::buildQuery(r.fetchRequest());
        EXPECT_FALSE(q.sql.contains(c.project)) << q.sql.toStdString();
    }
}

// Built from the values the window holds, a selection never reads a value as formula
// text, whatever quotes it holds.
TEST_F(SqlSourceTest, SelectionBuiltFromValues)
{
    addCustomer("C1", "CLIENT");
    for (QString id : {"P1", "P2", "X' or '1'='1"}) addProject(id, "C1");
    Report r(projectList(Join::KeepTo));
    r.setSelection(Formula::equals("Projects.ProjectID", "X' or '1'='1"));
    EXPECT_EQ(column(r, "project"), std::vector<QString>{"X' or '1'='1"});
    EXPECT_EQ(r.selectionFormula(), "{Projects.ProjectID} = 'X'' or ''1''=''1'");
    // read back and extended, it still holds the one value
    r.setSelectionFormula(r.selectionFormula() + " and {Customers.CName} = 'CLIENT'");
    EXPECT_EQ(column(r, "project"), std::vector<QString>{"X' or '1'='1"});

    r.setSelection(Formula::equals("Projects.ProjectID", "p2") && Formula::equals("Customers.CustomerID", "C1"));
    EXPECT_EQ(column(r, "project"), std::vector<QString>{"P2"});
    EXPECT_THROW(r.setSelection(Formula::equals("Nowhere.ID", "x")), FormulaError);
}

TEST_F(SqlSourceTest, QueryJoinsKeptSideFirstAndBindsEveryValue)
{
    Report r(projectList(Join::KeepTo));
    r.setSelectionFormula("{Projects.ProjectID} = 'P1' and {Customers.CName} <> 'X'");
    const auto q = SqlSource::buildQuery(r.fetchRequest());
    EXPECT_EQ(q.sql, "SELECT [Projects].[ProjectID], [Customers].[CName], [Engineers].[CName] "
                     "FROM [Projects] AS [Projects] "
                     "LEFT JOIN [Customers] AS [Customers] ON [Customers].[CustomerID] = [Projects].[CustomerID] "
                     "LEFT JOIN [Engineers] AS [Engineers] ON [Projects].[EngineerID] = [Engineers].[EngineerID] "
                     "WHERE [Projects].[ProjectID] = ? AND [Customers].[CName] <> ?");
    ASSERT_EQ(q.params.size(), 2u);
    EXPECT_EQ(q.params[0], db::Value("P1"));
}

// A table read through a fixed SELECT of its rows joins only the rows it gives: each work
// with its lowest rate once, a work without a rate kept; the selection is still bound,
// and reads the columns the SELECT gives by the table's own column kinds.
TEST_F(SqlSourceTest, ATableReadThroughAFixedSelectJoinsOnlyTheRowsItGives)
{
    for (int work = 1; work <= 3; ++work)
        TestData::insert("Works", {{"WorkID", work}, {"WorkName", QString("WORK %1").arg(work)}});
    const struct {
        const char* contractor;
        int work;
        double rate;
    } rates[] = {{"C1", 1, 5.0}, {"C2", 1, 4.0}, {"C1", 2, 7.0}};
    for (auto& r : rates)
        TestData::insert("CRates", {{"ContractorID", r.contractor}, {"WorkID", r.work}, {"ItemRate", r.rate}});

    const auto worksWithRates = [](const QString& rows) {
        ReportDefinition d;
        d.name = "TestLowestRates";
        d.table("Works");
        d.table("CRates").rows = rows;
        d.link("Works", "WorkID", "CRates", "WorkID", Join::KeepFrom);
        d.sortBy("{Works.WorkID}");
        auto& det = d.section("Section1", Area::Details, 300);
        det.field("work", QRectF(0, 0, 1000, 300), "{Works.WorkID}");
        det.field("contractor", QRectF(1000, 0, 1000, 300), "{CRates.ContractorID}");
        det.field("rate", QRectF(2000, 0, 1000, 300), "{CRates.ItemRate}", {}, Align::Right, "0.00");
        return d;
    };
    const QString lowest = "SELECT * FROM [CRates] AS c WHERE NOT EXISTS (SELECT 1 FROM [CRates] AS o "
                           "WHERE o.[WorkID] = c.[WorkID] AND o.[ItemRate] < c.[ItemRate])";

    Report every(worksWithRates({}));
    EXPECT_EQ(column(every, "work"), (std::vector<QString>{"1", "1", "2", "3"}));

    Report r(worksWithRates(lowest));
    EXPECT_EQ(column(r, "work"), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(column(r, "contractor"), (std::vector<QString>{"C2", "C1", ""}));
    EXPECT_EQ(column(r, "rate"), (std::vector<QString>{"4.00", "7.00", ""}));

    r.setSelectionFormula("{Works.WorkName} <> 'WORK 3' and {CRates.ItemRate} < 6");
    EXPECT_EQ(column(r, "contractor"), std::vector<QString>{"C2"});
    const auto q = SqlSource::buildQuery(r.fetchRequest());
    EXPECT_TRUE(q.sql.contains(" FROM [Works] AS [Works] LEFT JOIN (" + lowest + ") AS [CRates] ON ")) << q.sql.toStdString();
    EXPECT_FALSE(q.sql.contains("WORK 3")) << q.sql.toStdString();
    ASSERT_EQ(q.params.size(), 2u);
    EXPECT_EQ(q.params[0], db::Value("WORK 3"));
    EXPECT_EQ(q.params[1].toDouble(), 6.0);
}

// A date range and a yes/no test select the same rows in SQL and over rows in memory.
TEST_F(SqlSourceTest, DateRangeAndYesNoSelectTheSameRowsBothWays)
{
    ReportDefinition d;
    d.name = "TestBills";
    d.table("Projects");
    d.table("CB");
    d.table("PTRates");
    d.link("Projects", "ProjectID", "CB", "ProjectID");
    d.link("CB", "ProjectID", "PTRates", "ProjectID");
    d.links.back().fromColumns << "ContractorID";
    d.links.back().toColumns << "ContractorID";
    d.sortBy("{CB.CBID}");
    auto& det = d.section("Section1", Area::Details, 300);
    det.field("bill", QRectF(0, 0, 1000, 300), "{CB.CBID}");
    det.field("project", QRectF(4000, 0, 1000, 300), "{Projects.ProjectID}");
    det.field("date", QRectF(1000, 0, 2000, 300), "{CB.CBDate}");
    det.field("chk", QRectF(3000, 0, 1000, 300), "{PTRates.chk}");

    addCustomer("C1", "CLIENT");
    addProject("P1", "C1");
    addProject("P2", "C1");
    TestData::insert("PTRates", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"ContractorID", "K1"}, {"WorkID", 1},
                                 {"SectionID", 1}, {"chk", true}});
    TestData::insert("PTRates", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"ContractorID", "K2"}, {"WorkID", 1},
                                 {"SectionID", 1}, {"chk", false}});
    TestData::insert("PTRates", {{"ProjectID", "P2"}, {"TenderID", "T1"}, {"ContractorID", "K1"}, {"WorkID", 1},
                                 {"SectionID", 1}, {"chk", true}});
    const struct {
        int id;
        const char* project;
        const char* contractor;
        QDate date;
    } bills[] = {
        {1, "P1", "K1", QDate(2009, 2, 28)}, {2, "P1", "K1", QDate(2009, 3, 1)}, {3, "P1", "K2", QDate(2009, 3, 5)},
        {4, "P1", "K1", QDate(2009, 3, 8)},  {5, "P1", "K1", QDate(2009, 3, 9)}, {6, "P2", "K1", QDate(2009, 3, 4)},
    };
    for (auto& b : bills)
        TestData::insert("CB", {{"CBID", b.id}, {"billno", QString::number(b.id)}, {"ProjectID", b.project},
                                {"ContractorID", b.contractor}, {"TenderID", "T1"}, {"CBDate", b.date}});

    // every row, read once, handed in again for the evaluator
    Report all(d);
    const RowSet everything = SqlSource().fetch(all.fetchRequest());
    ASSERT_EQ(everything.rows.size(), 6u);

    const struct {
        const char* formula;
        std::vector<QString> bills;
    } cases[] = {
        {"{CB.CBDate} in DateTime(2009,3,1, 0, 0, 0) to datetime(2009,3,8,0,0,0)", {"2", "3", "4", "6"}},
        {"{PTRates.chk} = true", {"1", "2", "4", "5", "6"}},
        {"{Projects.ProjectID} = 'P1' and {PTRates.chk} = true and {CB.CBDate} in DateTime(2009,3,1, 0, 0, 0) to "
         "datetime(2009,3,8,0,0,0)",
         {"2", "4"}},
        {"not {PTRates.chk} = true or {CB.CBDate} < DateTime(2009,3,1,0,0,0)", {"1", "3"}},
        {"{PTRates.chk} = false", {"3"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Report sql(d);
        sql.setSelectionFormula(c.formula);
        EXPECT_EQ(column(sql, "bill"), c.bills);
        Report mem(d);
        mem.setRows(everything);
        mem.setSelectionFormula(c.formula);
        EXPECT_EQ(column(mem, "bill"), c.bills);
        EXPECT_EQ(column(mem, "date"), column(sql, "date"));
    }
    Report shown(d);
    shown.setSelectionFormula("{CB.CBID} = 2");
    EXPECT_EQ(column(shown, "date"), std::vector<QString>{"01-03-2009"});
}

// Each rendering after a discard reads the file open at that moment.
TEST_F(SqlSourceTest, ReadsTheDataFileOpenNow)
{
    addCustomer("C1", "CLIENT");
    addProject("P1", "C1");
    Report r(projectList(Join::KeepTo));
    EXPECT_EQ(column(r, "project"), std::vector<QString>{"P1"});

    addProject("P2", "C1");
    EXPECT_EQ(column(r, "project"), std::vector<QString>{"P1"}); // kept until discarded
    r.discardSavedData();
    EXPECT_EQ(column(r, "project"), (std::vector<QString>{"P1", "P2"}));

    TestDataFile other(TestDataFile::testFolder() + "/other");
    addProject("Q9", db::Value());
    r.discardSavedData();
    EXPECT_EQ(column(r, "project"), std::vector<QString>{"Q9"});
}

TEST_F(SqlSourceTest, DatabaseFailureBecomesAnEngineError)
{
    ReportDefinition d = projectList(Join::KeepTo);
    d.findSection("Section1")->field("bad", QRectF(0, 0, 100, 100), "{Projects.NoSuchColumn}");
    Report r(d);
    try {
        r.render();
        ADD_FAILURE() << "rendered";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains("NoSuchColumn")) << e.description().toStdString();
    }
    gConn.close();
    Report closed(projectList(Join::KeepTo));
    EXPECT_THROW(closed.render(), Error);
}

namespace {

// The quantities of a project's works summed over its floors, one line per work printed
// where its group closes, the details hidden.
ReportDefinition workSums()
{
    ReportDefinition d;
    d.name = "TestWorkSums";
    d.table("Project Works");
    d.groupBy("{Project_Works.WorkID}");
    d.total("Quantity", "{Project_Works.Quantity}", TotalOp::Sum, Scope::Group, 1, false);
    auto& det = d.section("Section1", Area::Details, 300);
    det.visible = false;
    det.field("floor", QRectF(0, 0, 1000, 300), "{Project_Works.SectionID}");
    det.field("lineQuantity", QRectF(1000, 0, 1000, 300), "{Project_Works.Quantity}");
    auto& foot = d.section("Section2", Area::GroupFooter, 300, 1);
    foot.field("work", QRectF(0, 0, 1000, 300), "{Project_Works.WorkID}");
    foot.field("desc", QRectF(1000, 0, 3000, 300), "{Project_Works.WorkDescription}");
    foot.field("quantity", QRectF(4000, 0, 1500, 300), "{#Quantity}", {}, Align::Right, "0.00");
    return d;
}

} // namespace

TEST_F(SqlSourceTest, RowsAlikeButForSummedFieldsComeAsOneRowWithTheirSums)
{
    for (int floor = 1; floor <= 3; ++floor)
        for (int work = 1; work <= 2; ++work)
            TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                               {"Quantity", 1.25 * floor * work}});
    Report r(workSums());
    FetchRequest request = r.fetchRequest();
    int quantity = -1, work = -1, floor = -1;
    for (int i = 0; i < int(request.fields.size()); ++i) {
        if (request.fields[i].column == "Quantity") quantity = i;
        if (request.fields[i].column == "WorkID") work = i;
        if (request.fields[i].column == "SectionID") floor = i;
    }
    ASSERT_GE(quantity, 0);
    ASSERT_GE(work, 0);
    ASSERT_GE(floor, 0);
    request.summed = {quantity};
    request.unread = {floor}; // does not set the rows apart
    RowSet rows = SqlSource().fetch(request);
    ASSERT_EQ(rows.rows.size(), 2u);
    std::sort(rows.rows.begin(), rows.rows.end(),
              [&](const auto& a, const auto& b) { return a[work].toDouble() < b[work].toDouble(); });
    EXPECT_DOUBLE_EQ(rows.rows[0][quantity].toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(rows.rows[1][quantity].toDouble(), 15.0);
}

// The group sums print the same whether rows come summed or not: a work whose floors
// describe it alike, one whose floors differ, and the same report with its details shown.
TEST_F(SqlSourceTest, GroupSumsPrintTheSameFromSummedRows)
{
    for (int floor = 1; floor <= 3; ++floor) {
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 1},
                                           {"Quantity", 0.1 * floor}, {"WorkDescription", "ALIKE"}});
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 2},
                                           {"Quantity", 2.0}, {"WorkDescription", floor == 3 ? "LAST" : "OTHER"}});
    }
    Report r(workSums());
    const auto texts = [&](const QString& role) {
        std::vector<QString> out;
        for (auto& p : r.render().pages)
            for (auto& t : p.textsOf(role)) out.push_back(t);
        return out;
    };
    EXPECT_EQ(texts("work"), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(texts("quantity"), (std::vector<QString>{"0.60", "6.00"}));
    EXPECT_EQ(texts("desc"), (std::vector<QString>{"ALIKE", "LAST"}));

    r.setSectionVisible("Section1", true); // the rows read before are summed: read again
    EXPECT_EQ(texts("lineQuantity"), (std::vector<QString>{"0.1", "0.2", "0.3", "2", "2", "2"}));
    EXPECT_EQ(texts("quantity"), (std::vector<QString>{"0.60", "6.00"}));
}

// A field both summed and printed sets rows apart, so no sum may merge its rows: every
// floor's rate still counts in the rates' sum.
TEST_F(SqlSourceTest, ASumOfAPrintedFieldCountsEveryRow)
{
    for (int floor = 1; floor <= 3; ++floor)
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 1},
                                           {"Quantity", 1.0 * floor}, {"MarketRate", 5.0}});
    ReportDefinition d = workSums();
    auto& details = d.findSection("Section1")->objects; // nothing reads the floor: its rows are alike
    std::erase_if(details, [](const ReportObject& o) { return o.role == "floor"; });
    d.total("Rates", "{Project_Works.MarketRate}", TotalOp::Sum, Scope::Group, 1, false);
    auto& foot = *d.findSection("Section2");
    foot.field("rate", QRectF(5500, 0, 1000, 300), "{Project_Works.MarketRate}");
    foot.field("rates", QRectF(6500, 0, 1000, 300), "{#Rates}", {}, Align::Right, "0.00");
    Report r(d);
    const auto& page = r.render().pages.at(0);
    EXPECT_EQ(page.textsOf("quantity"), std::vector<QString>{"6.00"});
    EXPECT_EQ(page.textsOf("rates"), std::vector<QString>{"15.00"});
}

namespace {

// A report that prints `printed` at the close of each group by its first field, with
// the sum of `summed`; the rows come from `tables` joined by `links`.
struct SummedCase {
    const char* what;
    std::vector<QString> tables;
    std::vector<Link> links;
    std::vector<QString> printed; // "{Alias.Column}"
    QString summed;
    QString selection;
    size_t rows; // one a set of rows alike in every printed field
};

// A row's values as text, a sum rounded, so that sums added in any order compare equal.
std::vector<QString> rowTexts(const RowSet& rows, int summed)
{
    std::vector<QString> out;
    for (auto& row : rows.rows) {
        QStringList cells;
        for (int i = 0; i < int(row.size()); ++i)
            cells << (row[i].isNull() ? QStringLiteral("<none>")
                      : i == summed   ? QString::number(row[i].toDouble(), 'f', 6)
                                      : row[i].toString());
        out.push_back(cells.join(u'|'));
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Rows summed by the query are those every row read gives when the rows alike in every
// other field are added up, whether a field is fixed by another (a work's name by its
// number, through a unique key) or only looks so (a key that some rows hold empty, a
// looked-up column that is no key, a value the selection asks for).
TEST_F(SqlSourceTest, RowsSummedByTheQueryAreTheRowsAlikeAddedUp)
{
    for (int floor = 1; floor <= 3; ++floor)
        for (int work = 1; work <= 4; ++work)
            TestData::insert("Project Works", {{"ProjectID", floor == 3 && work == 4 ? "Q" : "P"},
                                               {"SectionID", floor}, {"WorkID", work}, {"Quantity", 0.5 * floor + work},
                                               {"WorkDescription", work == 2 && floor == 2 ? "OTHER" : "SAME"}});
    TestData::insert("Work Types", {{"TypeID", 7}, {"TypeName", "EARTH"}});
    for (int work = 1; work <= 3; ++work) // work 4 is in no list
        TestData::insert("Works", {{"WorkID", work}, {"WorkName", QString("WORK %1").arg(work)}, {"TypeID", 7},
                                   {"MarketRate", 2.0 * work}});
    TestData::insert("Works", {{"WorkName", "UNNUMBERED A"}, {"MarketRate", 1.0}});
    TestData::insert("Works", {{"WorkName", "UNNUMBERED B"}, {"MarketRate", 3.0}});
    for (const char* contractor : {"C1", "C2"}) // two rates of work 1
        TestData::insert("CRates", {{"ContractorID", contractor}, {"WorkID", 1}, {"ItemRate", contractor[1] == '1' ? 5.0 : 6.0}});

    const std::vector<Link> workLinks{
        {"Project_Works", {"WorkID"}, "Works", {"WorkID"}, Join::KeepFrom},
        {"Works", {"TypeID"}, "Work_Types", {"TypeID"}, Join::KeepFrom},
    };
    const SummedCase cases[] = {
        {"names and types by the work's number", {"Project Works", "Works", "Work Types"}, workLinks,
         {"{Project_Works.WorkID}", "{Works.WorkName}", "{Work_Types.TypeName}", "{Work_Types.TypeID}"},
         "{Project_Works.Quantity}", {}, 4},
        {"a description the floors hold apart", {"Project Works", "Works"}, {workLinks[0]},
         {"{Project_Works.WorkID}", "{Works.WorkName}", "{Project_Works.WorkDescription}"},
         "{Project_Works.Quantity}", {}, 5},
        {"the project asked for", {"Project Works", "Works"}, {workLinks[0]},
         {"{Project_Works.WorkID}", "{Project_Works.ProjectID}", "{Works.WorkName}"}, "{Project_Works.Quantity}",
         "{Project_Works.ProjectID} = 'p'", 4},
        {"a work asked for that is not there", {"Project Works", "Works"}, {workLinks[0]},
         {"{Project_Works.WorkID}", "{Works.WorkName}"}, "{Project_Works.Quantity}", "{Project_Works.WorkID} = 99", 0},
        {"works without a number", {"Works"}, {}, {"{Works.WorkID}", "{Works.WorkName}"}, "{Works.MarketRate}", {}, 5},
        {"rates that are no key", {"Project Works", "CRates"},
         {{"Project_Works", {"WorkID"}, "CRates", {"WorkID"}, Join::KeepFrom}},
         {"{Project_Works.WorkID}", "{CRates.ItemRate}"}, "{Project_Works.Quantity}", {}, 5},
        {"an inner link both ways", {"Works", "Work Types"}, {{"Works", {"TypeID"}, "Work_Types", {"TypeID"}}},
         {"{Work_Types.TypeID}", "{Works.TypeID}", "{Work_Types.TypeName}", "{Works.WorkID}"}, "{Works.MarketRate}",
         {}, 3},
    };
    for (const SummedCase& c : cases) {
        SCOPED_TRACE(c.what);
        ReportDefinition d;
        d.name = "TestSummed";
        for (auto& t : c.tables) d.table(t);
        d.links = c.links;
        d.groupBy(c.printed.front());
        d.total("Sum", c.summed, TotalOp::Sum, Scope::Group, 1, false);
        auto& foot = d.section("Section1", Area::GroupFooter, 300, 1);
        for (int i = 0; i < int(c.printed.size()); ++i)
            foot.field(QString("f%1").arg(i), QRectF(1000 * i, 0, 1000, 300), c.printed[i]);
        foot.field("sum", QRectF(9000, 0, 1000, 300), "{#Sum}");
        Report r(d);
        if (!c.selection.isEmpty()) r.setSelectionFormula(c.selection);
        FetchRequest request = r.fetchRequest();
        int summed = -1;
        for (int i = 0; i < int(request.fields.size()); ++i)
            if ("{" + request.fields[i].table + "." + request.fields[i].column + "}" == c.summed) summed = i;
        ASSERT_GE(summed, 0);
        // every row, added up here over the rows alike in the other fields
        const RowSet every = SqlSource().fetch(request);
        std::map<QString, std::vector<db::Value>> alike;
        for (auto& row : every.rows) {
            std::vector<db::Value> key(row);
            key[summed] = db::Value();
            auto [at, fresh] = alike.try_emplace(rowTexts(RowSet{{}, {key}}, -1).front(), row);
            if (!fresh) at->second[summed] = db::Value(at->second[summed].toDouble() + row[summed].toDouble());
        }
        RowSet expected;
        for (auto& [k, row] : alike) expected.rows.push_back(row);

        request.summed = {summed};
        const RowSet got = SqlSource().fetch(request);
        EXPECT_EQ(got.rows.size(), c.rows);
        EXPECT_EQ(rowTexts(got, summed), rowTexts(expected, summed));
    }
}
