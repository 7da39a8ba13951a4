/*
 * Edits the steel percentage of each member type on one project floor, held in [Project SR].
 * Picking a project fills its floors in numeric order and loads the first floor's rows. Each row
 * shows the percentage and the kilograms per cubic metre, at 78.5 kg per percent. The % column is
 * edited in place through editor_: the grid's and txt's events are passed on to it, and typing
 * updates the Kg cell at once. Save replaces the floor's rows from the grid, and optionally those
 * of the floors after it too.
 */
#include "steel/frmPSR.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "steel/SteelListForm.h"

#include <QStringList>

#include <vector>

using namespace ui;
using base::numText;
using base::Round;
using base::val;

namespace {

// Grid columns: member type number, description, percentage, kilograms per cubic metre.
constexpr int colType = 0, colDesc = 1, colSR = 2, colKg = 3;
// One percent of steel in a cubic metre of RCC weighs 78.5 kg.
constexpr double kKgPerPercent = 78.5;

} // namespace

frmPSR::frmPSR()
    : Form("frmPSR"),
      editor_(grd, txt, {colSR}, [this](int row, int) { return !grd.TextMatrix(row, colSR).isEmpty(); })
{
    cmbProjectID.Click = on(&frmPSR::cmbProjectID_Click);
    cmbSectionID.Click = on(&frmPSR::cmbSectionID_Click);
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmbSectionID.KeyPress = [](int& key) { comboMatch(key); };
    txt.KeyPress = [](int& key) { keyNumeric(key); };
    txt.Change = on(&frmPSR::txt_Change);
    txt.LostFocus = on(&frmPSR::txt_LostFocus);
    cmdOK.Click = on(&frmPSR::cmdOK_Click);
    cmdCancel.Click = on(&frmPSR::cmdCancel_Click);
    grd.EnterCell = on(&frmPSR::grd_EnterCell);
    grd.Click = on(&frmPSR::grd_Click);
    grd.LeaveCell = on(&frmPSR::grd_LeaveCell);
    grd.Scroll = on(&frmPSR::grd_Scroll);
}

void frmPSR::design()
{
    setCaption(QStringLiteral("Project Steel Requirements"));
    constexpr int left = 120, h = 315, lh = 255, lo = 30, gridTop = 960, gridHeight = 3600;
    constexpr int buttonTop = gridTop + gridHeight + 180;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, 150 + lo, 1100, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1320, 150, 2900, h}, 1, Sorted},
        {Label2, "Label2", QStringLiteral("&Floor ID"), {left, 540 + lo, 1100, lh}, 2},
        {cmbSectionID, "cmbSectionID", {}, {1320, 540, 2900, h}, 3, FillOrder},
        {grd, "grd", QStringLiteral("ID|Description | %|Kg/CUM"), {left, gridTop, 4100, gridHeight}, 4},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, buttonTop, 1215, 390}, 5},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + 4100 - 1215, buttonTop, 1215, 390}, 6, Cancel},
        {txt, "txt", {}, {left, gridTop, 800, h}, 7, Hidden | AlignRight},
    });
    setClientSize(left + 4100 + 240, buttonTop + 390 + 240);
}

void frmPSR::Form_Load()
{
    grd.setCols(4);
    const int widths[] = {700, 1500, 800, 800};
    for (int c = 0; c < 4; ++c)
        grd.setColWidth(c, widths[c]);
    grd.setWidth(4100);
    prjFill();
}

