// The estimate report windows opened from the criteria window: what each sets on its
// report at every opening, and what the reports print of a small estimate.
#include "core/db/Connection.h"
#include "core/globals.h"
#include "estimate/EstimateLayouts.h"
#include "estimate/EstimateReports.h"
#include "estimate/frmEstCr.h"
#include "engine/Formula.h"

#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>

#include <functional>
#include <algorithm>
#include <map>
#include <optional>
#include <memory>

using namespace ui;
using report::RenderedReport;
using report::Report;

namespace {

// What one opening left: the report object's settings and the placed pages.
struct Shown {
    // The viewer's own report object, read from the window while it was open; tests compare this
    // pointer across two openings to show the same object was set up again.
    Report* report = nullptr;
    // A copy of the pages the viewer had rendered, shared so a Shown can be copied freely; it
    // stays null when the viewer had nothing rendered, and the helpers below dereference it
    // without checking.
    std::shared_ptr<const RenderedReport> pages;
    QString caption;

    // Gathers the texts of one role from every page, in page order, so a value repeated on several
    // pages appears once per placement.
    std::vector<QString> texts(const QString& role) const
    {
        std::vector<QString> out;
        for (auto& p : pages->pages)
            for (auto& t : p.textsOf(role)) out.push_back(t);
        return out;
    }
    // True only when some placed text equals the whole string; "20.00" does not match "120.00".
    bool prints(const QString& text) const
    {
        for (auto& p : pages->pages)
            for (auto& t : p.texts())
                if (t == text) return true;
        return false;
    }
    // items of a role printed in a section
    int placed(const QString& role) const
    {
        // Counts placed items of the role over all pages; a role the layout hides or never places
        // gives 0.
        int n = 0;
        for (auto& p : pages->pages) n += int(p.itemsOf(role).size());
        return n;
    }
};

// One report window as the tests reach it, and the facts about its layout that the tests check
// against.
struct Window {
    const char* name;
    const char* option;  // the report option that reaches it
    const char* rate;    // with this rate column; empty: "&Floor Total"
    int rules;           // rule lines of its layout, the kept one included
    // With Header on and a blank first header line, the header band Section14 is hidden rather
    // than printed blank.
    bool blankHeaderHides;
    // False for the floor totals frmBriefS alone: its lines, shades and outer box stay hidden
    // whatever the options say.
    bool ruledByOptions;
    bool ruleKept; // the kept rule line stays when the other lines go
    bool workName = true; // the "&Work Name" setting it is opened with
};

// The first five rows are opened with the work name on and are reached by index: windows[0] by
// openNS, [1] and [2] as the tender layouts, [3] as the work-wise summary, [4] as the floor
// totals. The rest are the plain twins, opened with the work name off, except frmAbstractWNS.
const Window windows[] = {
    {"frmAbstractNS", "optabs", "Market Rate", 22, false, true, true},
    {"frmAbstractTDNS", "optabs", "Bill of Quantities 2", 22, false, true, true},
    {"frmAbstractWTDNS", "optBrief", "Bill of Quantities 2", 20, true, true, true},
    {"frmBriefW", "optBr2", "Market Rate", 16, true, true, true},
    {"frmBriefS", "optabs", "", 18, true, false, true},
    {"frmAbstract", "optabs", "Market Rate", 22, false, true, false, false},
    {"frmAbstractTD", "optabs", "Bill of Quantities 2", 22, false, true, false, false},
    {"frmAbstractW", "optBrief", "Market Rate", 20, true, true, false, false},
    {"frmAbstractWTD", "optBrief", "Bill of Quantities 2", 20, true, true, false, false},
    {"frmAbstractWNS", "optBrief", "Market Rate", 20, true, true, false, true},
    {"frmBrief", "optBr1", "Market Rate", 18, true, true, false, false},
};

// Fixture for the report windows: two categories, two work types, three master works and two
// floors are stored before each test, which then adds its own projects and estimate rows.
class EstimateReports : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every test starts with the work name on; open() then sets it again from the row it
        // opens.
        gOptWName = true;
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "EARTH WORK"}});
        TestData::insert("WCats", {{"CatID", 2}, {"CatName", "FINISHES"}});
        // Only EXCAVATION has a description, so a printed type description can only come from this
        // row.
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "EXCAVATION"}, {"CatID", 1},
                                        {"Description", "Digging of all kinds"}});
        TestData::insert("Work Types", {{"TypeID", 20}, {"TypeName", "PAINTING"}, {"CatID", 2}});
        work(101, "EARTH CUT", 10, "m3");
        work(201, "EMULSION", 20, "m2");
        work(202, "ENAMEL", 20, "m2");
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
    }

    // Stores a master work whose description is its name plus " in full", the text describeWorks()
    // copies into the estimate.
    static void work(int id, const char* name, int type, const char* unit)
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"WorkDescription", QStringLiteral("%1 in full").arg(name)},
                                   {"Unit", unit}, {"Measurement", "L"}, {"TypeID", type}});
    }
    // Stores a project named "Name of " plus its ID, with one section row per floor; an empty list
    // gives a project with no floors.
    static void project(const QString& id, const QList<int>& floors)
    {
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", QStringLiteral("Name of %1").arg(id)}});
        for (int f : floors) TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
    // Stores one estimate line; any rate columns given are added after the five key columns, and
    // columns not given are left to the table.
    static void estimate(const QString& p, int floor, int work, int slNo, double qty,
                         std::vector<std::pair<QString, db::Value>> rates = {})
    {
        std::vector<std::pair<QString, db::Value>> row{{"ProjectID", p}, {"SectionID", floor}, {"WorkID", work},
                                                      {"SlNo", slNo}, {"Quantity", qty}};
        for (auto& r : rates) row.push_back(r);
        TestData::insert("Project Works", row);
    }

    // Opens a window from the criteria window and keeps what it showed.
    Shown open(const Window& w)
    {
        // The criteria window is reused between openings, so choices and globals set by earlier
        // calls stay unless changed here.
        auto& f = form<frmEstCr>();
        // A blank project would be refused with a message, so "P" is filled in; a project set by
        // the test beforehand is kept.
        if (f.cmbProjectID.Text().isEmpty()) f.cmbProjectID.setText(QStringLiteral("P"));
        gOptWName = w.workName;
        Shown s;
        // The handler runs while the chosen window is modal and copies what it shows into s; s
        // outlives it because the click below returns before open() does.
        runtime.onModal(QString::fromLatin1(w.name), [&](FormBase& form) {
            auto& viewer = dynamic_cast<EstimateReportForm&>(form);
            s.report = viewer.reportObject();
            s.caption = viewer.Caption();
            if (viewer.CRViewer1.rendered())
                s.pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
        });
        // An empty rate means the floor totals, reached through Summary, which leaves the option
        // and the rate combo as they were.
        if (*w.rate == 0) {
            click(f.cmdSummary);
        } else {
            click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(w.option))));
            f.cmbPrice.setText(QString::fromLatin1(w.rate));
            click(f.cmdRep);
        }
        // Fails when the handler never ran, which happens when the criteria window chose another
        // window or none.
        EXPECT_TRUE(s.report) << w.name;
        return s;
    }
    // Opens frmAbstractNS, the first row, with another rate column.
    Shown openNS(const QString& rate)
    {
        Window w = windows[0];
        // The row keeps only a pointer into r, which lives until open() has returned.
        const QByteArray r = rate.toUtf8();
        w.rate = r.constData();
        return open(w);
    }
};

// Counts the rule lines a layout defines, the kept one included, whether or not they are visible;
// visibility is checked apart from this.
int rulesOf(const report::ReportDefinition& d)
{
    int n = 0;
    for (auto& s : d.sections)
        for (auto& o : s.objects)
            if (o.kind == report::ObjectKind::Line && (o.role == "rule" || o.role == "keptRule")) ++n;
    return n;
}

} // namespace

