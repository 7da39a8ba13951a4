/*
 * Drives one reprint window, shaped entirely by its Kind. design lays out only the boxes and
 * buttons that kind needs, and Form_Load fills the project list and any fixed party list. Each
 * pick cascades downward: project to work orders to numbers, or category to accounts to numbers.
 * numberFill builds one parameterized query from Kind and stores each document's internal number
 * as item data of lblBNo; chosenDocument, the delete and reportSelection read it back from there.
 * Viewers are opened with this window as gCaller and read the choices through reportSelection,
 * while listedProject_ pins the delete to the project the list was built for.
 */
#include "accounts/ReprintForm.h"

#include "accounts/DocumentForm.h"
#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Constants.h"
#include "core/ui/Runtime.h"
#include "works/WorkLists.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QRegularExpression>
#include <QWidget>

using namespace ui;

namespace accounts {

ReprintForm::ReprintForm(const char* name, Kind kind) : Form(name), kind_(std::move(kind))
{
    cmbProjectID.Click = on(&ReprintForm::cmbProjectID_Click);
    cmbTenderID.Click = on(&ReprintForm::cmbTenderID_Click);
    // Change is wired too, so a work order typed rather than picked also refills the number list.
    cmbTenderID.Change = on(&ReprintForm::cmbTenderID_Click);
    cmbCntID.Click = on(&ReprintForm::cmbCntID_Click);
    cmbCat.Click = on(&ReprintForm::cmbCat_Click);
    cmbID.Click = on(&ReprintForm::cmbID_Click);
    for (ComboBox* box : {&cmbProjectID, &cmbTenderID, &cmbCntID, &cmbCat, &cmbID, &lblBNo})
        box->KeyPress = [](int& key) { comboMatch(key); };
    cmdOK.Click = on(&ReprintForm::cmdOK_Click);
    cmdAc.Click = on(&ReprintForm::cmdAc_Click);
    cmdAcQty.Click = on(&ReprintForm::cmdAcQty_Click);
    cmdDel.Click = on(&ReprintForm::cmdDel_Click);
    cmdCancel.Click = on(&ReprintForm::cmdCancel_Click);
}

QString ReprintForm::billQuestion()
{
    return QStringLiteral("Deleting this bill may cause data loss in existing projects. Do you really want to delete it ?");
}

QString ReprintForm::itemQuestion()
{
    return QStringLiteral("Deleting this item may cause data loss in existing projects. Do you really want to delete it ?");
}

void ReprintForm::design()
{
    setCaption(kind_.caption);
    // Each label's tab index is offset by 20, so the input boxes keep the low indexes 0, 1, 2… in
    // their visual order.
    constexpr int left = 120, lw = 1300, field = 1560, fw = 3000, h = 315, lh = 255, lo = 30, pitch = 420;
    constexpr int bw = 1215, bh = 390, bpitch = 1335;
    const QString dateFormat = QStringLiteral("dd MMMM yyyy");
    int row = 240;
    int tab = 0;
    // Each call adds one row and takes the next tab index, so the call order fixes both the
    // vertical order and the tab order.
    auto field2 = [&](Label& label, const char* labelName, const QString& caption, Control& box, const char* name,
                      unsigned flags) {
        build({{label, labelName, caption, {left, row + lo, lw, lh}, 20 + tab}});
        build({{box, name, {}, {field, row, fw, h}, tab++, flags}});
        row += pitch;
    };
    field2(Label1, "Label1", QStringLiteral("&Project ID"), cmbProjectID, "cmbProjectID", 0);
    switch (kind_.party) {
    case Party::None:
        break;
    case Party::Tenders:
        field2(Label2, "Label2", kind_.partyCaption, cmbTenderID, "cmbTenderID", FillOrder);
        break;
    case Party::Masters:
        field2(Label2, "Label2", kind_.partyCaption, cmbCntID, "cmbCntID", FillOrder);
        break;
    case Party::Accounts:
        field2(Label2, "Label2", QStringLiteral("Category"), cmbCat, "cmbCat", FillOrder);
        field2(Label3, "Label3", QStringLiteral("ID"), cmbID, "cmbID", FillOrder);
        break;
    }
    field2(Label4, "Label4", kind_.numberCaption, lblBNo, "lblBNo", FillOrder);
    if (kind_.period) {
        build({{Label5, "Label5", QStringLiteral("&From"), {left, row + lo, lw, lh}, 20 + tab}});
        build({{dtpstdt, "dtpstdt", dateFormat, {field, row, fw, h}, tab++}});
        row += pitch;
        build({{Label6, "Label6", QStringLiteral("&To"), {left, row + lo, lw, lh}, 20 + tab}});
        build({{dtpendt, "dtpendt", dateFormat, {field, row, fw, h}, tab++}});
        row += pitch;
    }

    // the buttons in one row: print, the statements, delete, exit
    row += 120;
    int x = left;
    int right = x;
    // After each button, x moves to its right edge plus the gap bpitch - bw (1335 - 1215 = 120). A
    // button at x 120 widened to 1500 ends at 1620, and the next one starts at 1740.
    auto button = [&](CommandButton& b, const char* name, const QString& caption, unsigned flags) {
        build({{b, name, caption, {x, row, bw, bh}, tab++, flags}});
        // a long caption widens its button; the next one stands clear of it
        int width = bw;
        if (const QWidget* w = b.widget()) {
            QString shown = caption;
            // Drops each & that is not followed by another &. "E&xit" is measured as "Exit", and
            // "&&" keeps one & as it is displayed.
            shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            // The text's pixel width plus 6 is converted to twips and given a 120 margin, never
            // less than the standard width bw.
            width = std::max(bw, toTwips(QFontMetrics(w->font()).horizontalAdvance(shown) + 6) + 120);
        }
        if (width > bw)
            b.setWidth(width);
        right = x + width;
        x = right + bpitch - bw;
    };
    button(cmdOK, "cmdOK", kind_.print.caption, 0);
    if (!kind_.statements.empty())
        button(cmdAc, "cmdAc", kind_.statements[0].caption, 0);
    if (kind_.statements.size() > 1)
        button(cmdAcQty, "cmdAcQty", kind_.statements[1].caption, 0);
    button(cmdDel, "cmdDel", QStringLiteral("&Delete"), 0);
    button(cmdCancel, "cmdCancel", QStringLiteral("E&xit"), Cancel);
    // The width covers whichever reaches further: the field column or the last button.
    setClientSize(std::max(field + fw, right) + 240, row + bh + 240);
}

void ReprintForm::Form_Load()
{
    // Clears the project of any list built during an earlier showing of the window.
    listedProject_.clear();
    prjFill();
    if (kind_.party == Party::Masters)
        cntFill();
    if (kind_.party == Party::Accounts)
        cmbCat.AddItems(kind_.categories);
    if (kind_.period) {
        const QDate today = Now().date();
        dtpendt.setValue(today);
        // The period defaults to the week ending today.
        dtpstdt.setValue(today.addDays(-7));
    }
    // Delete is available only with the delete right.
    cmdDel.setEnabled(gRightDelete);
}

void ReprintForm::Form_Activate()
{
    setBackColor(gBgColor);
}

void ReprintForm::prjFill()
{
    works::fillProjects(cmbProjectID);
}

// Work orders are listed in the order they were stored (rowid).
void ReprintForm::tndFill()
{
    const QStringList ids = db::texts(QStringLiteral("select TenderID from [PTenders] where ProjectID = ? order by rowid"),
                                      {cmbProjectID.Text()});
    cmbTenderID.Clear();
    cmbTenderID.AddItems(ids);
}

void ReprintForm::cntFill()
{
    DocumentForm::fillParties(cmbCntID, kind_.partyTable, kind_.partyKey);
}

void ReprintForm::idFill()
{
    cmbID.Clear();
    if (kind_.fillAccounts)
        kind_.fillAccounts(cmbID, cmbCat.Text());
}

// The placeholders must match params in order. For Tenders with table CB, idColumn CBID,
// numberColumn billno and partyColumn TenderID, the query is "select [CBID], [billno] from [CB]
// where ProjectID = ? and [TenderID] = ? order by [billno], [CBID]", with params project and work
// order.
void ReprintForm::numberFill()
{
    QString sql = QStringLiteral("select [%1]").arg(kind_.idColumn);
    if (!kind_.numberColumn.isEmpty())
        sql += QStringLiteral(", [%1]").arg(kind_.numberColumn);
    sql += QStringLiteral(" from [%1] where ProjectID = ?").arg(kind_.table);
    std::vector<db::Value> params{cmbProjectID.Text()};
    switch (kind_.party) {
    case Party::None:
        break;
    case Party::Tenders:
        params.emplace_back(cmbTenderID.Text());
        break;
    case Party::Masters:
        params.emplace_back(cmbCntID.Text());
        break;
    case Party::Accounts:
        // The category condition comes before the party condition appended below, so category is
        // pushed before account to keep the placeholder order.
        sql += QStringLiteral(" and [%1] = ?").arg(kind_.categoryColumn);
        params.emplace_back(cmbCat.Text());
        params.emplace_back(cmbID.Text());
        break;
    }
    if (kind_.party != Party::None)
        sql += QStringLiteral(" and [%1] = ?").arg(kind_.partyColumn);
    // equal bill numbers keep the order in which the bills were saved
    sql += kind_.numberColumn.isEmpty() ? QStringLiteral(" order by [%1]").arg(kind_.idColumn)
                                        : QStringLiteral(" order by [%1], [%2]").arg(kind_.numberColumn, kind_.idColumn);

    QStringList numbers;
    std::vector<long> ids;
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value id = rs.field(0);
        ids.push_back(long(id.toLongLong()));
        // Column 0 is always the internal number. The shown text is column 1, or that same number
        // when there is no numberColumn.
        numbers << (kind_.numberColumn.isEmpty() ? id.toString() : rs.field(1).toString());
    }
    lblBNo.Clear();
    // Each shown number carries its internal number as item data, which keeps duplicate user
    // numbers distinguishable.
    lblBNo.AddItems(numbers, ids);
    listedProject_ = cmbProjectID.Text();
}