void frmPSR::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void frmPSR::prjFill()
{
    const QStringList ids = db::texts(QStringLiteral("select [ProjectID] from [Projects] order by rowid"));
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

void frmPSR::fillFloors(const QString& order)
{
    // order is spliced into the SQL as text; the two callers pass only fixed sort expressions.
    const QStringList floors = db::texts(
        QStringLiteral("select [SectionID] from [Project Sections] where [ProjectID] = ? order by ") + order,
        {cmbProjectID.Text()});
    cmbSectionID.Clear();
    cmbSectionID.AddItems(floors);
}

void frmPSR::secFill()
{
    // Sorts the floors as text, unlike the numeric order cmbProjectID_Click uses.
    fillFloors(QStringLiteral("[SectionID]"));
}

void frmPSR::grdClear()
{
    clearKeyedRows(grd, colType);
}

void frmPSR::grdFill()
{
    grdClear();
    db::Recordset rs;
    rs.open(QStringLiteral("select [StructureID], [Desc], [SR] from [Project SR] where [ProjectID] = ? and "
                           "[SectionID] = ? order by [StructureID]"),
            {cmbProjectID.Text(), base::toWhole(val(cmbSectionID.Text()))}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const double sr = rs.field(2).toDouble();
        // A row of 1.2 % shows 94.2 Kg/CUM (1.2 × 78.5, rounded to 2 places); descriptions are
        // shown in proper case.
        const QString row = numText(rs.field(0).toDouble()) + QLatin1Char('\t') + base::properCase(rs.field(1).toString())
            + QLatin1Char('\t') + numText(sr) + QLatin1Char('\t') + numText(Round(sr * kKgPerPercent, 2));
        // Inserting before the last row keeps the grid's last row below the loaded ones.
        grd.AddItem(row, grd.Rows() - 1);
    }
}

void frmPSR::cmbProjectID_Click()
{
    // Adding 0 makes the database sort floor IDs as numbers, so 2 comes before 10.
    fillFloors(QStringLiteral("[SectionID] + 0"));
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
    grdFill();
}

void frmPSR::cmbSectionID_Click()
{
    grdFill();
}

// ---- editing a percentage in place ---------------------------------------------------------

void frmPSR::grd_EnterCell()
{
    if (grd.Col() != colSR)
        return;
    // Remembers the row being edited, so txt_Change can rewrite its Kg cell as each key is typed.
    editRow_ = grd.Row();
    editor_.enterCell();
}

void frmPSR::grd_Click()
{
    editor_.click();
}

void frmPSR::grd_LeaveCell()
{
    editor_.leaveCell();
}

void frmPSR::grd_Scroll()
{
    // Scrolling is handled as the edit box losing focus.
    txt_LostFocus();
}

void frmPSR::txt_LostFocus()
{
    editor_.boxLeft();
}

void frmPSR::txt_Change()
{
    // The row is checked against the grid's bounds before writing; typing 0.8 shows 62.8.
    if (editRow_ >= grd.FixedRows() && editRow_ < grd.Rows())
        grd.setTextMatrix(editRow_, colKg, numText(Round(val(txt.Text()) * kKgPerPercent, 2)));
}

// ---- saving ------------------------------------------------------------------------------

// The floor's rows (or, answered Yes, the rows of this floor and every floor above
// it) are replaced by the grid's in one transaction; an error leaves them as they were.
void frmPSR::cmdOK_Click()
{
    // Ends an edit still open, so the grid holds its value before the rows are read.
    if (editor_.isOpen())
        editor_.leaveCell();
    const QString project = cmbProjectID.Text();
    if (project.isEmpty()) {
        MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    if (cmbSectionID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return;
    }
    const int index = cmbSectionID.ListIndex();
    bool following = false;
    // The question is asked only when the chosen floor is in the list and is not its last; a typed
    // floor or the last floor is saved alone.
    if (index != -1 && index < cmbSectionID.ListCount() - 1)
        following = MsgBox(QStringLiteral("Do you want to make these changes to all the following floors?"),
                           vbYesNo | vbInformation) == vbYes;

    struct Row {
        long type;
        QString desc;
        double sr;
    };
    std::vector<Row> rows;
    // Rows with no type number, such as the empty last row, are not saved.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (!grd.TextMatrix(r, colType).isEmpty())
            rows.push_back({base::toWhole(val(grd.TextMatrix(r, colType))), grd.TextMatrix(r, colDesc),
                            val(grd.TextMatrix(r, colSR))});
    std::vector<long> floors;
    // The following floors are taken in list order, from the chosen one to the end.
    if (following)
        for (int i = index; i < cmbSectionID.ListCount(); ++i)
            floors.push_back(base::toWhole(val(cmbSectionID.List(i))));
    else
        floors.push_back(base::toWhole(val(cmbSectionID.Text())));

    try {
        db::Transaction trans;
        // With Yes, every floor numbered at or above the chosen one is deleted, then the grid's
        // rows go into each listed floor; Kg is not stored, since it follows from SR.
        gConn.execute(following ? QStringLiteral("delete from [Project SR] where [ProjectID] = ? and [SectionID] >= ?")
                                : QStringLiteral("delete from [Project SR] where [ProjectID] = ? and [SectionID] = ?"),
                      {project, floors.front()});
        const QString add = QStringLiteral(
            "insert into [Project SR] ([ProjectID], [SectionID], [StructureID], [Desc], [SR]) values (?, ?, ?, ?, ?)");
        for (long floor : floors)
            for (const Row& row : rows)
                gConn.execute(add, {project, floor, row.type, row.desc, row.sr});
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        // An error returns before the Saved message.
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

void frmPSR::cmdCancel_Click()
{
    Unload();
}