// The rate column chosen decides formula number 6 of the report and its title; text that is not a
// known rate column, the tender layouts and the floor totals all give no formula and the bill of
// quantities title.
TEST_F(EstimateReports, TheRateColumnGivesTheRateFormulaAndTheTitle)
{
    project("P", {1});
    const std::pair<const char*, const char*> priced[] = {
        {"Market Rate", "{Project_Works.confRate}"},
        {"Labour Rate", "{Project_Works.LRate}"},
        {"Cost", "{Project_Works.MRate}+{Project_Works.LRate}+{Project_Works.ERate}+{Project_Works.OERate}+"
                 "{Project_Works.Mac}+{Project_Works.Cont}+{Project_Works.Wat}+{Project_Works.OH}"},
        {"Rate 1", "{Project_Works.MarketRate}"},
        {"Rate 2", "{Project_Works.CustomerRate}"},
        {"Rate 3", "{Project_Works.PWDRate}"},
        {"Material Cost", "{Project_Works.MRate}"},
        {"Machinery Cost", "{Project_Works.ERate}"},
        {"Other Expense", "{Project_Works.OERate}"},
        {"OH & CP", "{Project_Works.OH}"},
        {"Water & Electrity", "{Project_Works.Wat}"},
        {"Contingencies", "{Project_Works.Cont}"},
        {"Machinery %", "{Project_Works.Mac}"},
    };
    for (const auto& [rate, formula] : priced) {
        SCOPED_TRACE(rate);
        const Shown s = openNS(QString::fromUtf8(rate));
        EXPECT_EQ(s.caption, "Abstract");
        // Both sides are canonical text, so the check compares the parsed formulas and not their
        // spacing.
        EXPECT_EQ(s.report->formulaText(6), report::Formula::parse(QString::fromLatin1(formula)).canonicalText());
        EXPECT_EQ(s.report->text("title"), "ABSTRACT OF ESTIMATE");
        EXPECT_EQ(s.texts("title"), std::vector<QString>{"ABSTRACT OF ESTIMATE"});
    }
    // exact comparison: another letter case is no rate column
    for (const char* none : {"Bill of Quantities", "Without Rate", "market rate", "Foreign text"}) {
        SCOPED_TRACE(none);
        const Shown s = openNS(QString::fromLatin1(none));
        EXPECT_EQ(s.report->formulaText(6), "");
        EXPECT_EQ(s.report->text("title"), "BILL OF QUANTITIES");
    }
    // the two tender layouts are opened only with "Bill of Quantities 2"
    for (const Window& w : {windows[1], windows[2]}) {
        const Shown s = open(w);
        EXPECT_EQ(s.report->formulaText(6), "");
        EXPECT_EQ(s.report->text("title"), "BILL OF QUANTITIES");
    }
    // the floor totals whatever the rate column
    for (const char* rate : {"Bill of Quantities 2", "Schedule of Bars", "Bill of Quantities", "Without Rate"}) {
        form<frmEstCr>().cmbPrice.setText(QString::fromLatin1(rate));
        const Shown s = open(windows[4]);
        EXPECT_EQ(s.report->formulaText(6), "") << rate;
        EXPECT_EQ(s.report->text("title"), "BILL OF QUANTITIES") << rate;
    }
}

// For every window and each of four ruling choices, checks how many rule lines the layout has and
// which lines, shades, boxes, title and per-cost column are shown.
TEST_F(EstimateReports, LinesBoxesHighlightTitleAndPerCostFollowTheOptions)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    struct Ruling {
        bool noLines, noOuterBox, rules, shades, outer;
    };
    // Each row: the two options, then whether rules, shades and the outer box are expected. With
    // no Lines alone, rules and shades go but the outer box stays; with both, all three go.
    const Ruling rulings[] = {
        {false, false, true, true, true},
        {false, true, true, true, true},
        {true, false, false, false, true},
        {true, true, false, false, false},
    };
    for (const Window& w : windows) {
        for (const Ruling& r : rulings) {
            SCOPED_TRACE(std::string(w.name) + (r.noLines ? " noLines" : "") + (r.noOuterBox ? " noOuterBox" : ""));
            gOptNoLines = r.noLines;
            gOptNoOuterBox = r.noOuterBox;
            gOptClr = r.noLines; // both ways round
            // Title and per-cost follow noOuterBox in opposite senses, so the four rows cover both
            // values of each.
            gOptTitle = !r.noOuterBox;
            gOptPerCost = r.noOuterBox;
            const Shown s = open(w);
            // The number of rule lines in the layout never changes with the options; only their
            // visibility does.
            EXPECT_EQ(rulesOf(s.report->definition()), w.rules);
            // the floor totals print as with no Lines and no Outer Box, whatever they say
            EXPECT_EQ(s.report->objectVisible("rule"), w.ruledByOptions && r.rules);
            EXPECT_EQ(s.report->objectVisible("shade"), w.ruledByOptions && r.shades);
            EXPECT_EQ(s.report->objectVisible("outerBox"), w.ruledByOptions && r.outer);
            // no Lines takes the kept rule line too, except where the window keeps it
            const bool keptRule = w.ruleKept || (w.ruledByOptions && r.rules);
            EXPECT_EQ(s.report->objectVisible("keptRule"), keptRule);
            // Exactly one section of the layout holds five spare boxes, and none of them is ever
            // placed on a page.
            EXPECT_EQ(std::count_if(s.report->definition().sections.begin(), s.report->definition().sections.end(),
                                    [](auto& sec) {
                                        return std::count_if(sec.objects.begin(), sec.objects.end(), [](auto& o) {
                                                   return o.role == "spare" && o.kind == report::ObjectKind::Box;
                                               }) == 5;
                                    }),
                      1);
            EXPECT_EQ(s.placed("spare"), 0);
            // A visible kept rule line is placed once on each page.
            EXPECT_EQ(s.placed("keptRule"), keptRule ? s.pages->pageCount() : 0);
            // No Lines changes the shade's fill rather than only hiding it.
            EXPECT_EQ(s.report->fill("shade"), r.noLines ? report::buttonFace : report::white);
            EXPECT_EQ(s.report->objectVisible("title"), gOptTitle);
            EXPECT_EQ(s.texts("title").size(), gOptTitle ? 1u : 0u);
            EXPECT_EQ(s.report->objectVisible("perCost"), gOptPerCost);
        }
    }
}

