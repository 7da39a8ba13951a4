/*
 * Builds the report definitions for contract, sub-contract and additional bills, the payment
 * voucher, and the account statements of bills and payments. Each public function fills one
 * ReportDefinition with its tables, the links between them, sort keys, groups and totals, and then
 * the page frame and cells through the shared docs and lists builders. The three bill documents
 * share billDocument, which links a bill to its project, lines, contractor and floor and lays a
 * foot of this-bill and earlier-bills figures under the lines. The three bill statements share
 * billStatement, which groups bills and sums Tot and Net per group and over the report. Every
 * field formula is a "{table.column}" string built by f.
 */
#include "reports/BillReports.h"

#include "reports/DocumentLayout.h"

#include <algorithm>

namespace report::bills
{

using docs::Entry;
using docs::Figure;
using lists::Cell;

namespace
{

// The date format for every date field, and the money format (thousands separators, two decimals)
// for amounts and quantities.
const QString kDate = QStringLiteral("dd-MM-yyyy");
const QString kMoney = QStringLiteral("#,##0.00");

// Builds a field reference in the report's formula syntax: f("CB", "Tot") gives "{CB.Tot}". The
// builders below write every formula that names a column this way.
QString f(const QString& table, const char* column)
{
    return QStringLiteral("{%1.%2}").arg(table, QLatin1String(column));
}

// A link on a number and the project together.
void linkInProject(ReportDefinition& d, const QString& from, const QString& to, const QString& key, Join join)
{
    // Both sides also add ProjectID to the link's columns, so a line joins a bill only when its
    // key and its project both match the bill's.
    Link& l = d.link(from, key, to, key, join);
    l.fromColumns << QStringLiteral("ProjectID");
    l.toColumns << QStringLiteral("ProjectID");
}

// A bill's figure in the foot: this bill's and the earlier bills' sums, with a percentage
// where the bill keeps one.
struct FootRow {
    // What the foot row prints before its figures, in the label column.
    const char* label;
    // The bill's column holding this bill's figure, printed under "This Bill". billFoot also
    // matches the value "Net" here to pick the closing row.
    const char* column;
    // The bill's column holding the sum over earlier bills, printed under "Earlier Bills".
    const char* earlier;
    // An optional percentage column, printed left of the figures with a percent sign; null leaves
    // the row without one.
    const char* percent = nullptr;
};

// Where every bill prints this bill's figures and the earlier bills' sums, its lines'
// amounts above them.
const Column kThisBill{"Present Amount", 7600, 1433, Align::Right};
// It starts where kThisBill ends: 7600 + 1433 = 9033.
const Column kEarlierBills{"Earlier Amount", 9033, 1433, Align::Right};

// The bill's foot under its lines: each figure of this bill in the present amounts'
// column and the sum over earlier bills in the earlier amounts'.
void billFoot(ReportDefinition& d, const QString& bill, const std::vector<FootRow>& rows)
{
    const Column& a = kThisBill;
    const Column& b = kEarlierBills;
    // The foot goes in the report's end band. Its height follows the row count: 120 above the
    // headings, 300 for the heading row, 250 per figure and 120 below. The nine contract rows give
    // 120 + 300 + 2250 + 120 = 2790.
    Section* end = d.findSection(lists::kEndBand);
    const double top = 120, row = 250;
    end->height = top + 300 + row * double(rows.size()) + 120;
    const FontSpec bold = face(8, true), plain = face(8);
    // The headings are right-aligned and inset 60 on each side of their columns, the same as the
    // figures under them, so each heading's right edge meets its figures.
    end->text(QStringLiteral("footHeading"), QRectF(a.x + 60, top, a.w - 120, 230), QStringLiteral("This Bill"), bold,
              Align::Right);
    end->text(QStringLiteral("footHeading"), QRectF(b.x + 60, top, b.w - 120, 230), QStringLiteral("Earlier Bills"), bold,
              Align::Right);
    double y = top + 300;
    for (const FootRow& r : rows) {
        // The Net row is found by its column name, not by its place in the list. It gets a rule 20
        // above it, running from the left edge of the present amounts to the page width, and it
        // prints in bold.
        const bool net = qstrcmp(r.column, "Net") == 0;
        if (net) end->line(QStringLiteral("rule"), std::min(a.x, b.x), y - 20, kA4Width, y - 20);
        end->text(QStringLiteral("footLabel"), QRectF(2000, y, 2500, 230), QString::fromLatin1(r.label),
                  net ? bold : plain);
        // The percentage sits at 4500 and its sign at 5700. The number is blank when zero, and the
        // sign formula gives '' for null or zero. So a TDS of 0 prints nothing there, while 2
        // prints "2.00" followed by "%".
        if (r.percent) {
            ReportObject& p = end->field(QStringLiteral("%1").arg(QLatin1String(r.percent)), QRectF(4500, y, 1200, 230),
                                         f(bill, r.percent), plain, Align::Right, QStringLiteral("0.00"));
            p.blankWhenZero = true;
            end->field(QStringLiteral("percentSign"), QRectF(5700, y, 300, 230),
                       QStringLiteral("if IsNull(%1) or %1 = 0 then '' else '%'").arg(f(bill, r.percent)), plain);
        }
        // Each figure is named after its column and formatted as money, inset 60 within its column
        // like the heading above it.
        end->field(QString::fromLatin1(r.column), QRectF(a.x + 60, y, a.w - 120, 230), f(bill, r.column),
                   net ? bold : plain, Align::Right, kMoney);
        end->field(QString::fromLatin1(r.earlier), QRectF(b.x + 60, y, b.w - 120, 230), f(bill, r.earlier),
                   net ? bold : plain, Align::Right, kMoney);
        // The rows step down 250 from 420, so the third row prints at 920.
        y += row;
    }
}

// A bill: its heading, its lines (a bill without lines prints its heading and foot),
// its foot. `headerTable` is the bill's table, `lines` its lines' alias.
ReportDefinition billDocument(const QString& name, const QString& title, const QString& bill, const QString& lines,
                              const QString& key, std::vector<Entry> heading, const std::vector<Column>& cols,
                              const std::vector<Cell>& cells, const std::vector<FootRow>& foot)
{
    ReportDefinition d;
    d.name = name;
    d.table(QStringLiteral("Projects"));
    d.table(bill);
    // The lines are referred to by an alias with an underscore, but the table is named with a
    // space. "CB_Details" maps to "CB Details", "SB_Details" to "SB Details", and any other alias
    // to "AB Details".
    d.table(lines == QStringLiteral("CB_Details")   ? QStringLiteral("CB Details")
            : lines == QStringLiteral("SB_Details") ? QStringLiteral("SB Details")
                                                    : QStringLiteral("AB Details"));
    d.table(QStringLiteral("Contractors"));
    // KeepTo keeps each bill row against Projects. The lines link is KeepFrom, so a bill with no
    // lines still yields one row, whose line columns are null.
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), bill, QStringLiteral("ProjectID"), Join::KeepTo);
    linkInProject(d, bill, lines, key, Join::KeepFrom);
    d.link(bill, QStringLiteral("ContractorID"), QStringLiteral("Contractors"), QStringLiteral("ContractorID"),
           Join::KeepFrom);
    d.table(QStringLiteral("Sections"));
    d.link(bill, QStringLiteral("SectionID"), QStringLiteral("Sections"), QStringLiteral("SectionID"), Join::KeepFrom);
    // Only contract and sub-contract lines are linked to Works. Additional bill lines carry their
    // own description and unit, which crAB prints.
    if (bill != QStringLiteral("AB")) {
        d.table(QStringLiteral("Works"));
        d.link(lines, QStringLiteral("WorkID"), QStringLiteral("Works"), QStringLiteral("WorkID"), Join::KeepFrom);
    }
    // The lines print in serial-number order.
    d.sortBy(f(lines, "SlNo"));
    // IsNull(SlNo) holds on exactly the one row that a bill without lines gets from the outer link
    // to its lines.
    docs::documentFrame(d, title, heading, cols, cells, QStringLiteral("IsNull(%1)").arg(f(lines, "SlNo")));
    billFoot(d, bill, foot);
    return d;
}

