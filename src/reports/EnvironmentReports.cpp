#include "reports/EnvironmentReports.h"

#include "reports/ListLayout.h"

namespace report::environment {

using namespace report::lists;

namespace {

const QString kQty = QStringLiteral("#,##0.000");
const QString kMoney = QStringLiteral("#,##0.00");
constexpr double kPad = 60;

QString field(const QString& table, const QString& column) { return u'{' + table + u'.' + column + u'}'; }

// A band of values placed in the frame's columns (an empty source leaves its column).
Section& valuesBand(ReportDefinition& d, const QString& name, Area area, int group, const std::vector<Column>& cols,
                    const std::vector<Cell>& cells, bool bold)
{
    Section& s = d.section(name, area, 280, group);
    for (size_t i = 0; i < cells.size() && i < cols.size(); ++i) {
        if (cells[i].source.isEmpty()) continue;
        const Column& c = cols[i];
        ReportObject& o = s.field(cells[i].role, QRectF(c.x + kPad, 40, c.w - 2 * kPad, 220), cells[i].source,
                                  face(8, bold), c.align, cells[i].format);
        o.canGrow = c.align == Align::Left;
    }
    return s;
}

// The project heading of every statement and analysis: its ID and name.
void projectHeading(ReportDefinition& d, const QString& table)
{
    Group& g = d.groupBy(field(table, QStringLiteral("ProjectID")));
    g.keepTogether = false;
    groupHeading(d, 1,
                 {{QStringLiteral("projectID"), field(table, QStringLiteral("ProjectID")), 0, 2000},
                  {QStringLiteral("projectName"), field(table, QStringLiteral("ProjectName")), 2000, kA4Width - 2000}});
}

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
    const QString m = materials + u'-';
    const QString q = m + quantities + u'-';
    d.groupBy(field(t, m + QStringLiteral("MaterialID"))).keepTogether = false;

    std::vector<Column> cols{{"ID", 0, 600, Align::Right}, {"Material", 600, 2800, Align::Left}, {"Unit", 3400, 700, Align::Left}};
    const double w = (kA4Width - 4100) / double(sums.size());
    std::vector<Cell> cells{{QStringLiteral("materialID"), field(t, m + QStringLiteral("MaterialID"))},
                            {QStringLiteral("material"), field(t, m + QStringLiteral("Desc"))},
                            {QStringLiteral("unit"), field(t, m + QStringLiteral("Unit"))}};
    for (size_t i = 0; i < sums.size(); ++i) {
        cols.push_back({sums[i].heading, 4100 + w * double(i), w, Align::Right});
        const QString column = QString::fromLatin1(sums[i].column);
        d.total(column, field(t, q + column), TotalOp::Sum, Scope::Group, 2, false);
        cells.push_back({column, QStringLiteral("{#") + column + u'}', kQty});
    }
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
    const QString t = QStringLiteral("de1_cmdML1esc");
    d.table(t, t);
    const QString ty = QStringLiteral("cmdML2esc-");
    const QString wk = ty + QStringLiteral("cmdML3esc-");
    const QString fl = wk + QStringLiteral("cmdML4esc-");
    const QString ln = fl + QStringLiteral("cmdML5esc-");
    auto f = [&](const QString& prefix, const char* column) { return field(t, prefix + QLatin1String(column)); };

    projectHeading(d, t);
    d.groupBy(f(ty, "CatID")).keepTogether = false;
    Group& type = d.groupBy(f(ty, "TypeID"));
    type.keepTogether = false;
    type.caption = f(ty, "TypeName");
    Group& work = d.groupBy(f(wk, "SlNo"));
    work.keepTogether = false;
    work.caption = f(wk, "Workname");
    d.groupBy(f(wk, "WorkID")).keepTogether = false;
    Group& floor = d.groupBy(f(fl, "SectionID"));
    floor.keepTogether = false;
    floor.caption = f(fl, "SectionName");

