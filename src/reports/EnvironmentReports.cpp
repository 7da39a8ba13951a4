/*
 * Builds the report definitions of the project statements, the rate analyses, the estimate
 * comparisons and the payment statuses on the list frame. Each public function returns a new
 * definition. It reads one table aliased to itself and named "de1_" plus a command, with deeper
 * levels of data addressed by column prefixes joined with '-'. Each definition declares its groups
 * first, so that group numbers in the headings, footers and totals line up. It then adds the list
 * frame, and after that extra bands by name; some bands are fetched again with findSection before
 * they are changed. A few helpers are shared: valuesBand, workLevels, workHeadings, closingLabels
 * and useFamily.
 */
#include "reports/EnvironmentReports.h"

#include "reports/ListLayout.h"

namespace report::environment {

using namespace report::lists;

namespace {

// Quantities print with three decimals and money with two: 1234.5 prints as 1,234.500 or 1,234.50.
const QString kQty = QStringLiteral("#,##0.000");
const QString kMoney = QStringLiteral("#,##0.00");
// A value sits kPad inside its column on each side, so its field is c.w - 2 * kPad wide.
constexpr double kPad = 60;

// field("T", "a-b") gives "{T.a-b}": the column part may carry the level prefixes.
QString field(const QString& table, const QString& column) { return u'{' + table + u'.' + column + u'}'; }

// A band of values placed in the frame's columns (an empty source leaves its column).
Section& valuesBand(ReportDefinition& d, const QString& name, Area area, int group, const std::vector<Column>& cols,
                    const std::vector<Cell>& cells, bool bold)
{
    Section& s = d.section(name, area, 280, group);
    // The loop stops at the shorter of the two lists, so cells beyond the last column are dropped.
    for (size_t i = 0; i < cells.size() && i < cols.size(); ++i) {
        if (cells[i].source.isEmpty()) continue;
        const Column& c = cols[i];
        ReportObject& o = s.field(cells[i].role, QRectF(c.x + kPad, 40, c.w - 2 * kPad, 220), cells[i].source,
                                  face(8, bold), c.align, cells[i].format);
        // Only left-aligned, text columns may grow; right-aligned figures stay on one line.
        o.canGrow = c.align == Align::Left;
    }
    return s;
}

// The project heading of every statement and analysis: its ID and name.
void projectHeading(ReportDefinition& d, const QString& table)
{
    // The project is group level 1 and may break across pages. Its heading puts the ID in the
    // first 2000 twips and the name across the rest.
    Group& g = d.groupBy(field(table, QStringLiteral("ProjectID")));
    g.keepTogether = false;
    groupHeading(d, 1,
                 {{QStringLiteral("projectID"), field(table, QStringLiteral("ProjectID")), 0, 2000},
                  {QStringLiteral("projectName"), field(table, QStringLiteral("ProjectName")), 2000, kA4Width - 2000}});
}

// A column heading paired with the data column summed under it.
struct Quantity {
    const char* heading;
    const char* column;
};

// Per material of the project, the sums of its quantities.
ReportDefinition storeStatement(const QString& name, const QString& title, const QString& top, const QString& materials,
                                const QString& quantities, const std::vector<Quantity>& sums)
{
    ReportDefinition d;
    d.name = name;
    const QString t = QStringLiteral("de1_") + top;
    d.table(t, t);
    projectHeading(d, t);
    // Quantities are nested under materials. For example, materials "M" and quantities "Q" give
    // the prefixes "M-" and "M-Q-".
    const QString m = materials + u'-';
    const QString q = m + quantities + u'-';
    // Group level 2 is the material, so each material's quantity rows form one group.
    d.groupBy(field(t, m + QStringLiteral("MaterialID"))).keepTogether = false;

    // The three fixed columns take 600 + 2800 + 700 = 4100 twips. The sums share the rest equally,
    // each (kA4Width - 4100) / count wide.
    std::vector<Column> cols{{"ID", 0, 600, Align::Right}, {"Material", 600, 2800, Align::Left}, {"Unit", 3400, 700, Align::Left}};
    const double w = (kA4Width - 4100) / double(sums.size());
    std::vector<Cell> cells{{QStringLiteral("materialID"), field(t, m + QStringLiteral("MaterialID"))},
                            {QStringLiteral("material"), field(t, m + QStringLiteral("Desc"))},
                            {QStringLiteral("unit"), field(t, m + QStringLiteral("Unit"))}};
    for (size_t i = 0; i < sums.size(); ++i) {
        cols.push_back({sums[i].heading, 4100 + w * double(i), w, Align::Right});
        const QString column = QString::fromLatin1(sums[i].column);
        // Each total is named after its data column, sums over the material's group, and is
        // printed as {#column}.
        d.total(column, field(t, q + column), TotalOp::Sum, Scope::Group, 2, false);
        cells.push_back({column, QStringLiteral("{#") + column + u'}', kQty});
    }
    // The frame's own line band gets no cells and is hidden. The values are printed by the
    // material's group header below instead.
    listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = true}, {}).visible = false;
    // one line per material, of its sums; a project without materials prints its heading alone
    Section& line = valuesBand(d, groupBand(2), Area::GroupHeader, 2, cols, cells, false);
    line.suppressIf = QStringLiteral("IsNull(%1)").arg(field(t, m + QStringLiteral("MaterialID")));
    return d;
}

