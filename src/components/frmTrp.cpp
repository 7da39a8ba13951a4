/*
 * Works out a footing's volume as a sloped prismoid on a rectangular base block, inside the
 * VolumeCalculator frame. Prismoid holds the sloped part's three areas and its rounded volume.
 * Some boxes copy their text on to others, and each copy counts as a change of the box it lands
 * in, so one keystroke can move through several boxes before each handler calls recompute. cells
 * turns the result into a grid row whose description spells out the whole formula.
 */
#include "components/frmTrp.h"

#include "core/base/Numbers.h"

using base::numText;
using base::Round;
using base::val;

namespace components {

// am is the area at mid-height, taken from the averaged lengths and breadths. For example, l1 1,
// l2 2, b1 1, b2 2 and h 0.6 give a1 1, a2 4 and am 2.25, so the volume is (1 + 4 + 9) × 0.1 =
// 1.4.
Prismoid::Prismoid(double l1, double l2, double b1, double b2, double h)
    : a1(l1 * b1), a2(l2 * b2), am(((l1 + l2) / 2) * ((b1 + b2) / 2)), volume(Round((a1 + a2 + 4 * am) * (h / 6), 2))
{
}

QString Prismoid::formula() const
{
    // For the example above this gives "/6(1+4+4*2.25))". The last ")" closes the "Qty=(" that
    // cells opens.
    return QStringLiteral("/6(") + numText(a1) + QStringLiteral("+") + numText(a2) + QStringLiteral("+4*") +
           numText(am) + QStringLiteral("))");
}

} // namespace components

frmTrp::frmTrp()
    : VolumeCalculator("frmTrp", {.caption = QStringLiteral("Trapezoidal"), .desc = QStringLiteral("Footing")})
{
    numeric({&txtNos, &txtH, &txtl1, &txtl2, &txtb1, &txtb2, &txtBL, &txtBB, &txtBH});
    // a copy is a change of the box it lands in, so l2 fills b2, BL and BB
    txtl1.Change = [this] {
        txtb1.setText(txtl1.Text());
        recompute();
    };
    // Typing l2 fills b2 and BL, and each of those fills BB in turn, so BB also ends up with l2's
    // text.
    txtl2.Change = [this] {
        txtb2.setText(txtl2.Text());
        txtBL.setText(txtl2.Text());
        recompute();
    };
    txtb2.Change = [this] {
        txtBB.setText(txtb2.Text());
        recompute();
    };
    txtBL.Change = [this] {
        txtBB.setText(txtBL.Text());
        recompute();
    };
    // The boxes that feed nothing else only recompute.
    for (ui::TextBox* b : {&txtH, &txtb1, &txtBB, &txtBH})
        b->Change = [this] { recompute(); };
}

int frmTrp::designEntries(int top)
{
    struct E {
        ui::Label& label;
        const char* labelName;
        const char* caption;
        ui::TextBox& box;
        const char* boxName;
    };
    // Rows are 420 apart and the tab index rises by 2 per row. BL starts the base block, which
    // gets 120 extra before it; the returned top is where the layout carries on.
    const E entries[] = {
        {Label1, "Label1", "H1-&Height", txtH, "txtH"},
        {Label2, "Label2", "L1-&Top Length", txtl1, "txtl1"},
        {Label3, "Label3", "L2-&Bottom Length", txtl2, "txtl2"},
        {Label4, "Label4", "B1-Top Breadth", txtb1, "txtb1"},
        {Label5, "Label5", "B2-Bottom Breadth", txtb2, "txtb2"},
        {Label6, "Label6", "L3-&Base Length", txtBL, "txtBL"},
        {Label7, "Label7", "B3-Base Breadth", txtBB, "txtBB"},
        {Label8, "Label8", "H2-Base Height", txtBH, "txtBH"},
    };
    int tab = 10;
    for (const E& e : entries) {
        if (&e.box == &txtBL)
            top += 120; // the base block stands apart from the sloped one
        entry(e.label, e.labelName, QString::fromUtf8(e.caption), e.box, e.boxName, top, tab);
        top += 420;
        tab += 2;
    }
    return top;
}

components::Prismoid frmTrp::sloped() const
{
    return {val(txtl1.Text()), val(txtl2.Text()), val(txtb1.Text()), val(txtb2.Text()), val(txtH.Text())};
}

void frmTrp::recompute()
{
    // The base block's volume is BB × BL × BH, rounded to two decimals, and it is added to the
    // sloped volume. For example, 1 × 1 × 0.3 plus 1.4 shows 1.7.
    const double base = Round(val(txtBB.Text()) * val(txtBL.Text()) * val(txtBH.Text()), 2);
    txtVolume.setText(numText(sloped().volume + base));
}

frmTrp::Cells frmTrp::cells(bool edit, double total)
{
    // Nos appears only in front of the base block's product, and the sloped part follows as H with
    // the formula.
    const QString desc = txtDesc.Text() + QStringLiteral(" .Qty=(") + txtNos.Text() + QStringLiteral("*") +
                         txtBL.Text() + QStringLiteral("*") + txtBB.Text() + QStringLiteral("*") + txtBH.Text() +
                         QStringLiteral("+") + txtH.Text() + sloped().formula();
    Cells c;
    c[components::colDesc] = desc;
    // The volume goes in the L cell and B and H stay blank. When editing, L and Nos are taken as
    // numbers again; the volume cell holds the total passed in.
    c[components::colL] = edit ? numText(Round(val(txtVolume.Text()), 2)) : txtVolume.Text();
    c[components::colB] = QString();
    c[components::colH] = QString();
    c[components::colNos] = edit ? number(txtNos.Text()) : txtNos.Text();
    c[components::colVolume] = numText(total);
    return c;
}
