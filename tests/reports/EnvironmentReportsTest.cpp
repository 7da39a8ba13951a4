// The reports over the data environment's commands: the store statements of a project,
// its rate analysis (in total, per unit, one work on one floor) and the master rate
// analysis, opened from their openers (stand-ins where the opener is not built), and the
// commands' recordsets themselves.
#include "ViewerFromOpener.h"

#include "core/db/Value.h"
#include "core/ui/ComboBox.h"
#include "core/ui/Label.h"
#include "estimate/frmEstCr.h"
#include "reports/EnvironmentReports.h"
#include "reports/ListLayout.h"
#include "engine/DataEnvironment.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

using namespace viewer_test;
using report::de1;

namespace environment_test {

// Stands in for the project rate-analysis form: its project, floor and work labels.
class RAEstStandIn : public ui::Form {
public:
    RAEstStandIn() : Form("frmRAEst") {}
    ui::Label lblPID, lblSID, lblWorkID;

protected:
    void design() override
    {
        build({{lblPID, "lblPID", {}, {0, 0, 900, 255}, 0},
               {lblSID, "lblSID", {}, {0, 300, 900, 255}, 1},
               {lblWorkID, "lblWorkID", {}, {0, 600, 900, 255}, 2}});
    }
};

// Stands in for the master rate-analysis form: its works list with each work's ID.
class RAStandIn : public ui::Form {
public:
    RAStandIn() : Form("frmRA") {}
    ui::ComboBox cmbWorks;

protected:
    void design() override { build({{cmbWorks, "cmbWorks", {}, {0, 0, 3000, 315}, 0, ui::FillOrder}}); }
};

void project(const QString& id) { TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", "Project " + id}}); }
void material(int id, const QString& desc, double rate = 10.0)
{
    TestData::insert("Materials", {{"MaterialID", id}, {"Desc", desc}, {"Unit", "Bag"}, {"Rate", rate}});
}
void floorRow(int id, const QString& name, double lmargin = 0)
{
    TestData::insert("Sections", {{"SectionID", id}, {"SectionName", name}, {"Margin", 0.0}, {"LMargin", lmargin}});
}
void typeRow(int id, const QString& name, int cat = 1)
{
    TestData::insert("Work Types", {{"TypeID", id}, {"TypeName", name}, {"CatID", cat}});
}
void masterWork(int id, const QString& name, int type, double mrate = 0, double oerate = 0)
{
    TestData::insert("Works", {{"WorkID", id},
                               {"WorkName", name},
                               {"Unit", "Cum"},
                               {"TypeID", type},
                               {"MRate", mrate},
                               {"OERate", oerate},
                               {"Mac", 1.5},
                               {"TEFRate", 99.0}});
}
// A work of the project's estimate, with its type when that is new to the project.
void estimateWork(const QString& prj, int work, int type, int slNo)
{
    TestData::insert("TP Works", {{"ProjectID", prj}, {"WorkID", work}, {"SlNo", slNo}});
    if (type) TestData::insert("TPWork Types", {{"ProjectID", prj}, {"TypeID", type}});
}
void floorWork(const QString& prj, int floor, int work, double qty, db::Value oerate = 2.0)
{
    TestData::insert("Project Works", {{"ProjectID", prj},
                                       {"SectionID", floor},
                                       {"WorkID", work},
                                       {"Quantity", qty},
                                       {"MRate", 20.0},
                                       {"LRate", 5.0},
                                       {"ERate", 1.0},
                                       {"OERate", oerate},
                                       {"Mac", 3.0},
                                       {"Cont", 1.0},
                                       {"Wat", 0.5},
                                       {"OH", 4.0},
                                       {"MLRate", 40.0}});
}
void floorLine(const QString& prj, int floor, int work, int mat, double per)
{
    TestData::insert("WMaterials0",
                     {{"ProjectID", prj}, {"SectionID", floor}, {"WorkID", work}, {"MaterialID", mat}, {"UMperUW", per}});
}
void request(const QString& prj, long id, int mat, double qty)
{
    TestData::insert("PReq", {{"PReqID", id}, {"ProjectID", prj}, {"RNo", "R1"}});
    TestData::insert("PReq Details", {{"ProjectID", prj}, {"PReqID", id}, {"SlNo", 1}, {"MaterialID", mat}, {"Quantity", qty}});
}
void order(const QString& prj, long id, int mat, double qty)
{
    TestData::insert("PO", {{"POID", id}, {"ProjectID", prj}, {"SupplierID", "S1"}, {"ONo", "O1"}});
    TestData::insert("PO Details", {{"ProjectID", prj}, {"POID", id}, {"SlNo", 1}, {"MaterialID", mat}, {"Quantity", qty}});
}

class EnvironmentReports : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* c : {"cmdMS1", "cmdReqPending1", "cmdML1esc", "cmdRAesc_Grouping"})
            if (de1().recordset(c).State() == 1) de1().recordset(c).Close();
        project("P1");
        project("P2");
        material(1, "CEMENT");
        material(2, "SAND");
        floorRow(1, "GROUND FLOOR", 10);
        floorRow(2, "FIRST FLOOR", 10);
        typeRow(1, "EARTH WORK");
        typeRow(2, "CONCRETE", 2);
        gConn.execute("update [Rates] set Rate1 = ?", {10.0}); // the row every data file has
    }

    Shown showStore(const QString& viewer, const QString& prj)
    {
        auto& opener = ui::form<frmRMS>();
        opener.chosen.project = prj;
        return openViewer(runtime, viewer, &opener);
    }
    Shown showOneWork(const QString& prj, const QString& floor, const QString& work)
    {
        auto& f = ui::form<RAEstStandIn>();
        f.lblPID.setCaption(prj);
        f.lblSID.setCaption(floor);
        f.lblWorkID.setCaption(work);
        return openViewer(runtime, "frmCrMLesc1Work", &f);
    }
    // Work 9001 with material 1 on two floors, and work 9002 of the other type.
    void estimate()
    {
        masterWork(9001, "EXCAVATION", 1);
        masterWork(9002, "PCC 1:4:8", 2);
        estimateWork("P1", 9001, 1, 1);
        estimateWork("P1", 9002, 2, 2);
        floorWork("P1", 1, 9001, 10);
        floorWork("P1", 2, 9001, 20);
        floorWork("P1", 1, 9002, 5);
        floorLine("P1", 1, 9001, 1, 0.5);
        floorLine("P1", 2, 9001, 1, 0.4);
        floorLine("P1", 1, 9002, 2, 2.0);
        TestData::insert("PMaterials", {{"ProjectID", "P1"}, {"MaterialID", 1}, {"Rate", 300.0}});
        TestData::insert("PMaterials", {{"ProjectID", "P1"}, {"MaterialID", 2}, {"Rate", 50.0}});
    }
};


