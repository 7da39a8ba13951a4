// The reports a launcher shows after executing their command for a project: the
// estimate compared with the measurement book, the measurement book's costs and the
// payment status, executed and shown as their launchers do, read back from the pages.
#include "ViewerFromOpener.h"

#include "core/db/Value.h"
#include "core/globals.h"
#include "reports/EnvironmentViewer.h"
#include "engine/DataEnvironment.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

using namespace viewer_test;
using report::de1;

namespace {

// The environment commands whose recordsets these reports read.
const char* const kCommands[] = {"cmdMcmp", "cmdLcmp", "cmdMLcmp", "cmdMLMB1",
                                 "cmdStat1_Grouping", "cmdStat2_Grouping", "cmdStat3_Grouping"};

// Each project prints its doe as the report date, so 4 March 2026 shows as "Date : 04-03-2026".
void project(const QString& id, const QDate& doe = QDate(2026, 3, 4))
{
    TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", "Project " + id}, {"doe", db::Value(doe)}});
}

// Fixture seeding two projects and one material, labour, machine, section, work type and work.
// Each test adds its own estimates, measurements and consumptions.
class BoundReports : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // State 1 is open. Executing a command while its recordset is open throws, so any
        // recordset left open is closed before and after each test.
        for (const char* c : kCommands)
            if (de1().recordset(c).State() == 1) de1().recordset(c).Close();
        project("P");
        // Q's date of 31 December 2025 sets it apart from P in the title and date test.
        project("Q", QDate(2025, 12, 31));
        // One material, one labour and one machine, whose IDs order them material, labour, machine
        // in the mixed comparison.
        TestData::insert("Materials", {{"MaterialID", 1}, {"Desc", "CEMENT"}, {"Unit", "Bag"}, {"Rate", 10.0}});
        TestData::insert("Labours", {{"LabourID", 100001}, {"Desc", "MASON"}, {"Unit", "Day"}, {"Wage", 400.0}});
        TestData::insert("Machines", {{"MID", 200001}, {"Desc", "MIXER"}, {"Unit", "Hr"}, {"Rate", 90.0}});
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}, {"Margin", 0.0}, {"LMargin", 10.0}});
        TestData::insert("Work Types", {{"TypeID", 1}, {"TypeName", "CONCRETE"}, {"CatID", 1}});
        TestData::insert("Works", {{"WorkID", 9001}, {"WorkName", "PCC"}, {"Unit", "Cum"}, {"TypeID", 1}});
    }
    void TearDown() override
    {
        for (const char* c : kCommands)
            if (de1().recordset(c).State() == 1) de1().recordset(c).Close();
        WindowTest::TearDown();
    }

    // Work 9001 of the project estimated 10 on the ground floor with 0.5 of cement a
    // unit (and a mason and a mixer), measured `measured` unless that is Null.
    void estimated(const QString& prj, const db::Value& measured)
    {
        TestData::insert("TP Works", {{"ProjectID", prj}, {"WorkID", 9001}, {"SlNo", 1}});
        TestData::insert("TPWork Types", {{"ProjectID", prj}, {"TypeID", 1}});
        TestData::insert("Project Works", {{"ProjectID", prj}, {"SectionID", 1}, {"WorkID", 9001}, {"Quantity", 10.0}});
        TestData::insert("WMaterials0",
                         {{"ProjectID", prj}, {"SectionID", 1}, {"WorkID", 9001}, {"MaterialID", 1}, {"UMperUW", 0.5}});
        TestData::insert("WLabours0",
                         {{"ProjectID", prj}, {"SectionID", 1}, {"WorkID", 9001}, {"LabourID", 100001}, {"ULperUW", 0.2}});
        TestData::insert("WMachines0",
                         {{"ProjectID", prj}, {"SectionID", 1}, {"WorkID", 9001}, {"MID", 200001}, {"UeperUW", 0.1}});
        if (!measured.isNull()) measuredWork(prj, measured.toDouble());
    }
    // Writes the measured counterparts of the estimated rows, in the tables suffixed 1.
    void measuredWork(const QString& prj, double qty)
    {
        TestData::insert("TP Works1", {{"ProjectID", prj}, {"WorkID", 9001}, {"SlNo", 1}, {"WorkDescription", "PCC 1:4:8"}});
        TestData::insert("TPWork Types1", {{"ProjectID", prj}, {"TypeID", 1}});
        TestData::insert("Project Works1", {{"ProjectID", prj}, {"SectionID", 1}, {"WorkID", 9001}, {"Quantity", qty}});
    }
    // Each call adds a separate consumption of cement dated 6 May 2026; two equal calls stay two
    // rows.
    void consumed(const QString& prj, double qty, double rate = 12.5)
    {
        TestData::insert("WMaterials1", {{"ProjectID", prj},
                                         {"SectionID", 1},
                                         {"WorkID", 9001},
                                         {"MaterialID", 1},
                                         {"CDate", db::Value(QDate(2026, 5, 6))},
                                         {"UMperUW", qty},
                                         {"Rate", rate}});
    }

    // As a launcher does: execute for the project, then show the report.
    Shown launch(const QString& command, const QString& window, const QString& prj, bool pdf = false)
    {
        // The command is executed for the project, then its report is opened without a caller,
        // optionally rendering PDF pages. The State checks show that closing the viewer closes the
        // command's recordset.
        LaunchedEnvironmentViewer::execute(command, prj);
        return openViewer(runtime, window, nullptr, [&](ReportViewerForm& v) {
            if (pdf) pdfPages(v, window);
        });
    }
};

} // namespace

