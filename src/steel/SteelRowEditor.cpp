/*
 * Builds and runs the row-edit dialog shared by the steel lists. Design stacks only the boxes
 * named by the boxes_ flags. OK checks them, finds the opener's grid through gCaller, has the
 * member's cells() work out the row's cells and writes them. The row comes from the hidden lblSrow
 * caption, so the opener must set it before showing the dialog. A failed check keeps the dialog
 * open; otherwise OK always closes it.
 */
#include "steel/SteelRowEditor.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"
#include "steel/SteelHosts.h"
#include "steel/SteelListForm.h"

#include <stdexcept>

using namespace ui;
using base::val;

namespace steel {

// list_ picks which of the host's three grids grid() returns; boxes_ is a mask of Box flags read
// by design and valid.
SteelRowEditor::SteelRowEditor(const char* name, int list, unsigned boxes) : Form(name), list_(list), boxes_(boxes)
{
    cmdOK.Click = on(&SteelRowEditor::cmdOK_Click);
    cmdCancel.Click = on(&SteelRowEditor::cmdCancel_Click);
    txtDesc.KeyPress = [](int& key) { comboComplete(key); };
    // Quantity, length and breadth accept only the keys keyNumeric lets through.
    for (Control* c : std::initializer_list<Control*>{&txtNos, &cmbL, &cmbB})
        c->KeyPress = [](int& key) { keyNumeric(key); };
    cmbMaterials.KeyPress = [](int& key) { comboMatch(key); };
}

void SteelRowEditor::design()
{
    setCaption(QStringLiteral("Edit"));
    constexpr int left = 120, boxLeft = 1320, h = 315, lh = 255, lo = 30, pitch = 420;
    // y grows by one pitch per box laid out, so absent boxes leave no gap. With length and bar
    // (frmEdSL) the rows sit at 150, 570, 990, 1410 and 1830, and the buttons at 2310.
    int y = 150, tab = 0;
    if (boxes_ & WithBar) {
        build({
            {Label5, "Label5", QStringLiteral("&Bar"), {left, y + lo, 1100, lh}, tab++},
            {cmbMaterials, "cmbMaterials", {}, {boxLeft, y, 3000, h}, tab++},
        });
        y += pitch;
    }
    build({
        {Label1, "Label1", QStringLiteral("&Description"), {left, y + lo, 1100, lh}, tab++},
        {txtDesc, "txtDesc", {}, {boxLeft, y, 3000, h}, tab++},
    });
    y += pitch;
    if (boxes_ & WithLength) {
        build({
            {Label3, "Label3", QStringLiteral("&Length"), {left, y + lo, 1100, lh}, tab++},
            {cmbL, "cmbL", {}, {boxLeft, y, 1200, h}, tab++, Sorted | AlignRight},
        });
        y += pitch;
    }
    if (boxes_ & WithBreadth) {
        build({
            {Label4, "Label4", QStringLiteral("&Breadth"), {left, y + lo, 1100, lh}, tab++},
            {cmbB, "cmbB", {}, {boxLeft, y, 1200, h}, tab++, Sorted | AlignRight},
        });
        y += pitch;
    }
    build({
        {Label2, "Label2", QStringLiteral("&Nos"), {left, y + lo, 1100, lh}, tab++},
        {txtNos, "txtNos", {}, {boxLeft, y, 1200, h}, tab++, AlignRight},
    });
    y += pitch;
    if (boxes_ & WithBar) {
        build({
            {Label6, "Label6", QStringLiteral("&Unit Weight"), {left, y + lo, 1100, lh}, tab++},
            {lblUW, "lblUW", {}, {boxLeft, y + lo, 1200, lh}, tab++},
        });
        y += pitch;
    }
    y += 60;
    build({
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {left, y, 1100, 375}, tab++, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {boxLeft + 3000 - 1100, y, 1100, 375}, tab++, Cancel},
        {lblSrow, "lblSrow", QStringLiteral("Dont Delete"), {boxLeft, y + 60, 800, lh}, -1, Hidden},
    });
    // The same preset sizes serve length and breadth; valid and cells read the combo's Text, so a
    // typed size counts as well.
    const QStringList sizes{"0.10", "0.12", "0.15", "0.20", "0.23", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50",
                            "0.55", "0.60", "0.65", "0.70", "0.75", "0.80", "0.85", "0.90", "0.95", "1.00"};
    if (boxes_ & WithLength)
        cmbL.AddItems(sizes);
    if (boxes_ & WithBreadth)
        cmbB.AddItems(sizes);
    setClientSize(boxLeft + 3000 + 240, y + 375 + 240);
}

void SteelRowEditor::Form_Activate()
{
    setBackColor(gBgColor);
}

FlexGrid& SteelRowEditor::grid()
{
    // The dialog has no grid of its own: gCaller must still be a SteelListHost, else the
    // logic_error thrown here is shown by cmdOK_Click.
    auto* host = dynamic_cast<SteelListHost*>(gCaller);
    if (!host)
        throw std::logic_error("No steel list is open.");
    return host->listGrid(list_);
}

int SteelRowEditor::row() const
{
    return base::toWhole<int>(val(lblSrow.Caption()));
}

bool SteelRowEditor::valid()
{
    // Shows the message, moves focus to the offending box and returns false, so the dialog stays
    // open.
    auto refuse = [](const char* message, Control& c) {
        MsgBox(QString::fromLatin1(message));
        c.SetFocus();
        return false;
    };
    // Checks run in box order and stop at the first failure; length and breadth are checked only
    // when the dialog has those boxes.
    if (txtDesc.Text().isEmpty())
        return refuse("Description can't be blank", txtDesc);
    if ((boxes_ & WithLength) && val(cmbL.Text()) == 0)
        return refuse("Length can't be zero", cmbL);
    if ((boxes_ & WithBreadth) && val(cmbB.Text()) == 0)
        return refuse("Bredth can't be zero", cmbB);
    if (val(txtNos.Text()) == 0)
        return refuse("Nos can't be zero", txtNos);
    return true;
}

// Every cell is worked out first: an error shows its description and closes the
// dialog with the row as it was.
void SteelRowEditor::cmdOK_Click()
{
    if (!valid())
        return;
    try {
        FlexGrid& g = grid();
        const int r = row();
        // Only the columns the member lists are written; the row's other cells keep their text.
        const Cells written = cells(g, r);
        for (const auto& [col, text] : written)
            g.setTextMatrix(r, col, text);
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
    }
    Unload();
}

void SteelRowEditor::cmdCancel_Click()
{
    Unload();
}

} // namespace steel
