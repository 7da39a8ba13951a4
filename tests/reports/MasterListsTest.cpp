// The master, party and rate lists, each opened from its item of the Reports menu: what
// each window offers, which rates the rate lists leave out, the footer lines, and the
// rows each showing reads.
#include "app/mainwin/MainWinFixture.h"

#include "admin/frmCInfo.h"
#include "masters/frmLabours.h"
#include "masters/frmMetals.h"
#include "reports/CRViewer.h"

#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

using namespace ui;

namespace {

using Texts = std::vector<QString>;

Texts printed(const report::RenderedReport& r, const QString& role)
{
    Texts out;
    for (auto& p : r.pages)
        for (auto& t : p.textsOf(role)) out.push_back(t);
    return out;
}

// Every object of the role, empty texts included.
std::vector<const report::PlacedItem*> placed(const report::RenderedReport& r, const QString& role)
{
    std::vector<const report::PlacedItem*> out;
    for (auto& p : r.pages)
        for (auto* i : p.itemsOf(role)) out.push_back(i);
    return out;
}

struct List {
    Menu MDIMain::*item;
    const char* window;
    const char* caption;
    const char* title;
    // The tests also expect the maximize button to be missing and the fixed-size hint to be
    // present exactly when this is set.
    bool fixed;          // fixed border, refresh on
    bool selection;      // offers the record-selection dialog
    // When false, the report places a print-date item instead of a footer1 item.
    bool footerLines;    // prints the organisation's footer lines
};

// Window names are compared exactly against the modal name the runtime reports, so spellings such
// as frmCrMatals and frmCRCRAtes must stay as they stand. Only the four rate lists print the
// footer lines, and only the rate lists and three of the party lists have a fixed border.
const List kLists[] = {
    {&MDIMain::mnuRWorks, "frmCrWorks", "Works", "LIST OF WORKS", false, true, false},
    {&MDIMain::mnuWTypes, "frmCRWorkTypes", "Work Types", "LIST OF WORK TYPES", false, true, false},
    {&MDIMain::mnuWMaterials, "frmCrWMaterial", "Work Materials", "MATERIALS PER UNIT OF WORK", false, true, false},
    {&MDIMain::mnuWLabours, "frmCrWLabour", "Work Labour", "LABOURS PER UNIT OF WORK", false, true, false},
    {&MDIMain::mnuLabours, "frmCrLabours", "Labours", "LIST OF LABOURS", false, true, false},
    {&MDIMain::mnuMet, "frmCrMatals", "Metals", "LIST OF METALS", false, true, false},
    {&MDIMain::mnuOpenings, "frmCrOpening", "Openings", "LIST OF OPENINGS", false, true, false},
    {&MDIMain::mnuConcretes, "frmCrConcretes", "Concretes", "LIST OF CONCRETES", false, true, false},
    {&MDIMain::mnuCRCrates, "frmCRCRAtes", "Contract Rates - Contractorwise", "CONTRACT RATES - CONTRACTORWISE", true,
     true, true},
    {&MDIMain::mnuCRCratesI, "frmCRCRatesItemwise", "Contract Rates - Itemwise", "CONTRACT RATES - ITEMWISE", true,
     true, true},
    {&MDIMain::mnuCRSrates, "frmCRSRates", "Supplier Rates - Supplierwise", "SUPPLIER RATES - SUPPLIERWISE", true, true,
     true},
    {&MDIMain::mnuCRSratesI, "frmCRSRatesItemwise", "Supplier Rates - Itemwise", "SUPPLIER RATES - ITEMWISE", true,
     false, true},
    {&MDIMain::mnuSupLbl, "frmCRSuppliers", "Suppliers", "LIST OF SUPPLIERS", true, false, false},
    {&MDIMain::mnuContLbl, "frmCRContractors", "Contractors", "LIST OF CONTRACTORS", true, true, false},
    {&MDIMain::mnuCltLbl, "frmCRClients", "Clients", "LIST OF CLIENTS", true, false, false},
};

// The lookup is case-sensitive. A name missing from kLists throws logic_error carrying that name,
// so a misspelt window in a test fails at once instead of opening nothing.
const List& list(const char* window)
{
    for (const List& l : kLists)
        if (qstrcmp(l.window, window) == 0) return l;
    throw std::logic_error(window);
}

// Each open shows the main window and clicks the list's Reports item. The list then opens as a
// modal that a runtime handler inspects, so all checks run inside `look` while the viewer is still
// open.
class MasterAndRateLists : public MainWinTest {
protected:
    // Opens the list from its Reports item; `look` runs while it is open.
    void open(const List& l, const std::function<void(ReportViewerForm&)>& look)
    {
        // The handler is registered before the click so that it is in place when the modal opens.
        // `shown` records that it actually ran.
        auto& m = showMain();
        bool shown = false;
        runtime.onModal(QString::fromLatin1(l.window), [&](FormBase& f) {
            shown = true;
            // The modal is matched by name only, so the cast and the rendered report are asserted
            // because `look` dereferences both. An ASSERT failing here returns only from the
            // lambda: `look` is skipped, and the test still records the failure.
            auto* viewer = dynamic_cast<ReportViewerForm*>(&f);
            ASSERT_NE(viewer, nullptr);
            ASSERT_NE(viewer->CRViewer1.rendered(), nullptr);
            look(*viewer);
        });
        // A disabled item is caught here. Clicking it would open nothing, and the failure would
        // otherwise surface only as `shown` being false.
        ASSERT_TRUE((m.*l.item).Enabled()) << l.window;
        click(m.*l.item);
        // EXPECT rather than ASSERT, so a loop over kLists goes on to check the remaining lists.
        EXPECT_TRUE(shown) << l.window;
    }
    void open(const char* window, const std::function<void(const report::RenderedReport&)>& look)
    {
        // Dereferencing rendered() is sound here because the overload above asserts it is non-null
        // before calling `look`.
        open(list(window), [&](ReportViewerForm& f) { look(*f.CRViewer1.rendered()); });
    }

