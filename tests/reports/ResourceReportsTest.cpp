// The material and labour estimates of a project and the measurement book's statements of
// what was consumed, opened from their criteria windows as their buttons open them: which
// window each option reaches, which rows each prints and what they add up to.
#include "ViewerFromOpener.h"

#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

using namespace viewer_test;

namespace resource_reports_test {

// Copies the viewer's texts into a QStringList so a test can call contains() on them.
QStringList list(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()); }

// The words of one kind of line: materials or labours.
struct ItemTables {
    const char* master;   // Materials, Labours
    const char* id;       // MaterialID, LabourID
    const char* rate;     // Rate, Wage
    const char* estimate; // WMaterials0, WLabours0
    const char* perUnit;  // UMperUW, ULperUW
    // The per-project rate table, PMaterials or PLabours; a row here stands in front of the master
    // rate.
    const char* projectRates;
    const char* consumed; // WMaterials1, WLabours1
};

// These two instances are the only ones the tests use. Tests tell the kinds apart by comparing a
// pointer with &kMaterials.
const ItemTables kMaterials{"Materials", "MaterialID", "Rate", "WMaterials0", "UMperUW", "PMaterials", "WMaterials1"};
const ItemTables kLabours{"Labours", "LabourID", "Wage", "WLabours0", "ULperUW", "PLabours", "WLabours1"};

// Each helper below inserts one row into the table its name suggests. Columns it does not name are
// left out of the row.
void project(const QString& id, const QString& name)
{
    TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", name}});
}
void floor(const QString& prj, int section) { TestData::insert("Project Sections", {{"ProjectID", prj}, {"SectionID", section}}); }
// quantity is a db::Value, so a test can pass db::Value() to store a work that has no quantity.
void work(const QString& prj, int section, int workID, int slNo, db::Value quantity)
{
    TestData::insert("Project Works", {{"ProjectID", prj},
                                       {"SectionID", section},
                                       {"WorkID", workID},
                                       {"SlNo", slNo},
                                       {"BDesc", QStringLiteral("Work %1 brief").arg(workID)},
                                       {"Quantity", quantity}});
}
void item(const ItemTables& t, int id, const QString& desc, double masterRate)
{
    TestData::insert(t.master, {{t.id, id}, {"Desc", desc}, {"Unit", "Bag"}, {t.rate, masterRate}});
}
void projectRate(const ItemTables& t, const QString& prj, int id, double rate)
{
    TestData::insert(t.projectRates, {{"ProjectID", prj}, {t.id, id}, {t.rate, rate}});
}
// perUnit may be db::Value(), which leaves the line without a quantity per unit.
void line(const ItemTables& t, const QString& prj, int section, int workID, int id, db::Value perUnit)
{
    TestData::insert(t.estimate,
                     {{"ProjectID", prj}, {"SectionID", section}, {"WorkID", workID}, {t.id, id}, {t.perUnit, perUnit}});
}

// ContractorID is added only when a contractor is given. Floor 2 of P1 therefore has no contractor
// column at all.
void measured(const QString& prj, int section, int workID, double quantity, const QString& contractor = {})
{
    std::vector<std::pair<QString, db::Value>> row{{"ProjectID", prj},     {"SectionID", section}, {"WorkID", workID},
                                                   {"SlNo", 1},            {"BDesc", "Measured brick work"},
                                                   {"Quantity", quantity}};
    if (!contractor.isEmpty()) row.push_back({"ContractorID", contractor});
    TestData::insert("Project Works1", row);
}
// The consumption date takes the section number as its day, so floor 1 prints 01-03-2009 and floor
// 2 prints 02-03-2009. A section above 28 would give an invalid March date only past 31.
void consumed(const ItemTables& t, const QString& prj, int section, int workID, int id, double quantity, double rate)
{
    TestData::insert(t.consumed, {{"ProjectID", prj},
                                  {"SectionID", section},
                                  {"WorkID", workID},
                                  {t.id, id},
                                  {"CDate", db::Value(QDate(2009, 3, section))},
                                  {t.perUnit, quantity},
                                  {t.rate, rate}});
}

