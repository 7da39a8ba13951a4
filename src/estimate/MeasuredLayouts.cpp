/*
 * Builds the report definitions of the measurement-book layouts: abstracts, detailed statements
 * and summaries of measured or sub-contracted works, three rate comparisons, and a work order made
 * from the estimate's priced abstract. Each builder follows the same order: tables and links, then
 * formulas in a fixed order, then groups with their sums, then the page frame, the bands at the
 * groups' levels and the footer. The anonymous helpers keep cell geometry, money and share
 * formats, multi-column links and totals the same in every layout. The bands carry the object
 * roles ("perCost", "shade", "projectTotal", "rule", "title") that the report windows switch by
 * their options.
 */
#include "estimate/MeasuredLayouts.h"

#include "estimate/EstimateLayouts.h"
#include "reports/OneQuote.h"

#include <map>

using namespace report;

namespace estimate {

namespace {

// Money format for amounts, rates and totals: 12345.6 prints as 12,345.60.
const QString kMbMoney = QStringLiteral("#,##0.00");
// Two places without grouping, used for quantities and the % cost shares.
const QString kMbTwo = QStringLiteral("0.00");

// Every cell of these layouts is placed here: the field sits 40 in from each edge of its column,
// is 220 high, uses face 8 (bold if asked) and takes the column's alignment.
ReportObject& mbCell(Section& s, const QString& role, const Column& c, double y, const QString& source,
                     bool bold = false, const QString& format = {})
{
    return s.field(role, QRectF(c.x + 40, y, c.w - 80, 220), source, face(8, bold), c.align, format);
}

// A figure that prints blank when there is none (no rate, a total of 0).
ReportObject& mbMoney(Section& s, const QString& role, const Column& c, double y, const QString& source, bool bold)
{
    // The shared money cell; blankWhenZero leaves a missing rate or a zero total empty instead of
    // printing 0.00.
    ReportObject& o = mbCell(s, role, c, y, source, bold, kMbMoney);
    o.blankWhenZero = true;
    return o;
}

// Builds the share as report formula text. A figure of 2,500 in a project total of 10,000 gives
// 2500 * 100 / 10000 = 25, shown as 25.00. The condition keeps the division away from a project
// total of 0.
QString mbShare(const QString& figure)
{
    return QStringLiteral("if {#ProjectAmount} <> 0 then %1 * 100 / {#ProjectAmount}").arg(figure);
}

// The share cell always has the role "perCost", the role a report window hides or shows by its "%
// Cost" option, so every share in these layouts switches together.
ReportObject& mbPerCost(Section& s, const Column& c, double y, const QString& figure, bool bold)
{
    ReportObject& o = mbCell(s, QStringLiteral("perCost"), c, y, mbShare(figure), bold, kMbTwo);
    o.blankWhenZero = true;
    return o;
}

// Joins two tables on several columns that have the same name in both. The link is made with empty
// single columns, then both lists are cleared and refilled in pairs, so {"ProjectID", "WorkID"}
// joins ProjectID to ProjectID and WorkID to WorkID. The join is inner unless a caller says
// otherwise.
Link& mbLink(ReportDefinition& d, const QString& from, const QString& to, std::initializer_list<const char*> columns,
             Join join = Join::Inner)
{
    Link& l = d.link(from, QString(), to, QString(), join);
    l.fromColumns.clear();
    l.toColumns.clear();
    for (const char* c : columns) {
        l.fromColumns << QString::fromLatin1(c);
        l.toColumns << QString::fromLatin1(c);
    }
    return l;
}

Group& mbGroup(ReportDefinition& d, const QString& source, const QString& caption)
{
    Group& g = d.groupBy(source);
    g.caption = caption;
    // A group is allowed to break across pages.
    g.keepTogether = false;
    return g;
}

// A sum of source: level 0 sums over the whole report, any other level over the group at that
// level. once becomes onChangeOf; the abstracts and summaries pass 0, while the detailed
// statements pass their innermost group's level so that a row repeated on each of its lines is
// counted once.
Total& mbSum(ReportDefinition& d, const char* name, const QString& source, int level, int once)
{
    Total& t = d.total(QString::fromLatin1(name), source, TotalOp::Sum, level ? Scope::Group : Scope::Report, level,
                       false);
    t.onChangeOf = once;
    return t;
}

// Which works a layout reads: measured under the contracts, or sub-contracted with each
// contractor's share; and how it lays them out.
struct MbKind {
    // The works come from the shares of sub-contracted works rather than from the measured works.
    bool sub = false;
    // Grouped by work, with the work's floors under it, rather than by floor.
    bool perWork = false;
    // Prints the dated measurement lines under each work.
    bool detailed = false;
};

// The table names a kind reads, and the field texts of its quantity and rate.
struct MbNames {
    QString works, lines, serials, quantity, rate;
};

MbNames mbNames(const MbKind& k)
{
    // A sub-contracted work takes its quantity and rate from its share row in PWorks2C, so each
    // contractor's share is priced at its own rate.
    if (k.sub)
        return {QStringLiteral("Project_Works2"), QStringLiteral("PWork_Segments2"), QStringLiteral("TP_Works2"),
                QStringLiteral("{PWorks2C.Quantity}"), QStringLiteral("{PWorks2C.ConfRate}")};
    // A measured work has its own quantity but an empty rate text, so the Rate formula built from
    // it starts empty.
    return {QStringLiteral("Project_Works1"), QStringLiteral("PWork_Segments1"), QStringLiteral("TP_Works1"),
            QStringLiteral("{Project_Works1.Quantity}"), QString()};
}

// The tables: the project's works of the kind on its floors, with their contractors
// (through the tender rates for measured works, through the shares for sub-contracted
// ones), their lines and the project's numbered list where the layout prints them.
void mbTables(ReportDefinition& d, const MbKind& k, bool ownTendersContractor)
{
    const MbNames n = mbNames(k);
    // a sub-contracted work's lines are its shares'
    const bool serials = k.detailed && k.perWork;
    // A sub-contracted work gets no lines table here, since its lines belong to its shares and are
    // joined to PWorks2C further down.
    estimateTables(d, false,
                   {.works = k.sub ? QStringLiteral("Project Works2") : QStringLiteral("Project Works1"),
                    .lines = k.detailed && !k.sub ? QStringLiteral("PWork Segments1") : QString(),
                    .serials = !serials ? QString() : k.sub ? QStringLiteral("TP Works2") : QStringLiteral("TP Works1")});
    d.table(QStringLiteral("Contractors"));
    if (k.sub) {
        d.table(QStringLiteral("PWorks2C"));
        // Each share matches its work on project, floor and work, so a work with two contractors
        // yields two rows.
        mbLink(d, n.works, QStringLiteral("PWorks2C"), {"ProjectID", "SectionID", "WorkID"});
        d.link(QStringLiteral("PWorks2C"), QStringLiteral("ContractorID"), QStringLiteral("Contractors"),
               QStringLiteral("ContractorID"));
    } else {
        // these layouts take a whole project, never one tender: one quote of the work's
        // contractor, so that quotes in several tenders print the work once; the one kept
        // is his awarded tender's where there is one, which the own-tender link asks for
        d.table(QStringLiteral("PTRates")).rows = kOneQuote;
        d.table(QStringLiteral("PTenders"));
        // Inner joins throughout: a measured work without a contractor, or without a matching rate
        // row, is left out of these layouts.
        d.link(n.works, QStringLiteral("ContractorID"), QStringLiteral("Contractors"), QStringLiteral("ContractorID"));
        // a measured work prints with its contractor's rate row of a tender that is there
        mbLink(d, n.works, QStringLiteral("PTRates"), {"ProjectID", "ContractorID", "WorkID", "SectionID"});
        // Only the per-floor measured abstract passes true. With ContractorID in the join, the
        // tender must be one of the same contractor as the rate row; without it, any tender with
        // that project and tender id matches.
        if (ownTendersContractor)
            mbLink(d, QStringLiteral("PTRates"), QStringLiteral("PTenders"), {"ProjectID", "TenderID", "ContractorID"});
        else
            mbLink(d, QStringLiteral("PTRates"), QStringLiteral("PTenders"), {"ProjectID", "TenderID"});
    }
    // The lines of a share match it on project, floor, work and contractor, so each contractor's
    // measurements print under his own share.
    if (k.detailed && k.sub) {
        d.table(QStringLiteral("PWork Segments2"));
        mbLink(d, QStringLiteral("PWorks2C"), n.lines, {"ProjectID", "SectionID", "WorkID", "ContractorID"});
    }
}

// Formula fields 1 to 6, as the estimate's: the work's name, its amount, its share, the
// floor's and the type's names, and the rate.
void mbFormulas(ReportDefinition& d, const MbKind& k)
{
    const MbNames n = mbNames(k);
    // In the detailed work-wise layouts the description is read from the serial table, elsewhere
    // from the works table.
    const QString named = k.detailed && k.perWork ? n.serials : n.works;
    // A work without its own description prints the master work's name.
    d.formula(QStringLiteral("Item"), QStringLiteral("if IsNull({%1.WorkDescription}) then {Works.WorkName} else "
                                                     "{%1.WorkDescription}")
                                          .arg(named));
    // Quantity times rate rounded to two places: 12.5 × 84.30 gives 1,053.75. With the measured
    // works' empty Rate, the window must supply the rate before this prices anything.
    d.formula(QStringLiteral("Amount"), QStringLiteral("RoundShown(%1 * {@Rate}, 2)").arg(n.quantity));
    d.formula(QStringLiteral("PerCost"), mbShare(QStringLiteral("{@Amount}")));
    d.formula(QStringLiteral("FloorName"), QStringLiteral("{Sections.SectionName}"));
    d.formula(QStringLiteral("TypeName"), QStringLiteral("{Work_Types.TypeName}"));
    // Rate is added sixth, the formula field kRateFormula names as the one that prices a work; the
    // order of these six calls must stay.
    d.formula(QStringLiteral("Rate"), n.rate);
}

// The page frame without the bands the windows of these layouts never switch on.
void mbFrame(ReportDefinition& d, const std::vector<Column>& cols, const QString& title)
{
    // The shared frame with Section16 as the client band, the layout's title and no spare boxes.
    frame(d, cols, {.client = QStringLiteral("Section16"), .title = title, .spares = 0});
    // Section15 and Section14 are the letterhead and header bands a ReportLayout names by default;
    // here they are hidden.
    d.findSection(QStringLiteral("Section15"))->visible = false;
    d.findSection(QStringLiteral("Section14"))->visible = false;
}

void mbTypeHeading(ReportDefinition& d, const Column& desc, int level)
{
    // A 300-high group header holding only the type's name, bold, inside the description column.
    Section& s = d.section(QStringLiteral("Section10"), Area::GroupHeader, 300, level);
    // within the description's column: the rules of the other columns run through the band
    s.field(QStringLiteral("type"), QRectF(desc.x + 40, 50, desc.w - 80, 220), QStringLiteral("{@TypeName}"),
            face(8, true, true));
}

// A total line: its label over the description, the amount and its share.
void mbTotalLine(ReportDefinition& d, const char* name, int level, const QString& label, const Column& desc,
                 const Column& amount, const Column& pc, const char* total)
{
    // A 360-high group footer: a short rule over the amount column at 20, the label right-aligned
    // against the amount, and a full-width rule at 340 closing the group.
    Section& s = d.section(QString::fromLatin1(name), Area::GroupFooter, 360, level);
    rule(s, 20, amount.x, amount.x + amount.w);
    s.field(QStringLiteral("totalLabel"), QRectF(desc.x + 40, 70, desc.w - 80, 220), label, face(8, true),
            Align::Right);
    // The total's name becomes a running-total reference: "TypeAmount" prints {#TypeAmount}, and
    // its share is taken against {#ProjectAmount}.
    const QString figure = QStringLiteral("{#%1}").arg(QString::fromLatin1(total));
    mbMoney(s, QStringLiteral("total"), amount, 70, figure, true);
    mbPerCost(s, pc, 70, figure, true);
    rule(s, 340);
}

void mbProjectTotal(ReportDefinition& d, const Column& desc, const Column& amount)
{
    Section& s = d.section(QStringLiteral("Section4"), Area::ReportFooter, 440);
    // The white box carries the role "shade", one of the shaded boxes the windows switch.
    s.box(QStringLiteral("shade"), QRectF(0, 0, kPageWidth, 440), white);
    rule(s, 20);
    s.text(QStringLiteral("projectLabel"), QRectF(desc.x + 40, 100, desc.w - 80, 240), QStringLiteral("Total"),
           face(9, true), Align::Right);
    // The role "projectTotal" is the one the windows show only when the works are priced.
    ReportObject& o = mbMoney(s, QStringLiteral("projectTotal"), amount, 100, QStringLiteral("{#ProjectAmount}"), true);
    // Unlike every other money cell here, the project total prints even when it is 0, as 0.00.
    o.blankWhenZero = false;
    rule(s, 420);
}

// A work's total over its floors (or shares): summed quantity and amount; ruled off below
// where further lines follow in the detailed layouts.
void mbWorkTotal(ReportDefinition& d, int level, const Column& desc, const Column& qty, const Column& unit,
                 const Column& amount, const Column& pc, bool ruledBelow)
{
    // Taller when ruled below, so the closing rule at 340 fits inside the band.
    Section& s = d.section(QStringLiteral("Section13"), Area::GroupFooter, ruledBelow ? 360 : 340, level);
    // The top rule spans from the quantity column to the page's right edge, over all the figures.
    rule(s, 20, qty.x, kPageWidth);
    s.text(QStringLiteral("workTotalLabel"), QRectF(desc.x + 40, 70, desc.w - 80, 220), QStringLiteral("Total"),
           face(8, true), Align::Right);
    mbCell(s, QStringLiteral("workQuantity"), qty, 70, QStringLiteral("{#WorkQuantity}"), true, kMbTwo);
    mbCell(s, QStringLiteral("unit"), unit, 70, QStringLiteral("{Works.Unit}"), true);
    mbMoney(s, QStringLiteral("workAmount"), amount, 70, QStringLiteral("{#WorkAmount}"), true);
    mbPerCost(s, pc, 70, QStringLiteral("{#WorkAmount}"), true);
    if (ruledBelow) rule(s, 340, desc.x, kPageWidth);
}

// ---- abstracts ----

ReportDefinition mbAbstract(const MbKind& k, const char* name, const QString& title)
{
    // Each column starts where the one before ends; the last ends at 9500 + 966 = 10466, the same
    // right edge as every column set in this file.
    const std::vector<Column> cols{
        {"No.", 0, 500, Align::Right},          {"Description", 500, 3200, Align::Left},
        {"Contractor", 3700, 1800, Align::Left}, {"Quantity", 5500, 1000, Align::Right},
        {"Unit", 6500, 600, Align::Left},        {"Rate", 7100, 1000, Align::Right},
        {"Amount", 8100, 1400, Align::Right},    {"% Cost", 9500, 966, Align::Right},
    };
    const Column &no = cols[0], &desc = cols[1], &cnt = cols[2], &qty = cols[3], &unit = cols[4], &rate = cols[5],
                 &amount = cols[6], &pc = cols[7];
    const MbNames n = mbNames(k);
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    // The own-tender link applies to the measured per-floor abstract only.
    mbTables(d, k, !k.sub && !k.perWork);
    mbFormulas(d, k);
    const QString amountOf = QStringLiteral("{@Amount}");
    mbSum(d, "ProjectAmount", amountOf, 0, 0);
    // By floor: floors at level 1, types at level 2, rows ordered by serial then work id, and no
    // per-work totals.
    if (!k.perWork) {
        mbGroup(d, QStringLiteral("{Project_Sections.SectionID}"), QStringLiteral("{Sections.SectionName}"));
        mbSum(d, "FloorAmount", amountOf, 1, 0);
        mbGroup(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
        mbSum(d, "TypeAmount", amountOf, 2, 0);
        d.sortBy(QStringLiteral("{%1.SlNo}").arg(n.works));
        d.sortBy(QStringLiteral("{%1.WorkID}").arg(n.works));
    } else {
        mbGroup(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
        mbSum(d, "TypeAmount", amountOf, 1, 0);
        mbGroup(d, QStringLiteral("{%1.WorkID}").arg(n.works), QStringLiteral("{@Item}"));
        mbSum(d, "WorkAmount", amountOf, 2, 0);
        mbSum(d, "WorkQuantity", n.quantity, 2, 0);
        d.sortBy(QStringLiteral("{Project_Sections.SectionID}"));
    }
    // Sub-contracted rows are further ordered by contractor, so a work's shares print in
    // contractor order.
    if (k.sub) d.sortBy(QStringLiteral("{PWorks2C.ContractorID}"));
    mbFrame(d, cols, title);

    // The type heading and type total take level 1 or 2 depending on whether floors are grouped
    // above the types.
    const int typeLevel = k.perWork ? 1 : 2;
    if (!k.perWork) {
        // The floor heading band is at level 1, ruled off under the description column.
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 400, 1);
        floorHeading(s, desc);
        rule(s, 380, desc.x, desc.x + desc.w);
    }
    mbTypeHeading(d, desc, typeLevel);
    if (k.perWork) {
        // The work heading shows its work id as the number and its description, both bold; the
        // detail rows under it carry only the floor.
        Section& s = d.section(QStringLiteral("Section12"), Area::GroupHeader, 280, 2);
        mbCell(s, QStringLiteral("slNo"), no, 30, QStringLiteral("{%1.WorkID}").arg(n.works), true);
        mbCell(s, QStringLiteral("item"), desc, 30, QStringLiteral("{@Item}"), true).canGrow = true;
    }
    {
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 280);
        // Under a work heading the row is indented and shows the floor; by floor, the row shows
        // its own serial and description.
        if (k.perWork) {
            // the work's floors under it
            s.field(QStringLiteral("floor"), QRectF(desc.x + 240, 30, desc.w - 280, 220), QStringLiteral("{@FloorName}"),
                    face(8, false, true));
        } else {
            mbCell(s, QStringLiteral("slNo"), no, 30, QStringLiteral("{%1.SlNo}").arg(n.works));
            mbCell(s, QStringLiteral("item"), desc, 30, QStringLiteral("{@Item}")).canGrow = true;
        }
        mbCell(s, QStringLiteral("contractor"), cnt, 30, QStringLiteral("{Contractors.CName}")).canGrow = true;
        mbCell(s, QStringLiteral("quantity"), qty, 30, n.quantity, false, kMbTwo);
        mbCell(s, QStringLiteral("unit"), unit, 30, QStringLiteral("{Works.Unit}"));
        mbMoney(s, QStringLiteral("rate"), rate, 30, QStringLiteral("{@Rate}"), false);
        mbMoney(s, QStringLiteral("amount"), amount, 30, amountOf, false);
        mbPerCost(s, pc, 30, amountOf, false);
    }
    // Work-wise only: the work's total quantity and amount across its floors, with no rule below.
    if (k.perWork) mbWorkTotal(d, 2, desc, qty, unit, amount, pc, false);
    mbTotalLine(d, "Section11", typeLevel, QStringLiteral("\"Total \" + {@TypeName}"), desc, amount, pc, "TypeAmount");
    // The floor total exists only when floors are grouped.
    if (!k.perWork)
        mbTotalLine(d, "Section9", 1, QStringLiteral("\"Total \" + {@FloorName}"), desc, amount, pc, "FloorAmount");
    mbProjectTotal(d, desc, amount);
    footer(d, {}, QStringLiteral("Section20"));
    return d;
}

// ---- detailed statements ----

ReportDefinition mbDetailed(const MbKind& k, const char* name, const QString& title)
{
    // Twelve columns for the measurement lines; Nos, L, B and H print the line's own stored
    // figures.
    const std::vector<Column> cols{
        {"No.", 0, 450, Align::Right},          {"Description", 450, 2450, Align::Left},
        {"Date", 2900, 900, Align::Left},       {"Nos", 3800, 500, Align::Right},
        {"L", 4300, 600, Align::Right},         {"B", 4900, 600, Align::Right},
        {"H", 5500, 600, Align::Right},         {"Quantity", 6100, 850, Align::Right},
        {"Unit", 6950, 500, Align::Left},       {"Rate", 7450, 850, Align::Right},
        {"Amount", 8300, 1350, Align::Right},   {"% Cost", 9650, 816, Align::Right},
    };
    const Column &no = cols[0], &desc = cols[1], &date = cols[2], &qty = cols[7], &unit = cols[8], &rate = cols[9],
                 &amount = cols[10], &pc = cols[11];
    const MbNames n = mbNames(k);
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    mbTables(d, k, false);
    mbFormulas(d, k);
    const QString amountOf = QStringLiteral("{@Amount}");

    // the levels; a work's (a share's) row repeats on each of its lines, so its figures
    // count once per innermost group
    const QString floorKey = QStringLiteral("{Project_Sections.SectionID}");
    const QString workKey = QStringLiteral("{%1.WorkID}").arg(n.works);
    const QString shareKey = QStringLiteral("{PWorks2C.ContractorID}");
    // Levels worked out per kind. By floor (measured): floor 1, type 2, serial 3, work 4, so inner
    // is 4. Work-wise measured: type 1, serial 2, work 3, floor 4, inner 4. Work-wise
    // sub-contracted: type 1, work 2, floor 3, share 4, so inner becomes 4.
    int typeLevel, workLevel, floorLevel, inner;
    if (!k.perWork) {
        mbGroup(d, floorKey, QStringLiteral("{Sections.SectionName}"));
        mbGroup(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
        // The serial group keeps works in serial order within a type; the work group under it
        // separates works with the same serial.
        mbGroup(d, QStringLiteral("{%1.SlNo}").arg(n.works), QStringLiteral("{@Item}"));
        mbGroup(d, workKey, QStringLiteral("{@Item}"));
        floorLevel = 1, typeLevel = 2, workLevel = 4;
    } else {
        mbGroup(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
        // Work-wise sub-contracted layouts have no serial group, so their work level is 2 instead
        // of 3.
        if (!k.sub) mbGroup(d, QStringLiteral("{%1.SlNo}").arg(n.serials), QStringLiteral("{@Item}"));
        mbGroup(d, workKey, QStringLiteral("{@Item}"));
        mbGroup(d, floorKey, QStringLiteral("{Sections.SectionName}"));
        typeLevel = 1, workLevel = k.sub ? 2 : 3, floorLevel = workLevel + 1;
    }
    inner = k.perWork ? floorLevel : workLevel;
    // The contractor's share is always the innermost group of a sub-contracted statement, one
    // level below the work or floor.
    if (k.sub) {
        mbGroup(d, shareKey, QStringLiteral("{Contractors.CName}"));
        ++inner;
    }
    // Within the innermost group the lines print in segment order.
    d.sortBy(QStringLiteral("{%1.SegmentID}").arg(n.lines));

    // Every sum counts once per change of the innermost group. A work with three lines on one
    // floor yields three rows with the same amount, say 500; summed per row that would give 1,500,
    // counted on change it adds 500.
    mbSum(d, "ProjectAmount", amountOf, 0, inner);
    mbSum(d, "TypeAmount", amountOf, typeLevel, inner);
    // Floor totals only by floor; work totals and quantities only work-wise, where the floor is
    // below the work.
    if (!k.perWork) mbSum(d, "FloorAmount", amountOf, floorLevel, inner);
    if (k.perWork) {
        mbSum(d, "WorkAmount", amountOf, workLevel, inner);
        mbSum(d, "WorkQuantity", n.quantity, workLevel, inner);
    }
    mbFrame(d, cols, title);

    if (!k.perWork) {
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 400, floorLevel);
        floorHeading(s, desc);
        rule(s, 380, desc.x, desc.x + desc.w);
    }
    mbTypeHeading(d, desc, typeLevel);
    {
        // a measured work's contractor under its name
        const bool withContractor = !k.sub && !k.perWork;
        // A measured work by floor shows its contractor under its name at 260, so the band is 500
        // high instead of 280.
        Section& s = d.section(QStringLiteral("Section12"), Area::GroupHeader, withContractor ? 500 : 280, workLevel);
        // Work-wise layouts number works by the serial table's SlNo; by floor, by the works
        // table's own serial.
        mbCell(s, QStringLiteral("slNo"), no, 30,
               k.perWork ? (k.sub ? QStringLiteral("{TP_Works2.SlNo}") : QStringLiteral("{TP_Works1.SlNo}"))
                         : QStringLiteral("{%1.SlNo}").arg(n.works),
               true);
        mbCell(s, QStringLiteral("item"), desc, 30, QStringLiteral("{@Item}"), true).canGrow = true;
        if (withContractor)
            s.field(QStringLiteral("contractor"), QRectF(desc.x + 240, 260, desc.w - 280, 220),
                    QStringLiteral("{Contractors.CName}"), face(8, false, true));
    }
    if (k.perWork) {
        // Work-wise, the floor heading sits inside the work; for measured works it also names the
        // contractor, so the band grows from 260 to 480.
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, k.sub ? 260 : 480, floorLevel);
        s.field(QStringLiteral("floor"), QRectF(desc.x + 40, 20, desc.w - 80, 220), QStringLiteral("{@FloorName}"),
                face(8, false, true));
        if (!k.sub)
            s.field(QStringLiteral("contractor"), QRectF(desc.x + 240, 250, desc.w - 280, 220),
                    QStringLiteral("{Contractors.CName}"), face(8, false, true));
    }
    if (k.sub) {
        // The share's heading: its contractor's name in bold, at the innermost level.
        Section& s = d.section(QStringLiteral("Section17"), Area::GroupHeader, 260, inner);
        s.field(QStringLiteral("contractor"), QRectF(desc.x + 240, 20, desc.w - 280, 220),
                QStringLiteral("{Contractors.CName}"), face(8, true, true));
    }
    {
        // a dated line as stored: its texts print as they are
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 260);
        // A row without a measurement line prints nothing, so a work with no lines shows only its
        // headings and figures.
        s.suppressIf = QStringLiteral("IsNull({%1.SegmentID})").arg(n.lines);
        // Places one cell from the lines table at y 20; "Nos" reads {<lines>.Nos} in the chosen
        // column.
        const auto line = [&](const char* role, const Column& c, const char* column, const QString& format = {}) {
            mbCell(s, QString::fromLatin1(role), c, 20, QStringLiteral("{%1.%2}").arg(n.lines, QLatin1String(column)),
                   false, format);
        };
        line("lineDate", date, "MDate1", QStringLiteral("dd-MM-yyyy"));
        mbCell(s, QStringLiteral("segmentDesc"), desc, 20, QStringLiteral("{%1.SegmentDesc}").arg(n.lines)).canGrow =
            true;
        line("nos", cols[3], "Nos");
        line("l", cols[4], "L");
        line("b", cols[5], "B");
        line("h", cols[6], "H");
        line("lineQuantity", qty, "Quantity");
    }
    {
        // the figures of the innermost group: a work of a floor, or a contractor's share
        const char* figuresName = k.sub ? "Section18" : k.perWork ? "Section9" : "Section13";
        Section& s = d.section(QString::fromLatin1(figuresName), Area::GroupFooter, 330, inner);
        // A short rule over the quantity column only, separating the lines from their summed
        // quantity.
        s.line(QStringLiteral("rule"), qty.x, 20, qty.x + qty.w, 20);
        mbCell(s, QStringLiteral("quantity"), qty, 50, n.quantity, true, kMbTwo);
        mbCell(s, QStringLiteral("unit"), unit, 50, QStringLiteral("{Works.Unit}"));
        mbMoney(s, QStringLiteral("rate"), rate, 50, QStringLiteral("{@Rate}"), false);
        mbMoney(s, QStringLiteral("amount"), amount, 50, amountOf, false);
        mbPerCost(s, pc, 50, amountOf, false);
    }
    // Work-wise, the work's total over its floors or shares, ruled off below because further works
    // follow.
    if (k.perWork) mbWorkTotal(d, workLevel, desc, qty, unit, amount, pc, true);
    mbTotalLine(d, "Section11", typeLevel, QStringLiteral("\"Total \" + {@TypeName}"), desc, amount, pc, "TypeAmount");
    if (!k.perWork)
        mbTotalLine(d, "Section9", floorLevel, QStringLiteral("\"Total \" + {@FloorName}"), desc, amount, pc,
                    "FloorAmount");
    mbProjectTotal(d, desc, amount);
    footer(d, {}, QStringLiteral("Section20"));
    return d;
}

// ---- summaries ----

ReportDefinition mbSummary(bool perFloor)
{
    const std::vector<Column> cols{
        {"Description", 0, 6400, Align::Left},
        {"Amount", 6400, 2400, Align::Right},
        {"% Cost", 8800, 1666, Align::Right},
    };
    const Column &desc = cols[0], &amount = cols[1], &pc = cols[2];
    // Default kind: measured works, grouped by floor when asked, without lines.
    const MbKind k{};
    ReportDefinition d;
    d.name = perFloor ? QStringLiteral("crBriefMB") : QStringLiteral("crBriefWMB");
    mbTables(d, k, false);
    mbFormulas(d, k);
    const QString amountOf = QStringLiteral("{@Amount}");
    mbSum(d, "ProjectAmount", amountOf, 0, 0);
    // Levels are counted as groups are added: with floors, floor 1 and type 2; without, type 1.
    int level = 0;
    if (perFloor) {
        mbGroup(d, QStringLiteral("{Project_Sections.SectionID}"), QStringLiteral("{Sections.SectionName}"));
        mbSum(d, "FloorAmount", amountOf, ++level, 0);
    }
    mbGroup(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
    mbSum(d, "TypeAmount", amountOf, ++level, 0);
    const int typeLevel = level;
    mbFrame(d, cols, perFloor ? QStringLiteral("SUMMARY OF MEASUREMENTS") : QStringLiteral("SUMMARY OF MEASUREMENTS - WORK WISE"));
    if (perFloor) {
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 400, 1);
        floorHeading(s, desc);
    }
    // The type group gets an empty header band, 0 high.
    d.section(QStringLiteral("Section10"), Area::GroupHeader, 0, typeLevel);
    // Detail rows are hidden; each type prints only as its footer line.
    d.section(QStringLiteral("Section3"), Area::Details, 0).visible = false; // summed into their type's line
    {
        // The type's line: its name indented, its amount and share, and a rule under the figures.
        Section& s = d.section(QStringLiteral("Section11"), Area::GroupFooter, 300, typeLevel);
        s.field(QStringLiteral("type"), QRectF(desc.x + 240, 40, desc.w - 280, 220), QStringLiteral("{@TypeName}"),
                face(8));
        mbMoney(s, QStringLiteral("typeAmount"), amount, 40, QStringLiteral("{#TypeAmount}"), false);
        mbPerCost(s, pc, 40, QStringLiteral("{#TypeAmount}"), false);
        rule(s, 290, amount.x, kPageWidth);
    }
    if (perFloor)
        mbTotalLine(d, "Section9", 1, QStringLiteral("\"Total \" + {@FloorName}"), desc, amount, pc, "FloorAmount");
    mbProjectTotal(d, desc, amount);
    footer(d, {}, QStringLiteral("Section20"));
    return d;
}

} // namespace