    // The description repeats the name and the unit is always Sqm. Both rates default to 0, so
    // such a work prints 0.00 under each of them.
    static void work(int id, const QString& name, int type, double confRate = 0, double marketRate = 0)
    {
        TestData::insert("Works", {{"WorkID", id},
                                   {"WorkName", name},
                                   {"WorkDescription", name},
                                   {"Unit", "Sqm"},
                                   {"TypeID", type},
                                   {"ConfRate", confRate},
                                   {"MarketRate", marketRate}});
    }
    static void workType(int id, const QString& name, int category)
    {
        TestData::insert("Work Types", {{"TypeID", id}, {"TypeName", name}, {"CatID", category}});
    }
    static void category(int id, const QString& name) { TestData::insert("WCats", {{"CatID", id}, {"CatName", name}}); }
    // The two rates are db::Value so that a test can store an empty rate, db::Value(), as distinct
    // from 0.0. The rate lists treat both as "no rate", but they print them differently.
    static void contractRate(const QString& contractor, int work, db::Value itemRate, db::Value labourRate)
    {
        TestData::insert("CRates",
                         {{"ContractorID", contractor}, {"WorkID", work}, {"ItemRate", itemRate}, {"LRate", labourRate}});
    }
    // The same helper fills Contractors, Suppliers and Customers; only the key column's name
    // differs. The city is the same for every party, and the address defaults to empty.
    static void party(const QString& table, const QString& key, const QString& id, const QString& name,
                      const QString& address = {})
    {
        TestData::insert(table, {{key, id}, {"CName", name}, {"Address", address}, {"City", "PUNE"}});
    }
    // The unit and the master rate are fixed. The supplier lists print the SRates rate, not this
    // one.
    static void material(int id, const QString& desc)
    {
        TestData::insert("Materials", {{"MaterialID", id}, {"Desc", desc}, {"Unit", "Bag"}, {"Rate", 10.0}});
    }
    static void supplierRate(const QString& supplier, int materialID, db::Value rate, double tax)
    {
        TestData::insert("SRates", {{"SupplierID", supplier}, {"MaterialID", materialID}, {"Rate", rate}, {"Tax", tax}});
    }

    // Works of two types and categories, contractors C1 and C2 quoting on them.
    void contractRates()
    {
        // Of the five CRates rows, only C1's 102 (0, 25) and 103 (empty, 7) have a rate that is
        // neither zero nor empty. The rate lists therefore show C1 with two lines, and C2 gets no
        // heading at all.
        category(1, "CIVIL");
        workType(10, "EARTH WORK", 1);
        work(101, "EXCAVATION", 10);
        work(102, "FILLING", 10);
        work(103, "LEVELLING", 10);
        party("Contractors", "ContractorID", "C1", "RAMESH & SONS");
        party("Contractors", "ContractorID", "C2", "ONLY ZEROS");
        contractRate("C1", 101, 0.0, 0.0);
        contractRate("C1", 102, 0.0, 25.0);
        contractRate("C1", 103, db::Value(), 7.0);
        contractRate("C2", 101, 0.0, 0.0);
        contractRate("C2", 102, db::Value(), 0.0);
    }
};

} // namespace

