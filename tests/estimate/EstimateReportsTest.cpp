// The estimate report windows opened from the criteria window: what each sets on its
// report at every opening, and what the reports print of a small estimate.
#include "core/db/Connection.h"
#include "core/globals.h"
#include "estimate/EstimateLayouts.h"
#include "estimate/EstimateReports.h"
#include "estimate/frmEstCr.h"
#include "reports/engine/Formula.h"

#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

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
    Report* report = nullptr;
    std::shared_ptr<const RenderedReport> pages;
    QString caption;

    std::vector<QString> texts(const QString& role) const
    {
        std::vector<QString> out;
        for (auto& p : pages->pages)
            for (auto& t : p.textsOf(role)) out.push_back(t);
        return out;
    }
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
        int n = 0;
        for (auto& p : pages->pages) n += int(p.itemsOf(role).size());
        return n;
    }
};

struct Window {
    const char* name;
    const char* option;  // the report option that reaches it
    const char* rate;    // with this rate column; empty: "&Floor Total"
    int rules;           // rule lines of its layout, the kept one included
    bool blankHeaderHides;
    bool ruledByOptions;
};

const Window windows[] = {
    {"frmAbstractNS", "optabs", "Market Rate", 22, false, true},
    {"frmAbstractTDNS", "optabs", "Bill of Quantities 2", 22, false, true},
    {"frmAbstractWTDNS", "optBrief", "Bill of Quantities 2", 20, true, true},
    {"frmBriefW", "optBr2", "Market Rate", 16, true, true},
    {"frmBriefS", "optabs", "", 18, true, false},
};

class EstimateReports : public UiTest {
protected:
    TestDataFile data;

    void SetUp() override
    {
        UiTest::SetUp();
        gOptWName = true;
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "EARTH WORK"}});
        TestData::insert("WCats", {{"CatID", 2}, {"CatName", "FINISHES"}});
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "EXCAVATION"}, {"CatID", 1},
                                        {"Description", "Digging of all kinds"}});
        TestData::insert("Work Types", {{"TypeID", 20}, {"TypeName", "PAINTING"}, {"CatID", 2}});
        work(101, "EARTH CUT", 10, "m3");
        work(201, "EMULSION", 20, "m2");
        work(202, "ENAMEL", 20, "m2");
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
    }

    static void work(int id, const char* name, int type, const char* unit)
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"WorkDescription", QStringLiteral("%1 in full").arg(name)},
                                   {"Unit", unit}, {"Measurement", "L"}, {"TypeID", type}});
    }
    static void project(const QString& id, const QList<int>& floors)
    {
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", QStringLiteral("Name of %1").arg(id)}});
        for (int f : floors) TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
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
        auto& f = form<frmEstCr>();
        if (f.cmbProjectID.Text().isEmpty()) f.cmbProjectID.setText(QStringLiteral("P"));
        Shown s;
        runtime.onModal(QString::fromLatin1(w.name), [&](FormBase& form) {
            auto& viewer = dynamic_cast<EstimateReportForm&>(form);
            s.report = viewer.reportObject();
            s.caption = viewer.Caption();
            if (viewer.CRViewer1.rendered())
                s.pages = std::make_shared<RenderedReport>(*viewer.CRViewer1.rendered());
        });
        if (*w.rate == 0) {
            click(f.cmdSummary);
        } else {
            click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(w.option))));
            f.cmbPrice.setText(QString::fromLatin1(w.rate));
            click(f.cmdRep);
        }
        EXPECT_TRUE(s.report) << w.name;
        return s;
    }
    Shown openNS(const QString& rate)
    {
        Window w = windows[0];
        const QByteArray r = rate.toUtf8();
        w.rate = r.constData();
        return open(w);
    }
};

int rulesOf(const report::ReportDefinition& d)
{
    int n = 0;
    for (auto& s : d.sections)
        for (auto& o : s.objects)
            if (o.kind == report::ObjectKind::Line && (o.role == "rule" || o.role == "keptRule")) ++n;
    return n;
}

} // namespace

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

TEST_F(EstimateReports, LinesBoxesHighlightTitleAndPerCostFollowTheOptions)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    struct Ruling {
        bool noLines, noOuterBox, rules, shades, outer;
    };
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
            gOptTitle = !r.noOuterBox;
            gOptPerCost = r.noOuterBox;
            const Shown s = open(w);
            EXPECT_EQ(rulesOf(s.report->definition()), w.rules);
            // the floor totals print as with no Lines and no Outer Box, whatever they say
            EXPECT_EQ(s.report->objectVisible("rule"), w.ruledByOptions && r.rules);
            EXPECT_EQ(s.report->objectVisible("shade"), w.ruledByOptions && r.shades);
            EXPECT_EQ(s.report->objectVisible("outerBox"), w.ruledByOptions && r.outer);
            EXPECT_TRUE(s.report->objectVisible("keptRule"));
            EXPECT_EQ(s.placed("keptRule"), s.pages->pageCount());
            EXPECT_EQ(s.report->fill("shade"), r.noLines ? report::buttonFace : report::white);
            EXPECT_EQ(s.report->objectVisible("title"), gOptTitle);
            EXPECT_EQ(s.texts("title").size(), gOptTitle ? 1u : 0u);
            EXPECT_EQ(s.report->objectVisible("perCost"), gOptPerCost);
        }
    }
}

