/*
 * Assembles the report definitions for the estimate's abstracts and summaries from shared building
 * blocks. frame lays out the letterhead, title, client, page-heading and column-rule bands;
 * estimateTables declares the tables and their joins; formulas, projectTotals and groupTotal add
 * the computed fields and sums; and the total bands print those sums. abstractLayout picks its
 * floor-wise or work-wise, priced or tender form by its group levels and band names, while
 * summaryLayout prints only the type, category and floor totals. Group levels count from 1 in the
 * order group is called, and bands such as Section4 are referred to by name across helpers, so
 * both must stay in step.
 */
#include "estimate/EstimateLayouts.h"

#include <string_view>

using namespace report;

namespace estimate {

// Full-width objects, rules and the last column's right edge are all measured against this width.
constexpr double kWidth = kPageWidth;

// Builds the bands that every estimate table shares. With an empty clientAddress the client's
// name, address and city share one band; otherwise the address and city get a band of their own,
// so whatever follows moves down with however many lines the address grows to. The page heading
// band draws the outer box and the column rules down to Section4, so every definition that calls
// frame must also define a Section4, as projectTotalBand does.
void frame(ReportDefinition& d, const std::vector<Column>& cols, const FrameBands& b)
{
    {
        Section& s = d.section(b.letterhead, Area::ReportHeader, 520);
        // Created with no text, so the letterhead prints only what the report's settings put into
        // it.
        s.text(QStringLiteral("letterhead"), QRectF(0, 40, kWidth, 340), QString(), face(14, true), Align::Centre);
        rule(s, 460);
    }
    {
        Section& s = d.section(QStringLiteral("Section1"), Area::ReportHeader, 980);
        // The object is named title so that forms can replace its text when the report is shown,
        // as LineReportForm does.
        s.text(QStringLiteral("title"), QRectF(0, 60, kWidth, 360), b.title, face(13, true), Align::Centre);
        // May grow onto further lines when the project name is long.
        s.field(QStringLiteral("projectName"), QRectF(0, 460, kWidth, 260), QStringLiteral("{Projects.ProjectName}"),
                face(10, true), Align::Centre)
            .canGrow = true;
        rule(s, 900);
    }
    if (b.clientAddress.isEmpty()) {
        Section& s = d.section(b.client, Area::ReportHeader, 820);
        s.text(QStringLiteral("clientLabel"), QRectF(0, 60, 900, 220), QStringLiteral("Client:"), face(8, true));
        s.field(QStringLiteral("client"), QRectF(900, 60, 5000, 220), QStringLiteral("{Customers.CName}"), face(8, true));
        s.field(QStringLiteral("clientAddress"), QRectF(900, 290, 5000, 220), QStringLiteral("{Customers.Address}"),
                face(8))
            .canGrow = true;
        s.field(QStringLiteral("clientCity"), QRectF(900, 520, 5000, 220), QStringLiteral("{Customers.City}"), face(8));
        rule(s, 780);
    } else {
        Section& name = d.section(b.client, Area::ReportHeader, 320);
        name.text(QStringLiteral("clientLabel"), QRectF(0, 60, 900, 220), QStringLiteral("Client:"), face(8, true));
        name.field(QStringLiteral("client"), QRectF(900, 60, 5000, 220), QStringLiteral("{Customers.CName}"),
                   face(8, true));
        Section& s = d.section(b.clientAddress, Area::ReportHeader, 540);
        s.field(QStringLiteral("clientAddress"), QRectF(900, 20, 5000, 220), QStringLiteral("{Customers.Address}"),
                face(8))
            .canGrow = true;
        s.field(QStringLiteral("clientCity"), QRectF(900, 250, 5000, 220), QStringLiteral("{Customers.City}"), face(8));
        rule(s, 520);
    }
    {
        Section& s = d.section(b.header, Area::PageHeader, 1000);
        // Four header lines, each 230 below the one before and only the first bold, all created
        // empty for the settings to fill; frmBriefSB asks for its header band to be hidden when
        // the first line is blank.
        for (int i = 1; i <= 4; ++i)
            s.text(QStringLiteral("header%1").arg(i), QRectF(0, 20 + (i - 1) * 230, kWidth, 220), QString(),
                   face(8, i == 1), Align::Centre);
    }
    {
        Section& s = d.section(QStringLiteral("Section2"), Area::PageHeader, 420);
        s.box(QStringLiteral("shade"), QRectF(0, 0, kWidth, 420), white);
        auto& outer = s.box(QStringLiteral("outerBox"), QRectF(0, 0, kWidth, 0));
        // down to the report's total, or the foot of each page before it
        outer.endSection = QStringLiteral("Section4");
        outer.endY = 440; // the total band's height, where the table ends
        outer.lineWidth = 20;
        // Column 0 starts at the box's left edge, so the rules begin at the second column; n
        // columns give n - 1 rules, e.g. six for the abstract's seven columns.
        for (size_t i = 1; i < cols.size(); ++i) {
            auto& l = s.line(QStringLiteral("rule"), cols[i].x, 0, cols[i].x, 0);
            l.endSection = QStringLiteral("Section4");
            l.endY = 440;
        }
        // b.spares boxes, each 200 wide and set 300 apart, e.g. two spares at x 0 and 300;
        // LineReportForm hides them.
        for (int i = 0; i < b.spares; ++i)
            s.box(QStringLiteral("spare"), QRectF(i * 300, 20, 200, 60));
        // Headings are inset by 40 on each side to clear the rules; left-aligned columns keep left
        // headings, and all other columns centre them.
        for (const Column& c : cols)
            s.text(QStringLiteral("heading"), QRectF(c.x + 40, 100, c.w - 80, 230), QString::fromUtf8(c.heading),
                   face(8, true), c.align == Align::Left ? Align::Left : Align::Centre);
        rule(s, 420);
    }
}

// Prints the floor's name at the head of each floor group, with "(contd.)" only when the heading
// repeats at the top of a further page.
void floorHeading(Section& s, const Column& desc)
{
    s.field(QStringLiteral("floor"), QRectF(desc.x + 40, 80, desc.w - 80, 240), QStringLiteral("{@FloorName}"),
            face(9, true));
    // lowered by the difference in ascent, so that both stand on one baseline
    auto& contd = s.text(QStringLiteral("contd"), QRectF(desc.x + 40, 98, 1200, 220), QStringLiteral("(contd.)"),
                         face(8, false, true));
    contd.onlyOnRepeat = true;
    // Shares the floor field's starting point, so it is tied to that field instead of being placed
    // at a fixed x.
    contd.after = QStringLiteral("floor");
}

// The category band's name is passed in because the floor-wise and work-wise abstracts number
// their bands differently, while the type band is always Section10. The levels must be those that
// the category and type groups received from their order of group() calls.
void categoryAndTypeHeadings(ReportDefinition& d, const Column& desc, const QString& categoryBand, int categoryLevel,
                             int typeLevel)
{
    {
        Section& s = d.section(categoryBand, Area::GroupHeader, 360, categoryLevel);
        s.field(QStringLiteral("category"), QRectF(desc.x + 40, 70, desc.w - 80, 220), QStringLiteral("{WCats.CatName}"),
                face(8, true));
        rule(s, 340, desc.x, desc.x + desc.w);
    }
    Section& s = d.section(QStringLiteral("Section10"), Area::GroupHeader, 560, typeLevel);
    s.field(QStringLiteral("type"), QRectF(desc.x + 40, 60, desc.w - 80, 220), QStringLiteral("{@TypeName}"),
            face(8, true, true));
    // The type's description may wrap onto several lines under the type's name.
    s.field(QStringLiteral("typeDesc"), QRectF(desc.x + 40, 300, desc.w - 80, 220),
            QStringLiteral("{Work_Types.Description}"), face(8, false, true))
        .canGrow = true;
}

// An empty engineerBand leaves out the "Prepared by" band; the page footer is always built, with
// its two text lines left empty for the settings to fill.
void footer(ReportDefinition& d, const QString& engineerBand, const QString& pageBand)
{
    if (!engineerBand.isEmpty()) {
        Section& s = d.section(engineerBand, Area::ReportFooter, 620);
        rule(s, 60);
        s.text(QStringLiteral("engineerLabel"), QRectF(0, 140, 1400, 220), QStringLiteral("Prepared by:"), face(8, true));
        s.field(QStringLiteral("engineer"), QRectF(1400, 140, 5000, 220), QStringLiteral("{Engineers.CName}"),
                face(8, true));
        s.field(QStringLiteral("engineerCity"), QRectF(1400, 370, 5000, 220), QStringLiteral("{Engineers.City}"), face(8));
    }
    {
        Section& s = d.section(pageBand, Area::PageFooter, 600);
        s.line(QStringLiteral("keptRule"), 0, 30, kWidth, 30);
        s.text(QStringLiteral("footer1"), QRectF(0, 90, 7400, 220), QString(), face(8));
        s.text(QStringLiteral("footer2"), QRectF(0, 320, 7400, 220), QString(), face(8));
        // PageNofM fills %p with the page number and %P with the page count.
        s.special(QStringLiteral("pageNo"), QRectF(kWidth - 2600, 90, 2600, 220), Special::PageNofM,
                  QStringLiteral("Page %p of %P"), face(8), Align::Right);
    }
}

namespace {

constexpr double kTotalHeight = 440; // the project total's band, where the table ends

// A figure's share of the project's cost in per cent; none when the project costs nothing.
QString share(const QString& figure)
{
    // The formula has no else branch, so it yields nothing when the project total is 0 and never
    // divides by zero; e.g. an amount of 250 in a project of 1000 gives 25.
    return QStringLiteral("if {#ProjectAmount} <> 0 then %1 * 100 / {#ProjectAmount}").arg(figure);
}

// Thousands separators with two decimals, e.g. 12345.6 prints as 12,345.60.
const QString kMoney = QStringLiteral("#,##0.00");
// Two decimals without separators, used for quantities and shares.
const QString kTwo = QStringLiteral("0.00");

// A money figure: blank when there is none to print (no rate, a project total of 0).
ReportObject& money(Section& s, const QString& role, double x, double w, double y, const QString& source, bool bold)
{
    // Inset by 40 on each side of the column so that figures clear the column rules.
    ReportObject& o = s.field(role, QRectF(x + 40, y, w - 80, 220), source, face(8, bold), Align::Right, kMoney);
    o.blankWhenZero = true;
    return o;
}

// A share column shows two decimals and stays blank when the share is 0 or missing, since share()
// then yields nothing.
ReportObject& perCost(Section& s, const Column& c, double y, const QString& source, bool bold)
{
    ReportObject& o =
        s.field(QStringLiteral("perCost"), QRectF(c.x + 40, y, c.w - 80, 220), source, face(8, bold), Align::Right, kTwo);
    o.blankWhenZero = true;
    return o;
}

// Formula fields 1 to 6: the work's name, its amount, its share of the project's
// cost, the floor's name, the work type's name, and the rate. An amount is the quantity
// times the rate to two decimals as the works grid shows it, so that totals, which add
// amounts, equal the grid's. `amount` is what the totals add, once per group of level
// `once` when not 0.
void formulas(ReportDefinition& d, bool workName)
{
    d.formula(QStringLiteral("Item"),
              workName ? QStringLiteral("{Works.WorkName}") : QStringLiteral("{Project_Works.WorkDescription}"));
    // Rounding each row first keeps the printed amount and the summed one equal, e.g. 3.333 ×
    // 12.50 = 41.6625 becomes 41.66, and 41.66 is what the totals add.
    d.formula(QStringLiteral("Amount"), QStringLiteral("RoundShown({Project_Works.Quantity} * {@Rate}, 2)"));
    d.formula(QStringLiteral("PerCost"), share(QStringLiteral("{@Amount}")));
    d.formula(QStringLiteral("FloorName"), QStringLiteral("{Sections.SectionName}"));
    d.formula(QStringLiteral("TypeName"), QStringLiteral("{Work_Types.TypeName}"));
    // Rate starts with no text; what it yields is left to the report's settings.
    d.formula(QStringLiteral("Rate"), QString());
}

// ProjectAmount feeds share() and the final total band; Carried is the running sum that the priced
// abstracts print at the foot and head of each page. With once above 0, both add their amount once
// per group of that level instead of once per row, so a work-wise line whose amount comes from
// summed quantities is counted once and not once for each of its rows.
void projectTotals(ReportDefinition& d, const QString& amount = QStringLiteral("{@Amount}"), int once = 0)
{
    d.total(QStringLiteral("ProjectAmount"), amount, TotalOp::Sum, Scope::Report, 0, false).onChangeOf = once;
    // the amount so far: carried over at a page's foot, brought forward at the next head;
    // a line printed by a group's footer counts where it prints
    Total& carried = d.total(QStringLiteral("Carried"), amount, TotalOp::Sum, Scope::Report, 0, true);
    carried.onChangeOf = once;
    carried.atGroupFooter = once > 0;
}

// Reset for each group of level, which must be that group's position among the group() calls,
// counting from 1.
void groupTotal(ReportDefinition& d, const char* name, int level, const QString& amount = QStringLiteral("{@Amount}"),
                int once = 0)
{
    d.total(QString::fromLatin1(name), amount, TotalOp::Sum, Scope::Group, level, false).onChangeOf = once;
}

// keepTogether is off, so a group longer than what remains of a page breaks across pages.
Group& group(ReportDefinition& d, const char* source, const char* caption)
{
    Group& g = d.groupBy(QString::fromLatin1(source));
    g.caption = QString::fromLatin1(caption);
    g.keepTogether = false;
    return g;
}

// A total line: its label over the name column, the figure in the amount column and
// its share of the project's cost; ruled above and below.
void totalBand(ReportDefinition& d, const char* name, Area area, int level, const QString& label,
               const Column& labelCol, const Column& amountCol, const Column* pcCol, const char* total, bool ruled = true)
{
    // Each total band is 360 high: an optional rule at 20, the label and figures at 70, and a
    // full-width rule at 340.
    Section& s = d.section(QString::fromLatin1(name), area, 360, level);
    // The upper rule spans only the amount column, like a sum line under the figures; ruled =
    // false leaves it out.
    if (ruled) rule(s, 20, amountCol.x, amountCol.x + amountCol.w);
    s.field(QStringLiteral("totalLabel"), QRectF(labelCol.x + 40, 70, labelCol.w - 80, 220), label, face(8, true),
            Align::Right);
    // total names a Total, e.g. "CatAmount" gives {#CatAmount}, which feeds both the figure and
    // its share.
    const QString figure = QStringLiteral("{#%1}").arg(QString::fromLatin1(total));
    money(s, QStringLiteral("total"), amountCol.x, amountCol.w, 70, figure, true);
    // With no share column (pcCol null) the band prints no share at all.
    if (pcCol) perCost(s, *pcCol, 70, share(figure), true);
    rule(s, 340);
}

// The project's total, where the table ends; printed even when it is 0.00.
void projectTotalBand(ReportDefinition& d, const Column& labelCol, const Column& amountCol)
{
    // It must be named Section4, because frame ends the outer box and the column rules at this
    // band.
    Section& s = d.section(QStringLiteral("Section4"), Area::ReportFooter, kTotalHeight);
    // The shade's 440 matches kTotalHeight and frame's endY; changing one means changing all three
    // together.
    s.box(QStringLiteral("shade"), QRectF(0, 0, kWidth, 440), white);
    rule(s, 20);
    s.text(QStringLiteral("projectLabel"), QRectF(labelCol.x + 40, 100, labelCol.w - 80, 240), QStringLiteral("Total"),
           face(9, true), Align::Right);
    money(s, QStringLiteral("projectTotal"), amountCol.x, amountCol.w, 100, QStringLiteral("{#ProjectAmount}"), true)
        .blankWhenZero = false;
    rule(s, 420);
}

} // namespace

// Declares the tables in a fixed order, with the works table from tables placed where the empty
// entry stands; Engineers and its link are added only when engineer is set. It joins projects to
// floors, floors to their works on both project and floor, and each work to its master data. The
// optional lines and serials tables join the works table on every listed column: a work with no
// lines is kept, but a work without a serial is dropped by the inner join.
void estimateTables(ReportDefinition& d, bool engineer, const WorkTables& tables)
{
    for (const char* t : {"Customers", "Project Sections", "", "Projects", "Works", "Sections", "Work Types",
                          "Engineers", "WCats"}) {
        // The empty name marks the position of the works table in the order.
        if (!*t) d.table(tables.works);
        else if (engineer || std::string_view(t) != "Engineers") d.table(QString::fromLatin1(t));
    }
    // The links below refer to the works table by this alias, as linkWorks does for the lines and
    // serials tables.
    const QString worksAlias = aliasOf(tables.works);
    // every project prints, with or without a client or an engineer
    d.link(QStringLiteral("Customers"), QStringLiteral("CustomerID"), QStringLiteral("Projects"),
           QStringLiteral("CustomerID"), Join::KeepTo);
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("Project_Sections"),
           QStringLiteral("ProjectID"));
    Link& works = d.link(QStringLiteral("Project_Sections"), QStringLiteral("ProjectID"), worksAlias,
                         QStringLiteral("ProjectID"));
    // A work row belongs to a floor only when both ProjectID and SectionID match; joining on
    // ProjectID alone would repeat each work under every floor of its project.
    works.fromColumns << QStringLiteral("SectionID");
    works.toColumns << QStringLiteral("SectionID");
    // a work whose master work, type, category or floor name is missing still counts,
    // under an empty heading, so that the report's total is the estimate's
    d.link(worksAlias, QStringLiteral("WorkID"), QStringLiteral("Works"), QStringLiteral("WorkID"), Join::KeepFrom);
    d.link(QStringLiteral("Project_Sections"), QStringLiteral("SectionID"), QStringLiteral("Sections"),
           QStringLiteral("SectionID"), Join::KeepFrom);
    d.link(QStringLiteral("Works"), QStringLiteral("TypeID"), QStringLiteral("Work_Types"), QStringLiteral("TypeID"),
           Join::KeepFrom);
    if (engineer)
        d.link(QStringLiteral("Projects"), QStringLiteral("EngineerID"), QStringLiteral("Engineers"),
               QStringLiteral("EngineerID"), Join::KeepFrom);
    d.link(QStringLiteral("Work_Types"), QStringLiteral("CatID"), QStringLiteral("WCats"), QStringLiteral("CatID"),
           Join::KeepFrom);
    // The link is made with empty column names and then given its column lists, so the join
    // matches on all of the listed columns at once.
    const auto linkWorks = [&](const QString& table, QStringList columns, Join join) {
        d.table(table);
        Link& l = d.link(worksAlias, QString(), aliasOf(table), QString(), join);
        l.fromColumns = l.toColumns = columns;
    };
    if (!tables.lines.isEmpty())
        linkWorks(tables.lines, {QStringLiteral("ProjectID"), QStringLiteral("SectionID"), QStringLiteral("WorkID")},
                  Join::KeepFrom);
    if (!tables.serials.isEmpty())
        linkWorks(tables.serials, {QStringLiteral("ProjectID"), QStringLiteral("WorkID")}, Join::Inner);
}