// Runs every entry of kLists against an empty database, checking the window's commands and borders
// and the bare layout.
TEST_F(MasterAndRateLists, EachItemOpensItsListWithItsCaptionAndCommands)
{
    for (const List& l : kLists) {
        SCOPED_TRACE(l.window);
        open(l, [&](ReportViewerForm& f) {
            EXPECT_EQ(f.Caption(), l.caption);
            EXPECT_EQ(f.WindowState(), vbMaximized);
            EXPECT_EQ(f.CRViewer1.ZoomLevel(), 100);
            // The table's `fixed` flag also decides whether refresh is enabled.
            EXPECT_EQ(f.CRViewer1.refreshEnabled(), l.fixed);
            EXPECT_EQ(f.CRViewer1.selectionDialogEnabled(), l.selection);
            EXPECT_TRUE(f.CRViewer1.exportEnabled());
            // The fixed-size hint and the maximize button hint must be opposite for every list.
            EXPECT_EQ(f.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint), l.fixed);
            EXPECT_EQ(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint), !l.fixed);

            // an empty table: the title, the headings and the page lines, no line
            const auto& r = *f.CRViewer1.rendered();
            // With no rows, each list still renders exactly one page with its title, at least
            // three headings and a "Page 1 of 1" number.
            EXPECT_EQ(r.pageCount(), 1);
            EXPECT_EQ(r.recordCount, 0);
            EXPECT_EQ(printed(r, "title"), Texts{l.title});
            EXPECT_GE(printed(r, "heading").size(), 3u);
            EXPECT_EQ(printed(r, "pageNo"), Texts{"Page 1 of 1"});
            // The rate lists place exactly one footer1 item and no print date; every other list
            // does the reverse.
            EXPECT_EQ(placed(r, "footer1").size(), l.footerLines ? 1u : 0u);
            EXPECT_EQ(placed(r, "printDate").size(), l.footerLines ? 0u : 1u);

            // The window is shown and events are processed so that the resize acts on a real
            // widget. A window shrunk by 200 by 150 must keep its opened size.
            if (l.fixed) {
                // dragging to another size leaves the window as it is
                f.show();
                QApplication::processEvents();
                const QSize opened = f.size();
                f.resize(opened - QSize(200, 150));
                EXPECT_EQ(f.size(), opened);
            }
            // the selection dialog, where it is off, asks nothing
            if (!l.selection) f.CRViewer1.SelectionDialog();
        });
    }
}

TEST_F(MasterAndRateLists, ContractRatesPrintWhereEitherRateIsNeitherZeroNorEmpty)
{
    // Per the data above, only C1 qualifies, with works 102 and 103.
    contractRates();
    open("frmCRCRAtes", [](const report::RenderedReport& r) {
        // C2 quotes nothing: no heading, no line
        EXPECT_EQ(printed(r, "partyID"), Texts{"C1"});
        EXPECT_EQ(printed(r, "partyName"), Texts{"RAMESH & SONS"});
        EXPECT_EQ(printed(r, "workID"), (Texts{"102", "103"}));
        EXPECT_EQ(printed(r, "workName"), (Texts{"FILLING", "LEVELLING"}));
        EXPECT_EQ(printed(r, "workType"), (Texts{"EARTH WORK", "EARTH WORK"}));
        EXPECT_EQ(printed(r, "category"), (Texts{"CIVIL", "CIVIL"}));
        // an empty item rate prints nothing
        EXPECT_EQ(printed(r, "itemRate"), Texts{"0.00"});
        // Both lines print a labour rate, 25.00 and 7.00, while only 102 has an item-rate text.
        // This is why the itemRate column has one entry for two lines.
        EXPECT_EQ(printed(r, "lRate"), (Texts{"25.00", "7.00"}));
    });
    // The itemwise list prints category and type once for the group and the contractor on each
    // line. It reads the same two qualifying rows, ordered by work.
    open("frmCRCRatesItemwise", [](const report::RenderedReport& r) {
        EXPECT_EQ(printed(r, "category"), Texts{"CIVIL"});
        EXPECT_EQ(printed(r, "workType"), Texts{"EARTH WORK"});
        EXPECT_EQ(printed(r, "workID"), (Texts{"102", "103"}));
        EXPECT_EQ(printed(r, "contractorID"), (Texts{"C1", "C1"}));
        EXPECT_EQ(printed(r, "contractorName"), (Texts{"RAMESH & SONS", "RAMESH & SONS"}));
        EXPECT_EQ(printed(r, "lRate"), (Texts{"25.00", "7.00"}));
    });
}