TEST_F(EnvironmentReports, EachViewerIsBuiltWithItsCaption)
{
    const std::pair<const char*, const char*> viewers[] = {
        {"frmCrMS1", "Material Statement"},       {"frmCrReqPnd", "Request Pending"},
        {"frmCrOrdOut", "Order Outstanding"},      {"frmCrMLesc", "Project Rate Analysis"},
        {"frmCrMLescUnit", "Project Rate Analysis"}, {"frmCrMLesc1Work", "Project Rate Analysis"},
        {"frmCrCrRaesc", "Rate Analysis"},         {"frmCrCrRaesc1Work", "Rate Analysis"}};
    for (auto [window, caption] : viewers) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(commands::built(window));
        const Shown s = openViewer(runtime, window, &ui::form<frmRMS>());
        EXPECT_EQ(s.caption, caption);
        EXPECT_TRUE(s.maximized);
        EXPECT_TRUE(s.zoom100);
    }
}

// A level's rows attach to the parent rows of equal keys: texts without regard to case,
// numbers by value whatever their type, a text never equal to a number, an empty value
// equal to nothing; parents of one key share the rows. A grouping makes one row per
// distinct value, alike in the same way.
TEST_F(EnvironmentReports, RelateKeysCompareTextsWithoutCaseAndNumbersByValue)
{
    using report::DECommand;
    report::DataEnvironment env(
        {DECommand{"cmdKeys",
                   {{"cmdKeys",
                     "select 1 as id, 'AbC' as k, 7 as n union all select 2, 1, 7 union all select 3, '1', 7 "
                     "union all select 4, null, 7 union all select 5, 'abc', 7 union all select 6, 'abc', null",
                     -1, {}, {}, {}},
                    {"cmdKeys2",
                     "select 'x' as c, 'ABC' as k, 7.0 as n union all select 'y', 1.0, 7 union all "
                     "select 'z', null, 7 union all select 'w', 2, 7 union all select 'v', 'abc', 8",
                     0, {{"k", "k"}, {"n", "n"}}, {}, {}}},
                   false},
         DECommand{"cmdGroups",
                   {{"cmdGroups", {}, -1, {}, {"k"}, {}},
                    {"cmdGroups2",
                     "select 1 as id, 'A' as k union all select 2, 2 union all select 3, 'a' union all "
                     "select 4, 2.0 union all select 5, '2'",
                     0, {}, {}, {}}},
                   false}});
    env.execute("cmdKeys");
    report::DERecordset& rs = env.recordset("cmdKeys");
    const char* expected[] = {"x", "y", "", "", "x", ""};
    for (const char* want : expected) {
        ASSERT_FALSE(rs.Eof());
        QStringList got;
        for (report::DERecordset c = rs.chapter("cmdKeys2"); !c.Eof(); c.MoveNext()) got << c.Fields("c").toString();
        EXPECT_EQ(got.join(u','), QString::fromLatin1(want)) << rs.Fields("id").toInt();
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
    rs.Close();

    env.execute("cmdGroups");
    const report::RowSet rows = env.flattened("cmdGroups");
    const int id = rows.indexOf("de1_cmdGroups2.id");
    ASSERT_GE(id, 0);
    QStringList order; // the detail rows in their groups' order
    for (auto& r : rows.rows) order << r[size_t(id)].toString();
    EXPECT_EQ(order.join(u','), "1,3,2,4,5");
    EXPECT_EQ(env.recordset("cmdGroups").RecordCount(), 3);
    env.recordset("cmdGroups").Close();
}

// A material only ordered is listed once, with a single quantity row whose only
// quantity is the order.
TEST_F(EnvironmentReports, AMaterialOnlyOrderedHasOneRowOfItsOrder)
{
    order("P1", 1, 2, 4);
    de1().execute("cmdMS1");
    report::DERecordset& rs = de1().recordset("cmdMS1");
    EXPECT_EQ(rs.State(), 1);
    EXPECT_THROW(de1().execute("cmdMS1"), report::Error);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("ProjectID").toString(), "P1");
    report::DERecordset materials = rs.chapter("cmdMS2");
    ASSERT_EQ(materials.RecordCount(), 1);
    EXPECT_EQ(materials.Fields("MaterialID").toDouble(), 2);
    EXPECT_EQ(materials.Fields("Desc").toString(), "SAND");
    report::DERecordset qty = materials.chapter("cmdMS3");
    ASSERT_EQ(qty.RecordCount(), 1);
    for (const char* c : {"QtyEst", "QtyReq", "QtyRec", "QtyCon", "QtyBal"}) EXPECT_EQ(qty.Fields(c).toDouble(), 0) << c;
    EXPECT_EQ(qty.Fields("QtyOrd").toDouble(), 4);
    rs.MoveNext();
    EXPECT_EQ(rs.chapter("cmdMS2").RecordCount(), 0); // P2 has no materials
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.Close();
    EXPECT_EQ(rs.State(), 0);

    const Shown s = showStore("frmCrMS1", "P1");
    EXPECT_EQ(s.formula, "{de1_cmdMS1.ProjectID} = 'P1'");
    EXPECT_EQ(s.joined("material"), "SAND");
    EXPECT_EQ(s.joined("QtyOrd"), "4.000");
    EXPECT_EQ(s.joined("QtyEst"), "0.000");
}