TEST_F(EstimateReports, BandsFollowGroupingHeaderCategoryClientAndLetterhead)
{
    project("P", {1});
    struct Bands {
        const char* window;
        QStringList client, category;
    };
    const std::map<QString, Bands> bands{
        {"frmAbstractNS", {"frmAbstractNS", {"Section16", "Section19"}, {"Section17", "Section18"}}},
        {"frmAbstractTDNS", {"frmAbstractTDNS", {"Section16", "Section19"}, {"Section17", "Section18"}}},
        {"frmAbstractWTDNS", {"frmAbstractWTDNS", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmBriefW", {"frmBriefW", {"Section18", "Section19"}, {"Section16", "Section17"}}},
        {"frmBriefS", {"frmBriefS", {"Section18", "Section19"}, {"Section16", "Section17"}}},
    };
    gHeader2 = "Second line";
    for (const Window& w : windows) {
        const Bands& b = bands.at(QString::fromLatin1(w.name));
        const bool floorTotals = !w.ruledByOptions;
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (on ? " on" : " off"));
            gOptHeader = gOptCat = gOptClientInfo = gOptLH = on;
            gHeader1 = on ? "" : "First line";
            auto& f = form<frmEstCr>();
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

TEST_F(EstimateReports, AReopenedWindowShowsTheChangedChoicesAndData)
{
    project("P", {1});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 10.0}});
    Shown first = openNS("Without Rate");
    EXPECT_EQ(first.report->text("title"), "BILL OF QUANTITIES");
    EXPECT_FALSE(first.prints("20.00"));
    gOptTitle = true;
    gOptNoLines = true;
    estimate("P", 1, 201, 2, 3, {{"ConfRate", 5.0}});
    Shown second = openNS("Market Rate");
    EXPECT_EQ(second.report, first.report); // the same object, set afresh
    EXPECT_EQ(second.report->text("title"), "ABSTRACT OF ESTIMATE");
    EXPECT_FALSE(second.report->objectVisible("rule"));
    EXPECT_TRUE(second.prints("20.00"));
    EXPECT_TRUE(second.prints("15.00"));
    EXPECT_TRUE(second.prints("35.00"));
}

TEST_F(EstimateReports, AmountsAtTheChosenRateWithTotalsOfOneProjectOnly)
{
    gOptPerCost = true;
    gOptCat = true;
    project("P", {1, 2});
    project("Q", {1});
    const std::vector<std::pair<QString, db::Value>> rates{
        {"ConfRate", 100.0}, {"MarketRate", 50.0}, {"MLRate", 999.0}, {"MRate", 1.0}, {"LRate", 2.0},
        {"ERate", 3.0},      {"OERate", 4.0},      {"Mac", 5.0},      {"Cont", 6.0},  {"Wat", 7.0},
        {"OH", 8.0}};
    estimate("P", 1, 101, 1, 2, rates);
    estimate("P", 2, 201, 1, 2, rates);
    estimate("Q", 1, 202, 1, 7, {{"ConfRate", 11.0}});

    const Shown market = openNS("Market Rate");
    EXPECT_EQ(market.texts("amount"), std::vector<QString>({"200.00", "200.00"}));
    EXPECT_EQ(market.texts("floor"), std::vector<QString>({"GROUND FLOOR", "FIRST FLOOR"}));
    EXPECT_EQ(market.texts("item"), std::vector<QString>({"EARTH CUT", "EMULSION"}));
    EXPECT_EQ(market.texts("projectTotal"), std::vector<QString>{"400.00"});
    EXPECT_EQ(market.texts("perCost"), std::vector<QString>({"50.00", "50.00", "50.00", "50.00", "50.00", "50.00",
                                                             "50.00", "50.00"}));
    EXPECT_FALSE(market.prints("ENAMEL"));
    EXPECT_FALSE(market.prints("77.00"));

    EXPECT_EQ(openNS("Rate 1").texts("amount"), std::vector<QString>({"100.00", "100.00"}));
    // "Cost" is the eight build-up columns: 36 a unit
    const Shown cost = openNS("Cost");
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
    f.cmbProjectID.setText(QStringLiteral("x' or 'a'='a"));
    const Shown none = openNS("Market Rate");
    EXPECT_TRUE(none.texts("item").empty());
    EXPECT_EQ(none.pages->recordCount, 0);
}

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
    EXPECT_EQ(openNS("Market Rate").pages->recordCount, 0);
}