// Trace: S1 has CEMENT at 0 (left out), SAND at 1450.5 (printed) and LIME empty (left out). S2's
// only rate is 0, so a 12.5 tax does not bring it back. One line remains, printed with a thousands
// separator.
TEST_F(MasterAndRateLists, SupplierRatesOfZeroOrNoneAreLeftOutWhateverTheirTax)
{
    material(1, "CEMENT");
    material(2, "SAND");
    material(3, "LIME");
    party("Suppliers", "SupplierID", "S1", "KRISHNA TRADERS");
    party("Suppliers", "SupplierID", "S2", "ONLY ZEROS");
    supplierRate("S1", 1, 0.0, 5);
    supplierRate("S1", 2, 1450.5, 5);
    supplierRate("S1", 3, db::Value(), 0);
    supplierRate("S2", 1, 0.0, 12.5);
    open("frmCRSRates", [](const report::RenderedReport& r) {
        EXPECT_EQ(printed(r, "partyID"), Texts{"S1"});
        EXPECT_EQ(printed(r, "materialID"), Texts{"2"});
        EXPECT_EQ(printed(r, "desc"), Texts{"SAND"});
        EXPECT_EQ(printed(r, "rate"), Texts{"1,450.50"});
        EXPECT_EQ(printed(r, "tax"), Texts{"5.00"});
    });
    // The itemwise list puts the material first and the supplier on its line; the same single row
    // survives.
    open("frmCRSRatesItemwise", [](const report::RenderedReport& r) {
        EXPECT_EQ(printed(r, "materialID"), Texts{"2"});
        EXPECT_EQ(printed(r, "supplierID"), Texts{"S1"});
        EXPECT_EQ(printed(r, "supplierName"), Texts{"KRISHNA TRADERS"});
        EXPECT_EQ(printed(r, "rate"), Texts{"1,450.50"});
    });
}

TEST_F(MasterAndRateLists, FooterLinesPrintAsTheyStandAtEachShowing)
{
    // The footer globals are set directly before any showing, so the lists must read them when
    // they open rather than keep an earlier value.
    contractRates();
    gFooter1.clear();
    gFooter2 = "Regd. Office: 12 Hill Rd";
    const char* rateLists[] = {"frmCRCRAtes", "frmCRCRatesItemwise", "frmCRSRates", "frmCRSRatesItemwise"};
    for (const char* w : rateLists) {
        SCOPED_TRACE(w);
        open(w, [](const report::RenderedReport& r) {
            // the blank line prints as an empty text
            const auto first = placed(r, "footer1");
            // The footer1 item is placed once per page even when its text is empty, so `placed` is
            // used here because `printed` would not list it.
            ASSERT_EQ(first.size(), size_t(r.pageCount()));
            EXPECT_EQ(first[0]->text, "");
            EXPECT_EQ(printed(r, "footer2"), Texts{"Regd. Office: 12 Hill Rd"});
        });
    }

    // saved in the company information during the run
    auto& info = form<frmCInfo>();
    // The message expectation is set before the save click, which answers with that message. The
    // new footers then come from the company form's save, not from the test writing the globals.
    info.Show();
    info.txtLTo.setText("Hillside Builders");
    info.txtF1.setText("Hillside Builders & Co. \"Estd. 1990\"");
    info.txtF2.setText("");
    runtime.expectMessage("Saved..");
    click(info.cmdSave);
    info.Unload();
    for (const char* w : rateLists) {
        SCOPED_TRACE(w);
        // After the save, footer1 shows the saved text with its quotes and ampersand unchanged,
        // and the blanked footer2 is again placed as one empty text.
        open(w, [](const report::RenderedReport& r) {
            EXPECT_EQ(printed(r, "footer1"), Texts{"Hillside Builders & Co. \"Estd. 1990\""});
            ASSERT_EQ(placed(r, "footer2").size(), 1u);
            EXPECT_EQ(placed(r, "footer2")[0]->text, "");
        });
    }
}