// Work 9001: 10 on floor 1 at 0.5 a unit and 20 on floor 2 at 0.4 make 13, in both
// statements; the floor of the analysis row counts.
TEST_F(EnvironmentReports, EstimatedQuantityFollowsEachFloorsAnalysis)
{
    estimate();
    const Shown ms = showStore("frmCrMS1", "P1");
    EXPECT_EQ(ms.joined("material"), "CEMENT|SAND");
    EXPECT_EQ(ms.joined("QtyEst"), "13.000|10.000");
    const Shown rp = showStore("frmCrReqPnd", "P1");
    EXPECT_EQ(rp.joined("material"), "CEMENT|SAND");
    de1().recordset("cmdReqPending1").Close();
    de1().execute("cmdReqPending1");
    {
        report::RowSet rows = de1().flattened("cmdReqPending1");
        const int est = rows.indexOf("de1_cmdReqPending1.cmdReqPending2-cmdReqPending3-QtyEst");
        const int mat = rows.indexOf("de1_cmdReqPending1.cmdReqPending2-MaterialID");
        ASSERT_GE(est, 0);
        double cement = 0;
        for (auto& r : rows.rows)
            if (r[size_t(mat)].toDouble() == 1) cement += r[size_t(est)].toDouble();
        EXPECT_DOUBLE_EQ(cement, 13);
    }
}

