/*
 * Edits one floor of a project. It covers the centre lines and T junctions of the double-bricked
 * (main) and single-bricked (partition) walls, the breadth, height and length of each layer
 * beneath them, the floor area, outer walls and service points, and a grid of masonry items.
 * Picking a project lists its stored floors; picking a floor loads its Project Sections row into
 * the boxes and its Project Masonries rows into the grid. Edits to centre lines, junctions and
 * breadths run reactions that recompute every layer length and the masonry entry's length list.
 * Save writes the floor row, hands the floor to projects::srFill and rewrites the masonry rows,
 * all inside one transaction.
 */
#include "components/frmPSectionsN.h"

#include "components/Presets.h"
#include "components/frmCopyToF.h"
#include "components/frmEdMasonries.h"
#include "components/frmPCL.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmMasonries.h"
#include "masters/frmSections.h"
#include "projects/SteelRequirements.h"
#include "projects/frmPDetails.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <exception>
#include <stdexcept>

using namespace ui;
using base::numText;
using base::Round;
using base::val;

namespace {

constexpr Color kGrey = 0x00E0E0E0; // boxes the program fills

// Every field handed in is a TextBox or a ComboBox; any other control makes the cast to a ComboBox
// reference throw std::bad_cast.
QString textOf(Control& c)
{
    if (auto* t = dynamic_cast<TextBox*>(&c))
        return t->Text();
    return dynamic_cast<ComboBox&>(c).Text();
}

void setTextOf(Control& c, const QString& text)
{
    if (auto* t = dynamic_cast<TextBox*>(&c))
        t->setText(text);
    else
        dynamic_cast<ComboBox&>(c).setText(text);
}

// A stored value as a field shows it: its plain text, nothing for an empty value.
QString plainText(const db::Value& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Shared by the centre-line box and the length boxes of each side.
const QString kMainTip = QStringLiteral("Total center to centre length of main walls.");
const QString kSubTip = QStringLiteral("Total center to centre length of partition walls.");

} // namespace

frmPSectionsN::frmPSectionsN() : Form("frmPSectionsN")
{
    cmbProjectID.Click = on(&frmPSectionsN::cmbProjectID_Click);
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmbSectionID.Click = on(&frmPSectionsN::cmbSectionID_Click);
    cmbSectionID.KeyPress = [](int& key) { comboMatch(key); };
    cmdOK.Click = on(&frmPSectionsN::cmdOK_Click);
    cmdDel.Click = on(&frmPSectionsN::cmdDel_Click);
    cmdCancel.Click = on(&frmPSectionsN::cmdCancel_Click);
    cmdCT.Click = on(&frmPSectionsN::cmdCT_Click);
    cmdDet.Click = on(&frmPSectionsN::cmdDet_Click);
    cmdElipse.Click = on(&frmPSectionsN::cmdElipse_Click);
    cmdCL.Click = on(&frmPSectionsN::cmdCL_Click);
    cmdSCL.Click = on(&frmPSectionsN::cmdSCL_Click);
    cmbStructureID.Click = on(&frmPSectionsN::cmbStructureID_Click);
    // A structure type runs the same handler whether it is picked or typed, so the description and
    // the wall breadth follow either.
    cmbStructureID.Change = on(&frmPSectionsN::cmbStructureID_Click);
    cmbStructureID.KeyPress = [](int& key) { comboMatch(key); };
    Command1.Click = on(&frmPSectionsN::Command1_Click);
    Command2.Click = on(&frmPSectionsN::Command2_Click);
    grd.MouseUp = on(&frmPSectionsN::grd_MouseUp);
    mnuEdit.Click = on(&frmPSectionsN::mnuEdit_Click);
    mnuInsert.Click = on(&frmPSectionsN::mnuInsert_Click);
    mnuDel.Click = on(&frmPSectionsN::mnuDel_Click);
    mnuDA.Click = on(&frmPSectionsN::mnuDA_Click);

    // Every figure takes the keys of a number; the plumbing points take any key.
    for (Control* c : std::initializer_list<Control*>{
             &cmbMWB, &txtCL, &txtMJn, &cmbSWB, &txtSCL, &txtSJn, &txtSSJn, &cmbMBB, &cmbSBB, &cmbMFB, &cmbSFB,
             &cmbMPB, &cmbSPB, &cmbMEB, &cmbSEB, &txtSWH, &txtMBH, &txtSBH, &txtMFH, &txtSFH, &cmbMPH, &cmbSPH,
             &txtMEH, &txtSEH, &txtMWL, &txtSWL, &txtMBL, &txtSBL, &txtMFL, &txtSFL, &txtMPL, &txtSPL, &txtMEL,
             &txtSEL, &txtFA, &txtOP, &txtMWH, &txtEPoints, &cmbL, &cmbB, &cmbH, &txtNos})
        c->KeyPress = [](int& key) { keyNumeric(key); };
    // Wires the Change handlers, and for list fields marked as picked also the Click handlers,
    // that drive the length rules.
    bindReactions();
}

// ---- design ---------------------------------------------------------------------------

void frmPSectionsN::design()
{
    setCaption(QStringLiteral("Project Walls"));
    constexpr int h = 315, lh = 255, lo = 30; // box and label heights, label offset
    const QPixmap down = QApplication::style()->standardPixmap(QStyle::SP_ArrowDown);

    // the floor
    build({
        {lblProjectID, "lblProjectID", QStringLiteral("&Project ID"), {120, 150 + lo, 1000, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1200, 150, 2200, h}, 1, Sorted},
        {lblSectionID, "lblSectionID", QStringLiteral("&Floor ID"), {3600, 150 + lo, 800, lh}, 2},
        {cmbSectionID, "cmbSectionID", {}, {4440, 150, 1000, h}, 3, FillOrder},
        {txtSName, "txtSName", {}, {5580, 150, 3300, h}, 4, Locked},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {8940, 150, 420, h}, 5},
    });