std::vector<Entry> billHeading(const QString& bill, const char* dateColumn)
{
    // There are six entries, each a label, a field name and a formula, with a format where one is
    // given. Only the date column differs between bill kinds; crCB appends its tender entries
    // after these.
    return {{"Project:", QStringLiteral("project"), f(bill, "ProjectID")},
            {"Bill No:", QStringLiteral("billNo"), f(bill, "BillNo")},
            {"Contractor:", QStringLiteral("contractor"), QStringLiteral("{Contractors.CName}")},
            {"Date:", QStringLiteral("billDate"), f(bill, dateColumn), kDate},
            {"Contractor ID:", QStringLiteral("contractorID"), f(bill, "ContractorID")},
            {"Floor:", QStringLiteral("floor"), QStringLiteral("{Sections.SectionName}")}};
}

// The lines of a contract or sub-contract bill.
const std::vector<Column> kWorkColumns{{"Sl No", 0, 600, Align::Right},
                                       {"Work", 600, 2600, Align::Left},
                                       {"Measured", 3200, 1100, Align::Right},
                                       {"Earlier Qty", 4300, 1100, Align::Right},
                                       {"Present Qty", 5400, 1100, Align::Right},
                                       {"Rate", 6500, 1100, Align::Right},
                                       kThisBill,
                                       kEarlierBills};