// Turning Header, Category, Client Info and Letterhead on or off together, with grouping to match,
// shows or hides each window's bands; the floor totals never print the grouping and category
// bands.
TEST_F(EstimateReports, BandsFollowGroupingHeaderCategoryClientAndLetterhead)
{
    project("P", {1});
    struct Bands {
        const char* window;
        QStringList client, category;
    };
    // The two layout families keep the client bands in different sections: the Abstract and TD
    // layouts use Section16 and Section19, the work-wise and brief layouts Section18 and
    // Section19.
    const std::map<QString, Bands> bands{
        {"frmAbstractNS", {"frmAbstractNS", {"Section16", "Section19"}, {"Section17", "Section18"}}},
        {"frmAbstractTDNS", {"frmAbstractTDNS", {"Section16", "Section19"}, {"Section17", "Section18"}}},
        {"frmAbstractWTDNS", {"frmAbstractWTDNS", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmBriefW", {"frmBriefW", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmBriefS", {"frmBriefS", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmAbstract", {"frmAbstract", {"Section16", "Section19"}, {"Section17", "Section18"}}},
        {"frmAbstractTD", {"frmAbstractTD", {"Section16", "Section19"}, {"Section17", "Section18"}}},
        {"frmAbstractW", {"frmAbstractW", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmAbstractWTD", {"frmAbstractWTD", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmAbstractWNS", {"frmAbstractWNS", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmBrief", {"frmBrief", {"Section18", "Section19"}, {"Section16", "Section17"}}},
    };
    gHeader2 = "Second line";
    for (const Window& w : windows) {
        const Bands& b = bands.at(QString::fromLatin1(w.name));
        const bool floorTotals = !w.ruledByOptions;
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (on ? " on" : " off"));
            gOptHeader = gOptCat = gOptClientInfo = gOptLH = on;
            // The first line is blank whenever the header is on, so the Section14 check below
            // covers the blank-header rule.
            gHeader1 = on ? "" : "First line";
            auto& f = form<frmEstCr>();
            // The grouping option follows the same switch, so Section10 and Section11 are shown
            // only in the "on" pass.
            click(on ? f.optgrp : f.optugrp);
            const Shown s = open(w);
            // grouping and category bands never print in the floor totals
            EXPECT_EQ(s.report->sectionVisible("Section10"), on && !floorTotals);
            EXPECT_EQ(s.report->sectionVisible("Section11"), on && !floorTotals);
            for (const QString& c : b.category) EXPECT_EQ(s.report->sectionVisible(c), on && !floorTotals) << c.toStdString();
            for (const QString& c : b.client) EXPECT_EQ(s.report->sectionVisible(c), on) << c.toStdString();
            EXPECT_EQ(s.report->sectionVisible("Section15"), on);
            // Header on with a blank first line: shown blank, or hidden by the members with that rule
            EXPECT_EQ(s.report->sectionVisible("Section14"), on && !w.blankHeaderHides);
            EXPECT_EQ(s.report->text("header1"), gHeader1);
            EXPECT_EQ(s.report->text("header2"), "Second line");
            // The floor totals also keep these three bands hidden in both passes.
            if (floorTotals) {
                for (const char* gone : {"Section2", "Section3", "Section8"})
                    EXPECT_FALSE(s.report->sectionVisible(gone)) << gone;
            }
        }
    }
    // with the first line filled the header band prints all four lines
    gHeader1 = "First line";
    gOptHeader = true;
    for (const Window& w : windows) {
        const Shown s = open(w);
        EXPECT_TRUE(s.report->sectionVisible("Section14")) << w.name;
        EXPECT_EQ(s.texts("header1"), std::vector<QString>{"First line"}) << w.name;
    }
}

// Opening a window a second time sets up the same report object again from the current options,
// rate column and rows.
TEST_F(EstimateReports, AReopenedWindowShowsTheChangedChoicesAndData)
{
    project("P", {1});
    // One work at quantity 2 and rate 10: an amount of 20.00, which the bill of quantities must
    // not print.
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    Shown first = openNS("Without Rate");
    EXPECT_EQ(first.report->text("title"), "BILL OF QUANTITIES");
    EXPECT_FALSE(first.prints("20.00"));
    gOptTitle = true;
    gOptNoLines = true;
    // A second work, 3 at 5, makes 15.00, and the total becomes 20.00 + 15.00 = 35.00.
    estimate("P", 1, 201, 2, 3, {{"ConfRate", 5.0}});
    Shown second = openNS("Market Rate");
    EXPECT_EQ(second.report, first.report); // the same object, set afresh
    EXPECT_EQ(second.report->text("title"), "ABSTRACT OF ESTIMATE");
    EXPECT_FALSE(second.report->objectVisible("rule"));
    EXPECT_TRUE(second.prints("20.00"));
    EXPECT_TRUE(second.prints("15.00"));
    EXPECT_TRUE(second.prints("35.00"));
}

// Amounts use only the chosen rate column and only the chosen project's rows, and the floor totals
// and work-wise summary add them up the same way.
TEST_F(EstimateReports, AmountsAtTheChosenRateWithTotalsOfOneProjectOnly)
{
    gOptPerCost = true;
    gOptCat = true;
    project("P", {1, 2});
    project("Q", {1});
    // ConfRate 100 is what "Market Rate" reads and MarketRate 50 what "Rate 1" reads; the eight
    // build-up columns hold 1 to 8.
    const std::vector<std::pair<QString, db::Value>> rates{
        {"ConfRate", 100.0}, {"MarketRate", 50.0}, {"MLRate", 999.0}, {"MRate", 1.0}, {"LRate", 2.0},
        {"ERate", 3.0},      {"OERate", 4.0},      {"Mac", 5.0},      {"Cont", 6.0},  {"Wat", 7.0},
        {"OH", 8.0}};
    estimate("P", 1, 101, 1, 2, rates);
    estimate("P", 2, 201, 1, 2, rates);
    // Project Q's line, 7 at 11, would print 77.00 if the selection let it in.
    estimate("Q", 1, 202, 1, 7, {{"ConfRate", 11.0}});

    const Shown market = openNS("Market Rate");
    // Quantity 2 at ConfRate 100 on each floor gives 200.00 twice and a project total of 400.00.
    EXPECT_EQ(market.texts("amount"), std::vector<QString>({"200.00", "200.00"}));
    EXPECT_EQ(market.texts("floor"), std::vector<QString>({"GROUND FLOOR", "FIRST FLOOR"}));
    EXPECT_EQ(market.texts("item"), std::vector<QString>({"EARTH CUT", "EMULSION"}));
    EXPECT_EQ(market.texts("projectTotal"), std::vector<QString>{"400.00"});
    // Each work is 200 of 400, so every share printed is 50.00.
    EXPECT_EQ(market.texts("perCost"), std::vector<QString>({"50.00", "50.00", "50.00", "50.00", "50.00", "50.00",
                                                             "50.00", "50.00"}));
    EXPECT_FALSE(market.prints("ENAMEL"));
    EXPECT_FALSE(market.prints("77.00"));

    EXPECT_EQ(openNS("Rate 1").texts("amount"), std::vector<QString>({"100.00", "100.00"}));
    // "Cost" is the eight build-up columns: 36 a unit
    const Shown cost = openNS("Cost");
    // 1+2+3+4+5+6+7+8 = 36 a unit; two works of quantity 2 give 144.00.
    EXPECT_EQ(cost.texts("rate"), std::vector<QString>({"36.00", "36.00"}));
    EXPECT_EQ(cost.texts("projectTotal"), std::vector<QString>{"144.00"});

    // a bill of quantities: quantities, no rates, amounts or shares
    const Shown boq = openNS("Bill of Quantities");
    EXPECT_EQ(boq.texts("quantity"), std::vector<QString>({"2.00", "2.00"}));
    EXPECT_TRUE(boq.texts("rate").empty());
    EXPECT_TRUE(boq.texts("amount").empty());
    EXPECT_TRUE(boq.texts("perCost").empty());
    EXPECT_TRUE(boq.texts("projectTotal").empty());

    // the floor totals: one line per floor and the project total
    form<frmEstCr>().cmbPrice.setText(QStringLiteral("Market Rate"));
    const Shown floors = open(windows[4]);
    EXPECT_EQ(floors.texts("floorName"), std::vector<QString>({"GROUND FLOOR", "FIRST FLOOR"}));
    EXPECT_EQ(floors.texts("floorAmount"), std::vector<QString>({"200.00", "200.00"}));
    EXPECT_EQ(floors.texts("projectTotal"), std::vector<QString>{"400.00"});
    EXPECT_TRUE(floors.texts("floor").empty());
    EXPECT_TRUE(floors.texts("typeAmount").empty());
    EXPECT_TRUE(floors.texts("category").empty());
    EXPECT_TRUE(floors.texts("heading").empty());

    // the work-wise summary: per type under its category
    const Shown types = open(windows[3]);
    EXPECT_EQ(types.texts("type"), std::vector<QString>({"EXCAVATION", "PAINTING"}));
    EXPECT_EQ(types.texts("typeAmount"), std::vector<QString>({"200.00", "200.00"}));
    EXPECT_EQ(types.texts("category"), std::vector<QString>({"EARTH WORK", "FINISHES"}));
    EXPECT_EQ(types.texts("projectTotal"), std::vector<QString>{"400.00"});
}

// frmAbstractWTDNS sums a work's quantities over the floors into one line, 2.5 + 1.25 = 3.75,
// while frmAbstractTDNS lists them floor by floor; neither prints amounts or rates.
TEST_F(EstimateReports, TheWorkWiseBillPrintsEachWorkOnceWithItsFloorsSummed)
{
    project("P", {1, 2});
    estimate("P", 1, 101, 1, 2.5, {{"ConfRate", 10.0}});
    estimate("P", 2, 101, 1, 1.25, {{"ConfRate", 10.0}});
    estimate("P", 2, 202, 2, 4);
    const Shown works = open(windows[2]);
    EXPECT_EQ(works.texts("item"), std::vector<QString>({"EARTH CUT", "ENAMEL"}));
    EXPECT_EQ(works.texts("quantity"), std::vector<QString>({"3.75", "4.00"}));
    EXPECT_TRUE(works.texts("amount").empty());
    const Shown floors = open(windows[1]);
    EXPECT_EQ(floors.texts("quantity"), std::vector<QString>({"2.50", "1.25", "4.00"}));
    EXPECT_EQ(floors.texts("floor"), std::vector<QString>({"GROUND FLOOR", "FIRST FLOOR"}));
    EXPECT_TRUE(floors.texts("rate").empty());
}

// A table no printed field reads is left out of the reading only where it cannot change
// the rows: joined as the optional side on its unique key. One that drops rows (joined
// as required) or repeats them (optional, but several rows to a work) still counts.
TEST_F(EstimateReports, ATableNothingPrintsStillCountsWhereItChangesTheRows)
{
    // a project whose client is not in the file; its first work measured in two lines
    TestData::insert("Projects", {{"ProjectID", "P"}, {"ProjectName", "Villa"}, {"CustomerID", "GONE"}});
    // Work 101 gets two measured lines below; work 201 gets none.
    estimate("P", 1, 101, 1, 2);
    estimate("P", 1, 201, 2, 3);
    for (int line : {1, 2})
        TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SegmentID", line},
                                            {"Quantity", "1.00"}});
    using report::Join;
    // Each case joins the same four tables differently and expects the number of rows read, though
    // the only field printed is the work ID.
    struct Case {
        const char* what;
        Join client, lines; // how the client's table and the lines' table are joined
        int rows;
    };
    // Both optional: two rows for work 101, one per line, plus one for work 201, which has no
    // line, makes 3. The client required and missing drops every row. The lines required keeps
    // only work 101's two.
    const Case cases[] = {
        {"both optional: a row per line, one for the work without", Join::KeepTo, Join::KeepFrom, 3},
        {"the client required, and missing", Join::Inner, Join::KeepFrom, 0},
        {"the lines required", Join::KeepTo, Join::Inner, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report::ReportDefinition d;
        d.name = QStringLiteral("rows");
        for (const char* t : {"Projects", "Customers", "Project Works", "PWork Segments"}) d.table(QString::fromLatin1(t));
        d.link("Customers", "CustomerID", "Projects", "CustomerID", c.client);
        d.link("Projects", "ProjectID", "Project_Works", "ProjectID");
        auto& lines = d.link("Project_Works", "ProjectID", "PWork_Segments", "ProjectID", c.lines);
        // The lines are matched on floor and work as well as project, so each attaches only to its
        // own work.
        lines.fromColumns << "SectionID" << "WorkID";
        lines.toColumns << "SectionID" << "WorkID";
        d.section("Section1", report::Area::Details, 300)
            .field("work", QRectF(0, 0, 2000, 300), QStringLiteral("{Project_Works.WorkID}"));
        Report r(d);
        r.setSelection(report::Formula::equals(QStringLiteral("Projects.ProjectID"), db::Value(QStringLiteral("P"))));
        EXPECT_EQ(r.render().recordCount, c.rows);
    }
}

// The chosen project ID reaches the selection as a value: an ID with a quote selects its own rows,
// and text shaped like a condition selects nothing.
TEST_F(EstimateReports, TheProjectIsAValueNotFormulaText)
{
    project("O'Neil Villa", {1});
    project("P", {1});
    estimate("O'Neil Villa", 1, 101, 1, 2, {{"ConfRate", 100.0}});
    estimate("P", 1, 201, 1, 3, {{"ConfRate", 100.0}});
    auto& f = form<frmEstCr>();
    f.cmbProjectID.setText(QStringLiteral("O'Neil Villa"));
    const Shown own = openNS("Market Rate");
    EXPECT_EQ(own.texts("item"), std::vector<QString>{"EARTH CUT"});
    EXPECT_EQ(own.report->selectionFormula(),
              report::Formula::equals("Projects.ProjectID", db::Value(QStringLiteral("O'Neil Villa"))).canonicalText());
    // No project has this ID, so the report reads no rows at all rather than rows of every
    // project.
    f.cmbProjectID.setText(QStringLiteral("x' or 'a'='a"));
    const Shown none = openNS("Market Rate");
    EXPECT_TRUE(none.texts("item").empty());
    EXPECT_EQ(none.pages->recordCount, 0);
}

// A project with no floors, works, client or engineer still prints one title, the header line and
// a footer on each page in every window, and no per-cost share.
TEST_F(EstimateReports, AProjectWithoutFloorsClientOrEngineerPrintsItsTitleAndPageLines)
{
    project("P", {});
    gOptHeader = true;
    gHeader1 = "ACME BUILDERS";
    gFooter1 = "Footer one";
    for (const Window& w : windows) {
        const Shown s = open(w);
        EXPECT_EQ(s.pages->recordCount, 0) << w.name;
        EXPECT_EQ(s.texts("title").size(), 1u) << w.name;
        EXPECT_EQ(s.texts("header1"), std::vector<QString>{"ACME BUILDERS"}) << w.name;
        EXPECT_EQ(s.texts("footer1").size(), size_t(s.pages->pageCount())) << w.name;
        EXPECT_TRUE(s.texts("perCost").empty()) << w.name;
    }
    // a project not in the file: a report without works
    form<frmEstCr>().cmbProjectID.setText(QStringLiteral("NOWHERE"));
    // An ID not in the file gives a report with no rows rather than an error.
    EXPECT_EQ(openNS("Market Rate").pages->recordCount, 0);
}

// A null ConfRate counts as zero; with a project total of zero no share is printed.
TEST_F(EstimateReports, ANullRateCountsZeroAndAZeroProjectPrintsNoShare)
{
    gOptPerCost = true;
    project("P", {1});
    estimate("P", 1, 101, 1, 2);
    // 2 at a null rate plus 3 at 0 gives 0.00.
    estimate("P", 1, 201, 2, 3, {{"ConfRate", 0.0}});
    const Shown s = openNS("Market Rate");
    EXPECT_EQ(s.texts("quantity"), std::vector<QString>({"2.00", "3.00"}));
    EXPECT_TRUE(s.texts("perCost").empty());
    EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{"0.00"});
    // with a priced work beside it, the unpriced one adds nothing
    estimate("P", 1, 202, 3, 1, {{"ConfRate", 50.0}, {"MRate", 7.0}});
    // "Cost" adds the build-up columns there are
    const Shown t = openNS("Cost");
    EXPECT_EQ(t.texts("projectTotal"), std::vector<QString>{"7.00"});
    const Shown u = openNS("Market Rate");
    // Only the new line has a market rate: 50 at quantity 1 makes 50.00.
    EXPECT_EQ(u.texts("projectTotal"), std::vector<QString>{"50.00"});
}

// With a table the report reads removed, the message names it, the viewer ends up unloaded, and
// the criteria window stays loaded and still checks its project.
TEST_F(EstimateReports, AnEngineErrorIsShownTheViewerClosesAndTheCriteriaStayUsable)
{
    project("P", {1});
    gConn.execute(QStringLiteral("drop table [WCats]"));
    auto& f = form<frmEstCr>();
    f.cmbProjectID.setText(QStringLiteral("P"));
    // The handler is registered with nothing to do; the test checks only that the viewer is gone
    // afterwards.
    runtime.expectMessageContaining("WCats");
    runtime.onModal("frmAbstractNS", [](FormBase&) {});
    gOptWName = true;
    click(f.cmdRep);
    EXPECT_FALSE(isLoaded<frmAbstractNS>());
    EXPECT_TRUE(isLoaded<frmEstCr>());
    // A blank project is still refused after the failure, so the criteria window keeps working.
    runtime.expectMessage("Please select a Project.");
    f.cmbProjectID.setText(QString());
    click(f.cmdRep);
}

// The floor totals place the same texts for every mix of grouping, Category, no Lines, no Outer
// Box and gOptClr, and place no rule, shade or outer box.
TEST_F(EstimateReports, TheFloorTotalsPrintTheSameWhateverTheOptionsSay)
{
    project("P", {1, 2});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 100.0}});
    estimate("P", 2, 201, 1, 3, {{"ConfRate", 10.0}});
    form<frmEstCr>().cmbPrice.setText(QStringLiteral("Market Rate"));
    std::optional<std::vector<QString>> first;
    // Each bit of mask sets one option; mask 5, for example, means grouped and no Lines, with the
    // other three off.
    for (int mask = 0; mask < 32; ++mask) {
        SCOPED_TRACE(mask);
        auto& f = form<frmEstCr>();
        click(mask & 1 ? f.optgrp : f.optugrp);
        gOptCat = mask & 2;
        gOptNoLines = mask & 4;
        gOptNoOuterBox = mask & 8;
        gOptClr = mask & 16;
        const Shown s = open(windows[4]);
        std::vector<QString> texts;
        for (auto& p : s.pages->pages)
            for (auto& t : p.texts()) texts.push_back(t);
        EXPECT_EQ(s.placed("rule"), 0);
        EXPECT_EQ(s.placed("shade"), 0);
        EXPECT_EQ(s.placed("outerBox"), 0);
        if (!first) first = texts;
        EXPECT_EQ(texts, *first);
    }
    // 2 at 100 makes 200.00 and 3 at 10 makes 30.00; the total is 230.00, each printed once.
    EXPECT_EQ(std::count(first->begin(), first->end(), QStringLiteral("200.00")), 1);
    EXPECT_EQ(std::count(first->begin(), first->end(), QStringLiteral("30.00")), 1);
    EXPECT_EQ(std::count(first->begin(), first->end(), QStringLiteral("230.00")), 1);
}

