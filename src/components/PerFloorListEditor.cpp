/*
 * Shared editor for one line of a per-floor list grid. The constructor wires OK and Cancel. design
 * lets the subclass lay out its fields, then puts the buttons and the hidden row label below the
 * last field. cmdOK_Click checks that the description is not blank and not used on another line,
 * runs the subclass checks in order, computes every cell, and writes them into the line named by
 * lblSrow. A failed check leaves the dialog open; success or a caught exception closes it.
 */
#include "components/PerFloorListEditor.h"

#include "components/PerFloorList.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

namespace components {

namespace {
// pitch is the vertical distance between fields and firstTop is the top of field 0, so field 2's
// box stands at 150 + 2 × 420 = 990.
constexpr int pitch = 420, firstTop = 150;
}

PerFloorListEditor::PerFloorListEditor(const char* name, Config config) : Form(name), cfg_(std::move(config))
{
    cmdOK.Click = on(&PerFloorListEditor::cmdOK_Click);
    cmdCancel.Click = on(&PerFloorListEditor::cmdCancel_Click);
}

Rect PerFloorListEditor::labelRect(int i)
{
    // The label sits 30 below its box's top so its text lines up with the box's text.
    return {120, firstTop + 30 + i * pitch, 1700, 255};
}

Rect PerFloorListEditor::boxRect(int i)
{
    return {1900, firstTop + i * pitch, 2400, 315};
}

void PerFloorListEditor::design()
{
    setCaption(QStringLiteral("Edit"));
    designFields();
    // The buttons start 120 below where one more field would be; with 4 fields that is 150 + 1680
    // + 120 = 1950.
    const int top = firstTop + cfg_.fields * pitch + 120;
    build({
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {1900, top, 1095, 375}, 90, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {3205, top, 1095, 375}, 91, Cancel},
        {lblSrow, "lblSrow", QStringLiteral("Dont Delete"), {120, top + 60, 1000, 255}, -1, Hidden},
    });
    // The height allows for the 375-high buttons plus a 180 margin; the 4500 width takes Cancel's
    // right edge at 3205 + 1095 = 4300.
    setClientSize(4500, top + 375 + 180);
}

void PerFloorListEditor::Form_Activate()
{
    setBackColor(gBgColor);
}

QString PerFloorListEditor::number(const QString& text)
{
    return base::numText(base::val(text));
}

QString PerFloorListEditor::rounded(double value)
{
    return base::numText(base::Round(value, 2));
}

void PerFloorListEditor::cmdOK_Click()
{
    try {
        if (descText().isEmpty()) {
            MsgBox(QStringLiteral("Description can't be blank"));
            descBox().SetFocus();
            return;
        }
        FlexGrid& grid = cfg_.grid();
        // The edited line's number is needed here so that line is skipped in the uniqueness scan.
        const int row = base::toWhole<int>(base::val(lblSrow.Caption()));
        // The scan starts at row 1, so row 0 is never compared; the match is on exact text in
        // descColumn.
        for (int i = 1; i < grid.Rows(); ++i)
            if (i != row && grid.TextMatrix(i, cfg_.descColumn) == descText()) {
                MsgBox(QStringLiteral("Give unique description so that it can be identified."));
                return;
            }
        // Only the first failing check is reported; its box, if given, gets the focus and the
        // dialog stays open.
        for (const Check& c : checks()) {
            if (c.ok())
                continue;
            MsgBox(c.message);
            if (c.focus)
                c.focus->SetFocus();
            return;
        }
        // Every cell is worked out, and the line found, before the first is written:
        // an error leaves the line as it was.
        const Cells line = cells();
        // A title row raises error 381, which the handler below shows before the dialog closes
        // with nothing written.
        if (row < grid.FixedRows())
            throw UiError(381, QStringLiteral("Subscript out of range"));
        // The row is read before any cell is written, so an error the grid raises for this row
        // comes before the line changes.
        grid.TextMatrix(row, 0);
        for (const auto& [col, text] : line)
            grid.setTextMatrix(row, col, text);
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
    }
    Unload();
}

void PerFloorListEditor::cmdCancel_Click()
{
    Unload();
}

} // namespace components