// 0.5 analysed a unit, 8 measured, 3 and 2 consumed: 5 over 8 is 0.625 a unit.
TEST_F(BoundReports, ComparisonsWorkedByHand)
{
    estimated("P", 8.0);
    consumed("P", 3);
    consumed("P", 2);
    const Shown m = launch("cmdMcmp", "rptMcmp", "P", true);
    EXPECT_EQ(m.caption, "Material Comparison");
    EXPECT_EQ(m.joined("title"), "MATERIAL COMPARISON FOR Project P");
    EXPECT_EQ(m.joined("desc"), "CEMENT");
    // Cement: 0.5 analysed and 0.625 consumed per unit, so the difference is 0.5 − 0.625 = −0.125.
    // At two decimals these print as 0.50, 0.63 and −0.13.
    EXPECT_EQ(m.joined("uperuw1") + ' ' + m.joined("uperuw2") + ' ' + m.joined("uperuw3"), "0.50 0.63 -0.13");
    EXPECT_EQ(de1().recordset("cmdMcmp").State(), 0); // closing the window closed it

    const Shown ml = launch("cmdMLcmp", "rptMLcmp", "P", true);
    EXPECT_EQ(ml.caption, "Material & Labour Comparison");
    EXPECT_EQ(ml.joined("title"), "MATERIAL AND LABOUR COMPARISON FOR Project P");
    EXPECT_EQ(ml.joined("date"), "Date : 04-03-2026");
    // the kinds mixed in ID order: material, labour, machine
    EXPECT_EQ(ml.joined("desc"), "CEMENT|MASON|MIXER");
    // The combined report shows three decimals. Labour and machine were never consumed, so their
    // differences equal their analyses, 0.2 and 0.1.
    EXPECT_EQ(ml.joined("uperuw1"), "0.500|0.200|0.100");
    EXPECT_EQ(ml.joined("uperuw2"), "0.625|0.000|0.000");
    EXPECT_EQ(ml.joined("uperuw3"), "-0.125|0.200|0.100");

    const Shown l = launch("cmdLcmp", "rptLcmp", "P", true);
    EXPECT_EQ(l.caption, "Labour Comparison");
    EXPECT_EQ(l.joined("desc"), "MASON");
    // At two decimals, 0.2 − 0 prints as 0.20.
    EXPECT_EQ(l.joined("uperuw3"), "0.20");
}

