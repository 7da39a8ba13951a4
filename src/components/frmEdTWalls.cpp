/*
 * Edits one row of the tiled walls grid, whose description sits in column 0. The tile list matches
 * as the user types, and Nos, length and height take numeric keys only. The tile types come from
 * the floorings' names. checks pairs each condition with its message and box. cells writes the
 * description, L, H, Nos, the area and the tile type back to columns 0 to 5.
 */
#include "components/frmEdTWalls.h"

#include "components/PerFloorList.h"
#include "components/frmPTWalls.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"

using namespace ui;
using base::val;

frmEdTWalls::frmEdTWalls()
    : PerFloorListEditor("frmEdTWalls", {.grid = []() -> FlexGrid& { return form<frmPTWalls>().grd; },
                                         .descColumn = 0,
                                         .fields = 5})
{
    // Only the tile list matches as typed; the description box takes any key.
    cmbTiles.KeyPress = [](int& key) { comboMatch(key); };
    for (Control* c : std::initializer_list<Control*>{&txtNos, &txtL, &txtH})
        c->KeyPress = [](int& key) { keyNumeric(key); };
}

void frmEdTWalls::designFields()
{
    build({
        {Label1, "Label1", QStringLiteral("Room &Description"), labelRect(0), 0},
        {txtWDesc, "txtWDesc", {}, boxRect(0), 1},
        {Label2, "Label2", QStringLiteral("Wall &Type"), labelRect(1), 2},
        {cmbTiles, "cmbTiles", {}, boxRect(1), 3, Sorted},
        {Label3, "Label3", QStringLiteral("&Nos"), labelRect(2), 4},
        {txtNos, "txtNos", {}, boxRect(2), 5, AlignRight},
        {Label4, "Label4", QStringLiteral("&Length"), labelRect(3), 6},
        {txtL, "txtL", {}, boxRect(3), 7, AlignRight},
        {Label5, "Label5", QStringLiteral("&Height"), labelRect(4), 8},
        {txtH, "txtH", {}, boxRect(4), 9, AlignRight},
    });
    for (TextBox* t : {&txtWDesc, &txtNos, &txtL, &txtH})
        t->setMaxLength(50);
}

void frmEdTWalls::fFill()
{
    // The tile list is filled from the same flooring names and field as the rooms' floor types.
    components::fillNames(cmbTiles, QStringLiteral("Floorings"), QStringLiteral("fType"));
}

std::vector<frmEdTWalls::Check> frmEdTWalls::checks()
{
    return {
        {[this] { return !cmbTiles.Text().isEmpty(); }, QStringLiteral("Wall Finishing can't be blank"), &cmbTiles},
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(txtH.Text()) != 0; }, QStringLiteral("Height can't be zero"), &txtH},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

frmEdTWalls::Cells frmEdTWalls::cells()
{
    // Area = H × L × Nos, rounded: L 3, H 2.5 and Nos 2 give 15.
    const double l = val(txtL.Text()), h = val(txtH.Text()), nos = val(txtNos.Text());
    return {
        {0, txtWDesc.Text()},
        {1, number(txtL.Text())},
        {2, number(txtH.Text())},
        {3, number(txtNos.Text())},
        {4, rounded(h * l * nos)},
        {5, cmbTiles.Text()},
    };
}