// Work 9001 measures 10 on floor 1 and 20 on floor 2 of P1. Item 1 is analysed at 0.5
// and 0.4 and has the project rate 350; item 2 is 0.125 on floor 1, with no project
// rate and the master rate 20. P2 and O'NEIL have rows of their own.
class ResourceReports : public WindowTest {
protected:
    // Builds the shared data every test starts from, on top of the window test's own setup. The
    // section names 1 and 2 are the floor captions the reports print. The three projects each get
    // floors 1 and 2.
    void SetUp() override
    {
        WindowTest::SetUp();
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "Ground Floor"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "First Floor"}});
        TestData::insert("Works", {{"WorkID", 9001}, {"WorkName", "Brick work"}, {"Unit", "Cum"}});
        project("P1", "Project One");
        project("P2", "Project Two");
        project("O'NEIL", "O'Neil House");
        for (const char* p : {"P1", "P2", "O'NEIL"})
            for (int s : {1, 2}) floor(p, s);
        work("P1", 1, 9001, 1, 10.0);
        work("P1", 2, 9001, 1, 20.0);
        // P2 measures 100 on the same work, so a report that let other projects' rows through
        // would change P1's totals.
        work("P2", 1, 9001, 1, 100.0);
        work("O'NEIL", 2, 9001, 1, 3.0);
        for (const ItemTables* t : {&kMaterials, &kLabours}) {
            item(*t, 1, t == &kMaterials ? "CEMENT" : "MASON", 300);
            item(*t, 2, t == &kMaterials ? "SAND" : "HELPER", 20);
            projectRate(*t, "P1", 1, 350);
            // P2's rate 999 for item 1 must never reach P1 or O'NEIL. O'NEIL is then priced at the
            // master rate 300.
            projectRate(*t, "P2", 1, 999);
            line(*t, "P1", 1, 9001, 1, 0.5);
            line(*t, "P1", 2, 9001, 1, 0.4);
            line(*t, "P1", 1, 9001, 2, 0.125);
            line(*t, "P2", 1, 9001, 1, 1.0);
            // O'NEIL has a quote in its ID, so the selection formula must double it.
            line(*t, "O'NEIL", 2, 9001, 1, 2.0);
        }
        // the measurement book: 4 consumed at 50 on floor 1, where C1 executes the work
        // under his quote in tender T1; 2 at 50 on floor 2, where no contractor is set
        TestData::insert("Contractors", {{"ContractorID", "C1"}, {"CName", "O'Brien Builders"}});
        TestData::insert("PTenders", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"TName", "Main works"}});
        // This is the tender rate that the per-work statement prints as "Quoted Rate: 480.00" on
        // floor 1, where C1 executes the work.
        TestData::insert("PTRates", {{"ProjectID", "P1"}, {"TenderID", "T1"}, {"ContractorID", "C1"}, {"WorkID", 9001},
                                     {"SectionID", 1}, {"ItemRate", 500.0}, {"QuoteRate", 480.0}});
        measured("P1", 1, 9001, 10, "C1");
        measured("P1", 2, 9001, 20);
        // P2's measurement and its 7 consumed at 50 are kept out of P1's statement total of 330.
        measured("P2", 1, 9001, 5, "C1");
        for (const ItemTables* t : {&kMaterials, &kLabours}) {
            // P1's statement lines are 4 at 50 = 200 and 2 at 50 = 100 for item 1, and 1.5 at 20 =
            // 30 for item 2. They total 330.
            consumed(*t, "P1", 1, 9001, 1, 4, 50);
            consumed(*t, "P1", 2, 9001, 1, 2, 50);
            consumed(*t, "P1", 1, 9001, 2, 1.5, 20);
            consumed(*t, "P2", 1, 9001, 1, 7, 50);
        }
    }

    // Estimates come from frmEstCr, the default. Statements pass frmEstCr1. The project ID is
    // typed into that form's combo, and openViewer then opens the named viewer with the form as
    // its opener.
    template <class Criteria = frmEstCr>
    Shown show(const QString& viewer, const QString& project)
    {
        auto& f = ui::form<Criteria>();
        f.cmbProjectID.setText(project);
        return openViewer(runtime, viewer, &f);
    }
};

// Selects which group of expectations a window's rows are checked against.
enum class Arr { PerItem, PerWork, Summary };

// Holds a viewer window's form name, the caption it must show exactly as written, its arrangement
// and its item kind.
struct Window {
    const char* name;
    const char* caption;
    Arr arrangement;
    const ItemTables* tables;
};

