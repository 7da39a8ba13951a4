/*
 * Builds the definitions of the detailed estimates, four variants from detailedLayout's two flags,
 * and of three schedules of bars. Each builder declares tables and links, formula fields, groups,
 * totals and sorts first, then calls frame with its column set and band names. It then adds its
 * own group and detail sections, and ends with the grand total and the footer. The anonymous
 * helpers place fields in Column cells, write share formulas against a whole total and add ruled
 * total bands. A section reference they return stays valid only until the next section is added to
 * d.
 */
#include "estimate/DetailedLayouts.h"

#include "estimate/EstimateLayouts.h"

using namespace report;

namespace estimate {

namespace {

constexpr double kWidth = kPageWidth;
constexpr double kTotalHeight = 440;

const QString kMoney = QStringLiteral("#,##0.00");
const QString kTwo = QStringLiteral("0.00");

// Each cell sits 40 twips inside its column on both sides and is 220 twips high at y. The
// Description column (x 500, width 2900) gives a field from 540 to 3360, 2820 wide. The cell takes
// the column's alignment, and an empty format prints the value's plain text.
ReportObject& cell(Section& s, const QString& role, const Column& c, double y, const QString& source, bool bold = false,
                   const QString& format = {})
{
    return s.field(role, QRectF(c.x + 40, y, c.w - 80, 220), source, face(8, bold), c.align, format);
}

// Money prints with thousands separators and two decimals, and a zero prints nothing rather than
// 0.00.
ReportObject& money(Section& s, const QString& role, const Column& c, double y, const QString& source, bool bold)
{
    ReportObject& o = cell(s, role, c, y, source, bold, kMoney);
    o.blankWhenZero = true;
    return o;
}

// %1 and %2 are filled in one arg call. share("{@Amount}", "ProjectAmount") gives "if
// {#ProjectAmount} <> 0 then {@Amount} * 100 / {#ProjectAmount}". The whole is a bare total name
// wrapped here in {#...}, while the figure is passed as formula text. The condition keeps the
// division from running when the whole is 0.
QString share(const QString& figure, const char* whole)
{
    return QStringLiteral("if {#%2} <> 0 then %1 * 100 / {#%2}").arg(figure, QString::fromLatin1(whole));
}

// Every share cell has the role perCost, two decimals, and is blank for zero.
ReportObject& perCost(Section& s, const Column& c, double y, const QString& source, bool bold)
{
    ReportObject& o = cell(s, QStringLiteral("perCost"), c, y, source, bold, kTwo);
    o.blankWhenZero = true;
    return o;
}

// The report's last band: its label and figures, shaded.
Section& grandTotal(ReportDefinition& d, const Column& label)
{
    // The grand total is always Section4, the report footer. Its white box has kTotalHeight's 440
    // twips and the full width, with rules at 20 and 420 around the label at 100. Callers place
    // their figures at y 100 to line up with the label.
    Section& s = d.section(QStringLiteral("Section4"), Area::ReportFooter, kTotalHeight);
    s.box(QStringLiteral("shade"), QRectF(0, 0, kWidth, 440), white);
    rule(s, 20);
    s.text(QStringLiteral("projectLabel"), QRectF(label.x + 40, 100, label.w - 80, 240), QStringLiteral("Total"),
           face(9, true), Align::Right);
    rule(s, 420);
    return s;
}

// Every group in these reports may split over pages; ascending order and header repetition keep
// the Group defaults.
Group& group(ReportDefinition& d, const char* source, const char* caption)
{
    Group& g = d.groupBy(QString::fromLatin1(source));
    g.caption = QString::fromLatin1(caption);
    g.keepTogether = false;
    return g;
}

// The frame's bands from the letterhead's on: letterhead, page header, client, client's
// address; the engineer is not printed.
FrameBands detailedBands(int letterhead, const QString& title)
{
    // Band names count up from the letterhead's number. detailedBands(16, ...) gives letterhead
    // Section16, header Section17, client Section18 and client address Section19. The callers here
    // pass the next number as the page footer: Section20 for 16 and Section21 for 17.
    const auto band = [&](int n) { return QStringLiteral("Section%1").arg(letterhead + n); };
    return {.client = band(2), .clientAddress = band(3), .letterhead = band(0), .header = band(1), .title = title,
            .spares = 4};
}

Link& linkOn(ReportDefinition& d, const char* from, const char* to, std::initializer_list<const char*> columns,
             Join join = Join::Inner)
{
    // link starts each side with one empty column name. Both lists are then cleared and refilled
    // with the same names in the same order, so column i of the from table is matched to column i
    // of the to table.
    Link& l = d.link(QString::fromLatin1(from), QString(), QString::fromLatin1(to), QString(), join);
    l.fromColumns.clear();
    l.toColumns.clear();
    for (const char* c : columns) {
        l.fromColumns << QString::fromLatin1(c);
        l.toColumns << QString::fromLatin1(c);
    }
    return l;
}

// ---- detailed estimates ----

const std::vector<Column>& detailedColumns()
{
    // Built once and returned by reference. The code addresses these columns by index (1
    // Description, 6 Quantity, 7 Unit, 8 Rate, 9 Amount, 10 % Cost), so inserting or reordering a
    // column shifts every c[n]. Each x is the previous x plus its width, and the last column ends
    // at 10466.
    static const std::vector<Column> cols{
        {"No.", 0, 500, Align::Right},         {"Description", 500, 2900, Align::Left},
        {"Nos", 3400, 600, Align::Right},      {"L", 4000, 650, Align::Right},
        {"B", 4650, 650, Align::Right},        {"H", 5300, 650, Align::Right},
        {"Quantity", 5950, 900, Align::Right}, {"Unit", 6850, 500, Align::Left},
        {"Rate", 7350, 900, Align::Right},     {"Amount", 8250, 1450, Align::Right},
        {"% Cost", 9700, 766, Align::Right},
    };
    return cols;
}

// A measurement line as stored: its texts print as they are, never read as numbers.
void measurementLine(ReportDefinition& d)
{
    const auto& c = detailedColumns();
    // One detail band per measurement line, in the SegmentID order both branches of detailedLayout
    // sort by.
    Section& s = d.section(QStringLiteral("Section3"), Area::Details, 260);
    // a work without lines has one row without a line: it prints no empty line
    s.suppressIf = QStringLiteral("IsNull({PWork_Segments.SegmentID})");
    // No format is given, so Nos, L, B, H and the line's quantity print their plain text; only the
    // description grows.
    cell(s, QStringLiteral("segmentDesc"), c[1], 20, QStringLiteral("{PWork_Segments.SegmentDesc}")).canGrow = true;
    cell(s, QStringLiteral("nos"), c[2], 20, QStringLiteral("{PWork_Segments.Nos}"));
    cell(s, QStringLiteral("l"), c[3], 20, QStringLiteral("{PWork_Segments.L}"));
    cell(s, QStringLiteral("b"), c[4], 20, QStringLiteral("{PWork_Segments.B}"));
    cell(s, QStringLiteral("h"), c[5], 20, QStringLiteral("{PWork_Segments.H}"));
    cell(s, QStringLiteral("lineQuantity"), c[6], 20, QStringLiteral("{PWork_Segments.Quantity}"));
}

// A work's quantity, unit, rate, amount and share, ruled above the figures.
void workFigures(Section& s, const QString& quantity, const QString& amount, bool withRate)
{
    const auto& c = detailedColumns();
    s.line(QStringLiteral("rule"), c[6].x, 20, c[6].x + c[6].w, 20);
    cell(s, QStringLiteral("quantity"), c[6], 50, quantity, true, kTwo);
    cell(s, QStringLiteral("unit"), c[7], 50, QStringLiteral("{Works.Unit}"));
    // Both callers here pass withRate true; with false the Rate cell is left out.
    if (withRate) money(s, QStringLiteral("rate"), c[8], 50, QStringLiteral("{@Rate}"), false);
    money(s, QStringLiteral("amount"), c[9], 50, amount, false);
    // The share is built from the amount's own text, so it gives this amount against the report's
    // whole ProjectAmount.
    perCost(s, c[10], 50, share(amount, "ProjectAmount"), false);
}

void totalLine(ReportDefinition& d, const char* name, Area area, int level, const QString& label, const char* total)
{
    const auto& c = detailedColumns();
    // A 360-twip band at the given group level, with a rule over the Amount column at 20, label
    // and total at 70, and a rule at 340. label is formula text such as "Total " joined to
    // {@TypeName}. total is a bare total name, wrapped here as {#TypeAmount}.
    Section& s = d.section(QString::fromLatin1(name), area, 360, level);
    rule(s, 20, c[9].x, c[9].x + c[9].w);
    s.field(QStringLiteral("totalLabel"), QRectF(c[1].x + 40, 70, c[1].w - 80, 220), label, face(8, true), Align::Right);
    const QString figure = QStringLiteral("{#%1}").arg(QString::fromLatin1(total));
    money(s, QStringLiteral("total"), c[9], 70, figure, true);
    perCost(s, c[10], 70, share(figure, "ProjectAmount"), true);
    rule(s, 340);
}

void typeHeading(ReportDefinition& d, int level)
{
    const auto& c = detailedColumns();
    // Always named Section10. It is level 2, under the floor, in the per-floor layout and level 1
    // in the per-work one.
    Section& s = d.section(QStringLiteral("Section10"), Area::GroupHeader, 560, level);
    // within the description's column: the rules of the figures' columns run through the band
    s.field(QStringLiteral("type"), QRectF(c[1].x + 40, 60, c[1].w - 80, 220), QStringLiteral("{@TypeName}"),
            face(8, true, true));
    // The type's description starts at 300, below its name, and grows with its text.
    s.field(QStringLiteral("typeDesc"), QRectF(c[1].x + 40, 300, c[1].w - 80, 220),
            QStringLiteral("{Work_Types.Description}"), face(8, false, true))
        .canGrow = true;
}

// With perWork, floors sit inside each work under its type; without it, floors are outermost and
// works print within them. workName makes the item the work's own name. The name gets the suffixes
// W and NS, so (true, true) gives crDetailedWNS.
ReportDefinition detailedLayout(bool perWork, bool workName)
{
    const auto& c = detailedColumns();
    ReportDefinition d;
    d.name = QStringLiteral("crDetailed");
    if (perWork) d.name += QLatin1Char('W');
    if (workName) d.name += QStringLiteral("NS");
    // Only the per-work layout reads the TP Works serials; both read their lines from PWork
    // Segments.
    estimateTables(d, false,
                   {.lines = QStringLiteral("PWork Segments"), .serials = perWork ? QStringLiteral("TP Works") : QString()});

    // The item is chosen by the flags. With workName it is the work's name. Per work it is the
    // TP_Works description, or the work's name where that is null. Otherwise it is the project
    // work's own description.
    QString item = workName ? QStringLiteral("{Works.WorkName}")
                   : perWork ? QStringLiteral("if IsNull({TP_Works.WorkDescription}) then {Works.WorkName} "
                                              "else {TP_Works.WorkDescription}")
                             : QStringLiteral("{Project_Works.WorkDescription}");
    // Six formula fields are added in this order, since they are also addressed by 1-based index.
    // Rate gets an empty text here, and Amount and the Rate cells read {@Rate}.
    d.formula(QStringLiteral("Item"), item);
    d.formula(QStringLiteral("Amount"), QStringLiteral("{Project_Works.Quantity} * {@Rate}"));
    d.formula(QStringLiteral("PerCost"), share(QStringLiteral("{@Amount}"), "ProjectAmount"));
    d.formula(QStringLiteral("FloorName"), QStringLiteral("{Sections.SectionName}"));
    d.formula(QStringLiteral("TypeName"), QStringLiteral("{Work_Types.TypeName}"));
    d.formula(QStringLiteral("Rate"), QString());

    // a work's row repeats on each of its lines: its figures count once per work and floor
    const FrameBands bands = perWork ? detailedBands(17, QStringLiteral("DETAILED ESTIMATE"))
                                     : detailedBands(16, QStringLiteral("DETAILED ESTIMATE"));
    const QString pageFooter = perWork ? QStringLiteral("Section21") : QStringLiteral("Section20");
    if (!perWork) {
        // Levels: 1 floor, 2 type, 3 serial, 4 work ID; the section levels below refer to these
        // numbers.
        group(d, "{Project_Sections.SectionID}", "{Sections.SectionName}");
        group(d, "{Works.TypeID}", "{Work_Types.TypeName}");
        group(d, "{Project_Works.SlNo}", "{@Item}");
        // two works given one serial still print apart
        group(d, "{Project_Works.WorkID}", "{@Item}");
        const int work = 4;
        // onChangeOf = 4 takes a work's amount once, at its first row. A work of 500 with three
        // measurement lines adds 500, not 1500, to the project, floor and type sums. running is
        // false, so each sum is its scope's whole wherever it prints, which the share cells divide
        // by.
        d.total(QStringLiteral("ProjectAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Report, 0, false)
            .onChangeOf = work;
        d.total(QStringLiteral("FloorAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 1, false)
            .onChangeOf = work;
        d.total(QStringLiteral("TypeAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 2, false)
            .onChangeOf = work;
        d.sortBy(QStringLiteral("{PWork_Segments.SegmentID}"));
        // frame runs after the groups and totals, with the detailed columns and the bands from
        // Section16.
        frame(d, c, bands);
        {
            // The floor's heading goes in the Description column, with a rule under it across that
            // column at 380.
            Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 400, 1);
            floorHeading(s, c[1]);
            rule(s, 380, c[1].x, c[1].x + c[1].w);
        }
        typeHeading(d, 2);
        {
            // The work's header prints its serial and item once. Its lines follow as details, and
            // its footer Section13 prints the figures once after them.
            Section& s = d.section(QStringLiteral("Section12"), Area::GroupHeader, 280, work);
            cell(s, QStringLiteral("slNo"), c[0], 30, QStringLiteral("{Project_Works.SlNo}"), true);
            cell(s, QStringLiteral("item"), c[1], 30, QStringLiteral("{@Item}"), true).canGrow = true;
        }
        measurementLine(d);
        {
            Section& s = d.section(QStringLiteral("Section13"), Area::GroupFooter, 330, work);
            workFigures(s, QStringLiteral("{Project_Works.Quantity}"), QStringLiteral("{@Amount}"), true);
        }
        // The type total closes level 2 before the floor total closes level 1.
        totalLine(d, "Section11", Area::GroupFooter, 2, QStringLiteral("\"Total \" + {@TypeName}"), "TypeAmount");
        totalLine(d, "Section9", Area::GroupFooter, 1, QStringLiteral("\"Total \" + {@FloorName}"), "FloorAmount");
    } else {
        // Levels here: 1 type, 2 serial, 3 rate, 4 floor.
        group(d, "{Works.TypeID}", "{Work_Types.TypeName}");
        group(d, "{TP_Works.SlNo}", "{@Item}");
        // a work's floors by rate, so that each rate's quantity and amount can follow them
        group(d, "{@Rate}", "{@Rate}");
        group(d, "{Project_Sections.SectionID}", "{Sections.SectionName}");
        const int rateLevel = 3;
        const int floor = 4;
        // onChangeOf = floor counts each floor's work row once, however many lines it has. The
        // work-level amount and quantity and the rate-level quantity are counted the same way.
        d.total(QStringLiteral("ProjectAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Report, 0, false)
            .onChangeOf = floor;
        d.total(QStringLiteral("TypeAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 1, false)
            .onChangeOf = floor;
        d.total(QStringLiteral("WorkAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 2, false)
            .onChangeOf = floor;
        d.total(QStringLiteral("WorkQuantity"), QStringLiteral("{Project_Works.Quantity}"), TotalOp::Sum, Scope::Group,
                2, false)
            .onChangeOf = floor;
        d.total(QStringLiteral("RateQuantity"), QStringLiteral("{Project_Works.Quantity}"), TotalOp::Sum, Scope::Group,
                rateLevel, false)
            .onChangeOf = floor;
        // A minimum and maximum need no onChangeOf, as repeated rows do not change them. Their one
        // use is Section22's suppression test.
        d.total(QStringLiteral("LowestRate"), QStringLiteral("{@Rate}"), TotalOp::Minimum, Scope::Group, 2, false);
        d.total(QStringLiteral("HighestRate"), QStringLiteral("{@Rate}"), TotalOp::Maximum, Scope::Group, 2, false);
        d.sortBy(QStringLiteral("{PWork_Segments.SegmentID}"));
        frame(d, c, bands);
        typeHeading(d, 1);
        {
            Section& s = d.section(QStringLiteral("Section12"), Area::GroupHeader, 280, 2);
            cell(s, QStringLiteral("slNo"), c[0], 30, QStringLiteral("{TP_Works.SlNo}"), true);
            cell(s, QStringLiteral("item"), c[1], 30, QStringLiteral("{@Item}"), true).canGrow = true;
        }
        {
            // The floor's name heads that floor's lines; the floor's own figures follow in
            // Section9.
            Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 260, floor);
            s.field(QStringLiteral("floor"), QRectF(c[1].x + 40, 20, c[1].w - 80, 220), QStringLiteral("{@FloorName}"),
                    face(8, false, true));
        }
        measurementLine(d);
        {
            // the floor's quantity of the work, priced at the floor's rate
            Section& s = d.section(QStringLiteral("Section9"), Area::GroupFooter, 330, floor);
            workFigures(s, QStringLiteral("{Project_Works.Quantity}"), QStringLiteral("{@Amount}"), true);
        }
        {
            // the quantity at one rate and its amount, where the work's floors differ in rate
            Section& s = d.section(QStringLiteral("Section22"), Area::GroupFooter, 300, rateLevel);
            // Where all floors of a work share one rate, this rate line is left out. Rates of 120
            // and 150 give two rate lines; all at 120 gives none.
            s.suppressIf = QStringLiteral("{#LowestRate} = {#HighestRate}");
            rule(s, 20, c[6].x, c[6].x + c[6].w);
            cell(s, QStringLiteral("rateQuantity"), c[6], 50, QStringLiteral("{#RateQuantity}"), false, kTwo);
            cell(s, QStringLiteral("unit"), c[7], 50, QStringLiteral("{Works.Unit}"));
            money(s, QStringLiteral("rate"), c[8], 50, QStringLiteral("{@Rate}"), false);
            // The rate line's amount is computed from the rate's summed quantity and the rate, not
            // summed from the floors' amounts; its share uses the same text.
            const QString amount = QStringLiteral("RoundShown({#RateQuantity} * {@Rate}, 2)");
            money(s, QStringLiteral("rateAmount"), c[9], 50, amount, false);
            perCost(s, c[10], 50, share(amount, "ProjectAmount"), false);
        }
        {
            // The work total at level 2 shows the summed quantity, unit and amount, without a
            // rate.
            Section& s = d.section(QStringLiteral("Section13"), Area::GroupFooter, 360, 2);
            rule(s, 20, c[6].x, kWidth);
            s.text(QStringLiteral("workTotalLabel"), QRectF(c[1].x + 40, 70, c[1].w - 80, 220), QStringLiteral("Total"),
                   face(8, true), Align::Right);
            cell(s, QStringLiteral("workQuantity"), c[6], 70, QStringLiteral("{#WorkQuantity}"), true, kTwo);
            cell(s, QStringLiteral("unit"), c[7], 70, QStringLiteral("{Works.Unit}"), true);
            money(s, QStringLiteral("workAmount"), c[9], 70, QStringLiteral("{#WorkAmount}"), true);
            perCost(s, c[10], 70, share(QStringLiteral("{#WorkAmount}"), "ProjectAmount"), true);
            rule(s, 340, c[1].x, kWidth);
        }
        totalLine(d, "Section11", Area::GroupFooter, 1, QStringLiteral("\"Total \" + {@TypeName}"), "TypeAmount");
    }
    // Both branches end with the same grand total, its figure in the Amount column at y 100 beside
    // the label.
    Section& s = grandTotal(d, c[1]);
    money(s, QStringLiteral("projectTotal"), c[9], 100, QStringLiteral("{#ProjectAmount}"), true);
    // The page footer is Section20 when the bands start at 16 and Section21 when they start at 17.
    footer(d, {}, pageFooter);
    return d;
}

// ---- schedules of bars ----

// The bar tables: the steel work's bar lines of each floor, each with its bar. A line
// whose bar is missing is left out, as the steel work leaves it.
void barTables(ReportDefinition& d, const char* linkedFrom)
{
    d.table(QStringLiteral("PSA"));
    d.table(QStringLiteral("Metals"));
    // Both links are inner joins. A bar line without a Metals row is dropped, and so is a row of
    // linkedFrom with no bar lines on its project and floor.
    linkOn(d, linkedFrom, "PSA", {"ProjectID", "SectionID"});
    d.link(QStringLiteral("PSA"), QStringLiteral("MaterialID"), QStringLiteral("Metals"), QStringLiteral("MaterialID"));
}

// A line's weight as the steel work figures it: pieces × length × weight per length,
// to two decimals; a bar without a weight weighs nothing.
void barFormulas(ReportDefinition& d)
{
    // A null Metals.Weight counts as 0, so that line's weight is 0. Nos 4, L 3.5 and weight 0.888
    // give 12.432 before RoundShown with 2.
    d.formula(QStringLiteral("Weight"),
              QStringLiteral("RoundShown({PSA.Nos} * {PSA.L} * (if IsNull({Metals.Weight}) then 0 else {Metals.Weight}), 2)"));
    // Length is the line's stored Qty, not Nos × L.
    d.formula(QStringLiteral("Length"), QStringLiteral("{PSA.Qty}"));
    d.formula(QStringLiteral("PerCost"), share(QStringLiteral("{@Weight}"), "TotalWeight"));
    d.formula(QStringLiteral("FloorName"), QStringLiteral("{Sections.SectionName}"));
    d.formula(QStringLiteral("TypeName"), QStringLiteral("{Work_Types.TypeName}"));
    d.formula(QStringLiteral("Rate"), QString());
    // Report-wide whole totals without onChangeOf: every bar line adds its own length and weight.
    // TotalWeight is the whole that every % Wt share divides by.
    d.total(QStringLiteral("TotalWeight"), QStringLiteral("{@Weight}"), TotalOp::Sum, Scope::Report, 0, false);
    d.total(QStringLiteral("TotalLength"), QStringLiteral("{@Length}"), TotalOp::Sum, Scope::Report, 0, false);
}

void groupFigures(ReportDefinition& d, const char* prefix, int level)
{
    // Each name is the prefix plus Length or Weight. groupFigures(d, "Bar", 1) adds BarLength and
    // BarWeight at level 1, read as {#BarLength} and {#BarWeight}.
    d.total(QStringLiteral("%1Length").arg(QLatin1String(prefix)), QStringLiteral("{@Length}"), TotalOp::Sum,
            Scope::Group, level, false);
    d.total(QStringLiteral("%1Weight").arg(QLatin1String(prefix)), QStringLiteral("{@Weight}"), TotalOp::Sum,
            Scope::Group, level, false);
}

// Length, weight and share of a total, in the given columns.
void figures(Section& s, const Column& len, const Column& wt, const Column& pc, double y, const QString& length,
             const QString& weight, bool bold)
{
    cell(s, QStringLiteral("length"), len, y, length, bold, kTwo);
    cell(s, QStringLiteral("weight"), wt, y, weight, bold, kTwo);
    // The share is taken of the weight text given, so a band passing {#BarWeight} shows that bar's
    // part of TotalWeight.
    perCost(s, pc, y, share(weight, "TotalWeight"), bold);
}

// The steel work's type description under the project's name.
void typeDescLine(ReportDefinition& d)
{
    // The result is dereferenced without a null check, so Section1 must already be in d; both
    // callers run this after frame.
    Section& s = *d.findSection(QStringLiteral("Section1"));
    // The band grows 240 for the new line at 760. Every object in it with the role rule moves down
    // 240, wherever it sits; the new field has another role and stays put.
    s.height += 240;
    s.field(QStringLiteral("typeDesc"), QRectF(0, 760, kWidth, 220), QStringLiteral("{Work_Types.Description}"),
            face(8, false, true), Align::Centre);
    for (auto& o : s.objects)
        if (o.role == QLatin1String("rule")) o.rect.translate(0, 240);
}

} // namespace

// The four detailed variants are the four combinations of perWork and workName.
ReportDefinition crDetailed() { return detailedLayout(false, false); }
ReportDefinition crDetailedNS() { return detailedLayout(false, true); }
ReportDefinition crDetailedW() { return detailedLayout(true, false); }
ReportDefinition crDetailedWNS() { return detailedLayout(true, true); }

ReportDefinition crAbstractSB()
{
    // Barwise: one group per bar, keyed by material, with the floors, members and lines of that
    // bar under it.
    const std::vector<Column> cols{
        {"Floor", 0, 1500, Align::Left},        {"Member", 1500, 1800, Align::Left},
        {"Description", 3300, 2300, Align::Left}, {"Nos", 5600, 700, Align::Right},
        {"L", 6300, 800, Align::Right},         {"Length", 7100, 1000, Align::Right},
        {"Weight", 8100, 1200, Align::Right},   {"% Wt", 9300, 1166, Align::Right},
    };
    ReportDefinition d;
    d.name = QStringLiteral("crAbstractSB");
    estimateTables(d, false);
    barTables(d, "Project_Sections");
    barFormulas(d);
    group(d, "{PSA.MaterialID}", "{Metals.Desc}");
    groupFigures(d, "Bar", 1);
    // Four sorts order the lines inside each bar: floor, structure, member description, then line
    // ID.
    d.sortBy(QStringLiteral("{Project_Sections.SectionID}"));
    d.sortBy(QStringLiteral("{PSA.StructureID}"));
    d.sortBy(QStringLiteral("{PSA.Desc}"));
    d.sortBy(QStringLiteral("{PSA.ID}"));
    // The bands start at Section16, so the page footer passed below is Section20.
    frame(d, cols, detailedBands(16, QStringLiteral("SCHEDULE OF BARS - BARWISE")));
    typeDescLine(d);
    {
        Section& s = d.section(QStringLiteral("Section10"), Area::GroupHeader, 300, 1);
        // within the first column, which a rule parts from the next
        s.field(QStringLiteral("bar"), QRectF(40, 40, cols[0].w - 80, 220), QStringLiteral("{Metals.Desc}"),
                face(8, true));
    }
    {
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 260);
        cell(s, QStringLiteral("floor"), cols[0], 20, QStringLiteral("{@FloorName}"));
        cell(s, QStringLiteral("member"), cols[1], 20, QStringLiteral("{PSA.Desc}")).canGrow = true;
        cell(s, QStringLiteral("barLine"), cols[2], 20, QStringLiteral("{PSA.Description}")).canGrow = true;
        cell(s, QStringLiteral("nos"), cols[3], 20, QStringLiteral("{PSA.Nos}"));
        cell(s, QStringLiteral("l"), cols[4], 20, QStringLiteral("{PSA.L}"), false, kTwo);
        figures(s, cols[5], cols[6], cols[7], 20, QStringLiteral("{@Length}"), QStringLiteral("{@Weight}"), false);
    }
    {
        Section& s = d.section(QStringLiteral("Section11"), Area::GroupFooter, 360, 1);
        // The bar total's rule runs from the Length column to the full width; its label is a
        // formula joining "Total " to the bar's description.
        rule(s, 20, cols[5].x, kWidth);
        s.field(QStringLiteral("totalLabel"), QRectF(cols[2].x + 40, 70, cols[2].w - 80, 220),
                QStringLiteral("\"Total \" + {Metals.Desc}"), face(8, true), Align::Right);
        figures(s, cols[5], cols[6], cols[7], 70, QStringLiteral("{#BarLength}"), QStringLiteral("{#BarWeight}"), true);
        rule(s, 340);
    }
    Section& s = grandTotal(d, cols[2]);
    figures(s, cols[5], cols[6], cols[7], 100, QStringLiteral("{#TotalLength}"), QStringLiteral("{#TotalWeight}"), true);
    footer(d, {}, QStringLiteral("Section20"));
    return d;
}

ReportDefinition crDetailedSB()
{
    // Structure-wise: floor at level 1, structure at 2 and member description at 3, with lines in
    // PSA.ID order. Lengths and weights are summed per floor and per member, but not per
    // structure.
    const std::vector<Column> cols{
        {"Member / Bar", 0, 2200, Align::Left}, {"Description", 2200, 2400, Align::Left},
        {"Nos", 4600, 700, Align::Right},       {"L", 5300, 800, Align::Right},
        {"B", 6100, 700, Align::Right},         {"H", 6800, 700, Align::Right},
        {"Length", 7500, 1000, Align::Right},   {"Weight", 8500, 1100, Align::Right},
        {"% Wt", 9600, 866, Align::Right},
    };
    ReportDefinition d;
    d.name = QStringLiteral("crDetailedSB");
    estimateTables(d, false);
    barTables(d, "Project_Works");
    d.table(QStringLiteral("Project SR"));
    d.table(QStringLiteral("Project Concretes"));
    // a bar line prints without its member row or steel percentage; two members of one
    // type on a floor are told apart by their description
    linkOn(d, "PSA", "Project_SR", {"ProjectID", "SectionID", "StructureID"}, Join::KeepFrom);
    // KeepFrom keeps every bar line even without an SR or concrete row. The SR and volume fields
    // below test for null and then print empty text.
    linkOn(d, "PSA", "Project_Concretes", {"ProjectID", "SectionID", "StructureID", "Desc"}, Join::KeepFrom);
    barFormulas(d);
    group(d, "{Project_Sections.SectionID}", "{Sections.SectionName}");
    groupFigures(d, "Floor", 1);
    group(d, "{PSA.StructureID}", "{Project_SR.Desc}");
    group(d, "{PSA.Desc}", "{PSA.Desc}");
    groupFigures(d, "Member", 3);
    d.sortBy(QStringLiteral("{PSA.ID}"));
    frame(d, cols, detailedBands(16, QStringLiteral("SCHEDULE OF BARS - STRUCTURE WISE")));
    typeDescLine(d);
    {
        Section& s = d.section(QStringLiteral("Section10"), Area::GroupHeader, 400, 1);
        s.field(QStringLiteral("floor"), QRectF(40, 80, cols[0].w - 80, 240), QStringLiteral("{@FloorName}"),
                face(9, true));
        rule(s, 380, 0, cols[1].x + cols[1].w);
    }
    {
        Section& s = d.section(QStringLiteral("Section12"), Area::GroupHeader, 300, 3);
        cell(s, QStringLiteral("member"), cols[0], 40, QStringLiteral("{PSA.Desc}"), true).canGrow = true;
        s.field(QStringLiteral("sr"), QRectF(cols[1].x + 40, 40, cols[1].w - 80, 220),
                QStringLiteral("if IsNull({Project_SR.SR}) then \"\" else \"SR \" & ToText({Project_SR.SR}, 2) & \" %\""),
                face(8, false, true));
        cell(s, QStringLiteral("memberNos"), cols[2], 40, QStringLiteral("{Project_Concretes.Nos}"), true);
        cell(s, QStringLiteral("memberL"), cols[3], 40, QStringLiteral("{Project_Concretes.L}"), true, kTwo);
        cell(s, QStringLiteral("memberB"), cols[4], 40, QStringLiteral("{Project_Concretes.B}"), true, kTwo);
        cell(s, QStringLiteral("memberH"), cols[5], 40, QStringLiteral("{Project_Concretes.H}"), true, kTwo);
        // The volume spans the Length and Weight columns: from 7540, width 1000 + 1100 - 80 =
        // 2020.
        s.field(QStringLiteral("volume"), QRectF(cols[6].x + 40, 40, cols[6].w + cols[7].w - 80, 220),
                QStringLiteral("if IsNull({Project_Concretes.Volume}) then \"\" else \"Vol \" & "
                               "ToText({Project_Concretes.Volume}, 2)"),
                face(8, true), Align::Right);
    }
    {
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 260);
        cell(s, QStringLiteral("bar"), cols[0], 20, QStringLiteral("{Metals.Desc}"));
        cell(s, QStringLiteral("barLine"), cols[1], 20, QStringLiteral("{PSA.Description}")).canGrow = true;
        cell(s, QStringLiteral("nos"), cols[2], 20, QStringLiteral("{PSA.Nos}"));
        cell(s, QStringLiteral("l"), cols[3], 20, QStringLiteral("{PSA.L}"), false, kTwo);
        figures(s, cols[6], cols[7], cols[8], 20, QStringLiteral("{@Length}"), QStringLiteral("{@Weight}"), false);
    }
    {
        // A member closes with only its weight, ruled over the Weight column and labelled in the
        // Description column.
        Section& s = d.section(QStringLiteral("Section13"), Area::GroupFooter, 330, 3);
        rule(s, 20, cols[7].x, cols[7].x + cols[7].w);
        s.text(QStringLiteral("memberLabel"), QRectF(cols[1].x + 40, 60, cols[1].w - 80, 220), QStringLiteral("Weight"),
               face(8, true), Align::Right);
        cell(s, QStringLiteral("memberWeight"), cols[7], 60, QStringLiteral("{#MemberWeight}"), true, kTwo);
    }
    {
        Section& s = d.section(QStringLiteral("Section11"), Area::GroupFooter, 360, 1);
        rule(s, 20, cols[6].x, kWidth);
        s.field(QStringLiteral("totalLabel"), QRectF(cols[1].x + 40, 70, cols[1].w - 80, 220),
                QStringLiteral("\"Total \" + {@FloorName}"), face(8, true), Align::Right);
        figures(s, cols[6], cols[7], cols[8], 70, QStringLiteral("{#FloorLength}"), QStringLiteral("{#FloorWeight}"), true);
        rule(s, 340);
    }
    Section& s = grandTotal(d, cols[1]);
    figures(s, cols[6], cols[7], cols[8], 100, QStringLiteral("{#TotalLength}"), QStringLiteral("{#TotalWeight}"), true);
    footer(d, {}, QStringLiteral("Section20"));
    return d;
}

ReportDefinition crBriefSB()
{
    // Summary: category at level 1, bar at 2 and floor at 3. The detail lines are hidden, and each
    // floor prints one summed line in its footer. Indents of 40, 240 and 480 show the nesting.
    const std::vector<Column> cols{
        {"Description", 0, 5400, Align::Left},
        {"Length", 5400, 1600, Align::Right},
        {"Weight", 7000, 1800, Align::Right},
        {"% Wt", 8800, 1666, Align::Right},
    };
    ReportDefinition d;
    d.name = QStringLiteral("crBriefSB");
    estimateTables(d, false);
    d.table(QStringLiteral("Engineers"));
    // KeepFrom keeps a project that has no engineer row.
    d.link(QStringLiteral("Projects"), QStringLiteral("EngineerID"), QStringLiteral("Engineers"),
           QStringLiteral("EngineerID"), Join::KeepFrom);
    barTables(d, "Project_Works");
    barFormulas(d);
    group(d, "{Metals.Category}", "{Metals.Category}");
    groupFigures(d, "Cat", 1);
    group(d, "{PSA.MaterialID}", "{Metals.Desc}");
    groupFigures(d, "Bar", 2);
    group(d, "{Project_Sections.SectionID}", "{Sections.SectionName}");
    groupFigures(d, "Floor", 3);
    frame(d, cols, {.client = QStringLiteral("Section18"), .title = QStringLiteral("SCHEDULE OF BARS - SUMMARY")});
    {
        Section& s = d.section(QStringLiteral("Section16"), Area::GroupHeader, 360, 1);
        s.field(QStringLiteral("category"), QRectF(40, 70, 5000, 220), QStringLiteral("{Metals.Category}"),
                face(8, true));
        rule(s, 340, 0, cols[0].w);
    }
    {
        Section& s = d.section(QStringLiteral("Section8"), Area::GroupHeader, 280, 2);
        s.field(QStringLiteral("bar"), QRectF(240, 30, 5000, 220), QStringLiteral("{Metals.Desc}"), face(8, true));
    }
    // The floor header is empty and 0 high, so a floor shows only through its footer.
    d.section(QStringLiteral("Section10"), Area::GroupHeader, 0, 3);
    {
        Section& s = d.section(QStringLiteral("Section3"), Area::Details, 0);
        s.visible = false; // the lines are summed into their floor's line
    }
    {
        // The floor's one line: its name at 480 with its summed length, weight and share, since
        // its details are hidden and its header is empty.
        Section& s = d.section(QStringLiteral("Section11"), Area::GroupFooter, 260, 3);
        s.field(QStringLiteral("floor"), QRectF(480, 20, 4800, 220), QStringLiteral("{@FloorName}"), face(8));
        figures(s, cols[1], cols[2], cols[3], 20, QStringLiteral("{#FloorLength}"), QStringLiteral("{#FloorWeight}"), false);
    }
    {
        Section& s = d.section(QStringLiteral("Section9"), Area::GroupFooter, 360, 2);
        rule(s, 20, cols[1].x, kWidth);
        s.field(QStringLiteral("barTotalLabel"), QRectF(240, 70, 5000, 220), QStringLiteral("\"Total \" + {Metals.Desc}"),
                face(8, true), Align::Right);
        figures(s, cols[1], cols[2], cols[3], 70, QStringLiteral("{#BarLength}"), QStringLiteral("{#BarWeight}"), true);
        rule(s, 340, 0, kWidth);
    }
    {
        // The category total prints after all its bars' totals, closing level 1.
        Section& s = d.section(QStringLiteral("Section17"), Area::GroupFooter, 360, 1);
        s.field(QStringLiteral("catTotalLabel"), QRectF(40, 70, 5300, 220), QStringLiteral("\"Total \" + {Metals.Category}"),
                face(8, true), Align::Right);
        figures(s, cols[1], cols[2], cols[3], 70, QStringLiteral("{#CatLength}"), QStringLiteral("{#CatWeight}"), true);
        rule(s, 340);
    }
    Section& s = grandTotal(d, cols[0]);
    figures(s, cols[1], cols[2], cols[3], 100, QStringLiteral("{#TotalLength}"), QStringLiteral("{#TotalWeight}"), true);
    footer(d);
    return d;
}

} // namespace estimate
