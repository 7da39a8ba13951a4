/*
 * A base form for lists kept per floor. The constructor wires the events; design lays out the
 * shared controls and asks the member class for its entry row; Form_Load sizes the grid and fills
 * the projects. Choosing a project fills its floors, selects the first and goes through
 * floorChosen, which by default calls grdFill. grdFill reads the floor's rows from the table,
 * showing master numbers as names. Lines come in from the entry row through the member's checks
 * and line. Save and Copy To turn the grid back into rows, with names turned back into numbers,
 * and replace the stored rows inside one transaction.
 */
#include "components/PerFloorList.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <map>

using namespace ui;
using base::numText;
using base::val;

namespace components {

// Field 0 is the key and field 1 is the name. The key is stored at NewIndex, the index of the item
// just added, rather than at a running count.
void fillNames(ComboBox& box, const QString& master, const QString& keyColumn)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [%1], [Desc] from [%2]").arg(keyColumn, master), db::Recordset::ForwardOnly);
    box.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        box.AddItem(base::properCase(rs.field(1).toString()));
        box.setItemData(box.NewIndex(), long(rs.field(0).toLongLong()));
    }
}

QString storedNumber(const db::Value& v)
{
    return v.isNull() ? QString() : numText(v.toDouble());
}

PerFloorList::PerFloorList(const char* name, Config config) : Form(name), cfg_(std::move(config))
{
    // Both boxes also get the comboMatch key filter.
    cmbProjectID.Click = on(&PerFloorList::cmbProjectID_Click);
    cmbSectionID.Click = on(&PerFloorList::cmbSectionID_Click);
    matchKeys(cmbProjectID);
    matchKeys(cmbSectionID);
    Command1.Click = on(&PerFloorList::Command1_Click);
    grd.MouseUp = on(&PerFloorList::grd_MouseUp);
    mnuEdit.Click = on(&PerFloorList::mnuEdit_Click);
    mnuUpdate.Click = on(&PerFloorList::mnuUpdate_Click);
    mnuDel.Click = on(&PerFloorList::mnuDel_Click);
    mnuDelAll.Click = on(&PerFloorList::mnuDelAll_Click);
    mnuCT.Click = on(&PerFloorList::mnuCT_Click);
    // Cancel Menu does nothing; choosing it only closes the popup.
    mnuC.Click = [] {};
    cmdOK.Click = on(&PerFloorList::cmdOK_Click);
    cmdCancel.Click = on(&PerFloorList::cmdCancel_Click);
}