// The rate analysis of a project's works: type by category, work, floor, the floor's
// lines and its build-up, in total quantities or per unit of the work.
ReportDefinition projectAnalysis(const QString& name, bool perUnit)
{
    ReportDefinition d;
    d.name = name;
    // Each prefix extends the one before it, so a line's column carries all four prefixes after
    // the table name.
    const QString t = QStringLiteral("de1_cmdML1esc");
    d.table(t, t);
    const QString ty = QStringLiteral("cmdML2esc-");
    const QString wk = ty + QStringLiteral("cmdML3esc-");
    const QString fl = wk + QStringLiteral("cmdML4esc-");
    const QString ln = fl + QStringLiteral("cmdML5esc-");
    auto f = [&](const QString& prefix, const char* column) { return field(t, prefix + QLatin1String(column)); };

    projectHeading(d, t);
    // With the project from projectHeading, the levels are: 1 project, 2 category, 3 type, 4
    // serial number, 5 work ID and 6 floor. The headings below use these numbers. Only type, work
    // and floor get captions for the group tree.
    d.groupBy(f(ty, "CatID")).keepTogether = false;
    Group& type = d.groupBy(f(ty, "TypeID"));
    type.keepTogether = false;
    type.caption = f(ty, "TypeName");
    Group& work = d.groupBy(f(wk, "SlNo"));
    work.keepTogether = false;
    work.caption = f(wk, "Workname");
    // Grouping on the work ID inside the serial number keeps apart works that share a serial
    // number.
    d.groupBy(f(wk, "WorkID")).keepTogether = false;
    Group& floor = d.groupBy(f(fl, "SectionID"));
    floor.keepTogether = false;
    floor.caption = f(fl, "SectionName");

    // the figures of a project's whole quantities run to tens of millions: their columns
    // hold them on one line, the description wraps
    std::vector<Column> cols{{"ID", 0, 600, Align::Right},         {"Description", 600, 1716, Align::Left},
                             {"Unit", 2316, 600, Align::Left},     {perUnit ? "Qty/Unit" : "Quantity", 2916, 1000, Align::Right},
                             {"Rate", 3916, 900, Align::Right},    {"Amount", 4816, 1100, Align::Right},
                             {"Margin", 5916, 1150, Align::Right}, {"Total", 7066, 1150, Align::Right},
                             {"Rate 1", 8216, 1100, Align::Right}, {"Net", 9316, 1150, Align::Right}};
    // Per unit, only the first six columns (ID to Amount) are kept, and Amount is widened to the
    // right edge.
    if (perUnit) { // a unit's lines have no margins or percentages
        cols.resize(6);
        cols[5].w = kA4Width - cols[5].x;
    }
    const QString title = perUnit ? QStringLiteral("PROJECT RATE ANALYSIS (PER UNIT QUANTITY)")
                                  : QStringLiteral("PROJECT RATE ANALYSIS");
    // Per unit reads UperUW and URate; otherwise it reads TQty and TRate and adds four more
    // figures, filling the ten columns.
    std::vector<Cell> cells{{QStringLiteral("id"), f(ln, "ID")},
                            {QStringLiteral("desc"), f(ln, "Desc")},
                            {QStringLiteral("unit"), f(ln, "Unit")},
                            {QStringLiteral("qty"), perUnit ? f(ln, "UperUW") : f(ln, "TQty"), kQty},
                            {QStringLiteral("rate"), f(ln, "Rate"), kMoney},
                            {QStringLiteral("amount"), perUnit ? f(ln, "URate") : f(ln, "TRate"), kMoney}};
    if (!perUnit) {
        cells.push_back({QStringLiteral("nRate"), f(ln, "NRate"), kMoney});
        cells.push_back({QStringLiteral("xRate"), f(ln, "XRate"), kMoney});
        cells.push_back({QStringLiteral("fRate"), f(ln, "FRate"), kMoney});
        cells.push_back({QStringLiteral("zRate"), f(ln, "ZRate"), kMoney});
    }
    Section& line = listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = true}, cells);
    line.suppressIf = QStringLiteral("IsNull(%1)").arg(f(ln, "ID"));

    groupHeading(d, 3, {{QStringLiteral("typeName"), f(ty, "TypeName"), 0, kA4Width}});
    // The work heading belongs to level 4, the serial number. It puts the serial number in the ID
    // column, the name from the description column over 6000 twips, and the unit at 7000.
    Section& workHead = d.section(QStringLiteral("Section10"), Area::GroupHeader, 300, 4);
    workHead.field(QStringLiteral("slNo"), QRectF(kPad, 60, cols[0].w - 2 * kPad, 230), f(wk, "SlNo"), face(8, true),
                   Align::Right);
    workHead.field(QStringLiteral("workName"), QRectF(cols[1].x + kPad, 60, 6000, 230), f(wk, "Workname"), face(8, true))
        .canGrow = true;
    workHead.field(QStringLiteral("workUnit"), QRectF(7000, 60, 1500, 230), f(wk, "Unit"), face(8, true));

    // a work without floor lines keeps its heading alone
    const QString noFloor = QStringLiteral("IsNull(%1)").arg(f(fl, "SectionID"));
    // The floor heading belongs to level 6.
    Section& floorHead = d.section(QStringLiteral("Section11"), Area::GroupHeader, 280, 6);
    floorHead.suppressIf = noFloor;
    floorHead.field(QStringLiteral("floor"), QRectF(cols[1].x + kPad, 40, 3000, 220), f(fl, "SectionName"),
                    face(8, false, true));
    floorHead.text(QStringLiteral("qtyCaption"), QRectF(4000, 40, 1000, 220), QStringLiteral("Quantity:"), face(8, false, true),
                   Align::Right);
    floorHead.field(QStringLiteral("floorQty"), QRectF(5000, 40, 1200, 220), f(fl, "Quantity"), face(8, false, true),
                    Align::Right, kQty);

    // the stored build-up, under the lines
    struct Part {
        const char* caption;
        const char* total;
        const char* unit;
    };
    // Each part names its whole-quantity column and its per-unit column. A null unit column leaves
    // the part out of the per-unit version, so 11 parts are shown in total and 9 per unit.
    const Part parts[] = {{"Material, labour and machinery", "QJRate", "JRate"},
                          {"Other expenses", "QOERate", "OERate"},
                          {"Sub total", "QSubTotRate", "SubTotRate"},
                          {"Machinery", "QMac", "Mac"},
                          {"Total with machinery", "QTMac", "TMac"},
                          {"Contingencies", "QCont", "Cont"},
                          {"Total with contingencies", "QTCont", "TCont"},
                          {"Water and electricity", "QWat", "Wat"},
                          {"Total with water and electricity", "QTWat", "TWat"},
                          {"Overheads and profit", "QOH", nullptr},
                          {"Rate", "QTEFRate", nullptr}};
    std::vector<const Part*> shown;
    for (const Part& p : parts)
        if (!perUnit || p.unit) shown.push_back(&p);
    // The band is 60 + 230 per part + 60 high: 2650 for 11 parts or 2190 for 9. The rows start at
    // y 40, so the rule after 11 rows lands at 40 + 2530 + 20 = 2590.
    Section& floorFoot = d.section(QStringLiteral("Section12"), Area::GroupFooter, 60 + 230 * double(shown.size()) + 60, 6);
    floorFoot.suppressIf = noFloor;
    double y = 40;
    for (const Part* p : shown) {
        const QString col = QLatin1String(perUnit ? p->unit : p->total);
        floorFoot.text(QStringLiteral("buildUpCaption"), QRectF(4100, y, 3700, 220), QString::fromLatin1(p->caption),
                       face(8), Align::Right);
        floorFoot.field(QStringLiteral("buildUp"), QRectF(7900, y, 2500, 220), field(t, fl + col), face(8, true),
                        Align::Right, kMoney);
        y += 230;
    }
    floorFoot.line(QStringLiteral("rule"), cols[1].x, y + 20, kA4Width, y + 20);
    return d;
}

