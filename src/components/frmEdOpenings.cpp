/*
 * Opening line editor over frmPStructures' grid. It has ten fields, and the description must be
 * unique in column 1. fFill, sFill and wFill fill the frame, shutter and wall-breadth lists. The
 * checks require a frame, a shutter and non-zero length, breadth, height and count. OK writes
 * columns 1 to 12, including an area and a volume.
 */
#include "components/frmEdOpenings.h"

#include "components/frmPStructures.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"

using namespace ui;
using base::val;

frmEdOpenings::frmEdOpenings()
    : PerFloorListEditor("frmEdOpenings", {.grid = []() -> FlexGrid& { return form<frmPStructures>().grd; },
                                           .descColumn = 1,
                                           .fields = 10})
{
    // The description autocompletes, the sizes including the breadth combo take numeric keys only,
    // and the frame and shutter combos match typed text against their lists.
    txtDesc.KeyPress = [](int& key) { comboComplete(key); };
    for (Control* c : std::initializer_list<Control*>{&txtNos, &txtL, &txtH, &txtFL, &txtFB, &txtFH, &cmbB})
        c->KeyPress = [](int& key) { keyNumeric(key); };
    cmbFrame.KeyPress = [](int& key) { comboMatch(key); };
    cmbShutter.KeyPress = [](int& key) { comboMatch(key); };
}

void frmEdOpenings::designFields()
{
    build({
        {Label1, "Label1", QStringLiteral("&Description"), labelRect(0), 0},
        {txtDesc, "txtDesc", {}, boxRect(0), 1},
        {Label2, "Label2", QStringLiteral("&Nos"), labelRect(1), 2},
        {txtNos, "txtNos", {}, boxRect(1), 3, AlignRight},
        {Label3, "Label3", QStringLiteral("&Length"), labelRect(2), 4},
        {txtL, "txtL", {}, boxRect(2), 5, AlignRight},
        {Label4, "Label4", QStringLiteral("&B(Walls)"), labelRect(3), 6},
        {cmbB, "cmbB", {}, boxRect(3), 7, Sorted},
        {Label5, "Label5", QStringLiteral("&Height"), labelRect(4), 8},
        {txtH, "txtH", {}, boxRect(4), 9, AlignRight},
        {Label6, "Label6", QStringLiteral("&Frame Length"), labelRect(5), 10},
        {txtFL, "txtFL", {}, boxRect(5), 11, AlignRight},
        {Label7, "Label7", QStringLiteral("&Breadth"), labelRect(6), 12},
        {txtFB, "txtFB", {}, boxRect(6), 13, AlignRight},
        {Label8, "Label8", QStringLiteral("&Height"), labelRect(7), 14},
        {txtFH, "txtFH", {}, boxRect(7), 15, AlignRight},
        {Label9, "Label9", QStringLiteral("&Frame"), labelRect(8), 16},
        {cmbFrame, "cmbFrame", {}, boxRect(8), 17, Sorted},
        {Label10, "Label10", QStringLiteral("&Shutter"), labelRect(9), 18},
        {cmbShutter, "cmbShutter", {}, boxRect(9), 19, Sorted},
    });
    // Only the seven text boxes are capped at 50 characters; the three combos are not.
    for (TextBox* t : {&txtDesc, &txtNos, &txtL, &txtH, &txtFL, &txtFB, &txtFH})
        t->setMaxLength(50);
}

void frmEdOpenings::fFill()
{
    // cmbFrame's entries come from components::fillNames with "Frames" and "fType"; sFill does the
    // same for shutters with "Shutters" and "sType".
    components::fillNames(cmbFrame, QStringLiteral("Frames"), QStringLiteral("fType"));
}

void frmEdOpenings::sFill()
{
    components::fillNames(cmbShutter, QStringLiteral("Shutters"), QStringLiteral("sType"));
}

void frmEdOpenings::wFill()
{
    // The breadth list is copied item by item from the structures window's own breadth combo. It
    // is cleared first so a second call does not double it, and its Sorted style sets the order
    // shown.
    const ComboBox& walls = form<frmPStructures>().cmbB;
    cmbB.Clear();
    for (int i = 0; i < walls.ListCount(); ++i)
        cmbB.AddItem(walls.List(i));
}

std::vector<frmEdOpenings::Check> frmEdOpenings::checks()
{
    // Frame and shutter are checked before the sizes, so an empty frame is reported even when
    // every size is also zero.
    return {
        {[this] { return !cmbFrame.Text().isEmpty(); }, QStringLiteral("Frame can't be blank"), &cmbFrame},
        {[this] { return !cmbShutter.Text().isEmpty(); }, QStringLiteral("Shutter can't be blank"), &cmbShutter},
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(cmbB.Text()) != 0; }, QStringLiteral("Breadth can't be zero"), &cmbB},
        {[this] { return val(txtH.Text()) != 0; }, QStringLiteral("Height can't be zero"), &txtH},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

frmEdOpenings::Cells frmEdOpenings::cells()
{
    // Column 6 holds l × h × nos and column 7 adds the breadth: l 1, h 2.1, nos 2 and b 0.23 give
    // 4.2 and 0.966, stored as 0.97.
    const double l = val(txtL.Text()), b = val(cmbB.Text()), h = val(txtH.Text()), nos = val(txtNos.Text());
    return {
        {1, txtDesc.Text()},
        {2, number(txtL.Text())},
        {3, number(cmbB.Text())},
        {4, number(txtH.Text())},
        {5, number(txtNos.Text())},
        {6, rounded(l * h * nos)},
        {7, rounded(b * l * h * nos)},
        {8, number(txtFL.Text())},
        {9, number(txtFB.Text())},
        {10, number(txtFH.Text())},
        {11, cmbFrame.Text()},
        {12, cmbShutter.Text()},
    };
}
