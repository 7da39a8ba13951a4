/*
 * Runs the rate-list window declared in RateListForm.h. configure() must run before design() and
 * before any fill, because it sets cfg_ and the boxes whose texts grdFill() records as the listed
 * state. Choosing a party refills the grid from one query that left-joins the item table with the
 * party's rate rows. The figure columns are edited through editor_, laid over the grid. Save reads
 * every row back and rewrites the party's rows for the selection in one transaction. The recorded
 * texts let matchEdit() and cmbCntID_Change() tell an edit that keeps the current rows from one
 * that must reload them.
 */
#include "masters/RateListForm.h"

#include "masters/RateRows.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <exception>

namespace {

// Widths of the ID, name, and two figure columns, in the layout's twips. They sum to 5700, inside
// the 6100-wide grid. The width at index 2 also sizes txt.
constexpr int kColumnWidths[] = {700, 3000, 1000, 1000};
constexpr int kGridWidth = 6100;

} // namespace

// editor_ is built from grd and txt, which are declared before it and so exist first. Its
// predicate refuses rows with an empty ID, the blank last row among them, so figures can only be
// typed beside an item.
RateListForm::RateListForm(const char* name)
    : ui::Form(name),
      editor_(grd, txt, {kFirstFigure, kSecondFigure},
              // only the figures of a row that holds an item
              [this](int row, int) { return !grd.TextMatrix(row, 0).isEmpty(); })
{
    cmbCntID.Click = on(&RateListForm::cmbCntID_Click);
    cmbCntID.KeyPress = on(&RateListForm::cmbCntID_KeyPress);
    cmbCntID.Change = on(&RateListForm::cmbCntID_Change);
    grd.EnterCell = on(&RateListForm::grd_EnterCell);
    grd.LeaveCell = on(&RateListForm::grd_LeaveCell);
    grd.Click = on(&RateListForm::grd_Click);
    grd.Scroll = on(&RateListForm::grd_Scroll);
    txt.KeyPress = on(&RateListForm::txt_KeyPress);
    txt.LostFocus = on(&RateListForm::txt_LostFocus);
    cmdOK.Click = on(&RateListForm::cmdOK_Click);
    cmdCancel.Click = on(&RateListForm::cmdCancel_Click);
    mnuDel.Click = on(&RateListForm::mnuDel_Click);
    mnuDelAll.Click = on(&RateListForm::mnuDelAll_Click);
}

// listedBoxes_ and listedTexts_ are paired by index: slot 0 is the party box, then each filter box
// in cfg_.filters order. Every text starts empty, so no party counts as listed until grdFill()
// runs.
void RateListForm::configure(Config config)
{
    cfg_ = std::move(config);
    listedBoxes_ = {&cmbCntID};
    for (const Filter& f : cfg_.filters)
        listedBoxes_.push_back(&f.box);
    listedTexts_.assign(listedBoxes_.size(), QString());
}