// Requests with nothing ordered are pending in full and outstanding in nothing; the
// second statement executes the command again and shows an order placed meanwhile.
TEST_F(EnvironmentReports, RequestsPendingThenOrdersOutstandingReexecute)
{
    request("P1", 1, 1, 50);
    request("P1", 2, 2, 7);
    request("P2", 3, 1, 99);
    const Shown pending = showStore("frmCrReqPnd", "P1");
    EXPECT_EQ(pending.formula, "{de1_cmdReqPending1.ProjectID} = 'P1'");
    EXPECT_EQ(pending.joined("material"), "CEMENT|SAND");
    EXPECT_EQ(pending.joined("QtyPnd"), "50.000|7.000");
    EXPECT_EQ(pending.joined("QtyOrd"), "0.000|0.000");
    EXPECT_EQ(de1().recordset("cmdReqPending1").State(), 1); // left open

    order("P1", 1, 1, 30);
    const Shown out = showStore("frmCrOrdOut", "P1");
    EXPECT_EQ(out.joined("material"), "CEMENT|SAND");
    EXPECT_EQ(out.joined("QtyOrd"), "30.000|0.000");
    EXPECT_EQ(out.joined("QtyOut"), "30.000|0.000");
    const Shown again = showStore("frmCrReqPnd", "P1");
    EXPECT_EQ(again.joined("QtyPnd"), "20.000|7.000");
}

// An empty or unknown project prints the headings and no line; a quote in a project ID
// selects that project alone.
TEST_F(EnvironmentReports, EmptyUnknownAndQuotedProjects)
{
    project("O'NEIL");
    request("O'NEIL", 1, 1, 5);
    request("P1", 2, 2, 8);
    for (const char* prj : {"", "NOPE"}) {
        SCOPED_TRACE(prj);
        const Shown s = showStore("frmCrReqPnd", prj);
        EXPECT_TRUE(s.texts("material").empty());
        EXPECT_FALSE(s.texts("heading").empty());
    }
    const Shown q = showStore("frmCrReqPnd", "O'NEIL");
    EXPECT_EQ(q.joined("projectID"), "O'NEIL");
    EXPECT_EQ(q.joined("material"), "CEMENT");
}

