/*
 * Edits one row of the rooms grid, whose description sits in column 0. The constructor limits the
 * size boxes to numeric keys and makes any change to length or breadth rewrite the skirting
 * length. designFields lays out eight label and box pairs and gives both heights a fixed list of
 * choices. checks pairs each condition with its message and the box to return to. cells gives the
 * values for columns 0 to 8, the worked-out area among them.
 */
#include "components/frmEdRooms.h"

#include "components/PerFloorList.h"
#include "components/frmPRooms.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"

using namespace ui;
using base::val;

frmEdRooms::frmEdRooms()
    : PerFloorListEditor("frmEdRooms", {.grid = []() -> FlexGrid& { return form<frmPRooms>().grd; },
                                        .descColumn = 0,
                                        .fields = 8})
{
    cmbFloor.KeyPress = [](int& key) { comboMatch(key); };
    // The two height lists are filtered too, so a height can also be typed as a figure.
    for (Control* c : std::initializer_list<Control*>{&txtNos, &txtL, &txtB, &cmbH, &cmbSkirting, &txtLSkirting})
        c->KeyPress = [](int& key) { keyNumeric(key); };
    // Every edit of L or B overwrites the skirting box, so a skirting length typed by hand holds
    // only until L or B changes again.
    txtL.Change = on(&frmEdRooms::skirtingLength);
    txtB.Change = on(&frmEdRooms::skirtingLength);
}

void frmEdRooms::designFields()
{
    build({
        {Label1, "Label1", QStringLiteral("Room &Description"), labelRect(0), 0},
        {txtRDesc, "txtRDesc", {}, boxRect(0), 1},
        {Label2, "Label2", QStringLiteral("Floor &Type"), labelRect(1), 2},
        {cmbFloor, "cmbFloor", {}, boxRect(1), 3, Sorted},
        {Label3, "Label3", QStringLiteral("&Nos"), labelRect(2), 4},
        {txtNos, "txtNos", {}, boxRect(2), 5, AlignRight},
        {Label4, "Label4", QStringLiteral("&Length"), labelRect(3), 6},
        {txtL, "txtL", {}, boxRect(3), 7, AlignRight},
        {Label5, "Label5", QStringLiteral("&Breadth"), labelRect(4), 8},
        {txtB, "txtB", {}, boxRect(4), 9, AlignRight},
        {Label6, "Label6", QStringLiteral("&Height (PCC)"), labelRect(5), 10},
        {cmbH, "cmbH", {}, boxRect(5), 11, FillOrder},
        {Label7, "Label7", QStringLiteral("&Height (Skirting)"), labelRect(6), 12},
        {cmbSkirting, "cmbSkirting", {}, boxRect(6), 13, FillOrder},
        {Label8, "Label8", QStringLiteral("&Length (Skirting)"), labelRect(7), 14},
        {txtLSkirting, "txtLSkirting", {}, boxRect(7), 15, AlignRight},
    });
    for (TextBox* t : {&txtRDesc, &txtNos, &txtL, &txtB, &txtLSkirting})
        t->setMaxLength(50);
    for (ComboBox* c : {&cmbH, &cmbSkirting})
        c->AddItems({"0.10", "0.12", "0.15", "0.20", "0.23", "0.25", "0.30", "0.35"});
}

void frmEdRooms::fFill()
{
    components::fillNames(cmbFloor, QStringLiteral("Floorings"), QStringLiteral("fType"));
}

void frmEdRooms::skirtingLength()
{
    // Example: L 4.5 and B 3 give 2 × 4.5 + 2 × 3 = 15.
    txtLSkirting.setText(rounded(2 * val(txtL.Text()) + 2 * val(txtB.Text())));
}

std::vector<frmEdRooms::Check> frmEdRooms::checks()
{
    // The description is not among the checks; the floor type, length, breadth and Nos are.
    return {
        {[this] { return !cmbFloor.Text().isEmpty(); }, QStringLiteral("Floor Finishing can't be blank"), &cmbFloor},
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(txtB.Text()) != 0; }, QStringLiteral("Bredth can't be zero"), &txtB},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

frmEdRooms::Cells frmEdRooms::cells()
{
    // Area = B × L × Nos, rounded: L 4, B 3.5 and Nos 2 give 28.
    const double l = val(txtL.Text()), b = val(txtB.Text()), nos = val(txtNos.Text());
    return {
        {0, txtRDesc.Text()},
        {1, number(txtL.Text())},
        {2, number(txtB.Text())},
        {3, number(txtNos.Text())},
        {4, rounded(b * l * nos)},
        {5, cmbFloor.Text()},
        {6, number(cmbH.Text())},
        {7, number(cmbSkirting.Text())},
        {8, number(txtLSkirting.Text())},
    };
}