// A work-name layout and its plain twin differ in name, by the "NS" suffix, and in their first
// formula alone: the same other formulas and the same sections with as many objects each.
TEST_F(EstimateReports, AWorkNameLayoutDiffersFromItsPlainTwinOnlyInHowItNamesAWork)
{
    using estimate::AbstractKind;
    for (AbstractKind kind :
         {AbstractKind::Priced, AbstractKind::TenderFloors, AbstractKind::TenderWorks, AbstractKind::PricedWorks}) {
        const auto named = estimate::abstractLayout(kind, true);
        const auto plain = estimate::abstractLayout(kind, false);
        EXPECT_EQ(named.name, plain.name + "NS");
        ASSERT_EQ(named.formulas.size(), plain.formulas.size());
        ASSERT_GE(named.formulas.size(), 6u);
        EXPECT_EQ(named.formulas[0].text, "{Works.WorkName}");
        EXPECT_EQ(plain.formulas[0].text, "{Project_Works.WorkDescription}");
        for (size_t i = 1; i < named.formulas.size(); ++i) EXPECT_EQ(named.formulas[i].text, plain.formulas[i].text);
        EXPECT_EQ(named.formulas[5].name, "Rate");
        ASSERT_EQ(named.sections.size(), plain.sections.size());
        for (size_t i = 0; i < named.sections.size(); ++i) {
            EXPECT_EQ(named.sections[i].name, plain.sections[i].name);
            EXPECT_EQ(named.sections[i].objects.size(), plain.sections[i].objects.size());
        }
    }
    // the plain twin prints the work's description in the estimate
    project("P", {1});
    // The estimate line carries its own description, unlike the master's "EARTH CUT in full", so
    // the printed text shows which of the two the plain layout reads.
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                       {"Quantity", 1.0}, {"WorkDescription", "Cutting in hard soil"}});
    Report plain(estimate::abstractLayout(AbstractKind::Priced, false));
    plain.setSelection(report::Formula::equals("Projects.ProjectID", db::Value(QStringLiteral("P"))));
    std::vector<QString> items;
    for (auto& p : plain.render().pages)
        for (auto& t : p.textsOf("item")) items.push_back(t);
    EXPECT_EQ(items, std::vector<QString>{"Cutting in hard soil"});
}