TEST_F(EstimateReports, ANullRateCountsZeroAndAZeroProjectPrintsNoShare)
{
    gOptPerCost = true;
    project("P", {1});
    estimate("P", 1, 101, 1, 2);
    estimate("P", 1, 201, 2, 3, {{"ConfRate", 0.0}});
    const Shown s = openNS("Market Rate");
    EXPECT_EQ(s.texts("quantity"), std::vector<QString>({"2.00", "3.00"}));
    EXPECT_TRUE(s.texts("perCost").empty());
    EXPECT_TRUE(s.texts("projectTotal").empty());
    // with a priced work beside it, the unpriced one adds nothing
    estimate("P", 1, 202, 3, 1, {{"ConfRate", 50.0}, {"MRate", 7.0}});
    // "Cost" adds the build-up columns there are
    const Shown t = openNS("Cost");
    EXPECT_EQ(t.texts("projectTotal"), std::vector<QString>{"7.00"});
    const Shown u = openNS("Market Rate");
    EXPECT_EQ(u.texts("projectTotal"), std::vector<QString>{"50.00"});
}

TEST_F(EstimateReports, AnEngineErrorIsShownTheViewerClosesAndTheCriteriaStayUsable)
{
    project("P", {1});
    gConn.execute(QStringLiteral("drop table [WCats]"));
    auto& f = form<frmEstCr>();
    f.cmbProjectID.setText(QStringLiteral("P"));
    runtime.expectMessageContaining("WCats");
    runtime.onModal("frmAbstractNS", [](FormBase&) {});
    gOptWName = true;
    click(f.cmdRep);
    EXPECT_FALSE(isLoaded<frmAbstractNS>());
    EXPECT_TRUE(isLoaded<frmEstCr>());
    runtime.expectMessage("Please select a Project.");
    f.cmbProjectID.setText(QString());
    click(f.cmdRep);
}

TEST_F(EstimateReports, TheFloorTotalsPrintTheSameWhateverTheOptionsSay)
{
    project("P", {1, 2});
    estimate("P", 1, 101, 1, 2, {{"ConfRate", 100.0}});
    estimate("P", 2, 201, 1, 3, {{"ConfRate", 10.0}});
    form<frmEstCr>().cmbPrice.setText(QStringLiteral("Market Rate"));
    std::optional<std::vector<QString>> first;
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
    EXPECT_EQ(std::count(first->begin(), first->end(), QStringLiteral("200.00")), 1);
    EXPECT_EQ(std::count(first->begin(), first->end(), QStringLiteral("30.00")), 1);
    EXPECT_EQ(std::count(first->begin(), first->end(), QStringLiteral("230.00")), 1);
}

TEST_F(EstimateReports, AWorkNameLayoutDiffersFromItsPlainTwinOnlyInHowItNamesAWork)
{
    using estimate::AbstractKind;
    for (AbstractKind kind : {AbstractKind::Priced, AbstractKind::TenderFloors, AbstractKind::TenderWorks}) {
        const auto named = estimate::abstractLayout(kind, true);
        const auto plain = estimate::abstractLayout(kind, false);
        EXPECT_EQ(named.name, plain.name + "NS");
        ASSERT_EQ(named.formulas.size(), 6u);
        ASSERT_EQ(plain.formulas.size(), 6u);
        EXPECT_EQ(named.formulas[0].text, "{Works.WorkName}");
        EXPECT_EQ(plain.formulas[0].text, "{Project_Works.WorkDescription}");
        for (size_t i = 1; i < 6; ++i) EXPECT_EQ(named.formulas[i].text, plain.formulas[i].text);
        EXPECT_EQ(named.formulas[5].name, "Rate");
        ASSERT_EQ(named.sections.size(), plain.sections.size());
        for (size_t i = 0; i < named.sections.size(); ++i) {
            EXPECT_EQ(named.sections[i].name, plain.sections[i].name);
            EXPECT_EQ(named.sections[i].objects.size(), plain.sections[i].objects.size());
        }
    }
    // the plain twin prints the work's description in the estimate
    project("P", {1});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 101}, {"SlNo", 1},
                                       {"Quantity", 1.0}, {"WorkDescription", "Cutting in hard soil"}});
    Report plain(estimate::abstractLayout(AbstractKind::Priced, false));
    plain.setSelection(report::Formula::equals("Projects.ProjectID", db::Value(QStringLiteral("P"))));
    std::vector<QString> items;
    for (auto& p : plain.render().pages)
        for (auto& t : p.textsOf("item")) items.push_back(t);
    EXPECT_EQ(items, std::vector<QString>{"Cutting in hard soil"});
}
