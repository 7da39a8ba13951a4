/*
 * Runs the save dialog of a purchase request: the constructor hands DocumentSave the table "PReq",
 * its id column "PReqID", the viewer "frmCrPReq" and the caption of the print button, and
 * DocumentSave drives the overrides below. offerNumber puts a suggested number in the box, and
 * entriesComplete checks that a PR No was given. write reads the project and the lines from the
 * open frmPReq window, then inserts one header row and one detail row per usable line under the id
 * it is given. saveFailed turns a database error on the RNo column into a message about the PR No.
 */
#include "stores/frmPReqSaveInfo.h"

#include "stores/frmPReq.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"

#include <stdexcept>

using namespace ui;
using base::val;

frmPReqSaveInfo::frmPReqSaveInfo()
    : DocumentSave("frmPReqSaveInfo", {.table = QStringLiteral("PReq"),
                                       .idColumn = QStringLiteral("PReqID"),
                                       .viewer = QStringLiteral("frmCrPReq"),
                                       .printCaption = QStringLiteral("&Print")})
{
    // Each key typed into the PR No box passes through keyUpper before the box receives it.
    cmbPRNo.KeyPress = [](int& key) { keyUpper(key); };
}

void frmPReqSaveInfo::design()
{
    setCaption(QStringLiteral("Save Info"));
    // Every row sits `pitch` below the one before it, and each label sits `lo` lower than its
    // field so that the texts line up; for example, row(3) = 240 + 3 * 420 = 1500.
    constexpr int left = 120, lw = 1500, field = 1740, fw = 3000, h = 315, lh = 255, lo = 30, pitch = 420;
    auto row = [](int k) { return 240 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("PR &No"), {left, row(0) + lo, lw, lh}, 10},
        {cmbPRNo, "cmbPRNo", {}, {field, row(0), fw, h}, 0, FillOrder},
        {Label2, "Label2", QStringLiteral("&Date"), {left, row(1) + lo, lw, lh}, 11},
        {dtpdob, "dtpdob", QStringLiteral("dd MMMM yyyy"), {field, row(1), fw, h}, 1},
        {Label3, "Label3", QStringLiteral("&Required Date"), {left, row(2) + lo, lw, lh}, 12},
        {dtpdor, "dtpdor", QStringLiteral("dd MMMM yyyy"), {field, row(2), fw, h}, 2},
        {Label4, "Label4", QStringLiteral("&Remarks"), {left, row(3) + lo, lw, lh}, 13},
        {txtREM, "txtREM", {}, {field, row(3), fw, 2 * h + 90}, 3, MultiLine | VScroll},
    });
    // The remarks box is 2 * 315 + 90 = 720 high, so the buttons sit 240 below it at 1500 + 720 +
    // 240 = 2460.
    const int buttonTop = row(3) + 2 * h + 90 + 240;
    // Both buttons are 1215 wide and end at the fields' right edge, 4740: the second starts at
    // 3525 and the first at 2190, which leaves a gap of 120 between them.
    designCommon({field + fw - 2 * 1215 - 120, buttonTop, 1215, 390}, {field + fw - 1215, buttonTop, 1215, 390}, 4, 5);
    setClientSize(field + fw + 240, buttonTop + 390 + 240);
}

accounts::DocumentForm* frmPReqSaveInfo::owner() const
{
    return ui::existing<frmPReq>();
}

void frmPReqSaveInfo::offerNumber(long next)
{
    // The next number is only written into the box as text, so the user can still overwrite it
    // before saving.
    cmbPRNo.setText(base::numText(double(next)));
}

void frmPReqSaveInfo::Form_Activate()
{
    // Both dates are set back to today whenever the dialog is activated.
    const QDate today = Now().date();
    dtpdob.setValue(today);
    dtpdor.setValue(today);
    setBackColor(gBgColor);
}

bool frmPReqSaveInfo::entriesComplete()
{
    // Only the PR No is required; the dates and the remarks may be left empty.
    return numberGiven(cmbPRNo, QStringLiteral("PR No"));
}

void frmPReqSaveInfo::write(long id)
{
    const frmPReq* f = ui::existing<frmPReq>();
    // The project and the lines come from the request window, so saving without it loaded is a
    // logic error rather than a user message.
    if (!f || !f->loaded())
        throw std::logic_error("The request's save dialog was opened without its request.");
    const QString project = f->cmbProjectID.Text();
    // Another copy of the program may have deleted what the request is written under.
    requireRow({QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}});
    // An empty picker is stored as a null value, not as a date.
    auto date = [](const DatePicker& p) { return p.Value() ? db::Value(*p.Value()) : db::Value(); };
    gConn.execute(QStringLiteral("insert into [PReq] (PReqID, login, ProjectID, RNo, PReqDate, RequiredDate, rem) "
                                 "values (?, ?, ?, ?, ?, ?, ?)"),
                  {id, gUserID, project, cmbPRNo.Text(), date(dtpdob), date(dtpdor), txtREM.Text()});
    const FlexGrid& g = f->grd;
    // slNo counts only the rows that are written, so the stored serial numbers run 1, 2, 3 with no
    // gaps for skipped grid rows.
    long slNo = 0;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const double quantity = val(g.TextMatrix(r, 6));
        // A grid row with a quantity of 0 or an empty material id in column 0 is not stored.
        if (quantity == 0 || g.TextMatrix(r, 0).isEmpty())
            continue;
        // The material in column 0, with the text of column 1, goes through requireMaterial before
        // its detail row is inserted.
        requireMaterial(base::toWhole(val(g.TextMatrix(r, 0))), g.TextMatrix(r, 1));
        // A date in column 7 that does not parse gives an invalid QDate, which is stored as null.
        const QDate required = db::parseShortDate(g.TextMatrix(r, 7));
        gConn.execute(QStringLiteral("insert into [PReq Details] (ProjectID, PReqID, SlNo, MaterialID, QtyEst, QtyPre, "
                                     "Quantity, ReqDate) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {project, id, ++slNo, base::toWhole(val(g.TextMatrix(r, 0))), val(g.TextMatrix(r, 3)),
                       val(g.TextMatrix(r, 4)), quantity, required.isValid() ? db::Value(required) : db::Value()});
    }
}

void frmPReqSaveInfo::saveFailed(const std::exception& e)
{
    const auto* error = dynamic_cast<const db::Error*>(&e);
    // This handling applies only to a database error whose column is RNo, matched without regard
    // to case.
    if (error && error->column().compare(QLatin1String("RNo"), Qt::CaseInsensitive) == 0) {
        MsgBox(error->describeAs(QStringLiteral("PR No")));
        cmbPRNo.SetFocus();
        return;
    }
    // Every other failure goes to DocumentSave's own handling.
    DocumentSave::saveFailed(e);
}