    // main and partition walls
    constexpr int wallTop = 600, wallHeight = 1500;
    // Boxes inside a frame name that frame last and take positions inside it, so the left of 150
    // for lblMWB is measured from fraMain.
    build({
        {fraMain, "fraMain", QStringLiteral("&Double Bricked"), {120, wallTop, 4800, wallHeight}, 6},
        {lblMWB, "lblMWB", QStringLiteral("&Breadth"), {150, 330 + lo, 1350, lh}, 7, 0, {}, &fraMain},
        {cmbMWB, "cmbMWB", {}, {1560, 330, 1000, h}, 8, FillOrder, {}, &fraMain},
        {lblCL, "lblCL", QStringLiteral("&Centre Line"), {150, 720 + lo, 1350, lh}, 9, 0, {}, &fraMain},
        {txtCL, "txtCL", {}, {1560, 720, 1200, h}, 10, AlignRight, kMainTip, &fraMain},
        {cmdCL, "cmdCL", QStringLiteral("&Calculate"), {2880, 705, 1500, 345}, 11, 0, {}, &fraMain},
        {lblMJn, "lblMJn", QStringLiteral("&T Junctions"), {150, 1110 + lo, 1350, lh}, 12, 0, {}, &fraMain},
        {txtMJn, "txtMJn", {}, {1560, 1110, 1000, h}, 13, AlignRight, QStringLiteral("No of T junctions in main walls"),
         &fraMain},
        {fraSub, "fraSub", QStringLiteral("&Single Bricked"), {5040, wallTop, 6030, wallHeight}, 14},
        {lblSWB, "lblSWB", QStringLiteral("B&readth"), {150, 330 + lo, 1650, lh}, 15, 0, {}, &fraSub},
        {cmbSWB, "cmbSWB", {}, {1860, 330, 1000, h}, 16, FillOrder, {}, &fraSub},
        {lblSCL, "lblSCL", QStringLiteral("&Sub Centre Line"), {150, 720 + lo, 1650, lh}, 17, 0, {}, &fraSub},
        {txtSCL, "txtSCL", {}, {1860, 720, 1200, h}, 18, AlignRight, kSubTip, &fraSub},
        {cmdSCL, "cmdSCL", QStringLiteral("C&alculate"), {3180, 705, 1500, 345}, 19, 0, {}, &fraSub},
        {lblSJn, "lblSJn", QStringLiteral("T &Junctions"), {150, 1110 + lo, 1650, lh}, 20, 0, {}, &fraSub},
        {txtSJn, "txtSJn", {}, {1860, 1110, 800, h}, 21, AlignRight, QStringLiteral("Junctions with main wall"),
         &fraSub},
        {lblSSJn, "lblSSJn", QStringLiteral("T J&unctions"), {2900, 1110 + lo, 1500, lh}, 22, 0, {}, &fraSub},
        {txtSSJn, "txtSSJn", {}, {4500, 1110, 800, h}, 23, AlignRight, QStringLiteral("Junctions with partition wall"),
         &fraSub},
    });

    // breadths, heights and lengths of the layers: two columns, main then partition
    constexpr int layerTop = 2220, layerHeight = 2640, row0 = 660, pitch = 390;
    auto rowY = [&](int i) { return row0 + i * pitch; }; // 0 the wall, 1-4 H2/L2 .. H5/L5
    // The three layer frames stand side by side, 120 apart: hLeft = 120 + 4140 + 120 = 4380 and
    // lLeft = 4380 + 3360 + 120 = 7860.
    constexpr int bWidth = 4140, hLeft = 120 + bWidth + 120, hWidth = 3360, lLeft = hLeft + hWidth + 120;
    // Within Heights and Lengths the main column starts at 540 and the partition column at 1920.
    // at() drops either column onto a row's top.
    const Rect mainBox = {540, 0, 1300, h}, subBox = {1920, 0, 1300, h};
    auto at = [&](Rect r, int y) { return Rect{r.left, y, r.width, r.height}; };
    // Row 0 of Heights holds only the partition wall height. The main wall height is txtMWH in the
    // strip below, and its reaction copies each change into txtSWH.
    build({
        {fraB, "fraB", QStringLiteral("Breadths"), {120, layerTop, bWidth, layerHeight}, 24},
        {lblB2, "lblB2", QStringLiteral("B2 - BASEMENT"), {150, rowY(1) + lo, 1860, lh}, 25, 0, {}, &fraB},
        {cmbMBB, "cmbMBB", {}, {2040, rowY(1), 960, h}, 26, FillOrder, {}, &fraB},
        {cmbSBB, "cmbSBB", {}, {3060, rowY(1), 960, h}, 27, FillOrder, {}, &fraB},
        {lblB3, "lblB3", QStringLiteral("B3 - FOUNDATION"), {150, rowY(2) + lo, 1860, lh}, 28, 0, {}, &fraB},
        {cmbMFB, "cmbMFB", {}, {2040, rowY(2), 960, h}, 29, FillOrder, {}, &fraB},
        {cmbSFB, "cmbSFB", {}, {3060, rowY(2), 960, h}, 30, FillOrder, {}, &fraB},
        {lblB4, "lblB4", QStringLiteral("B4 - PCC"), {150, rowY(3) + lo, 1860, lh}, 31, 0, {}, &fraB},
        {cmbMPB, "cmbMPB", {}, {2040, rowY(3), 960, h}, 32, FillOrder, {}, &fraB},
        {cmbSPB, "cmbSPB", {}, {3060, rowY(3), 960, h}, 33, FillOrder, {}, &fraB},
        {lblB5, "lblB5", QStringLiteral("B5 - EARTH WORK"), {150, rowY(4) + lo, 1860, lh}, 34, 0, {}, &fraB},
        {cmbMEB, "cmbMEB", {}, {2040, rowY(4), 960, h}, 35, FillOrder, {}, &fraB},
        {cmbSEB, "cmbSEB", {}, {3060, rowY(4), 960, h}, 36, FillOrder, {}, &fraB},

        {fraH, "fraH", QStringLiteral("Heights"), {hLeft, layerTop, hWidth, layerHeight}, 37},
        {lblHMain, "lblHMain", QStringLiteral("Double &Bricked"), {mainBox.left, 270, mainBox.width, lh}, 38, AlignCenter,
         {}, &fraH},
        {lblHSub, "lblHSub", QStringLiteral("Single B&ricked"), {subBox.left, 270, subBox.width, lh}, 39, AlignCenter, {},
         &fraH},
        {txtSWH, "txtSWH", {}, at(subBox, rowY(0)), 40, AlignRight, {}, &fraH},
        {lblH2, "lblH2", QStringLiteral("H2"), {150, rowY(1) + lo, 360, lh}, 41, 0, {}, &fraH},
        {txtMBH, "txtMBH", {}, at(mainBox, rowY(1)), 42, FillOrder, {}, &fraH},
        {txtSBH, "txtSBH", {}, at(subBox, rowY(1)), 43, FillOrder, {}, &fraH},
        {lblH3, "lblH3", QStringLiteral("H3"), {150, rowY(2) + lo, 360, lh}, 44, 0, {}, &fraH},
        {txtMFH, "txtMFH", {}, at(mainBox, rowY(2)), 45, FillOrder, {}, &fraH},
        {txtSFH, "txtSFH", {}, at(subBox, rowY(2)), 46, FillOrder, {}, &fraH},
        {lblH4, "lblH4", QStringLiteral("H4"), {150, rowY(3) + lo, 360, lh}, 47, 0, {}, &fraH},
        {cmbMPH, "cmbMPH", {}, at(mainBox, rowY(3)), 48, FillOrder, {}, &fraH},
        {cmbSPH, "cmbSPH", {}, at(subBox, rowY(3)), 49, FillOrder, {}, &fraH},
        {lblH5, "lblH5", QStringLiteral("H5"), {150, rowY(4) + lo, 360, lh}, 50, 0, {}, &fraH},
        {txtMEH, "txtMEH", {}, at(mainBox, rowY(4)), 51, FillOrder, {}, &fraH},
        {txtSEH, "txtSEH", {}, at(subBox, rowY(4)), 52, FillOrder, {}, &fraH},

        {fraL, "fraL", QStringLiteral("Lengths"), {lLeft, layerTop, hWidth, layerHeight}, 53},
        {lblLMain, "lblLMain", QStringLiteral("Double Bricked"), {mainBox.left, 270, mainBox.width, lh}, 54, AlignCenter,
         {}, &fraL},
        {lblLSub, "lblLSub", QStringLiteral("Single Bricked"), {subBox.left, 270, subBox.width, lh}, 55, AlignCenter, {},
         &fraL},
        {txtMWL, "txtMWL", {}, at(mainBox, rowY(0)), 56, AlignRight, kMainTip, &fraL},
        {txtSWL, "txtSWL", {}, at(subBox, rowY(0)), 57, AlignRight, kSubTip, &fraL},
        {lblL2, "lblL2", QStringLiteral("L2"), {150, rowY(1) + lo, 360, lh}, 58, 0, {}, &fraL},
        {txtMBL, "txtMBL", {}, at(mainBox, rowY(1)), 59, AlignRight, kMainTip, &fraL},
        {txtSBL, "txtSBL", {}, at(subBox, rowY(1)), 60, AlignRight, kSubTip, &fraL},
        {lblL3, "lblL3", QStringLiteral("L3"), {150, rowY(2) + lo, 360, lh}, 61, 0, {}, &fraL},
        {txtMFL, "txtMFL", {}, at(mainBox, rowY(2)), 62, AlignRight, kMainTip, &fraL},
        {txtSFL, "txtSFL", {}, at(subBox, rowY(2)), 63, AlignRight, kSubTip, &fraL},
        {lblL4, "lblL4", QStringLiteral("L4"), {150, rowY(3) + lo, 360, lh}, 64, 0, {}, &fraL},
        {txtMPL, "txtMPL", {}, at(mainBox, rowY(3)), 65, AlignRight, kMainTip, &fraL},
        {txtSPL, "txtSPL", {}, at(subBox, rowY(3)), 66, AlignRight, kSubTip, &fraL},
        {lblL5, "lblL5", QStringLiteral("L5"), {150, rowY(4) + lo, 360, lh}, 67, 0, {}, &fraL},
        {txtMEL, "txtMEL", {}, at(mainBox, rowY(4)), 68, AlignRight, kMainTip, &fraL},
        {txtSEL, "txtSEL", {}, at(subBox, rowY(4)), 69, AlignRight, kSubTip, &fraL},
    });

