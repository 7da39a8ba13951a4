/*
 * Works out the volume of one sloped roof slab piece from two or three dimensions and a thickness
 * chosen from the member sizes. Picking a shape sets the frame caption and the labels through
 * layout, and calcVol then chooses its formula by that caption, so layout must run before calcVol
 * whenever the shape changes. Every dimension box, the count and the thickness combo rerun
 * calcVol. cells chooses its columns by the combo text instead, and splits the area into a length
 * and a breadth where the shape allows it.
 */
#include "components/frmTrp2.h"

#include "components/Presets.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"

#include <cmath>

using base::numText;
using base::Round;
using base::val;

namespace {

// These three are the shape combo's entries, compared with its text.
const QString triangleBase = QStringLiteral("Triangle Base");
const QString threeSides = QStringLiteral("Triangle 3 Side");
const QString trapezoid = QStringLiteral("Trapezoid");

// These two are frame captions; calcVol tells the shapes apart by them, and any other caption
// counts as the trapezoid.
const QString baseFrame = QStringLiteral("Triangle - Base & alt");
const QString sidesFrame = QStringLiteral("Triangle - Three Side");

} // namespace

frmTrp2::frmTrp2()
    : VolumeCalculator("frmTrp2", {.caption = QStringLiteral("Sloped Roof Slabs"),
                                   .desc = QStringLiteral("Sloped Roof Slabs")})
{
    // the count takes any key and reads as its leading number
    numeric({&txta, &txtb, &txtc});
    // Typing in the shape combo jumps to a matching entry.
    Combo1.KeyPress = [](int& key) { comboMatch(key); };
    Combo1.Click = on(&frmTrp2::Combo1_Click);
    for (ui::TextBox* b : {&txta, &txtb, &txtc, &txtNos})
        b->Change = [this] { calcVol(); };
    cmbH.Change = [this] { calcVol(); };
    cmbH.Click = [this] { calcVol(); };
    // Keys typed into the thickness are filtered by keyNumeric before the volume is redone.
    cmbH.KeyPress = [this](int& key) {
        keyNumeric(key);
        calcVol();
    };
}

int frmTrp2::designEntries(int top)
{
    // The shape row sits at top, and the frame starts 480 below it and is 1980 high, so for top =
    // 0 the function returns 2460.
    build({
        {Label1, "Label1", QStringLiteral("&Shape"), {120, top + 30, 1700, 255}, 10},
        {Combo1, "Combo1", {}, {1920, top, 2400, 315}, 11, ui::FillOrder},
        {Frame1, "Frame1", trapezoid, {120, top + 480, config().width - 240, 1980}, 12},
    });
    entry(lbla, "lbla", QStringLiteral("&a"), txta, "txta", 270, 13, 120, &Frame1);
    entry(lblb, "lblb", QStringLiteral("&b"), txtb, "txtb", 690, 15, 120, &Frame1);
    entry(lblc, "lblc", QStringLiteral("&h"), txtc, "txtc", 1110, 17, 120, &Frame1);
    // The thickness row is placed inside Frame1, below the three entry rows at 270, 690 and 1110.
    build({
        {lblH, "lblH", QStringLiteral("&Thickness"), {120, 1560, 1700, 255}, 19, 0, {}, &Frame1},
        {cmbH, "cmbH", {}, {1920, 1530, 1200, 315}, 20, ui::FillOrder, {}, &Frame1},
    });
    Combo1.AddItems({triangleBase, threeSides, trapezoid});
    cmbH.AddItems(components::memberSizes());
    return top + 480 + 1980;
}

void frmTrp2::Form_Load()
{
    // The combo text and the layout are both set to the trapezoid, because calcVol reads the frame
    // caption, not the combo.
    Combo1.setText(trapezoid);
    layout(trapezoid);
    txtNos.setText(QStringLiteral("1"));
}

void frmTrp2::layout(const QString& shape)
{
    // Surrounding spaces are ignored. Any text that matches neither triangle, including an empty
    // one, gets the trapezoid layout.
    const QString s = shape.trimmed();
    if (s == triangleBase) {
        Frame1.setCaption(baseFrame);
        lbla.setCaption(QStringLiteral("&b - Breadth"));
        lblb.setCaption(QStringLiteral("&h - Height"));
        // By base and altitude only two sizes count: a is the breadth and b the height, so the
        // third row is hidden.
        txtc.setVisible(false);
        lblc.setVisible(false);
    } else if (s == threeSides) {
        Frame1.setCaption(sidesFrame);
        lbla.setCaption(QStringLiteral("&a"));
        lblb.setCaption(QStringLiteral("&b"));
        lblc.setCaption(QStringLiteral("&c"));
        txtc.setVisible(true);
        lblc.setVisible(true);
    } else {
        Frame1.setCaption(trapezoid);
        lbla.setCaption(QStringLiteral("&a"));
        lblb.setCaption(QStringLiteral("&b"));
        lblc.setCaption(QStringLiteral("&h"));
        txtc.setVisible(true);
        lblc.setVisible(true);
    }
}

void frmTrp2::Combo1_Click()
{
    layout(Combo1.Text());
    calcVol();
}

void frmTrp2::calcVol()
{
    const double a = val(txta.Text()), b = val(txtb.Text()), c = val(txtc.Text()), t = val(cmbH.Text());
    const QString shape = Frame1.Caption();
    double volume = 0;
    if (shape == baseFrame) {
        // For example, a = 4, b = 3 and t = 0.15 give 0.5 × 4 × 3 × 0.15 = 0.9.
        volume = Round(0.5 * a * b * t, 2);
    } else if (shape == sidesFrame) {
        // Heron's formula; sides that make no triangle give 0
        const double s = (a + b + c) / 2;
        const double p = (s - a) * s * (s - b) * (s - c);
        // A negative p means the sides cannot close; a non-finite p comes from overflowing input.
        // Both give 0.
        volume = p < 0 || !std::isfinite(p) ? 0 : Round(t * std::sqrt(p), 2);
    } else {
        // For parallel sides a = 4 and b = 2, height c = 3 and t = 0.1: 3 × 3 × 0.1 = 0.9.
        volume = Round((a + b) / 2 * c * t, 2);
    }
    txtVolume.setText(numText(volume));
}

frmTrp2::Cells frmTrp2::cells(bool edit, double total)
{
    const double a = val(txta.Text()), b = val(txtb.Text()), c = val(txtc.Text());
    const QString shape = Combo1.Text();
    Cells cell;
    cell[components::colDesc] = txtDesc.Text();
    cell[components::colVolume] = numText(total);
    if (shape == triangleBase || shape == trapezoid) {
        const bool tri = shape == triangleBase;
        // The length and breadth are chosen so that their product is the plan area. For a triangle
        // with a = 4 and b = 3, L = 2 and B = 3. For a trapezoid, L is the mean of a and b and B
        // is its height c.
        cell[components::colL] = numText(Round(tri ? a / 2 : (a + b) / 2, 2));
        cell[components::colB] = numText(Round(tri ? b : c, 2));
        cell[components::colH] = number(cmbH.Text());
        cell[components::colNos] = edit ? number(txtNos.Text()) : txtNos.Text();
    } else if (edit) {
        cell[components::colH] = number(cmbH.Text());
        cell[components::colNos] = number(txtNos.Text());
    } else {
        cell[components::colL] = numText(total);
    }
    return cell;
}
