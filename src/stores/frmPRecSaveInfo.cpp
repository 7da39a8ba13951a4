/*
 * Collects the reception's header details and writes the reception from the open reception form,
 * header first and then its lines. DocumentSave drives the dialog through offerNumber,
 * entriesComplete, write and saveFailed; the options name the Purchase table, its PurchaseID key
 * and the viewer used for printing. Form_Load copies the order number across, Form_Activate resets
 * the date and the amount, and write reads every line from the reception grid by column position.
 */
#include "stores/frmPRecSaveInfo.h"

#include "stores/frmPRec.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace ui;
using base::val;

frmPRecSaveInfo::frmPRecSaveInfo()
    : DocumentSave("frmPRecSaveInfo", {.table = QStringLiteral("Purchase"),
                                       .idColumn = QStringLiteral("PurchaseID"),
                                       .viewer = QStringLiteral("frmCrPRec"),
                                       .printCaption = QStringLiteral("&Print")})
{
    // MR numbers are typed in capitals and completed from the list of earlier ones.
    cmbMRNo.KeyPress = [](int& key) {
        keyUpper(key);
        comboComplete(key);
    };
    txtPONo.KeyPress = [](int& key) { keyUpper(key); };
    txtAmt.KeyPress = [](int& key) { keyNumeric(key); };
}

void frmPRecSaveInfo::design()
{
    setCaption(QStringLiteral("Save Info"));
    constexpr int left = 120, lw = 1500, field = 1740, fw = 3000, h = 315, lh = 255, lo = 30, pitch = 420;
    // Rows are 420 apart from 240, e.g. row(6) = 2760, the top of the remarks box.
    auto row = [](int k) { return 240 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("&Date"), {left, row(0) + lo, lw, lh}, 10},
        {dtpdob, "dtpdob", QStringLiteral("dd MMMM yyyy"), {field, row(0), fw, h}, 0},
        {Label2, "Label2", QStringLiteral("MR &No"), {left, row(1) + lo, lw, lh}, 11},
        {cmbMRNo, "cmbMRNo", {}, {field, row(1), fw, h}, 1, FillOrder},
        {Label3, "Label3", QStringLiteral("PO No"), {left, row(2) + lo, lw, lh}, 12},
        {txtPONo, "txtPONo", {}, {field, row(2), fw, h}, 2},
        {Label4, "Label4", QStringLiteral("Invoice No"), {left, row(3) + lo, lw, lh}, 13},
        {txtInvoice, "txtInvoice", {}, {field, row(3), fw, h}, 3},
        {Label5, "Label5", QStringLiteral("DC No"), {left, row(4) + lo, lw, lh}, 14},
        {txtDC, "txtDC", {}, {field, row(4), fw, h}, 4},
        {Label6, "Label6", QStringLiteral("Invoice Amount"), {left, row(5) + lo, lw, lh}, 15},
        {txtAmt, "txtAmt", {}, {field, row(5), fw, h}, 5, AlignRight},
        {Label7, "Label7", QStringLiteral("&Remarks"), {left, row(6) + lo, lw, lh}, 16},
        {txtREM, "txtREM", {}, {field, row(6), fw, 2 * h + 90}, 6, MultiLine | VScroll},
    });
    for (TextBox* box : {&txtPONo, &txtInvoice, &txtDC})
        box->setMaxLength(40);
    txtREM.setMaxLength(250);
    // The buttons start 240 below the remarks box: 2760 + 720 + 240 = 3720.
    const int buttonTop = row(6) + 2 * h + 90 + 240;
    // The two shared buttons sit right-aligned under the fields, with tab indexes 7 and 8, between
    // the fields (0–6) and the labels (10–16).
    designCommon({field + fw - 2 * 1215 - 120, buttonTop, 1215, 390}, {field + fw - 1215, buttonTop, 1215, 390}, 7, 8);
    setClientSize(field + fw + 240, buttonTop + 390 + 240);
}

accounts::DocumentForm* frmPRecSaveInfo::owner() const
{
    return ui::existing<frmPRec>();
}

void frmPRecSaveInfo::mrFill()
{
    // MR numbers already used for the project, in stored order, to pick from or match against.
    const QStringList numbers = db::texts(
        QStringLiteral("select MRNo from [Purchase] where ProjectID = ? order by rowid"), {ownerProject()});
    cmbMRNo.Clear();
    cmbMRNo.AddItems(numbers);
}

void frmPRecSaveInfo::Form_Load()
{
    mrFill();
    const frmPRec* f = ui::existing<frmPRec>();
    // PO No starts as the reception's chosen order, but it stays editable, and its text is what
    // write stores as POID.
    if (f && f->loaded())
        txtPONo.setText(f->cmbPOid.Text());
    DocumentSave::Form_Load();
}

void frmPRecSaveInfo::offerNumber(long next)
{
    cmbMRNo.setText(base::numText(double(next)));
}