// The frame of a data-bound report: the title of the layout, which each showing sets,
// the date under it where the report prints one, in the report's family throughout.
Section& boundFrame(ReportDefinition& d, const QString& title, bool date, const std::vector<Column>& cols,
                    const std::vector<Cell>& cells)
{
    Section& line = listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = true}, cells);
    // The "Date :" label goes right-aligned in the title band's last 3000 twips, at y 520.
    if (date)
        d.findSection(kTitleBand)->text(QStringLiteral("date"), QRectF(kA4Width - 3000, 520, 3000, 220),
                                        QStringLiteral("Date :"), face(9), Align::Right);
    // The line band is found again by name instead of keeping the reference listFrame returned.
    return *d.findSection(line.name);
}

void useFamily(ReportDefinition& d, const QString& family)
{
    // This sets the family of every object already added, so the callers run it after their last
    // band.
    for (Section& s : d.sections)
        for (ReportObject& o : s.objects) o.font.family = family;
}

// The seven lines closing a project, each set at every showing.
double closingLabels(Section& s, double y)
{
    // The seven empty, right-aligned texts lblb1 to lblb7 are 230 apart and filled at each
    // showing. The returned y is just below the last one, e.g. 60 + 7 * 230 = 1670.
    for (int i = 1; i <= 7; ++i) {
        s.text(QStringLiteral("lblb%1").arg(i), QRectF(0, y, kA4Width - kPad, 220), QString(), face(8), Align::Right);
        y += 230;
    }
    return y;
}