ReportDefinition crAbstractMB()
{
    return mbAbstract({}, "crAbstractMB", QStringLiteral("ABSTRACT OF MEASUREMENTS"));
}
ReportDefinition crAbstractWMB()
{
    return mbAbstract({.perWork = true}, "crAbstractWMB", QStringLiteral("ABSTRACT OF MEASUREMENTS - WORK WISE"));
}
ReportDefinition crDetailedMB()
{
    return mbDetailed({.detailed = true}, "crDetailedMB", QStringLiteral("DETAILED MEASUREMENTS"));
}
ReportDefinition crDetailedWMB()
{
    return mbDetailed({.perWork = true, .detailed = true}, "crDetailedWMB",
                      QStringLiteral("DETAILED MEASUREMENTS - WORK WISE"));
}
ReportDefinition crBriefMB() { return mbSummary(true); }
ReportDefinition crBriefWMB() { return mbSummary(false); }

ReportDefinition crAbstractMBSub()
{
    return mbAbstract({.sub = true}, "crAbstractMBSub", QStringLiteral("ABSTRACT OF SUB-CONTRACTED WORKS"));
}
ReportDefinition crAbstractWMBSub()
{
    return mbAbstract({.sub = true, .perWork = true}, "crAbstractWMBSub",
                      QStringLiteral("ABSTRACT OF SUB-CONTRACTED WORKS - WORK WISE"));
}
ReportDefinition crDetailedMBSub()
{
    return mbDetailed({.sub = true, .detailed = true}, "crDetailedMBSub",
                      QStringLiteral("DETAILED SUB-CONTRACTED WORKS"));
}
ReportDefinition crDetailedWMBSub()
{
    return mbDetailed({.sub = true, .perWork = true, .detailed = true}, "crDetailedWMBSub",
                      QStringLiteral("DETAILED SUB-CONTRACTED WORKS - WORK WISE"));
}