TEST_F(MasterAndRateLists, WorksPrintUnderCategoryAndTypeWithTheMastersRateCaptions)
{
    // Categories and types are inserted in reverse order, so the expected output shows sorting by
    // category and type, not by insertion.
    category(2, "MASONRY");
    category(1, "CIVIL");
    workType(20, "BRICK WORK", 2);
    workType(10, "EARTH WORK", 1);
    work(2001, "BRICK WALL 230", 20);
    work(1002, "FILLING", 10);
    work(1001, "EXCAVATION", 10, 111, 222);
    // Inserted directly because `work` cannot set CustomerRate, PWDRate or MLRate and always uses
    // Sqm; here the unit is Cum.
    TestData::insert("Works", {{"WorkID", 1003},
                               {"WorkName", "RATED"},
                               {"WorkDescription", "RATED"},
                               {"Unit", "Cum"},
                               {"TypeID", 10},
                               {"CustomerRate", 3.5},
                               {"PWDRate", 4.25},
                               {"MLRate", 1234.5}});
    open("frmCrWorks", [](const report::RenderedReport& r) {
        EXPECT_EQ(printed(r, "category"), (Texts{"CIVIL", "MASONRY"}));
        EXPECT_EQ(printed(r, "workType"), (Texts{"EARTH WORK", "BRICK WORK"}));
        EXPECT_EQ(printed(r, "workID"), (Texts{"1001", "1002", "1003", "2001"}));
        EXPECT_EQ(printed(r, "unit"), (Texts{"Sqm", "Sqm", "Cum", "Sqm"}));
        // each rate stands under its caption
        const auto& page = r.pages[0];
        // The column captions do not match the field names: confRate stands under "Market Rate",
        // marketRate under "Rate 1", and so on down to mlRate under "Cost".
        const std::pair<const char*, const char*> under[] = {
            {"Market Rate", "confRate"}, {"Rate 1", "marketRate"}, {"Rate 2", "customerRate"},
            {"Rate 3", "pwdRate"},       {"Cost", "mlRate"}};
        // Works sort by ID within a type: 1001, 1002, 1003, then 2001. So values[0] is 1001 (111,
        // 222, others 0) and values[2] is 1003 (3.5, 4.25, 1234.5).
        const Texts firstLine{"111.00", "222.00", "0.00", "0.00", "0.00"};
        const Texts thirdLine{"0.00", "0.00", "3.50", "4.25", "1,234.50"};
        int i = 0;
        for (const auto& [caption, role] : under) {
            SCOPED_TRACE(caption);
            const report::PlacedItem* heading = nullptr;
            for (auto* h : page.itemsOf("heading"))
                if (h->text == caption) heading = h;
            ASSERT_NE(heading, nullptr);
            const auto values = page.itemsOf(role);
            ASSERT_EQ(values.size(), 4u);
            EXPECT_EQ(values[0]->text, firstLine[i]);
            EXPECT_EQ(values[2]->text, thirdLine[i]);
            // Equal right edges show that each value is right-aligned to its own heading.
            EXPECT_DOUBLE_EQ(values[0]->rect.right(), heading->rect.right());
            ++i;
        }
    });
}

TEST_F(MasterAndRateLists, AWorkWhoseTypeWasDeletedStillPrintsWithItsRates)
{
    // Work 150 names a missing type 99. Work 160's type 30 exists, but its category 3 does not.
    category(1, "CIVIL");
    workType(10, "EARTH WORK", 1);
    workType(30, "ORPHANED TYPE", 3); // its category is gone
    work(101, "EXCAVATION", 10);
    work(102, "FILLING", 10);
    work(150, "TYPE GONE", 99);
    work(160, "CATEGORY GONE", 30);
    party("Contractors", "ContractorID", "C1", "RAMESH");
    contractRate("C1", 150, 40.0, 0.0);
    contractRate("C1", 160, 0.0, 12.0);
    contractRate("C1", 101, 5.0, 0.0);
    open("frmCrWorks", [](const report::RenderedReport& r) {
        // the work without a type stands first, under empty headings
        EXPECT_EQ(printed(r, "workID"), (Texts{"150", "101", "102", "160"}));
        EXPECT_EQ(printed(r, "category"), Texts{"CIVIL"});
        EXPECT_EQ(printed(r, "workType"), (Texts{"EARTH WORK", "ORPHANED TYPE"}));
        EXPECT_EQ(placed(r, "category").size(), 3u);
        EXPECT_EQ(placed(r, "workType").size(), 3u);
    });
    open("frmCRCRAtes", [](const report::RenderedReport& r) {
        // The contractorwise list orders by work ID and keeps all three rates, each with one
        // non-zero rate. 150 has no type text, so only two types print.
        EXPECT_EQ(printed(r, "workID"), (Texts{"101", "150", "160"}));
        EXPECT_EQ(printed(r, "itemRate"), (Texts{"5.00", "40.00", "0.00"}));
        EXPECT_EQ(printed(r, "workType"), (Texts{"EARTH WORK", "ORPHANED TYPE"}));
    });
    open("frmCRCRatesItemwise", [](const report::RenderedReport& r) {
        // The itemwise list groups by category and type first, so 150, which has neither, comes
        // before 101; 160 follows under its orphaned type.
        EXPECT_EQ(printed(r, "workID"), (Texts{"150", "101", "160"}));
        EXPECT_EQ(printed(r, "itemRate"), (Texts{"40.00", "5.00", "0.00"}));
    });
}