void PerFloorList::design()
{
    setCaption(cfg_.caption);
    // Positions are in twips. With the default gridTop of 1800 the buttons sit at 1800 + 3000 +
    // 150 = 4950, and the client height becomes 4950 + 375 + 180 = 5505.
    const int top = cfg_.gridTop, gridHeight = 3000, buttons = top + gridHeight + 150;
    const int right = 120 + cfg_.gridWidth;
    build({
        {lblProjectID, "lblProjectID", QStringLiteral("&Project ID"), {120, 180, 1000, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1200, 150, 2400, 315}, 1, Sorted},
        {lblSectionID, "lblSectionID", QStringLiteral("&Floor ID"), {3840, 180, 800, 255}, 2},
        {cmbSectionID, "cmbSectionID", {}, {4700, 150, 1500, 315}, 3, FillOrder},
        {Command1, "Command1", {}, {right - 480, top - 480, 480, 375}, 50},
        {grd, "grd", cfg_.format, {120, top, cfg_.gridWidth, gridHeight}, 51},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {120, buttons, 1095, 375}, 52, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {right - 1095, buttons, 1095, 375}, 53, Cancel},
    });
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
        {mnuUpdate, "mnuUpdate", QStringLiteral("&Insert"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
    });
    // Separate buildMenus calls keep Steels between Delete All and Copy To.
    if (cfg_.steels)
        buildMenus({{mnuSt, "mnuSt", QStringLiteral("&Steels"), &mnugrd}});
    buildMenus({
        {mnuCT, "mnuCT", QStringLiteral("Copy &To"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    Command1.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    designEntry();
    setClientSize(right + 120, buttons + 375 + 180);
}

// ---- key filters --------------------------------------------------------------------

void PerFloorList::matchKeys(ComboBox& box)
{
    box.KeyPress = [](int& key) { comboMatch(key); };
}

void PerFloorList::numericKeys(Control& box)
{
    box.KeyPress = [](int& key) { keyNumeric(key); };
}

void PerFloorList::limitKeys(ComboBox& box, int length)
{
    // A combo box has no length of its own: a character past the limit is not taken.
    box.KeyPress = [&box, length](int& key) {
        // Only printable keys are counted, and the selected text is subtracted because typing
        // replaces it. With a limit of 50, a 50-character text with 3 characters selected still
        // takes the key.
        if (key >= 32 && box.Text().size() - box.SelLength() >= length)
            key = 0;
    };
}

// ---- lists and loading ----------------------------------------------------------------

void PerFloorList::Form_Load()
{
    // The column count comes from widths, so every Column's col index must be below widths.size().
    grd.setCols(int(cfg_.widths.size()));
    for (size_t c = 0; c < cfg_.widths.size(); ++c)
        grd.setColWidth(int(c), cfg_.widths[c]);
    grd.setWidth(cfg_.gridWidth);
    // Projects are filled before the member loads its own lists.
    prjFill();
    memberLoad();
}

void PerFloorList::Form_Activate()
{
    memberActivate();
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void PerFloorList::prjFill()
{
    const QStringList ids = db::texts(QStringLiteral("select [ProjectID] from [Projects]"));
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

void PerFloorList::secFill()
{
    const QStringList floors = db::texts(
        QStringLiteral("select [SectionID] from [Project Sections] where [ProjectID] = ? order by [SectionID]"),
        {cmbProjectID.Text()});
    cmbSectionID.Clear();
    cmbSectionID.AddItems(floors);
}

void PerFloorList::cmbProjectID_Click()
{
    // secFill selects nothing. The first floor is set, and then the floor handler is called
    // directly so the grid reloads even when the project has no floors.
    secFill();
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
    cmbSectionID_Click();
}

void PerFloorList::cmbSectionID_Click()
{
    floorChosen();
}

double PerFloorList::floorNumber() const
{
    return val(cmbSectionID.Text());
}

bool PerFloorList::isEmptyLine(int row) const
{
    return grd.TextMatrix(row, 0).isEmpty();
}

void PerFloorList::grdClear()
{
    clearKeyedRows(grd);
}

void PerFloorList::grdFill()
{
    // Clearing first keeps a newly chosen floor from adding to the previous floor's lines.
    grdClear();
    // Each master a line names is read once, number to name.
    std::map<QString, std::map<long long, QString>> names;
    // Each master is read once, however many Name columns use it. Rows with a Null key are
    // skipped, and a stored number missing from the master shows as an empty cell.
    for (const Column& c : cfg_.columns) {
        if (c.kind != Kind::Name || names.count(c.master))
            continue;
        auto& m = names[c.master];
        db::Recordset rs;
        rs.open(QStringLiteral("select [%1], [Desc] from [%2]").arg(c.masterKey, c.master),
                db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            if (!rs.field(0).isNull())
                m.emplace(rs.field(0).toLongLong(), base::properCase(rs.field(1).toString()));
    }

    QStringList cols;
    for (const Column& c : cfg_.columns)
        cols << QLatin1Char('[') + c.db + QLatin1Char(']');
    db::Recordset rs;
    rs.open(QStringLiteral("select %1 from [%2] where [ProjectID] = ? and [SectionID] = ? order by [%3]")
                .arg(cols.join(QStringLiteral(", ")), cfg_.table, cfg_.order),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    // Drawing is turned off while filling and then set back to whatever it was before.
    const bool redraw = grd.Redraw();
    grd.setRedraw(false);
    for (; !rs.eof(); rs.moveNext()) {
        // A line has one cell for each grid column, so grid columns that no Column names stay
        // empty.
        QStringList cells(grd.Cols());
        for (size_t i = 0; i < cfg_.columns.size(); ++i) {
            const Column& c = cfg_.columns[i];
            const db::Value v = rs.field(int(i));
            QString text;
            if (v.isNull())
                text.clear();
            else if (c.kind == Kind::Text)
                text = v.toString();
            else if (c.kind == Kind::Name) {
                const auto& m = names[c.master];
                const auto it = m.find(v.toLongLong());
                text = it == m.end() ? QString() : it->second;
            } else if (c.kind == Kind::Whole)
                text = QString::number(v.toLongLong());
            else
                text = numText(v.toDouble());
            cells[c.col] = text;
        }
        // Each row goes in front of the empty last line, which keeps the order the rows were read
        // in.
        grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
    }
    grd.setRedraw(redraw);
    rs.close();
    floorLoaded();
}

// ---- the entry row ----------------------------------------------------------------

bool PerFloorList::passes(const std::vector<Check>& checks)
{
    // The first failing check stops the run; its onFail runs before the message is shown.
    for (const Check& c : checks) {
        if (c.ok())
            continue;
        if (c.onFail)
            c.onFail();
        MsgBox(c.message);
        if (c.focus)
            c.focus->SetFocus();
        return false;
    }
    return true;
}

bool PerFloorList::lineHolds(int column, const QString& text, int except) const
{
    // Empty lines and the excepted row are skipped, and the texts must match exactly, case
    // included.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (r != except && !isEmptyLine(r) && grd.TextMatrix(r, column) == text)
            return true;
    return false;
}

void PerFloorList::addEntry(int index)
{
    // If the checks fail, or entryLine throws, nothing is added and entryAdded does not run.
    if (!passes(entryChecks()))
        return;
    QString line;
    try {
        line = entryLine();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // The index is kept between the first filled row and the empty last line. With 1 fixed row and
    // 5 rows, 0 becomes 1 and 9 becomes 4.
    grd.AddItem(line, std::clamp(index, grd.FixedRows(), grd.Rows() - 1));
    entryAdded();
}

void PerFloorList::Command1_Click()
{
    addEntry(grd.Rows() - 1);
}

void PerFloorList::mnuUpdate_Click()
{
    addEntry(cfg_.insertAtCurrent ? grd.Row() : grd.Rows() - 1);
}

// ---- the grid menu ------------------------------------------------------------------

void PerFloorList::grd_MouseUp(int button, int, float, float)
{
    // Only a left-button release opens the grid menu.
    if (button == vbLeftButton)
        PopupMenu(mnugrd);
}

void PerFloorList::mnuEdit_Click()
{
    const int row = grd.Row();
    // Title rows and empty lines never open the editor.
    if (row >= grd.FixedRows() && !isEmptyLine(row))
        openEditor(row);
}

void PerFloorList::mnuDel_Click()
{
    const int row = grd.Row();
    if (row < grd.FixedRows() || isEmptyLine(row))
        return;
    grd.RemoveItem(row);
    // With the older grid an empty line goes back in, so the row count stays as it was.
    if (!gNewGrid)
        grd.AddItem(QString(), grd.Rows() - 1);
    MsgBox(QStringLiteral("Deleted."));
}

void PerFloorList::mnuDelAll_Click()
{
    // Only the grid is cleared; the stored rows stay as they are until Save.
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) != vbYes)
        return;
    grdClear();
    MsgBox(QStringLiteral("Deleted"));
}

void PerFloorList::cmdCancel_Click()
{
    Unload();
}

// ---- writing the floor ----------------------------------------------------------------

bool PerFloorList::floorGiven()
{
    if (cmbProjectID.Text().isEmpty()) {
        MsgBox(cfg_.projectBlank);
        cmbProjectID.SetFocus();
        return false;
    }
    if (cmbSectionID.Text().isEmpty()) {
        MsgBox(cfg_.floorBlank);
        cmbSectionID.SetFocus();
        return false;
    }
    return true;
}

std::vector<std::vector<db::Value>> PerFloorList::savedRows()
{
    // A name is looked up once however many lines hold it; the master compares names
    // without regard to case, and so does the cache.
    std::map<QString, std::map<QString, db::Value>> found;
    // The cache is keyed by the upper-cased name. A name that is not found is cached too, whatever
    // the query returned, so it is not asked for again.
    auto lookup = [&](const Column& c, const QString& name) -> db::Value {
        auto& m = found[c.master];
        const QString folded = name.toUpper();
        auto it = m.find(folded);
        if (it == m.end()) {
            const db::Value key = gConn.scalar(
                QStringLiteral("select [%1] from [%2] where [Desc] = ?").arg(c.masterKey, c.master), {name});
            it = m.emplace(folded, key).first;
        }
        return it->second;
    };

    std::vector<std::vector<db::Value>> rows;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        if (isEmptyLine(r))
            continue;
        std::vector<db::Value> row;
        // When lineColumn is set, the grid row index goes first, matching the column order of
        // insertSql. Because empty lines are skipped, the stored indexes can have gaps.
        if (!cfg_.lineColumn.isEmpty())
            row.emplace_back(r);
        for (const Column& c : cfg_.columns) {
            const QString cell = grd.TextMatrix(r, c.col);
            switch (c.kind) {
            case Kind::Text: row.emplace_back(cell); break;
            case Kind::Number: row.emplace_back(val(cell)); break;
            case Kind::Rounded: row.emplace_back(base::Round(val(cell), 2)); break;
            case Kind::Whole: row.emplace_back(base::toWhole<long long>(val(cell))); break;
            case Kind::Name: row.push_back(lookup(c, cell)); break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString PerFloorList::insertSql() const
{
    // The column order is ProjectID, SectionID, then the line column, then each Column. writeRows
    // fills its parameters in this same order. Three Columns plus a line column give six marks.
    QStringList cols{QStringLiteral("[ProjectID]"), QStringLiteral("[SectionID]")};
    if (!cfg_.lineColumn.isEmpty())
        cols << QLatin1Char('[') + cfg_.lineColumn + QLatin1Char(']');
    for (const Column& c : cfg_.columns)
        cols << QLatin1Char('[') + c.db + QLatin1Char(']');
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into [%1] (%2) values (%3)")
        .arg(cfg_.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

void PerFloorList::writeRows(const std::vector<std::vector<db::Value>>& rows, double floor)
{
    // The SQL is built once and reused for every row; the parameters are rebuilt for each row.
    const QString sql = insertSql();
    std::vector<db::Value> params;
    for (const auto& row : rows) {
        params.clear();
        params.emplace_back(cmbProjectID.Text());
        params.emplace_back(floor);
        params.insert(params.end(), row.begin(), row.end());
        gConn.execute(sql, params);
    }
}

void PerFloorList::cmdOK_Click()
{
    if (!floorGiven())
        return;
    try {
        // The rows, and with them every name lookup, are read before the delete, so a failing
        // lookup throws before anything is removed. commit is reached only when every step
        // succeeds.
        db::Transaction trans;
        const auto rows = savedRows();
        gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] = ?").arg(cfg_.table),
                      {cmbProjectID.Text(), floorNumber()});
        writeRows(rows, floorNumber());
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

void PerFloorList::mnuCT_Click()
{
    if (!floorGiven())
        return;
    const int first = cmbSectionID.ListIndex();
    const int last = cmbSectionID.ListCount() - 1;
    // There must be at least one floor after the selected one. With four floors and the last one
    // selected, nothing happens and no message is shown.
    if (first < 0 || first >= last)
        return;
    if (MsgBox(cfg_.copyQuestion, vbYesNo + vbInformation) != vbYes)
        return;
    try {
        db::Transaction trans;
        const auto rows = savedRows();
        const QString project = cmbProjectID.Text();
        // Deletes this floor and every floor whose SectionID is at or above it.
        gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] >= ?").arg(cfg_.table),
                      {project, floorNumber()});
        const double from = val(cmbSectionID.List(first));
        writeRows(rows, from);
        // The following floors take copies of the rows just written.
        for (int i = first + 1; i <= last; ++i)
            db::copyRows(gConn, cfg_.table, {{QStringLiteral("SectionID"), val(cmbSectionID.List(i))}},
                         QStringLiteral("[ProjectID] = ? and [SectionID] = ?"), {project, from});
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

} // namespace components