// A line's present amount is not stored: it is its quantity at its rate, rounded as the
// bill's line dialog rounds it, so that the amounts add up to the sub total.
std::vector<Cell> workCells(const QString& lines)
{
    // The amount is computed from the row's own quantity and rate. For example, 12.5 at 80.333
    // gives 1004.1625, which prints as 1004.16. amtPre is taken as stored.
    return {{QStringLiteral("slNo"), f(lines, "SlNo")},
            {QStringLiteral("work"), QStringLiteral("{Works.WorkName}")},
            {QStringLiteral("qtyMes"), f(lines, "QtyMes"), kMoney},
            {QStringLiteral("qtyPre"), f(lines, "QtyPre"), kMoney},
            {QStringLiteral("quantity"), f(lines, "Quantity"), kMoney},
            {QStringLiteral("rate"), f(lines, "Rate"), kMoney},
            {QStringLiteral("amount"), QStringLiteral("Round(%1 * %2, 2)").arg(f(lines, "Quantity"), f(lines, "Rate")),
             kMoney},
            {QStringLiteral("amtPre"), f(lines, "AmtPre"), kMoney}};
}

// These are the contract and sub-contract feet: nine rows, with percentages on TDS, Surcharge and
// Compensation only, and Net last.
const std::vector<FootRow> kContractFoot{{"Sub Total", "Tot", "TotPre"},
                                         {"TDS", "Tax", "TaxPre", "TDSper"},
                                         {"Surcharge", "SUR", "SURPre", "SURper"},
                                         {"Retention", "RT", "RTPre"},
                                         {"Compensation", "WC", "WCPre", "WCper"},
                                         {"Advance", "Advance", "AdvancePre"},
                                         {"Other Deductions", "DED", "DEDPre"},
                                         {"Additions", "Ad", "AdPre"},
                                         {"Net", "Net", "NetPre"}};