// These are the six estimate viewers that frmEstCr opens.
const Window kEstimates[] = {
    {"frmCrProjectMaterials", "Material Estimate", Arr::PerItem, &kMaterials},
    {"frmCrProjectMaterialsW", "Material Estimate", Arr::PerWork, &kMaterials},
    {"frmCrProjectMaterialsB", "Material Estimate", Arr::Summary, &kMaterials},
    {"frmCrProjectLabours", "Labour Estimate", Arr::PerItem, &kLabours},
    {"frmCrProjectLaboursW", "Labour Estimate", Arr::PerWork, &kLabours},
    {"frmCrProjectLaboursB", "Labour Estimate", Arr::Summary, &kLabours},
};

// These are the six measurement-book viewers that frmEstCr1 opens. Their captions differ in case,
// and the captions are compared exactly.
const Window kStatements[] = {
    {"frmCrMM", "Material Wise", Arr::PerItem, &kMaterials}, {"frmCrMW", "Work wise", Arr::PerWork, &kMaterials},
    {"frmCrMS", "Summary", Arr::Summary, &kMaterials},       {"frmCrLM", "Labourwise", Arr::PerItem, &kLabours},
    {"frmCrLW", "Work Wise", Arr::PerWork, &kLabours},       {"frmCrLS", "Summary", Arr::Summary, &kLabours},
};

} // namespace resource_reports_test

using namespace resource_reports_test;

TEST_F(ResourceReports, EachEstimatePricesItsLinesAtTheProjectRateOrTheMasterRateAndAddsThePrintedAmounts)
{
    // Sets the global footer texts that every viewer prints. An empty gFooter2 prints as an empty
    // footer2.
    gFooter1 = QStringLiteral("Hillside Builders, Pune");
    gFooter2 = QString();
    for (const Window& w : kEstimates) {
        SCOPED_TRACE(w.name);
        const Shown s = show(w.name, "P1");
        EXPECT_EQ(s.caption, w.caption);
        EXPECT_EQ(s.joined("footer1"), "Hillside Builders, Pune");
        EXPECT_EQ(s.joined("footer2"), "");
        EXPECT_TRUE(s.maximized);
        EXPECT_TRUE(s.sizable);
        EXPECT_TRUE(s.zoom100);
        EXPECT_EQ(s.joined("projectName"), "Project One");
        // The total is 10×0.5 = 5 at the project rate 350, giving 1,750. Add 20×0.4 = 8 at 350,
        // giving 2,800. Add 10×0.125 = 1.25 at the master rate 20, giving 25. That makes 4,575.
        EXPECT_EQ(s.joined("total"), "4,575.00");
        const QString first = w.tables == &kMaterials ? "CEMENT" : "MASON";
        const QString second = w.tables == &kMaterials ? "SAND" : "HELPER";
        switch (w.arrangement) {
        case Arr::PerItem:
            EXPECT_EQ(s.joined("item"), first + "|" + second);
            EXPECT_EQ(s.joined("floor"), "Ground Floor|First Floor|Ground Floor");
            EXPECT_EQ(s.joined("workQuantity"), "10.00|20.00|10.00");
            EXPECT_EQ(s.joined("quantity"), "5.00|8.00|1.25");
            EXPECT_EQ(s.joined("rate"), "350.00|350.00|20.00");
            EXPECT_EQ(s.joined("amount"), "1,750.00|2,800.00|25.00");
            // Item 1's two lines add to 5+8 = 13 and 1,750+2,800 = 4,550.
            EXPECT_EQ(s.joined("itemQuantity"), "13.00|1.25");
            EXPECT_EQ(s.joined("itemAmount"), "4,550.00|25.00");
            break;
        case Arr::PerWork:
            EXPECT_EQ(s.joined("floor"), "Ground Floor|First Floor");
            EXPECT_EQ(s.joined("work"), "Work 9001 brief|Work 9001 brief");
            EXPECT_EQ(s.joined("workQuantity"), "Quantity: 10.00 Cum|Quantity: 20.00 Cum");
            EXPECT_EQ(s.joined("item"), first + "|" + second + "|" + first);
            EXPECT_EQ(s.joined("perUnit"), "0.500|0.125|0.400");
            EXPECT_EQ(s.joined("quantity"), "5.00|1.25|8.00");
            EXPECT_EQ(s.joined("amount"), "1,750.00|25.00|2,800.00");
            // Floor 1 holds CEMENT 1,750 plus SAND 25, which is 1,775. Floor 2 holds only CEMENT,
            // at 2,800.
            EXPECT_EQ(s.joined("workAmount"), "1,775.00|2,800.00");
            EXPECT_EQ(s.joined("floorAmount"), "1,775.00|2,800.00");
            break;
        case Arr::Summary:
            EXPECT_EQ(s.joined("item"), first + "|" + second);
            EXPECT_EQ(s.joined("quantity"), "13.00|1.25");
            EXPECT_EQ(s.joined("rate"), "350.00|20.00");
            EXPECT_EQ(s.joined("amount"), "4,550.00|25.00");
            break;
        }
    }
}

