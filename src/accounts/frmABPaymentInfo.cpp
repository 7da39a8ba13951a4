/*
 * Saves an additional bill from its opener's grid. The dialog shows the grid's sub total, takes
 * tax, retention, other deductions and additions as amounts, and shows the net as they change. On
 * save, write checks that the project, contractor and floor exist, inserts one [AB] header that
 * carries the contractor's earlier totals on that floor, then inserts one [AB Details] row per
 * billed line. Numbering, viewer and printing come from BillNumberSave, with the table and ID
 * column given here. shown_ ties Form_Load to Form_Activate, so the tax is reset only on the first
 * showing after a load.
 */
#include "accounts/frmABPaymentInfo.h"

#include "accounts/frmAB.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <cmath>
#include <stdexcept>
#include <utility>

using namespace ui;
using base::numText;
using base::val;

frmABPaymentInfo::frmABPaymentInfo()
    : BillNumberSave("frmABPaymentInfo", {.table = QStringLiteral("AB"),
                                          .idColumn = QStringLiteral("SBID"),
                                          .viewer = QStringLiteral("frmCrAB"),
                                          .printCaption = QStringLiteral("&Bill"),
                                          .tenderParty = false})
{
    // Any of the four amounts changing recalculates the net through txtST_Change, and each box
    // takes only the keys keyNumeric lets through.
    for (TextBox* box : {&txtST, &txtRT, &txtDED, &txtAd}) {
        box->Change = on(&frmABPaymentInfo::txtST_Change);
        box->KeyPress = [](int& key) { keyNumeric(key); };
    }
}

void frmABPaymentInfo::design()
{
    setCaption(QStringLiteral("Payment Info"));
    constexpr int left = 120, lw = 1700, field = 1900, fw = 2500, h = 315, lh = 255, lo = 30, pitch = 400;
    // Rows are 400 twips apart starting from 240, so row(8), the remarks row, starts at 3440.
    auto row = [](int k) { return 240 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("Bill &No"), {left, row(0) + lo, lw, lh}, 40},
        {cmbBillNo, "cmbBillNo", {}, {field, row(0), fw, h}, 0, FillOrder},
        {Label2, "Label2", QStringLiteral("&Date"), {left, row(1) + lo, lw, lh}, 41},
        {dtpdob, "dtpdob", QStringLiteral("dd MMMM yyyy"), {field, row(1), fw, h}, 1},
        {Label3, "Label3", QStringLiteral("Sub Total"), {left, row(2) + lo, lw, lh}, 42},
        {lblTot, "lblTot", {}, {field, row(2), fw, h}, 43, AlignRight},
        {Label4, "Label4", QStringLiteral("Tax"), {left, row(3) + lo, lw, lh}, 44},
        {txtST, "txtST", {}, {field, row(3), fw, h}, 2, AlignRight},
        {Label5, "Label5", QStringLiteral("Retention"), {left, row(4) + lo, lw, lh}, 45},
        {txtRT, "txtRT", {}, {field, row(4), fw, h}, 3, AlignRight},
        {Label6, "Label6", QStringLiteral("&Other Deductions"), {left, row(5) + lo, lw, lh}, 46},
        {txtDED, "txtDED", {}, {field, row(5), fw, h}, 4, AlignRight},
        {Label7, "Label7", QStringLiteral("&Additions"), {left, row(6) + lo, lw, lh}, 47},
        {txtAd, "txtAd", {}, {field, row(6), fw, h}, 5, AlignRight},
        {Label8, "Label8", QStringLiteral("Net"), {left, row(7) + lo, lw, lh}, 48},
        {lblNet, "lblNet", {}, {field, row(7), fw, h}, 49, AlignRight},
        {Label9, "Label9", QStringLiteral("&Remarks"), {left, row(8) + lo, lw, lh}, 50},
        {txtREM, "txtREM", {}, {field, row(8), fw, 2 * h + 90}, 6, MultiLine | VScroll},
    });
    for (Label* box : {&lblTot, &lblNet})
        box->setBackColor(vbWhite);
    // The buttons sit 240 below the 720-high remarks box: 3440 + 720 + 240 = 4400. They are
    // right-aligned to the field column, the first rectangle at 1850 and the second at 3185, with
    // tab indices 7 and 8.
    const int buttonTop = row(8) + 2 * h + 90 + 240;
    designCommon({field + fw - 2 * 1215 - 120, buttonTop, 1215, 390}, {field + fw - 1215, buttonTop, 1215, 390}, 7,
                 8);
    // The client area ends 240 past the field column and past the buttons, giving 4640 wide and
    // 5030 high.
    setClientSize(field + fw + 240, buttonTop + 390 + 240);
}

accounts::DocumentForm* frmABPaymentInfo::owner() const
{
    return existing<frmAB>();
}

QString frmABPaymentInfo::ownerProject() const
{
    const frmAB* f = existing<frmAB>();
    // With the bill form closed, this returns an empty project.
    return f ? f->cmbProjectID.Text() : QString();
}

void frmABPaymentInfo::Form_Load()
{
    // Cleared before the base load so that a dialog loaded again resets the tax on its first
    // activation.
    shown_ = false;
    BillNumberSave::Form_Load();
}

// Back from the viewer the amounts stay as saved: only the first showing sets the tax
// to 0.
void frmABPaymentInfo::Form_Activate()
{
    // The date and the sub total are taken afresh on every activation, so a grid changed between
    // showings is reflected here.
    dtpdob.setValue(Now().date());
    setBackColor(gBgColor);
    lblTot.setCaption(base::format00(subTotal()));
    if (!shown_) {
        shown_ = true;
        txtST.setText(QStringLiteral("0"));
    }
    showNet(lblNet);
}

