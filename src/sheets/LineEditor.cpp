/*
 * Builds and runs the row editor: the constructor wires the buttons and key filters, design lays
 * out one labelled field a row from the config's sizes and date flag, and cmdOK_Click checks the
 * boxes, then writes the line into the caller's grid at the row in lblSrow and closes. Cancel
 * closes without writing. The form keeps no state beyond its config and its boxes.
 */
#include "sheets/LineEditor.h"

#include "components/PerFloorList.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"
#include "sheets/GridSheet.h"

#include <QStringList>

using namespace ui;
using base::numText;
using base::val;

namespace sheets {

LineEditor::LineEditor(const char* name, Config config) : Form(name), cfg_(std::move(config))
{
    // Description keys go through comboComplete, and Nos and all three size boxes through
    // keyNumeric, even the size boxes that design leaves out.
    cmdOK.Click = on(&LineEditor::cmdOK_Click);
    cmdCancel.Click = on(&LineEditor::cmdCancel_Click);
    txtDesc.KeyPress = [](int& key) { comboComplete(key); };
    for (Control* c : std::initializer_list<Control*>{&txtNos, &cmbL, &cmbB, &cmbH})
        c->KeyPress = [](int& key) { keyNumeric(key); };
}

ComboBox* LineEditor::sizeBox(QChar size)
{
    // A size the line lacks gives null, so callers can walk "LBH" and skip it. Any listed letter
    // other than L or B maps to cmbH.
    if (!cfg_.sizes.contains(size))
        return nullptr;
    return size == QLatin1Char('L') ? &cmbL : size == QLatin1Char('B') ? &cmbB : &cmbH;
}

void LineEditor::design()
{
    setCaption(QStringLiteral("Edit"));
    // Field rows start at 240 and are 420 apart, and each label sits 30 below its box.
    constexpr int labelLeft = 240, boxLeft = 1560, pitch = 420;
    auto top = [&](int i) { return 240 + i * pitch; };
    // One field a row, in tab order. A dated editor stands the date first and the Nos
    // after the description, takes at most 50 typed characters in each, and offers
    // the 21 sizes without an empty item.
    const bool dated = cfg_.dated;
    int row = 0;
    // The label takes tab index 2*row and its box 2*row+1, so tabbing follows the rows. For
    // example, the third field (row 2) stands at 1080 with indexes 4 and 5.
    auto field = [&](Label& label, const char* labelName, const char* caption, Control& box, const char* boxName,
                     int width, unsigned flags = 0) {
        build({
            {label, labelName, QString::fromLatin1(caption), {labelLeft, top(row) + 30, 1200, 255}, 2 * row},
            {box, boxName, {}, {boxLeft, top(row), width, 315}, 2 * row + 1, flags},
        });
        ++row;
    };
    if (dated) {
        field(Label6, "Label6", "&Date", dtpdom, "dtpdom", 2400);
        dtpdom.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
    }
    field(Label1, "Label1", "&Description", txtDesc, "txtDesc", 3000);
    if (dated)
        field(Label2, "Label2", "&Nos", txtNos, "txtNos", 1200);
    struct Size {
        QChar key;
        Label& label;
        ComboBox& box;
        const char *labelName, *boxName, *caption;
    };
    const Size all[] = {{QLatin1Char('L'), Label3, cmbL, "Label3", "cmbL", "&Length"},
                        {QLatin1Char('B'), Label4, cmbB, "Label4", "cmbB", "&Breadth"},
                        {QLatin1Char('H'), Label5, cmbH, "Label5", "cmbH", "&Height"}};
    for (const Size& s : all) {
        if (!cfg_.sizes.contains(s.key))
            continue;
        // A dated editor drops the first item of dimensionList, which is the empty one.
        field(s.label, s.labelName, s.caption, s.box, s.boxName, 1200, FillOrder);
        QStringList list = dimensionList();
        if (dated)
            list.removeFirst();
        s.box.AddItems(list);
    }
    if (!dated)
        field(Label2, "Label2", "&Nos", txtNos, "txtNos", 1200);
    if (dated) {
        txtDesc.setMaxLength(50);
        txtNos.setMaxLength(50);
    }
    // The buttons stand 120 below the last field row. lblSrow is hidden, has no tab index and
    // carries only the row number.
    build({
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {boxLeft + 480, top(row) + 120, 1095, 375}, 20, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {boxLeft + 1695, top(row) + 120, 1095, 375}, 21, Cancel},
        {lblSrow, "lblSrow", QStringLiteral("Dont Delete"), {labelLeft, top(row) + 120, 1000, 255}, -1, Hidden},
    });
    // The width is the box column, the widest box (3000) and a 240 margin. The height reaches 240
    // past the buttons.
    setClientSize(boxLeft + 3000 + 240, top(row) + 120 + 375 + 240);
}

void LineEditor::Form_Activate()
{
    setBackColor(gBgColor);
}

void LineEditor::cmdCancel_Click()
{
    Unload();
}

void LineEditor::cmdOK_Click()
{
    // Checks run in this order: description, then the sizes in L, B, H order, then Nos. The first
    // failure shows its message, focuses the box and leaves the dialog open.
    if (txtDesc.Text().isEmpty()) {
        MsgBox(QStringLiteral("Description can't be blank"));
        txtDesc.SetFocus();
        return;
    }
    for (const QChar s : QStringLiteral("LBH")) {
        ComboBox* box = sizeBox(s);
        if (box && val(box->Text()) == 0) {
            MsgBox(zeroMessage(s));
            box->SetFocus();
            return;
        }
    }
    if (val(txtNos.Text()) == 0) {
        MsgBox(QStringLiteral("Nos can't be zero"));
        txtNos.SetFocus();
        return;
    }
    try {
        // A missing caller or grid raises 438. The catch below shows it, and the dialog still
        // unloads.
        auto* grid = gCaller ? dynamic_cast<FlexGrid*>(gCaller->control(cfg_.grid)) : nullptr;
        if (!grid)
            throw UiError(438, QStringLiteral("Object doesn't support this property or method"));
        // The row must be a non-fixed row that exists in the grid.
        const int r = base::toWhole<int>(val(lblSrow.Caption()));
        if (r < grid->FixedRows() || r >= grid->Rows())
            throw UiError(381, QStringLiteral("Subscript out of range"));
        // Every cell is worked out before the first is written: an error leaves the
        // line as it was.
        QStringList cells;
        if (cfg_.dated)
            cells << db::formatShortDate(dtpdom.Value().value_or(QDate()));
        cells << txtDesc.Text() << numText(val(txtNos.Text()));
        // The quantity is Nos times the product of the sizes. For example, Nos 2, L 3.5 and B 1.2
        // give 4.2 × 2 = 8.4. With no sizes the product stays 1, so the quantity is Nos.
        double product = 1;
        for (const QChar s : cfg_.sizes) {
            const double v = val(sizeBox(s)->Text());
            cells << numText(v);
            product *= v;
        }
        // The cells go into columns from 0: the date if dated, then the description, Nos, each
        // size and the quantity.
        cells << numText(lineQuantity(product * val(txtNos.Text())));
        for (int c = 0; c < cells.size(); ++c)
            grid->setTextMatrix(r, c, cells[c]);
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
    }
    // Reached after a write or a caught error, never after a failed check.
    Unload();
}

} // namespace sheets