// Back from the viewer the amount is the form's total again.
void frmPRecSaveInfo::Form_Activate()
{
    // The date resets to today on every activation, including a return from the viewer.
    dtpdob.setValue(Now().date());
    setBackColor(gBgColor);
    const frmPRec* f = ui::existing<frmPRec>();
    if (f && f->loaded())
        txtAmt.setText(f->lblTot.Caption());
}

bool frmPRecSaveInfo::entriesComplete()
{
    // The && chain stops at the first failing check; remarks are left out of these checks.
    return numberGiven(cmbMRNo, QStringLiteral("MR No")) && oneLineText(txtPONo, QStringLiteral("PO No")) &&
           oneLineText(txtInvoice, QStringLiteral("Invoice No")) && oneLineText(txtDC, QStringLiteral("DC No"));
}

void frmPRecSaveInfo::write(long id)
{
    const frmPRec* f = ui::existing<frmPRec>();
    // Throws rather than write a reception with no project or lines.
    if (!f || !f->loaded())
        throw std::logic_error("The reception's save dialog was opened without its reception.");
    const QString project = f->cmbProjectID.Text();
    // Another copy of the program may have deleted what the reception is written under.
    requireRow({QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}});
    // Supplier and order are optional, so each is checked only when given; the order is looked up
    // by project and whole POID.
    if (const QString supplier = f->cmbSupID.Text(); !supplier.isEmpty())
        requireRow({QStringLiteral("supplier"), QStringLiteral("Suppliers"), {QStringLiteral("SupplierID")}, {supplier}});
    if (const QString order = f->cmbPOid.Text(); !order.isEmpty())
        requireRow({QStringLiteral("order ") + order, QStringLiteral("PO"),
                    {QStringLiteral("ProjectID"), QStringLiteral("POID")}, {project, base::toWhole(val(order))}});
    const db::Value date = dtpdob.Value() ? db::Value(*dtpdob.Value()) : db::Value();
    // Net is the invoice amount as typed, not the grid total, and an empty date picker stores a
    // null date.
    gConn.execute(QStringLiteral("insert into [Purchase] (PurchaseID, Login, ProjectID, POID, MRNo, SupplierID, "
                                 "InvoiceNo, DCNo, Net, PurchaseDate, REM) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, gUserID, project, txtPONo.Text(), cmbMRNo.Text(), f->cmbSupID.Text(), txtInvoice.Text(),
                   txtDC.Text(), val(txtAmt.Text()), date, txtREM.Text()});
    const FlexGrid& g = f->grd;
    // A line's amount past what a number holds would total as 0 on the form.
    std::vector<double> amounts;
    // Every line is checked in a pass of its own before the second loop inserts any, so a missing
    // material or an overflowing amount stops the save before the first detail row.
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const double quantity = val(g.TextMatrix(r, 7)), rate = val(g.TextMatrix(r, 9)), tax = val(g.TextMatrix(r, 10));
        // Rows with nothing received now, and the empty last row, are skipped in both passes.
        if (quantity == 0 || g.TextMatrix(r, 0).isEmpty())
            continue;
        requireMaterial(base::toWhole(val(g.TextMatrix(r, 0))), g.TextMatrix(r, 1));
        // The amount as the grid works it: 10 received at rate 50 and tax 18 gives 10 × (9 + 50) =
        // 590.
        amounts.push_back(quantity * (tax * rate * 0.01 + rate));
    }
    base::finite(base::sumInOrder(amounts));
    long slNo = 0;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const double quantity = val(g.TextMatrix(r, 7));
        if (quantity == 0 || g.TextMatrix(r, 0).isEmpty())
            continue;
        // SlNo counts only written lines, so skipped rows leave no gaps; Description takes the
        // Specification column and QtyPre the received one, while the ordered quantity and the
        // amount are not stored.
        gConn.execute(QStringLiteral("insert into [Purchase Details] (ProjectID, PurchaseID, SlNo, MaterialID, "
                                     "Description, QtyReq, QtyPre, Quantity, UnitPrice, Tax) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {project, id, ++slNo, base::toWhole(val(g.TextMatrix(r, 0))), g.TextMatrix(r, 8),
                       val(g.TextMatrix(r, 3)), val(g.TextMatrix(r, 5)), quantity, val(g.TextMatrix(r, 9)),
                       val(g.TextMatrix(r, 10))});
    }
}

void frmPRecSaveInfo::saveFailed(const std::exception& e)
{
    const auto* error = dynamic_cast<const db::Error*>(&e);
    // An error the database ties to the MRNo column is reported under the field's caption, and
    // focus returns there; any other error goes to DocumentSave.
    if (error && error->column().compare(QLatin1String("MRNo"), Qt::CaseInsensitive) == 0) {
        MsgBox(error->describeAs(QStringLiteral("MR No")));
        cmbMRNo.SetFocus();
        return;
    }
    DocumentSave::saveFailed(e);
}