    // the rest of the floor, the cross-section beside the masonry list
    constexpr int restTop = layerTop + layerHeight + 180, pictureLeft = 7500;
    // right = 7860 + 3360 = 11220, the right edge of Lengths. The picture, the Exit button and the
    // client width (right + 120) all line up on it.
    const int right = lLeft + hWidth;
    build({
        {lblFA, "lblFA", QStringLiteral("&Floor Area"), {120, restTop + lo, 1100, lh}, 70},
        {txtFA, "txtFA", {}, {1260, restTop, 1000, h}, 71, AlignRight},
        {lblOP, "lblOP", QStringLiteral("&Outer Walls"), {2460, restTop + lo, 1150, lh}, 72},
        {lblOPL, "lblOPL", QStringLiteral("&L"), {3660, restTop + lo, 240, lh}, 73},
        {txtOP, "txtOP", {}, {3930, restTop, 1000, h}, 74, AlignRight, QStringLiteral("Total length of outer walls.")},
        {lblMWH, "lblMWH", QStringLiteral("&H"), {5040, restTop + lo, 240, lh}, 75},
        {txtMWH, "txtMWH", {}, {5310, restTop, 1000, h}, 76, AlignRight},
        {lblEP, "lblEP", QStringLiteral("&Electrification Points per Room"), {120, restTop + 420 + lo, 3000, lh}, 77},
        {txtEPoints, "txtEPoints", {}, {3180, restTop + 420, 700, h}, 78, AlignRight},
        {lblPP, "lblPP", QStringLiteral("P&lumbing Points per Floor"), {120, restTop + 840 + lo, 3000, lh}, 79},
        {txtPPoints, "txtPPoints", {}, {3180, restTop + 840, 700, h}, 80, AlignRight},
        {Picture1, "Picture1", {}, {pictureLeft, restTop, right - pictureLeft, 4440}, -1},
    });

    // the masonry items
    constexpr int entryTop = restTop + 1380, gridTop = entryTop + 840, gridHeight = 2220;
    // With restTop = 2220 + 2640 + 180 = 5040, entryTop is 6420, the grid starts at 7260 and the
    // buttons at 9660.
    build({
        {lblStructureID, "lblStructureID", QStringLiteral("&Structure"), {120, entryTop + lo, 1000, lh}, 81},
        {cmbStructureID, "cmbStructureID", {}, {1140, entryTop, 2700, h}, 82, FillOrder},
        {Command1, "Command1", QStringLiteral("..."), {3870, entryTop, 420, h}, 83},
        {lblDesc, "lblDesc", QStringLiteral("&Description"), {4380, entryTop + lo, 1080, lh}, 84},
        {txtDesc, "txtDesc", {}, {5490, entryTop, 1830, h}, 85, 0,
         QStringLiteral("Give unique description so that it can be identified later.Eg: Beam A,Beam B,etc.")},
        {lblL, "lblL", QStringLiteral("&L"), {120, entryTop + 420 + lo, 240, lh}, 86},
        {cmbL, "cmbL", {}, {390, entryTop + 420, 1110, h}, 87, FillOrder},
        {lblB, "lblB", QStringLiteral("&B"), {1620, entryTop + 420 + lo, 240, lh}, 88},
        {cmbB, "cmbB", {}, {1890, entryTop + 420, 1110, h}, 89, FillOrder},
        {lblH, "lblH", QStringLiteral("&H"), {3120, entryTop + 420 + lo, 240, lh}, 90},
        {cmbH, "cmbH", {}, {3390, entryTop + 420, 1110, h}, 91, FillOrder},
        {lblNos, "lblNos", QStringLiteral("&Nos"), {4620, entryTop + 420 + lo, 480, lh}, 92},
        {txtNos, "txtNos", {}, {5130, entryTop + 420, 900, h}, 93, AlignRight},
        {Command2, "Command2", {}, {6120, entryTop + 420, 420, h}, 94},
        {grd, "grd", components::memberFormat(), {120, gridTop, 7000, gridHeight}, 95},
    });
    // The add button shows only a down arrow; it appends the entry at the grid's end.
    Command2.setPicture(down);