namespace {

// The texts a page places, as "role: text", top to bottom.
std::vector<QString> byRole(const report::Page& page)
{
    std::vector<QString> out;
    for (auto& i : page.items)
        if (i.kind == report::PlacedItem::Kind::Text && !i.text.isEmpty()) out.push_back(i.role + ": " + i.text);
    return out;
}

double amountOf(const QString& text)
{
    // Thousands separators are dropped before parsing, so "1,234.50" reads as 1234.5; text that is
    // no number reads as 0.
    return QString(text).remove(u',').toDouble();
}

} // namespace

// The Abstract tests open the plain layouts with title, category and client bands on, and with
// per-cost, type descriptions, header, letterhead and footers off, unless a test changes them.
class AbstractReports : public EstimateReports {
protected:
    void SetUp() override
    {
        EstimateReports::SetUp();
        gOptWName = false;
        gOptTitle = true;
        gOptPerCost = false;
        gOptTypeDesc = false;
        gOptHeader = gOptLH = false;
        gOptCat = gOptClientInfo = true;
        gFooter1 = gFooter2 = QString();
    }

    // The small estimate: two floors, two categories, a client and an engineer.
    static void smallEstimate()
    {
        TestData::insert("Customers", {{"CustomerID", "C1"}, {"CName", "MR CLIENT"}, {"City", "KOCHI"}});
        TestData::insert("Engineers", {{"EngineerID", "E1"}, {"CName", "MR ENGINEER"}, {"City", "PUNE"}});
        TestData::insert("Projects", {{"ProjectID", "P"}, {"ProjectName", "Villa"}, {"CustomerID", "C1"},
                                      {"EngineerID", "E1"}});
        for (int f : {1, 2}) TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", f}});
        estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
        estimate("P", 1, 201, 2, 4, {{"ConfRate", 2.5}});
        estimate("P", 2, 101, 1, 3, {{"ConfRate", 10.0}});
        estimate("P", 2, 202, 2, 1, {{"ConfRate", 7.0}});
        describeWorks();
    }

    // The estimate's descriptions, as the works window copies them from the master works.
    static void describeWorks()
    {
        // Fills every estimate line's description from its master work, so items print as "<name>
        // in full".
        gConn.execute(QStringLiteral("update [Project Works] set WorkDescription = "
                                     "(select WorkDescription from Works where Works.WorkID = [Project Works].WorkID)"));
    }

    // Opens the window the criteria window chooses and says which it was.
    Shown openChosen(const char* option, const QString& rate, bool workName, QString* opened = nullptr)
    {
        auto& f = form<frmEstCr>();
        f.cmbProjectID.setText(QStringLiteral("P"));
        gOptWName = workName;
        Shown s;
        for (const Window& w : windows)
            runtime.onModal(QString::fromLatin1(w.name), [&, name = w.name](FormBase& form) {
                auto& viewer = dynamic_cast<EstimateReportForm&>(form);
                s.report = viewer.reportObject();
                s.caption = viewer.Caption();
                if (opened) *opened = QString::fromLatin1(name);
                if (viewer.CRViewer1.rendered())
                    s.pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
            });
        click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(option))));
        f.cmbPrice.setText(rate);
        click(f.cmdRep);
        return s;
    }
    // Opens a named window through its option and its work-name setting with the given rate, and
    // fails when the criteria window opens another; a name missing from the table fails at once.
    Shown openWindow(const char* name, const QString& rate = QStringLiteral("Market Rate"))
    {
        for (const Window& w : windows)
            if (qstrcmp(w.name, name) == 0) {
                QString opened;
                Shown s = openChosen(w.option, rate, w.workName, &opened);
                EXPECT_EQ(opened, QString::fromLatin1(name));
                return s;
            }
        ADD_FAILURE() << name;
        return {};
    }
};

// For each option, rate column and work-name setting, checks the window chosen, its caption, its
// title and its rate formula, and whether rates and totals print.
TEST_F(AbstractReports, TheCriteriaChooseTheWindowTitleAndRate)
{
    smallEstimate();
    struct Case {
        const char* option;
        const char* rate;
        bool workName;
        const char* window;
        const char* caption;
        const char* title;
        const char* formula;
    };
    const Case cases[] = {
        {"optabs", "Market Rate", false, "frmAbstract", "Abstract", "ABSTRACT OF ESTIMATE", "{Project_Works.confRate}"},
        {"optabs", "Without Rate", false, "frmAbstract", "Abstract", "BILL OF QUANTITIES", ""},
        {"optabs", "Bill of Quantities", false, "frmAbstract", "Abstract", "BILL OF QUANTITIES", ""},
        {"optabs", "Bill of Quantities 2", false, "frmAbstractTD", "Abstract", "BILL OF QUANTITIES", ""},
        {"optabs", "Bill of Quantities 2", true, "frmAbstractTDNS", "Abstract", "BILL OF QUANTITIES", ""},
        {"optBrief", "Rate 2", true, "frmAbstractWNS", "Abstract", "ABSTRACT OF ESTIMATE", "{Project_Works.CustomerRate}"},
        {"optBrief", "Rate 2", false, "frmAbstractW", "Abstract", "ABSTRACT OF ESTIMATE", "{Project_Works.CustomerRate}"},
        {"optBrief", "Without Rate", false, "frmAbstractW", "Abstract", "BILL OF QUANTITIES", ""},
        {"optBrief", "Bill of Quantities 2", false, "frmAbstractWTD", "Abstract", "BILL OF QUANTITIES", ""},
        {"optBr1", "Market Rate", true, "frmBrief", "Summary", "ABSTRACT OF ESTIMATE", "{Project_Works.confRate}"},
        {"optBr1", "Market Rate", false, "frmBrief", "Summary", "ABSTRACT OF ESTIMATE", "{Project_Works.confRate}"},
        {"optBr1", "Bill of Quantities 2", false, "frmBrief", "Summary", "BILL OF QUANTITIES", ""},
        {"optBr1", "", false, "frmBrief", "Summary", "BILL OF QUANTITIES", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.rate);
        QString opened;
        const Shown s = openChosen(c.option, QString::fromLatin1(c.rate), c.workName, &opened);
        ASSERT_TRUE(s.report);
        EXPECT_EQ(opened, c.window);
        EXPECT_EQ(s.caption, c.caption);
        EXPECT_EQ(s.report->text("title"), c.title);
        EXPECT_EQ(s.texts("title"), std::vector<QString>{QString::fromLatin1(c.title)});
        EXPECT_EQ(s.report->formulaText(6), *c.formula ? report::Formula::parse(QString::fromLatin1(c.formula)).canonicalText()
                                                        : QString());
        // a bill of quantities prints empty rate and amount columns and no total
        const bool priced = *c.formula != 0;
        const bool confRate = priced && QByteArray(c.formula).contains("confRate");
        EXPECT_EQ(s.texts("rate").empty(), !confRate || opened == "frmBrief");
        EXPECT_EQ(s.texts("projectTotal").empty(), !priced);
    }
}

