/*
 * Lets the user pick a project, list that project's rates of one kind of resource and change them
 * through a cell editor laid over the rate column. The constructor wires each control's events to
 * its handler. Form_Load shapes the grid and fills the project list. Choosing or pasting a project
 * refills the grid and records the listed code in listed_, which the Change handler checks. Save
 * first ends any open edit, then in one transaction deletes the project's list, inserts every grid
 * row that has an ID and re-rates the project's works.
 */
#include "rateanalysis/ProjectRatesForm.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"

#include <exception>
#include <vector>

namespace {

// Indexed by Column (colID, colDesc, colRate); together they take 3800 of the grid's 4100 twips,
// and txt takes the colRate width so that it fits the rate cell.
constexpr int kRatesColumnWidths[] = {700, 1500, 1600};
constexpr int kRatesWidth = 4100;

} // namespace

ProjectRatesForm::ProjectRatesForm(const char* name, Config config)
    : ui::Form(name),
      cfg_(std::move(config)),
      editor_(grd, txt, {colRate},
              // a rate shown; an emptied one stays shut until the list is reloaded
              [this](int row, int col) { return !grd.TextMatrix(row, col).isEmpty(); })
{
    cmbProjectID.Click = on(&ProjectRatesForm::cmbProjectID_Click);
    cmbProjectID.KeyPress = on(&ProjectRatesForm::cmbProjectID_KeyPress);
    cmbProjectID.Change = on(&ProjectRatesForm::cmbProjectID_Change);
    grd.EnterCell = on(&ProjectRatesForm::grd_EnterCell);
    grd.Click = on(&ProjectRatesForm::grd_Click);
    grd.LeaveCell = on(&ProjectRatesForm::grd_LeaveCell);
    grd.Scroll = on(&ProjectRatesForm::grd_Scroll);
    txt.KeyPress = on(&ProjectRatesForm::txt_KeyPress);
    txt.LostFocus = on(&ProjectRatesForm::txt_LostFocus);
    cmdOK.Click = on(&ProjectRatesForm::cmdOK_Click);
    cmdCancel.Click = on(&ProjectRatesForm::cmdCancel_Click);
}

void ProjectRatesForm::design()
{
    setCaption(QStringLiteral("Project Rates"));
    // Worked layout: right = 240 + 4100 = 4340 and the project box runs from 1695 to 4340, so it
    // is 2645 wide; the grid starts at 660 and the buttons at 660 + 4215 + 120 = 4995, with Save
    // at 2030 and Exit at 3245.
    constexpr int left = 240, top = 240, labelWidth = 1335, gap = 120, boxHeight = 315;
    constexpr int gridTop = top + 420, gridHeight = 4215, buttonWidth = 1095, buttonHeight = 375;
    constexpr int right = left + kRatesWidth;
    constexpr int boxLeft = left + labelWidth + gap;
    constexpr int buttonTop = gridTop + gridHeight + gap;
    build({
        {Label8, "Label8", QStringLiteral("&Project ID"), {left, top + 30, labelWidth, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {boxLeft, top, right - boxLeft, boxHeight}, 1},
        {grd, "grd", QStringLiteral("ID|Description |>Rate"), {left, gridTop, kRatesWidth, gridHeight}, 2},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {right - 2 * buttonWidth - gap, buttonTop, buttonWidth, buttonHeight},
         3, ui::Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {right - buttonWidth, buttonTop, buttonWidth, buttonHeight},
         4, ui::Cancel},
        {txt, "txt", {}, {left, gridTop, kRatesColumnWidths[colRate], boxHeight}, 5, ui::Hidden},
    });
    // Worked client size: 4340 + 240 = 4580 wide, 4995 + 375 + 240 = 5610 high.
    setClientSize(right + left, buttonTop + buttonHeight + 240);
}

// ---- load and activation ----------------------------------------------------------------

void ProjectRatesForm::Form_Load()
{
    grd.setCols(3);
    for (int c = 0; c < 3; ++c)
        grd.setColWidth(c, kRatesColumnWidths[c]);
    grd.setWidth(kRatesWidth);
    // With listed_ emptied, the first non-empty text in the box counts as a new project in
    // cmbProjectID_Change.
    listed_.clear();
    prjFill();
}

void ProjectRatesForm::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void ProjectRatesForm::prjFill()
{
    db::Recordset rs;
    // No order by, so projects appear in the order the database returns them.
    rs.open(QStringLiteral("select ProjectID from [Projects]"), db::Recordset::ForwardOnly);
    cmbProjectID.Clear();
    for (; !rs.eof(); rs.moveNext())
        cmbProjectID.AddItem(rs.field(0).toString());
}

// ---- the project --------------------------------------------------------------------------

void ProjectRatesForm::cmbProjectID_Click()
{
    grdFill();
}

void ProjectRatesForm::cmbProjectID_KeyPress(int& key)
{
    comboMatch(key);
}