// A statement of bills, one line each with its floor and party, grouped by `groupField`
// with totals of Tot and Net.
ReportDefinition billStatement(const QString& name, const QString& title, const QString& bill, const char* dateColumn,
                               const QString& groupField, const QString& groupCaption)
{
    ReportDefinition d;
    d.name = name;
    d.table(QStringLiteral("Projects"));
    d.table(bill);
    d.table(QStringLiteral("Contractors"));
    d.table(QStringLiteral("Sections"));
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), bill, QStringLiteral("ProjectID"), Join::KeepTo);
    d.link(bill, QStringLiteral("ContractorID"), QStringLiteral("Contractors"), QStringLiteral("ContractorID"),
           Join::KeepFrom);
    d.link(bill, QStringLiteral("SectionID"), QStringLiteral("Sections"), QStringLiteral("SectionID"), Join::KeepFrom);
    // A null group value is replaced by '', so every bill without a tender or contractor falls
    // into the one group with the empty value.
    docs::groupOn(d, QStringLiteral("if IsNull(%1) then '' else %1").arg(groupField), groupCaption);
    // Sort keys are added in this order: date, then project, then the bill's ID. CB sorts by CBID;
    // SB and AB both sort by SBID.
    d.sortBy(f(bill, dateColumn));
    d.sortBy(f(bill, "ProjectID"));
    d.sortBy(f(bill, bill == QStringLiteral("CB") ? "CBID" : "SBID"));
    // GroupTot and GroupNet sum per level-1 group. Tot and Net sum over the whole report and feed
    // the grand totals.
    d.total(QStringLiteral("GroupTot"), f(bill, "Tot"), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("GroupNet"), f(bill, "Net"), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("Tot"), f(bill, "Tot"), TotalOp::Sum, Scope::Report);
    d.total(QStringLiteral("Net"), f(bill, "Net"), TotalOp::Sum, Scope::Report);
    const std::vector<Column> cols{{"Project", 0, 1300, Align::Left},   {"Bill No", 1300, 1100, Align::Left},
                                   {"Date", 2400, 1100, Align::Left},   {"Floor", 3500, 1500, Align::Left},
                                   {"Party", 5000, 2166, Align::Left},  {"Sub Total", 7166, 1650, Align::Right},
                                   {"Net", 8816, 1650, Align::Right}};
    // There are seven cells, one per column in the same order. The date takes the bill kind's date
    // column.
    lists::listFrame(d, {.title = title, .columns = cols, .ruled = false, .footerLines = true},
                     {{QStringLiteral("project"), f(bill, "ProjectID")},
                      {QStringLiteral("billNo"), f(bill, "BillNo")},
                      {QStringLiteral("date"), f(bill, dateColumn), kDate},
                      {QStringLiteral("floor"), QStringLiteral("{Sections.SectionName}")},
                      {QStringLiteral("party"), QStringLiteral("{Contractors.CName}")},
                      {QStringLiteral("tot"), f(bill, "Tot"), kMoney},
                      {QStringLiteral("net"), f(bill, "Net"), kMoney}});
    lists::groupHeading(d, 1,
                        {{QStringLiteral("groupID"), groupField, 0, 2000},
                         {QStringLiteral("groupName"), groupCaption, 0, 8000, QStringLiteral("groupID")}});
    // The figure indexes count the columns from 0, so 5 is "Sub Total" at 7166 and 6 is "Net" at
    // 8816. Each total thus prints under its column.
    docs::groupTotals(d, 1, cols, QStringLiteral("Total"),
                      {{5, QStringLiteral("groupTot"), QStringLiteral("{#GroupTot}")},
                       {6, QStringLiteral("groupNet"), QStringLiteral("{#GroupNet}")}});
    docs::grandTotals(d, cols, QStringLiteral("Grand Total"),
                      {{5, QStringLiteral("totalTot"), QStringLiteral("{#Tot}")},
                       {6, QStringLiteral("totalNet"), QStringLiteral("{#Net}")}});
    return d;
}

} // namespace

ReportDefinition crCB()
{
    const QString cb = QStringLiteral("CB");
    std::vector<Entry> heading = billHeading(cb, "CBDate");
    // With the two tender entries, the contract bill's heading has eight entries.
    heading.push_back({"Tender:", QStringLiteral("tender"), f(cb, "TenderID")});
    heading.push_back({"Tender Name:", QStringLiteral("tenderName"), QStringLiteral("{PTenders.TName}")});
    ReportDefinition d = billDocument(QStringLiteral("crCB"), QStringLiteral("CONTRACT BILL"), cb,
                                      QStringLiteral("CB_Details"), QStringLiteral("CBID"), heading, kWorkColumns,
                                      workCells(QStringLiteral("CB_Details")), kContractFoot);
    d.table(QStringLiteral("PTenders"));
    // The tender link matches on ProjectID and TenderID together. It is KeepFrom, so a bill whose
    // tender is not found still prints, with a blank tender name.
    Link& l = d.link(cb, QStringLiteral("ProjectID"), QStringLiteral("PTenders"), QStringLiteral("ProjectID"),
                     Join::KeepFrom);
    l.fromColumns << QStringLiteral("TenderID");
    l.toColumns << QStringLiteral("TenderID");
    return d;
}