// Nothing consumed: the difference is the analysis; nothing measured: qty2 is Null and
// the consumption is divided by 1.
TEST_F(BoundReports, NoConsumptionsAndNoMeasuredRow)
{
    estimated("P", 4.0);
    estimated("Q", db::Value());
    for (const char* prj : {"P", "Q"}) {
        SCOPED_TRACE(prj);
        // Executed directly, without a viewer, so the recordset's fields can be read.
        LaunchedEnvironmentViewer::execute("cmdMcmp", prj);
        report::DERecordset& rs = de1().recordset("cmdMcmp");
        // Descends the nested chapters to the line level, which holds the single cement line.
        report::DERecordset lines =
            rs.chapter("cmdMcmp2").chapter("cmdMcmp3").chapter("cmdMcmp4").chapter("cmdMcmp5");
        ASSERT_EQ(lines.RecordCount(), 1);
        EXPECT_EQ(lines.Fields("umperuw1").toDouble(), 0);
        EXPECT_EQ(lines.Fields("uperuw2").toDouble(), 0);
        EXPECT_EQ(lines.Fields("uperuw3").toDouble(), 0.5);
        // Only Q, which has no measured row, reads qty2 as Null.
        EXPECT_EQ(lines.Fields("qty2").isNull(), QLatin1String(prj) == QLatin1String("Q"));
        // The recordset is still open, so a second execute throws; it is then closed so the next
        // project can execute.
        EXPECT_THROW(LaunchedEnvironmentViewer::execute("cmdMcmp", prj), report::Error); // while open
        rs.Close();
    }
}

// 6 consumed at 12.50 on a work measured 4; the same record entered again is a second
// consumption of the floor.
TEST_F(BoundReports, MeasurementBookCostsWorkedByHand)
{
    // The report prints this label text as lblb1.
    gRptLabel1 = QStringLiteral("Checked by");
    estimated("P", 4.0);
    consumed("P", 6);
    const Shown one = launch("cmdMLMB1", "rptMLMB", "P");
    EXPECT_EQ(one.caption, "Material & Labour Costs");
    EXPECT_EQ(one.joined("title"), "MATERIAL AND LABOUR COST FOR Project P");
    EXPECT_EQ(one.joined("date"), "Date : 04-03-2026");
    EXPECT_EQ(one.joined("cdate"), "06-05-2026");
    // 6 consumed over 4 measured is 1.5 a unit, and 1.5 × 12.5 = 18.75 a unit; 6 consumed at 12.5
    // is 75.
    EXPECT_EQ(one.joined("uperuw") + ' ' + one.joined("urate") + ' ' + one.joined("tqty") + ' ' + one.joined("trate"),
              "1.50 18.75 6.00 75.00");
    EXPECT_EQ(one.joined("lblb1"), "Checked by");

    // A second identical consumption adds a row rather than adding to the first.
    consumed("P", 6);
    const Shown twice = launch("cmdMLMB1", "rptMLMB", "P", true);
    EXPECT_EQ(twice.joined("trate"), "75.00|75.00");
    // Two rows of 75 sum to 150, and the unit cost of 18.75 taken twice gives 37.50.
    EXPECT_EQ(twice.joined("sumTRate5"), "150.00");
    EXPECT_EQ(twice.joined("sumURate"), "37.50");
    EXPECT_EQ(twice.joined("sumTRate1"), "150.00");
}

// Measured 0: the quantity per unit of work is the consumption itself.
TEST_F(BoundReports, MeasuredZeroTakesTheConsumption)
{
    estimated("P", 0.0);
    consumed("P", 6);
    const Shown s = launch("cmdMLMB1", "rptMLMB", "P");
    EXPECT_EQ(s.joined("uperuw"), "6.00");
    EXPECT_EQ(s.joined("tqty"), "6.00");
}

// Each showing carries its own project; an unknown one keeps the layout's texts.
TEST_F(BoundReports, TitleAndDateOfEachShowing)
{
    estimated("P", 4.0);
    estimated("Q", 2.0);
    const Shown p = launch("cmdMLMB1", "rptMLMB", "P");
    const Shown q = launch("cmdMLMB1", "rptMLMB", "Q");
    EXPECT_EQ(p.joined("title"), "MATERIAL AND LABOUR COST FOR Project P");
    EXPECT_EQ(q.joined("title"), "MATERIAL AND LABOUR COST FOR Project Q");
    EXPECT_EQ(q.joined("date"), "Date : 31-12-2025");
    // No project row exists for NONE, so the title and date keep the layout's texts and no floor
    // prints.
    const Shown none = launch("cmdMLMB1", "rptMLMB", "NONE");
    EXPECT_EQ(none.joined("title"), "ABSTRACT OF ESTIMATE FOR A");
    EXPECT_EQ(none.joined("date"), "Date :");
    EXPECT_EQ(none.joined("floor"), "");
    // Seven separators mean that eight heading items still print without data.
    EXPECT_EQ(none.joined("heading").count(u'|'), 7); // the headings still print
}