void RateListForm::design()
{
    setCaption(cfg_.caption);
    constexpr int left = 240, top0 = 240, pitch = 420, boxHeight = 315, gap = 120;
    constexpr int boxWidth = 2775, gridHeight = 4215, buttonWidth = 1095, buttonHeight = 375;

    // the label column holds the widest caption in the font we have
    const QFontMetrics fm(QApplication::font());
    int labelWidth = 1335;
    // Each caption is measured in pixels, given two pixels of slack and converted to twips. 1335
    // is the least width, so short captions keep it.
    labelWidth = std::max(labelWidth, ui::toTwips(fm.horizontalAdvance(ui::shownCaption(cfg_.partyCaption)) + 2));
    for (const Filter& f : cfg_.filters)
        labelWidth = std::max(labelWidth, ui::toTwips(fm.horizontalAdvance(ui::shownCaption(f.caption)) + 2));
    const int boxLeft = left + labelWidth + gap;

    int top = top0;
    int tab = 0;
    build({
        {Label1, "Label1", cfg_.partyCaption, {left, top + 30, labelWidth, 255}, tab++},
        {cmbCntID, "cmbCntID", {}, {boxLeft, top, boxWidth, boxHeight}, tab++, ui::Sorted},
    });
    // Each filter takes its own row, one pitch below the last, so every filter pushes the grid and
    // buttons down by 420.
    for (const Filter& f : cfg_.filters) {
        top += pitch;
        build({
            {f.label, f.labelName, f.caption, {left, top + 30, labelWidth, 255}, tab++},
            {f.box, f.boxName, {}, {boxLeft, top, boxWidth, boxHeight}, tab++, ui::Sorted},
        });
    }
    // The extra 60 separates the last box from the grid.
    top += pitch + 60;
    const int gridTop = top;
    top += gridHeight + gap;
    const int right = left + kGridWidth;
    // txt starts hidden at the grid's top, as wide as a figure column.
    build({
        {grd, "grd", cfg_.format, {left, gridTop, kGridWidth, gridHeight}, tab++},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {right - 2 * buttonWidth - gap, top, buttonWidth, buttonHeight},
         tab++, ui::Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {right - buttonWidth, top, buttonWidth, buttonHeight},
         tab++, ui::Cancel},
        {txt, "txt", {}, {left, gridTop, kColumnWidths[2], boxHeight}, tab++, ui::Hidden},
    });
    buildMenus({
        {mnugrd, "mnugrd", QString(), nullptr, {}, ui::Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
        {mnuUpdate, "mnuUpdate", QStringLiteral("&Update"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
    });
    // The client area is the grid's right edge plus the same left margin as on the left, and 240
    // below the buttons.
    setClientSize(right + left, top + buttonHeight + 240);
}

// ---- load and activation ----------------------------------------------------------

void RateListForm::Form_Load()
{
    // Four columns: item ID, name with unit, and the figures at kFirstFigure (2) and kSecondFigure
    // (3).
    grd.setCols(4);
    for (int c = 0; c < 4; ++c)
        grd.setColWidth(c, kColumnWidths[c]);
    grd.setWidth(kGridWidth);
    // Only the lists are filled here. The grid stays empty until a party is chosen or handed in.
    cntFill();
    filtersFill();
}

void RateListForm::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);

    // The party handed in by the party master: its code less the last character is
    // put in the box and the last one typed, so the list selects the party and
    // fills the grid as if the user had typed the code.
    QString& pick = *cfg_.handIn;
    // Nothing handed in: the party and the grid are left as they are.
    if (pick.isEmpty())
        return;
    const QString code = pick;
    // The hand-in is cleared before it is used, so a later activation does not choose the party
    // again.
    pick.clear();
    const QList<uint> points = code.toUcs4();
    // A last character above U+FFFF is two UTF-16 units, so two are cut and the box always loses
    // one whole character. For example, "S012" puts "S01" in the box and '2' in key.
    const int lastSize = points.back() > 0xFFFF ? 2 : 1;
    cmbCntID.SetFocus();
    // handingIn_ keeps cmbCntID_Change() from reading this setText as a paste.
    handingIn_ = true;
    cmbCntID.setText(code.left(code.size() - lastSize));
    handingIn_ = false;
    cmbCntID.setSelStart(int(code.size()));
    int key = int(points.back());
    comboMatch(key);
}

void RateListForm::cntFill()
{
    fillBox(cmbCntID, QStringLiteral("select [%1] from [%2]").arg(cfg_.partyColumn, cfg_.partyTable));
}

void RateListForm::fillBox(ui::ComboBox& box, const QString& sql, const std::vector<db::Value>& params)
{
    db::Recordset rs;
    // The box is cleared first, so a refill replaces its list rather than adding to it.
    rs.open(sql, params, db::Recordset::ForwardOnly);
    box.Clear();
    for (; !rs.eof(); rs.moveNext())
        box.AddItem(rs.field(0).toString());
}

// ---- the party and the filters ----------------------------------------------------

void RateListForm::refill()
{
    grd.setCol(0);
    grdFill();
}

void RateListForm::cmbCntID_Click()
{
    refill();
}

void RateListForm::cmbCntID_KeyPress(int& key)
{
    comboMatch(key);
}

