/*
 * Builds a project's material and labour reports, read either from its estimate or from its
 * measurement book, each arranged per item, per work or as a summary, and the viewer forms that
 * show them. definition drives the build: namesOf picks the tables and columns for the kind,
 * tablesOf joins them, formulasOf defines the line's quantity, rate, amount, item and work, and
 * then perItem, perWork or summary lays out the groups, totals and frame. The report total, the
 * grand-total band and the project heading come after that, in that order. lineQuantity and
 * lineRate are public and are also used inside formulasOf. Each form keeps its design and builds a
 * fresh definition whenever the viewer asks for a report, restricted to the project chosen in its
 * opener.
 */
#include "reports/ResourceReports.h"

#include "reports/DocumentLayout.h"
#include "reports/OneQuote.h"
#include "reports/ViewerSelection.h"

namespace report::resources
{

namespace
{

// Two decimals with thousands separators for every quantity, rate and amount.
const QString kFigure = QStringLiteral("#,##0.00");

// The tables and columns of one kind of line.
struct Names {
    QString works;   // alias of the works on a floor
    QString lines;   // alias of the lines
    QString master;  // material or labour master
    QString rates;   // the project's rates (estimate only)
    QString id;      // MaterialID, LabourID
    QString perUnit; // UMperUW, ULperUW
    QString rate;    // Rate, Wage
    // itemWord names a line whose master row is gone, as in "Material 12"; itemWords goes into
    // titles, as in "MATERIAL ESTIMATE - MATERIALWISE".
    QString itemWord, itemWords; // Material, MATERIAL
};

// The estimate reads Project_Works and lines with the suffix 0, the book reads Project_Works1 and
// the suffix 1: labour from the book gives WLabours1.
Names namesOf(const Kind& k)
{
    const bool m = k.item == Item::Material;
    const bool est = k.source == Source::Estimate;
    return {est ? QStringLiteral("Project_Works") : QStringLiteral("Project_Works1"),
            (m ? QStringLiteral("WMaterials") : QStringLiteral("WLabours")) + (est ? u'0' : u'1'),
            m ? QStringLiteral("Materials") : QStringLiteral("Labours"),
            m ? QStringLiteral("PMaterials") : QStringLiteral("PLabours"),
            m ? QStringLiteral("MaterialID") : QStringLiteral("LabourID"),
            m ? QStringLiteral("UMperUW") : QStringLiteral("ULperUW"),
            m ? QStringLiteral("Rate") : QStringLiteral("Wage"),
            m ? QStringLiteral("Material") : QStringLiteral("Labour"),
            m ? QStringLiteral("MATERIAL") : QStringLiteral("LABOUR")};
}

// Builds a field reference: fld("Works", "Unit") gives "{Works.Unit}".
QString fld(const QString& alias, const char* column)
{
    return QStringLiteral("{%1.%2}").arg(alias, QLatin1String(column));
}

QString fld(const QString& alias, const QString& column)
{
    return QStringLiteral("{%1.%2}").arg(alias, column);
}

// Links on the first column through d.link, then adds every further column to both sides, so a row
// matches only when all of them agree; columns must not be empty, since the first is read
// unchecked.
Link& linkOn(ReportDefinition& d, const QString& from, const QString& to, std::initializer_list<const char*> columns,
             Join join)
{
    auto it = columns.begin();
    Link& l = d.link(from, QLatin1String(*it), to, QLatin1String(*it), join);
    for (++it; it != columns.end(); ++it) {
        l.fromColumns << QLatin1String(*it);
        l.toColumns << QLatin1String(*it);
    }
    return l;
}

// The chain that makes a line stays inner: the project, its floor, the work on the floor,
// the line. Everything that only describes a line is joined outward, so that a line
// whose material, labour, floor name, work, type, category, contractor or quote is
// missing still prints and counts.
void tablesOf(ReportDefinition& d, const Kind& k, const Names& n)
{
    // The estimate alone reads categories and project rates; the book alone reads tenders,
    // contractors and quotes.
    const bool est = k.source == Source::Estimate;
    d.table(QStringLiteral("Projects"));
    d.table(QStringLiteral("Project Sections"));
    d.table(QStringLiteral("Sections"));
    d.table(est ? QStringLiteral("Project Works") : QStringLiteral("Project Works1"));
    d.table(QStringLiteral("Works"));
    d.table(QStringLiteral("Work Types"));
    if (est) d.table(QStringLiteral("WCats"));
    d.table(n.lines);
    d.table(n.master);
    if (est) {
        d.table(n.rates);
    } else {
        d.table(QStringLiteral("PTenders"));
        d.table(QStringLiteral("Contractors"));
        // The book's quotes come through kOneQuote, one row for each project, contractor, work and
        // floor, so the four-column link below finds at most one quote for each work on a floor.
        d.table(QStringLiteral("PTRates")).rows = kOneQuote;
    }

    const QString sections = QStringLiteral("Project_Sections");
    linkOn(d, QStringLiteral("Projects"), sections, {"ProjectID"}, Join::Inner);
    linkOn(d, sections, n.works, {"ProjectID", "SectionID"}, Join::Inner);
    linkOn(d, n.works, n.lines, {"ProjectID", "SectionID", "WorkID"}, Join::Inner);
    // A floor whose Sections row is gone still prints, with an empty name.
    linkOn(d, sections, QStringLiteral("Sections"), {"SectionID"}, Join::KeepFrom);
    linkOn(d, n.works, QStringLiteral("Works"), {"WorkID"}, Join::KeepFrom);
    linkOn(d, QStringLiteral("Works"), QStringLiteral("Work_Types"), {"TypeID"}, Join::KeepFrom);
    if (est) linkOn(d, QStringLiteral("Work_Types"), QStringLiteral("WCats"), {"CatID"}, Join::KeepFrom);
    // the master straight from the line: a labour without a project wage still finds
    // its master wage
    d.link(n.lines, n.id, n.master, n.id, Join::KeepFrom);
    if (est) {
        // A project rate is matched on the project and the item together: ProjectID links first,
        // and the item column is added to both sides.
        Link& r = d.link(n.lines, QStringLiteral("ProjectID"), n.rates, QStringLiteral("ProjectID"), Join::KeepFrom);
        r.fromColumns << n.id;
        r.toColumns << n.id;
    } else {
        // The contractor is the one named on the work on the floor, not the one on the quote.
        linkOn(d, n.works, QStringLiteral("Contractors"), {"ContractorID"}, Join::KeepFrom);
        linkOn(d, n.works, QStringLiteral("PTRates"), {"ProjectID", "ContractorID", "WorkID", "SectionID"},
               Join::KeepFrom);
        // The tender's name comes through the quote's TenderID; when the tender row is gone, the
        // name prints empty while the quoted rate still shows.
        linkOn(d, QStringLiteral("PTRates"), QStringLiteral("PTenders"), {"ProjectID", "TenderID"}, Join::KeepFrom);
    }
}

void formulasOf(ReportDefinition& d, const Kind& k, const Names& n)
{
    // Quantity and Rate are the same expressions lineQuantity and lineRate return for this kind.
    d.formula(QStringLiteral("Quantity"), lineQuantity(k));
    d.formula(QStringLiteral("Rate"), lineRate(k));
    // Each line's amount is rounded as shown before any total adds it, so totals add the printed
    // amounts: 2.5 at 10.333 gives 25.83.
    d.formula(QStringLiteral("Amount"), QStringLiteral("RoundShown({@Quantity} * {@Rate}, 2)"));
    // a line whose master row is gone shows its number
    d.formula(QStringLiteral("Item"), QStringLiteral("if IsNull(%1) then '%2 ' & ToText(%3, '0') else %4")
                                          .arg(fld(n.master, n.id), n.itemWord, fld(n.lines, n.id),
                                               fld(n.master, "Desc")));
    // The work's own description on the floor, BDesc, when it is set and not empty; otherwise the
    // master's WorkName.
    d.formula(QStringLiteral("Work"), QStringLiteral("if IsNull(%1) or %1 = '' then %2 else %1")
                                          .arg(fld(n.works, "BDesc"), fld(QStringLiteral("Works"), "WorkName")));
}

// The estimate of materials per item gives "MATERIAL ESTIMATE - MATERIALWISE"; the book's labour
// summary gives "LABOUR CONSUMED - SUMMARY".
QString titleOf(const Kind& k, const Names& n)
{
    const QString what = k.source == Source::Estimate ? n.itemWords + QStringLiteral(" ESTIMATE")
                       : k.item == Item::Material   ? QStringLiteral("MATERIALS CONSUMED")
                                                    : QStringLiteral("LABOUR CONSUMED");
    const QString how = k.arrangement == Arrangement::PerItem ? n.itemWords + QStringLiteral("WISE")
                      : k.arrangement == Arrangement::PerWork ? QStringLiteral("WORKWISE")
                                                              : QStringLiteral("SUMMARY");
    return what + QStringLiteral(" - ") + how;
}

// A line's last three columns, and the date of a consumption.
const lists::Cell kQuantityCell{QStringLiteral("quantity"), QStringLiteral("{@Quantity}"), kFigure};
// perItem and perWork both end their lines with these three cells, in the same order.
const lists::Cell kRateCell{QStringLiteral("rate"), QStringLiteral("{@Rate}"), kFigure};
const lists::Cell kAmountCell{QStringLiteral("amount"), QStringLiteral("{@Amount}"), kFigure};

// The consumption date prints as day-month-year, e.g. 05-03-2021.
lists::Cell dateCell(const Names& n)
{
    return {QStringLiteral("date"), fld(n.lines, "CDate"), QStringLiteral("dd-MM-yyyy")};
}

// Sums over lines without a figure print empty, as those lines do.
void blankWhenNone(ReportDefinition& d, std::initializer_list<const char*> roles)
{
    // Every object of every section is checked, so only objects already made when this runs are
    // changed: it is called after the totals bands exist.
    for (Section& s : d.sections)
        for (ReportObject& o : s.objects)
            for (const char* r : roles)
                if (o.role == QLatin1String(r)) o.blankWhenZero = true;
}

// The project under the title.
void projectHeading(ReportDefinition& d)
{
    // The title band is made by listFrame, so this must run after a frame is built; definition
    // calls it last.
    Section* title = d.findSection(lists::kTitleBand);
    // The band grows to 1080 so the project name, placed at y 560 with height 300, ends at 860
    // inside it.
    title->height = 1080;
    title->field(QStringLiteral("projectName"), QRectF(0, 560, kA4Width, 300), QStringLiteral("{Projects.ProjectName}"),
                 face(10, true), Align::Centre)
        .canGrow = true;
}

std::vector<Column> perItem(ReportDefinition& d, const Kind& k, const Names& n)
{
    const bool est = k.source == Source::Estimate;
    // The fourth column is the work's quantity in the estimate, and the consumption date in the
    // book.
    const std::vector<Column> cols{{"Floor", 0, 1700, Align::Left},
                                   {"Sl No", 1700, 600, Align::Right},
                                   {"Work", 2300, 3466, Align::Left},
                                   {est ? "Work Quantity" : "Date", 5766, 1200, est ? Align::Right : Align::Left},
                                   {"Quantity", 6966, 1200, Align::Right},
                                   {"Rate", 8166, 1000, Align::Right},
                                   {"Amount", 9166, 1300, Align::Right}};
    // One group per material or labour, captioned by its name, or by the fallback from the Item
    // formula.
    docs::groupOn(d, fld(n.lines, n.id), QStringLiteral("{@Item}"));
    // Inside an item, lines run by floor, then by the work's serial number and WorkID, and in the
    // book then by date.
    d.sortBy(fld(QStringLiteral("Project_Sections"), "SectionID"));
    d.sortBy(fld(n.works, "SlNo"));
    d.sortBy(fld(n.works, "WorkID"));
    if (!est) d.sortBy(fld(n.lines, "CDate"));
    // The item's quantity and amount are summed at level 1, its group.
    d.total(QStringLiteral("ItemQuantity"), QStringLiteral("{@Quantity}"), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("ItemAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 1);
    lists::listFrame(d, {.title = titleOf(k, n), .columns = cols, .ruled = false, .footerLines = true},
                     {{QStringLiteral("floor"), QStringLiteral("{Sections.SectionName}")},
                      {QStringLiteral("slNo"), fld(n.works, "SlNo")},
                      {QStringLiteral("work"), QStringLiteral("{@Work}")},
                      est ? lists::Cell{QStringLiteral("workQuantity"), fld(n.works, "Quantity"), kFigure}
                          : dateCell(n),
                      kQuantityCell, kRateCell, kAmountCell});
    lists::groupHeading(d, 1,
                        {{QStringLiteral("item"), QStringLiteral("{@Item}"), 0, 6966},
                         {QStringLiteral("unit"), fld(n.master, "Unit"), 6966, 3500}});
    // The total cells sit under the columns at index 4, Quantity, and index 6, Amount.
    docs::groupTotals(d, 1, cols, QStringLiteral("Total"),
                      {{4, QStringLiteral("itemQuantity"), QStringLiteral("{#ItemQuantity}")},
                       {6, QStringLiteral("itemAmount"), QStringLiteral("{#ItemAmount}")}});
    // An item whose sums are zero prints its totals empty.
    blankWhenNone(d, {"itemQuantity", "itemAmount"});
    return cols;
}

std::vector<Column> perWork(ReportDefinition& d, const Kind& k, const Names& n)
{
    const bool est = k.source == Source::Estimate;
    const std::vector<Column> cols{{k.item == Item::Material ? "Material" : "Labour", 0, 4266, Align::Left},
                                   {"Unit", 4266, 900, Align::Left},
                                   {est ? "Per Unit" : "Date", 5166, 1200, est ? Align::Right : Align::Left},
                                   {"Quantity", 6366, 1300, Align::Right},
                                   {"Rate", 7666, 1200, Align::Right},
                                   {"Amount", 8866, 1600, Align::Right}};
    // Floors form level 1 and works level 2.
    docs::groupOn(d, fld(QStringLiteral("Project_Sections"), "SectionID"), QStringLiteral("{Sections.SectionName}"));
    // the works of a floor in the order of their serial numbers, each work a group of its own
    docs::groupOn(d, docs::workInSerialOrder(n.works), QStringLiteral("{@Work}"));
    // Inside a work, lines run by item, and in the book then by date.
    d.sortBy(fld(n.lines, n.id));
    if (!est) d.sortBy(fld(n.lines, "CDate"));
    // FloorAmount resets with each floor (level 1) and WorkAmount with each work (level 2).
    d.total(QStringLiteral("FloorAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("WorkAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 2);
    lists::listFrame(d, {.title = titleOf(k, n), .columns = cols, .ruled = false, .footerLines = true},
                     {{QStringLiteral("item"), QStringLiteral("{@Item}")},
                      {QStringLiteral("unit"), fld(n.master, "Unit")},
                      est ? lists::Cell{QStringLiteral("perUnit"), fld(n.lines, n.perUnit), QStringLiteral("0.000")}
                          : dateCell(n),
                      kQuantityCell, kRateCell, kAmountCell});
    lists::groupHeading(d, 1, {{QStringLiteral("floor"), QStringLiteral("{Sections.SectionName}"), 0, kA4Width}});
    // The third cell is text built from the work's quantity on the floor and the works master's
    // unit.
    Section& work = lists::groupHeading(
        d, 2,
        {{QStringLiteral("slNo"), fld(n.works, "SlNo"), 0, 700},
         {QStringLiteral("work"), QStringLiteral("{@Work}"), 700, 6200},
         {QStringLiteral("workQuantity"),
          QStringLiteral("'Quantity: ' & ToText(%1) & ' ' & %2").arg(fld(n.works, "Quantity"), fld(QStringLiteral("Works"), "Unit")),
          6900, 3566}});
    // Only the book adds this second row: the band grows by 260, and its fields sit at y 330 with
    // height 230.
    if (!est) {
        // who executes the work, and his quote for it
        work.height += 260;
        const FontSpec font = face(8, false, true);
        work.field(QStringLiteral("contractor"), QRectF(760, 330, 3900, 230),
                   QStringLiteral("'Contractor: ' & %1 & ' ' & {Contractors.CName}").arg(fld(n.works, "ContractorID")),
                   font);
        // The tender's number and name come from the quote picked for this work and contractor.
        work.field(QStringLiteral("tender"), QRectF(4700, 330, 3000, 230),
                   QStringLiteral("'Tender: ' & {PTRates.TenderID} & ' ' & {PTenders.TName}"), font);
        work.field(QStringLiteral("quoteRate"), QRectF(7760, 330, 2646, 230),
                   QStringLiteral("'Quoted Rate: ' & ToText({PTRates.QuoteRate})"), font);
    }
    // Both totals print under the Amount column, index 5.
    docs::groupTotals(d, 2, cols, QStringLiteral("Work Total"),
                      {{5, QStringLiteral("workAmount"), QStringLiteral("{#WorkAmount}")}});
    docs::groupTotals(d, 1, cols, QStringLiteral("Floor Total"),
                      {{5, QStringLiteral("floorAmount"), QStringLiteral("{#FloorAmount}")}});
    return cols;
}

// One line per material or labour, printed where its group ends.
std::vector<Column> summary(ReportDefinition& d, const Kind& k, const Names& n)
{
    const std::vector<Column> cols{{k.item == Item::Material ? "Material" : "Labour", 0, 5166, Align::Left},
                                   {"Unit", 5166, 1000, Align::Left},
                                   {"Quantity", 6166, 1400, Align::Right},
                                   {"Rate", 7566, 1300, Align::Right},
                                   {"Amount", 8866, 1600, Align::Right}};
    // One group per material or labour; the single line per item is printed in that group's
    // footer.
    docs::groupOn(d, fld(n.lines, n.id), QStringLiteral("{@Item}"));
    // whole totals, so that the item's amount is known where its group starts
    d.total(QStringLiteral("ItemQuantity"), QStringLiteral("{@Quantity}"), TotalOp::Sum, Scope::Group, 1, false);
    d.total(QStringLiteral("ItemAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 1, false);
    // the rate where one rate holds for every line
    d.total(QStringLiteral("LowRate"), QStringLiteral("{@Rate}"), TotalOp::Minimum, Scope::Group, 1, false);
    d.total(QStringLiteral("HighRate"), QStringLiteral("{@Rate}"), TotalOp::Maximum, Scope::Group, 1, false);
    // With rates 10 and 12, LowRate is 10 and HighRate 12, so ItemRate is left without a value and
    // the rate prints empty.
    d.formula(QStringLiteral("ItemRate"), QStringLiteral("if {#LowRate} = {#HighRate} then {#LowRate}"));
    // the summed quantity at that rate, as the line prints them; at several rates, the
    // lines' amounts added
    d.formula(QStringLiteral("ItemLineAmount"),
              QStringLiteral("if IsNull({@ItemRate}) then {#ItemAmount} else RoundShown({#ItemQuantity} * {@ItemRate}, 2)"));
    Section& line = lists::listFrame(
        d, {.title = titleOf(k, n), .columns = cols, .ruled = false, .footerLines = true},
        {{QStringLiteral("item"), QStringLiteral("{@Item}")},
         {QStringLiteral("unit"), fld(n.master, "Unit")},
         {QStringLiteral("quantity"), QStringLiteral("{#ItemQuantity}"), kFigure},
         {QStringLiteral("rate"), QStringLiteral("{@ItemRate}"), kFigure},
         {QStringLiteral("amount"), QStringLiteral("{@ItemLineAmount}"), kFigure}});
    // Moving the line band to group 1's footer prints one line per item, after all of its rows are
    // read.
    line.area = Area::GroupFooter;
    line.group = 1;
    // The rate joins the blanked roles, so an item at several rates shows no rate at all.
    blankWhenNone(d, {"quantity", "rate", "amount"});
    return cols;
}

} // namespace

QString lineQuantity(const Kind& k)
{
    const Names n = namesOf(k);
    // A book line's per-unit column holds the quantity consumed on it.
    if (k.source == Source::Book) return fld(n.lines, n.perUnit); // the quantity consumed on that line
    // In the estimate, 20 units of work at 0.5 per unit give a quantity of 10.
    return QStringLiteral("%1 * %2").arg(fld(n.works, "Quantity"), fld(n.lines, n.perUnit));
}

QString lineRate(const Kind& k)
{
    const Names n = namesOf(k);
    if (k.source == Source::Book) return fld(n.lines, n.rate);
    // the project's rate; the master's where the project has none
    return QStringLiteral("if IsNull(%1) then %2 else %3")
        .arg(fld(n.rates, n.id), fld(n.master, n.rate), fld(n.rates, n.rate));
}

ReportDefinition definition(const QString& name, const Kind& kind)
{
    // Tables and formulas come first, since each arrangement groups and totals on them;
    // projectHeading comes last because it needs the title band the frame makes.
    const Names n = namesOf(kind);
    ReportDefinition d;
    d.name = name;
    tablesOf(d, kind, n);
    formulasOf(d, kind, n);
    const std::vector<Column> cols = kind.arrangement == Arrangement::PerItem ? perItem(d, kind, n)
                                   : kind.arrangement == Arrangement::PerWork ? perWork(d, kind, n)
                                                                              : summary(d, kind, n);
    // Sampled once per change of group 1, the item, so each item's printed amount enters the total
    // once, not once per row.
    if (kind.arrangement == Arrangement::Summary)
        // the printed amounts added, one an item
        d.total(QStringLiteral("Total"), QStringLiteral("{@ItemLineAmount}"), TotalOp::Sum, Scope::Report, 0, false)
            .onChangeOf = 1;
    else
        d.total(QStringLiteral("Total"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Report);
    // The grand total prints under the last column, Amount, in each arrangement.
    docs::grandTotals(d, cols, QStringLiteral("Total"),
                      {{int(cols.size()) - 1, QStringLiteral("total"), QStringLiteral("{#Total}")}});
    projectHeading(d);
    return d;
}

} // namespace report::resources

// Only the book's reports set zoomFirst.
ResourceReportForm::ResourceReportForm(const char* name, ResourceReportDesign design)
    : ReportViewerForm(name, {.caption = design.caption,
                              .zoomFirst = design.kind.source == report::resources::Source::Book}),
      design_(std::move(design))
{
}

// Each call builds a new definition from the stored report name and kind.
std::unique_ptr<report::Report> ResourceReportForm::createReport()
{
    return std::make_unique<report::Report>(report::resources::definition(design_.report, design_.kind));
}

// The selection keeps only rows whose Projects.ProjectID equals the project chosen in the opener.
void ResourceReportForm::applySettings(report::Report& report)
{
    setSelectionAndFooters(report, report::Formula::equals(QStringLiteral("Projects.ProjectID"),
                                                           report::textValue(openerSelection().project)));
}

// Defines the default constructor of each named form: its class name as text, then its caption,
// its definition name and the source, item and arrangement of its kind.
#define RESOURCE_REPORT(Name, caption, definition, source, item, arrangement)                                  \
    Name::Name()                                                                                                \
        : ResourceReportForm(#Name, {QStringLiteral(caption), QStringLiteral(definition),                     \
                                     {report::resources::Source::source, report::resources::Item::item,       \
                                      report::resources::Arrangement::arrangement}})                         \
    {                                                                                                           \
    }

// Twelve forms, one for each of the two sources, two items and three arrangements.
RESOURCE_REPORT(frmCrProjectMaterials, "Material Estimate", "crProjectMaterials", Estimate, Material, PerItem)
RESOURCE_REPORT(frmCrProjectMaterialsW, "Material Estimate", "crProjectMaterialsW", Estimate, Material, PerWork)
RESOURCE_REPORT(frmCrProjectMaterialsB, "Material Estimate", "crProjectMaterialsB", Estimate, Material, Summary)
RESOURCE_REPORT(frmCrProjectLabours, "Labour Estimate", "crProjectLabours", Estimate, Labour, PerItem)
RESOURCE_REPORT(frmCrProjectLaboursW, "Labour Estimate", "crProjectLaboursW", Estimate, Labour, PerWork)
RESOURCE_REPORT(frmCrProjectLaboursB, "Labour Estimate", "crProjectLaboursB", Estimate, Labour, Summary)
RESOURCE_REPORT(frmCrMM, "Material Wise", "CrMM", Book, Material, PerItem)
RESOURCE_REPORT(frmCrMW, "Work wise", "CrMW", Book, Material, PerWork)
RESOURCE_REPORT(frmCrMS, "Summary", "CrMS", Book, Material, Summary)
RESOURCE_REPORT(frmCrLM, "Labourwise", "CrLM", Book, Labour, PerItem)
RESOURCE_REPORT(frmCrLW, "Work Wise", "CrLW", Book, Labour, PerWork)
RESOURCE_REPORT(frmCrLS, "Summary", "CrLS", Book, Labour, Summary)

#undef RESOURCE_REPORT