    // the buttons
    constexpr int buttonTop = gridTop + gridHeight + 180, bw = 1215, bh = 375;
    build({
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {120, buttonTop, bw, bh}, 96},
        {cmdDel, "cmdDel", QStringLiteral("&Delete"), {120 + (bw + 120), buttonTop, bw, bh}, 97},
        {cmdCT, "cmdCT", QStringLiteral("Copy &To"), {120 + 2 * (bw + 120), buttonTop, bw, bh}, 98},
        {cmdDet, "cmdDet", QStringLiteral("De&tails"), {120 + 3 * (bw + 120), buttonTop, bw, bh}, 99},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {right - bw, buttonTop, bw, bh}, 100, Cancel},
    });
    // mnugrd is hidden from the menu bar and serves only as the popup the grid opens on a left
    // click.
    buildMenus({
        {mnugrd, "mnugrd", QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnugrd},
        {mnuInsert, "mnuInsert", QStringLiteral("&Insert"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnugrd},
        {mnuDA, "mnuDA", QStringLiteral("Delete &All"), &mnugrd},
        {mnuSep, "mnuSep", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel menu"), &mnugrd},
    });
    setClientSize(right + 120, buttonTop + bh + 180);

    // the boxes the program fills show grey; they can still be typed over
    for (Control* c : std::initializer_list<Control*>{&txtSName, &txtFA, &txtMWL, &txtSWL, &txtMBL, &txtSBL, &txtMFL,
                                                      &txtSFL, &txtMPL, &txtSPL, &txtMEL, &txtSEL})
        c->setBackColor(kGrey);

    // the preset lists
    using components::steps;
    using components::twoDecimals;
    cmbMWB.AddItems(steps(0.20, 0.30, 0.01));
    cmbSWB.AddItems(steps(0.10, 0.20, 0.01));
    // The deep list serves the main foundation, PCC and earth-work breadths and every basement,
    // foundation and earth-work height. The wide list, which lacks 0.80, serves both basement
    // breadths and the partition foundation, PCC and earth-work breadths.
    const QStringList deep = twoDecimals({0.30, 0.45, 0.60, 0.75, 0.80, 0.90, 1.00});
    for (ComboBox* b : {&cmbMFB, &cmbMPB, &cmbMEB, &txtMBH, &txtSBH, &txtMFH, &txtSFH, &txtMEH, &txtSEH})
        b->AddItems(deep);
    const QStringList wide = twoDecimals({0.30, 0.45, 0.60, 0.75, 0.90, 1.00});
    for (ComboBox* b : {&cmbMBB, &cmbSBB, &cmbSFB, &cmbSPB, &cmbSEB})
        b->AddItems(wide);
    const QStringList pcc = twoDecimals({0.05, 0.10, 0.15, 0.20, 0.25});
    cmbMPH.AddItems(pcc);
    cmbSPH.AddItems(pcc);
    cmbB.AddItems(steps(0.10, 0.30, 0.01) + steps(0.35, 1.00, 0.05));
    cmbH.AddItems(components::memberSizes());
    cmbL.AddItems(components::memberSizes());
    txtNos.setText(QStringLiteral("1"));
}

// ---- the layer-length rules ---------------------------------------------------------------

std::vector<frmPSectionsN::Layer> frmPSectionsN::mainLayers()
{
    // Each layer pairs its length box with the breadth the main rule subtracts; the PCC layer
    // comes last, after earth work.
    return {{txtMWL, cmbMWB}, {txtMBL, cmbMBB}, {txtMFL, cmbMFB}, {txtMEL, cmbMEB}, {txtMPL, cmbMPB}};
}

std::vector<frmPSectionsN::Layer> frmPSectionsN::partitionLayers()
{
    return {{txtSWL, cmbSWB}, {txtSBL, cmbSBB}, {txtSFL, cmbSFB}, {txtSEL, cmbSEB}, {txtSPL, cmbSPB}};
}

std::vector<frmPSectionsN::Reaction> frmPSectionsN::reactions()
{
    const Rule M = Rule::Main, P = Rule::Partition, N = Rule::None;
    // Each entry names the field, whether picking from its list also runs the reaction, a box its
    // text is copied into first, and the length rule it then runs. The earth-work breadths copy
    // into the PCC breadths: choosing 0.60 for the main earth work sets the main PCC breadth to
    // 0.60 before the main lengths are recomputed. cmbB runs the main rule because the entry's
    // length list is drawn at its breadth. Heights copy from main to partition and run no rule.
    return {
        {txtCL, false, nullptr, M},     {txtMJn, false, nullptr, M},
        {cmbMWB, true, nullptr, M},     {cmbMBB, true, nullptr, M},
        {cmbMFB, true, nullptr, M},     {cmbMPB, true, nullptr, M},
        {cmbMEB, true, &cmbMPB, M},     {cmbB, true, nullptr, M},
        {txtSCL, false, nullptr, P},    {txtSJn, false, nullptr, P},
        {txtSSJn, false, nullptr, P},   {cmbSWB, true, nullptr, P},
        {cmbSBB, true, nullptr, P},     {cmbSFB, true, nullptr, P},
        {cmbSPB, true, nullptr, P},     {cmbSEB, true, &cmbSPB, P},
        {txtMWH, false, &txtSWH, N},    {txtMBH, false, &txtSBH, N},
        {txtMFH, false, &txtSFH, N},    {txtMEH, false, &txtSEH, N},
        {cmbMPH, false, &cmbSPH, N},
    };
}

void frmPSectionsN::bindReactions()
{
    for (const Reaction& r : reactions()) {
        // r is captured by value because reactions() returns a temporary vector, which is gone
        // once this loop ends.
        auto run = [this, r] { react(r); };
        // Fields of any other control type get no handler.
        if (auto* t = dynamic_cast<TextBox*>(&r.field)) {
            t->Change = run;
        } else if (auto* c = dynamic_cast<ComboBox*>(&r.field)) {
            c->Change = run;
            if (r.picked)
                c->Click = run;
        }
    }
}

void frmPSectionsN::react(const Reaction& r)
{
    // The copy happens before the rule so the rule reads the copied breadth. Setting the copy also
    // runs that box's own reaction where it has one, as cmbMPB and cmbSPB do.
    if (r.copyTo)
        setTextOf(*r.copyTo, textOf(r.field));
    if (r.rule == Rule::Main)
        txtMJn_Change();
    else if (r.rule == Rule::Partition)
        txtSJn_Change();
}

// Each layer's length is the centre line less, for every junction, half the breadth
// of the layer; a layer without a breadth shows no length. No bound is tested.
void frmPSectionsN::txtMJn_Change()
{
    // With CL 40, 4 junctions and a wall breadth of 0.23, the wall length is 40 - 0.23 x 4 / 2 =
    // 39.54, rounded to two places.
    const double cl = val(txtCL.Text()), mjn = val(txtMJn.Text());
    // the layers one by one, as the rule reads each breadth
    for (const Layer& l : mainLayers())
        l.length.setText(numText(Round(cl - val(l.breadth.Text()) * mjn / 2, 2)));
    // A second pass blanks each length whose breadth reads zero. This overwrites the figure the
    // first pass wrote, which would simply equal the centre line.
    for (const Layer& l : mainLayers())
        if (val(l.breadth.Text()) == 0)
            l.length.setText(QString());
    // Ends by refreshing the masonry entry's length list.
    lengthOffers();
}

void frmPSectionsN::txtSJn_Change()
{
    const double scl = val(txtSCL.Text()), sjn = val(txtSJn.Text()), ssjn = val(txtSSJn.Text());
    for (const Layer& l : partitionLayers()) {
        const double b = val(l.breadth.Text());
        // Junctions with main walls and with other partitions each take half the breadth: SCL 20,
        // 2 and 1 junctions and breadth 0.10 give 20 - 0.10 - 0.05 = 19.85.
        l.length.setText(numText(Round(scl - b * sjn / 2 - b * ssjn / 2, 2)));
    }
    for (const Layer& l : partitionLayers())
        if (val(l.breadth.Text()) == 0)
            l.length.setText(QString());
    // The main rule runs next, so after every partition change the main lengths are refreshed and,
    // through them, the entry's length list.
    txtMJn_Change();
}

// The masonry entry's length list: the main and the partition wall length at the
// entry's breadth (partition junctions with partitions do not enter here).
void frmPSectionsN::lengthOffers()
{
    const double b = val(cmbB.Text());
    // CL 40, 4 main junctions and an entry breadth of 0.20 give 39.6; SCL 20 and 2 junctions give
    // 19.8.
    const double mainLength = Round(val(txtCL.Text()) - b * val(txtMJn.Text()) / 2, 2);
    const double subLength = Round(val(txtSCL.Text()) - b * val(txtSJn.Text()) / 2, 2);
    cmbL.Clear();
    cmbL.AddItem(numText(mainLength));
    cmbL.AddItem(numText(subLength));
    // The list is rebuilt with exactly two offers, main first. The box takes the main length each
    // time any rule runs, replacing whatever L was typed.
    cmbL.setText(cmbL.List(0));
}

// ---- loading a floor -----------------------------------------------------------------------

std::vector<frmPSectionsN::Column> frmPSectionsN::columns()
{
    // Each stored column of Project Sections paired with the box that shows it. Loading and saving
    // both walk this list in this order, and on loading that order decides the order in which
    // reactions fire.
    return {
        {"SectionName", txtSName}, {"FloorArea", txtFA}, {"CL", txtCL},       {"SCL", txtSCL},
        {"MWB", cmbMWB},           {"SWB", cmbSWB},      {"MFB", cmbMFB},     {"SFB", cmbSFB},
        {"MBB", cmbMBB},           {"SBB", cmbSBB},      {"MEB", cmbMEB},     {"SEB", cmbSEB},
        {"MWH", txtMWH},           {"SWH", txtSWH},      {"MFH", txtMFH},     {"SFH", txtSFH},
        {"MBH", txtMBH},           {"SBH", txtSBH},      {"MEH", txtMEH},     {"SEH", txtSEH},
        {"MPH", cmbMPH},           {"SPH", cmbSPH},      {"MWL", txtMWL},     {"SWL", txtSWL},
        {"MFL", txtMFL},           {"SFL", txtSFL},      {"MBL", txtMBL},     {"SBL", txtSBL},
        {"MEL", txtMEL},           {"SEL", txtSEL},      {"EP", txtEPoints},  {"PLP", txtPPoints},
        {"MJn", txtMJn},           {"SJn", txtSJn},      {"SSJn", txtSSJn},   {"OP", txtOP},
        {"MPL", txtMPL},           {"SPL", txtSPL},      {"MPB", cmbMPB},     {"SPB", cmbSPB},
    };
}

long frmPSectionsN::floorNumber() const
{
    const double v = val(cmbSectionID.Text());
    // The negated test also catches NaN; anything outside the 32-bit range throws instead of being
    // converted.
    if (!(std::fabs(v) < 2147483648.0))
        throw std::overflow_error("Overflow");
    // nearbyint rounds in the current mode, which by default sends a tie to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4.
    return base::toWhole(std::nearbyint(v));
}

// Every value placed runs its field's reaction; each partition field comes after its
// main twin and the PCC breadths after the earth-work ones, so the inputs end with
// their stored values, and the junctions and PCC breadths come after the lengths, so
// the lengths shown are the ones the rules give.
void frmPSectionsN::dataFill()
{
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [Project Sections] where [ProjectID] = ? and [SectionID] = ?"),
                {project, floor}, db::Recordset::ReadOnly);
        // With no stored row the lower layers are emptied. The wall breadths, centre lines,
        // junctions and the other top boxes keep what they showed.
        if (!rs.eof()) {
            for (const Column& c : columns())
                setTextOf(c.field, plainText(rs.field(c.name)));
        } else {
            rs.close();
            clrForm();
        }
    }
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select [SectionName] from [Sections] where [SectionID] = ?"), {floor},
                db::Recordset::ReadOnly);
        // The floor's name in the Sections master replaces the stored SectionName whenever a row
        // is found.
        if (!rs.eof())
            txtSName.setText(plainText(rs.field(0)));
    }
    // The masonry grid loads last, from the same project and floor.
    grdFill();
}

