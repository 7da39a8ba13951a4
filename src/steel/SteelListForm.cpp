/*
 * Runs a window of three steel lists: bars by length, pieces by length and breadth, and pieces by
 * number. Each list is a grid fed from a material combo and its entry boxes, with a weight total
 * per list and a net weight over all three. The window's scope comes from scope() and
 * scopeChosen(), while piecesOf, list1UnitWeight, list1Description and listsLoading shape list 1
 * and loading. cfg_ picks the tables, decimals and menu options. Lines are added, edited through
 * modal row editors, updated from the boxes or deleted, and each change ends in calcTot.
 * cmdOK_Click writes all three grids back in one transaction.
 */
#include "steel/SteelListForm.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "masters/frmMetals.h"
#include "steel/frmEdSL.h"
#include "steel/frmEdSLB.h"
#include "steel/frmEdSNos.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>

#include <optional>

using namespace ui;
using base::numText;
using base::Round;
using base::val;

namespace steel {

namespace {

// The columns of the three lists.
constexpr int colID = 0, colDesc = 1, colNos = 2, colL = 3;
// Quantity, unit weight and weight, per list.
constexpr int colQty[4] = {0, 4, 5, 3};
// Index 0 is unused, so a list number indexes these arrays directly. For list 2, quantity is
// column 5, unit weight column 6, and weight is column 7, one past the unit weight.
constexpr int colUW[4] = {0, 5, 6, 4};
// Only list 2 has a breadth, which sits between L and Quantity.
constexpr int colB = 4;

// The weight of a metal of [Metals]; nothing when it is not there.
std::optional<double> metalWeight(long id)
{
    // The lookup is a single parameterised query by MaterialID, read forward only.
    db::Recordset rs;
    rs.open(QStringLiteral("select [Weight] from [Metals] where [MaterialID] = ?"), {id}, db::Recordset::ForwardOnly);
    // If no row comes back, the metal has left the master. addLine then adds nothing, and
    // updateLine keeps the row's old unit weight.
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).toDouble();
}

// A cell written into a number column: the whole text must be a number.
db::Value cellNumber(const QString& text)
{
    return base::toNumber(text);
}

} // namespace

// Each list has its own handlers for the down button, the grid mouse-up and the four menu items.
// The size and total boxes accept only numeric keys, and the material combos match typed keys
// against their items.
SteelListForm::SteelListForm(const char* name, Config config) : Form(name), cfg_(std::move(config))
{
    cmdDown.Click = on(&SteelListForm::cmdDown_Click);
    cmdDown2.Click = on(&SteelListForm::cmdDown2_Click);
    cmdDown3.Click = on(&SteelListForm::cmdDown3_Click);
    grd.MouseUp = on(&SteelListForm::grd_MouseUp);
    grd2.MouseUp = on(&SteelListForm::grd2_MouseUp);
    grd3.MouseUp = on(&SteelListForm::grd3_MouseUp);
    mnuEdit.Click = on(&SteelListForm::mnuEdit_Click);
    mnuEdit2.Click = on(&SteelListForm::mnuEdit2_Click);
    mnuEdit3.Click = on(&SteelListForm::mnuEdit3_Click);
    mnuUpdate.Click = on(&SteelListForm::mnuUpdate_Click);
    mnuUpdate2.Click = on(&SteelListForm::mnuUpdate2_Click);
    mnuUpdate3.Click = on(&SteelListForm::mnuUpdate3_Click);
    mnuDel.Click = on(&SteelListForm::mnuDel_Click);
    mnuDel2.Click = on(&SteelListForm::mnuDel2_Click);
    mnuDel3.Click = on(&SteelListForm::mnuDel3_Click);
    mnuDelAll.Click = on(&SteelListForm::mnuDelAll_Click);
    mnuDelAll2.Click = on(&SteelListForm::mnuDelAll2_Click);
    mnuDelAll3.Click = on(&SteelListForm::mnuDelAll3_Click);
    cmdOK.Click = on(&SteelListForm::cmdOK_Click);
    cmdCancel.Click = on(&SteelListForm::cmdCancel_Click);
    cmdElipse.Click = on(&SteelListForm::cmdElipse_Click);
    cmdEllipse2.Click = on(&SteelListForm::cmdEllipse2_Click);
    cmdEllipse3.Click = on(&SteelListForm::cmdEllipse3_Click);
    for (Control* c : std::initializer_list<Control*>{&txtL, &txtNos, &txtNos2, &txtl2, &txtb2, &txtNos3, &lblTot,
                                                      &lblTot1, &lblTot2, &lblTot3})
        c->KeyPress = [](int& key) { keyNumeric(key); };
    for (ComboBox* c : {&cmbMaterials, &cmbMat2, &cmbMat3})
        c->KeyPress = [](int& key) { comboMatch(key); };
}

