/*
 * Builds the criteria window's forms for the detailed estimates and the schedules of bars. Each
 * form pairs a definition function with a layout naming the bands that the form's settings act on,
 * and LineReportForm titles the report when those settings are applied. A detailed estimate takes
 * its title from whether the rate formula has any text. A schedule takes the fixed title it was
 * given and, when the criteria's rate column is the bars entry, narrows the selection to the steel
 * work.
 */
#include "estimate/DetailedReports.h"

#include "estimate/DetailedLayouts.h"

#include <utility>

using namespace estimate;
using report::Formula;
using report::ReportDefinition;

namespace {

// Compared with the criteria's rate column in applySettings; only this choice adds the steel-work
// clause to a schedule's selection.
const QString kBars = QStringLiteral("Schedule of Bars");

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

// The band names given here must be those that the definition creates; the work-wise layout below
// names each band one section higher, so a form must use the helper that matches its definition.
ReportLayout floorWise(ReportDefinition (*definition)())
{
    return {.caption = QStringLiteral("Detailed"),
            .definition = definition,
            .header = QStringLiteral("Section17"),
            .letterhead = QStringLiteral("Section16"),
            .clientInfo = names({"Section18", "Section19"})};
}

ReportLayout workWise(ReportDefinition (*definition)())
{
    return {.caption = QStringLiteral("Detailed"),
            .definition = definition,
            .header = QStringLiteral("Section18"),
            .letterhead = QStringLiteral("Section17"),
            .clientInfo = names({"Section19", "Section20"})};
}

// Schedules share the floor-wise band names but set RateMode::None, which the detailed estimates
// leave at the layout's default.
ReportLayout schedule(const char* caption, ReportDefinition (*definition)())
{
    return {.caption = QString::fromLatin1(caption),
            .definition = definition,
            .header = QStringLiteral("Section17"),
            .letterhead = QStringLiteral("Section16"),
            .clientInfo = names({"Section18", "Section19"}),
            .rateMode = RateMode::None};
}

} // namespace

// An empty scheduleTitle, the default, marks a detailed estimate; any text marks a schedule and
// becomes its printed title.
LineReportForm::LineReportForm(const char* name, ReportLayout layout, QString scheduleTitle)
    : EstimateReportForm(name, std::move(layout)), scheduleTitle_(std::move(scheduleTitle))
{
}

void LineReportForm::applySettings(report::Report& r)
{
    // The base settings run first, so the title and selection set below override or build on what
    // they leave.
    EstimateReportForm::applySettings(r);
    // Hides the spare boxes in the page heading band for every form of this kind.
    r.setObjectVisible(QStringLiteral("spare"), false);
    if (scheduleTitle_.isEmpty()) {
        // no rate prints the quantities alone
        r.setText(QStringLiteral("title"), r.formulaText(kRateFormula).isEmpty()
                                               ? QStringLiteral("SCHEDULE OF QUANTITIES")
                                               : QStringLiteral("DETAILED ESTIMATE"));
        return;
    }
    // A schedule's title is fixed, whatever the rate formula holds.
    r.setText(QStringLiteral("title"), scheduleTitle_);
    // the bars of the steel work: the project's selection, as set at this showing, read
    // back and narrowed, so the clause stands once however often the window opens
    if (criteria().rateColumn == kBars)
        r.setSelection(Formula::both(r.fetchRequest().selection,
                                     Formula::equals(QStringLiteral("Project_Works.WorkID"), db::Value(kSteelWork))));
}

// None of these pass a schedule title, so each is titled from its rate formula and never narrowed
// to the steel work.
frmDetailed::frmDetailed() : LineReportForm("frmDetailed", floorWise(&crDetailed)) {}
frmDetailedNS::frmDetailedNS() : LineReportForm("frmDetailedNS", floorWise(&crDetailedNS)) {}
frmDetailedW::frmDetailedW() : LineReportForm("frmDetailedW", workWise(&crDetailedW)) {}
frmDetailedWNS::frmDetailedWNS() : LineReportForm("frmDetailedWNS", workWise(&crDetailedWNS)) {}

// Passing a title makes this a schedule: it is titled by that text, and it is narrowed to the
// steel work when bars are chosen.
frmAbstractSB::frmAbstractSB()
    : LineReportForm("frmAbstractSB", schedule("Abstract", &crAbstractSB), QStringLiteral("SCHEDULE OF BARS - BARWISE"))
{
}

frmDetailedSB::frmDetailedSB()
    : LineReportForm("frmDetailedSB", schedule("Detailed", &crDetailedSB),
                     QStringLiteral("SCHEDULE OF BARS - STRUCTURE WISE"))
{
}

// The summary has category bands, its own header and letterhead bands, and no type
// description; with an empty first header line it prints no header band.
frmBriefSB::frmBriefSB()
    : LineReportForm("frmBriefSB",
                     {.caption = QStringLiteral("Summary"),
                      .definition = &crBriefSB,
                      .header = QStringLiteral("Section14"),
                      .letterhead = QStringLiteral("Section15"),
                      .clientInfo = names({"Section18", "Section19"}),
                      .category = names({"Section16", "Section17"}),
                      .typeDesc = false,
                      .blankHeaderHides = true,
                      .rateMode = RateMode::None},
                     QStringLiteral("SCHEDULE OF BARS - SUMMARY"))
{
}