// Builds the abstracts from kind, workName and shareOfCost. Priced kinds add the rate and amount
// columns and the brought-forward and carried-over bands. Work-wise kinds group by work, hide the
// detail rows, and print one line per work from a group footer. PricedWorks also groups by rate,
// so a work priced differently on different floors prints one line for each rate.
ReportDefinition abstractLayout(AbstractKind kind, bool workName, bool shareOfCost)
{
    const bool priced = kind == AbstractKind::Priced || kind == AbstractKind::PricedWorks;
    const bool perWork = kind == AbstractKind::TenderWorks || kind == AbstractKind::PricedWorks;
    // a priced work-wise line: one per work and rate, its quantity summed over the floors
    const bool perRate = kind == AbstractKind::PricedWorks;
    // Each column gives its heading, x, width and alignment; each x is the end of the column
    // before it, e.g. Description runs from 600 to 4900, where Quantity starts.
    std::vector<Column> cols{
        {"No.", 0, 600, Align::Right},          {"Description", 600, 4300, Align::Left},
        {"Quantity", 4900, 1200, Align::Right}, {"Unit", 6100, 800, Align::Left},
        {"Rate", 6900, 1100, Align::Right},     {"Amount", 8000, 1500, Align::Right},
        {"% Cost", 9500, 966, Align::Right},
    };
    // Without the share column, Amount is widened to the page edge so the table still fills the
    // page.
    if (!shareOfCost) {
        cols.pop_back();
        cols.back().w = kWidth - cols.back().x;
    }
    const Column &no = cols[0], &desc = cols[1], &qty = cols[2], &unit = cols[3], &rate = cols[4], &amount = cols[5];
    // A null pcCol is how workLine and totalBand know to print no share fields.
    const Column* pcCol = shareOfCost ? &cols[6] : nullptr;
    // the bands that differ between the floor-wise and work-wise members
    const QString client = perWork ? QStringLiteral("Section18") : QStringLiteral("Section16");
    const QString catHead = perWork ? QStringLiteral("Section16") : QStringLiteral("Section17");
    const QString catFoot = perWork ? QStringLiteral("Section17") : QStringLiteral("Section18");

    ReportDefinition d;
    // The name is chosen from kind; workName then appends NS, e.g. crAbstractW becomes
    // crAbstractWNS.
    d.name = kind == AbstractKind::Priced         ? QStringLiteral("crAbstract")
             : kind == AbstractKind::TenderFloors ? QStringLiteral("crAbstractTD")
             : kind == AbstractKind::PricedWorks  ? QStringLiteral("crAbstractW")
                                                  : QStringLiteral("crAbstractWTD");
    if (workName) d.name += QStringLiteral("NS");
    estimateTables(d);
    formulas(d, workName);

    // the levels: floor (floor-wise), category, type, work and rate (work-wise)
    const int catLevel = perWork ? 1 : 2;
    // Floor-wise the levels are floor 1, category 2 and type 3, with no work group (workLevel 0).
    // Work-wise they are category 1, type 2 and work 3, plus rate 4 for PricedWorks, which then
    // becomes lineLevel.
    const int typeLevel = catLevel + 1;
    const int workLevel = perWork ? typeLevel + 1 : 0;
    const int lineLevel = perRate ? workLevel + 1 : workLevel;
    // a work-wise line's amount is its summed quantity times the rate, added once per line
    const QString amountOf = perRate ? QStringLiteral("{@LineAmount}") : QStringLiteral("{@Amount}");
    // For PricedWorks the totals add LineAmount once per rate group, because it repeats on every
    // row of the group; e.g. quantities of 4 and 6 at rate 10 add 100, not 200. Every other kind
    // adds each row's Amount.
    const int once = perRate ? lineLevel : 0;
    projectTotals(d, amountOf, once);
    if (!perWork) {
        group(d, "{Project_Sections.SectionID}", "{Sections.SectionName}");
        // Left at the default per-row Amount, because floor groups occur only in the floor-wise
        // kinds, which use per-row amounts.
        groupTotal(d, "FloorAmount", 1);
    }
    group(d, "{Work_Types.CatID}", "{WCats.CatName}");
    groupTotal(d, "CatAmount", catLevel, amountOf, once);
    group(d, "{Works.TypeID}", "{Work_Types.TypeName}");
    groupTotal(d, "TypeAmount", typeLevel, amountOf, once);
    if (perWork) {
        group(d, "{Project_Works.WorkID}", "{@Item}");
        if (perRate) {
            group(d, "{@Rate}", "{@Rate}");
            // The summed quantity is rounded after multiplying, e.g. (4.5 + 3.25) × 12 = 93.00.
            d.formula(QStringLiteral("LineAmount"), QStringLiteral("RoundShown({#WorkQuantity} * {@Rate}, 2)"));
            // the works numbered in order, and a work's further rates under its first
            d.total(QStringLiteral("WorkNo"), QStringLiteral("{Project_Works.WorkID}"), TotalOp::Count, Scope::Report, 0,
                    true)
                .onChangeOf = workLevel;
            // the rates of a work print in rising order: its first line has the lowest
            d.total(QStringLiteral("FirstRate"), QStringLiteral("{@Rate}"), TotalOp::Minimum, Scope::Group, workLevel,
                    false);
        }
        // Summed per lineLevel group, which is per rate for PricedWorks and per work for
        // TenderWorks; Section13 prints it as the line's quantity.
        d.total(QStringLiteral("WorkQuantity"), QStringLiteral("{Project_Works.Quantity}"), TotalOp::Sum, Scope::Group,
                lineLevel, false);
    } else {
        // Floor-wise rows print in the project's SlNo order within their groups.
        d.sortBy(QStringLiteral("{Project_Works.SlNo}"));
    }

    frame(d, cols, {.client = client});
    if (priced) {
        // Nothing is carried onto the first page, so the brought-forward line is left off there.
        Section& s = d.section(QStringLiteral("Section21"), Area::PageHeader, 300);
        s.text(QStringLiteral("broughtForwardLabel"), QRectF(desc.x + 40, 40, desc.w - 80, 220),
               QStringLiteral("Brought forward"), face(8, true, true), Align::Right)
            .notOnFirstPage = true;
        money(s, QStringLiteral("broughtForward"), amount.x, amount.w, 40, QStringLiteral("{#Carried}"), true)
            .notOnFirstPage = true;
    }

    if (!perWork) {
        // The floor heading sits at level 1, where the floor group is.
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 400, 1);
        floorHeading(s, desc);
        rule(s, 380, desc.x, desc.x + desc.w);
    }
    categoryAndTypeHeadings(d, desc, catHead, catLevel, typeLevel);
    // a work: per row, or once per work with its floors summed
    const auto workLine = [&](Section& s, const QString& quantity) {
        // PricedWorks numbers works by counting them and prints the count with no decimals,
        // TenderWorks prints the WorkID, and the floor-wise kinds print the row's SlNo.
        auto& slNo = s.field(QStringLiteral("slNo"), QRectF(no.x + 40, 30, no.w - 80, 220),
                             perRate   ? QStringLiteral("{#WorkNo}")
                             : perWork ? QStringLiteral("{Project_Works.WorkID}")
                                       : QStringLiteral("{Project_Works.SlNo}"),
                             face(8), Align::Right, perRate ? QStringLiteral("0") : QString());
        // For a work at rates 10 and 12, the 10 line shows its number and name, while the 12 line,
        // whose rate exceeds FirstRate 10, leaves them blank.
        const QString furtherRate = perRate ? QStringLiteral("{@Rate} > {#FirstRate}") : QString();
        slNo.suppressIf = furtherRate;
        auto& item =
            s.field(QStringLiteral("item"), QRectF(desc.x + 40, 30, desc.w - 80, 220), QStringLiteral("{@Item}"), face(8));
        item.canGrow = true;
        item.suppressIf = furtherRate;
        // a summed quantity of empty quantities prints blank, as an empty one does
        s.field(QStringLiteral("quantity"), QRectF(qty.x + 40, 30, qty.w - 80, 220), quantity, face(8), Align::Right,
                kTwo)
            .blankWhenZero = perWork;
        s.field(QStringLiteral("unit"), QRectF(unit.x + 40, 30, unit.w - 80, 220), QStringLiteral("{Works.Unit}"),
                face(8));
        if (priced) {
            money(s, QStringLiteral("rate"), rate.x, rate.w, 30, QStringLiteral("{@Rate}"), false);
            money(s, QStringLiteral("amount"), amount.x, amount.w, 30, amountOf, false);
        }
        // A work-wise priced line takes the share of LineAmount, because PerCost rests on one
        // row's Amount.
        if (pcCol) perCost(s, *pcCol, 30, perRate ? share(amountOf) : QStringLiteral("{@PerCost}"), false);
    };
    {
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 280);
        if (perWork) s.visible = false; // the works print once each, below
        else workLine(s, QStringLiteral("{Project_Works.Quantity}"));
    }
    if (perWork) {
        d.section(QStringLiteral("Section12"), Area::GroupHeader, 0, workLevel);
        // Sits at lineLevel, so it prints once per rate for PricedWorks and once per work for
        // TenderWorks.
        Section& s = d.section(QStringLiteral("Section13"), Area::GroupFooter, 300, lineLevel);
        workLine(s, QStringLiteral("{#WorkQuantity}"));
        // ruled above, so that a description wrapping onto further lines stays clear
        rule(s, 5, desc.x, kWidth);
    }
    // Builds the label as a formula string, e.g. "Total " followed by the type's name.
    const QString typeLabel = QStringLiteral("\"Total \" + {@TypeName}");
    totalBand(d, "Section11", Area::GroupFooter, typeLevel, typeLabel, desc, amount, pcCol, "TypeAmount");
    totalBand(d, catFoot.toLatin1().constData(), Area::GroupFooter, catLevel, QStringLiteral("\"Total \" + {WCats.CatName}"),
              desc, amount, pcCol, "CatAmount");
    if (!perWork)
        totalBand(d, "Section9", Area::GroupFooter, 1, QStringLiteral("\"Total \" + {@FloorName}"), desc, amount, pcCol,
                  "FloorAmount");
    // The project total closes the table; its band is the one that frame's rules end at.
    projectTotalBand(d, desc, amount);
    if (priced) {
        // The last page ends with the project total, so the carried-over line is left off there.
        Section& s = d.section(QStringLiteral("Section22"), Area::PageFooter, 300);
        s.text(QStringLiteral("carriedOverLabel"), QRectF(desc.x + 40, 40, desc.w - 80, 220),
               QStringLiteral("Carried over"), face(8, true, true), Align::Right)
            .notOnLastPage = true;
        money(s, QStringLiteral("carriedOver"), amount.x, amount.w, 40, QStringLiteral("{#Carried}"), true)
            .notOnLastPage = true;
    }
    footer(d);
    return d;
}