TEST_F(MasterAndRateLists, AWageAndAWeightChangedInTheirMastersPrintChangedNextTime)
{
    TestData::insert("Labours", {{"LabourID", 100001}, {"Desc", "MASON"}, {"Unit", "Day"}, {"Wage", 650.0}});
    TestData::insert("Metals",
                     {{"MaterialID", 8}, {"Desc", "TOR 8MM"}, {"Unit", "Kg"}, {"Rate", 60.5}, {"Weight", 0.395}});
    // The wage prints with two decimals and the weight with three.
    open("frmCrLabours", [](const report::RenderedReport& r) { EXPECT_EQ(printed(r, "wage"), Texts{"650.00"}); });
    open("frmCrMatals", [](const report::RenderedReport& r) { EXPECT_EQ(printed(r, "weight"), Texts{"0.395"}); });

    // The ID typed into the combo names the row that is saved. The later showings must read 700.5
    // and 0.4, proving the lists query the masters at each opening.
    auto& labours = form<frmLabours>();
    type(labours.cmbID, "100001");
    retype(labours.txtWage, "700.5");
    runtime.expectMessage("Saved..");
    click(labours.cmdSave);
    labours.Unload();
    auto& metals = form<frmMetals>();
    type(metals.cmbID, "8");
    retype(metals.txtWeight, "0.4");
    runtime.expectMessage("Saved..");
    click(metals.cmdSave);
    metals.Unload();

    open("frmCrLabours", [](const report::RenderedReport& r) { EXPECT_EQ(printed(r, "wage"), Texts{"700.50"}); });
    // 700.5 prints as 700.50 and 0.4 as 0.400, following the formats seen above.
    open("frmCrMatals", [](const report::RenderedReport& r) { EXPECT_EQ(printed(r, "weight"), Texts{"0.400"}); });
}

TEST_F(MasterAndRateLists, EachWorksMaterialsAndLaboursPerUnit)
{
    // Type 0 matches no work type; these lists do not need one.
    work(9001, "BRICK WALL", 0);
    work(9002, "PLASTER", 0);
    material(1, "CEMENT");
    material(2, "BRICKS");
    TestData::insert("Labours", {{"LabourID", 100001}, {"Desc", "MASON"}, {"Unit", "Day"}, {"Wage", 650.0}});
    TestData::insert("WMaterials", {{"WorkID", 9002}, {"MaterialID", 1}, {"UMperUW", 0.125}});
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 2}, {"UMperUW", 500.0}});
    // 9001's CEMENT is inserted after BRICKS but prints first (1.250, then 500.000), so lines
    // within a work follow the material ID. Quantities per unit print with three decimals.
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 1}, {"UMperUW", 1.25}});
    TestData::insert("WLabours", {{"WorkID", 9002}, {"LabourID", 100001}, {"ULperUW", 0.1}});
    open("frmCrWMaterial", [](const report::RenderedReport& r) {
        EXPECT_EQ(printed(r, "workID"), (Texts{"9001", "9002"}));
        EXPECT_EQ(printed(r, "workName"), (Texts{"BRICK WALL", "PLASTER"}));
        EXPECT_EQ(printed(r, "workUnit"), (Texts{"Sqm", "Sqm"}));
        EXPECT_EQ(printed(r, "itemDesc"), (Texts{"CEMENT", "BRICKS", "CEMENT"}));
        EXPECT_EQ(printed(r, "perUnit"), (Texts{"1.250", "500.000", "0.125"}));
    });
    // Only 9002 has a labour row, so 9001 is left out of this list entirely.
    open("frmCrWLabour", [](const report::RenderedReport& r) {
        EXPECT_EQ(printed(r, "workID"), Texts{"9002"});
        EXPECT_EQ(printed(r, "itemID"), Texts{"100001"});
        EXPECT_EQ(printed(r, "perUnit"), Texts{"0.100"});
    });
}