// Walks the viewer's group tree while the window is open and writes it out flat. Works are
// indented under their floor, and a work may have no children of its own.
TEST_F(ResourceReports, TheGroupTreeOfAWorkwiseReportNamesEachFloorAndEachOfItsWorksOnce)
{
    for (const char* window : {"frmCrProjectMaterialsW", "frmCrProjectLaboursW"}) {
        SCOPED_TRACE(window);
        auto& f = ui::form<frmEstCr>();
        f.cmbProjectID.setText("P1");
        QStringList tree;
        openViewer(runtime, window, &f, [&](ReportViewerForm& v) {
            for (const report::GroupNode& floorNode : v.CRViewer1.groupTree()) {
                tree << floorNode.caption;
                for (const report::GroupNode& workNode : floorNode.children) {
                    tree << "  " + workNode.caption;
                    EXPECT_TRUE(workNode.children.empty());
                }
            }
        });
        // Work 9001 appears once under each floor, even though floor 1 has two item lines for it.
        EXPECT_EQ(tree, QStringList({"Ground Floor", "  Work 9001 brief", "First Floor", "  Work 9001 brief"}));
    }
}

TEST_F(ResourceReports, AQuotedProjectIDSelectsItsOwnRowsAndAnUnknownOneNone)
{
    for (const Window& w : kEstimates) {
        SCOPED_TRACE(w.name);
        const Shown own = show(w.name, "O'NEIL");
        EXPECT_EQ(own.joined("projectName"), "O'Neil House");
        // 3 x 2 at the master rate 300: the other projects' rates do not reach it
        EXPECT_EQ(own.joined("amount"), "1,800.00");
        EXPECT_EQ(own.joined("total"), "1,800.00");
        // The apostrophe in O'NEIL is doubled inside the quoted literal of the selection formula.
        EXPECT_EQ(own.formula, "{Projects.ProjectID} = 'O''NEIL'");

        // An ID that matches no project leaves the viewer with no item or amount lines.
        const Shown none = show(w.name, "NOPE");
        EXPECT_TRUE(none.texts("amount").empty());
        EXPECT_TRUE(none.texts("item").empty());
    }
}

TEST_F(ResourceReports, ALineWhoseDescribingRowsAreGoneStillPrintsAndCountsAndANullCountsNothing)
{
    // P3's rows each lack a row they refer to. There is no section name for floor 7, and work 8000
    // has no master row.
    project("P3", "Project Three");
    floor("P3", 7); // no name in [Sections]
    work("P3", 7, 8000, 1, 4.0); // no master work
    // Work 9001 on P3 has a null quantity, so the item-2 line at 1.0 has no quantity to multiply.
    work("P3", 7, 9001, 2, db::Value());
    for (const ItemTables* t : {&kMaterials, &kLabours}) {
        // Item 99 has a project rate but no master row. The item column then prints the kind's
        // word and the ID, as "Material 99" or "Labour 99".
        projectRate(*t, "P3", 99, 10); // no master row
        line(*t, "P3", 7, 8000, 99, 0.5);
        line(*t, "P3", 7, 8000, 1, db::Value()); // no quantity per unit
        line(*t, "P3", 7, 9001, 2, 1.0);          // the work has no quantity
    }
    for (const Window& w : kEstimates) {
        SCOPED_TRACE(w.name);
        const Shown s = show(w.name, "P3");
        const QString word = w.tables == &kMaterials ? "Material 99" : "Labour 99";
        EXPECT_TRUE(list(s.texts("item")).contains(word)) << s.joined("item").toStdString();
        // Only the item-99 line counts: 4×0.5 = 2 at 10, which is 20. The null quantity per unit
        // and the null work quantity add nothing.
        EXPECT_EQ(s.joined("total"), "20.00");
        // 4 x 0.5 at 10; the empty quantities and their amounts print empty
        EXPECT_EQ(s.joined("amount"), "20.00");
        EXPECT_EQ(s.joined("quantity"), "2.00");
    }
}