ReportDefinition crSB()
{
    const QString sb = QStringLiteral("SB");
    return billDocument(QStringLiteral("crSB"), QStringLiteral("SUB-CONTRACT BILL"), sb, QStringLiteral("SB_Details"),
                        QStringLiteral("SBID"), billHeading(sb, "SBDate"), kWorkColumns,
                        workCells(QStringLiteral("SB_Details")), kContractFoot);
}

ReportDefinition crAB()
{
    const QString ab = QStringLiteral("AB"), lines = QStringLiteral("AB_Details");
    // Additional bills key on SBID and take their date from SBDate. Their line amounts are printed
    // as stored, not computed from quantity and rate. The six-row foot has no percentages, so the
    // end band is 120 + 300 + 1500 + 120 = 2040 high.
    return billDocument(QStringLiteral("crAB"), QStringLiteral("ADDITIONAL BILL"), ab, lines, QStringLiteral("SBID"),
                        billHeading(ab, "SBDate"),
                        // the amount where every bill prints this bill's
                        {{"Sl No", 0, 600, Align::Right},
                         {"Date", 600, 1100, Align::Left},
                         {"Description", 1700, 2500, Align::Left},
                         {"Unit", 4200, 700, Align::Left},
                         {"Quantity", 4900, 1000, Align::Right},
                         {"Rate", 5900, 1000, Align::Right},
                         {"Tax (%)", 6900, 700, Align::Right},
                         {"Amount", kThisBill.x, kThisBill.w, Align::Right}},
                        {{QStringLiteral("slNo"), f(lines, "SlNo")},
                         {QStringLiteral("lineDate"), f(lines, "Dt"), kDate},
                         {QStringLiteral("desc"), f(lines, "Desc")},
                         {QStringLiteral("unit"), f(lines, "Unit")},
                         {QStringLiteral("quantity"), f(lines, "Quantity"), kMoney},
                         {QStringLiteral("rate"), f(lines, "Rate"), kMoney},
                         {QStringLiteral("tax"), f(lines, "Tax"), QStringLiteral("0.00")},
                         {QStringLiteral("amount"), f(lines, "Amount"), kMoney}},
                        {{"Sub Total", "Tot", "TotPre"},
                         {"Tax", "Tax", "TaxPre"},
                         {"Retention", "RT", "RTPre"},
                         {"Other Deductions", "DED", "DEDPre"},
                         {"Additions", "Ad", "AdPre"},
                         {"Net", "Net", "NetPre"}});
}