void ProjectRatesForm::cmbProjectID_Change()
{
    // The grid always lists the project the box names, so that Save never writes one
    // project's rates under another's code: a pasted code lists that project (a
    // listed one chosen as it is listed). An emptied box lists nothing new; Save
    // refuses it.
    const QString text = cmbProjectID.Text();
    // Text that is empty or already listed refills nothing, so each keystroke that leaves the same
    // code does not reload the grid.
    if (text.isEmpty() || text == listed_)
        return;
    // A match whose listed text differs from what was typed is selected, and the fill is left to
    // that selection; text that matches exactly, or matches nothing, is filled here as typed.
    const int i = cmbProjectID.findExact(text);
    if (i >= 0 && cmbProjectID.List(i) != text)
        cmbProjectID.setListIndex(i);
    else
        grdFill();
}

// ---- the grid -------------------------------------------------------------------------------

void ProjectRatesForm::grdFill()
{
    // an editor left open belongs to the rows about to go
    if (editor_.isOpen())
        editor_.leaveCell();
    grdClear();
    // listed_ is set before the query because it is the query's only parameter.
    listed_ = cmbProjectID.Text();
    db::Recordset rs;
    // The inner join lists only the items still in the kind's master, ordered by their
    // descriptions.
    rs.open(QStringLiteral("select A.[%1], B.[Desc], B.Unit, A.[%2] from [%3] A inner join [%4] B "
                           "on A.[%1] = B.[%1] where A.ProjectID = ? order by B.[Desc]")
                .arg(cfg_.itemColumn, cfg_.rateColumn, cfg_.listTable, cfg_.masterTable),
            {listed_}, db::Recordset::ForwardOnly);
    const QChar tab = QLatin1Char('\t');
    // Drawing is held off while the rows are added and turned back on at the end.
    grd.setRedraw(false);
    // Each row has three tab-separated cells: the ID, the proper-cased description joined to the
    // unit by " /", and the rate. Inserting at Rows() - 1 puts each row above the last row, so the
    // empty last row stays at the bottom.
    for (; !rs.eof(); rs.moveNext())
        grd.AddItem(rs.field(0).toString() + tab + base::properCase(rs.field(1).toString()) + QStringLiteral(" /")
                        + rs.field(2).toString() + tab + figureText(rs.field(3)),
                    grd.Rows() - 1);
    grd.setRedraw(true);
}

void ProjectRatesForm::grdClear()
{
    clearKeyedRows(grd);
}

void ProjectRatesForm::grd_EnterCell()
{
    editor_.enterCell();
}

void ProjectRatesForm::grd_Click()
{
    editor_.click();
}

void ProjectRatesForm::grd_LeaveCell()
{
    editor_.leaveCell();
}

void ProjectRatesForm::grd_Scroll()
{
    // Scrolling ends the edit in the same way as leaving the cell.
    editor_.leaveCell();
}

void ProjectRatesForm::txt_KeyPress(int& key)
{
    keyNumeric(key);
}

void ProjectRatesForm::txt_LostFocus()
{
    editor_.boxLeft();
}

// ---- save and exit ----------------------------------------------------------------------------

void ProjectRatesForm::rateUpdate()
{
    // Uses the code in the box, which Save has already checked is not empty.
    rerateProjectWorks(cfg_.kind, cmbProjectID.Text());
}

void ProjectRatesForm::cmdOK_Click()
{
    // Enter presses Save while the editor holds the focus: the typed rate goes into
    // the grid first, as when Save is clicked.
    if (editor_.isOpen())
        editor_.leaveCell();

    const QString project = cmbProjectID.Text();
    // A blank project is refused before anything is deleted.
    if (project.isEmpty()) {
        ui::MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }

    struct Row {
        double item;
        double rate;
    };
    try {
        // The rows are read before the transaction starts. Rows with an empty ID, such as the
        // empty last row, are skipped.
        std::vector<Row> rows;
        for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
            const QString id = grd.TextMatrix(r, colID);
            if (!id.isEmpty())
                rows.push_back({base::val(id), base::val(grd.TextMatrix(r, colRate))});
        }
        db::Transaction trans;
        // Delete then insert replaces the project's whole list; rows taken out of the grid are
        // therefore dropped from the list.
        gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ?").arg(cfg_.listTable), {project});
        const QString add = QStringLiteral("insert into [%1] (ProjectID, [%2], [%3]) values (?, ?, ?)")
                                .arg(cfg_.listTable, cfg_.itemColumn, cfg_.rateColumn);
        for (const Row& r : rows)
            gConn.execute(add, {project, r.item, r.rate});
        // The re-rate runs before commit, so it commits together with the new list; an exception
        // from any statement skips commit and the save ends after its message.
        rateUpdate();
        trans.commit();
    } catch (const std::exception& e) {
        ui::MsgBox(db::describe(e));
        return;
    }
    // Shown only after commit.
    ui::MsgBox(QStringLiteral("Saved.."));
}

void ProjectRatesForm::cmdCancel_Click()
{
    // Exit raises the shared gRefreshRA flag before unloading; Save does not raise it.
    gRefreshRA = flagTrue;
    Unload();
}
