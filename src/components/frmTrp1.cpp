/*
 * Works out the volume of a strip foundation as the sum of three parts: a top block, a sloped
 * prismoid and a base block, each read from its own frame of boxes. Typing a length or breadth in
 * one portion copies it into the matching boxes of the next portion, and every change reruns
 * recompute, which writes the total into txtVolume. Each time the window becomes active, popCL
 * fills the lengths from the stored centre line of the floor chosen in the project details window
 * and sets the other sizes to 0. cells turns the boxes into the row that is written out, with a
 * Qty formula that names every dimension.
 */
#include "components/frmTrp1.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "projects/frmPDetails.h"

using base::numText;
using base::Round;
using base::val;

frmTrp1::frmTrp1()
    : VolumeCalculator("frmTrp1", {.caption = QStringLiteral("Strip Foundation"),
                                   .desc = QStringLiteral("Strip Foundation"),
                                   .width = 5400})
{
    numeric({&txtNos, &txtTL, &txtTB, &txtTH, &txtH, &txtl1, &txtl2, &txtb1, &txtb2, &txtBL, &txtBB, &txtBH});
    // the three portions run the same length; a copy is a change of its box
    txtTL.Change = [this] {
        txtl1.setText(txtTL.Text());
        txtl2.setText(txtTL.Text());
        txtBL.setText(txtTL.Text());
        recompute();
    };
    // The top breadth becomes the sloped portion's top breadth, and only that one box.
    txtTB.Change = [this] {
        txtb1.setText(txtTB.Text());
        recompute();
    };
    // The sloped portion's bottom breadth is also the base breadth, so the two blocks meet at the
    // same size.
    txtb2.Change = [this] {
        txtBB.setText(txtb2.Text());
        recompute();
    };
    // The sloped portion's bottom length carries on to the base length, so editing it alone still
    // keeps the slope and the base the same length.
    txtl2.Change = [this] {
        txtBL.setText(txtl2.Text());
        recompute();
    };
    // These boxes feed no other box and only rerun the volume.
    for (ui::TextBox* b : {&txtTH, &txtH, &txtl1, &txtb1, &txtBL, &txtBB, &txtBH})
        b->Change = [this] { recompute(); };
}

int frmTrp1::designEntries(int top)
{
    struct E {
        ui::Label& label;
        const char* labelName;
        const char* caption;
        ui::TextBox& box;
        const char* boxName;
    };
    struct Portion {
        ui::Frame& frame;
        const char* name;
        const char* caption;
        std::vector<E> entries;
    };
    const Portion portions[] = {
        {Frame1, "Frame1", "Top Portion",
         {{Label1, "Label1", "L1-&Length", txtTL, "txtTL"},
          {Label2, "Label2", "B1-Breadth", txtTB, "txtTB"},
          {Label3, "Label3", "H1-Height", txtTH, "txtTH"}}},
        {Frame2, "Frame2", "Sloped Portion",
         {{Label4, "Label4", "H2-&Height", txtH, "txtH"},
          {Label5, "Label5", "L2-&Top Length", txtl1, "txtl1"},
          {Label6, "Label6", "L3-&Bottom Length", txtl2, "txtl2"},
          {Label7, "Label7", "B2-Top Breadth", txtb1, "txtb1"},
          {Label8, "Label8", "B3-Bottom Breadth", txtb2, "txtb2"}}},
        {Frame3, "Frame3", "Base Portion",
         {{Label9, "Label9", "L4-&Length", txtBL, "txtBL"},
          {Label10, "Label10", "B4-Breadth", txtBB, "txtBB"},
          {Label11, "Label11", "H3-Height", txtBH, "txtBH"}}},
    };
    int tab = 10;
    for (const Portion& p : portions) {
        // Each frame is 300 twips of header plus 420 per entry: the top and base portions, with 3
        // entries, are 1560 high, and the sloped portion, with 5, is 2400.
        const int height = 300 + int(p.entries.size()) * 420;
        // Each frame takes one tab index, then each entry takes two. Frame1 gets 10 and its
        // entries 11, 13 and 15, so Frame2 starts at 17.
        build({{p.frame, p.name, QString::fromUtf8(p.caption), {120, top, config().width - 240, height}, tab++}});
        // Entry rows are placed inside their frame, so y restarts at 270 for every portion.
        int y = 270;
        for (const E& e : p.entries) {
            entry(e.label, e.labelName, QString::fromUtf8(e.caption), e.box, e.boxName, y, tab, 120, &p.frame);
            y += 420;
            tab += 2;
        }
        // A 90 twip gap separates stacked frames; the returned top is the first free row below the
        // last frame.
        top += height + 90;
    }
    return top;
}