void frmPSectionsN::sectFill()
{
    // Only floors that already have a row for the project are offered, and the lowest SectionID is
    // shown first.
    db::Recordset rs;
    rs.open(QStringLiteral("select [SectionID] from [Project Sections] where [ProjectID] = ? order by [SectionID]"),
            {cmbProjectID.Text()}, db::Recordset::ForwardOnly);
    cmbSectionID.Clear();
    for (; !rs.eof(); rs.moveNext())
        cmbSectionID.AddItem(rs.field(0).toString());
    rs.close();
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
}

void frmPSectionsN::prjFill()
{
    db::Recordset rs;
    // Projects are listed in rowid order, not by name.
    rs.open(QStringLiteral("select [ProjectID] from [Projects] order by rowid"), db::Recordset::ForwardOnly);
    cmbProjectID.Clear();
    for (; !rs.eof(); rs.moveNext())
        cmbProjectID.AddItem(rs.field(0).toString());
}

// The lower four layers on both sides; each emptying runs its reaction.
void frmPSectionsN::clrForm()
{
    // Each copy target comes after the box that copies into it, so every copied value is emptied
    // in its turn.
    for (Control* c : std::initializer_list<Control*>{
             &cmbMFB, &cmbSFB, &cmbMBB, &cmbSBB, &cmbMEB, &cmbSEB, &txtMFH, &txtSFH, &txtMBH, &txtSBH, &txtMEH, &txtSEH,
             &cmbMPH, &cmbSPH, &txtMFL, &txtSFL, &txtMBL, &txtSBL, &txtMEL, &txtSEL, &cmbMPB, &cmbSPB, &txtMPL,
             &txtSPL})
        setTextOf(*c, QString());
}