void doubleRule(Section& s, double x, double w, double y)
{
    // The two rules are 30 twips apart.
    s.line(QStringLiteral("rule"), x, y, x + w, y);
    s.line(QStringLiteral("rule"), x, y + 30, x + w, y + 30);
}

// The levels of a project's works: project, work type, work, the work on a floor.
struct WorkLevels {
    QString t, ty, wk, fl, ln;
    QString f(const QString& prefix, const char* column) const { return field(t, prefix + QLatin1String(column)); }
};

WorkLevels workLevels(ReportDefinition& d, const QString& command)
{
    // A trailing '1' is dropped before building the level prefixes. For example, "cmdMLMB1" reads
    // the table "de1_cmdMLMB1" with the type prefix "cmdMLMB2-" and the work prefix
    // "cmdMLMB2-cmdMLMB3-". "cmdMcmp" keeps its name, giving "cmdMcmp2-".
    const QString one = command.endsWith(u'1') ? command.chopped(1) : command;
    WorkLevels w;
    w.t = QStringLiteral("de1_") + command;
    d.table(w.t, w.t);
    w.ty = one + QStringLiteral("2-");
    w.wk = w.ty + one + QStringLiteral("3-");
    w.fl = w.wk + one + QStringLiteral("4-");
    w.ln = w.fl + one + QStringLiteral("5-");
    // The levels here are: 1 project, 2 type, 3 serial number, 4 work ID and 5 floor. workHeadings
    // and the totals of rptMLMB use these numbers.
    d.groupBy(field(w.t, QStringLiteral("ProjectID"))).keepTogether = false;
    d.groupBy(w.f(w.ty, "TypeID")).keepTogether = false;
    d.groupBy(w.f(w.wk, "SlNo")).keepTogether = false;
    d.groupBy(w.f(w.wk, "WorkID")).keepTogether = false;
    d.groupBy(w.f(w.fl, "SectionID")).keepTogether = false;
    return w;
}

