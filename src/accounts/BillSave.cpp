/*
 * Builds the bill's save dialog. The constructor builds the header and line insert statements from
 * the kind's tables and date column, adding TenderID where the numbering names a tender party. It
 * wires the percentage boxes to recompute their amounts and the amount boxes to redisplay the net.
 * Form_Activate dates the bill today and shows the sub total and net from the owning bill form's
 * grid. write stores the header with the current amounts and the summed amounts of earlier bills,
 * then one line per kept grid row, each billed quantity checked against the measured work read
 * again. A database error on billno is reported at the bill number box; any other failure goes to
 * the base.
 */
#include "accounts/BillSave.h"

#include "accounts/BillForm.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <cmath>
#include <stdexcept>

using namespace ui;
using base::numText;
using base::val;

namespace accounts {

namespace {

// One "?" per column, so the values write passes must follow the column list's order exactly;
// three columns give "values (?, ?, ?)".
QString insertInto(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into [%1] (%2) values (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

BillSave::BillSave(const char* name, BillSaveKind kind) : BillNumberSave(name, kind.numbering), kind_(std::move(kind))
{
    // The header's columns and write's header values must match one to one: id, billno, login,
    // project, floor, contractor, TenderID when the numbering has a tender party, the date, twelve
    // current figures, the remarks, then nine earlier sums.
    const bool tender = kind_.numbering.tenderParty;
    QStringList header{kind_.numbering.idColumn, QStringLiteral("billno"), QStringLiteral("login"),
                       QStringLiteral("ProjectID"), QStringLiteral("SectionID"), QStringLiteral("ContractorID")};
    if (tender)
        header << QStringLiteral("TenderID");
    header << kind_.dateColumn;
    // The TDS amount is stored under Tax and the surcharge box txtST under SUR; the nine Pre
    // columns take the earlier bills' sums in the order of the first nine.
    for (const char* c : {"Tot", "DED", "Tax", "RT", "Net", "Ad", "SUR", "Advance", "WC", "TDSper", "SURper", "WCper",
                          "rem", "TotPre", "DEDPre", "TaxPre", "RTPre", "NetPre", "AdPre", "SURPre", "AdvancePre",
                          "WCPre"})
        header << QString::fromLatin1(c);
    insertHeader_ = insertInto(kind_.numbering.table, header);
    // Mirrors write's line values: project, optional tender, bill id, serial, work, measured,
    // billed before, quantity, rate, the quantity and rate again, amount before.
    QStringList line{QStringLiteral("ProjectID")};
    if (tender)
        line << QStringLiteral("TenderID");
    line << kind_.numbering.idColumn;
    for (const char* c : {"SlNo", "WorkID", "QtyMes", "QtyPre", "Quantity", "Rate", "RQuantity", "RRate", "AmtPre"})
        line << QString::fromLatin1(c);
    insertLine_ = insertInto(kind_.details, line);

    // Each percentage box recomputes its own amount box; txtTDSper also recomputes the surcharge.
    txtTDSper.Change = on(&BillSave::txtTDSper_Change);
    txtSURper.Change = on(&BillSave::txtSURper_Change);
    txtRTper.Change = on(&BillSave::txtRTper_Change);
    txtWCper.Change = on(&BillSave::txtWCper_Change);
    // Typing an amount directly only refreshes the net; it does not recompute the percentage that
    // produced it.
    for (TextBox* box : {&txtTDS, &txtST, &txtRT, &txtWC, &txtAdvance, &txtDED, &txtAd})
        box->Change = on(&BillSave::amount_Change);
    // The remarks box is the only entry left without the numeric key filter.
    for (TextBox* box : {&txtTDSper, &txtTDS, &txtSURper, &txtST, &txtRTper, &txtRT, &txtWCper, &txtWC, &txtAdvance,
                         &txtDED, &txtAd})
        box->KeyPress = [](int& key) { keyNumeric(key); };
}

void BillSave::design()
{
    setCaption(QStringLiteral("Payment Info"));
    // The wide fields end where the amount boxes end: amount + aw = 2900 + 1500 = 4400, so fw =
    // 4400 − 1900 = 2500. The "%" labels start at 1900 + 700 + 40 = 2640.
    constexpr int left = 120, lw = 1700, field = 1900, pw = 700, pctLeft = field + pw + 40, amount = 2900,
                  aw = 1500, fw = amount + aw - field, h = 315, lh = 255, lo = 30, pitch = 400;
    // Rows are 400 apart from 240: row(0) = 240 and row(11) = 4640.
    auto row = [](int k) { return 240 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("Bill &No"), {left, row(0) + lo, lw, lh}, 40},
        {cmbBillNo, "cmbBillNo", {}, {field, row(0), fw, h}, 0, FillOrder},
        {Label2, "Label2", QStringLiteral("&Date"), {left, row(1) + lo, lw, lh}, 41},
        {dtpdob, "dtpdob", QStringLiteral("dd MMMM yyyy"), {field, row(1), fw, h}, 1},
        {Label3, "Label3", QStringLiteral("Sub Total"), {left, row(2) + lo, lw, lh}, 42},
        {lblTot, "lblTot", {}, {amount, row(2), aw, h}, 43, AlignRight},
        {Label4, "Label4", QStringLiteral("TDS"), {left, row(3) + lo, lw, lh}, 44},
        {txtTDSper, "txtTDSper", {}, {field, row(3), pw, h}, 2, AlignRight},
        {Label5, "Label5", QStringLiteral("%"), {pctLeft, row(3) + lo, 200, lh}, 45},
        {txtTDS, "txtTDS", {}, {amount, row(3), aw, h}, 3, AlignRight},
        {Label6, "Label6", QStringLiteral("Surcharge"), {left, row(4) + lo, lw, lh}, 46},
        {txtSURper, "txtSURper", {}, {field, row(4), pw, h}, 4, AlignRight},
        {Label7, "Label7", QStringLiteral("%"), {pctLeft, row(4) + lo, 200, lh}, 47},
        {txtST, "txtST", {}, {amount, row(4), aw, h}, 5, AlignRight},
        {Label8, "Label8", QStringLiteral("Retention"), {left, row(5) + lo, lw, lh}, 48},
        {txtRTper, "txtRTper", {}, {field, row(5), pw, h}, 6, AlignRight},
        {Label9, "Label9", QStringLiteral("%"), {pctLeft, row(5) + lo, 200, lh}, 49},
        {txtRT, "txtRT", {}, {amount, row(5), aw, h}, 7, AlignRight},
        {Label10, "Label10", QStringLiteral("Compensation"), {left, row(6) + lo, lw, lh}, 50},
        {txtWCper, "txtWCper", {}, {field, row(6), pw, h}, 8, AlignRight},
        {Label11, "Label11", QStringLiteral("%"), {pctLeft, row(6) + lo, 200, lh}, 51},
        {txtWC, "txtWC", {}, {amount, row(6), aw, h}, 9, AlignRight},
        {Label12, "Label12", QStringLiteral("Advance"), {left, row(7) + lo, lw, lh}, 52},
        {txtAdvance, "txtAdvance", {}, {amount, row(7), aw, h}, 10, AlignRight},
        {Label13, "Label13", QStringLiteral("&Other Deductions"), {left, row(8) + lo, lw, lh}, 53},
        {txtDED, "txtDED", {}, {amount, row(8), aw, h}, 11, AlignRight},
        {Label14, "Label14", QStringLiteral("&Additions"), {left, row(9) + lo, lw, lh}, 54},
        {txtAd, "txtAd", {}, {amount, row(9), aw, h}, 12, AlignRight},
        {Label15, "Label15", QStringLiteral("Net"), {left, row(10) + lo, lw, lh}, 55},
        {lblNet, "lblNet", {}, {amount, row(10), aw, h}, 56, AlignRight},
        {Label16, "Label16", QStringLiteral("&Remarks"), {left, row(11) + lo, lw, lh}, 57},
        {txtREM, "txtREM", {}, {field, row(11), fw, 2 * h + 90}, 13, MultiLine | VScroll},
    });
    txtREM.setMaxLength(250);
    for (Label* box : {&lblTot, &lblNet})
        box->setBackColor(vbWhite);
    // 4640 + the remarks height (2 × 315 + 90 = 720) + 240 = 5600; the buttons are right-aligned
    // to 4400, at 1850 and 3185.
    const int buttonTop = row(11) + 2 * h + 90 + 240;
    designCommon({field + fw - 2 * 1215 - 120, buttonTop, 1215, 390}, {field + fw - 1215, buttonTop, 1215, 390}, 14,
                 15);
    setClientSize(field + fw + 240, buttonTop + 390 + 240);
}

// write depends on this throwing when there is no owning bill, while owner(), ownerProject() and
// subTotal() simply tolerate a null owner.
BillForm& BillSave::bill() const
{
    BillForm* f = kind_.owner();
    if (!f)
        throw std::logic_error("The bill's save dialog was opened without its bill.");
    return *f;
}

DocumentForm* BillSave::owner() const
{
    return kind_.owner();
}

QString BillSave::ownerProject() const
{
    const BillForm* f = kind_.owner();
    return f ? f->cmbProjectID.Text() : QString();
}

// ---- the amounts ---------------------------------------------------------------------------

double BillSave::subTotal() const
{
    // Read from the bill form's grid on every call, so the sub total always follows the grid's
    // current lines.
    const BillForm* f = kind_.owner();
    return linesTotal(f ? &f->grd : nullptr);
}

double BillSave::net() const
{
    // With a sub total of 1000, TDS 20, surcharge 2 and retention 50, the net is 928 before any
    // additions are added.
    double n = subTotal();
    for (const TextBox* box : {&txtDED, &txtST, &txtRT, &txtTDS, &txtAdvance, &txtWC})
        n -= val(box->Text());
    return base::finite(n + val(txtAd.Text()));
}

QString BillSave::share(const ui::TextBox& percent, double base)
{
    // A 2% share of 12345.67 gives 246.9134, which rounds to 246.91.
    return base::format00(base::Round(val(percent.Text()) * base / 100, 2));
}

void BillSave::Form_Activate()
{
    // Each activation resets the date to today and re-reads the sub total.
    dtpdob.setValue(Now().date());
    setBackColor(gBgColor);
    lblTot.setCaption(base::format00(subTotal()));
    showNet(lblNet);
}

// The surcharge is a share of the TDS just computed.
void BillSave::txtTDSper_Change()
{
    // Sub total 10000 at 2% gives a TDS of 200.00; a 10% surcharge then gives 20.00. Editing
    // txtTDS directly leaves the surcharge as it was.
    txtTDS.setText(share(txtTDSper, subTotal()));
    txtSURper_Change();
}

void BillSave::txtSURper_Change()
{
    txtST.setText(share(txtSURper, val(txtTDS.Text())));
}

void BillSave::txtRTper_Change()
{
    // Retention and compensation are shares of the sub total, not of the net.
    txtRT.setText(share(txtRTper, subTotal()));
}

void BillSave::txtWCper_Change()
{
    txtWC.setText(share(txtWCper, subTotal()));
}

void BillSave::amount_Change()
{
    showNet(lblNet);
}

// ---- the save ------------------------------------------------------------------------------

void BillSave::write(long id)
{
    // Throws before anything is written when the dialog has no bill form.
    const BillForm& f = bill();
    const QString project = f.cmbProjectID.Text(), contractor = f.cmbCntID.Text();
    // Empty when the form chooses no work order; it is stored only when the numbering has a tender
    // party.
    const QString tender = f.hasTender() ? f.cmbTenderID.Text() : QString();
    const long floor = DocumentForm::floorNumber(f.cmbSectionID);
    const bool withTender = kind_.numbering.tenderParty;

    // The project, floor and contractor chosen on the form must still exist, and the work order as
    // well when the form has one.
    requireRows({{QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}},
                 {QStringLiteral("floor"), QStringLiteral("Project Sections"),
                  {QStringLiteral("ProjectID"), QStringLiteral("SectionID")}, {project, floor}},
                 {QStringLiteral("contractor"), QStringLiteral("Contractors"), {QStringLiteral("ContractorID")},
                  {contractor}}});
    if (f.hasTender())
        requireRow({QStringLiteral("work order"), QStringLiteral("PTenders"),
                    {QStringLiteral("ProjectID"), QStringLiteral("TenderID")}, {project, tender}});