void frmPSectionsN::clearAll()
{
    clrForm();
    // Empties everything clrForm leaves, then the grid; used when a deletion leaves the project
    // with no floor to show.
    for (Control* c : std::initializer_list<Control*>{&cmbMWB, &cmbSWB, &txtMWH, &txtSWH, &txtMWL, &txtSWL, &txtCL,
                                                      &txtSCL, &txtMJn, &txtSJn, &txtSSJn, &txtSName, &txtFA, &txtOP,
                                                      &txtEPoints, &txtPPoints})
        setTextOf(*c, QString());
    grdClear();
}

void frmPSectionsN::srFill()
{
    // Hands the project and floor to projects::srFill; save calls it inside its transaction, after
    // the floor row is written.
    projects::srFill(cmbProjectID.Text(), floorNumber());
}

// ---- load and activation -------------------------------------------------------------------

void frmPSectionsN::Form_Load()
{
    static constexpr int widths[components::memberColumns] = {700, 1000, 1000, 1000, 1000, 1000, 1000};
    // The grid gets memberColumns columns with fixed widths before anything is loaded into it.
    grd.setCols(components::memberColumns);
    for (int c = 0; c < components::memberColumns; ++c)
        grd.setColWidth(c, widths[c]);
    grd.setWidth(7000);
    // The picture is drawn once, on loading, at the size design gave it.
    drawSection();

    prjFill();
    // A project opened elsewhere is preselected; sectFill then lists its floors and the first one
    // is loaded.
    if (!gOpenProjectID.isEmpty())
        cmbProjectID.setText(gOpenProjectID);
    sectFill();
    gPickSection = 0;
    cmbSectionID_Click();
    if (!gRightDelete)
        cmdDel.setEnabled(false);
    structFill();
}

void frmPSectionsN::Form_Activate()
{
    gPickSection = 0;
    if (!gRightMasters)
        cmdElipse.setEnabled(false);
    setBackColor(gBgColor);
    for (Frame* f : {&fraMain, &fraSub, &fraB, &fraH, &fraL})
        f->setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    // Structure types are listed again on every activation, so a type added in the masonries
    // master shows on return.
    structFill();
}

void frmPSectionsN::cmbProjectID_Click()
{
    // Changing the project reloads its floor list and then the floor now shown.
    sectFill();
    cmbSectionID_Click();
}

void frmPSectionsN::cmbSectionID_Click()
{
    // Picking a floor reloads the boxes and the grid from the database, dropping any unsaved
    // edits.
    dataFill();
}

// ---- saving and deleting ---------------------------------------------------------------------

void frmPSectionsN::cmdOK_Click()
{
    save();
}

bool frmPSectionsN::save()
{
    // the request covers this one save, however it ends
    const bool quiet = quietSave;
    quietSave = false;

    // Project, floor and floor name must be present. Each failure names the box, moves the focus
    // there and returns false, which stops a quiet caller from going on.
    if (cmbProjectID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return false;
    }
    if (cmbSectionID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return false;
    }
    if (txtSName.Text().isEmpty()) {
        MsgBox(QStringLiteral("Floor Name can't be blank"));
        txtSName.SetFocus();
        return false;
    }

    try {
        const QString project = cmbProjectID.Text();
        const long floor = floorNumber();
        // The floor row, srFill and the masonry rows share this transaction. A throw from any of
        // them skips the commit and lands in the catch, which reports it and returns false.
        db::Transaction trans;
        {
            db::Recordset rs;
            rs.open(QStringLiteral("select * from [Project Sections] where [ProjectID] = ? and [SectionID] = ?"),
                    {project, floor}, db::Recordset::Editable);
            // With no row yet, Save creates the floor for the project.
            if (rs.eof())
                rs.addNew();
            rs.setField("ProjectID", project);
            rs.setField("SectionID", floor);
            for (const Column& c : columns()) {
                const QString text = textOf(c.field);
                // Values are stored in set forms. The floor name goes in upper case and the floor
                // area as an empty value when it reads zero. Every other box is stored as the
                // number val reads from it, including the plumbing points, whose box takes any
                // key.
                if (qstrcmp(c.name, "SectionName") == 0)
                    rs.setField(c.name, text.toUpper());
                else if (qstrcmp(c.name, "FloorArea") == 0)
                    rs.setField(c.name, val(text) != 0 ? db::Value(val(text)) : db::Value());
                else
                    rs.setField(c.name, val(text));
            }
            rs.update();
        }
        srFill();
        saveMasonries();
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return false;
    }
    // quietSave only silences the success message; every failure above still shows its own
    // message.
    if (!quiet)
        MsgBox(QStringLiteral("Data Saved.."));
    return true;
}

void frmPSectionsN::cmdDel_Click()
{
    // Only the floor's Project Sections row is deleted here, and nothing is deleted when no floor
    // is shown; the floor list is refreshed either way.
    if (MsgBox(QStringLiteral("Are you sure? You cannot undo this action."), vbYesNo + vbCritical) != vbYes)
        return;
    if (!cmbSectionID.Text().isEmpty())
        gConn.execute(QStringLiteral("delete from [Project Sections] where [ProjectID] = ? and [SectionID] = ?"),
                      {cmbProjectID.Text(), floorNumber()});
    sectFill();
    // What shows is the floor now in the box, never the deleted one's entries, which
    // a following Save would write onto that floor.
    if (cmbSectionID.Text().isEmpty())
        clearAll();
    else
        dataFill();
}