// The headings of a work type, a work and the work on a floor; a level without rows
// below it prints no heading of those rows.
void workHeadings(ReportDefinition& d, const WorkLevels& w, const FontSpec& font, bool description, bool floorQty,
                  const char* workText)
{
    // The type heading is level 2. It is 560 high when the description prints under the name at y
    // 310, and 320 otherwise.
    Section& type = d.section(QStringLiteral("Section10"), Area::GroupHeader, description ? 560 : 320, 2);
    type.suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.ty, "TypeID"));
    FontSpec bold = font;
    bold.bold = true;
    type.field(QStringLiteral("typeName"), QRectF(0, 60, kA4Width, 230), w.f(w.ty, "TypeName"), bold, Align::Centre);
    if (description)
        type.field(QStringLiteral("typeDescription"), QRectF(kPad, 310, kA4Width - 2 * kPad, 220),
                   w.f(w.ty, "Description"), font)
            .canGrow = true;
    // The work heading belongs to level 4, the work ID, and not to level 3, the serial number.
    Section& work = d.section(QStringLiteral("Section11"), Area::GroupHeader, 300, 4);
    work.suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.wk, "WorkID"));
    work.field(QStringLiteral("slNo"), QRectF(kPad, 60, 600, 230), w.f(w.wk, "SlNo"), bold, Align::Right);
    work.field(QStringLiteral("workName"), QRectF(800, 60, kA4Width - 800 - kPad, 230), w.f(w.wk, workText), bold)
        .canGrow = true;
    // The floor heading belongs to level 5. It optionally shows the floor's quantity in the
    // Difference or Quantity column, shows the work's unit at the right, and has a rule at 280
    // under it.
    Section& floor = d.section(QStringLiteral("Section12"), Area::GroupHeader, 300, 5);
    floor.suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.fl, "SectionID"));
    floor.field(QStringLiteral("floor"), QRectF(800, 40, 3000, 220), w.f(w.fl, "SectionName"), font);
    if (floorQty)
        floor.field(QStringLiteral("floorQty"), QRectF(7800 + kPad, 40, 1200 - 2 * kPad, 220), w.f(w.fl, "Quantity"),
                    font, Align::Right, kMoney);
    floor.field(QStringLiteral("workUnit"), QRectF(kA4Width - 1400, 40, 1400 - kPad, 220), w.f(w.wk, "Unit"), font,
                Align::Right);
    floor.line(QStringLiteral("rule"), 800, 280, kA4Width, 280);
}

// The estimate against the measurement book, per analysed resource of each work on
// each floor.
ReportDefinition comparisonReport(const QString& name, const QString& command, bool date, const QString& format)
{
    ReportDefinition d;
    d.name = name;
    const WorkLevels w = workLevels(d, command);
    const std::vector<Column> cols{{"Description", 0, 4400, Align::Left},  {"Estimated", 4400, 1700, Align::Right},
                                   {"Actual", 6100, 1700, Align::Right},   {"Difference", 7800, 1700, Align::Right},
                                   {"Unit", 9500, 966, Align::Right}};
    // The line has the description, three figures in the format the caller chose, and the unit.
    Section& line = boundFrame(d, QStringLiteral("ABSTRACT OF ESTIMATE FOR A"), date, cols,
                               {{QStringLiteral("desc"), w.f(w.ln, "desc")},
                                {QStringLiteral("uperuw1"), w.f(w.ln, "uperuw1"), format},
                                {QStringLiteral("uperuw2"), w.f(w.ln, "uperuw2"), format},
                                {QStringLiteral("uperuw3"), w.f(w.ln, "uperuw3"), format},
                                {QStringLiteral("unit"), w.f(w.ln, "unit")}});
    // The line band is left out when the first figure is null.
    line.suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.ln, "uperuw1"));
    workHeadings(d, w, face(8), false, false, "WorkName");
    // The floor footer is only a rule at y 40, left out for a work without floors.
    Section& floorFoot = d.section(QStringLiteral("Section13"), Area::GroupFooter, 80, 5);
    floorFoot.suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.fl, "SectionID"));
    floorFoot.line(QStringLiteral("rule"), 800, 40, kA4Width, 40);
    // The project's footer holds the seven closing labels: 60 + 1610 + 60 = 1730 high.
    Section& end = d.section(QStringLiteral("Section14"), Area::GroupFooter, 60 + 7 * 230 + 60, 1);
    closingLabels(end, 60);
    useFamily(d, QStringLiteral("Times New Roman"));
    return d;
}