// The NS members pass workName, so each line names the work by {Works.WorkName} instead of its
// description.
ReportDefinition crAbstract() { return abstractLayout(AbstractKind::Priced, false); }
ReportDefinition crAbstractTD() { return abstractLayout(AbstractKind::TenderFloors, false); }
ReportDefinition crAbstractW() { return abstractLayout(AbstractKind::PricedWorks, false); }
ReportDefinition crAbstractWTD() { return abstractLayout(AbstractKind::TenderWorks, false); }
ReportDefinition crAbstractWNS() { return abstractLayout(AbstractKind::PricedWorks, true); }
ReportDefinition crAbstractNS() { return abstractLayout(AbstractKind::Priced, true); }
ReportDefinition crAbstractTDNS() { return abstractLayout(AbstractKind::TenderFloors, true); }
ReportDefinition crAbstractWTDNS() { return abstractLayout(AbstractKind::TenderWorks, true); }

// The tender bill by short name without the share column, with three report header bands for the
// contractor and the tender. It replaces the name that abstractLayout gave it.
ReportDefinition crAbstractWNSTND()
{
    // without a rate the bill has no cost to take a share of
    ReportDefinition d = abstractLayout(AbstractKind::TenderWorks, true, false);
    d.name = QStringLiteral("crAbstractWNSTND");
    // a work of the estimate prints only through an item of a stored tender
    d.table(QStringLiteral("PTItems"));
    d.table(QStringLiteral("PTenders"));
    // The lists are set after the link is made, so a match needs all of the columns, e.g. an item
    // must name a work's project, work and floor for that row to print.
    const auto tenderLink = [&](const QString& from, const QString& to, const QStringList& columns) {
        Link& l = d.link(from, QString(), to, QString());
        l.fromColumns = l.toColumns = columns;
    };
    tenderLink(QStringLiteral("Project_Works"), QStringLiteral("PTItems"),
               {QStringLiteral("ProjectID"), QStringLiteral("WorkID"), QStringLiteral("SectionID")});
    tenderLink(QStringLiteral("PTItems"), QStringLiteral("PTenders"), {QStringLiteral("ProjectID"), QStringLiteral("TenderID")});
    // one spare box more than the abstracts keep
    d.findSection(QStringLiteral("Section2"))->box(QStringLiteral("spare"), QRectF(5 * 300, 20, 200, 60));

    // the contractor it is sent to, beside the tender and the date the quote is due; the
    // address has a band of its own, so that the lines after it follow however many it takes
    const auto label = [](Section& s, const char* role, double x, double y, double w, const char* text) {
        s.text(QString::fromLatin1(role), QRectF(x, y, w, 220), QString::fromLatin1(text), face(8, true));
    };
    const auto blank = [](Section& s, const char* role, double x, double y, double w, bool bold = false) -> ReportObject& {
        return s.text(QString::fromLatin1(role), QRectF(x, y, w, 220), QString(), face(8, bold));
    };
    // at is where the left block's values start; the right block's labels start at right and its
    // values at rightAt.
    constexpr double at = 900, w = 4800, right = 6000, rightAt = right + 1100;
    {
        Section& s = d.section(QStringLiteral("Section23"), Area::ReportHeader, 290);
        label(s, "toLabel", 0, 60, at, "To:");
        // Created empty, like the other blanks, for the settings to fill when the report is shown.
        blank(s, "contactName", at, 60, w, true);
        label(s, "tenderLabel", right, 60, 1100, "Tender:");
        s.field(QStringLiteral("tenderName"), QRectF(rightAt, 60, kWidth - rightAt, 220), QStringLiteral("{PTenders.TName}"),
                face(8, true));
    }
    {
        Section& s = d.section(QStringLiteral("Section24"), Area::ReportHeader, 230);
        blank(s, "address", at, 0, w).canGrow = true;
        label(s, "tenderDateLabel", right, 0, 1100, "Dated:");
        // Printed as day, month and year with dashes between them.
        s.field(QStringLiteral("tenderDate"), QRectF(rightAt, 0, 2000, 220), QStringLiteral("{PTenders.TDate}"), face(8),
                Align::Left, QStringLiteral("dd-MM-yyyy"));
    }
    {
        Section& s = d.section(QStringLiteral("Section25"), Area::ReportHeader, 1000);
        blank(s, "city", at, 10, w);
        label(s, "pinLabel", at, 240, 700, "PIN:");
        blank(s, "pin", at + 700, 240, w - 700);
        label(s, "phoneLabel", at, 470, 700, "Phone:");
        blank(s, "phone", at + 700, 470, w - 700);
        label(s, "contractorLabel", at, 700, 1400, "Contractor ID:");
        blank(s, "contractorID", at + 1400, 700, w - 1400);
        label(s, "dueDateLabel", right, 10, 1100, "Due date:");
        blank(s, "dueDate", rightAt, 10, 2000, true);
        rule(s, 980);
    }
    return d;
}

