#include "estimate/MeasuredReports.h"

#include "estimate/MeasuredLayouts.h"

using namespace estimate;
using report::ReportDefinition;

namespace {

// A measurement-book window: priced at the measured works' rate column, titled by its
// layout; only the summaries show or hide their title and % cost by the options.
ReportLayout measured(const char* caption, ReportDefinition (*definition)(), bool summary = false)
{
    return {.caption = QString::fromLatin1(caption),
            .definition = definition,
            .chosenBy = ChosenBy::MeasurementCriteria,
            .rateTable = &measuredRateFormula,
            .titleByRate = false,
            .options = summary ? OptionsUsed::TitleAndPerCost : OptionsUsed::None};
}

// A window that only narrows its layout to the project and puts the footer lines in.
ReportLayout plain(const char* caption, ReportDefinition (*definition)(), ChosenBy chosenBy)
{
    return {.caption = QString::fromLatin1(caption),
            .definition = definition,
            .rateMode = RateMode::None,
            .chosenBy = chosenBy,
            .options = OptionsUsed::None};
}

} // namespace

frmAbstractMB::frmAbstractMB() : EstimateReportForm("frmAbstractMB", measured("Abstract", &crAbstractMB)) {}
frmDetailedMB::frmDetailedMB() : EstimateReportForm("frmDetailedMB", measured("Detailed", &crDetailedMB)) {}
frmBriefMB::frmBriefMB() : EstimateReportForm("frmBriefMB", measured("Abstract", &crBriefMB, true)) {}
frmAbstractWMB::frmAbstractWMB() : EstimateReportForm("frmAbstractWMB", measured("Abstract", &crAbstractWMB)) {}
frmDetailedWMB::frmDetailedWMB() : EstimateReportForm("frmDetailedWMB", measured("Detailed", &crDetailedWMB)) {}
frmBriefWMB::frmBriefWMB() : EstimateReportForm("frmBriefWMB", measured("Abstract", &crBriefWMB, true)) {}

frmAbstractMBsub::frmAbstractMBsub()
    : EstimateReportForm("frmAbstractMBsub", plain("Abstract", &crAbstractMBSub, ChosenBy::SubContractCriteria))
{
}
frmDetailedMBSub::frmDetailedMBSub()
    : EstimateReportForm("frmDetailedMBSub", plain("Detailed", &crDetailedMBSub, ChosenBy::SubContractCriteria))
{
}
frmAbstractWMBSub::frmAbstractWMBSub()
    : EstimateReportForm("frmAbstractWMBSub", plain("Abstract", &crAbstractWMBSub, ChosenBy::SubContractCriteria))
{
}
frmDetailedWMBSub::frmDetailedWMBSub()
    : EstimateReportForm("frmDetailedWMBSub", plain("Detailed", &crDetailedWMBSub, ChosenBy::SubContractCriteria))
{
}
frmAbstractWcmpRA::frmAbstractWcmpRA()
    : EstimateReportForm("frmAbstractWcmpRA",
                         plain("Rate Comparison With RA", &crAbstractWcmpRA, ChosenBy::ComparisonCriteria))
{
}
frmAbstractWcmp::frmAbstractWcmp()
    : EstimateReportForm("frmAbstractWcmp",
                         plain("Rate Comparison With Contract Rate", &crAbstractWcmp, ChosenBy::ComparisonCriteria))
{
}
frmAbstractWcmpEst::frmAbstractWcmpEst()
    : EstimateReportForm("frmAbstractWcmpEst",
                         plain("Rate Comparison With Estimated Rate", &crAbstractWcmpEst, ChosenBy::ComparisonCriteria))
{
}

// The estimate frame with the tender's choice: no grouping switch and no rate set; the
// header band goes when its first line is empty; each work's share of the order prints
// under its "% Cost" heading.
frmAbstractWNSWO::frmAbstractWNSWO()
    : EstimateReportForm("frmAbstractWNSWO",
                         {.caption = QStringLiteral("Work Order"),
                          .definition = &crAbstractWNSWO,
                          .grouping = {},
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .ruleKept = true,
                          .blankHeaderHides = true,
                          .rateMode = RateMode::None,
                          .chosenBy = ChosenBy::Tender,
                          .title = QStringLiteral("WORK ORDER"),
                          .shareAlways = true})
{
}