namespace resource_reports_test {

// Pairs an option button and a command button of a criteria form with the viewer that clicking
// them opens.
struct Route {
    const char* option;
    const char* button;
    const char* window;
};

// Holds one criteria form, its six routes, the two cmbPrice entries tried on each route, and the
// project total the pages must contain.
struct Criteria {
    ui::FormBase* form;
    std::vector<Route> routes;
    QStringList rates; // two rate columns
    QString total;     // the project's total in every window
};

// Finds a control of the form by name and casts it to the control type the caller names.
template <class T>
T& control(ui::FormBase& f, const char* name)
{
    return *dynamic_cast<T*>(f.control(QString::fromLatin1(name)));
}

std::vector<Criteria> criteriaWindows()
{
    // Each criteria form uses the same option and button names but reaches a different set of
    // viewers. Its total is 4,575 for the estimates and 330 for the statements.
    return {{&ui::form<frmEstCr>(),
             {{"optMMwise", "cmdMat", "frmCrProjectMaterials"},
              {"optMWwise", "cmdMat", "frmCrProjectMaterialsW"},
              {"OptMS", "cmdMat", "frmCrProjectMaterialsB"},
              {"optLLwise", "cmdLab", "frmCrProjectLabours"},
              {"optLWwise", "cmdLab", "frmCrProjectLaboursW"},
              {"OptLS", "cmdLab", "frmCrProjectLaboursB"}},
             {"Market Rate", "Without Rate"},
             "4,575.00"},
            {&ui::form<frmEstCr1>(),
             {{"optMMwise", "cmdMat", "frmCrMM"},
              {"optMWwise", "cmdMat", "frmCrMW"},
              {"OptMS", "cmdMat", "frmCrMS"},
              {"optLLwise", "cmdLab", "frmCrLM"},
              {"optLWwise", "cmdLab", "frmCrLW"},
              {"OptLS", "cmdLab", "frmCrLS"}},
             {"Item Rate", "Without Rate"},
             "330.00"}};
}

} // namespace resource_reports_test

TEST_F(ResourceReports, EachOptionOfBothCriteriaOpensItsWindowWhateverTheRateColumn)
{
    for (const Criteria& c : criteriaWindows()) {
        ui::FormBase& f = *c.form;
        SCOPED_TRACE(f.Name().toStdString());
        // choose() picks P1 in the combo. The later tests set the text directly.
        choose(control<ui::ComboBox>(f, "cmbProjectID"), "P1");
        for (const Route& r : c.routes) {
            SCOPED_TRACE(r.window);
            auto& button = control<ui::CommandButton>(f, r.button);
            EXPECT_TRUE(button.Enabled());
            // The option is clicked once, before both rate settings, so the button runs with the
            // same option for each.
            click(control<ui::OptionButton>(f, r.option));
            QStringList printed;
            for (const QString& rate : c.rates) {
                control<ui::ComboBox>(f, "cmbPrice").setText(rate);
                QString caller;
                runtime.onModal(r.window, [&](ui::FormBase& v) {
                    // Records which form the viewer saw as its opener through gCaller. An empty
                    // name means none was set.
                    caller = gCaller ? gCaller->Name() : QString();
                    const auto& pages = *dynamic_cast<ReportViewerForm&>(v).CRViewer1.rendered();
                    QStringList all;
                    for (auto& p : pages.pages) all << list(p.texts());
                    printed << all.join(u'|');
                });
                // The modal-run count is taken before the click, so mid() compares only the runs
                // that this click caused. It must be exactly one, the route's viewer.
                const qsizetype before = runtime.modalRuns().size();
                click(button);
                EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{r.window});
                EXPECT_EQ(caller, f.Name());
            }
            ASSERT_EQ(printed.size(), 2);
            // Both rate columns must print the same pages, and those pages must contain the
            // project total.
            EXPECT_EQ(printed[0], printed[1]);
            EXPECT_TRUE(printed[0].contains(c.total)) << printed[0].toStdString();
        }
        // with no option of a group chosen the summary opens
        for (const Route& r : c.routes) control<ui::OptionButton>(f, r.option).setValue(false);
        // After every option is cleared, only OptMS and OptLS are clicked. They are the only names
        // starting with "Opt", since startsWith is case-sensitive. The check is that the button
        // still opens the summary viewer.
        for (const Route& r : c.routes) {
            if (QString::fromLatin1(r.option).startsWith("Opt")) {
                runtime.onModal(r.window, [](ui::FormBase&) {});
                const qsizetype before = runtime.modalRuns().size();
                click(control<ui::CommandButton>(f, r.button));
                EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{r.window});
            }
        }
    }
}