    std::vector<Column> cols{{"ID", 0, 800, Align::Right},        {"Description", 800, 2600, Align::Left},
                             {"Unit", 3400, 700, Align::Left},    {perUnit ? "Qty/Unit" : "Quantity", 4100, 1000, Align::Right},
                             {"Rate", 5100, 900, Align::Right},   {"Amount", 6000, 1100, Align::Right},
                             {"Margin", 7100, 800, Align::Right}, {"Total", 7900, 850, Align::Right},
                             {"Rate 1", 8750, 800, Align::Right}, {"Net", 9550, 916, Align::Right}};
    if (perUnit) { // a unit's lines have no margins or percentages
        cols.resize(6);
        cols[5].w = kA4Width - cols[5].x;
    }
    const QString title = perUnit ? QStringLiteral("PROJECT RATE ANALYSIS (PER UNIT QUANTITY)")
                                  : QStringLiteral("PROJECT RATE ANALYSIS");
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
    Section& workHead = d.section(QStringLiteral("Section10"), Area::GroupHeader, 300, 4);
    workHead.field(QStringLiteral("slNo"), QRectF(kPad, 60, 740, 230), f(wk, "SlNo"), face(8, true), Align::Right);
    workHead.field(QStringLiteral("workName"), QRectF(800 + kPad, 60, 6000, 230), f(wk, "Workname"), face(8, true))
        .canGrow = true;
    workHead.field(QStringLiteral("workUnit"), QRectF(7000, 60, 1500, 230), f(wk, "Unit"), face(8, true));

    // a work without floor lines keeps its heading alone
    const QString noFloor = QStringLiteral("IsNull(%1)").arg(f(fl, "SectionID"));
    Section& floorHead = d.section(QStringLiteral("Section11"), Area::GroupHeader, 280, 6);
    floorHead.suppressIf = noFloor;
    floorHead.field(QStringLiteral("floor"), QRectF(800 + kPad, 40, 3000, 220), f(fl, "SectionName"), face(8, false, true));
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
    floorFoot.line(QStringLiteral("rule"), 800, y + 20, kA4Width, y + 20);
    return d;
}

} // namespace

ReportDefinition crMatStat()
{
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
    return storeStatement(QStringLiteral("crOrdOut"), QStringLiteral("ORDERS OUTSTANDING"), QStringLiteral("cmdReqPending1"),
                          QStringLiteral("cmdReqPending2"), QStringLiteral("cmdReqPending3"),
                          {{"Ordered", "QtyOrd"}, {"Received", "QtyRec"}, {"Outstanding", "QtyOut"}});
}

ReportDefinition CrMLesc() { return projectAnalysis(QStringLiteral("CrMLesc"), false); }
ReportDefinition CrMLescUnit() { return projectAnalysis(QStringLiteral("CrMLescUnit"), true); }

ReportDefinition CrMLesc1Work()
{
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
    Group& type = d.groupBy(f("TypeID"));
    type.keepTogether = false;
    type.caption = f("Tname");
    Group& work = d.groupBy(f("WorkID"));
    work.keepTogether = false;
    work.caption = f("WorkName");

    const std::vector<Column> cols{{"ID", 0, 900, Align::Right},      {"Description", 900, 4300, Align::Left},
                                   {"Unit", 5200, 900, Align::Left},  {"Qty/Unit", 6100, 1300, Align::Right},
                                   {"Rate", 7400, 1500, Align::Right}, {"Amount", 8900, 1566, Align::Right}};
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
    foot.text(QStringLiteral("oeSpecCaption"), QRectF(900, y, 2000, 220), QStringLiteral("Other expenses for:"), face(8))
        .suppressIf = QStringLiteral("IsNull(%1)").arg(f("OESpec"));
    foot.field(QStringLiteral("oeSpec"), QRectF(2900, y, 7400, 220), f("OESpec"), face(8)).canGrow = true;
    foot.line(QStringLiteral("rule"), 0, y + 260, kA4Width, y + 260);
    return d;
}

} // namespace report::environment