void RateListForm::cmbCntID_Change()
{
    // Text set by the hand-in, Backspace (an empty box) and a party chosen by typing
    // leave the grid as it is; only an edit that is not typing is looked at.
    if (handingIn_ || matchEdit(cmbCntID))
        return;
    const QString text = cmbCntID.Text();
    // matchEdit() returned false here, so the text is either empty or exactly an item. An exact
    // code other than the listed one selects that item, whose own events then run. The listed code
    // itself leaves the rows as edited.
    if (!text.isEmpty() && text != listed(cmbCntID))
        cmbCntID.setListIndex(cmbCntID.findExact(text)); // a whole code pasted: that party
}

bool RateListForm::matchEdit(ui::ComboBox& box)
{
    const QString text = box.Text();
    // An empty box is left alone, so Backspace or Delete that empties it does not touch the grid.
    if (text.isEmpty())
        return false;
    const int exact = box.findExact(text);
    // Text already identical to an item needs no change.
    if (exact >= 0 && box.List(exact) == text)
        return false;
    // An item findExact() found whose text differs from the box's text is used as it is; otherwise
    // the first item the text begins is used. Example with items "S010" and "S012": text "S01"
    // chooses "S010", which reloads the grid unless "S010" is already listed, in which case only
    // the text is set. Text "X" empties the box.
    const int i = exact >= 0 ? exact : box.findPrefix(text);
    if (i < 0)
        box.setText(QString());
    else if (box.List(i) == listed(box))
        box.setText(box.List(i)); // the item listed already: its rows stay as edited
    else
        box.setListIndex(i);
    return true;
}

QString RateListForm::listed(const ui::ComboBox& box) const
{
    // Lookup is by pointer identity. A box that configure() did not register gives an empty text.
    for (size_t i = 0; i < listedBoxes_.size(); ++i)
        if (listedBoxes_[i] == &box)
            return listedTexts_[i];
    return {};
}

// ---- the grid -----------------------------------------------------------------------

void RateListForm::grdFill()
{
    const QString party = cmbCntID.Text();
    const Selection sel = selection();
    // Every box's text is recorded as the state these rows show. matchEdit() and cmbCntID_Change()
    // compare against it.
    for (size_t i = 0; i < listedBoxes_.size(); ++i)
        listedTexts_[i] = listedBoxes_[i]->Text();

    // One row per item: where the table holds several rows for the pair, the first
    // stored.
    const QString sql =
        QStringLiteral("select I.[%1], I.[%2], I.[Unit], R.[%3], R.[%4] from [%5] I left join [%6] R on R.rowid = "
                       "(select min(S.rowid) from [%6] S where S.[%7] = ? and S.[%1] = I.[%1])%8 "
                       "order by I.[%2], I.[%1]")
            .arg(cfg_.itemColumn, cfg_.nameColumn, cfg_.firstFigure, cfg_.secondFigure, cfg_.itemTable,
                 cfg_.rateTable, cfg_.partyColumn,
                 sel.where.isEmpty() ? QString() : QStringLiteral(" where ") + sel.where);
    // The party binds the subquery's placeholder, which comes before the selection's placeholders
    // in the statement, so it goes first. With a condition holding one placeholder, params are
    // {party, value}. An item with no rate row for the party still gets a row, its figures null.
    std::vector<db::Value> params{party};
    params.insert(params.end(), sel.params.begin(), sel.params.end());

    grdClear();
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    const QChar tab = QLatin1Char('\t');
    // Redraw is off while rows are added, so the grid paints once at the end.
    grd.setRedraw(false);
    for (; !rs.eof(); rs.moveNext()) {
        // Tab-separated cells: ID; name through properCase, then " /" and the unit; then the two
        // figures. A null figure gives an empty cell.
        const QString row = rs.field(0).toString() + tab + base::properCase(rs.field(1).toString())
            + QStringLiteral(" /") + rs.field(2).toString() + tab + figureText(rs.field(3)) + tab + figureText(rs.field(4));
        // Inserting at Rows() - 1 puts each row above the last one, which grdClear() keeps blank,
        // so the blank row stays at the bottom.
        grd.AddItem(row, grd.Rows() - 1);
    }
    grd.setRedraw(true);
}

void RateListForm::grdClear()
{
    clearKeyedRows(grd);
}

void RateListForm::grd_EnterCell()
{
    editor_.enterCell();
}

void RateListForm::grd_LeaveCell()
{
    editor_.leaveCell();
}