namespace {

// A rate comparison: each measured work's contract rate against another rate of the same
// work, with the difference and both amounts, by work type.
struct RateComparison {
    const char* name;
    const char* title;
    const char* heading;       // the other rate's column
    const char* amountHeading; // its amount's column
    const char* role;          // the other rate's objects: "<role>Rate", "<role>Amount", "<role>Total"
    const char* totalRole;     // the project's total of its amounts: "project<totalRole>Total"
    const char* rate;          // the other rate
    bool estimate;             // the estimate's work on the same floor is linked, and required
    bool everyContractor;      // a measured work without a contractor prints too
};

// Builds one comparison: detail rows per measured work and floor, grouped by work type, each with
// the contract rate, the other rate, their difference and both amounts.
ReportDefinition rateComparison(const RateComparison& k)
{
    // the two amounts and their totals hold a large project's figures on one line
    const std::vector<Column> cols{
        {"Description", 0, 2400, Align::Left},      {"Contractor", 2400, 1416, Align::Left},
        {"Quantity", 3816, 850, Align::Right},      {"Unit", 4666, 500, Align::Left},
        {"Item Rate", 5166, 950, Align::Right},     {k.heading, 6116, 1050, Align::Right},
        {"Difference", 7166, 900, Align::Right},    {"Amount", 8066, 1200, Align::Right},
        {k.amountHeading, 9266, 1200, Align::Right},
    };
    const Column &desc = cols[0], &cnt = cols[1], &qty = cols[2], &unit = cols[3], &rate = cols[4], &other = cols[5],
                 &diff = cols[6], &amount = cols[7], &otherAmount = cols[8];
    const QString role = QString::fromLatin1(k.role);
    const QString otherRole = role + QStringLiteral("Rate"), otherAmountRole = role + QStringLiteral("Amount");
    ReportDefinition d;
    d.name = QString::fromLatin1(k.name);
    // Every-contractor comparisons read the estimate's full table set; the others list their
    // tables here and leave out the category.
    if (k.everyContractor) {
        estimateTables(d, false, {.works = QStringLiteral("Project Works1")});
    } else {
        // the measured works on the project's floors with their master works; no category
        for (const char* t : {"Customers", "Project Sections", "Projects", "Works", "Sections", "Work Types",
                              "Project Works1"})
            d.table(QString::fromLatin1(t));
        // The customer keeps its project on a KeepTo join, and floors and types keep their rows on
        // KeepFrom joins, so a missing section or type name does not drop a work.
        d.link(QStringLiteral("Customers"), QStringLiteral("CustomerID"), QStringLiteral("Projects"),
               QStringLiteral("CustomerID"), Join::KeepTo);
        d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("Project_Sections"),
               QStringLiteral("ProjectID"));
        d.link(QStringLiteral("Project_Sections"), QStringLiteral("SectionID"), QStringLiteral("Sections"),
               QStringLiteral("SectionID"), Join::KeepFrom);
        d.link(QStringLiteral("Works"), QStringLiteral("TypeID"), QStringLiteral("Work_Types"), QStringLiteral("TypeID"),
               Join::KeepFrom);
        mbLink(d, QStringLiteral("Project_Sections"), QStringLiteral("Project_Works1"), {"ProjectID", "SectionID"});
        d.link(QStringLiteral("Project_Works1"), QStringLiteral("WorkID"), QStringLiteral("Works"),
               QStringLiteral("WorkID"), Join::KeepFrom);
    }
    d.table(QStringLiteral("Contractors"));
    // With everyContractor a work without a contractor is kept by KeepFrom; otherwise the inner
    // join drops it.
    d.link(QStringLiteral("Project_Works1"), QStringLiteral("ContractorID"), QStringLiteral("Contractors"),
           QStringLiteral("ContractorID"), k.everyContractor ? Join::KeepFrom : Join::Inner);
    if (k.estimate) {
        // only where the estimate has the work on that floor
        d.table(QStringLiteral("Project Works"));
        // Inner join on project, floor and work: a measured work with no estimate work on the same
        // floor is dropped.
        mbLink(d, QStringLiteral("Project_Works1"), QStringLiteral("Project_Works"), {"ProjectID", "SectionID", "WorkID"});
    }
    const QString quantity = QStringLiteral("{Project_Works1.Quantity}");
    d.formula(QStringLiteral("Item"), QStringLiteral("if IsNull({Project_Works1.WorkDescription}) then "
                                                     "{Works.WorkName} else {Project_Works1.WorkDescription}"));
    d.formula(QStringLiteral("Amount"), QStringLiteral("RoundShown(%1 * {@Rate}, 2)").arg(quantity));
    // Both amounts multiply the same measured quantity, so they differ only by rate: 10 units at
    // 120 and 100 give 1,200 and 1,000.
    d.formula(QStringLiteral("OtherAmount"), QStringLiteral("RoundShown(%1 * {@OtherRate}, 2)").arg(quantity));
    d.formula(QStringLiteral("FloorName"), QStringLiteral("{Sections.SectionName}"));
    d.formula(QStringLiteral("TypeName"), QStringLiteral("{Work_Types.TypeName}"));
    // Rate is again the sixth formula, read from the measured work's ConfRate.
    d.formula(QStringLiteral("Rate"), QStringLiteral("{Project_Works1.ConfRate}"));
    d.formula(QStringLiteral("OtherRate"), QString::fromLatin1(k.rate));
    // a rate not given counts 0 in the difference
    d.formula(QStringLiteral("Difference"), QStringLiteral("(if IsNull({@Rate}) then 0 else {@Rate}) - "
                                                           "(if IsNull({@OtherRate}) then 0 else {@OtherRate})"));
    // Project and type totals are kept for both amounts, so each footer can set the two side by
    // side.
    mbSum(d, "ProjectAmount", QStringLiteral("{@Amount}"), 0, 0);
    mbSum(d, "ProjectOtherAmount", QStringLiteral("{@OtherAmount}"), 0, 0);
    mbGroup(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
    mbSum(d, "TypeAmount", QStringLiteral("{@Amount}"), 1, 0);
    mbSum(d, "TypeOtherAmount", QStringLiteral("{@OtherAmount}"), 1, 0);
    // Rows are ordered by work id, then floor, within each type.
    d.sortBy(QStringLiteral("{Project_Works1.WorkID}"));
    d.sortBy(QStringLiteral("{Project_Sections.SectionID}"));
    mbFrame(d, cols, QString::fromLatin1(k.title));
    mbTypeHeading(d, desc, 1);
    {
        // A 500-high row: the floor prints under the description at 260 in face 7.
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 500);
        mbCell(s, QStringLiteral("item"), desc, 30, QStringLiteral("{@Item}")).canGrow = true;
        s.field(QStringLiteral("floor"), QRectF(desc.x + 240, 260, desc.w - 280, 220), QStringLiteral("{@FloorName}"),
                face(7, false, true));
        mbCell(s, QStringLiteral("contractor"), cnt, 30, QStringLiteral("{Contractors.CName}")).canGrow = true;
        mbCell(s, QStringLiteral("quantity"), qty, 30, quantity, false, kMbTwo);
        mbCell(s, QStringLiteral("unit"), unit, 30, QStringLiteral("{Works.Unit}"));
        mbMoney(s, QStringLiteral("rate"), rate, 30, QStringLiteral("{@Rate}"), false);
        // The other rate's cells are named from role: "ra" gives raRate and raAmount.
        mbMoney(s, otherRole, other, 30, QStringLiteral("{@OtherRate}"), false);
        mbMoney(s, QStringLiteral("difference"), diff, 30, QStringLiteral("{@Difference}"), false);
        mbMoney(s, QStringLiteral("amount"), amount, 30, QStringLiteral("{@Amount}"), false);
        mbMoney(s, otherAmountRole, otherAmount, 30, QStringLiteral("{@OtherAmount}"), false);
    }
    {
        // The type's footer carries both amounts' totals, ruled above from the amount column to
        // the right edge.
        Section& s = d.section(QStringLiteral("Section11"), Area::GroupFooter, 360, 1);
        rule(s, 20, amount.x, kPageWidth);
        s.field(QStringLiteral("totalLabel"), QRectF(desc.x + 40, 70, desc.w - 80, 220),
                QStringLiteral("\"Total \" + {@TypeName}"), face(8, true), Align::Right);
        mbMoney(s, QStringLiteral("total"), amount, 70, QStringLiteral("{#TypeAmount}"), true);
        mbMoney(s, role + QStringLiteral("Total"), otherAmount, 70, QStringLiteral("{#TypeOtherAmount}"), true);
        rule(s, 340);
    }
    {
        Section& s = d.section(QStringLiteral("Section4"), Area::ReportFooter, 440);
        s.box(QStringLiteral("shade"), QRectF(0, 0, kPageWidth, 440), white);
        rule(s, 20);
        s.text(QStringLiteral("projectLabel"), QRectF(desc.x + 40, 100, desc.w - 80, 240), QStringLiteral("Total"),
               face(9, true), Align::Right);
        // Both project totals print even when 0, unlike the money cells above.
        mbMoney(s, QStringLiteral("projectTotal"), amount, 100, QStringLiteral("{#ProjectAmount}"), true).blankWhenZero =
            false;
        // The other total's role comes from totalRole: "RA" gives projectRATotal.
        mbMoney(s, QStringLiteral("project%1Total").arg(QString::fromLatin1(k.totalRole)), otherAmount, 100,
                QStringLiteral("{#ProjectOtherAmount}"), true)
            .blankWhenZero = false;
        rule(s, 420);
    }
    footer(d, {}, QStringLiteral("Section20"));
    return d;
}

} // namespace

