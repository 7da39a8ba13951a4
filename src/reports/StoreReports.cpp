/*
 * Builds the report definitions for store documents: printed purchase requests, purchase orders
 * and receiving lists, account statements of orders or receptions grouped by supplier, and
 * statements of received lines grouped by material or by supplier. Each builder names its tables
 * and links each header to its project. It links headers to their lines on the document number
 * plus the project, lines to materials and headers to suppliers. It then passes columns and cells
 * to the docs and lists layout helpers. Line amounts come from lineAmount, registered as the
 * Amount formula. Totals sum that formula or a document's Net, and each total is placed by the
 * index of a column in the same vector.
 */
#include "reports/StoreReports.h"

#include "reports/DocumentLayout.h"

#include <algorithm>

namespace report::stores
{

using docs::Entry;
using docs::Figure;
using lists::Cell;

namespace
{

// Every date cell uses this day-month-year picture. kQty prints quantities, rates and amounts with
// thousands separators and two decimals.
const QString kDate = QStringLiteral("dd-MM-yyyy");
const QString kQty = QStringLiteral("#,##0.00");

// Builds a braced field reference from a table and a column, e.g. f("PO", "ONo") gives {PO.ONo}.
QString f(const char* table, const char* column)
{
    return QStringLiteral("{%1.%2}").arg(QLatin1String(table), QLatin1String(column));
}

// A link on a document's number and project together.
void linkLines(ReportDefinition& d, const QString& header, const QString& lines, const QString& key, Join join)
{
    // The document key is the link's first column pair, and ProjectID is appended as a second pair
    // on both sides. A line therefore joins its header only when both its number and its project
    // agree: line PurchaseID 12 of one project never attaches to reception 12 of another.
    Link& l = d.link(header, key, lines, key, join);
    l.fromColumns << QStringLiteral("ProjectID");
    l.toColumns << QStringLiteral("ProjectID");
}

// Receptions with their lines, materials and suppliers, a reception's line kept when its
// material or supplier row is gone.
ReportDefinition receptionLines(const QString& name, Join lines)
{
    ReportDefinition d;
    d.name = name;
    d.table(QStringLiteral("Projects"));
    d.table(QStringLiteral("Purchase"));
    d.table(QStringLiteral("Purchase Details"));
    d.table(QStringLiteral("Materials"));
    d.table(QStringLiteral("Suppliers"));
    // KeepTo keeps each reception even when no project row matches it.
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("Purchase"), QStringLiteral("ProjectID"),
           Join::KeepTo);
    // The caller chooses the join to lines. crPRec passes KeepFrom, so a reception with no lines
    // still prints its header. The statements pass Inner, so only receptions that have lines
    // appear.
    linkLines(d, QStringLiteral("Purchase"), QStringLiteral("Purchase_Details"), QStringLiteral("PurchaseID"), lines);
    d.link(QStringLiteral("Purchase_Details"), QStringLiteral("MaterialID"), QStringLiteral("Materials"),
           QStringLiteral("MaterialID"), Join::KeepFrom);
    d.link(QStringLiteral("Purchase"), QStringLiteral("SupplierID"), QStringLiteral("Suppliers"),
           QStringLiteral("SupplierID"), Join::KeepFrom);
    // Amount is registered here once, so the receiving list and both statements read every line's
    // amount as {@Amount}.
    d.formula(QStringLiteral("Amount"), lineAmount(QStringLiteral("Purchase_Details"), QStringLiteral("UnitPrice")));
    return d;
}

// A statement of documents (orders or receptions), one line each, by supplier.
ReportDefinition documentStatement(const QString& name, const QString& title, const QString& doc,
                                   const QString& dateColumn, const QString& idColumn, const std::vector<Column>& cols,
                                   const std::vector<Cell>& cells)
{
    ReportDefinition d;
    d.name = name;
    d.table(QStringLiteral("Projects"));
    d.table(doc);
    d.table(QStringLiteral("Suppliers"));
    // Documents are kept even with no matching project. Suppliers join KeepFrom, so a document
    // whose supplier row is missing is still listed.
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), doc, QStringLiteral("ProjectID"), Join::KeepTo);
    d.link(doc, QStringLiteral("SupplierID"), QStringLiteral("Suppliers"), QStringLiteral("SupplierID"), Join::KeepFrom);
    const QString supplier = QStringLiteral("{%1.SupplierID}").arg(doc);
    // A null supplier ID becomes an empty string, so every document without a supplier falls into
    // one group with an empty key. The group's caption is the supplier's name.
    docs::groupOn(d, QStringLiteral("if IsNull(%1) then '' else %1").arg(supplier), QStringLiteral("{Suppliers.CName}"));
    // Within a supplier these keys order documents by date, then project, then internal number.
    d.sortBy(QStringLiteral("{%1.%2}").arg(doc, dateColumn));
    d.sortBy(QStringLiteral("{%1.ProjectID}").arg(doc));
    d.sortBy(QStringLiteral("{%1.%2}").arg(doc, idColumn));
    // SupplierNet restarts for each level-1 group, the supplier. Net sums the documents' Net over
    // the whole report.
    d.total(QStringLiteral("SupplierNet"), QStringLiteral("{%1.Net}").arg(doc), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("Net"), QStringLiteral("{%1.Net}").arg(doc), TotalOp::Sum, Scope::Report);
    // The list is unruled and carries the organisation's footer lines. Both callers pass one cell
    // per column, in column order.
    lists::listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = true}, cells);
    lists::groupHeading(d, 1,
                        {{QStringLiteral("supplierID"), supplier, 0, 2000},
                         {QStringLiteral("supplierName"), QStringLiteral("{Suppliers.CName}"), 0, 8000,
                          QStringLiteral("supplierID")}});
    // The amount is always the last column, so its index is the count less one: 5 for the order
    // statement's six columns, 6 for the reception statement's seven.
    const int net = int(cols.size()) - 1;
    docs::groupTotals(d, 1, cols, QStringLiteral("Total"), {{net, QStringLiteral("supplierNet"), QStringLiteral("{#SupplierNet}")}});
    docs::grandTotals(d, cols, QStringLiteral("Grand Total"), {{net, QStringLiteral("net"), QStringLiteral("{#Net}")}});
    return d;
}