void RateListForm::grd_Click()
{
    editor_.click();
}

void RateListForm::grd_Scroll()
{
    // Scrolling moves the cell away from the editor, so it is handled as leaving the cell.
    editor_.leaveCell();
}

void RateListForm::txt_KeyPress(int& key)
{
    keyNumeric(key);
}

void RateListForm::txt_LostFocus()
{
    // Focus leaving the editor, Save's SetFocus among others, hands its text back through
    // boxLeft().
    editor_.boxLeft();
}

// ---- save and exit ------------------------------------------------------------------

void RateListForm::cmdOK_Click()
{
    // Enter presses Save while the editor holds the focus: its figure goes into the
    // grid first, as when Save is clicked.
    if (editor_.isOpen())
        cmdOK.SetFocus();

    const QString party = cmbCntID.Text();
    // A blank party stops the save before any row is read, and the focus goes back to the party
    // box.
    if (party.isEmpty()) {
        ui::MsgBox(cfg_.blankParty);
        cmbCntID.SetFocus();
        return;
    }

    // One grid row as stored: the item ID as a whole number and its two figures.
    struct Line {
        long long item;
        double first;
        double second;
    };
    try {
        // Every figure is read before anything is written: one that cannot be
        // stored stops the save with the list as it was.
        std::vector<Line> lines;
        // Rows without an ID, the blank last row among them, are skipped. The figures come from
        // columns kFirstFigure and kSecondFigure.
        for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
            const QString id = grd.TextMatrix(r, 0);
            if (id.isEmpty())
                continue;
            lines.push_back({base::toWhole<long long>(base::val(id)), base::val(grd.TextMatrix(r, kFirstFigure)),
                             base::val(grd.TextMatrix(r, kSecondFigure))});
        }

        // The delete is limited to the selected items, so rates of items the filters leave out are
        // kept. With no condition, every rate row of the party goes. Params run party first, then
        // the selection's values, matching the placeholders' order.
        const Selection sel = selection();
        QString remove = QStringLiteral("delete from [%1] where [%2] = ?").arg(cfg_.rateTable, cfg_.partyColumn);
        if (!sel.where.isEmpty())
            remove += QStringLiteral(" and [%1] in (select I.[%1] from [%2] I where %3)")
                          .arg(cfg_.itemColumn, cfg_.itemTable, sel.where);
        std::vector<db::Value> params{party};
        params.insert(params.end(), sel.params.begin(), sel.params.end());
        const QString add = QStringLiteral("insert into [%1] ([%2], [%3], [%4], [%5]) values (?, ?, ?, ?)")
                                .arg(cfg_.rateTable, cfg_.partyColumn, cfg_.itemColumn, cfg_.firstFigure,
                                     cfg_.secondFigure);

        // The delete and every insert share one transaction. commit() is reached only when all of
        // them succeeded; an exception jumps past it to the handler.
        db::Transaction trans;
        gConn.execute(remove, params);
        for (const Line& l : lines)
            gConn.execute(add, {party, l.item, l.first, l.second});
        trans.commit();
    } catch (const std::exception& e) {
        // The error is shown in place of the "Saved.." message.
        ui::MsgBox(db::describe(e));
        return;
    }
    ui::MsgBox(QStringLiteral("Saved.."));
}

void RateListForm::cmdCancel_Click()
{
    Unload();
}

// ---- the grid menu ----------------------------------------------------------------------

void RateListForm::mnuDel_Click()
{
    // Only a row holding an item is removed. Only the grid changes; the stored rates follow at the
    // next Save.
    if (!grd.TextMatrix(grd.Row(), 0).isEmpty())
        grd.RemoveItem(grd.Row());
    grd.AddItem(QString(), grd.Rows() - 1);
    ui::MsgBox(QStringLiteral("Deleted."));
}

void RateListForm::mnuDelAll_Click()
{
    // Any answer but Yes leaves the grid untouched. The stored rates change only at the next Save.
    if (ui::MsgBox(QStringLiteral("Are you sure ?"), ui::vbYesNo) != ui::vbYes)
        return;
    grdClear();
    ui::MsgBox(QStringLiteral("Deleted"));
}