// Compares the contract rate with the estimate's MLRate; every contractor, and only works the
// estimate has.
ReportDefinition crAbstractWcmpRA()
{
    return rateComparison({.name = "crAbstractWcmpRA",
                           .title = "RATE COMPARISON WITH RATE ANALYSIS",
                           .heading = "RA Rate",
                           .amountHeading = "RA Amount",
                           .role = "ra",
                           .totalRole = "RA",
                           .rate = "{Project_Works.MLRate}",
                           .estimate = true,
                           .everyContractor = true});
}

// Compares with the master work's ConfRate; no estimate link, and only works with a contractor.
ReportDefinition crAbstractWcmp()
{
    return rateComparison({.name = "crAbstractWcmp",
                           .title = "RATE COMPARISON WITH MARKET RATE",
                           .heading = "Market Rate",
                           .amountHeading = "Mkt Amount",
                           .role = "market",
                           .totalRole = "Market",
                           .rate = "{Works.ConfRate}",
                           .estimate = false,
                           .everyContractor = false});
}

// Compares with the estimate work's ConfRate, only for works the estimate has on that floor.
ReportDefinition crAbstractWcmpEst()
{
    return rateComparison({.name = "crAbstractWcmpEst",
                           .title = "RATE COMPARISON WITH ESTIMATED RATE",
                           .heading = "Est Rate",
                           .amountHeading = "Est Amount",
                           .role = "est",
                           .totalRole = "Est",
                           .rate = "{Project_Works.ConfRate}",
                           .estimate = true,
                           .everyContractor = false});
}