TEST_F(MasterAndRateLists, LongTextsWrapAndQuotesAndAmpersandsPrintAsStored)
{
    // The name mixes double quotes, an ampersand and an apostrophe, and the address holds a CRLF.
    // Both must print exactly as stored.
    const QString name = "SHREE \"GANESH\" & CO'S";
    const QString address = "Plot 14, Industrial Estate Phase II,\r\nNear Old Octroi Naka, Opposite the Water Tank";
    party("Customers", "CustomerID", "CL1", name, address);
    const QString email = "accounts.department@shreeganeshandcompany.co.in";
    // `party` has no email column, so the email is set afterwards through a bound parameter.
    gConn.execute("UPDATE [Customers] SET [Email] = ? WHERE [CustomerID] = 'CL1'", {email});
    open("frmCRClients", [&](const report::RenderedReport& r) {
        // an address of one long word breaks within its column, the last on the page
        const auto mail = placed(r, "email");
        ASSERT_EQ(mail.size(), 1u);
        EXPECT_EQ(mail[0]->text, email);
        EXPECT_TRUE(mail[0]->wrapAnywhere);
        // The email is measured with the item's own font and wrap-anywhere flags. The drawn text
        // must end within half a unit of the item's right edge, and that edge within the outer
        // box.
        const QRectF drawn = QFontMetricsF(report::fontFor(mail[0]->font))
                                 .boundingRect(mail[0]->rect, Qt::TextWrapAnywhere | Qt::AlignTop, email);
        EXPECT_LE(drawn.right(), mail[0]->rect.right() + 0.5);
        EXPECT_LE(mail[0]->rect.right(), placed(r, "outerBox")[0]->rect.right());
        EXPECT_EQ(printed(r, "name"), Texts{name});
        const auto lines = placed(r, "address");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->text, address);
        EXPECT_TRUE(lines[0]->wrap);
        EXPECT_GT(lines[0]->rect.height(), 3 * 220.0); // several lines, none cut off
        // the city stands on the line's first row, the address running below it
        EXPECT_LT(placed(r, "city")[0]->rect.bottom(), lines[0]->rect.bottom());
    });
}

