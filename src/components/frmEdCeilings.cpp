/*
 * Ceiling line editor over frmPCeilings' grid. It has four fields, with the description required
 * to be unique in column 0. It checks that length, breadth and count are not zero, and writes
 * columns 0 to 4, putting the rounded area times count in column 4.
 */
#include "components/frmEdCeilings.h"

#include "components/frmPCeilings.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"

using namespace ui;
using base::val;

frmEdCeilings::frmEdCeilings()
    : PerFloorListEditor("frmEdCeilings", {.grid = []() -> FlexGrid& { return form<frmPCeilings>().grd; },
                                           .descColumn = 0,
                                           .fields = 4})
{
    // Only the count, length and breadth boxes are limited to numeric keys; the description takes
    // any key.
    for (Control* c : std::initializer_list<Control*>{&txtNos, &txtL, &txtB})
        c->KeyPress = [](int& key) { keyNumeric(key); };
}

void frmEdCeilings::designFields()
{
    build({
        {Label1, "Label1", QStringLiteral("Ceiling &Description"), labelRect(0), 0},
        {txtCDesc, "txtCDesc", {}, boxRect(0), 1},
        {Label2, "Label2", QStringLiteral("&Nos"), labelRect(1), 2},
        {txtNos, "txtNos", {}, boxRect(1), 3, AlignRight},
        {Label3, "Label3", QStringLiteral("&Length"), labelRect(2), 4},
        {txtL, "txtL", {}, boxRect(2), 5, AlignRight},
        {Label4, "Label4", QStringLiteral("&Breadth"), labelRect(3), 6},
        {txtB, "txtB", {}, boxRect(3), 7, AlignRight},
    });
    // Each of the four boxes is capped at 50 characters.
    for (TextBox* t : {&txtCDesc, &txtNos, &txtL, &txtB})
        t->setMaxLength(50);
}

std::vector<frmEdCeilings::Check> frmEdCeilings::checks()
{
    // The checks run in this order, so with both length and breadth zero only the length message
    // appears.
    return {
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(txtB.Text()) != 0; }, QStringLiteral("Bredth can't be zero"), &txtB},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

frmEdCeilings::Cells frmEdCeilings::cells()
{
    const double l = val(txtL.Text()), b = val(txtB.Text()), nos = val(txtNos.Text());
    // Length 4, breadth 3 and count 2 put 24 in column 4; columns 1 to 3 hold the normalised
    // number text.
    return {
        {0, txtCDesc.Text()},
        {1, number(txtL.Text())},
        {2, number(txtB.Text())},
        {3, number(txtNos.Text())},
        {4, rounded(b * l * nos)},
    };
}