    std::vector<db::Value> header{id, cmbBillNo.Text(), gUserID, project, floor, contractor};
    if (withTender)
        header.emplace_back(tender);
    // A picker with no date stores a null.
    const std::optional<QDate> date = dtpdob.Value();
    header.emplace_back(date ? db::Value(*date) : db::Value());
    // Net computed as it is shown, not read back from its text.
    for (double v : {subTotal(), val(txtDED.Text()), val(txtTDS.Text()), val(txtRT.Text()), shownNet(),
                     val(txtAd.Text()), val(txtST.Text()), val(txtAdvance.Text()), val(txtWC.Text()),
                     val(txtTDSper.Text()), val(txtSURper.Text()), val(txtWCper.Text())})
        header.emplace_back(v);
    header.emplace_back(txtREM.Text());
    // The earlier bills of the project, floor and contractor, under any work order.
    db::Recordset before;
    // Read before this bill's own insert, so the new bill is never counted in its own earlier
    // sums; with no earlier bills each sum is null and is stored as 0.
    before.open(QStringLiteral("select sum(Tot), sum(DED), sum(Tax), sum(RT), sum(Net), sum(Ad), sum(SUR), "
                               "sum(Advance), sum(WC) from [%1] where ProjectID = ? and SectionID = ? and "
                               "ContractorID = ?")
                    .arg(kind_.numbering.table),
                {project, floor, contractor}, db::Recordset::ForwardOnly);
    for (int k = 0; k < 9; ++k)
        header.emplace_back(before.field(k).isNull() ? 0.0 : before.field(k).toDouble());
    before.close();
    gConn.execute(insertHeader_, header);