// Each of three windows places on one page exactly these texts, role by role, in this order.
TEST_F(AbstractReports, EachPagePlacesTheExpectedTextsByRole)
{
    smallEstimate();
    // frmAbstractW merges EARTH CUT over the two floors, 2 + 3 = 5 at 10 making 50.00, and gives
    // each painting work its own number; the project total stays 67.00.
    const std::map<QString, std::vector<QString>> expected{
        {"frmAbstract",
         {"title: ABSTRACT OF ESTIMATE", "projectName: Villa", "clientLabel: Client:", "client: MR CLIENT",
          "clientCity: KOCHI", "heading: No.", "heading: Description", "heading: Quantity", "heading: Unit",
          "heading: Rate", "heading: Amount", "heading: % Cost", "floor: GROUND FLOOR", "category: EARTH WORK",
          "type: EXCAVATION", "slNo: 1", "item: EARTH CUT in full", "quantity: 2.00", "unit: m3", "rate: 10.00",
          "amount: 20.00", "totalLabel: Total EXCAVATION", "total: 20.00", "totalLabel: Total EARTH WORK",
          "total: 20.00", "category: FINISHES", "type: PAINTING", "slNo: 2", "item: EMULSION in full",
          "quantity: 4.00", "unit: m2", "rate: 2.50", "amount: 10.00", "totalLabel: Total PAINTING", "total: 10.00",
          "totalLabel: Total FINISHES", "total: 10.00", "totalLabel: Total GROUND FLOOR", "total: 30.00",
          "floor: FIRST FLOOR", "category: EARTH WORK", "type: EXCAVATION", "slNo: 1", "item: EARTH CUT in full",
          "quantity: 3.00", "unit: m3", "rate: 10.00", "amount: 30.00", "totalLabel: Total EXCAVATION",
          "total: 30.00", "totalLabel: Total EARTH WORK", "total: 30.00", "category: FINISHES", "type: PAINTING",
          "slNo: 2", "item: ENAMEL in full", "quantity: 1.00", "unit: m2", "rate: 7.00", "amount: 7.00",
          "totalLabel: Total PAINTING", "total: 7.00", "totalLabel: Total FINISHES", "total: 7.00",
          "totalLabel: Total FIRST FLOOR", "total: 37.00", "projectLabel: Total", "projectTotal: 67.00",
          "engineerLabel: Prepared by:", "engineer: MR ENGINEER", "engineerCity: PUNE", "pageNo: Page 1 of 1"}},
        {"frmAbstractW",
         {"title: ABSTRACT OF ESTIMATE", "projectName: Villa", "clientLabel: Client:", "client: MR CLIENT",
          "clientCity: KOCHI", "heading: No.", "heading: Description", "heading: Quantity", "heading: Unit",
          "heading: Rate", "heading: Amount", "heading: % Cost", "category: EARTH WORK", "type: EXCAVATION",
          "slNo: 1", "item: EARTH CUT in full", "quantity: 5.00", "unit: m3", "rate: 10.00", "amount: 50.00",
          "totalLabel: Total EXCAVATION", "total: 50.00", "totalLabel: Total EARTH WORK", "total: 50.00",
          "category: FINISHES", "type: PAINTING", "slNo: 2", "item: EMULSION in full", "quantity: 4.00", "unit: m2",
          "rate: 2.50", "amount: 10.00", "slNo: 3", "item: ENAMEL in full", "quantity: 1.00", "unit: m2",
          "rate: 7.00", "amount: 7.00", "totalLabel: Total PAINTING", "total: 17.00", "totalLabel: Total FINISHES",
          "total: 17.00", "projectLabel: Total", "projectTotal: 67.00", "engineerLabel: Prepared by:",
          "engineer: MR ENGINEER", "engineerCity: PUNE", "pageNo: Page 1 of 1"}},
        {"frmBrief",
         {"title: ABSTRACT OF ESTIMATE", "projectName: Villa", "clientLabel: Client:", "client: MR CLIENT",
          "clientCity: KOCHI", "heading: Description", "heading: Amount", "heading: % Cost", "floor: GROUND FLOOR",
          "category: EARTH WORK", "type: EXCAVATION", "typeAmount: 20.00", "totalLabel: Total EARTH WORK",
          "total: 20.00", "category: FINISHES", "type: PAINTING", "typeAmount: 10.00", "totalLabel: Total FINISHES",
          "total: 10.00", "floorName: GROUND FLOOR", "floorAmount: 30.00", "floor: FIRST FLOOR",
          "category: EARTH WORK", "type: EXCAVATION", "typeAmount: 30.00", "totalLabel: Total EARTH WORK",
          "total: 30.00", "category: FINISHES", "type: PAINTING", "typeAmount: 7.00", "totalLabel: Total FINISHES",
          "total: 7.00", "floorName: FIRST FLOOR", "floorAmount: 37.00", "projectLabel: Total",
          "projectTotal: 67.00", "engineerLabel: Prepared by:", "engineer: MR ENGINEER", "engineerCity: PUNE",
          "pageNo: Page 1 of 1"}},
    };
    for (const auto& [name, texts] : expected) {
        SCOPED_TRACE(name.toStdString());
        const Shown s = openWindow(name.toLatin1().constData());
        ASSERT_TRUE(s.pages);
        ASSERT_EQ(s.pages->pageCount(), 1);
        EXPECT_EQ(byRole(s.pages->pages[0]), texts);
    }
}

// Each rate column prices the line from its own column; "Other Expense" reads a null column, so
// its rate and amount print blank and its total 0.00.
TEST_F(AbstractReports, EachRateColumnPricesWithItsOwnColumn)
{
    project("P", {1});
    // every rate column its own figure; Other Expense left empty, which "Cost" counts 0
    estimate("P", 1, 101, 1, 1,
             {{"ConfRate", 11.0}, {"LRate", 12.0}, {"MarketRate", 13.0}, {"CustomerRate", 14.0}, {"PWDRate", 15.0},
              {"MRate", 16.0}, {"ERate", 17.0}, {"OERate", db::Value()}, {"Mac", 19.0}, {"Cont", 20.0},
              {"Wat", 21.0}, {"OH", 22.0}});
    const std::pair<const char*, const char*> rates[] = {
        {"Market Rate", "11.00"},   {"Labour Rate", "12.00"},    {"Rate 1", "13.00"},
        {"Rate 2", "14.00"},        {"Rate 3", "15.00"},         {"Material Cost", "16.00"},
        {"Machinery Cost", "17.00"}, {"Other Expense", ""},       {"Machinery %", "19.00"},
        {"Contingencies", "20.00"}, {"Water & Electrity", "21.00"}, {"OH & CP", "22.00"},
        {"Cost", "127.00"}, // 16 + 12 + 17 + 0 + 19 + 20 + 21 + 22
    };
    for (const char* window : {"frmAbstract", "frmAbstractW"}) {
        for (const auto& [rate, figure] : rates) {
            SCOPED_TRACE(std::string(window) + " " + rate);
            const Shown s = openWindow(window, QString::fromUtf8(rate));
            const std::vector<QString> printed = *figure ? std::vector<QString>{QString::fromLatin1(figure)}
                                                         : std::vector<QString>{};
            EXPECT_EQ(s.texts("rate"), printed);
            EXPECT_EQ(s.texts("amount"), printed);
            EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{*figure ? QString::fromLatin1(figure) : "0.00"});
        }
    }
    // the floor-wise summary
    const Shown brief = openWindow("frmBrief", QStringLiteral("Cost"));
    EXPECT_EQ(brief.texts("floorAmount"), std::vector<QString>{"127.00"});
}

