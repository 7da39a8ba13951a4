/*
 * Collects the order's date, number, request number and terms, then writes the order from the open
 * order form's grid. write checks that the project, the supplier and any picked request still
 * exist, and gathers each grid row that has an ID and a non-zero quantity. It then inserts the
 * header, carrying the sum of the line amounts, before the lines, which are numbered from 1. A
 * database error on the order number comes back to that field; any other goes to the shared save
 * handling.
 */
#include "stores/frmPOSaveInfo.h"

#include "stores/frmPO.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace ui;
using base::val;

frmPOSaveInfo::frmPOSaveInfo()
    : DocumentSave("frmPOSaveInfo", {.table = QStringLiteral("PO"),
                                     .idColumn = QStringLiteral("POID"),
                                     .viewer = QStringLiteral("frmCrPO"),
                                     .printCaption = QStringLiteral("&Print")})
{
    // Order numbers are upper-cased as typed and completed from the list.
    cmbONo.KeyPress = [](int& key) {
        keyUpper(key);
        comboComplete(key);
    };
    txtPRNo.KeyPress = [](int& key) { keyUpper(key); };
}

void frmPOSaveInfo::design()
{
    setCaption(QStringLiteral("Save Info"));
    constexpr int left = 120, lw = 1500, field = 1740, fw = 3000, h = 315, lh = 255, lo = 30, pitch = 420;
    // Rows sit 420 apart, starting at 240, so row(3) is 1500.
    auto row = [](int k) { return 240 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("&Date"), {left, row(0) + lo, lw, lh}, 10},
        {dtpdob, "dtpdob", QStringLiteral("dd MMMM yyyy"), {field, row(0), fw, h}, 0},
        {Label2, "Label2", QStringLiteral("Order &No"), {left, row(1) + lo, lw, lh}, 11},
        {cmbONo, "cmbONo", {}, {field, row(1), fw, h}, 1, FillOrder},
        {Label3, "Label3", QStringLiteral("PR No"), {left, row(2) + lo, lw, lh}, 12},
        {txtPRNo, "txtPRNo", {}, {field, row(2), fw, h}, 2},
        {Label4, "Label4", QStringLiteral("&Terms"), {left, row(3) + lo, lw, lh}, 13},
        {txtREM, "txtREM", {}, {field, row(3), fw, 2 * h + 90}, 3, MultiLine | VScroll},
    });
    txtPRNo.setMaxLength(40);
    txtREM.setMaxLength(250);
    // The buttons sit below the terms box: 1500 + 720 + 240 = 2460.
    const int buttonTop = row(3) + 2 * h + 90 + 240;
    designCommon({field + fw - 2 * 1215 - 120, buttonTop, 1215, 390}, {field + fw - 1215, buttonTop, 1215, 390}, 4, 5);
    setClientSize(field + fw + 240, buttonTop + 390 + 240);
}

accounts::DocumentForm* frmPOSaveInfo::owner() const
{
    return ui::existing<frmPO>();
}

void frmPOSaveInfo::Form_Load()
{
    const frmPO* f = ui::existing<frmPO>();
    // The request number is proposed from the order's picked request, and left empty when the
    // order is not open.
    txtPRNo.setText(f && f->loaded() ? f->cmbPRid.Text() : QString());
    DocumentSave::Form_Load();
}

void frmPOSaveInfo::offerNumber(long next)
{
    // The number passed in is offered as plain number text.
    cmbONo.setText(base::numText(double(next)));
}

void frmPOSaveInfo::Form_Activate()
{
    // The date resets to today on each activation.
    dtpdob.setValue(Now().date());
    setBackColor(gBgColor);
}

bool frmPOSaveInfo::entriesComplete()
{
    // The request number is checked only after an order number has been given.
    return numberGiven(cmbONo, QStringLiteral("Order No")) && oneLineText(txtPRNo, QStringLiteral("PR No"));
}

void frmPOSaveInfo::write(long id)
{
    const frmPO* f = ui::existing<frmPO>();
    // Writing needs the order's grid, so the save stops when the order is not open.
    if (!f || !f->loaded())
        throw std::logic_error("The order's save dialog was opened without its order.");
    const QString project = f->cmbProjectID.Text();
    struct Line {
        long material;
        QString spec;
        double quantity, rate, tax;
        QDate required;
    };
    // Another copy of the program may have deleted what the order is written under.
    requireRows({{QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}},
                 {QStringLiteral("supplier"), QStringLiteral("Suppliers"), {QStringLiteral("SupplierID")},
                  {f->cmbSupID.Text()}}});
    // A picked request is checked on both its project and its number.
    if (const QString request = f->cmbPRid.Text(); !request.isEmpty())
        requireRow({QStringLiteral("request ") + request, QStringLiteral("PReq"),
                    {QStringLiteral("ProjectID"), QStringLiteral("PReqID")}, {project, base::toWhole(val(request))}});
    std::vector<Line> lines;
    std::vector<double> amounts;
    const FlexGrid& g = f->grd;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const double quantity = val(g.TextMatrix(r, 7));
        // Rows with no ID, such as the empty last row, and rows with a 0 quantity are not saved.
        if (quantity == 0 || g.TextMatrix(r, 0).isEmpty())
            continue;
        // Cells are read by the order grid's columns: 0 ID, 12 specification, 7 quantity, 9 rate,
        // 10 tax, 8 date.
        const Line line{base::toWhole(val(g.TextMatrix(r, 0))), g.TextMatrix(r, 12), quantity,
                        val(g.TextMatrix(r, 9)), val(g.TextMatrix(r, 10)), db::parseShortDate(g.TextMatrix(r, 8))};
        // Each material must still exist; its description from column 1 names it in the check.
        requireMaterial(line.material, g.TextMatrix(r, 1));
        // The amount uses the same formula as the grid: 6 × (18 × 50 × 0.01 + 50) = 354.
        amounts.push_back(line.quantity * (line.tax * line.rate * 0.01 + line.rate));
        lines.push_back(line);
    }
    // The total of the lines stored, not the total shown, which reads 0 once it is past
    // what a number holds.
    const double net = base::finite(base::sumInOrder(amounts));
    // An empty date picker stores Null.
    const std::optional<QDate> date = dtpdob.Value();
    // The header is inserted before its lines.
    gConn.execute(QStringLiteral("insert into [PO] (POID, login, ProjectID, SupplierID, ONo, PRNo, PODate, rem, Net) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, gUserID, project, f->cmbSupID.Text(), cmbONo.Text(), txtPRNo.Text(),
                   date ? db::Value(*date) : db::Value(), txtREM.Text(), net});
    long slNo = 0;
    // SlNo counts 1, 2 and so on in grid order; a required date that did not parse is stored as
    // Null.
    for (const Line& line : lines)
        gConn.execute(QStringLiteral("insert into [PO Details] (ProjectID, POID, SlNo, MaterialID, Description, "
                                     "Quantity, UnitPrice, Tax, ReqDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {project, id, ++slNo, line.material, line.spec, line.quantity, line.rate, line.tax,
                       line.required.isValid() ? db::Value(line.required) : db::Value()});
}

void frmPOSaveInfo::saveFailed(const std::exception& e)
{
    const auto* error = dynamic_cast<const db::Error*>(&e);
    // An error the database reports against ONo is described as the Order No's and sends focus
    // back to that field; any other error goes to the shared handling.
    if (error && error->column().compare(QLatin1String("ONo"), Qt::CaseInsensitive) == 0) {
        MsgBox(error->describeAs(QStringLiteral("Order No")));
        cmbONo.SetFocus();
        return;
    }
    DocumentSave::saveFailed(e);
}