void frmTrp1::activated()
{
    // the floor is the one the project details window shows, not the members window's
    popCL(base::toWhole(val(ui::form<frmPDetails>().cmbSectionID.Text())));
}

void frmTrp1::popCL(long floor)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [CL] from [Project Sections] where [ProjectID] = ? and [SectionID] = ?"),
            {ui::form<frmPDetails>().cmbProjectID.Text(), floor}, db::Recordset::ForwardOnly);
    // With no row for the floor, every box keeps its current text.
    if (rs.eof())
        return;
    // a floor whose centre line was never worked out offers 0
    const QString cl = numText(rs.field(0).isNull() ? 0.0 : rs.field(0).toDouble());
    rs.close();
    // Only the four length boxes take the centre line; breadths and heights are left to be typed.
    for (ui::TextBox* b : {&txtTL, &txtl1, &txtl2, &txtBL})
        b->setText(cl);
    for (ui::TextBox* b : {&txtTB, &txtb1, &txtb2, &txtBB, &txtTH, &txtH, &txtBH})
        b->setText(QStringLiteral("0"));
}

components::Prismoid frmTrp1::sloped() const
{
    // The sloped prismoid is built from the top length, bottom length, top breadth, bottom breadth
    // and height, in that order; its volume and formula come from the Prismoid type.
    return {val(txtl1.Text()), val(txtl2.Text()), val(txtb1.Text()), val(txtb2.Text()), val(txtH.Text())};
}

void frmTrp1::recompute()
{
    // Each block is rounded to 2 places before summing. For example, 0.5 × 1.234 × 2 = 1.234 is
    // counted as 1.23, while the prismoid's volume is added as it comes.
    const double base = Round(val(txtBB.Text()) * val(txtBL.Text()) * val(txtBH.Text()), 2);
    const double top = Round(val(txtTB.Text()) * val(txtTL.Text()) * val(txtTH.Text()), 2);
    txtVolume.setText(numText(sloped().volume + base + top));
}

frmTrp1::Cells frmTrp1::cells(bool edit, double total)
{
    const QString star = QStringLiteral("*");
    // For example: "Footing .Qty=(2*(10*1*0.3+10*1.2*0.2+0.4" then the prismoid's formula text and
    // ")". This is the count times the top product, the base product, and the sloped height
    // followed by its formula.
    const QString desc = txtDesc.Text() + QStringLiteral(" .Qty=(") + txtNos.Text() + QStringLiteral("*(") +
                         txtTL.Text() + star + txtTB.Text() + star + txtTH.Text() + QStringLiteral("+") +
                         txtBL.Text() + star + txtBB.Text() + star + txtBH.Text() + QStringLiteral("+") +
                         txtH.Text() + sloped().formula() + QStringLiteral(")");
    Cells c;
    c[components::colDesc] = desc;
    // When editing, the volume is rounded to 2 places; otherwise the box text goes in as shown.
    // The breadth and height cells stay blank because the whole volume sits in the length column.
    c[components::colL] = edit ? numText(Round(val(txtVolume.Text()), 2)) : txtVolume.Text();
    c[components::colB] = QString();
    c[components::colH] = QString();
    c[components::colNos] = edit ? number(txtNos.Text()) : txtNos.Text();
    c[components::colVolume] = numText(total);
    return c;
}