ReportDefinition crAbstractWNSWO()
{
    // Starts from the priced abstract and turns it into a work order for one tender.
    ReportDefinition d = abstractLayout(AbstractKind::Priced, true);
    d.name = QStringLiteral("crAbstractWNSWO");
    // the tender's works, each with the rates of the contractor the tender names
    for (const char* t : {"PTItems", "PTRates", "PTenders", "Contractors"}) d.table(QString::fromLatin1(t));
    // The chain is all inner joins: an estimate work prints only if the tender lists it and has a
    // rate for it.
    mbLink(d, QStringLiteral("Project_Works"), QStringLiteral("PTItems"), {"ProjectID", "WorkID", "SectionID"});
    mbLink(d, QStringLiteral("PTItems"), QStringLiteral("PTRates"), {"ProjectID", "TenderID", "WorkID", "SectionID"});
    // Joining the tender on ContractorID as well keeps only the rates of the contractor the tender
    // belongs to.
    mbLink(d, QStringLiteral("PTRates"), QStringLiteral("PTenders"), {"ProjectID", "TenderID", "ContractorID"});
    d.link(QStringLiteral("PTRates"), QStringLiteral("ContractorID"), QStringLiteral("Contractors"),
           QStringLiteral("ContractorID"));
    // priced at the accepted rate; the window leaves the rate alone
    for (auto& f : d.formulas)
        if (f.name == QLatin1String("Rate")) f.text = QStringLiteral("{PTRates.ItemRate}");

    // its category bands come before its client bands
    const std::map<QString, QString> renamed{{QStringLiteral("Section16"), QStringLiteral("Section18")},
                                             {QStringLiteral("Section17"), QStringLiteral("Section16")},
                                             {QStringLiteral("Section18"), QStringLiteral("Section17")}};
    // One pass looking up each section's current name, so the three names rotate without chaining:
    // a band named Section16 becomes Section18 and is not renamed again.
    for (auto& s : d.sections)
        if (const auto it = renamed.find(s.name); it != renamed.end()) s.name = it->second;
    // fewer rules: the floor and category headings and the tops of the type and category totals go
    const auto dropFirstRule = [&](const char* name) {
        // These names are read after the renaming, so "Section16" here is the former Section17.
        auto& objects = d.findSection(QString::fromLatin1(name))->objects;
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it->role == QLatin1String("rule")) {
                // Only the first rule goes; returning right after erase also keeps the loop from
                // stepping an iterator erase has made invalid.
                objects.erase(it);
                return;
            }
    };
    for (const char* name : {"Section8", "Section16", "Section11", "Section17"}) dropFirstRule(name);
    // Every object with the role "title" takes the work order's title.
    for (auto& s : d.sections)
        for (auto& o : s.objects)
            if (o.role == QLatin1String("title")) o.text = QStringLiteral("WORK ORDER");

    // the tender and its contractor, after the client: a band a row, so that a name that
    // wraps moves the rows under it down whole, their labels with them
    Section& tender = d.section(QStringLiteral("Section23"), Area::ReportHeader, 290);
    // Labels sit at x 0 and are 1500 wide; every value starts at 1500.
    const auto label = [&](Section& s, const char* role, double y, const char* text) {
        s.text(QString::fromLatin1(role), QRectF(0, y, 1500, 220), QString::fromLatin1(text), face(8, true));
    };
    // The tender band is 290 high: its name, and its date at the right.
    label(tender, "tenderLabel", 60, "Tender:");
    tender.field(QStringLiteral("tenderName"), QRectF(1500, 60, 4200, 220), QStringLiteral("{PTenders.TName}"),
                 face(8, true));
    tender.text(QStringLiteral("tenderDateLabel"), QRectF(5800, 60, 1200, 220), QStringLiteral("Dated:"), face(8, true));
    tender.field(QStringLiteral("tenderDate"), QRectF(7000, 60, 1600, 220), QStringLiteral("{PTenders.TDate}"), face(8),
                 Align::Left, QStringLiteral("dd-MM-yyyy"));
    // The work order date in its own 230-high band.
    Section& order = d.section(QStringLiteral("Section24"), Area::ReportHeader, 230);
    label(order, "woDateLabel", 0, "Work order date:");
    order.field(QStringLiteral("woDate"), QRectF(1500, 0, 2000, 220), QStringLiteral("{PTenders.woDate}"), face(8),
                Align::Left, QStringLiteral("dd-MM-yyyy"));
    // The contractor's band is 760 high: name, then an address that can grow, then the city at
    // 460.
    Section& s = d.section(QStringLiteral("Section25"), Area::ReportHeader, 760);
    label(s, "contractorLabel", 0, "Contractor:");
    s.field(QStringLiteral("contractor"), QRectF(1500, 0, 5000, 220), QStringLiteral("{Contractors.CName}"),
            face(8, true));
    s.field(QStringLiteral("contractorAddress"), QRectF(1500, 230, 5000, 220), QStringLiteral("{Contractors.Address}"),
            face(8))
        .canGrow = true;
    s.field(QStringLiteral("contractorCity"), QRectF(1500, 460, 5000, 220), QStringLiteral("{Contractors.City}"), face(8));
    return d;
}

} // namespace estimate