    // A row billed now is always stored; one billed nothing now only when it still
    // counts (billed before, or measured). What is measured and billed before is read
    // again here: another bill saved since the grid was filled counts, and a quantity
    // billed now may not pass what is left.
    const std::map<long, MeasuredWork> now = f.measuredNow();
    const ui::FlexGrid& g = f.grd;
    long slNo = 0;
    std::vector<db::Value> line;
    // Rows with an empty work cell, such as the grid's empty last row, are not lines.
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (g.TextMatrix(r, bcWork).isEmpty())
            continue;
        const long work = base::toWhole(val(g.TextMatrix(r, bcWork)));
        const double quantity = val(g.TextMatrix(r, bcBilling));
        const auto found = now.find(work);
        // Throwing here stops the save before any later line is written.
        if (found == now.end()) {
            if (quantity == 0)
                continue; // its measurement went, and nothing of it is billed now
            throw RowGone(QStringLiteral("work %1").arg(work));
        }
        const MeasuredWork& w = found->second;
        // Indexed by BillColumn so keepA and keepB can name any column. Only the measured,
        // previous, balance and billing cells are filled, so any other column counts as 0.
        double cells[bcCount] = {};
        cells[bcMeasured] = w.measured;
        cells[bcPrevious] = w.before;
        // Rounded so that measured 10.3 less 10.1 billed before gives exactly 0.2, and a billing
        // of 0.2 still passes the check below.
        cells[bcBalance] = base::Round(w.measured - w.before, 2);
        cells[bcBilling] = quantity;
        if (quantity == 0 && cells[kind_.keepA] + cells[kind_.keepB] == 0)
            continue;
        // Only a quantity above the freshly read balance is refused.
        if (quantity != 0 && quantity > cells[bcBalance])
            throw std::runtime_error(
                QStringLiteral("Quantity exceeds Measurements of work %1; nothing was saved.").arg(work).toStdString());
        const double rate = val(g.TextMatrix(r, bcRate));
        line.clear();
        line.emplace_back(project);
        if (withTender)
            line.emplace_back(tender);
        line.emplace_back(id);
        // Counts only stored lines, so skipped rows leave no gaps: 1, 2, 3.
        line.emplace_back(++slNo);
        line.emplace_back(work);
        line.emplace_back(w.measured);
        line.emplace_back(w.before);
        line.emplace_back(quantity);
        line.emplace_back(rate);
        // RQuantity and RRate start out equal to Quantity and Rate.
        line.emplace_back(quantity);
        line.emplace_back(rate);
        line.emplace_back(base::Round(w.amountBefore, 2));
        gConn.execute(insertLine_, line);
    }
}

void BillSave::saveFailed(const std::exception& e)
{
    const auto* error = dynamic_cast<const db::Error*>(&e);
    // The column name is compared without regard to case.
    if (error && error->column().compare(QLatin1String("billno"), Qt::CaseInsensitive) == 0) {
        MsgBox(error->describeAs(QStringLiteral("Bill No")));
        cmbBillNo.SetFocus();
        return;
    }
    BillNumberSave::saveFailed(e);
}

} // namespace accounts