void frmPSectionsN::cmdCancel_Click()
{
    gOpenSectionID.clear();
    Unload();
}

void frmPSectionsN::cmdCT_Click()
{
    if (cmbProjectID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Project can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    if (cmbSectionID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return;
    }
    gCaller = this;
    form<frmCopyToF>().showModal();
}

void frmPSectionsN::cmdDet_Click()
{
    if (cmbProjectID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    // The floor is saved quietly before the hub opens; a failed save keeps this window open.
    quietSave = true;
    if (!save())
        return;
    gOpenProjectID = cmbProjectID.Text();
    gOpenSectionID = cmbSectionID.Text();
    Unload();
    if (isLoaded<frmPDetails>()) {
        // The hub that opened this window is open beneath: it comes back showing this
        // project and floor, as its loading takes them from the two variables.
        frmPDetails& hub = form<frmPDetails>();
        hub.cmbProjectID.setText(gOpenProjectID);
        // Calling the hub's project handler directly reloads its floor list for the restored
        // project before its floor box is set.
        hub.cmbProjectID_Click();
        if (!gOpenSectionID.isEmpty())
            hub.cmbSectionID.setText(gOpenSectionID);
        return;
    }
    form<frmPDetails>().showModal();
}

void frmPSectionsN::cmdElipse_Click()
{
    // Opens the Sections master, the source of the floor names dataFill shows.
    form<frmSections>().showModal();
}

// ---- the centre-line calculator ----------------------------------------------------------------

void frmPSectionsN::cmdCL_Click()
{
    // Pieces are kept under a stored floor only.
    quietSave = true;
    if (!save())
        return;
    frmPCL& calc = form<frmPCL>();
    // The calculator learns the breadth and which centre line it serves only from these two
    // captions; the partition button below passes SCL and the partition breadth.
    calc.lblB.setCaption(cmbMWB.Text());
    calc.lblCL.setCaption(QStringLiteral("CL"));
    calc.grdFill();
    calc.showModal();
}

void frmPSectionsN::cmdSCL_Click()
{
    quietSave = true;
    if (!save())
        return;
    frmPCL& calc = form<frmPCL>();
    calc.lblB.setCaption(cmbSWB.Text());
    calc.lblCL.setCaption(QStringLiteral("SCL"));
    calc.grdFill();
    calc.showModal();
}

// ---- the masonry items ---------------------------------------------------------------------------

components::MemberList frmPSectionsN::members()
{
    return components::MemberList(grd);
}

components::MemberBoxes frmPSectionsN::entry()
{
    return {txtDesc, cmbL, cmbB, cmbH, txtNos};
}

// A structure type must be chosen before the boxes are checked; the && skips the box checks when
// none is chosen.
bool frmPSectionsN::entryValid()
{
    const components::MemberList list = members();
    return list.typeChosen(cmbStructureID) && list.entryValid(entry());
}

void frmPSectionsN::structFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [StructureID], [Desc] from [Masonries] order by rowid"),
            db::Recordset::ForwardOnly);
    cmbStructureID.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        // The name shown is proper-cased, and the StructureID goes with it as item data so the
        // type number reaches the grid.
        cmbStructureID.AddItem(base::properCase(rs.field(1).toString()));
        cmbStructureID.setItemData(cmbStructureID.NewIndex(), static_cast<long>(rs.field(0).toLongLong()));
    }
}

void frmPSectionsN::cmbStructureID_Click()
{
    // Choosing a type seeds the description with its name, to be edited into a unique one.
    txtDesc.setText(cmbStructureID.Text());
    // A negative ListIndex, meaning no entry is chosen, skips the wall preset.
    const int i = cmbStructureID.ListIndex();
    // a wall takes the main walls' breadth, and with it their length
    if (i >= 0 && cmbStructureID.ItemData(i) == 6)
        cmbB.setText(cmbMWB.Text());
}

void frmPSectionsN::Command1_Click()
{
    // Opens the masonries master; its new types appear when this form activates again.
    form<frmMasonries>().showModal();
}

void frmPSectionsN::Command2_Click()
{
    // Nothing is added while the type or any entry box fails its check.
    if (!entryValid())
        return;
    components::MemberList list = members();
    // The type comes from the chosen entry's item data; entryValid has already made sure that one
    // is chosen.
    const long type = cmbStructureID.ItemData(cmbStructureID.ListIndex());
    list.insert(type, entry(), list.endRow());
    // Types that carry a waist slab add a second line straight after the first, also at the end.
    if (components::MemberList::hasWaistSlab(type))
        list.insertWaistSlab(type, entry(), list.endRow());
}

void frmPSectionsN::mnuInsert_Click()
{
    if (!entryValid())
        return;
    // Inserts at the grid's current row instead of at the end; no waist-slab line is added here.
    members().insert(cmbStructureID.ItemData(cmbStructureID.ListIndex()), entry(), grd.Row());
}

void frmPSectionsN::grd_MouseUp(int button, int shift, float x, float y)
{
    if (button == vbLeftButton)
        PopupMenu(mnugrd);
}

void frmPSectionsN::mnuEdit_Click()
{
    const int row = grd.Row();
    // An empty row opens no editor.
    if (members().isEmptyRow(row))
        return;
    frmEdMasonries& ed = form<frmEdMasonries>();
    // The editor is told the row through lblSrow's caption.
    ed.lblSrow.setCaption(QString::number(row));
    ed.txtDesc.setText(grd.TextMatrix(row, components::colDesc));
    ed.cmbL.setText(grd.TextMatrix(row, components::colL));
    ed.cmbB.setText(grd.TextMatrix(row, components::colB));
    ed.cmbH.setText(grd.TextMatrix(row, components::colH));
    ed.txtNos.setText(grd.TextMatrix(row, components::colNos));
    ed.showModal();
}

void frmPSectionsN::mnuDel_Click()
{
    // The confirmation shows only when removeRow reports that a row was removed.
    if (members().removeRow(grd.Row()))
        MsgBox(QStringLiteral("Deleted."));
}

void frmPSectionsN::mnuDA_Click()
{
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) != vbYes)
        return;
    // Only the grid is emptied; the stored items go at the next Save, when saveMasonries rewrites
    // the floor from the grid.
    grdClear();
    MsgBox(QStringLiteral("Deleted"));
}