// Any number other than 1 or 2 maps to the third grid, so callers must pass only 1 to 3.
FlexGrid& SteelListForm::listGrid(int list)
{
    return list == 1 ? grd : list == 2 ? grd2 : grd3;
}

ComboBox& SteelListForm::metalBox(int list)
{
    return list == 1 ? cmbMaterials : list == 2 ? cmbMat2 : cmbMat3;
}

// The weight column comes out as 6 for list 1, 7 for list 2 and 5 for list 3.
int SteelListForm::lastCol(int list) const
{
    return colUW[list] + 1;
}

// A row whose ID cell is blank holds no line. Edit, update and delete skip such a row, and
// saveList does not write it.
bool SteelListForm::emptyRow(int list, int row)
{
    return listGrid(list).TextMatrix(row, colID).isEmpty();
}

// True when the global caller is the application's main form, or any form named MDIMain. A null
// gCaller short-circuits before Name() is called.
bool SteelListForm::callerIsMain() const
{
    return gCaller == ui::mainForm() || (gCaller && gCaller->Name() == QLatin1String("MDIMain"));
}

void SteelListForm::paint()
{
    // The form and the area behind each grid take the same global background colour.
    setBackColor(gBgColor);
    for (FlexGrid* g : {&grd, &grd2, &grd3})
        g->setBackColorBkg(gBgColor);
}

// ---- layout -------------------------------------------------------------------------------