// A project's reception lines under a group (a material or a supplier), with the
// quantity where one unit holds, and the amount.
ReportDefinition receptionStatement(const QString& name, const QString& title, bool byMaterial)
{
    // With an Inner join to lines, receptions without lines drop out, so every group total is
    // built from actual lines.
    ReportDefinition d = receptionLines(name, Join::Inner);
    // In the material-wise layout the group already names the material, so Supplier takes its
    // place. The supplier-wise layout adds Material and Unit instead. Both place Quantity at 5366
    // and Amount at 8766. As in every layout here, the last column ends at 10466 (8766 + 1700), so
    // widening one column means narrowing another.
    const std::vector<Column> cols = byMaterial
        ? std::vector<Column>{{"Date", 0, 1100, Align::Left},
                              {"MR No", 1100, 1200, Align::Left},
                              {"Supplier", 2300, 3066, Align::Left},
                              {"Quantity", 5366, 1300, Align::Right},
                              {"Rate", 6666, 1200, Align::Right},
                              {"Tax (%)", 7866, 900, Align::Right},
                              {"Amount", 8766, 1700, Align::Right}}
        : std::vector<Column>{{"Date", 0, 1100, Align::Left},
                              {"MR No", 1100, 1200, Align::Left},
                              {"Material", 2300, 2466, Align::Left},
                              {"Unit", 4766, 600, Align::Left},
                              {"Quantity", 5366, 1300, Align::Right},
                              {"Rate", 6666, 1200, Align::Right},
                              {"Tax (%)", 7866, 900, Align::Right},
                              {"Amount", 8766, 1700, Align::Right}};
    // Cells are pushed in the order of cols, so each branch below adds exactly the cells its own
    // column set expects.
    std::vector<Cell> cells{{QStringLiteral("date"), f("Purchase", "PurchaseDate"), kDate},
                            {QStringLiteral("mrNo"), f("Purchase", "MRNo")}};
    if (byMaterial) {
        cells.push_back({QStringLiteral("supplier"), f("Suppliers", "CName")});
    } else {
        cells.push_back({QStringLiteral("material"), f("Materials", "Desc")});
        cells.push_back({QStringLiteral("unit"), f("Materials", "Unit")});
    }
    cells.push_back({QStringLiteral("quantity"), f("Purchase_Details", "Quantity"), kQty});
    cells.push_back({QStringLiteral("rate"), f("Purchase_Details", "UnitPrice"), kQty});
    cells.push_back({QStringLiteral("tax"), f("Purchase_Details", "Tax"), QStringLiteral("0.00")});
    cells.push_back({QStringLiteral("amount"), QStringLiteral("{@Amount}"), kQty});

    // Material-wise output groups on the material ID directly. Supplier-wise output maps a null
    // supplier to an empty key, as documentStatement does, and then sorts by material so one
    // material's lines sit together under each supplier.
    if (byMaterial) {
        docs::groupOn(d, f("Purchase_Details", "MaterialID"), QStringLiteral("{Materials.Desc}"));
    } else {
        docs::groupOn(d, QStringLiteral("if IsNull({Purchase.SupplierID}) then '' else {Purchase.SupplierID}"),
                      QStringLiteral("{Suppliers.CName}"));
        d.sortBy(f("Purchase_Details", "MaterialID"));
    }
    // Date, reception and line number come next, so a reception's lines stay together in entry
    // order.
    d.sortBy(f("Purchase", "PurchaseDate"));
    d.sortBy(f("Purchase", "PurchaseID"));
    d.sortBy(f("Purchase_Details", "SlNo"));
    // GroupAmount restarts with each level-1 group, while Amount runs over the whole report.
    d.total(QStringLiteral("GroupAmount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("Amount"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Report);
    lists::listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = true}, cells);
    // Amount is the last column: index 6 material-wise, 7 supplier-wise.
    const int amount = int(cols.size()) - 1;
    std::vector<Figure> groupFigures{{amount, QStringLiteral("groupAmount"), QStringLiteral("{#GroupAmount}")}};
    // Only material groups total the quantity, since all their lines share the material's unit: 40
    // bags and 25 bags give 65 bags. A supplier group could otherwise add bags to metres.
    if (byMaterial) {
        d.total(QStringLiteral("GroupQuantity"), f("Purchase_Details", "Quantity"), TotalOp::Sum, Scope::Group, 1);
        // Index 3 is Quantity in the material-wise columns. Inserting at the front keeps the
        // figures in column order, quantity before amount.
        groupFigures.insert(groupFigures.begin(),
                            {3, QStringLiteral("groupQuantity"), QStringLiteral("{#GroupQuantity}")});
        // The material heading prints the material ID, its description and its unit side by side.
        lists::groupHeading(d, 1,
                            {{QStringLiteral("materialID"), f("Purchase_Details", "MaterialID"), 0, 1100},
                             {QStringLiteral("material"), f("Materials", "Desc"), 1100, 5000},
                             {QStringLiteral("unit"), f("Materials", "Unit"), 6100, 1500}});
    } else {
        lists::groupHeading(d, 1,
                            {{QStringLiteral("supplierID"), f("Purchase", "SupplierID"), 0, 2000},
                             {QStringLiteral("supplierName"), f("Suppliers", "CName"), 0, 8000,
                              QStringLiteral("supplierID")}});
    }
    // Group totals print under their columns labelled Total. The grand total prints only the
    // amount.
    docs::groupTotals(d, 1, cols, QStringLiteral("Total"), groupFigures);
    docs::grandTotals(d, cols, QStringLiteral("Grand Total"), {{amount, QStringLiteral("amount"), QStringLiteral("{#Amount}")}});
    return d;
}

} // namespace