void frmABPaymentInfo::txtST_Change()
{
    showNet(lblNet);
}

double frmABPaymentInfo::subTotal() const
{
    const frmAB* f = existing<frmAB>();
    // With the bill form closed, linesTotal is given no grid.
    return linesTotal(f ? &f->grd : nullptr);
}

double frmABPaymentInfo::net() const
{
    // Tax, retention and other deductions come off the sub total and additions go on. For
    // deductions 20, tax 50, retention 100 and additions 30, the result is 1000 - 20 - 50 - 100 +
    // 30 = 860. The sum then passes base::finite.
    return base::finite(subTotal() - val(txtDED.Text()) - val(txtST.Text()) - val(txtRT.Text()) + val(txtAd.Text()));
}

void frmABPaymentInfo::write(long id)
{
    const frmAB* f = existing<frmAB>();
    // The header needs the bill's project, contractor and floor, so saving without the bill form
    // stops here.
    if (!f)
        throw std::logic_error("The bill's save dialog was opened without its bill.");
    const QString project = f->cmbProjectID.Text(), contractor = f->cmbCntID.Text();
    const long floor = accounts::DocumentForm::floorNumber(f->cmbSectionID);
    requireRows({{QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}},
                 {QStringLiteral("contractor"), QStringLiteral("Contractors"), {QStringLiteral("ContractorID")},
                  {contractor}}});
    // A floor is checked only when one is chosen; with no section, the header still stores
    // floorNumber's result.
    if (!f->cmbSectionID.Text().isEmpty())
        requireRow({QStringLiteral("floor"), QStringLiteral("Project Sections"),
                    {QStringLiteral("ProjectID"), QStringLiteral("SectionID")}, {project, floor}});
    // The values follow the insert's column order: SBID through ContractorID, then SBDate, then
    // the six amounts Tot, DED, Tax, RT, Net and Ad, then REM, then the six earlier sums.
    std::vector<db::Value> header{id, cmbBillNo.Text(), gUserID, project, floor, contractor};
    const std::optional<QDate> date = dtpdob.Value();
    header.emplace_back(date ? db::Value(*date) : db::Value());
    for (double v :
         {subTotal(), val(txtDED.Text()), val(txtST.Text()), val(txtRT.Text()), shownNet(), val(txtAd.Text())})
        header.emplace_back(v);
    header.emplace_back(txtREM.Text());
    db::Recordset before;
    // The earlier sums are read before this bill's row is inserted, so they cover only the
    // contractor's previous additional bills for the same project and floor.
    before.open(QStringLiteral("select sum(Tot), sum(DED), sum(Tax), sum(RT), sum(Net), sum(Ad) from [AB] where "
                               "ProjectID = ? and SectionID = ? and ContractorID = ?"),
                {project, floor, contractor}, db::Recordset::ForwardOnly);
    for (int k = 0; k < 6; ++k)
        header.emplace_back(before.field(k).isNull() ? 0.0 : before.field(k).toDouble());
    before.close();
    gConn.execute(QStringLiteral("insert into [AB] (SBID, BillNo, Login, ProjectID, SectionID, ContractorID, SBDate, "
                                 "Tot, DED, Tax, RT, Net, Ad, REM, TotPre, DEDPre, TaxPre, RTPre, NetPre, AdPre) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  header);
    // A line with a quantity is always stored, so the lines add up to the sub total.
    const ui::FlexGrid& g = f->grd;
    // slNo counts only the stored rows, so details are numbered 1, 2, 3 with no gaps where rows
    // were skipped.
    long slNo = 0;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).isEmpty())
            continue;
        const double quantity = val(g.TextMatrix(r, 4)), tax = val(g.TextMatrix(r, 6));
        // Both parts must be zero to skip a line. Quantity 0 with tax 5 gives 0 + 5, which is not
        // 0, so that line is stored.
        if (quantity == 0 && quantity + tax == 0)
            continue;
        // Grid columns 0 to 7 are date, ID, description, unit, quantity, rate, tax and amount. The
        // date is parsed from its short form and the ID is made whole.
        gConn.execute(QStringLiteral("insert into [AB Details] (ProjectID, SBID, SlNo, Dt, ID, [Desc], Unit, Quantity, "
                                     "Rate, Tax, Amount) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {project, id, ++slNo, db::Value(db::parseShortDate(g.TextMatrix(r, 0))), base::toWhole(val(g.TextMatrix(r, 1))),
                       g.TextMatrix(r, 2), g.TextMatrix(r, 3), quantity, val(g.TextMatrix(r, 5)), tax,
                       val(g.TextMatrix(r, 7))});
    }
}

// A text too long names the box the user typed it in.
void frmABPaymentInfo::saveFailed(const std::exception& e)
{
    // Only a database error naming one of these columns gets the box's caption, and the column
    // names match in any case. Every other failure goes to the base handling.
    if (const auto* error = dynamic_cast<const db::Error*>(&e)) {
        const QString column = error->column();
        static constexpr std::pair<const char*, const char*> boxes[] = {
            {"BillNo", "Bill No"}, {"Desc", "Item"}, {"Unit", "Unit"}};
        for (const auto& [name, caption] : boxes) {
            if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                MsgBox(error->describeAs(QString::fromLatin1(caption)));
                return;
            }
        }
    }
    BillNumberSave::saveFailed(e);
}