// The project's analysis from the estimate criteria: every work by type, each floor's
// lines and the stored build-up; per unit it prints the quantities a unit takes.
TEST_F(EnvironmentReports, ProjectAnalysisFromTheCriteriaInTotalAndPerUnit)
{
    estimate();
    auto& f = ui::form<frmEstCr>();
    EXPECT_TRUE(f.cmdML.Enabled());
    runtime.expectMessage("Please select a Project.");
    click(f.cmdML);

    choose(f.cmbProjectID, "P1");
    Shown total;
    runtime.onModal("frmCrMLesc", [&](ui::FormBase& w) {
        auto& v = dynamic_cast<ReportViewerForm&>(w);
        total.formula = v.reportObject()->selectionFormula();
        total.pages = *v.CRViewer1.rendered();
        pdfPages(v, "CrMLesc");
    });
    click(f.cmdML);
    EXPECT_EQ(total.formula, "{de1_cmdML1esc.ProjectID} = 'P1'");
    EXPECT_EQ(total.joined("typeName"), "EARTH WORK|CONCRETE");
    EXPECT_EQ(total.joined("workName"), "EXCAVATION|PCC 1:4:8");
    EXPECT_EQ(total.joined("floor"), "GROUND FLOOR|FIRST FLOOR|GROUND FLOOR");
    // 10 x 0.5 at 300, 20 x 0.4 at 300, 5 x 2 at 50
    EXPECT_EQ(total.joined("qty"), "5.000|8.000|10.000");
    EXPECT_EQ(total.joined("amount"), "1,500.00|2,400.00|500.00");
    EXPECT_EQ(total.joined("zRate"), "1,650.00|2,640.00|550.00");
    // the stored build-up: JRate 26 and OERate 2 on 10 units ...
    const auto buildUp = total.texts("buildUp");
    ASSERT_GE(buildUp.size(), 3u);
    EXPECT_EQ(buildUp[0], "260.00");
    EXPECT_EQ(buildUp[1], "20.00");
    EXPECT_EQ(buildUp[2], "280.00");

    click(f.optLabCnt);
    Shown unit;
    runtime.onModal("frmCrMLescUnit", [&](ui::FormBase& w) {
        auto& v = dynamic_cast<ReportViewerForm&>(w);
        unit.pages = *v.CRViewer1.rendered();
        pdfPages(v, "CrMLescUnit");
    });
    click(f.cmdML);
    EXPECT_EQ(unit.joined("qty"), "0.500|0.400|2.000");
    EXPECT_EQ(unit.joined("amount"), "150.00|120.00|100.00");
    EXPECT_EQ(unit.texts("buildUp").at(0), "26.00");
}

// One work on one floor from the command over every project; captions read by their
// leading number.
TEST_F(EnvironmentReports, OneWorkOnOneFloor)
{
    estimate();
    floorWork("P2", 2, 9001, 7);
    floorLine("P2", 2, 9001, 1, 9);
    estimateWork("P2", 9001, 1, 1);
    TestData::insert("PMaterials", {{"ProjectID", "P2"}, {"MaterialID", 1}, {"Rate", 1.0}});

    Shown s;
    {
        auto& f = ui::form<RAEstStandIn>();
        f.lblPID.setCaption("P1");
        f.lblSID.setCaption("2");
        f.lblWorkID.setCaption("9001");
        s = openViewer(runtime, "frmCrMLesc1Work", &f, [](ReportViewerForm& v) { pdfPages(v, "CrMLesc1Work"); });
    }
    EXPECT_EQ(s.formula, "{de1_cmdML1esc.ProjectID} = 'P1' and "
                         "{de1_cmdML1esc.cmdML2esc-cmdML3esc-cmdML4esc-SectionID} = 2 and "
                         "{de1_cmdML1esc.cmdML2esc-cmdML3esc-WorkID} = 9001");
    EXPECT_EQ(s.joined("floor"), "FIRST FLOOR");
    EXPECT_EQ(s.joined("qty"), "0.400");
    EXPECT_EQ(s.joined("workName"), "EXCAVATION");

    const struct {
        const char *floor, *work, *formulaTail;
    } captions[] = {{"", "", "SectionID} = 0 and {de1_cmdML1esc.cmdML2esc-cmdML3esc-WorkID} = 0"},
                    {"abc", "abc", "SectionID} = 0 and {de1_cmdML1esc.cmdML2esc-cmdML3esc-WorkID} = 0"},
                    {"3x", "9001x", "SectionID} = 3 and {de1_cmdML1esc.cmdML2esc-cmdML3esc-WorkID} = 9001"}};
    for (auto& c : captions) {
        SCOPED_TRACE(c.floor);
        const Shown b = showOneWork("P1", c.floor, c.work);
        EXPECT_TRUE(b.formula.endsWith(QString::fromLatin1(c.formulaTail))) << b.formula.toStdString();
        EXPECT_TRUE(b.texts("qty").empty());
    }
}