// Multiplies the quantity by the rate raised by the tax percentage: Quantity 10, rate 50 and Tax 5
// give 10 * (5 * 50 * 0.01 + 50) = 10 * 52.5 = 525. The rate column is a parameter, so any lines
// table with Quantity and Tax columns can use this.
QString lineAmount(const QString& table, const QString& rate)
{
    return QStringLiteral("{%1.Quantity} * ({%1.Tax} * {%1.%2} * 0.01 + {%1.%2})").arg(table, rate);
}

// Prints one purchase request: header fields above one line per requested material, with its
// required date and its estimated and earlier quantities.
ReportDefinition crPReq()
{
    ReportDefinition d;
    d.name = QStringLiteral("crPReq");
    d.table(QStringLiteral("Projects"));
    d.table(QStringLiteral("PReq"));
    d.table(QStringLiteral("PReq Details"));
    d.table(QStringLiteral("Materials"));
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("PReq"), QStringLiteral("ProjectID"),
           Join::KeepTo);
    // KeepFrom keeps a request with no lines, which then yields a single row whose line fields are
    // null.
    linkLines(d, QStringLiteral("PReq"), QStringLiteral("PReq_Details"), QStringLiteral("PReqID"), Join::KeepFrom);
    d.link(QStringLiteral("PReq_Details"), QStringLiteral("MaterialID"), QStringLiteral("Materials"),
           QStringLiteral("MaterialID"), Join::KeepFrom);
    d.sortBy(f("PReq_Details", "SlNo"));
    // The last argument holds exactly on that lineless row, where SlNo is null.
    docs::documentFrame(d, QStringLiteral("PURCHASE REQUEST"),
                        {{"Request No:", QStringLiteral("rNo"), f("PReq", "RNo")},
                         {"Date:", QStringLiteral("reqDate"), f("PReq", "PReqDate"), kDate},
                         {"Project:", QStringLiteral("project"), f("PReq", "ProjectID")},
                         {"Required by:", QStringLiteral("requiredDate"), f("PReq", "RequiredDate"), kDate},
                         {"Internal No:", QStringLiteral("reqID"), f("PReq", "PReqID")},
                         {"Remarks:", QStringLiteral("remarks"), f("PReq", "REM")}},
                        {{"Sl No", 0, 700, Align::Right},
                         {"Material", 700, 3566, Align::Left},
                         {"Unit", 4266, 800, Align::Left},
                         {"Quantity", 5066, 1300, Align::Right},
                         {"Required Date", 6366, 1300, Align::Left},
                         {"Estimated", 7666, 1400, Align::Right},
                         {"Earlier", 9066, 1400, Align::Right}},
                        {{QStringLiteral("slNo"), f("PReq_Details", "SlNo")},
                         {QStringLiteral("material"), f("Materials", "Desc")},
                         {QStringLiteral("unit"), f("Materials", "Unit")},
                         {QStringLiteral("quantity"), f("PReq_Details", "Quantity"), kQty},
                         {QStringLiteral("lineDate"), f("PReq_Details", "ReqDate"), kDate},
                         {QStringLiteral("qtyEst"), f("PReq_Details", "QtyEst"), kQty},
                         {QStringLiteral("qtyPre"), f("PReq_Details", "QtyPre"), kQty}},
                        QStringLiteral("IsNull({PReq_Details.SlNo})"));
    return d;
}