// Every list with rows, written to PDF and turned into pictures of its pages.
TEST_F(MasterAndRateLists, EveryListAsPdfPages)
{
    // Builds enough rows to run most lists past one page. Every seventh work name is cut to 50
    // characters, and a contract rate pair is all zero when i is a multiple of 15 (0, 15, 30, 45),
    // so those works leave the rate lists.
    contractRates();
    category(2, "MASONRY WORKS OF EVERY KIND, STONE AND BLOCK");
    workType(20, "BRICK WORK IN SUPERSTRUCTURE WITH CEMENT MORTAR", 2);
    for (int i = 0; i < 60; ++i) {
        work(2000 + i,
             i % 7 == 0 ? QString("BRICK WORK %1 IN CM 1:6 INCLUDING CURING, SCAFFOLDING").arg(i).left(50)
                        : QString("BRICK WALL %1").arg(i),
             20, 1000 + i * 12.5, 950 + i);
        contractRate("C1", 2000 + i, i % 5 == 0 ? 0.0 : 900.0 + i, i % 3 == 0 ? 0.0 : 250.0);
    }
    for (int i = 1; i <= 40; ++i) {
        material(i, QString("MATERIAL NUMBER %1").arg(i));
        // Odd materials go to S1 and even ones to S2, and every fourth rate is zero and left out.
        // `i % 10` spreads the per-unit rows over works 2000 to 2009.
        supplierRate(i % 2 ? "S1" : "S2", i, i % 4 == 0 ? 0.0 : i * 25.5, 5);
        TestData::insert("WMaterials", {{"WorkID", 2000 + i % 10}, {"MaterialID", i}, {"UMperUW", i * 0.037}});
        TestData::insert("Labours",
                         {{"LabourID", 100000 + i}, {"Desc", QString("LABOUR %1").arg(i)}, {"Unit", "Day"}, {"Wage", 600.0 + i}});
        TestData::insert("WLabours", {{"WorkID", 2000 + i % 10}, {"LabourID", 100000 + i}, {"ULperUW", 0.05 * i}});
        TestData::insert("Metals", {{"MaterialID", i},
                                    {"Desc", QString("TOR %1MM").arg(i)},
                                    {"Unit", "Kg"},
                                    {"Rate", 60.5},
                                    {"Weight", 0.006165 * i * i},
                                    {"SurfaceArea", 0.00314 * i},
                                    {"SecArea", 0.785 * i * i},
                                    {"Category", "TMT"}});
        TestData::insert("Structures", {{"StructureID", i},
                                        {"StructureName", QString("DOOR TYPE D%1").arg(i)},
                                        {"L", 1.0 + i * 0.01},
                                        {"H", 2.1},
                                        {"Area", 2.1 + i * 0.021},
                                        {"fl", 5.2},
                                        {"fb", 0.1},
                                        {"fh", 0.075}});
        TestData::insert("Concretes", {{"StructureID", 100 + i}, {"Desc", QString("RCC MEMBER %1").arg(i)}, {"SR", 0.8 + i * 0.05}});
        // Suppliers S3 to S42 get two-line addresses. S1 and S2 are added after the loop with no
        // address.
        party("Suppliers", "SupplierID", QString("S%1").arg(i + 2), QString("SUPPLIER & SONS %1").arg(i),
              QString("Shop %1, Market Yard Road,\r\nGultekdi").arg(i));
        party("Customers", "CustomerID", QString("CL%1").arg(i), QString("CLIENT \"%1\"").arg(i),
              "Flat 12, Sunshine Apartments, Karve Road, Kothrud");
        gConn.execute("UPDATE [Customers] SET [Phone] = ?, [Email] = ? WHERE [CustomerID] = ?",
                      {QString("020-2544 %1").arg(1000 + i), QString("client%1@sunshineapartmentskothrud.com").arg(i),
                       QString("CL%1").arg(i)});
        workType(100 + i, QString("WORK TYPE %1").arg(i), 1);
    }
    party("Suppliers", "SupplierID", "S1", "KRISHNA TRADERS");
    party("Suppliers", "SupplierID", "S2", "BALAJI ENTERPRISES");
    gFooter1 = "Hillside Builders, 12 Hill Road, Pune";
    gFooter2 = "Phone 020-2555 1234";

    // The temporary directory and every PDF and PNG in it are removed when the test ends.
    QTemporaryDir dir;
    for (const List& l : kLists) {
        SCOPED_TRACE(l.window);
        const QString pdf = dir.filePath(QString("%1.pdf").arg(l.window));
        // The expected file is registered before the viewer opens. After ExportReport, the PDF
        // must exist at this path.
        runtime.expectFile(pdf);
        int pages = 0;
        open(l, [&](ReportViewerForm& f) {
            f.CRViewer1.ExportReport();
            pages = f.CRViewer1.PageCount();
        });
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess text;
        // Only page 1 is extracted, in layout mode, to standard output. It must carry the title
        // and "Page 1 of N", where N is the viewer's own page count.
        text.start("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString page1 = text.readAllStandardOutput();
        EXPECT_TRUE(page1.contains(l.title)) << page1.toStdString();
        EXPECT_TRUE(page1.contains(QString("Page 1 of %1").arg(pages))) << page1.toStdString();

        QProcess ppm;
        const QString prefix = dir.filePath(l.window);
        // pdftoppm writes one PNG per page, named from the prefix, at 60 dpi. Their count must
        // equal the viewer's page count, and each must load as an image.
        ppm.start("pdftoppm", {"-png", "-r", "60", pdf, prefix});
        ASSERT_TRUE(ppm.waitForFinished(60000));
        const QStringList pngs =
            QDir(dir.path()).entryList({QString("%1-*.png").arg(l.window)}, QDir::Files, QDir::Name);
        EXPECT_EQ(pngs.size(), pages);
        for (auto& png : pngs) EXPECT_FALSE(QImage(dir.filePath(png)).isNull());
        // When the variable is set, the page images and the PDF are copied into the directory it
        // names before the temporary directory is removed.
        if (qEnvironmentVariableIsSet("CORVANTIS_KEEP_PAGES"))
            for (auto& file : pngs + QStringList{QFileInfo(pdf).fileName()})
                QFile::copy(dir.filePath(file), qEnvironmentVariable("CORVANTIS_KEEP_PAGES") + "/" + file);
    }
}
