// The layouts of the estimate reports. Every layout reads the nine tables of a
// project's estimate (client and engineer optional) and prices a work with its sixth
// formula field, the rate, which the report window sets; a work's amount is its
// quantity times that rate.
#pragma once

#include "reports/PageParts.h"
#include "engine/ReportDefinition.h"

#include <vector>

namespace estimate {

// The abstract family: priced per floor, a bill of quantities per floor (quantities,
// empty rate and amount columns), one per work (each work once, its floors summed), and
// priced per work (each work once per rate it has, its floors at that rate summed).
enum class AbstractKind { Priced, TenderFloors, TenderWorks, PricedWorks };
// `workName`: each work is named by its short name, otherwise by its description in the estimate.
// `shareOfCost`: a "% Cost" column, each figure's share of the project's cost.
report::ReportDefinition abstractLayout(AbstractKind kind, bool workName, bool shareOfCost = true);

report::ReportDefinition crAbstract();
report::ReportDefinition crAbstractTD();
report::ReportDefinition crAbstractW();
report::ReportDefinition crAbstractWTD();
report::ReportDefinition crAbstractWNS();
report::ReportDefinition crAbstractNS();
report::ReportDefinition crAbstractTDNS();
report::ReportDefinition crAbstractWTDNS();
// A tender's bill of quantities for one contractor: each work of the tender once, its
// floors in the tender summed, headed with the tender and the contractor's block, whose
// texts ("contractorID", "contactName", "address", "city", "pin", "phone", "dueDate")
// the window sets.
report::ReportDefinition crAbstractWNSTND();
// Per floor, each work type's amount under its category, the floor and project totals.
report::ReportDefinition crBrief();
// The project's amount per work type under its category, and its total.
report::ReportDefinition crBriefW();

// The tables of a project's works: the works on its floors (the estimate's, the measured
// works' or the sub-contracted works'), their measurement lines (a work without lines
// still prints) and the project's numbered list of its works, where a layout reads them.
struct WorkTables {
    QString works = QStringLiteral("Project Works");
    QString lines{};
    QString serials{};
};

// The tables and links every estimate layout reads; the engineer's only where the
// layout prints one.
void estimateTables(report::ReportDefinition& d, bool engineer = true, const WorkTables& tables = {});

// ---- the page frame every estimate layout prints its table in ----

constexpr double kPageWidth = report::kA4Width;

using report::Column;
using report::face;
using report::rule;

// The frame's bands as a layout names them, and what its title reads before the window sets it.
struct FrameBands {
    QString client;
    QString clientAddress{}; // the client's address in a band of its own; none: in the client's band
    QString letterhead = QStringLiteral("Section15");
    QString header = QStringLiteral("Section14");
    QString title = QStringLiteral("ABSTRACT OF ESTIMATE");
    int spares = 5; // boxes kept for later use, hidden at every opening
};

// Letterhead, header lines, title with the project, client, column titles with the
// shaded box, the outer box and the column rules (all running down to the report's
// total band, Section4).
void frame(report::ReportDefinition& d, const std::vector<Column>& cols, const FrameBands& bands);
// A floor's heading in its column; where the heading is repeated at the top of a page
// the floor runs onto, "(contd.)" follows its name.
void floorHeading(report::Section& s, const Column& desc);
// A category's heading in its band, and a work type's (Section10) with its description.
void categoryAndTypeHeadings(report::ReportDefinition& d, const Column& desc, const QString& categoryBand,
                             int categoryLevel, int typeLevel);
// The engineer (no band when `engineerBand` is empty) and the page footer with the kept rule line.
void footer(report::ReportDefinition& d, const QString& engineerBand = QStringLiteral("Section19"),
            const QString& pageBand = QStringLiteral("Section20"));

} // namespace estimate