// Prints one purchase order addressed to its supplier, with priced lines, a total, the order's
// remarks as terms, and a hidden letterhead band.
ReportDefinition crPO()
{
    ReportDefinition d;
    d.name = QStringLiteral("crPO");
    d.table(QStringLiteral("Projects"));
    d.table(QStringLiteral("PO"));
    d.table(QStringLiteral("PO Details"));
    d.table(QStringLiteral("Suppliers"));
    d.table(QStringLiteral("Materials"));
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("PO"), QStringLiteral("ProjectID"),
           Join::KeepTo);
    linkLines(d, QStringLiteral("PO"), QStringLiteral("PO_Details"), QStringLiteral("POID"), Join::KeepFrom);
    d.link(QStringLiteral("PO"), QStringLiteral("SupplierID"), QStringLiteral("Suppliers"), QStringLiteral("SupplierID"),
           Join::KeepFrom);
    d.link(QStringLiteral("PO_Details"), QStringLiteral("MaterialID"), QStringLiteral("Materials"),
           QStringLiteral("MaterialID"), Join::KeepFrom);
    d.formula(QStringLiteral("Amount"), lineAmount(QStringLiteral("PO_Details"), QStringLiteral("UnitPrice")));
    d.sortBy(f("PO_Details", "SlNo"));
    // Total sums every line's Amount over the order and prints under column 6, Amount.
    d.total(QStringLiteral("Total"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Report);
    const std::vector<Column> cols{{"Sl No", 0, 600, Align::Right},
                                   {"Material", 600, 3366, Align::Left},
                                   {"Unit", 3966, 800, Align::Left},
                                   {"Quantity", 4766, 1200, Align::Right},
                                   {"Rate", 5966, 1300, Align::Right},
                                   {"Tax (%)", 7266, 900, Align::Right},
                                   {"Amount", 8166, 2300, Align::Right}};
    // Fields with an empty label continue the supplier's address block: the address, then city and
    // PIN joined by a space, then the supplier ID.
    docs::documentFrame(d, QStringLiteral("PURCHASE ORDER"),
                        {{"To:", QStringLiteral("supplierName"), f("Suppliers", "CName")},
                         {"Order No:", QStringLiteral("oNo"), f("PO", "ONo")},
                         {"", QStringLiteral("address"), f("Suppliers", "Address")},
                         {"Date:", QStringLiteral("poDate"), f("PO", "PODate"), kDate},
                         {"", QStringLiteral("city"), QStringLiteral("{Suppliers.City} & ' ' & {Suppliers.PIN}")},
                         {"Project:", QStringLiteral("project"), f("PO", "ProjectID")},
                         {"", QStringLiteral("supplierID"), f("PO", "SupplierID")},
                         {"Request No:", QStringLiteral("prNo"), f("PO", "PRNo")}},
                        cols,
                        {{QStringLiteral("slNo"), f("PO_Details", "SlNo")},
                         {QStringLiteral("material"), f("Materials", "Desc")},
                         {QStringLiteral("unit"), f("Materials", "Unit")},
                         {QStringLiteral("quantity"), f("PO_Details", "Quantity"), kQty},
                         {QStringLiteral("rate"), f("PO_Details", "UnitPrice"), kQty},
                         {QStringLiteral("tax"), f("PO_Details", "Tax"), QStringLiteral("0.00")},
                         {QStringLiteral("amount"), QStringLiteral("{@Amount}"), kQty}},
                        QStringLiteral("IsNull({PO_Details.SlNo})"));
    docs::grandTotals(d, cols, QStringLiteral("Total"), {{6, QStringLiteral("total"), QStringLiteral("{#Total}")}});
    // The end band built by the helpers is looked up by name. It grows to 1000 to hold the terms
    // 500 below its top. canGrow lets long remarks take more lines.
    Section* end = d.findSection(lists::kEndBand);
    end->height = 1000;
    end->text(QStringLiteral("termsLabel"), QRectF(60, 500, 1500, 230), QStringLiteral("Terms:"), face(8, true));
    end->field(QStringLiteral("terms"), QRectF(1600, 500, 8800, 230), f("PO", "REM"), face(8)).canGrow = true;

    // letterhead paper carries the organisation's heading: blank space in its place
    Section& letterhead = d.section(docs::kLetterheadBand, Area::ReportHeader, 1800);
    // The band is hidden. The rotate moves the last section, this band just added, ahead of every
    // other section.
    letterhead.visible = false;
    std::rotate(d.sections.begin(), d.sections.end() - 1, d.sections.end()); // first of the report header
    return d;
}

