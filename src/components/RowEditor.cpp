/*
 * Dialog that edits one row of a member grid. The constructor wires the buttons: the description
 * box autocompletes, and the three size boxes and the count box take numeric keys only. design
 * lays out five labelled boxes in a column, gives each size combo the configured presets and, if
 * set, caps the text lengths. cmdOK_Click reads the row from lblSrow, validates the boxes through
 * MemberList, and writes the description, sizes, count and recomputed volume back without touching
 * column 0.
 */
#include "components/RowEditor.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"

#include <exception>

namespace components {

using base::numText;
using base::val;

RowEditor::RowEditor(const char* name, Config config) : ui::Form(name), cfg_(std::move(config))
{
    cmdOK.Click = on(&RowEditor::cmdOK_Click);
    cmdCancel.Click = on(&RowEditor::cmdCancel_Click);
    txtDesc.KeyPress = on(&RowEditor::txtDesc_KeyPress);
    // The length, breadth, height and count boxes share size_KeyPress.
    for (ui::Control* c : {static_cast<ui::Control*>(&cmbL), static_cast<ui::Control*>(&cmbB),
                           static_cast<ui::Control*>(&cmbH), static_cast<ui::Control*>(&txtNos)})
        c->KeyPress = on(&RowEditor::size_KeyPress);
}

void RowEditor::design()
{
    setCaption(QStringLiteral("Edit"));
    constexpr int labelLeft = 240, labelWidth = 1200, boxLeft = 1560, pitch = 420, h = 315;
    // row(i) is the top of the i-th row; row(5) = 240 + 5 × 420 = 2340, and the buttons sit 120
    // below that.
    auto row = [&](int i) { return 240 + i * pitch; };
    // sortedLists picks between the Sorted and FillOrder list flags for all three size combos.
    const unsigned lists = cfg_.sortedLists ? ui::Sorted : ui::FillOrder;
    build({
        {Label3, "Label3", QStringLiteral("&Description"), {labelLeft, row(0) + 30, labelWidth, 255}, 0},
        {txtDesc, "txtDesc", {}, {boxLeft, row(0), 3000, h}, 1},
        {Label1, "Label1", QStringLiteral("&Length"), {labelLeft, row(1) + 30, labelWidth, 255}, 2},
        {cmbL, "cmbL", {}, {boxLeft, row(1), 1200, h}, 3, lists},
        {Label2, "Label2", QStringLiteral("&Breadth"), {labelLeft, row(2) + 30, labelWidth, 255}, 4},
        {cmbB, "cmbB", {}, {boxLeft, row(2), 1200, h}, 5, lists},
        {Label4, "Label4", QStringLiteral("&Height"), {labelLeft, row(3) + 30, labelWidth, 255}, 6},
        {cmbH, "cmbH", {}, {boxLeft, row(3), 1200, h}, 7, lists},
        {Label7, "Label7", QStringLiteral("&Nos"), {labelLeft, row(4) + 30, labelWidth, 255}, 8},
        {txtNos, "txtNos", {}, {boxLeft, row(4), 1200, h}, 9},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {boxLeft + 480, row(5) + 120, 1095, 375}, 10, ui::Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {boxLeft + 1695, row(5) + 120, 1095, 375}, 11,
         ui::Cancel},
        {lblSrow, "lblSrow", QStringLiteral("Dont Delete"), {labelLeft, row(5) + 120, 1000, 255}, 12, ui::Hidden},
    });
    // Width is the box column plus the 3000-wide description box and a 240 margin (4800). Height
    // is 2460 + 375 + 240 = 3075.
    setClientSize(boxLeft + 3000 + 240, row(5) + 120 + 375 + 240);
    for (ui::ComboBox* box : {&cmbL, &cmbB, &cmbH})
        box->AddItems(cfg_.presets);
    // A maxLength of 0 leaves both boxes without a length cap.
    if (cfg_.maxLength > 0) {
        txtDesc.setMaxLength(cfg_.maxLength);
        txtNos.setMaxLength(cfg_.maxLength);
    }
}

void RowEditor::Form_Activate()
{
    setBackColor(gBgColor);
}

void RowEditor::txtDesc_KeyPress(int& key)
{
    comboComplete(key);
}

void RowEditor::size_KeyPress(int& key)
{
    keyNumeric(key);
}

void RowEditor::cmdOK_Click()
{
    ui::FlexGrid& grid = cfg_.grid();
    const int r = base::toWhole<int>(val(lblSrow.Caption()));
    // Only a row of the list is ever written, never its titles.
    if (r < grid.FixedRows() || r >= grid.Rows()) {
        Unload();
        return;
    }
    MemberList list(grid);
    // The row number goes to entryValid with the boxes. On a failed check the dialog stays open so
    // the entry can be corrected.
    if (!list.entryValid(boxes(), r))
        return;
    try {
        // All four figures are parsed before the first cell is written.
        const double l = val(cmbL.Text()), b = val(cmbB.Text()), h = val(cmbH.Text()), n = val(txtNos.Text());
        grid.setTextMatrix(r, colDesc, txtDesc.Text());
        grid.setTextMatrix(r, colL, numText(l));
        grid.setTextMatrix(r, colB, numText(b));
        grid.setTextMatrix(r, colH, numText(h));
        grid.setTextMatrix(r, colNos, numText(n));
        grid.setTextMatrix(r, colVolume, numText(MemberList::volume(l, b, h, n)));
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()));
    }
    Unload();
}

void RowEditor::cmdCancel_Click()
{
    Unload();
}

} // namespace components
