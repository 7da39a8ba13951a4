// Every report window of the estimate, measurement-book, sub-contract and comparison
// families over one small project whose names run to more than one line: no printed
// text stands over another on any page.
#include "estimate/DetailedLayouts.h"
#include "estimate/DetailedReports.h"
#include "estimate/EstimateReports.h"
#include "estimate/MeasuredReports.h"
#include "estimate/frmAbstractWNSQtycmp.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "estimate/frmEstCrSub.h"
#include "tenders/frmPTR.h"

#include "ShownReport.h"
#include "support/app/PrintedPages.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ui;
using report::PlacedItem;
using report::RenderedReport;

namespace {

// A work description used for work 101, each Project Works row and all three TP Works lists, so
// any report column printing it must take more than one line; the second test asserts this wrap
// for the "item" text.
const QString kLongWork = QStringLiteral("PLAIN CEMENT CONCRETE 1:4:8 WITH GRADED STONE AGGREGATE IN FOUNDATIONS");
// The name of work 101, also used as the Description of every PSA steel row.
const QString kLongName = QStringLiteral("PLAIN CEMENT CONCRETE 1:4:8 IN FOUNDATION TRENCHES"); // as long as a name may be
// The segment description in all three measurement tables and the work description of the Project
// Works1 and Project Works2 rows.
const QString kLongMeasured = QStringLiteral("EARTH WORK IN EXCAVATION OF FOUNDATION TRENCHES IN ALL KINDS OF SOIL");
// The name of contractor C1, whom the sub-contract, measurement-book and tender rows all point at.
const QString kLongContractor = QStringLiteral("ABC BUILDERS AND CIVIL CONTRACTORS");

using printed::inked;
using printed::overprints;

// Opens the form returned by form<T>() modally; a plain function template, so its address fits
// Window::open without a capture.
template <class T>
void show()
{
    form<T>().showModal();
}

// One report window under test: the name runtime.onModal is keyed on, and the function that opens
// it; the name must match the one the runtime reports for the modal run, or shown() never sees the
// window.
struct Window {
    const char* name;
    void (*open)();
};

// The windows opened through show<T>; frmAbstractWNSWO is absent because it is reached by clicking
// cmdReports on frmPTR, which the first test does separately.
const Window kWindows[] = {
    {"frmAbstract", &show<frmAbstract>},
    {"frmAbstractTD", &show<frmAbstractTD>},
    {"frmAbstractW", &show<frmAbstractW>},
    {"frmAbstractWTD", &show<frmAbstractWTD>},
    {"frmAbstractWNS", &show<frmAbstractWNS>},
    {"frmBrief", &show<frmBrief>},
    {"frmAbstractNS", &show<frmAbstractNS>},
    {"frmAbstractTDNS", &show<frmAbstractTDNS>},
    {"frmAbstractWTDNS", &show<frmAbstractWTDNS>},
    {"frmBriefS", &show<frmBriefS>},
    {"frmBriefW", &show<frmBriefW>},
    {"frmDetailed", &show<frmDetailed>},
    {"frmDetailedNS", &show<frmDetailedNS>},
    {"frmDetailedW", &show<frmDetailedW>},
    {"frmDetailedWNS", &show<frmDetailedWNS>},
    {"frmAbstractSB", &show<frmAbstractSB>},
    {"frmDetailedSB", &show<frmDetailedSB>},
    {"frmBriefSB", &show<frmBriefSB>},
    {"frmAbstractMB", &show<frmAbstractMB>},
    {"frmDetailedMB", &show<frmDetailedMB>},
    {"frmBriefMB", &show<frmBriefMB>},
    {"frmAbstractWMB", &show<frmAbstractWMB>},
    {"frmDetailedWMB", &show<frmDetailedWMB>},
    {"frmBriefWMB", &show<frmBriefWMB>},
    {"frmAbstractMBsub", &show<frmAbstractMBsub>},
    {"frmDetailedMBSub", &show<frmDetailedMBSub>},
    {"frmAbstractWMBSub", &show<frmAbstractWMBSub>},
    {"frmDetailedWMBSub", &show<frmDetailedWMBSub>},
    {"frmAbstractWcmpRA", &show<frmAbstractWcmpRA>},
    {"frmAbstractWcmp", &show<frmAbstractWcmp>},
    {"frmAbstractWcmpEst", &show<frmAbstractWcmpEst>},
    {"frmAbstractWNSQtycmp", &show<frmAbstractWNSQtycmp>},
};

// Builds one project P with two floors, each floor holding work 101 in every estimate,
// measurement, sub-contract and tender table, and sets the criteria windows to P before any report
// opens.
class PrintedTexts : public WindowTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, so its state exists before any row is inserted.
        WindowTest::SetUp();
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "EARTH WORK AND CONCRETE"}});
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "CONCRETE"}, {"CatID", 1},
                                        {"Description", "Plain and reinforced cement concrete of all grades"}});
        // A second work type with no Description, for the steel work.
        TestData::insert("Work Types", {{"TypeID", 30}, {"TypeName", "STEEL"}, {"CatID", 1}});
        // Work 101 carries both long texts, so a report wraps whichever of name or description it
        // prints.
        TestData::insert("Works", {{"WorkID", 101}, {"WorkName", kLongName}, {"WorkDescription", kLongWork},
                                   {"Unit", "m3"}, {"TypeID", 10}, {"Measurement", "LBH"}, {"ConfRate", 20.0}});
        // The steel work under the key estimate::kSteelWork, measured by length; the PSA rows
        // below supply its quantities.
        TestData::insert("Works", {{"WorkID", estimate::kSteelWork}, {"WorkName", "STEEL WORK"}, {"Unit", "kg"},
                                   {"TypeID", 30}, {"Measurement", "L"}});
        // The metal that each PSA row references through MaterialID 8.
        TestData::insert("Metals", {{"MaterialID", 8}, {"Desc", "8MM TOR"}, {"Unit", "kg"}, {"Weight", 0.395},
                                    {"Category", "TOR"}});
        // The two sections are the floors the loop below fills, so every report groups its rows
        // under two floors.
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
        TestData::insert("Contractors", {{"ContractorID", "C1"}, {"CName", kLongContractor}, {"City", "TOWN"}});
        TestData::insert("Customers", {{"CustomerID", "CU"}, {"CName", "THE CLIENT"}});
        TestData::insert("Projects", {{"ProjectID", "P"}, {"ProjectName", "Name of P"}, {"CustomerID", "CU"}});
        // Tender T1 of project P, tied to contractor C1, whom PTRates gives an item rate.
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"TName", "Tender T1"},
                                      {"ContractorID", "C1"}});
        // One row of work 101 per floor in each table, all with SlNo 1.
        for (int floor : {1, 2}) {
            TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", floor}});
            // Estimate quantity 5 with three different rates; its segment gives the same 5.00 as L
            // 5.00 times Nos 1, with B and H left as "-".
            TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101}, {"SlNo", 1},
                                               {"Quantity", 5.0}, {"ConfRate", 20.0}, {"MarketRate", 21.0},
                                               {"MLRate", 18.0}, {"WorkDescription", kLongWork}});
            TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101},
                                                {"SegmentID", 1}, {"SegmentDesc", kLongMeasured}, {"L", "5.00"},
                                                {"B", "-"}, {"H", "-"}, {"Nos", "1"}, {"Quantity", "5.00"}});
            // The measured quantity is 4 at rate 25; the segment below gives the matching 4.00.
            TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101},
                                                {"SlNo", 1}, {"Quantity", 4.0}, {"ConfRate", 25.0},
                                                {"ContractorID", "C1"}, {"WorkDescription", kLongMeasured}});
            // Puts work 101 on each floor into tender T1, with C1 quoting 25 for it.
            TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"WorkID", 101}, {"SectionID", floor}});
            TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"ContractorID", "C1"},
                                         {"WorkID", 101}, {"SectionID", floor}, {"itemRate", 25.0}});
            TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101},
                                                 {"SegmentID", 1}, {"SegmentDesc", kLongMeasured}, {"L", "4.00"},
                                                 {"B", "-"}, {"H", "-"}, {"Nos", "1"}, {"Quantity", "4.00"},
                                                 {"MDate1", QDate(2026, 3, 1)}});
            // The sub-contract side: C1 takes 3 at rate 10, matched by a 3.00 segment.
            TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101},
                                                {"SlNo", 1}, {"WorkDescription", kLongMeasured}});
            TestData::insert("PWorks2C", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101},
                                          {"ContractorID", "C1"}, {"Quantity", 3.0}, {"ConfRate", 10.0}});
            TestData::insert("PWork Segments2", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 101},
                                                 {"ContractorID", "C1"}, {"SegmentID", 1},
                                                 {"SegmentDesc", kLongMeasured}, {"L", "3.00"}, {"B", "-"},
                                                 {"H", "-"}, {"Nos", "1"}, {"Quantity", "3.00"},
                                                 {"MDate1", QDate(2026, 3, 2)}});
            // One steel row per floor: 4 Nos of length 2.0 giving Qty 8.0 of metal 8.
            TestData::insert("PSA", {{"ProjectID", "P"}, {"SectionID", floor}, {"StructureID", 1}, {"Desc", "FOOTING"},
                                     {"ID", 1}, {"MaterialID", 8}, {"Description", kLongName}, {"Nos", 4.0},
                                     {"L", 2.0}, {"Qty", 8.0}});
        }
        // The three TP Works lists each hold work 101 for project P under the long description.
        for (const char* list : {"TP Works", "TP Works1", "TP Works2"})
            TestData::insert(QString::fromLatin1(list),
                             {{"ProjectID", "P"}, {"WorkID", 101}, {"SlNo", 1}, {"WorkDescription", kLongWork}});
        // every criteria window has the project chosen
        form<frmEstCr>().cmbProjectID.setText(QStringLiteral("P"));
        // Only frmEstCr and frmEstCr1 get a price choice, each a different one; frmEstCrSub and
        // frmEstCr2 get the project alone.
        form<frmEstCr>().cmbPrice.setText(QStringLiteral("Market Rate"));
        form<frmEstCr1>().cmbProjectID.setText(QStringLiteral("P"));
        form<frmEstCr1>().cmbPrice.setText(QStringLiteral("Item Rate"));
        form<frmEstCrSub>().cmbProjectID.setText(QStringLiteral("P"));
        form<frmEstCr2>().cmbProjectID.setText(QStringLiteral("P"));
    }

    // The pages a window showed when opened.
    std::shared_ptr<RenderedReport> shown(const Window& w)
    {
        // A pointer to a pointer, so the hook copied into the runtime writes into the same slot
        // this function reads after open() returns; the inner pointer stays null if the viewer
        // rendered nothing.
        auto pages = std::make_shared<std::shared_ptr<RenderedReport>>();
        // Registered before w.open(), since the hook fires during the modal run; the reference
        // dynamic_cast throws std::bad_cast if the window is not an EstimateReportForm.
        runtime.onModal(QString::fromLatin1(w.name), [pages](FormBase& form) {
            auto& viewer = dynamic_cast<EstimateReportForm&>(form);
            // Copy-constructs the rendered report into a new object, so the result no longer
            // depends on the viewer once the window closes.
            if (viewer.CRViewer1.rendered()) *pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
        });
        w.open();
        return *pages;
    }
};

} // namespace