ReportDefinition crPayments()
{
    // This builds one payment voucher: a heading of seven entries, one line of particulars with
    // the cash, cheque, discount and amount, and a fixed end band.
    ReportDefinition d;
    d.name = QStringLiteral("crPayments");
    d.table(QStringLiteral("Payments"));
    d.table(QStringLiteral("Projects"));
    d.link(QStringLiteral("Payments"), QStringLiteral("ProjectID"), QStringLiteral("Projects"), QStringLiteral("ProjectID"),
           Join::KeepFrom);
    const QString p = QStringLiteral("Payments");
    const std::vector<Column> cols{{"Particulars", 0, 4066, Align::Left},
                                   {"Cash", 4066, 1600, Align::Right},
                                   {"Cheque", 5666, 1600, Align::Right},
                                   {"Discount", 7266, 1600, Align::Right},
                                   {"Amount", 8866, 1600, Align::Right}};
    docs::documentFrame(d, QStringLiteral("PAYMENT VOUCHER"),
                        {{"Voucher No:", QStringLiteral("voucherNo"), f(p, "VoucherNo")},
                         {"Date:", QStringLiteral("date"), f(p, "Date"), kDate},
                         {"Project:", QStringLiteral("project"), f(p, "ProjectID")},
                         {"Project Name:", QStringLiteral("projectName"), QStringLiteral("{Projects.ProjectName}")},
                         {"Account:", QStringLiteral("category"), f(p, "AccountType")},
                         {"Account ID:", QStringLiteral("accountID"), f(p, "AccountID")},
                         {"Paid to:", QStringLiteral("name"), f(p, "CName")}},
                        cols,
                        {{QStringLiteral("particulars"), f(p, "Particulars")},
                         {QStringLiteral("cash"), f(p, "Cash"), kMoney},
                         {QStringLiteral("cheque"), f(p, "Cheque"), kMoney},
                         {QStringLiteral("discount"), f(p, "Discount"), kMoney},
                         {QStringLiteral("amount"), f(p, "Amount"), kMoney}});
    Section* end = d.findSection(lists::kEndBand);
    // The end band's 1300 holds the receipt text at 300, the signature rule at 1000 running to the
    // page width, and under the rule, at 1040, the receiver's caption on the right and "Authorised
    // by" on the left.
    end->height = 1300;
    end->text(QStringLiteral("receiptText"), QRectF(60, 300, 7000, 230),
              QStringLiteral("Received the amount above in full settlement."), face(8));
    end->line(QStringLiteral("signatureRule"), 7400, 1000, kA4Width, 1000);
    end->text(QStringLiteral("signature"), QRectF(7400, 1040, 3066, 230), QStringLiteral("Receiver's signature"), face(8),
              Align::Centre);
    end->text(QStringLiteral("authorised"), QRectF(60, 1040, 3000, 230), QStringLiteral("Authorised by"), face(8));
    return d;
}

ReportDefinition crAcCnt()
{
    // The contract statement is grouped by tender and captioned with the tender's name.
    ReportDefinition d = billStatement(QStringLiteral("crAcCnt"), QStringLiteral("ACCOUNT STATEMENT - CONTRACT BILLS"),
                                       QStringLiteral("CB"), "CBDate", QStringLiteral("{CB.TenderID}"),
                                       QStringLiteral("{PTenders.TName}"));
    // PTenders is added here, after billStatement, because only this statement's caption reads it.
    // Like crCB, it links on ProjectID and TenderID with KeepFrom.
    d.table(QStringLiteral("PTenders"));
    Link& l = d.link(QStringLiteral("CB"), QStringLiteral("ProjectID"), QStringLiteral("PTenders"),
                     QStringLiteral("ProjectID"), Join::KeepFrom);
    l.fromColumns << QStringLiteral("TenderID");
    l.toColumns << QStringLiteral("TenderID");
    return d;
}

ReportDefinition crAcSCnt()
{
    // The sub-contract statement is grouped by contractor ID and captioned with the contractor's
    // name.
    return billStatement(QStringLiteral("crAcSCnt"), QStringLiteral("ACCOUNT STATEMENT - SUB-CONTRACT BILLS"),
                         QStringLiteral("SB"), "SBDate", QStringLiteral("{SB.ContractorID}"),
                         QStringLiteral("{Contractors.CName}"));
}

ReportDefinition crAcAB()
{
    // The additional bills statement is grouped by contractor like the sub-contract one.
    // billStatement sorts it by SBID because its bill table is not "CB".
    return billStatement(QStringLiteral("crAcAB"), QStringLiteral("ACCOUNT STATEMENT - ADDITIONAL BILLS"),
                         QStringLiteral("AB"), "SBDate", QStringLiteral("{AB.ContractorID}"),
                         QStringLiteral("{Contractors.CName}"));
}