namespace {

// The summaries: one name column, the amount and its share of the project's cost.
ReportDefinition summaryLayout(bool perFloor)
{
    const std::vector<Column> cols{
        {"Description", 0, 6400, Align::Left},
        {"Amount", 6400, 2400, Align::Right},
        {"% Cost", 8800, 1666, Align::Right},
    };
    const Column &desc = cols[0], &amount = cols[1], &pc = cols[2];

    ReportDefinition d;
    // The floor-wise summary and the work-wise one differ only in the floor group and its bands.
    d.name = perFloor ? QStringLiteral("crBrief") : QStringLiteral("crBriefW");
    estimateTables(d);
    formulas(d, true);
    projectTotals(d);
    // level counts the groups as they are added: category and type are 2 and 3 floor-wise, and 1
    // and 2 otherwise.
    int level = 0;
    if (perFloor) {
        group(d, "{Project_Sections.SectionID}", "{Sections.SectionName}");
        groupTotal(d, "FloorAmount", ++level);
    }
    group(d, "{Work_Types.CatID}", "{WCats.CatName}");
    groupTotal(d, "CatAmount", ++level);
    const int catLevel = level;
    group(d, "{Works.TypeID}", "{Work_Types.TypeName}");
    groupTotal(d, "TypeAmount", ++level);
    const int typeLevel = level;
    // Rows are sorted by SlNo within their groups, although the detail band is hidden.
    d.sortBy(QStringLiteral("{Project_Works.SlNo}"));

    frame(d, cols, {.client = QStringLiteral("Section18")});
    // the letterhead and header bands are ruled off in the summaries
    rule(*d.findSection(QStringLiteral("Section14")), 980);

    if (perFloor) {
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 400, 1);
        s.field(QStringLiteral("floor"), QRectF(desc.x + 40, 80, desc.w - 80, 240), QStringLiteral("{@FloorName}"),
                face(9, true));
    }
    {
        Section& s = d.section(QStringLiteral("Section16"), Area::GroupHeader, 360, catLevel);
        s.field(QStringLiteral("category"), QRectF(desc.x + 40, 70, desc.w - 80, 220), QStringLiteral("{WCats.CatName}"),
                face(8, true));
        rule(s, 340, desc.x, desc.x + desc.w);
    }
    {
        // A thin band at each type's head holding only a short rule, in place of the abstracts'
        // type heading.
        Section& s = d.section(QStringLiteral("Section10"), Area::GroupHeader, 40, typeLevel);
        rule(s, 20, desc.x + 40, desc.x + 600);
    }
    {
        // the works themselves are summed into their type's line
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 260);
        s.visible = false;
        s.field(QStringLiteral("item"), QRectF(desc.x + 240, 20, desc.w - 280, 220), QStringLiteral("{@Item}"), face(8));
        money(s, QStringLiteral("amount"), amount.x, amount.w, 20, QStringLiteral("{@Amount}"), false);
    }
    {
        // The type's one line: its name, its summed amount and that amount's share of the project.
        Section& s = d.section(QStringLiteral("Section11"), Area::GroupFooter, 300, typeLevel);
        s.field(QStringLiteral("type"), QRectF(desc.x + 240, 40, desc.w - 280, 220), QStringLiteral("{@TypeName}"),
                face(8));
        money(s, QStringLiteral("typeAmount"), amount.x, amount.w, 40, QStringLiteral("{#TypeAmount}"), false);
        perCost(s, pc, 40, share(QStringLiteral("{#TypeAmount}")), false);
        rule(s, 290, amount.x, kWidth);
    }
    totalBand(d, "Section17", Area::GroupFooter, catLevel, QStringLiteral("\"Total \" + {WCats.CatName}"), desc, amount,
              &pc, "CatAmount");
    if (perFloor) {
        // the floor's line: its name and amount (all that the floor totals print)
        Section& s = d.section(QStringLiteral("Section9"), Area::GroupFooter, 360, 1);
        rule(s, 20, amount.x, kWidth);
        s.field(QStringLiteral("floorName"), QRectF(desc.x + 40, 70, desc.w - 80, 220), QStringLiteral("{@FloorName}"),
                face(8, true));
        money(s, QStringLiteral("floorAmount"), amount.x, amount.w, 70, QStringLiteral("{#FloorAmount}"), true);
        perCost(s, pc, 70, share(QStringLiteral("{#FloorAmount}")), true);
        rule(s, 340);
    }
    // Named Section4, so the outer box and rules from frame end here, as in the abstracts.
    projectTotalBand(d, desc, amount);
    footer(d);
    return d;
}

} // namespace

// Floor-wise, grouped by floor, category and type.
ReportDefinition crBrief() { return summaryLayout(true); }
// Work-wise, grouped by category and type only.
ReportDefinition crBriefW() { return summaryLayout(false); }

} // namespace estimate