// Each amount is rounded before it is added: 0.5 at 20.25 is 10.125, printed 10.13, and the totals
// are 10.13 + 10.13 = 20.26, not 20.25.
TEST_F(AbstractReports, AmountsAreRoundedAsTheGridShowsThemAndTotalsAddThem)
{
    project("P", {1});
    estimate("P", 1, 201, 1, 0.5, {{"ConfRate", 20.25}});
    estimate("P", 1, 202, 2, 0.5, {{"ConfRate", 20.25}});
    for (const char* window : {"frmAbstract", "frmAbstractW", "frmBrief"}) {
        SCOPED_TRACE(window);
        const Shown s = openWindow(window);
        if (qstrcmp(window, "frmBrief") != 0) {
            EXPECT_EQ(s.texts("amount"), std::vector<QString>({"10.13", "10.13"}));
        }
        EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{"20.26"});
    }
    EXPECT_EQ(openWindow("frmAbstract").texts("total").back(), "20.26"); // the floor's total
    EXPECT_EQ(openWindow("frmBrief").texts("floorAmount"), std::vector<QString>{"20.26"});
}

// In the work-wise abstract a work at two rates prints a line per rate, while a work at one rate
// on two floors prints one line with the quantities added.
TEST_F(AbstractReports, AWorkOnTwoFloorsAtTwoRatesPrintsALinePerRate)
{
    project("P", {1, 2});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    estimate("P", 2, 101, 1, 3, {{"ConfRate", 12.0}});
    estimate("P", 1, 201, 2, 1.5, {{"ConfRate", 4.0}});
    estimate("P", 2, 201, 2, 2.5, {{"ConfRate", 4.0}});
    describeWorks();
    const Shown s = openWindow("frmAbstractW");
    // the first work's number and name once, on its first line
    EXPECT_EQ(s.texts("slNo"), std::vector<QString>({"1", "2"}));
    EXPECT_EQ(s.texts("item"), std::vector<QString>({"EARTH CUT in full", "EMULSION in full"}));
    // 101 at 10 on one floor and 12 on the other stays two lines; 201 at 4 on both gives 1.5 + 2.5
    // = 4.
    EXPECT_EQ(s.texts("quantity"), std::vector<QString>({"2.00", "3.00", "4.00"}));
    EXPECT_EQ(s.texts("rate"), std::vector<QString>({"10.00", "12.00", "4.00"}));
    EXPECT_EQ(s.texts("amount"), std::vector<QString>({"20.00", "36.00", "16.00"}));
    // 2 at 10 plus 3 at 12 plus 4 at 4: 20 + 36 + 16 = 72.00.
    EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{"72.00"});
    // a bill of quantities: one line per work
    const Shown boq = openWindow("frmAbstractW", QStringLiteral("Without Rate"));
    EXPECT_EQ(boq.texts("quantity"), std::vector<QString>({"5.00", "4.00"}));
    EXPECT_TRUE(boq.texts("amount").empty());
}

// When a report runs over several pages, each page but the last carries over the sum of the
// amounts so far, each page but the first brings forward the previous page's figure, and the last
// page's project total equals that sum.
TEST_F(AbstractReports, PageTotalsAreCarriedOverAndBroughtForward)
{
    project("P", {1, 2});
    for (int i = 0; i < 90; ++i) {
        // Works with i divisible by 3 are EXCAVATION, the rest PAINTING; each work has its own
        // rate, 1.25 + i.
        work(1000 + i, qPrintable(QStringLiteral("WORK %1").arg(i)), i % 3 ? 20 : 10, "m2");
        estimate("P", 1 + i % 2, 1000 + i, i + 1, 1 + i % 7, {{"ConfRate", 1.25 + i}});
    }
    for (const char* window : {"frmAbstract", "frmAbstractWNS"}) {
        SCOPED_TRACE(window);
        // the work-wise abstract: every line a rate of its own
        const Shown s = openWindow(window);
        // Ninety lines must run over at least two pages, or no carrying would be tested.
        ASSERT_GE(s.pages->pageCount(), 2);
        double sum = 0;
        for (int p = 0; p < s.pages->pageCount(); ++p) {
            const auto& page = s.pages->pages[p];
            const auto brought = page.textsOf("broughtForward");
            const auto carried = page.textsOf("carriedOver");
            if (p == 0) EXPECT_TRUE(brought.empty());
            else {
                ASSERT_EQ(brought.size(), 1u);
                EXPECT_EQ(brought[0], s.pages->pages[p - 1].textsOf("carriedOver").at(0));
                EXPECT_EQ(page.textsOf("broughtForwardLabel"), std::vector<QString>{"Brought forward"});
            }
            for (auto& a : page.textsOf("amount")) sum += amountOf(a);
            if (p + 1 == s.pages->pageCount()) {
                EXPECT_TRUE(carried.empty());
                EXPECT_NEAR(amountOf(page.textsOf("projectTotal").at(0)), sum, 0.001);
            } else {
                ASSERT_EQ(carried.size(), 1u);
                EXPECT_NEAR(amountOf(carried[0]), sum, 0.001) << "page " << p + 1;
                EXPECT_EQ(page.textsOf("carriedOverLabel"), std::vector<QString>{"Carried over"});
            }
        }
    }
    // a bill of quantities has no amount to carry
    const Shown boq = openWindow("frmAbstractTD", QStringLiteral("Bill of Quantities 2"));
    EXPECT_EQ(boq.placed("carriedOver") + boq.placed("broughtForward"), 0);
}

TEST_F(AbstractReports, NoClientNoEngineerAQuoteInTheIdAndMissingMasters)
{
    // Floor 9 has no section row in the masters, and work 999 no master work.
    project("O'Neil", {1, 9}); // floor 9 has no name
    project("P", {1});
    estimate("O'Neil", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    estimate("O'Neil", 9, 999, 2, 1, {{"ConfRate", 5.0}}); // no such master work
    estimate("P", 1, 201, 1, 3, {{"ConfRate", 100.0}});
    for (const char* window : {"frmAbstract", "frmAbstractW", "frmAbstractWNS", "frmBrief"}) {
        SCOPED_TRACE(window);
        form<frmEstCr>().cmbProjectID.setText(QStringLiteral("O'Neil"));
        const Window* w = nullptr;
        for (const Window& x : windows)
            if (qstrcmp(x.name, window) == 0) w = &x;
        const Shown s = open(*w);
        EXPECT_EQ(s.texts("projectName"), std::vector<QString>{"Name of O'Neil"});
        EXPECT_TRUE(s.texts("client").empty());
        EXPECT_TRUE(s.texts("engineer").empty());
        // the unknown work counts, under an empty heading
        EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{"25.00"});
        EXPECT_FALSE(s.prints("300.00"));
    }
    // a project missing from the file: headings, no works, a total of 0.00
    form<frmEstCr>().cmbProjectID.setText(QStringLiteral("NOWHERE"));
    for (const char* window : {"frmAbstract", "frmAbstractW", "frmBrief"}) {
        SCOPED_TRACE(window);
        const Window* w = nullptr;
        for (const Window& x : windows)
            if (qstrcmp(x.name, window) == 0) w = &x;
        const Shown s = open(*w);
        EXPECT_EQ(s.pages->recordCount, 0);
        EXPECT_FALSE(s.texts("heading").empty());
        EXPECT_TRUE(s.texts("item").empty());
        EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{"0.00"});
    }
}