TEST_F(ResourceReports, ABlankProjectIsRefusedByTheButtonsOfBothCriteria)
{
    for (const Criteria& c : criteriaWindows()) {
        ui::FormBase& f = *c.form;
        SCOPED_TRACE(f.Name().toStdString());
        auto& project = control<ui::ComboBox>(f, "cmbProjectID");
        // A project made only of spaces is refused like an empty one.
        project.setText(QStringLiteral("  "));
        for (const char* b : {"cmdMat", "cmdLab"}) {
            // Focus is moved to cancel first. That way the check below shows the refused click put
            // focus back on the project combo.
            control<ui::CommandButton>(f, "cmdCancel").SetFocus();
            runtime.expectMessage("Please select a Project.");
            click(control<ui::CommandButton>(f, b));
            EXPECT_EQ(runtime.focused(), &project);
        }
    }
    // Neither form opened a viewer for any refused click.
    EXPECT_TRUE(runtime.modalRuns().isEmpty());
}

TEST_F(ResourceReports, EachStatementPricesWhatWasConsumedAtItsOwnRateWithOrWithoutAContractor)
{
    for (const Window& w : kStatements) {
        SCOPED_TRACE(w.name);
        // The second footer is set on each pass and must print unchanged in every statement.
        gFooter2 = QStringLiteral("Phone 020-2555 1234");
        const Shown s = show<frmEstCr1>(w.name, "P1");
        EXPECT_EQ(s.caption, w.caption);
        EXPECT_EQ(s.joined("footer2"), "Phone 020-2555 1234");
        EXPECT_TRUE(s.maximized);
        EXPECT_TRUE(s.sizable);
        EXPECT_TRUE(s.zoom100);
        EXPECT_EQ(s.formula, "{Projects.ProjectID} = 'P1'");
        EXPECT_EQ(s.joined("projectName"), "Project One");
        // the quantity consumed on the line at its rate: 4 at 50, whatever the work measures
        EXPECT_EQ(s.joined("total"), "330.00");
        switch (w.arrangement) {
        case Arr::PerItem:
            EXPECT_EQ(s.joined("floor"), "Ground Floor|First Floor|Ground Floor");
            // The dates are day-month-year, each taken from the floor number given to consumed().
            EXPECT_EQ(s.joined("date"), "01-03-2009|02-03-2009|01-03-2009");
            EXPECT_EQ(s.joined("quantity"), "4.00|2.00|1.50");
            EXPECT_EQ(s.joined("amount"), "200.00|100.00|30.00");
            EXPECT_EQ(s.joined("itemQuantity"), "6.00|1.50");
            EXPECT_EQ(s.joined("itemAmount"), "300.00|30.00");
            break;
        case Arr::PerWork:
            EXPECT_EQ(s.joined("workQuantity"), "Quantity: 10.00 Cum|Quantity: 20.00 Cum");
            // Floor 2 has no contractor, so the label prints with an empty ID and name. The tender
            // and quoted rate likewise print with nothing after them.
            EXPECT_EQ(s.joined("contractor"), "Contractor: C1 O'Brien Builders|Contractor:  ");
            EXPECT_EQ(s.joined("tender"), "Tender: T1 Main works|Tender:  ");
            EXPECT_EQ(s.joined("quoteRate"), "Quoted Rate: 480.00|Quoted Rate: ");
            // Floor 1 prints item 1's 200 and item 2's 30 before floor 2's 100, giving work totals
            // of 230 and 100.
            EXPECT_EQ(s.joined("amount"), "200.00|30.00|100.00");
            EXPECT_EQ(s.joined("workAmount"), "230.00|100.00");
            break;
        case Arr::Summary:
            EXPECT_EQ(s.joined("quantity"), "6.00|1.50");
            EXPECT_EQ(s.joined("rate"), "50.00|20.00");
            EXPECT_EQ(s.joined("amount"), "300.00|30.00");
            break;
        }
        // The same statement opened for an unknown project prints no amounts.
        const Shown none = show<frmEstCr1>(w.name, "NOPE");
        EXPECT_TRUE(none.texts("amount").empty());
    }
}