long ReprintForm::chosenDocument() const
{
    // ListIndex is negative when the text was typed rather than picked, giving 0. Internal numbers
    // start at 1, so 0 never names a document.
    const int i = lblBNo.ListIndex();
    return i < 0 ? 0 : lblBNo.ItemData(i);
}

void ReprintForm::cmbProjectID_Click()
{
    // numberFill runs after tndFill with the refilled work order box, so the numbers of the old
    // project's work order are no longer offered.
    if (kind_.party == Party::Tenders) {
        // the bills listed were the old project's
        tndFill();
        numberFill();
    } else if (kind_.refillOnProject) {
        numberFill();
    }
}

void ReprintForm::cmbTenderID_Click()
{
    numberFill();
}

void ReprintForm::cmbCntID_Click()
{
    numberFill();
}

void ReprintForm::cmbCat_Click()
{
    idFill();
}

void ReprintForm::cmbID_Click()
{
    numberFill();
}

void ReprintForm::openViewer(const Viewer& viewer)
{
    // A viewer with setsCaller false finds this window by name, and gCaller is left as it was.
    if (viewer.setsCaller)
        gCaller = this;
    commands::openWindow(viewer.window);
}

void ReprintForm::cmdOK_Click()
{
    openViewer(kind_.print);
}

void ReprintForm::cmdAc_Click()
{
    if (!kind_.statements.empty())
        openViewer(kind_.statements[0]);
}