// The rows are read for the parts that print; a part shown afterwards, with no fresh
// reading asked for, prints what it reads as one shown from the start does.
TEST_F(AbstractReports, APartShownAfterTheReportWasLaidOutPrintsItsFields)
{
    smallEstimate();
    gOptClientInfo = false;
    gOptTypeDesc = false;
    struct Case {
        const char* window;
        const char* clientBand;
    };
    const Case cases[] = {{"frmAbstract", "Section16"}, {"frmAbstractW", "Section18"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const Window* w = nullptr;
        for (const Window& x : windows)
            if (qstrcmp(x.name, c.window) == 0) w = &x;
        const Shown hidden = open(*w);
        ASSERT_TRUE(hidden.pages);
        EXPECT_TRUE(hidden.texts("client").empty());
        EXPECT_TRUE(hidden.texts("typeDesc").empty());

        Report& r = *hidden.report;
        // the closed window let go of its rows: laid out again as it showed them, the
        // part still hidden
        EXPECT_FALSE(r.hasSavedData());
        EXPECT_EQ(r.renderShared()->pageCount(), hidden.pages->pageCount());
        EXPECT_TRUE(r.hasSavedData());
        r.setSectionVisible(QString::fromLatin1(c.clientBand), true);
        r.setObjectVisible(QStringLiteral("typeDesc"), true);
        Shown shown;
        shown.pages = r.renderShared();
        EXPECT_EQ(shown.texts("client"), std::vector<QString>{"MR CLIENT"});
        EXPECT_EQ(shown.texts("clientCity"), std::vector<QString>{"KOCHI"});
        EXPECT_FALSE(shown.texts("typeDesc").empty());
        for (const QString& t : shown.texts("typeDesc")) EXPECT_EQ(t, "Digging of all kinds");
        // the same pages as the rows read afresh give
        r.discardSavedData();
        Shown fresh;
        fresh.pages = r.renderShared();
        ASSERT_EQ(fresh.pages->pageCount(), shown.pages->pageCount());
        for (int p = 0; p < fresh.pages->pageCount(); ++p)
            EXPECT_EQ(fresh.pages->pages[p].texts(), shown.pages->pages[p].texts()) << "page " << p + 1;
    }
}

// A null quantity prints no quantity or amount and adds nothing, and a long description is placed
// whole, wrapped over several lines.
TEST_F(AbstractReports, ANullQuantityPrintsBlankAndALongDescriptionWraps)
{
    project("P", {1});
    const QString longText = QStringLiteral("Excavation in all kinds of soil for foundations of walls and columns, "
                                            "including dressing of sides, ramming of bottoms and disposal of the "
                                            "excavated earth within fifty metres, all as directed");
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                       {"Quantity", db::Value()}, {"ConfRate", 10.0}, {"WorkDescription", longText}});
    estimate("P", 1, 201, 2, 2, {{"ConfRate", 3.0}});
    gConn.execute(QStringLiteral("update [Project Works] set Quantity = null where WorkID = 101"));
    for (const char* window : {"frmAbstract", "frmAbstractW"}) {
        SCOPED_TRACE(window);
        const Shown s = openWindow(window);
        EXPECT_EQ(s.texts("quantity"), std::vector<QString>{"2.00"});
        EXPECT_EQ(s.texts("amount"), std::vector<QString>{"6.00"});
        // Only 2 at 3 counts: 6.00.
        EXPECT_EQ(s.texts("projectTotal"), std::vector<QString>{"6.00"});
        const auto items = s.pages->pages[0].itemsOf("item");
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0]->text, longText);
        EXPECT_TRUE(items[0]->wrap);
        EXPECT_GT(items[0]->rect.height(), 440); // three lines or more, nothing cut off
    }
}

// Reopening each window with the bill of quantities first and Market Rate next gives the same
// report with the new title and the added work, 3 at 5 making 15.00.
TEST_F(AbstractReports, AReopenedWindowShowsTheNewRateAndTheAddedWork)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    for (const char* window : {"frmAbstract", "frmAbstractW", "frmBrief"}) {
        SCOPED_TRACE(window);
        const Shown first = openWindow(window, QStringLiteral("Without Rate"));
        EXPECT_EQ(first.report->text("title"), "BILL OF QUANTITIES");
        EXPECT_FALSE(first.prints("20.00"));
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 201},
                                           {"SlNo", 2 + int(std::string(window).size())}, {"Quantity", 3.0},
                                           {"ConfRate", 5.0}});
        const Shown second = openWindow(window);
        EXPECT_EQ(second.report, first.report);
        EXPECT_EQ(second.report->text("title"), "ABSTRACT OF ESTIMATE");
        EXPECT_TRUE(second.prints("15.00"));
        // The added line is removed so that the next window starts with the one work only.
        gConn.execute(QStringLiteral("delete from [Project Works] where WorkID = 201"));
    }
}

// On every page after the first, the repeated floor heading ends with "(contd.)", one space after
// the floor's name, on the same line and within the Description column.
TEST_F(AbstractReports, AFloorHeadingRepeatedOnTheNextPageSaysContinuedJustAfterTheFloorsName)
{
    project("P", {1});
    for (int i = 0; i < 90; ++i) {
        work(1000 + i, qPrintable(QStringLiteral("WORK %1").arg(i)), i % 3 ? 20 : 10, "m2");
        estimate("P", 1, 1000 + i, i + 1, 1 + i % 7, {{"ConfRate", 1.25 + i}});
    }
    struct Case {
        Window window;
        const char* rate;
    };
    // The rule counts are 0 here because this test never checks them; the rate is set from the
    // case.
    const Case cases[] = {
        {{"frmAbstract", "optabs", "", 0, false, true, false, false}, "Market Rate"},
        {{"frmAbstractNS", "optabs", "", 0, false, true, true, true}, "Market Rate"},
        {{"frmAbstractTD", "optabs", "", 0, false, true, false, false}, "Bill of Quantities 2"},
        {{"frmAbstractTDNS", "optabs", "", 0, false, true, true, true}, "Bill of Quantities 2"},
        {{"frmDetailed", "optDet", "", 0, false, true, false, false}, "Market Rate"},
        {{"frmDetailedNS", "optDet", "", 0, false, true, false, true}, "Market Rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        Window w = c.window;
        w.rate = c.rate;
        const Shown s = open(w);
        ASSERT_GE(s.pages->pageCount(), 2);
        EXPECT_TRUE(s.pages->pages[0].textsOf("contd").empty());
        for (int p = 1; p < s.pages->pageCount(); ++p) {
            SCOPED_TRACE(p);
            const auto& page = s.pages->pages[p];
            ASSERT_EQ(page.textsOf("contd"), std::vector<QString>{"(contd.)"});
            const report::PlacedItem* floor = page.itemsOf("floor").at(0);
            const report::PlacedItem* contd = page.itemsOf("contd").at(0);
            EXPECT_EQ(floor->text, "GROUND FLOOR");
            const report::PlacedItem* column = nullptr;
            for (const auto* h : page.itemsOf("heading"))
                if (h->text == "Description") column = h;
            ASSERT_TRUE(column);
            // a space after the name, on its line, and all of it in the description column
            const auto advance = [](const report::PlacedItem& i, const QString& t) {
                return QFontMetricsF(report::fontFor(i.font)).horizontalAdvance(t);
            };
            // The space is measured in the floor name's own font, so the left edge must match that
            // advance exactly.
            EXPECT_DOUBLE_EQ(contd->rect.left(), floor->rect.left() + advance(*floor, floor->text + ' '));
            EXPECT_NEAR(contd->rect.top(), floor->rect.top(), 40);
            EXPECT_LE(contd->rect.left() + advance(*contd, contd->text), column->rect.right());
        }
    }
}

// Export offers the window's caption, a space and the project ID as the file name, with a slash in
// the ID turned into a hyphen.
TEST_F(AbstractReports, ExportOffersTheReportsCaptionAndProjectAsTheFilesName)
{
    struct Case {
        const char* project;
        const char* window;
        const char* offered;
    };
    // a folder separator in a project's ID does not make a folder of the name
    const Case cases[] = {
        {"P1", "frmAbstract", "Abstract P1.pdf"},
        {"P1", "frmBrief", "Summary P1.pdf"},
        {"P/2", "frmAbstract", "Abstract P-2.pdf"},
    };
    project("P1", {1});
    project("P/2", {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        // The window must be in the table, since the found row is used without checking.
        const auto& w = *std::find_if(std::begin(windows), std::end(windows),
                                      [&](const Window& x) { return qstrcmp(x.name, c.window) == 0; });
        form<frmEstCr>().cmbProjectID.setText(QString::fromLatin1(c.project));
        const QString pdf = TestDataFile::testFolder() + "/exported.pdf";
        // The file dialog is answered with this path, so the export lands where the test can check
        // for it.
        runtime.expectFile(pdf);
        runtime.onModal(QString::fromLatin1(w.name),
                        [&](FormBase& f) { dynamic_cast<EstimateReportForm&>(f).CRViewer1.ExportReport(); });
        click(*dynamic_cast<OptionButton*>(form<frmEstCr>().control(QString::fromLatin1(w.option))));
        form<frmEstCr>().cmbPrice.setText(QString::fromLatin1(w.rate));
        click(form<frmEstCr>().cmdRep);
        ASSERT_FALSE(runtime.fileDialogs().empty());
        // The offered name is checked apart from the path actually written.
        EXPECT_EQ(runtime.fileDialogs().back().fileName, c.offered);
        EXPECT_TRUE(QFile::exists(pdf));
        QFile::remove(pdf);
    }
}