// Every window in kWindows, then the work order printed through frmPTR, must give an empty
// overprint list.
TEST_F(PrintedTexts, NoTextOfAnyReportWindowPrintsOverAnother)
{
    for (const Window& w : kWindows) {
        // Names the window in any failure inside the loop.
        SCOPED_TRACE(w.name);
        const auto pages = shown(w);
        // Stops the whole test at the first window that rendered nothing.
        ASSERT_TRUE(pages);
        // Comparing with an empty list prints whatever texts overprints() reports when the check
        // fails.
        EXPECT_EQ(overprints(*pages), QStringList());
    }
    // the work order, printed from the tender receipts window
    auto& ptr = form<frmPTR>();
    // Project and tender are chosen before the click, so the work order has T1's rows to print.
    ptr.cmbProjectID.setText(QStringLiteral("P"));
    ptr.cmbTenderID.setText(QStringLiteral("T1"));
    auto pages = std::make_shared<std::shared_ptr<RenderedReport>>();
    // The same capture as shown(), keyed on the work-order window, which is expected to open
    // modally during the click on cmdReports.
    runtime.onModal(QStringLiteral("frmAbstractWNSWO"), [pages](FormBase& form) {
        auto& viewer = dynamic_cast<EstimateReportForm&>(form);
        if (viewer.CRViewer1.rendered()) *pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
    });
    click(ptr.cmdReports);
    // The outer pointer is always set; the inner one is null if the work order rendered nothing.
    ASSERT_TRUE(*pages);
    EXPECT_EQ(overprints(**pages), QStringList());
}