ReportDefinition crAcABQty()
{
    ReportDefinition d;
    d.name = QStringLiteral("crAcABQty");
    d.table(QStringLiteral("Projects"));
    d.table(QStringLiteral("AB"));
    d.table(QStringLiteral("AB Details"));
    d.link(QStringLiteral("Projects"), QStringLiteral("ProjectID"), QStringLiteral("AB"), QStringLiteral("ProjectID"),
           Join::KeepTo);
    // This link is Inner, unlike billDocument's KeepFrom, so a bill without lines leaves no row
    // and no group here.
    linkInProject(d, QStringLiteral("AB"), QStringLiteral("AB_Details"), QStringLiteral("SBID"), Join::Inner);
    // There is one group per bill, keyed by SBID and captioned with its bill number. Within a
    // bill, the lines sort by serial number.
    docs::groupOn(d, QStringLiteral("{AB.SBID}"), QStringLiteral("{AB.BillNo}"));
    d.sortBy(QStringLiteral("{AB_Details.SlNo}"));
    // BillAmount sums the line amounts of one bill. Amount sums them over every bill in the
    // report.
    d.total(QStringLiteral("BillAmount"), QStringLiteral("{AB_Details.Amount}"), TotalOp::Sum, Scope::Group, 1);
    d.total(QStringLiteral("Amount"), QStringLiteral("{AB_Details.Amount}"), TotalOp::Sum, Scope::Report);
    const std::vector<Column> cols{{"Sl No", 0, 600, Align::Right},      {"Date", 600, 1100, Align::Left},
                                   {"Description", 1700, 3100, Align::Left}, {"Unit", 4800, 800, Align::Left},
                                   {"Quantity", 5600, 1200, Align::Right}, {"Rate", 6800, 1200, Align::Right},
                                   {"Tax (%)", 8000, 800, Align::Right},   {"Amount", 8800, 1666, Align::Right}};
    const QString l = QStringLiteral("AB_Details");
    lists::listFrame(d,
                     {.title = QStringLiteral("ADDITIONAL BILLS - ITEMWISE"), .columns = cols, .ruled = false,
                      .footerLines = true},
                     {{QStringLiteral("slNo"), f(l, "SlNo")},
                      {QStringLiteral("lineDate"), f(l, "Dt"), kDate},
                      {QStringLiteral("desc"), f(l, "Desc")},
                      {QStringLiteral("unit"), f(l, "Unit")},
                      {QStringLiteral("quantity"), f(l, "Quantity"), kMoney},
                      {QStringLiteral("rate"), f(l, "Rate"), kMoney},
                      {QStringLiteral("tax"), f(l, "Tax"), QStringLiteral("0.00")},
                      {QStringLiteral("amount"), f(l, "Amount"), kMoney}});
    // The bill's heading row reads "Bill " and the number, the date formatted as day-month-year,
    // the contractor and the project, across 0 to 8000.
    lists::groupHeading(d, 1,
                        {{QStringLiteral("billNo"), QStringLiteral("'Bill ' & {AB.BillNo}"), 0, 2400},
                         {QStringLiteral("billDate"), QStringLiteral("ToText({AB.SBDate}, 'dd-MM-yyyy')"), 2400, 1600},
                         {QStringLiteral("contractorID"), QStringLiteral("{AB.ContractorID}"), 4000, 2000},
                         {QStringLiteral("project"), QStringLiteral("{AB.ProjectID}"), 6000, 2000}});
    // Index 7 is the Amount column at 8800, so both totals print under the line amounts.
    docs::groupTotals(d, 1, cols, QStringLiteral("Total"),
                      {{7, QStringLiteral("billAmount"), QStringLiteral("{#BillAmount}")}});
    docs::grandTotals(d, cols, QStringLiteral("Grand Total"),
                      {{7, QStringLiteral("totalAmount"), QStringLiteral("{#Amount}")}});
    return d;
}