ReportDefinition crPRec()
{
    // With KeepFrom a reception without lines still prints its header. Lines missing a material or
    // supplier are kept too.
    ReportDefinition d = receptionLines(QStringLiteral("crPRec"), Join::KeepFrom);
    d.sortBy(f("Purchase_Details", "SlNo"));
    // Total sums {@Amount} over all of the reception's lines.
    d.total(QStringLiteral("Total"), QStringLiteral("{@Amount}"), TotalOp::Sum, Scope::Report);
    const std::vector<Column> cols{{"Sl No", 0, 600, Align::Right},
                                   {"Material", 600, 2700, Align::Left},
                                   {"Unit", 3300, 600, Align::Left},
                                   {"Requested", 3900, 1000, Align::Right},
                                   {"Received Before", 4900, 1000, Align::Right},
                                   {"Now Received", 5900, 1000, Align::Right},
                                   {"Rate", 6900, 1000, Align::Right},
                                   {"Tax (%)", 7900, 700, Align::Right},
                                   {"Amount", 8600, 1866, Align::Right}};
    // Requested, Received Before and Now Received come from QtyReq, QtyPre and Quantity. Only Now
    // Received enters the amount.
    docs::documentFrame(d, QStringLiteral("RECEIVING LIST"),
                        {{"MR No:", QStringLiteral("mrNo"), f("Purchase", "MRNo")},
                         {"Date:", QStringLiteral("recDate"), f("Purchase", "PurchaseDate"), kDate},
                         {"Project:", QStringLiteral("project"), f("Purchase", "ProjectID")},
                         {"Order No:", QStringLiteral("order"), f("Purchase", "POID")},
                         {"Supplier:", QStringLiteral("supplierName"), f("Suppliers", "CName")},
                         {"Invoice No:", QStringLiteral("invoice"), f("Purchase", "InvoiceNo")},
                         {"Supplier ID:", QStringLiteral("supplierID"), f("Purchase", "SupplierID")},
                         {"Challan No:", QStringLiteral("challan"), f("Purchase", "DCNo")}},
                        cols,
                        {{QStringLiteral("slNo"), f("Purchase_Details", "SlNo")},
                         {QStringLiteral("material"), f("Materials", "Desc")},
                         {QStringLiteral("unit"), f("Materials", "Unit")},
                         {QStringLiteral("qtyReq"), f("Purchase_Details", "QtyReq"), kQty},
                         {QStringLiteral("qtyPre"), f("Purchase_Details", "QtyPre"), kQty},
                         {QStringLiteral("quantity"), f("Purchase_Details", "Quantity"), kQty},
                         {QStringLiteral("rate"), f("Purchase_Details", "UnitPrice"), kQty},
                         {QStringLiteral("tax"), f("Purchase_Details", "Tax"), QStringLiteral("0.00")},
                         {QStringLiteral("amount"), QStringLiteral("{@Amount}"), kQty}},
                        QStringLiteral("IsNull({Purchase_Details.SlNo})"));
    // Column 8 is Amount, the last of nine columns.
    docs::grandTotals(d, cols, QStringLiteral("Total"), {{8, QStringLiteral("total"), QStringLiteral("{#Total}")}});
    // The end band grows to 760. At 420 it gains a line labelled Invoice Amount that shows the
    // reception's recorded Net under the same Amount column, so the lines' computed total and the
    // invoice figure print one above the other.
    Section* end = d.findSection(lists::kEndBand);
    end->height = 760;
    docs::figureLine(*end, 420, cols, QStringLiteral("Invoice Amount"), QStringLiteral("netLabel"),
                     {{8, QStringLiteral("net"), f("Purchase", "Net")}});
    return d;
}