// The selection reaches a floor of the flattened rows by its dashed name, whether the
// rows are handed in whole or the command's source flattens what the report reads.
TEST_F(EnvironmentReports, DashedNamesSelectThroughTheRows)
{
    estimate();
    for (bool whole : {true, false}) {
        de1().execute("cmdML1esc");
        report::Report r(report::environment::CrMLesc());
        if (whole) r.setRows(de1().flattened("cmdML1esc"));
        else r.setDataSource(de1().source("cmdML1esc"));
        de1().recordset("cmdML1esc").Close(); // the rows stay with the report
        r.setSelectionFormula("{de1_cmdML1esc.cmdML2esc-cmdML3esc-cmdML4esc-SectionId} = 2");
        QStringList floors;
        for (auto& p : r.render().pages)
            for (auto& t : p.textsOf("floor")) floors << t;
        EXPECT_EQ(floors, QStringList{"FIRST FLOOR"}) << whole;
    }
}

// The command's source flattens only the fields asked, of any level and in any order,
// to what the whole flattening holds for them, a floor without lines included; asked
// for none, it has none. A field no level has is refused.
TEST_F(EnvironmentReports, SourceFlattensTheFieldsAskedAsTheWholeRows)
{
    estimate();
    masterWork(9003, "SHORING", 1);
    estimateWork("P1", 9003, 0, 3);
    floorWork("P1", 1, 9003, 1);
    de1().execute("cmdML1esc");
    const report::RowSet all = de1().flattened("cmdML1esc");
    const auto source = de1().source("cmdML1esc");
    const auto none = de1().source("cmdML1esc", false);
    de1().recordset("cmdML1esc").Close();
    const QString t = "de1_cmdML1esc";
    const QString ln = "cmdML2esc-cmdML3esc-cmdML4esc-cmdML5esc-";
    const std::vector<std::vector<QString>> cases = {
        {"ProjectName"},
        {ln + "Desc", "ProjectID"},
        {"cmdML2esc-TypeName", "cmdML2esc-cmdML3esc-Workname", "cmdML2esc-cmdML3esc-cmdML4esc-SectionName", ln + "TRate",
         "cmdML2esc-cmdML3esc-cmdML4esc-QSubTotRate"},
        {"CMDML2ESC-CMDML3ESC-WORKID", ln + "ID", "cmdML2esc-cmdML3esc-WorkID"},
    };
    bool shoring = false;
    for (const auto& fields : cases) {
        report::FetchRequest req;
        std::vector<int> cols;
        for (const QString& f : fields) {
            req.fields.push_back({t, f});
            cols.push_back(all.indexOf(t, f));
            ASSERT_GE(cols.back(), 0) << f.toStdString();
        }
        const report::RowSet got = source->fetch(req);
        ASSERT_EQ(got.rows.size(), all.rows.size());
        for (size_t r = 0; r < all.rows.size(); ++r)
            for (size_t k = 0; k < cols.size(); ++k) {
                const db::Value& want = all.rows[r][size_t(cols[k])];
                EXPECT_EQ(got.rows[r][k].type(), want.type()) << r << ' ' << fields[k].toStdString();
                EXPECT_EQ(got.rows[r][k], want) << r << ' ' << fields[k].toStdString();
                shoring = shoring || want.toString() == "SHORING";
            }
        EXPECT_TRUE(none->fetch(req).rows.empty());
    }
    EXPECT_TRUE(shoring);
    report::FetchRequest unknown;
    unknown.fields.push_back({t, "cmdML2esc-NoSuchColumn"});
    EXPECT_THROW(source->fetch(unknown), report::Error);
}