// Two receptions and two payments sum each; a supplier and a contractor of one ID each
// show only their own payment; a party without payments prints nothing under Payed.
TEST_F(BoundReports, PaymentStatus)
{
    // Supplier X1 and contractor X1 share an ID; each payment's AccountType tells them apart.
    TestData::insert("Suppliers", {{"SupplierID", "X1"}, {"CName", "SUPPLIER X"}});
    TestData::insert("Contractors", {{"ContractorID", "X1"}, {"CName", "CONTRACTOR X"}});
    TestData::insert("Contractors", {{"ContractorID", "C2"}, {"CName", "CONTRACTOR Y"}});
    // Supplier X1 bought 100 + 50 = 150 in all.
    TestData::insert("Purchase", {{"PurchaseID", 1}, {"ProjectID", "P"}, {"SupplierID", "X1"}, {"Net", 100.0}});
    TestData::insert("Purchase", {{"PurchaseID", 2}, {"ProjectID", "P"}, {"SupplierID", "X1"}, {"Net", 50.0}});
    TestData::insert("CB", {{"CBID", 1}, {"ProjectID", "P"}, {"ContractorID", "X1"}, {"Net", 500.0}});
    TestData::insert("CB", {{"CBID", 2}, {"ProjectID", "P"}, {"ContractorID", "C2"}, {"Net", 70.0}});
    TestData::insert("SB", {{"SBID", 1}, {"ProjectID", "P"}, {"ContractorID", "X1"}, {"Net", 300.0}});
    int voucher = 0;
    // Each payment goes to account X1 and takes the next voucher number, starting from 1.
    auto pay = [&](const char* type, double amount) {
        TestData::insert("Payments", {{"ProjectID", "P"},
                                      {"VoucherNo", ++voucher},
                                      {"AccountType", type},
                                      {"AccountID", "X1"},
                                      {"Amount", amount}});
    };
    pay("Suppliers", 30);
    pay("Suppliers", 20);
    pay("Contractors", 200);

    const Shown s = launch("cmdStat1_Grouping", "rptPayStat1", "P", true);
    EXPECT_EQ(s.caption, "Paymet Status");
    EXPECT_EQ(s.joined("title"), "PAYMENT STATUS - SUPPLIERS");
    EXPECT_EQ(s.joined("projectID"), "P");
    // 150 bought against 30 + 20 = 50 paid under Suppliers; the 200 paid under Contractors is not
    // counted here.
    EXPECT_EQ(s.joined("cname") + ' ' + s.joined("totamt") + ' ' + s.joined("totamtpayed"), "SUPPLIER X 150.00 50.00");
    EXPECT_EQ(de1().recordset("cmdStat1_Grouping").State(), 0);

    const Shown c = launch("cmdStat2_Grouping", "rptPayStat2", "P", true);
    EXPECT_EQ(c.joined("title"), "PAYMENT STATUS -  CONTRACTORS");
    // C2 sorts before X1, so CONTRACTOR Y comes first.
    EXPECT_EQ(c.joined("cname"), "CONTRACTOR Y|CONTRACTOR X"); // by ID
    EXPECT_EQ(c.joined("totamt"), "70.00|500.00");
    EXPECT_EQ(c.joined("totamtpayed"), "200.00"); // Y paid nothing and prints nothing
    // 70 + 500 = 570 billed, and 200 paid, all of it to X.
    EXPECT_EQ(c.joined("sumTotamt") + ' ' + c.joined("sumTotamtpayed"), "570.00 200.00");

    const Shown sub = launch("cmdStat3_Grouping", "rptPayStat3", "P", true);
    EXPECT_EQ(sub.joined("title"), "PAYMENT STATUS - SUB CONTRACTORS");
    // X1's sub-contract bill of 300 is set against the same 200 paid under Contractors.
    EXPECT_EQ(sub.joined("totamt") + ' ' + sub.joined("totamtpayed"), "300.00 200.00");

    // Re-executed without a viewer to read the single supplier's stat field from its chapter.
    LaunchedEnvironmentViewer::execute("cmdStat1_Grouping", "P");
    report::DERecordset& rs = de1().recordset("cmdStat1_Grouping");
    report::DERecordset parties = rs.chapter("cmdStat1");
    ASSERT_EQ(parties.RecordCount(), 1);
    EXPECT_EQ(parties.Fields("stat").toDouble(), 100);
    rs.Close();
}