// The payment status of a project towards one kind of party.
ReportDefinition paymentStatus(const QString& name, const QString& detail, const QString& title)
{
    ReportDefinition d;
    d.name = name;
    const QString t = QStringLiteral("de1_") + detail;
    d.table(t, t);
    // Rows group by project, level 1, whose header below prints "Project :" and the ID.
    d.groupBy(field(t, QStringLiteral("ProjectID"))).keepTogether = false;
    const std::vector<Column> cols{{"Name", 0, 5000, Align::Left},
                                   {"Amount Payable", 5000, 2700, Align::Right},
                                   {"Payed", 7700, 2766, Align::Right}};
    listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = false},
              {{QStringLiteral("cname"), field(t, QStringLiteral("CName"))},
               {QStringLiteral("totamt"), field(t, QStringLiteral("totamt")), kMoney},
               {QStringLiteral("totamtpayed"), field(t, QStringLiteral("totamtpayed")), kMoney}});
    // its page footer is empty
    d.findSection(kPageFootBand)->objects.clear();
    Section& project = d.section(groupBand(1), Area::GroupHeader, 320, 1);
    project.text(QStringLiteral("projectCaption"), QRectF(kPad, 60, 1200, 230), QStringLiteral("Project :"), face(9, true));
    project.field(QStringLiteral("projectID"), QRectF(1300, 60, 4000, 230), field(t, QStringLiteral("ProjectID")),
                  face(9, true));
    // The end band grows to 400 and prints the report-wide sums of both money columns, each inset
    // kPad inside its column.
    Section& end = *d.findSection(kEndBand);
    end.height = 400;
    for (const char* column : {"totamt", "totamtpayed"}) {
        const QString c = QString::fromLatin1(column);
        d.total(c, field(t, c), TotalOp::Sum, Scope::Report, 0, false);
    }
    end.field(QStringLiteral("sumTotamt"), QRectF(5000 + kPad, 120, 2700 - 2 * kPad, 220), QStringLiteral("{#totamt}"),
              face(8, true), Align::Right, kMoney);
    end.field(QStringLiteral("sumTotamtpayed"), QRectF(7700 + kPad, 120, 2766 - 2 * kPad, 220),
              QStringLiteral("{#totamtpayed}"), face(8, true), Align::Right, kMoney);
    useFamily(d, QStringLiteral("Arial"));
    return d;
}

} // namespace

ReportDefinition crMatStat()
{
    // This gives six sums, each column (kA4Width - 4100) / 6 wide.
    return storeStatement(QStringLiteral("crMatStat"), QStringLiteral("MATERIAL STATEMENT"), QStringLiteral("cmdMS1"),
                          QStringLiteral("cmdMS2"), QStringLiteral("cmdMS3"),
                          {{"Estimated", "QtyEst"}, {"Requested", "QtyReq"}, {"Ordered", "QtyOrd"},
                           {"Received", "QtyRec"}, {"Consumed", "QtyCon"}, {"Balance", "QtyBal"}});
}

ReportDefinition crReqPnd()
{
    return storeStatement(QStringLiteral("crReqPnd"), QStringLiteral("REQUESTS PENDING"), QStringLiteral("cmdReqPending1"),
                          QStringLiteral("cmdReqPending2"), QStringLiteral("cmdReqPending3"),
                          {{"Requested", "QtyReq"}, {"Ordered", "QtyOrd"}, {"Pending", "QtyPnd"}});
}

ReportDefinition crOrdOut()
{
    // It reads the same commands as crReqPnd but sums different columns.
    return storeStatement(QStringLiteral("crOrdOut"), QStringLiteral("ORDERS OUTSTANDING"), QStringLiteral("cmdReqPending1"),
                          QStringLiteral("cmdReqPending2"), QStringLiteral("cmdReqPending3"),
                          {{"Ordered", "QtyOrd"}, {"Received", "QtyRec"}, {"Outstanding", "QtyOut"}});
}

ReportDefinition CrMLesc() { return projectAnalysis(QStringLiteral("CrMLesc"), false); }
ReportDefinition CrMLescUnit() { return projectAnalysis(QStringLiteral("CrMLescUnit"), true); }

ReportDefinition CrMLesc1Work()
{
    // It is the per-unit analysis under another name.
    ReportDefinition d = projectAnalysis(QStringLiteral("CrMLesc1Work"), true);
    return d;
}