// A work without lines keeps its heading; an item entered twice prints twice with both
// costs; a Null other expense leaves the sub total empty.
TEST_F(EnvironmentReports, WorkWithoutLinesAndItemEnteredTwice)
{
    estimate();
    masterWork(9003, "SHORING", 1);
    estimateWork("P1", 9003, 0, 3);
    floorWork("P1", 1, 9003, 1, db::Value());
    floorLine("P1", 1, 9002, 2, 2.0); // sand again on the PCC
    de1().execute("cmdML1esc");
    {
        report::RowSet rows = de1().flattened("cmdML1esc");
        const int work = rows.indexOf("de1_cmdML1esc.cmdML2esc-cmdML3esc-WorkID");
        const int sub = rows.indexOf("de1_cmdML1esc.cmdML2esc-cmdML3esc-cmdML4esc-SubTotRate");
        const int id = rows.indexOf("de1_cmdML1esc.cmdML2esc-cmdML3esc-cmdML4esc-cmdML5esc-ID");
        int shoring = 0;
        for (auto& r : rows.rows)
            if (r[size_t(work)].toDouble() == 9003) {
                ++shoring;
                EXPECT_TRUE(r[size_t(sub)].isNull());
                EXPECT_TRUE(r[size_t(id)].isNull());
            }
        EXPECT_EQ(shoring, 1);
        de1().recordset("cmdML1esc").Close();
    }
    auto& f = ui::form<frmEstCr>();
    choose(f.cmbProjectID, "P1");
    Shown s;
    runtime.onModal("frmCrMLesc", [&](ui::FormBase& w) {
        s.pages = *dynamic_cast<ReportViewerForm&>(w).CRViewer1.rendered();
        pdfPages(dynamic_cast<ReportViewerForm&>(w), "CrMLescNoLines");
    });
    click(f.cmdML);
    QStringList works; // a heading repeated at the top of the next page counts once
    for (auto& w : s.texts("workName")) works << w;
    works.removeDuplicates();
    EXPECT_EQ(works, QStringList({"EXCAVATION", "SHORING", "PCC 1:4:8"}));
    EXPECT_EQ(s.joined("desc"), "CEMENT|CEMENT|SAND|SAND");
    EXPECT_EQ(s.joined("amount"), "1,500.00|2,400.00|500.00|500.00");
}

// [Rates] is read as one value: without a row the lines still print (without the
// percentage), with two rows each line prints once.
TEST_F(EnvironmentReports, RatesRowReadAsOneValue)
{
    estimate();
    for (int rows : {0, 2}) {
        SCOPED_TRACE(rows);
        gConn.execute("delete from [Rates]");
        for (int i = 0; i < rows; ++i)
            TestData::insert("Rates", {{"Rate1", 10.0 + i}, {"Rate2", 0.0}, {"Rate3", 0.0}, {"Rate4", 0.0}});
        auto& f = ui::form<frmEstCr>();
        choose(f.cmbProjectID, "P1");
        Shown s;
        runtime.onModal("frmCrMLesc", [&](ui::FormBase& w) {
            s.pages = *dynamic_cast<ReportViewerForm&>(w).CRViewer1.rendered();
        });
        click(f.cmdML);
        EXPECT_EQ(s.joined("amount"), "1,500.00|2,400.00|500.00");
        EXPECT_EQ(s.joined("fRate"), rows ? "150.00|240.00|50.00" : "");
        EXPECT_EQ(s.joined("floor"), "GROUND FLOOR|FIRST FLOOR|GROUND FLOOR");
    }
}