int SteelListForm::buildLists(int top, int tab, bool withButtons)
{
    // These are layout sizes: grid height, vertical gap, label height, label drop and row height.
    constexpr int gridHeight = 1400, gap = 90, lh = 255, lo = kLabelDrop, h = kRow;
    // Each total box ends at the grid's right edge, and its caption sits 1250 to the left of the
    // box, right-aligned.
    constexpr int totLeft = kLeft + kGridWidth - 1300, totLabelLeft = totLeft - 1250;
    const QString weight = QStringLiteral("&Weight");
    const QString grid1 = QStringLiteral(" ID | Description|Nos|L|Quantity|Unit Weight|Weight");
    const QString grid2 = QStringLiteral(" ID | Description|Nos|L|B|Quantity|Unit Weight|Weight");
    const QString grid3 = QStringLiteral(" ID | Description|Nos|Quantity|Unit Weight|Weight");
    // The down buttons show the current Qt style's standard down-arrow pixmap instead of a
    // caption.
    auto down = [](CommandButton& b) { b.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown)); };

    int y = top;
    // tab is incremented for each control, so the tab order follows the order of building, and the
    // return value carries it on.
    build({
        {grd, "grd", grid1, {kLeft, y, kGridWidth, gridHeight}, tab++},
        {Label5, "Label5", weight, {totLabelLeft, y + gridHeight + gap + lo, 1200, lh}, tab++, AlignRight},
        {lblTot1, "lblTot1", {}, {totLeft, y + gridHeight + gap, 1300, h}, tab++, AlignRight},
    });
    // The next band starts below the grid, a gap, the total row and a double gap.
    y += gridHeight + gap + h + 2 * gap;
    build({
        {Label6, "Label6", QStringLiteral("Material"), {kLeft, y + lo, 1000, lh}, tab++},
        {cmbMat2, "cmbMat2", {}, {kLeft + 1100, y, 3600, h}, tab++},
        {cmdEllipse2, "cmdEllipse2", QStringLiteral("..."), {kLeft + 4760, y, 400, h}, tab++},
    });
    y += h + gap;
    build({
        {Label7, "Label7", QStringLiteral("&Description"), {kLeft, y + lo, 1000, lh}, tab++},
        {txtDesc2, "txtDesc2", {}, {kLeft + 1100, y, 2200, h}, tab++},
        {Label8, "Label8", QStringLiteral("&Nos"), {kLeft + 3380, y + lo, 450, lh}, tab++},
        {txtNos2, "txtNos2", {}, {kLeft + 3850, y, 650, h}, tab++, AlignRight},
        {Label9, "Label9", QStringLiteral("&Length"), {kLeft + 4580, y + lo, 650, lh}, tab++},
        {txtl2, "txtl2", {}, {kLeft + 5250, y, 650, h}, tab++, AlignRight},
        {Label10, "Label10", QStringLiteral("Breadth"), {kLeft + 5980, y + lo, 800, lh}, tab++},
        {txtb2, "txtb2", {}, {kLeft + 6820, y, 700, h}, tab++, AlignRight},
        {cmdDown2, "cmdDown2", {}, {kLeft + 7880, y, 420, h}, tab++},
    });
    y += h + gap;
    build({
        {grd2, "grd2", grid2, {kLeft, y, kGridWidth, gridHeight}, tab++},
        {Label11, "Label11", weight, {totLabelLeft, y + gridHeight + gap + lo, 1200, lh}, tab++, AlignRight},
        {lblTot2, "lblTot2", {}, {totLeft, y + gridHeight + gap, 1300, h}, tab++, AlignRight},
    });
    y += gridHeight + gap + h + 2 * gap;
    build({
        {Label12, "Label12", QStringLiteral("Material"), {kLeft, y + lo, 1000, lh}, tab++},
        {cmbMat3, "cmbMat3", {}, {kLeft + 1100, y, 3600, h}, tab++},
        {cmdEllipse3, "cmdEllipse3", QStringLiteral("..."), {kLeft + 4760, y, 400, h}, tab++},
    });
    y += h + gap;
    build({
        {Label13, "Label13", QStringLiteral("&Description"), {kLeft, y + lo, 1000, lh}, tab++},
        {txtDesc3, "txtDesc3", {}, {kLeft + 1100, y, 3800, h}, tab++},
        {Label14, "Label14", QStringLiteral("&Nos"), {kLeft + 5000, y + lo, 450, lh}, tab++},
        {txtNos3, "txtNos3", {}, {kLeft + 5470, y, 700, h}, tab++, AlignRight},
        {cmdDown3, "cmdDown3", {}, {kLeft + 7880, y, 420, h}, tab++},
    });
    y += h + gap;
    build({
        {grd3, "grd3", grid3, {kLeft, y, kGridWidth, gridHeight}, tab++},
        {Label15, "Label15", weight, {totLabelLeft, y + gridHeight + gap + lo, 1200, lh}, tab++, AlignRight},
        {lblTot3, "lblTot3", {}, {totLeft, y + gridHeight + gap, 1300, h}, tab++, AlignRight},
    });
    y += gridHeight + gap + h + gap;
    build({
        {Label16, "Label16", QStringLiteral("&Net Weight"), {totLabelLeft, y + lo, 1200, lh}, tab++, AlignRight},
        {lblTot, "lblTot", {}, {totLeft, y, 1300, h}, tab++, AlignRight},
    });
    y += h + 2 * gap;
    // Save and Exit are added only on request. Exit is built with Cancel, so it answers the cancel
    // key.
    if (withButtons) {
        build({
            {cmdOK, "cmdOK", QStringLiteral("&Save"), {kLeft, y, 1215, 390}, tab++},
            {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {kLeft + kGridWidth - 1215, y, 1215, 390}, tab++, Cancel},
        });
        y += 390 + 2 * gap;
    }
    // Only the down buttons of lists 2 and 3 get the arrow here.
    down(cmdDown2);
    down(cmdDown3);

    // List 1's menu offers Update only when the configuration asks for it. The other two menus
    // always offer it.
    if (cfg_.updateInList1) {
        buildMenus({
            {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
            {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
            {mnuUpdate, "mnuUpdate", QStringLiteral("&Update"), &mnugrd},
            {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
            {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        });
    } else {
        buildMenus({
            {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
            {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
            {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
            {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        });
    }
    buildMenus({
        {mnugrd2, "mnugrd2", QStringLiteral("grd2"), nullptr, {}, Hidden},
        {mnuEdit2, "mnuEdit2", QStringLiteral("&Edit"), &mnugrd2},
        {mnuUpdate2, "mnuUpdate2", QStringLiteral("Update"), &mnugrd2},
        {mnuDel2, "mnuDel2", QStringLiteral("Delete"), &mnugrd2},
        {mnuDelAll2, "mnuDelAll2", QStringLiteral("Delete All"), &mnugrd2},
        {mnuGrd3, "mnuGrd3", QStringLiteral("grd3"), nullptr, {}, Hidden},
        {mnuEdit3, "mnuEdit3", QStringLiteral("Edit"), &mnuGrd3},
        {mnuUpdate3, "mnuUpdate3", QStringLiteral("Update"), &mnuGrd3},
        {mnuDel3, "mnuDel3", QStringLiteral("Delete"), &mnuGrd3},
        {mnuDelAll3, "mnuDelAll3", QStringLiteral("Delete All"), &mnuGrd3},
    });
    // The caption comes from the configuration once the controls are built, and the next free top
    // is returned to the caller.
    setCaption(cfg_.caption);
    return y;
}

void SteelListForm::shapeGrids()
{
    // The column counts match the headings set in buildLists: 7 for list 1, 8 for list 2 and 6 for
    // list 3. The ID column is 500 wide.
    grd.setCols(7);
    const int w1[] = {500, 2000, 1000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c)
        grd.setColWidth(c, w1[c]);
    grd2.setCols(8);
    for (int c = 0; c < 8; ++c)
        grd2.setColWidth(c, c == 0 ? 500 : 1000);
    grd3.setCols(6);
    const int w3[] = {500, 3000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 6; ++c)
        grd3.setColWidth(c, w3[c]);
    for (FlexGrid* g : {&grd, &grd2, &grd3})
        g->setWidth(kGridWidth);
    // a button that opens a master follows the masters right
    for (CommandButton* b : {&cmdElipse, &cmdEllipse2, &cmdEllipse3})
        b->setEnabled(gRightMasters);
}

// ---- the lists --------------------------------------------------------------------------

void SteelListForm::matFill()
{
    // Rows are ordered by rowid, so the combos list the metals in the order they were stored.
    QString sql = QStringLiteral("select [MaterialID], [Desc] from [Metals]");
    // With barsOnly set, only the two bar categories are offered.
    if (cfg_.barsOnly)
        sql += QStringLiteral(" where [Category] = 'TOR' or [Category] = 'REINFORCEMENT BARS'");
    sql += QStringLiteral(" order by rowid");
    db::Recordset rs;
    rs.open(sql, db::Recordset::ForwardOnly);
    QStringList names;
    std::vector<long> ids;
    for (; !rs.eof(); rs.moveNext()) {
        // The MaterialID is kept as each item's data, so ItemData(ListIndex()) gives back the id
        // that addLine and updateLine need.
        ids.push_back(base::toWhole(rs.field(0).toDouble()));
        names << rs.field(1).toString();
    }
    rs.close();
    // All three combos get the same list. Clear comes first so that a refill does not duplicate
    // the items.
    for (ComboBox* c : {&cmbMaterials, &cmbMat2, &cmbMat3}) {
        c->Clear();
        c->AddItems(names, ids);
    }
}

// The blank row goes in at the index of the current last row, on the same condition clearList uses
// to keep blank rows.
void SteelListForm::insertEmptyRowIfNeeded(FlexGrid& g)
{
    if (cfg_.alwaysRefillRows || !gNewGrid)
        g.AddItem(QString(), g.Rows() - 1);
}

void SteelListForm::clearList(int list)
{
    FlexGrid& g = listGrid(list);
    // clearKeyedRows is keyed on the ID column. Whether blank rows are kept follows
    // alwaysRefillRows or a false gNewGrid, and the totals are redone because the rows changed.
    clearKeyedRows(g, colID, cfg_.alwaysRefillRows || !gNewGrid);
    calcTot();
}

void SteelListForm::loadList(int list)
{
    // The list and its entry boxes are emptied before anything is read, so a scope that yields
    // nothing leaves an empty list.
    clearList(list);
    metalBox(list).setText(QString());
    if (list == 1)
        txtL.setText(QString());
    else if (list == 2)
        txtl2.setText(QString());
    // listsLoading runs after the clearing and before the query.
    listsLoading(list);

    std::vector<QString> columns;
    std::vector<db::Value> values;
    if (scope(columns, values)) {
        // The selected fields follow the grid's columns in order: list 1 reads ID, Description,
        // Nos, L, Qty, Weight, and list 3 drops L. The metal's weight from Metals fills the unit
        // weight column, and the weight column is computed below.
        QString sql = QStringLiteral("select A.[MaterialID], A.[Description], A.[Nos]");
        if (list != 3)
            sql += QStringLiteral(", A.[L]");
        if (list == 2)
            sql += QStringLiteral(", A.[B]");
        // The table is cfg_.tables[list - 1]. Because the join is inner, a stored line whose metal
        // is no longer in Metals is not shown, and the next save drops it.
        sql += QStringLiteral(", A.[Qty], B.[Weight] from [%1] A inner join [Metals] B on A.[MaterialID] = B.[MaterialID] where ")
                   .arg(cfg_.tables[list - 1]);
        QStringList where;
        for (const QString& c : columns)
            where << QStringLiteral("A.[%1] = ?").arg(c);
        // Each scope column becomes an equality joined by "and". Ordering by ID restores the grid
        // order, because saveList stores each row's index as its ID.
        sql += where.join(QStringLiteral(" and ")) + QStringLiteral(" order by A.[ID]");
        db::Recordset rs;
        rs.open(sql, values, db::Recordset::ForwardOnly);
        FlexGrid& g = listGrid(list);
        const int n = rs.fieldCount();
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            cells << numText(rs.field(0).toDouble()) << rs.field(1).toString();
            // Every field after the description is a number, formatted through numText.
            for (int i = 2; i < n; ++i)
                cells << numText(rs.field(i).toDouble());
            // Qty and the metal weight are always the last two fields, whichever list is read. For
            // example, a quantity of 12.5 at 0.888 gives a weight cell of 11.1.
            const double qty = rs.field(n - 2).toDouble(), weight = rs.field(n - 1).toDouble();
            cells << numText(Round(qty * weight, 2));
            // Each line is inserted above the grid's last row, in the order the query returns.
            g.AddItem(cells.join(QLatin1Char('\t')), g.Rows() - 1);
        }
    }
    calcTot();
}

// Each running total is read back from its box at every row, so it carries the
// box's decimals at every step.
void SteelListForm::calcTot()
{
    // All four boxes restart at zero, so the sums below never carry an earlier total.
    for (TextBox* t : {&lblTot, &lblTot1, &lblTot2, &lblTot3})
        t->setText(QStringLiteral("0"));
    TextBox* totals[4] = {nullptr, &lblTot1, &lblTot2, &lblTot3};
    for (int list = 1; list <= 3; ++list) {
        FlexGrid& g = listGrid(list);
        // List 1 follows the configured decimals, and lists 2 and 3 always use two.
        const int decimals = list == 1 ? cfg_.list1Decimals : 2;
        const int last = lastCol(list);
        // For example, two rows of 1.234 at two decimals total 1.23, then 1.23 + 1.234 = 2.464,
        // shown as 2.46, where the exact sum would show 2.47.
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            totals[list]->setText(base::formatFixed(val(totals[list]->Text()) + val(g.TextMatrix(r, last)), decimals));
    }
    // The net weight adds the three boxes as they are displayed, not the raw cells.
    lblTot.setText(base::format00(val(lblTot1.Text()) + val(lblTot2.Text()) + val(lblTot3.Text())));
}

// ---- adding, editing, updating, deleting ------------------------------------------------------

void SteelListForm::addLine(int list)
{
    // Nothing is checked or added until the window's scope is chosen.
    if (!scopeChosen())
        return;
    ComboBox& metal = metalBox(list);
    TextBox& desc = list == 1 ? txtDesc : list == 2 ? txtDesc2 : txtDesc3;
    TextBox& nos = list == 1 ? txtNos : list == 2 ? txtNos2 : txtNos3;
    TextBox* length = list == 1 ? &txtL : list == 2 ? &txtl2 : nullptr;
    // refuse shows the message and puts focus back on the offending control. Being void, it lets
    // each check end addLine with "return refuse(...)".
    auto refuse = [](const char* message, Control& c) {
        MsgBox(QString::fromLatin1(message));
        c.SetFocus();
        return;
    };
    // The checks run in box order, and the first failure stops the rest.
    if (metal.ListIndex() < 0)
        return refuse("Please select the Material.", metal);
    if (desc.Text().isEmpty())
        return refuse("Please enter the Description.", desc);
    // A Nos of zero counts as not entered.
    if (val(nos.Text()) == 0)
        return refuse("Please enter the Nos.", nos);
    // Lists 1 and 2 need a length. List 3 has none because length is null for it.
    if (length && val(length->Text()) == 0)
        return refuse("Please enter the Length.", *length);
    // The breadth is needed only for list 2.
    if (list == 2 && val(txtb2.Text()) == 0)
        return refuse("Please enter the Breadth.", txtb2);

    // The typed Nos goes through piecesOf before it is stored or used in any product.
    const double n = piecesOf(val(nos.Text()));
    const long id = metal.ItemData(metal.ListIndex());
    const std::optional<double> weight = metalWeight(id);
    if (!weight)
        return; // the metal left the master since the lists were filled
    QStringList cells{QString::number(id)};
    if (list == 1) {
        // For example, L 6 with 4 pieces gives a quantity of 24, and at a unit weight of 0.888 the
        // weight is 21.312 before rounding to list1Decimals. The description comes from
        // list1Description, not straight from txtDesc.
        const double l = val(txtL.Text()), q = Round(l * n, 2), u = list1UnitWeight(*weight);
        cells << list1Description() << numText(n) << numText(l) << numText(q) << numText(u)
              << numText(Round(q * u, cfg_.list1Decimals));
    } else if (list == 2) {
        // For example, L 2, 3 pieces and B 0.5 give a quantity of 3, rounded to two decimals, and
        // the weight is that times the metal's weight.
        const double l = val(txtl2.Text()), b = val(txtb2.Text()), q = Round(l * n * b, 2);
        cells << txtDesc2.Text() << numText(n) << numText(l) << numText(b) << numText(q) << numText(*weight)
              << numText(Round(q * *weight, 2));
    } else {
        // A counted piece's quantity is its number, so n fills both the Nos and Quantity columns.
        cells << txtDesc3.Text() << numText(n) << numText(n) << numText(*weight) << numText(Round(n * *weight, 2));
    }
    FlexGrid& g = listGrid(list);
    // The new line goes in above the grid's last row, and the totals then take it in.
    g.AddItem(cells.join(QLatin1Char('\t')), g.Rows() - 1);
    calcTot();
}

void SteelListForm::gridMenu(int list, int button)
{
    // Unless anyButtonMenus is set, only the left button opens a list's menu.
    if (!cfg_.anyButtonMenus && button != vbLeftButton)
        return;
    PopupMenu(list == 1 ? mnugrd : list == 2 ? mnugrd2 : mnuGrd3);
}

void SteelListForm::editLine(int list)
{
    FlexGrid& g = listGrid(list);
    const int r = g.Row();
    // A title row or a blank row opens no editor.
    if (r < g.FixedRows() || emptyRow(list, r))
        return;
    // gCaller and gGrid tell the row editor which window and grid to write back into, and lblSrow
    // carries the row number.
    gCaller = this;
    gGrid = &g;
    const QString row = QString::number(r);
    if (list == 1) {
        frmEdSL& ed = form<frmEdSL>();
        ed.lblSrow.setCaption(row);
        ed.txtDesc.setText(g.TextMatrix(r, colDesc));
        ed.txtNos.setText(g.TextMatrix(r, colNos));
        ed.cmbL.setText(g.TextMatrix(r, colL));
        // Only the list 1 editor is given the row's unit weight.
        ed.lblUW.setCaption(g.TextMatrix(r, colUW[1]));
        ed.showModal();
    } else if (list == 2) {
        frmEdSLB& ed = form<frmEdSLB>();
        ed.lblSrow.setCaption(row);
        ed.txtDesc.setText(g.TextMatrix(r, colDesc));
        ed.txtNos.setText(g.TextMatrix(r, colNos));
        ed.cmbL.setText(g.TextMatrix(r, colL));
        ed.cmbB.setText(g.TextMatrix(r, colB));
        // showModal blocks, so any write-back has happened by the time editLine returns.
        ed.showModal();
    } else {
        frmEdSNos& ed = form<frmEdSNos>();
        ed.lblSrow.setCaption(row);
        ed.txtDesc.setText(g.TextMatrix(r, colDesc));
        ed.txtNos.setText(g.TextMatrix(r, colNos));
        ed.showModal();
    }
}

// Every cell is worked out before any is written, so an error leaves the row as it was.
void SteelListForm::updateLine(int list)
{
    FlexGrid& g = listGrid(list);
    const int r = g.Row();
    if (r < g.FixedRows() || emptyRow(list, r))
        return;
    ComboBox& metal = metalBox(list);
    // The row keeps its own id and unit weight unless a metal is chosen in the combo. If that
    // metal has left the master, the id still changes but the old unit weight stays.
    QString id = g.TextMatrix(r, colID), uw = g.TextMatrix(r, colUW[list]);
    if (metal.ListIndex() >= 0) {
        id = QString::number(metal.ItemData(metal.ListIndex()));
        if (const std::optional<double> w = metalWeight(id.toLong()))
            uw = numText(*w);
    }
    std::vector<std::pair<int, QString>> cells{{colID, id}, {colUW[list], uw}};
    if (list == 1) {
        // For list 1 the quantity is the plain product nos × l, and the weight is unit weight ×
        // quantity, both read back from their texts, for example 0.888 × 24 = 21.312.
        const double nos = val(txtNos.Text()), l = val(txtL.Text()), q = nos * l;
        const QString qty = numText(q);
        cells.insert(cells.end(), {{colDesc, txtDesc.Text()}, {colNos, numText(nos)}, {colL, numText(l)},
                                   {colQty[1], qty},
                                   {6, numText(base::toNumber(uw) * base::toNumber(qty))}});
    } else if (list == 2) {
        const double nos = val(txtNos2.Text()), l = val(txtl2.Text()), b = val(txtb2.Text());
        // List 2 rounds its quantity to two decimals. Column 7 is its weight column, one past the
        // unit weight.
        const QString qty = numText(Round(l * nos * b, 2));
        cells.insert(cells.end(), {{colDesc, txtDesc2.Text()}, {colNos, numText(nos)}, {colL, numText(l)},
                                   {colB, numText(b)}, {colQty[2], qty},
                                   {7, numText(base::toNumber(uw) * base::toNumber(qty))}});
    } else {
        // For list 3 the quantity again equals the number, and column 5, its weight, is nos × unit
        // weight, for example 10 × 2.5 = 25.
        const double nos = val(txtNos3.Text());
        cells.insert(cells.end(), {{colDesc, txtDesc3.Text()}, {colNos, numText(nos)}, {colQty[3], numText(nos)},
                                   {5, numText(nos * val(uw))}});
    }
    for (const auto& [col, text] : cells)
        g.setTextMatrix(r, col, text);
    calcTot();
}

void SteelListForm::deleteLine(int list)
{
    FlexGrid& g = listGrid(list);
    const int r = g.Row();
    // Only a row holding a line can be deleted. Title and blank rows are ignored.
    if (r < g.FixedRows() || emptyRow(list, r))
        return;
    g.RemoveItem(r);
    // A blank row may be put back so that the grid keeps its entry row after the removal.
    insertEmptyRowIfNeeded(g);
    MsgBox(QStringLiteral("Deleted."));
    calcTot();
}

void SteelListForm::deleteAll(int list)
{
    // Only a Yes answer clears the list. clearList also redoes the totals.
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) != vbYes)
        return;
    clearList(list);
    MsgBox(QStringLiteral("Deleted"));
}

// ---- saving -------------------------------------------------------------------------------

void SteelListForm::saveList(int list, const std::vector<QString>& columns, const std::vector<db::Value>& values)
{
    // Each list goes to its own table, cfg_.tables[list - 1].
    const QString& table = cfg_.tables[list - 1];
    QStringList where;
    for (const QString& c : columns)
        where << QStringLiteral("[%1] = ?").arg(c);
    // Every stored row of the scope is deleted before the grid is written, so the table ends up
    // holding exactly the grid's lines.
    gConn.execute(QStringLiteral("delete from [%1] where %2").arg(table, where.join(QStringLiteral(" and "))), values);

    QStringList names;
    for (const QString& c : columns)
        names << QStringLiteral("[%1]").arg(c);
    // The insert columns run scope columns, ID, MaterialID, Description, Nos, then L for lists 1
    // and 2, B for list 2, Qty, and, with savesWeights, UWt and Wt. There is one placeholder per
    // name.
    names << QStringLiteral("[ID]") << QStringLiteral("[MaterialID]") << QStringLiteral("[Description]")
          << QStringLiteral("[Nos]");
    if (list != 3)
        names << QStringLiteral("[L]");
    if (list == 2)
        names << QStringLiteral("[B]");
    names << QStringLiteral("[Qty]");
    if (cfg_.savesWeights)
        names << QStringLiteral("[UWt]") << QStringLiteral("[Wt]");
    const QString insert = QStringLiteral("insert into [%1] (%2) values (%3)")
                               .arg(table, names.join(QStringLiteral(", ")),
                                    QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));

    FlexGrid& g = listGrid(list);
    // Blank rows are skipped, but each saved row stores its grid index as ID, so a skipped row
    // leaves a gap in the IDs.
    for (int i = g.FixedRows(); i < g.Rows(); ++i) {
        if (g.TextMatrix(i, colID).isEmpty())
            continue;
        // Each row starts from a copy of the scope values, so its parameters line up with the
        // scope columns at the head of the name list.
        std::vector<db::Value> row = values;
        row.push_back(i);
        row.push_back(cellNumber(g.TextMatrix(i, colID)));
        row.push_back(g.TextMatrix(i, colDesc));
        row.push_back(cellNumber(g.TextMatrix(i, colNos)));
        if (list != 3)
            row.push_back(cellNumber(g.TextMatrix(i, colL)));
        if (list == 2)
            row.push_back(cellNumber(g.TextMatrix(i, colB)));
        // The quantity is stored rounded to savedQtyDecimals, whatever the grid shows.
        row.push_back(Round(val(g.TextMatrix(i, colQty[list])), cfg_.savedQtyDecimals));
        if (cfg_.savesWeights) {
            row.push_back(cellNumber(g.TextMatrix(i, colUW[list])));
            row.push_back(cellNumber(g.TextMatrix(i, lastCol(list))));
        }
        gConn.execute(insert, row);
    }
}

// The three lists are written in one transaction: an error leaves the stored lines as
// they were and the window with its lists.
void SteelListForm::cmdOK_Click()
{
    // saveAllowed can stop the save before any work is done.
    if (!saveAllowed())
        return;
    try {
        std::vector<QString> columns;
        std::vector<db::Value> values;
        // A scope that cannot be built is raised as an exception, so it reaches the same message
        // box as a database error.
        if (!scope(columns, values))
            throw std::out_of_range("Subscript out of range");
        // The transaction opens only after the scope is known, and it spans all three deletes and
        // inserts. commit is reached only if every list saved.
        db::Transaction trans;
        for (int list = 1; list <= 3; ++list)
            saveList(list, columns, values);
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // The success message is shown only when commit was reached without an exception.
    MsgBox(QStringLiteral("Saved.."));
}

void SteelListForm::cmdCancel_Click()
{
    // Exit unloads the window without saving anything.
    Unload();
}

void SteelListForm::cmdElipse_Click()
{
    // The Metals master opens modally. The material combos are not refilled here.
    form<frmMetals>().showModal();
}

} // namespace steel