void ReprintForm::cmdAcQty_Click()
{
    if (kind_.statements.size() > 1)
        openViewer(kind_.statements[1]);
}

// The chosen entry goes by its internal number, so a number that several documents
// share deletes only the one picked; with nothing picked there is nothing to ask.
void ReprintForm::cmdDel_Click()
{
    const long id = chosenDocument();
    if (id == 0)
        return;
    // The question is asked only when an entry is chosen. Anything but Yes leaves the table
    // untouched.
    if (MsgBox(kind_.deleteQuestion, vbYesNo + vbCritical) != vbYes)
        return;
    int deleted = 0;
    // listedProject_ is used rather than the box's current text: if the project was retyped after
    // listing, the delete still targets the project the chosen number came from.
    if (kind_.numberPerProject)
        deleted = gConn.execute(
            QStringLiteral("delete from [%1] where ProjectID = ? and [%2] = ?").arg(kind_.table, kind_.idColumn),
            {listedProject_, db::Value(id)});
    else
        deleted = gConn.execute(QStringLiteral("delete from [%1] where [%2] = ?").arg(kind_.table, kind_.idColumn),
                                {db::Value(id)});
    // "Deleted.." shows only when a row matched. The list is refilled either way, so a vanished
    // document drops out of it.
    if (deleted > 0)
        MsgBox(QStringLiteral("Deleted.."));
    numberFill();
}

void ReprintForm::cmdCancel_Click()
{
    Unload();
}

ReportSelection ReprintForm::reportSelection() const
{
    ReportSelection s;
    // The current texts are read, not the picked items. The dates are included only for kinds with
    // a period.
    s.project = cmbProjectID.Text();
    switch (kind_.party) {
    case Party::None:
        break;
    case Party::Tenders:
        s.tender = cmbTenderID.Text();
        break;
    case Party::Masters:
        s.party = cmbCntID.Text();
        break;
    case Party::Accounts:
        s.category = cmbCat.Text();
        s.account = cmbID.Text();
        break;
    }
    s.document = chosenDocument();
    s.number = lblBNo.Text();
    if (kind_.period) {
        s.from = dtpstdt.Value();
        s.to = dtpendt.Value();
    }
    return s;
}

} // namespace accounts
