/*
 * Turns the rate a user picks into formula text, supplies rows with empty rate columns read as 0,
 * and opens an estimate report from its layout. Each report gets an EstimateSource. applySettings
 * reads the criteria from whichever window chose the report, through a registry of readers keyed
 * by ChosenBy. From the criteria and the global options it shows or hides frame objects and
 * sections, selects the project (and tender), and fills the header texts, the title and the rate
 * formula. Any reader not in the registry's first entries must be added with setCriteriaReader
 * before such a report opens.
 */
#include "estimate/EstimateReportForm.h"

#include "core/globals.h"
#include "estimate/frmEstCr.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "estimate/frmEstCrSub.h"

#include <map>
#include <utility>

using namespace report;

namespace estimate {

// The names are matched exactly and case-sensitively, one by one. An unknown name gives an empty
// string. When that empty string is the rate applySettings sets, the title reads "BILL OF
// QUANTITIES" where the layout titles by rate, and the project total is hidden.
QString rateFormula(const QString& rateColumn)
{
    // "Cost" adds eight columns, so a single null among them would spoil the sum. EstimateSource
    // turns those nulls into 0 first.
    static const std::pair<const char*, const char*> rates[] = {
        {"Market Rate", "{Project_Works.confRate}"},
        {"Labour Rate", "{Project_Works.LRate}"},
        {"Cost",
         "{Project_Works.MRate}+{Project_Works.LRate}+{Project_Works.ERate}+{Project_Works.OERate}+"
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
    for (const auto& [column, formula] : rates)
        if (rateColumn == QLatin1String(column)) return QString::fromLatin1(formula);
    return {};
}

// The measured works' table has its own names. "Market Rate" is not among them, so here it gives
// an empty string, while "Item Rate" reads confRate.
QString measuredRateFormula(const QString& rateColumn)
{
    static const std::pair<const char*, const char*> rates[] = {
        {"Item Rate", "{Project_Works1.confRate}"},    {"Labour Rate", "{Project_Works1.LRate}"},
        {"Cost", "{Project_Works1.MLRate}"},           {"Rate 1", "{Project_Works1.MarketRate}"},
        {"Rate 2", "{Project_Works1.CustomerRate}"},   {"Rate 3", "{Project_Works1.PWDRate}"},
        {"Material Cost", "{Project_Works1.MRate}"},   {"Machinery Cost", "{Project_Works1.ERate}"},
    };
    for (const auto& [column, formula] : rates)
        if (rateColumn == QLatin1String(column)) return QString::fromLatin1(formula);
    return {};
}

namespace {

// The rate columns of a work, read as the works grid reads them: an empty one counts 0,
// so that a rate formula adding several of them still prices the work.
class EstimateSource : public SqlSource {
protected:
    // Collects the index of each selected column named Project_Works.<rate>, ignoring case, so
    // "ConfRate" matches the formulas' "confRate". For example, the columns {Project_Works.Qty,
    // project_works.lrate} give rateSlots {1}. Only Project_Works columns are adjusted;
    // Project_Works1 columns are not.
    RowAdjuster rowAdjuster(const std::vector<QString>& columns) const override
    {
        static const char* const rateColumns[] = {"ConfRate", "LRate", "MarketRate", "CustomerRate", "PWDRate", "MRate",
                                                   "ERate",    "OERate", "Mac",       "Cont",         "Wat",     "OH"};
        std::vector<int> rateSlots;
        for (const char* c : rateColumns)
            for (int i = 0; i < int(columns.size()); ++i)
                if (compareNoCase(columns[i], QStringLiteral("Project_Works.") + QLatin1String(c)) == 0)
                    rateSlots.push_back(i);
        // No rate column is selected, so an empty adjuster is returned instead of a lambda.
        if (rateSlots.empty()) return {};
        return [rateSlots](std::vector<db::Value>& row) {
            for (int i : rateSlots)
                if (row[i].isNull()) row[i] = db::Value(0.0);
        };
    }
};

// Built on the first call and kept for the program's life. The measurement, sub-contract and
// comparison readers always report grouped as true. The last two leave the rate column empty.
std::map<ChosenBy, std::function<Criteria()>>& readers()
{
    static std::map<ChosenBy, std::function<Criteria()>> r{
        {ChosenBy::EstimateCriteria, [] {
             // the criteria window, read directly: it is open beneath
             auto& f = ui::form<frmEstCr>();
             return Criteria{f.cmbProjectID.Text(), f.cmbPrice.Text(), f.optgrp.Value(), {}};
         }},
        {ChosenBy::MeasurementCriteria, [] {
             auto& f = ui::form<frmEstCr1>();
             return Criteria{f.cmbProjectID.Text(), f.cmbPrice.Text(), true, {}};
         }},
        {ChosenBy::SubContractCriteria, [] { return Criteria{ui::form<frmEstCrSub>().cmbProjectID.Text(), {}, true, {}}; }},
        {ChosenBy::ComparisonCriteria, [] { return Criteria{ui::form<frmEstCr2>().cmbProjectID.Text(), {}, true, {}}; }},
    };
    return r;
}

// Whether the layout has objects of a role; the optional roles are set only where they are.
bool hasRole(const Report& r, const QString& role)
{
    for (const auto& s : r.definition().sections)
        for (const auto& o : s.objects)
            if (o.role == role) return true;
    return false;
}

// Throws when `from` has no entry, or when its entry is an empty function. Tender and TenderIssue
// start without an entry.
Criteria readCriteria(ChosenBy from)
{
    const auto it = readers().find(from);
    if (it == readers().end() || !it->second)
        throw Error(QStringLiteral("The window that chooses this report's project is not available."));
    return it->second();
}

} // namespace

// Replaces any reader already registered for `from`, including the built-in ones. Passing an empty
// function makes readCriteria throw.
void setCriteriaReader(ChosenBy from, std::function<Criteria()> reader)
{
    readers()[from] = std::move(reader);
}

} // namespace estimate

EstimateReportForm::EstimateReportForm(const char* name, estimate::ReportLayout layout)
    : ReportViewerForm(name, {.caption = layout.caption, .fixedBorder = true, .groupTree = true}),
      layout_(std::move(layout))
{
}

std::unique_ptr<Report> EstimateReportForm::createReport()
{
    auto report = std::make_unique<Report>(layout_.definition());
    report->setDataSource(std::make_shared<estimate::EstimateSource>());
    return report;
}

estimate::Criteria EstimateReportForm::criteria() const
{
    return estimate::readCriteria(layout_.chosenBy);
}

// project_ is set only in applySettings, so before the first report is applied the name is just
// the caption.
QString EstimateReportForm::documentName() const
{
    return project_.isEmpty() ? Caption() : Caption() + u' ' + project_;
}

void EstimateReportForm::applySettings(Report& r)
{
    const estimate::Criteria criteria = this->criteria();
    project_ = criteria.project;
    const auto sections = [&](const QStringList& names, bool on) {
        for (const QString& s : names) r.setSectionVisible(s, on);
    };
    using estimate::OptionsUsed;
    // The frame's boxes, rules, headers and categories are handled only for layouts that use every
    // option.
    const bool frame = layout_.options == OptionsUsed::All;

    if (frame) {
        bool lines = true;
        // A layout not ruled by the options never shows its shade, box or rules. With gOptNoLines
        // set, only the outer box may stay, unless gOptNoOuterBox is also set.
        if (!layout_.ruledByOptions) {
            r.setObjectVisible(QStringLiteral("shade"), false);
            r.setObjectVisible(QStringLiteral("outerBox"), false);
            r.setObjectVisible(QStringLiteral("rule"), false);
            lines = false;
        } else if (gOptNoLines) {
            r.setObjectVisible(QStringLiteral("shade"), false);
            r.setObjectVisible(QStringLiteral("outerBox"), !gOptNoOuterBox);
            r.setObjectVisible(QStringLiteral("rule"), false);
            lines = false;
        } else {
            r.setObjectVisible(QStringLiteral("shade"), true);
            r.setObjectVisible(QStringLiteral("outerBox"), true);
            r.setObjectVisible(QStringLiteral("rule"), true);
        }
        if (estimate::hasRole(r, QStringLiteral("keptRule")))
            r.setObjectVisible(QStringLiteral("keptRule"), lines || layout_.ruleKept);
        if (estimate::hasRole(r, QStringLiteral("spare"))) r.setObjectVisible(QStringLiteral("spare"), false);

        sections(layout_.grouping, criteria.grouped);
    }
    // The title and the "% Cost" column follow the options for any layout that uses some of them.
    if (layout_.options != OptionsUsed::None) {
        r.setObjectVisible(QStringLiteral("title"), gOptTitle);
        // a layout without a cost has no share of it to show
        if (estimate::hasRole(r, QStringLiteral("perCost")))
            r.setObjectVisible(QStringLiteral("perCost"), gOptPerCost || layout_.shareAlways);
    }
    if (frame) {
        if (layout_.typeDesc) r.setObjectVisible(QStringLiteral("typeDesc"), gOptTypeDesc);
        r.setFill(QStringLiteral("shade"), gOptClr ? buttonFace : white);
        r.setSectionVisible(layout_.header, gOptHeader);
        sections(layout_.category, gOptCat);
        sections(layout_.clientInfo, gOptClientInfo);
        r.setSectionVisible(layout_.letterhead, gOptLH);
        r.setText(QStringLiteral("letterhead"), gOrgName);
    }

    // the project (and tender) as values, never as formula text; the engine reads the open file
    Formula selection = Formula::equals(QStringLiteral("Projects.ProjectID"), db::Value(criteria.project));
    // Tender layouts narrow the selection to the tender as well. Both tests must hold.
    if (layout_.chosenBy == estimate::ChosenBy::Tender || layout_.chosenBy == estimate::ChosenBy::TenderIssue)
        selection = Formula::both(selection, Formula::equals(QStringLiteral("PTenders.TenderID"), db::Value(criteria.tender)));
    r.setSelection(selection);

    setFooterTexts(r);
    if (frame) {
        r.setText(QStringLiteral("header1"), gHeader1);
        r.setText(QStringLiteral("header2"), gHeader2);
        r.setText(QStringLiteral("header3"), gHeader3);
        r.setText(QStringLiteral("header4"), gHeader4);
        // Runs after the header texts are set, so a blank first line hides the whole header band.
        if (layout_.blankHeaderHides && gHeader1.isEmpty()) r.setSectionVisible(layout_.header, false);
    }

    // The layout's fixed title can still be replaced just below, when the layout titles by rate.
    if (!layout_.title.isEmpty()) r.setText(QStringLiteral("title"), layout_.title);
    if (layout_.rateMode != estimate::RateMode::None) {
        const QString rate = layout_.rateMode == estimate::RateMode::Table ? layout_.rateTable(criteria.rateColumn)
                                                                           : QString();
        if (layout_.titleByRate)
            r.setText(QStringLiteral("title"),
                      rate.isEmpty() ? QStringLiteral("BILL OF QUANTITIES") : QStringLiteral("ABSTRACT OF ESTIMATE"));
        // Set even when the rate is empty, so a bill of quantities prices nothing.
        r.setFormulaText(estimate::kRateFormula, rate);
        // a bill of quantities has no total to print, a priced one prints 0.00
        if (estimate::hasRole(r, QStringLiteral("projectTotal")))
            r.setObjectVisible(QStringLiteral("projectTotal"), !rate.isEmpty());
    }

    // Applied last, so these sections stay hidden whatever the options above turned on.
    sections(layout_.hiddenLast, false);
}
