// The estimate report windows: each shows one layout of a project's estimate, narrowed
// to the project of the criteria window, priced at its rate column (or as a bill of
// quantities), and adapted to the report options and page lines. A member is a
// description of its layout's switched sections and the rules it keeps.
#pragma once

#include "reports/CRViewer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace estimate {

// What the frame switches in one layout. Objects are addressed by role: "title",
// "header1".."header4", "footer1", "footer2", "perCost", "typeDesc", "shade" (the two
// shaded boxes), "outerBox", "rule" (the rule lines no Lines hides), "keptRule" (the
// rule line some windows keep when they hide the others), "spare" (boxes always hidden), "letterhead" and
// "projectTotal" (shown only when the works are priced).
// How a window prices its works: by the rate table from the chosen rate column, not
// at all (a layout without a rate), or always as a bill of quantities.
enum class RateMode { Table, None, Empty };

// The window whose choices narrow the report: the estimate, measurement-book,
// sub-contract or comparison criteria, or a tender window with its tender (the receipts
// window, or the window that issues tenders).
enum class ChosenBy {
    EstimateCriteria,
    MeasurementCriteria,
    SubContractCriteria,
    ComparisonCriteria,
    Tender,
    TenderIssue
};

// What a window switches by the report options and page lines: the whole frame, only
// the title and % cost, or nothing (the layout prints as designed, with its footer lines).
enum class OptionsUsed { All, TitleAndPerCost, None };

// What a criteria window hands the report window while it opens.
struct Criteria {
    QString project;
    QString rateColumn;
    bool grouped = true;
    QString tender; // ChosenBy::Tender and ChosenBy::TenderIssue only
};

// Registers how a criteria window is read; the criteria windows of this folder are known.
void setCriteriaReader(ChosenBy from, std::function<Criteria()> reader);

// The rate formula of a rate column (compared exactly); empty for a column that is
// no rate, which makes the report a bill of quantities.
QString rateFormula(const QString& rateColumn);
// The same for the measured works of the measurement book; empty for any other text.
QString measuredRateFormula(const QString& rateColumn);

struct ReportLayout {
    QString caption;
    report::ReportDefinition (*definition)() = nullptr;
    QStringList grouping{QStringLiteral("Section10"), QStringLiteral("Section11")};
    QString header = QStringLiteral("Section14");
    QString letterhead = QStringLiteral("Section15");
    QStringList clientInfo{};
    QStringList category{};
    // Lines and boxes: by no Lines and no Outer Box, or always off.
    bool ruledByOptions = true;
    // The kept rule line stays when the other lines are hidden; otherwise it goes with them.
    bool ruleKept = false;
    bool typeDesc = true;     // the type-description field follows Type Description
    bool blankHeaderHides = false; // no header band when the first header line is empty
    QStringList hiddenLast{};      // bands hidden after everything else
    RateMode rateMode = RateMode::Table;
    ChosenBy chosenBy = ChosenBy::EstimateCriteria;
    QString (*rateTable)(const QString&) = &rateFormula; // RateMode::Table
    bool titleByRate = true; // the title says whether the works are priced
    QString title{};         // otherwise a title set at every opening; empty: the layout's own
    OptionsUsed options = OptionsUsed::All;
    // Each figure's share of the cost prints under its heading whatever the "% Cost"
    // setting: the layout's heading is its own, not the setting's.
    bool shareAlways = false;
};

constexpr int kRateFormula = 6; // the layouts' formula field that prices a work

} // namespace estimate

class EstimateReportForm : public ReportViewerForm {
public:
    EstimateReportForm(const char* name, estimate::ReportLayout layout);
    const estimate::ReportLayout& layout() const { return layout_; }
    // The caption and the project shown: "Abstract P1".
    QString documentName() const override;

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
    // The project and rate column chosen in the window that opened this one.
    estimate::Criteria criteria() const;

private:
    estimate::ReportLayout layout_;
    QString project_; // the project of the last showing
};