void frmPSectionsN::grdClear()
{
    // Empties the grid through MemberList; grdFill, mnuDA and clearAll all come through here.
    members().clear();
}

void frmPSectionsN::grdFill()
{
    grdClear();
    db::Recordset rs;
    // The seven selected fields match the grid's column order. Rows come back sorted by type and
    // description, not in the order they were entered, and a later Save stores that sorted order.
    rs.open(QStringLiteral("select [StructureID], [Desc], [l], [b], [h], [nos], [volume] from [Project Masonries] "
                           "where [ProjectID] = ? and [SectionID] = ? order by [StructureID], [Desc]"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    grd.setRedraw(false);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < components::memberColumns; ++c)
            cells << plainText(rs.field(c));
        grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
    }
    grd.setRedraw(true);
}

// Replaces the floor's items by the grid's filled rows, in grid order.
void frmPSectionsN::saveMasonries()
{
    // Reads the floor again, so the items land under the same project and floor number that save
    // wrote.
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    db::Transaction trans;
    // Delete, then insert: every stored item of the floor is replaced, and a grid with no filled
    // rows leaves the floor with none.
    gConn.execute(QStringLiteral("delete from [Project Masonries] where [ProjectID] = ? and [SectionID] = ?"),
                  {project, floor});
    const QString add = QStringLiteral("insert into [Project Masonries] ([ProjectID], [SectionID], [StructureID], "
                                       "[Desc], [l], [b], [h], [nos], [volume]) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        // Rows that MemberList reports empty are skipped.
        if (members().isEmptyRow(r))
            continue;
        using namespace components;
        // The type cell is read as a number and made whole for StructureID; the sizes, count and
        // volume are stored as val reads them.
        gConn.execute(add, {project, floor, base::toWhole<long long>(base::toNumber(grd.TextMatrix(r, colType))),
                            grd.TextMatrix(r, colDesc), val(grd.TextMatrix(r, colL)), val(grd.TextMatrix(r, colB)),
                            val(grd.TextMatrix(r, colH)), val(grd.TextMatrix(r, colNos)),
                            val(grd.TextMatrix(r, colVolume))});
    }
    trans.commit();
}

// ---- the cross-section ------------------------------------------------------------------------------

QStringList frmPSectionsN::sectionLabels()
{
    // Indexes 0 to 5 name the layers from the earth up to the wall; 6 is the ground level, and 7
    // and 8 are the two marked breadths.
    return {QStringLiteral("1.Earth"),     QStringLiteral("2.Sand Bed"), QStringLiteral("3.PCC"),
            QStringLiteral("4.Foundation"), QStringLiteral("5.Basement"), QStringLiteral("6.Wall"),
            QStringLiteral("G.L."),        QStringLiteral("B1"),         QStringLiteral("B4")};
}

// A wall standing on its basement and foundation, over the PCC bed and the sand bed
// at the bottom of the trench, each layer labelled; B1 the wall's breadth, B4 the
// PCC's.
void frmPSectionsN::drawSection()
{
    // A picture with no width or height in pixels is left without a drawing.
    const int w = toPixels(Picture1.Width()), h = toPixels(Picture1.Height());
    if (w <= 0 || h <= 0)
        return;
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    QFont f = QApplication::font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    p.setFont(f);
    const QStringList label = sectionLabels();
    // Heights are in twentieths of the picture: with h = 300 pixels, u = 15, so the ground line
    // sits at 97.5 and the trench bottom at 277.5.
    const double cx = w * 0.36, u = h / 20.0; // centre of the wall, one step of height
    const double tags = w * 0.66;                  // where the layers' names stand
    auto layer = [&](double halfWidth, double top, double bottom, const QString& text) {
        const QRectF r(cx - halfWidth, top, 2 * halfWidth, bottom - top);
        p.drawRect(r);
        // A leader line runs from the layer's right edge to just short of its name, at the layer's
        // middle height.
        p.drawLine(QPointF(r.right(), (top + bottom) / 2), QPointF(tags - 3, (top + bottom) / 2));
        // The +4 lowers the baseline so the text sits roughly centred on its leader.
        p.drawText(QPointF(tags, (top + bottom) / 2 + 4), text);
    };
    const double gl = 6.5 * u;
    // the trench: its sides from the ground level down to the bottom
    const double trenchHalf = w * 0.24, bottom = 18.5 * u;
    // The ground line breaks where the trench opens and stops short of the names' column on the
    // right.
    p.drawLine(QPointF(4, gl), QPointF(cx - trenchHalf, gl));
    p.drawLine(QPointF(cx + trenchHalf, gl), QPointF(tags - 3, gl));
    p.drawLine(QPointF(cx - trenchHalf, gl), QPointF(cx - trenchHalf, bottom));
    p.drawLine(QPointF(cx + trenchHalf, gl), QPointF(cx + trenchHalf, bottom));
    p.drawLine(QPointF(cx - trenchHalf, bottom), QPointF(cx + trenchHalf, bottom));
    p.drawText(QPointF(4, gl - 4), label[6]);
    p.drawText(QPointF(4, (gl + bottom) / 2 + 4), label[0]);
    // Layers stack up from the bottom, each narrower than the one below. The sand bed runs from
    // 17.5 to 18.5 u at the trench's full width, the PCC from 16 to 17.5 at 0.9 of it, and the
    // foundation from 12 to 16 at 0.7. The basement runs from 5 to 12 at 0.45, crossing the ground
    // line at 6.5, and the wall from 0.5 to 5 at 0.3.
    layer(trenchHalf, 17.5 * u, bottom, label[1]);   // sand bed
    layer(trenchHalf * 0.9, 16 * u, 17.5 * u, label[2]); // PCC
    layer(trenchHalf * 0.7, 12 * u, 16 * u, label[3]);   // foundation
    layer(trenchHalf * 0.45, 5 * u, 12 * u, label[4]);   // basement
    layer(trenchHalf * 0.3, 0.5 * u, 5 * u, label[5]);   // wall
    // the two breadths named
    auto breadth = [&](double halfWidth, double y, const QString& text) {
        p.drawLine(QPointF(cx - halfWidth, y), QPointF(cx + halfWidth, y));
        // The name sits just left of centre, above the line.
        p.drawText(QPointF(cx - 8, y - 3), text);
    };
    // B1 spans the wall at 2.2 u, and B4 spans the PCC at 16.9 u, inside its 16 to 17.5 band.
    breadth(trenchHalf * 0.3, 2.2 * u, label[7]);
    breadth(trenchHalf * 0.9, 16.9 * u, label[8]);
    p.end();
    Picture1.setPicture(pm);
}