// Order statement: one line per order with its Net, grouped by supplier. The Supplier column
// prints the ID, while the group heading prints the name.
ReportDefinition crAcPO()
{
    return documentStatement(QStringLiteral("crAcPO"), QStringLiteral("ACCOUNT STATEMENT - PURCHASE ORDERS"),
                             QStringLiteral("PO"), QStringLiteral("PODate"), QStringLiteral("POID"),
                             {{"Date", 0, 1300, Align::Left},
                              {"Order No", 1300, 1600, Align::Left},
                              {"Internal No", 2900, 1100, Align::Right},
                              {"Project", 4000, 1800, Align::Left},
                              {"Supplier", 5800, 2366, Align::Left},
                              {"Amount", 8166, 2300, Align::Right}},
                             {{QStringLiteral("date"), f("PO", "PODate"), kDate},
                              {QStringLiteral("number"), f("PO", "ONo")},
                              {QStringLiteral("id"), f("PO", "POID")},
                              {QStringLiteral("project"), f("PO", "ProjectID")},
                              {QStringLiteral("supplier"), f("PO", "SupplierID")},
                              {QStringLiteral("amount"), f("PO", "Net"), kQty}});
}

// Reception statement: one line per reception with its order, invoice number and invoice Net,
// grouped by supplier.
ReportDefinition crAcPRec()
{
    return documentStatement(QStringLiteral("crAcPRec"), QStringLiteral("ACCOUNT STATEMENT - RECEPTIONS"),
                             QStringLiteral("Purchase"), QStringLiteral("PurchaseDate"), QStringLiteral("PurchaseID"),
                             {{"Date", 0, 1100, Align::Left},
                              {"MR No", 1100, 1300, Align::Left},
                              {"Order No", 2400, 1000, Align::Left},
                              {"Invoice No", 3400, 1400, Align::Left},
                              {"Project", 4800, 1600, Align::Left},
                              {"Supplier", 6400, 1866, Align::Left},
                              {"Invoice Amount", 8266, 2200, Align::Right}},
                             {{QStringLiteral("date"), f("Purchase", "PurchaseDate"), kDate},
                              {QStringLiteral("number"), f("Purchase", "MRNo")},
                              {QStringLiteral("order"), f("Purchase", "POID")},
                              {QStringLiteral("invoice"), f("Purchase", "InvoiceNo")},
                              {QStringLiteral("project"), f("Purchase", "ProjectID")},
                              {QStringLiteral("supplier"), f("Purchase", "SupplierID")},
                              {QStringLiteral("amount"), f("Purchase", "Net"), kQty}});
}

// Material-wise: received lines grouped per material with quantity and amount totals.
ReportDefinition crAcPMat()
{
    return receptionStatement(QStringLiteral("crAcPMat"), QStringLiteral("MATERIAL STATEMENT - MATERIALWISE"), true);
}

// Supplier-wise: received lines grouped per supplier with amount totals only.
ReportDefinition crAcPSup()
{
    return receptionStatement(QStringLiteral("crAcPSup"), QStringLiteral("MATERIAL STATEMENT - SUPPLIERWISE"), false);
}

} // namespace report::stores