// A contractor who quoted the same work on the same floor in two tenders: each consumption
// prints once, with the quote of the tender awarded to him, else of the lowest tender still
// there (a deleted tender's rates stay behind).
TEST_F(ResourceReports, AWorkQuotedInTwoTendersPrintsEachConsumptionOnceWithOneQuote)
{
    // Each case builds its own project, so the four cases are checked side by side from one shared
    // set of rows.
    const struct {
        const char* what;
        const char* project;
        const char* tender;    // the second tender, beside T1 (never awarded)
        const char* awardedTo; // of the second tender; empty: not awarded
        const char* shown;     // the tender printed
        const char* quote;
        // Only the P8 case sets this field. Its second tender's row is then never inserted, while
        // its rates still are.
        bool deleted = false; // the second tender, its rates left behind
    } cases[] = {
        {"the later tender awarded to him", "P5", "T2", "C1", "Tender: T2 Second call", "Quoted Rate: 470.00"},
        {"the later tender awarded to another", "P6", "T2", "C9", "Tender: T1 Main works", "Quoted Rate: 480.00"},
        {"an earlier tender, none awarded", "P7", "T0", "", "Tender: T0 Second call", "Quoted Rate: 470.00"},
        {"an earlier tender since deleted", "P8", "T0", "", "Tender: T1 Main works", "Quoted Rate: 480.00", true},
    };
    for (auto& c : cases) {
        project(c.project, c.what);
        floor(c.project, 1);
        measured(c.project, 1, 9001, 10, "C1");
        TestData::insert("PTenders", {{"ProjectID", c.project}, {"TenderID", "T1"}, {"TName", "Main works"}});
        std::vector<std::pair<QString, db::Value>> second{
            {"ProjectID", c.project}, {"TenderID", c.tender}, {"TName", "Second call"}};
        // An empty awardedTo leaves ContractorID out, so that tender is not awarded to anyone.
        if (*c.awardedTo) second.push_back({"ContractorID", c.awardedTo});
        if (!c.deleted) TestData::insert("PTenders", second);
        // Rates go in for T1 and the second tender even when the second tender's own row was
        // skipped. T1 quotes 480 and the other tender 470.
        for (const char* tender : {"T1", c.tender})
            TestData::insert("PTRates", {{"ProjectID", c.project}, {"TenderID", tender}, {"ContractorID", "C1"},
                                         {"WorkID", 9001}, {"SectionID", 1}, {"ItemRate", 500.0},
                                         {"QuoteRate", QString(tender) == "T1" ? 480.0 : 470.0}});
        for (const ItemTables* t : {&kMaterials, &kLabours}) {
            consumed(*t, c.project, 1, 9001, 1, 4, 50);
            consumed(*t, c.project, 1, 9001, 2, 1.5, 20);
        }
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Window& w : kStatements) {
            SCOPED_TRACE(w.name);
            const Shown s = show<frmEstCr1>(w.name, c.project);
            // Two tenders quoting the same work and floor must not duplicate a consumption. The
            // result is 4 at 50 = 200 and 1.5 at 20 = 30, only once each.
            EXPECT_EQ(s.joined("amount"), "200.00|30.00");
            EXPECT_EQ(s.joined("total"), "230.00");
            if (w.arrangement == Arr::PerItem) {
                EXPECT_EQ(s.joined("itemQuantity"), "4.00|1.50");
            }
            if (w.arrangement == Arr::Summary) {
                EXPECT_EQ(s.joined("quantity"), "4.00|1.50");
            }
            if (w.arrangement == Arr::PerWork) {
                EXPECT_EQ(s.joined("contractor"), "Contractor: C1 O'Brien Builders");
                // P5 shows T2, the tender awarded to C1. P6 shows T1 because T2 went to C9. P7
                // shows T0, which comes before T1. P8 shows T1 because T0's row is gone.
                EXPECT_EQ(s.joined("tender"), c.shown);
                EXPECT_EQ(s.joined("quoteRate"), c.quote);
                EXPECT_EQ(s.joined("workAmount"), "230.00");
            }
        }
    }
}