ReportDefinition CrRaesc()
{
    ReportDefinition d;
    d.name = QStringLiteral("CrRaesc");
    const QString t = QStringLiteral("de1_cmdRAesc");
    d.table(t, t);
    auto f = [&](const char* column) { return field(t, QLatin1String(column)); };
    // The table is flat here, with no prefixes: level 1 is the type and level 2 is the work.
    Group& type = d.groupBy(f("TypeID"));
    type.keepTogether = false;
    type.caption = f("Tname");
    Group& work = d.groupBy(f("WorkID"));
    work.keepTogether = false;
    work.caption = f("WorkName");

    const std::vector<Column> cols{{"ID", 0, 900, Align::Right},      {"Description", 900, 4300, Align::Left},
                                   {"Unit", 5200, 900, Align::Left},  {"Qty/Unit", 6100, 1300, Align::Right},
                                   {"Rate", 7400, 1500, Align::Right}, {"Amount", 8900, 1566, Align::Right}};
    // The line's unit reads "A.Unit" and the work's unit in its heading reads "C.Unit".
    listFrame(d, {.title = QStringLiteral("RATE ANALYSIS"), .columns = cols, .ruled = false, .footerLines = true},
              {{QStringLiteral("id"), f("ID")},
               {QStringLiteral("desc"), f("Desc")},
               {QStringLiteral("unit"), f("A.Unit")},
               {QStringLiteral("uu"), f("UU"), kQty},
               {QStringLiteral("rate"), f("Rate"), kMoney},
               {QStringLiteral("amt"), f("Amt"), kMoney}});
    groupHeading(d, 1, {{QStringLiteral("typeName"), f("Tname"), 0, kA4Width}});
    groupHeading(d, 2,
                 {{QStringLiteral("workID"), f("WorkID"), 0, 900},
                  {QStringLiteral("workName"), f("WorkName"), 900, 6200},
                  {QStringLiteral("workUnit"), f("C.Unit"), 7100, 1500}},
                 true);

    struct Part {
        const char* caption;
        const char* column;
        const char* per; // the percentage it is taken at, when it has one
    };
    // There are 13 parts; a percentage prints at x 7200 as 0.00 only for parts that have one.
    const Part parts[] = {{"Labour rate", "LRate", nullptr},
                          {"Other expenses", "OERate", nullptr},
                          {"Total", "XRate", nullptr},
                          {"Machinery", "Mac", "MacPer"},
                          {"Total with machinery", "TMac", nullptr},
                          {"Contingencies", "Cont", "ContPer"},
                          {"Total with contingencies", "TCont", nullptr},
                          {"Water and electricity", "Wat", "WatPer"},
                          {"Total with water and electricity", "TWat", nullptr},
                          {"Overheads and profit", "OH", "OHPer"},
                          {"Total with overheads and profit", "TOH", nullptr},
                          {"Rate", "TEFRate", nullptr},
                          {"Labour and material rate", "MLRate", nullptr}};
    // n counts the 13 parts plus the other-expenses row, so the band is 80 + 230 * 14 + 60 = 3360
    // high. The rows start at 60, so the other-expenses row is at 60 + 2990 = 3050 and the rule is
    // at 3310.
    const double n = double(std::size(parts)) + 1;
    Section& foot = d.section(QStringLiteral("Section10"), Area::GroupFooter, 80 + 230 * n + 60, 2);
    double y = 60;
    for (const Part& p : parts) {
        foot.text(QStringLiteral("buildUpCaption"), QRectF(3500, y, 3600, 220), QString::fromLatin1(p.caption), face(8),
                  Align::Right);
        if (p.per)
            foot.field(QStringLiteral("buildUpPer"), QRectF(7200, y, 1500, 220), f(p.per), face(8), Align::Right,
                       QStringLiteral("0.00"));
        foot.field(QStringLiteral("buildUp"), QRectF(8900, y, 1500, 220), f(p.column), face(8, true), Align::Right, kMoney);
        y += 230;
    }
    // Only the caption is suppressed when OESpec is null; its value may grow onto more lines.
    foot.text(QStringLiteral("oeSpecCaption"), QRectF(900, y, 2000, 220), QStringLiteral("Other expenses for:"), face(8))
        .suppressIf = QStringLiteral("IsNull(%1)").arg(f("OESpec"));
    foot.field(QStringLiteral("oeSpec"), QRectF(2900, y, 7400, 220), f("OESpec"), face(8)).canGrow = true;
    foot.line(QStringLiteral("rule"), 0, y + 260, kA4Width, y + 260);
    return d;
}

} // namespace report::environment