// The master analysis: every work from the menu, the selected work from its form, none
// when nothing is selected; an item entered twice on a work prints twice.
TEST_F(EnvironmentReports, MasterAnalysisAllWorksAndOne)
{
    masterWork(9001, "EXCAVATION", 1, 20, 2);
    masterWork(9002, "PCC 1:4:8", 2, 30);
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 1}, {"UMperUW", 0.5}});
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 1}, {"UMperUW", 0.25}});
    TestData::insert("WMaterials", {{"WorkID", 9002}, {"MaterialID", 2}, {"UMperUW", 2.0}});

    const Shown all = openViewer(runtime, "frmCrCrRaesc", nullptr, [](ReportViewerForm& v) { pdfPages(v, "CrRaesc"); });
    EXPECT_EQ(all.formula, "");
    EXPECT_EQ(all.joined("workName"), "EXCAVATION|PCC 1:4:8");
    EXPECT_EQ(all.joined("desc"), "CEMENT|CEMENT|SAND");
    EXPECT_EQ(all.joined("amt"), "5.00|2.50|20.00");
    EXPECT_EQ(all.joined("unit"), "Bag|Bag|Bag");
    EXPECT_EQ(all.joined("workUnit"), "Cum|Cum");
    // the stored build-up: XRate 22, TMac 23.5, rate 99
    const auto b = all.texts("buildUp");
    ASSERT_GE(b.size(), 12u);
    EXPECT_EQ(b[2], "22.00");
    EXPECT_EQ(b[4], "23.50");
    EXPECT_EQ(b[11], "99.00");

    auto& ra = ui::form<RAStandIn>();
    ra.cmbWorks.AddItems({"EXCAVATION", "PCC 1:4:8"}, {9001, 9002});
    ra.cmbWorks.setListIndex(1);
    const Shown one = openViewer(runtime, "frmCrCrRaesc1Work", &ra);
    EXPECT_EQ(one.formula, "{de1_cmdRAesc.WorkID} = 9002");
    EXPECT_EQ(one.joined("desc"), "SAND");
    ra.cmbWorks.setListIndex(-1);
    const Shown none = openViewer(runtime, "frmCrCrRaesc1Work", &ra);
    EXPECT_TRUE(none.texts("desc").empty());
}

// The two unit columns keep their own names, which a formula addresses.
TEST_F(EnvironmentReports, TheTwoUnitsAreAddressable)
{
    masterWork(9001, "EXCAVATION", 1);
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 1}, {"UMperUW", 0.5}});
    de1().execute("cmdRAesc_Grouping");
    report::Report r(report::environment::CrRaesc());
    r.setRows(de1().flattened("cmdRAesc_Grouping"));
    r.setSelectionFormula("{de1_cmdRAesc.A.Unit} = 'Bag' and {de1_cmdRAesc.C.Unit} = 'Cum'");
    QStringList desc;
    for (auto& p : r.render().pages)
        for (auto& t : p.textsOf("desc")) desc << t;
    EXPECT_EQ(desc, QStringList{"CEMENT"});
}

// The line band a list's frame hands back is the one the report prints, so what its
// caller sets on it (hidden, left out where a row has no line) holds.
TEST_F(EnvironmentReports, TheFramesLineBandIsTheOnePrinted)
{
    report::ReportDefinition d;
    report::Section& line = report::lists::listFrame(d, {.title = "T", .columns = {{"A", 0, 1000, report::Align::Left}}},
                                                     {{"a", "{T.A}"}});
    EXPECT_EQ(&line, d.findSection(report::lists::kLineBand));

    // a work without lines prints its heading and no empty line
    estimate();
    masterWork(9003, "SHORING", 1);
    estimateWork("P1", 9003, 0, 3);
    de1().execute("cmdML1esc");
    report::Report r(report::environment::CrMLesc());
    r.setRows(de1().flattened("cmdML1esc"));
    r.setSelectionFormula("{de1_cmdML1esc.cmdML2esc-cmdML3esc-WorkID} = 9003");
    size_t lines = 0, headings = 0;
    for (auto& p : r.render().pages) {
        lines += p.itemsOf("desc").size();
        headings += p.textsOf("workName").size();
    }
    EXPECT_EQ(headings, 1u);
    EXPECT_EQ(lines, 0u);
}

// The statements as pages, to be looked at.
TEST_F(EnvironmentReports, StatementPages)
{
    estimate();
    request("P1", 1, 1, 50);
    order("P1", 1, 1, 30);
    for (const char* v : {"frmCrMS1", "frmCrReqPnd", "frmCrOrdOut"}) {
        auto& opener = ui::form<frmRMS>();
        opener.chosen.project = "P1";
        openViewer(runtime, v, &opener, [v](ReportViewerForm& w) { pdfPages(w, QString::fromLatin1(v)); });
    }
}

} // namespace environment_test