// A work's name of two lines pushes down what is printed under it: the contractor in the
// detailed measurement book, the floor in the rate comparison.
TEST_F(PrintedTexts, ANameUnderATwoLineDescriptionPrintsBelowIt)
{
    // Each case pairs a window with the role of the text expected directly under a work's
    // description.
    const struct {
        Window window;
        const char* under; // the role printed under the description
    } cases[] = {
        {{"frmDetailedMB", &show<frmDetailedMB>}, "contractor"},
        {{"frmAbstractWcmpEst", &show<frmAbstractWcmpEst>}, "floor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.name);
        const auto pages = shown(c.window);
        ASSERT_TRUE(pages);
        // Only the first page and the first "item" text are checked; at throws if no page was laid
        // out.
        const report::Page& page = pages->pages.at(0);
        const auto items = page.itemsOf("item");
        const auto under = page.itemsOf(c.under);
        ASSERT_FALSE(items.empty());
        ASSERT_FALSE(under.empty());
        const PlacedItem& item = *items.front();
        // The position check means something only if the description really wraps; on failure the
        // text is printed.
        ASSERT_TRUE(item.wrap) << item.text.toStdString(); // two lines
        // The text under it must start at or below the bottom of the rectangle inked() gives for
        // the item; touching is allowed, overlapping is not.
        EXPECT_GE(under.front()->rect.top(), inked(item).bottom());
    }
}