TEST_F(ResourceReports, ASummaryShowsARateOnlyWhereOneHoldsAndALineWithoutARateCountsNothing)
{
    project("P4", "Project Four");
    floor("P4", 1);
    measured("P4", 1, 9001, 10);
    for (const ItemTables* t : {&kMaterials, &kLabours}) {
        consumed(*t, "P4", 1, 9001, 1, 2, 50);
        // Item 1 is consumed at two different rates, 2 at 50 and 3 at 60. Its summed quantity 5
        // has no single rate to print.
        consumed(*t, "P4", 1, 9001, 1, 3, 60);
        // This row gives no rate column. Item 2's quantity of 1 prints, but it brings no amount.
        TestData::insert(t->consumed, {{"ProjectID", "P4"}, {"SectionID", 1}, {"WorkID", 9001}, {t->id, 2},
                                       {t->perUnit, 1.0}});
    }
    for (const char* window : {"frmCrMS", "frmCrLS"}) {
        SCOPED_TRACE(window);
        const Shown s = show<frmEstCr1>(window, "P4");
        EXPECT_EQ(s.joined("quantity"), "5.00|1.00");
        EXPECT_EQ(s.joined("rate"), "");
        // The amount is 2×50 + 3×60 = 100 + 180 = 280. Item 2 adds nothing, so the total equals
        // this single amount.
        EXPECT_EQ(s.joined("amount"), "280.00");
        EXPECT_EQ(s.joined("total"), "280.00");
    }
}

TEST_F(ResourceReports, ASummaryLinePricesItsSummedQuantityAndTheTotalAddsWhatIsPrinted)
{
    // 0.125 at 1.00 on each of two floors: each line's amount alone rounds to 0.13
    project("P9", "Project Nine");
    for (int f : {1, 2}) {
        floor("P9", f);
        work("P9", f, 9001, 1, 1.0);
        measured("P9", f, 9001, 1);
    }
    for (const ItemTables* t : {&kMaterials, &kLabours}) {
        projectRate(*t, "P9", 1, 1.0);
        for (int f : {1, 2}) {
            line(*t, "P9", f, 9001, 1, 0.125);
            consumed(*t, "P9", f, 9001, 1, 0.125, 1.0);
        }
    }
    for (const char* window : {"frmCrProjectMaterialsB", "frmCrProjectLaboursB", "frmCrMS", "frmCrLS"}) {
        SCOPED_TRACE(window);
        // Only frmCrMS and frmCrLS begin with these prefixes, and they open from frmEstCr1. The
        // estimate summaries begin with frmCrP and open from frmEstCr.
        const bool book = QString(window).startsWith("frmCrM") || QString(window).startsWith("frmCrL");
        const Shown s = book ? show<frmEstCr1>(window, "P9") : show(window, "P9");
        EXPECT_EQ(s.joined("quantity"), "0.25");
        EXPECT_EQ(s.joined("rate"), "1.00");
        // The summed 0.25 at 1.00 gives 0.25. Rounding each line's 0.125 first would give
        // 0.13+0.13 = 0.26, which the total must not show.
        EXPECT_EQ(s.joined("amount"), "0.25");
        EXPECT_EQ(s.joined("total"), "0.25");
    }
}

TEST_F(ResourceReports, EachWindowWritesItsPagesToPdf)
{
    for (const Criteria& c : criteriaWindows()) {
        control<ui::ComboBox>(*c.form, "cmbProjectID").setText("P1");
        for (const Route& r : c.routes) {
            SCOPED_TRACE(r.window);
            // pdfPages runs on each of the twelve viewers while it is open, with the route's
            // window name passed along.
            openViewer(runtime, r.window, c.form, [&](ReportViewerForm& v) { pdfPages(v, r.window); });
        }
    }
}