ReportDefinition crAcPayments()
{
    ReportDefinition d;
    d.name = QStringLiteral("crAcPayments");
    d.table(QStringLiteral("Payments"));
    d.table(QStringLiteral("Projects"));
    d.link(QStringLiteral("Payments"), QStringLiteral("ProjectID"), QStringLiteral("Projects"), QStringLiteral("ProjectID"),
           Join::KeepFrom);
    const QString p = QStringLiteral("Payments");
    // There are two group levels: the account type first (level 1), then the account ID captioned
    // with the name (level 2). The level numbers in the totals, headings and group totals below
    // follow this order.
    docs::groupOn(d, QStringLiteral("{Payments.AccountType}"), QStringLiteral("{Payments.AccountType}"));
    docs::groupOn(d, QStringLiteral("{Payments.AccountID}"), QStringLiteral("{Payments.CName}"));
    // Within an account, payments sort by date, then by voucher number.
    d.sortBy(f(p, "Date"));
    d.sortBy(f(p, "VoucherNo"));
    // This makes nine totals. Each of Cash, Cheque and Amount is summed per account type
    // ("Category"), per account ("Account") and over the report ("All"). The names are built as,
    // for example, "CategoryCash", "AccountCheque" and "AllAmount".
    for (const char* c : {"Cash", "Cheque", "Amount"}) {
        const QString name = QString::fromLatin1(c);
        d.total(QStringLiteral("Category") + name, f(p, c), TotalOp::Sum, Scope::Group, 1);
        d.total(QStringLiteral("Account") + name, f(p, c), TotalOp::Sum, Scope::Group, 2);
        d.total(QStringLiteral("All") + name, f(p, c), TotalOp::Sum, Scope::Report);
    }
    const std::vector<Column> cols{{"Voucher No", 0, 1200, Align::Right},  {"Date", 1200, 1050, Align::Left},
                                   {"Name", 2250, 2050, Align::Left},       {"Particulars", 4300, 2066, Align::Left},
                                   {"Cash", 6366, 1350, Align::Right},      {"Cheque", 7716, 1350, Align::Right},
                                   {"Amount", 9066, 1400, Align::Right}};
    lists::listFrame(d,
                     {.title = QStringLiteral("ACCOUNT STATEMENT - PAYMENTS"), .columns = cols, .ruled = false,
                      .footerLines = true},
                     {{QStringLiteral("voucherNo"), f(p, "VoucherNo")},
                      {QStringLiteral("date"), f(p, "Date"), kDate},
                      {QStringLiteral("name"), f(p, "CName")},
                      {QStringLiteral("particulars"), f(p, "Particulars")},
                      {QStringLiteral("cash"), f(p, "Cash"), kMoney},
                      {QStringLiteral("cheque"), f(p, "Cheque"), kMoney},
                      {QStringLiteral("amount"), f(p, "Amount"), kMoney}});
    lists::groupHeading(d, 1, {{QStringLiteral("category"), f(p, "AccountType"), 0, 8000}});
    lists::groupHeading(d, 2,
                        {{QStringLiteral("accountID"), f(p, "AccountID"), 0, 2000},
                         {QStringLiteral("accountName"), f(p, "CName"), 0, 8000, QStringLiteral("accountID")}},
                        true);
    // Maps a total's prefix and a field role to three figures at columns 4, 5 and 6 (Cash, Cheque,
    // Amount). For example, figures("Account", "account") names accountCash and reads
    // {#AccountCash}.
    const auto figures = [](const QString& scope, const QString& role) {
        return std::vector<Figure>{{4, role + QStringLiteral("Cash"), QStringLiteral("{#%1Cash}").arg(scope)},
                                   {5, role + QStringLiteral("Cheque"), QStringLiteral("{#%1Cheque}").arg(scope)},
                                   {6, role + QStringLiteral("Amount"), QStringLiteral("{#%1Amount}").arg(scope)}};
    };
    // The account's totals close each level-2 group. The account type's totals, under "Category
    // Total", close each level-1 group.
    docs::groupTotals(d, 2, cols, QStringLiteral("Total"), figures(QStringLiteral("Account"), QStringLiteral("account")));
    docs::groupTotals(d, 1, cols, QStringLiteral("Category Total"),
                      figures(QStringLiteral("Category"), QStringLiteral("category")));
    // The grand totals read the report-wide "All" sums into the same three columns.
    docs::grandTotals(d, cols, QStringLiteral("Grand Total"), figures(QStringLiteral("All"), QStringLiteral("all")));
    return d;
}

} // namespace report::bills