namespace report::environment {

ReportDefinition rptMcmp()
{
    // rptMcmp and rptLcmp print money without a date; rptMLcmp prints a date and quantities.
    return comparisonReport(QStringLiteral("rptMcmp"), QStringLiteral("cmdMcmp"), false, kMoney);
}

ReportDefinition rptLcmp()
{
    return comparisonReport(QStringLiteral("rptLcmp"), QStringLiteral("cmdLcmp"), false, kMoney);
}

ReportDefinition rptMLcmp()
{
    return comparisonReport(QStringLiteral("rptMLcmp"), QStringLiteral("cmdMLcmp"), true, kQty);
}

ReportDefinition rptMLMB()
{
    ReportDefinition d;
    d.name = QStringLiteral("rptMLMB");
    const WorkLevels w = workLevels(d, QStringLiteral("cmdMLMB1"));
    const std::vector<Column> cols{{"Description", 0, 2600, Align::Left},
                                   {"Date", 2600, 1100, Align::Left},
                                   {"Quantity/Unit Work", 3700, 1300, Align::Right},
                                   {"Unit", 5000, 700, Align::Right},
                                   {"Rate", 5700, 1000, Align::Right},
                                   {"Unit Rate", 6700, 1100, Align::Right},
                                   {"Quantity", 7800, 1200, Align::Right},
                                   {"Amount", 9000, 1466, Align::Right}};
    Section& line = boundFrame(d, QStringLiteral("ABSTRACT OF ESTIMATE FOR A"), true, cols,
                               {{QStringLiteral("desc"), w.f(w.ln, "Desc")},
                                {QStringLiteral("cdate"), w.f(w.ln, "CDate"), QStringLiteral("dd-MM-yyyy")},
                                {QStringLiteral("uperuw"), w.f(w.ln, "UperUW"), kMoney},
                                {QStringLiteral("unit"), w.f(w.ln, "Unit")},
                                {QStringLiteral("rate"), w.f(w.ln, "Rate"), kMoney},
                                {QStringLiteral("urate"), w.f(w.ln, "URate"), kMoney},
                                {QStringLiteral("tqty"), w.f(w.ln, "TQty"), kMoney},
                                {QStringLiteral("trate"), w.f(w.ln, "TRate"), kMoney}});
    line.suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.ln, "ID"));
    // The type description and the floor quantity are printed, and the work heading reads
    // WorkDescription.
    workHeadings(d, w, face(8), true, true, "WorkDescription");

    const QRectF amount(9000 + kPad, 60, 1466 - 2 * kPad, 220);
    const QString noFloor = QStringLiteral("IsNull(%1)").arg(w.f(w.fl, "SectionID"));
    // The unit rates are summed per floor and printed under the Unit Rate column of the floor
    // footer.
    d.total(QStringLiteral("URate5"), w.f(w.ln, "URate"), TotalOp::Sum, Scope::Group, 5, false);
    Section& floorFoot = d.section(QStringLiteral("Section13"), Area::GroupFooter, 380, 5);
    floorFoot.suppressIf = noFloor;
    floorFoot.line(QStringLiteral("rule"), 800, 30, kA4Width, 30);
    floorFoot.field(QStringLiteral("sumURate"), QRectF(6700 + kPad, 60, 1100 - 2 * kPad, 220), QStringLiteral("{#URate5}"),
                    face(8, true), Align::Right, kMoney);
    // the amounts of the work on the floor, the work, the work type and the project
    const std::pair<int, const char*> sums[] = {{5, "Section13"}, {4, "Section15"}, {2, "Section16"}, {1, "Section17"}};
    for (auto [level, band] : sums) {
        const QString name = QStringLiteral("TRate%1").arg(level);
        d.total(name, w.f(w.ln, "TRate"), TotalOp::Sum, Scope::Group, level, false);
        Section* s = d.findSection(QLatin1String(band));
        if (!s) {
            // The project footer is 380 + 7 * 230 + 60 = 2050 high, leaving room for the closing
            // labels from y 400 to 2010.
            s = &d.section(QLatin1String(band), Area::GroupFooter, level == 1 ? 380 + 7 * 230 + 60 : 380, level);
            // The work and type footers are left out when their level has no rows, as their
            // headings are.
            if (level == 4) s->suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.wk, "WorkID"));
            if (level == 2) s->suppressIf = QStringLiteral("IsNull(%1)").arg(w.f(w.ty, "TypeID"));
        }
        // Each sum prints in the Amount column at y 60, under a double rule at 300 and 330.
        s->field(QStringLiteral("sumTRate%1").arg(level), amount, QStringLiteral("{#") + name + u'}', face(8, true), Align::Right,
                 kMoney);
        doubleRule(*s, 9000, 1466, 300);
        if (level == 1) closingLabels(*s, 400);
    }
    useFamily(d, QStringLiteral("Times New Roman"));
    return d;
}

ReportDefinition rptPayStat1()
{
    // The three payment statuses differ only in name, detail command and title.
    return paymentStatus(QStringLiteral("rptPayStat1"), QStringLiteral("cmdStat1"),
                         QStringLiteral("PAYMENT STATUS - SUPPLIERS"));
}

ReportDefinition rptPayStat2()
{
    return paymentStatus(QStringLiteral("rptPayStat2"), QStringLiteral("cmdStat2"),
                         QStringLiteral("PAYMENT STATUS -  CONTRACTORS"));
}

ReportDefinition rptPayStat3()
{
    return paymentStatus(QStringLiteral("rptPayStat3"), QStringLiteral("cmdStat3"),
                         QStringLiteral("PAYMENT STATUS - SUB CONTRACTORS"));
}

} // namespace report::environment
