/*
 * Lists the rooms of one floor in a nine-column grid through PerFloorList. That base takes from
 * the configuration the table, the grid layout and which stored column lands in which grid column.
 * This form supplies the entry boxes, the checks a new line must pass, the tab-separated text of
 * that line, and the editor that opens on a grid row. The finish list is filled from the Floorings
 * master on loading, and filled again on activation when that master has handed a finish back.
 */
#include "components/frmPRooms.h"

#include "components/frmEdRooms.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "masters/frmFloorings.h"

using namespace ui;
using base::numText;
using base::val;

namespace {

// Grid column order, matching the format heading. The stored columns in the configuration list
// these positions in a different order (fType last, colFloor fifth), so each column keeps its grid
// place through this enum, not through its place in the list.
enum Col { colDesc, colL, colB, colNos, colArea, colFloor, colH, colSkirting, colLSkirting };

} // namespace

frmPRooms::frmPRooms()
    : PerFloorList("frmPRooms",
                   {
                       .caption = QStringLiteral("Project Rooms"),
                       .table = QStringLiteral("Project Rooms"),
                       .format = QStringLiteral("Description | L | B | Nos | Area | Floor Type|H|H Skirting|L Skirting"),
                       .widths = {1700, 1000, 1000, 1000, 800, 800, 800, 800, 800},
                       .gridWidth = 9000,
                       .gridTop = 1900,
                       .lineColumn = QStringLiteral("RoomID"),
                       .order = QStringLiteral("RoomID"),
                       .columns = {{"RoomDesc", colDesc, Kind::Text},
                                   {"l", colL},
                                   {"b", colB},
                                   {"nos", colNos},
                                   {"Area", colArea},
                                   {"h", colH},
                                   {"skirting", colSkirting},
                                   {"lskirting", colLSkirting},
                                   {"fType", colFloor, Kind::Name, "Floorings", "fType"}},
                       .insertAtCurrent = true,
                   })
{
    limitKeys(txtRDesc);
    matchKeys(cmbFloor);
    for (Control* c : std::initializer_list<Control*>{&txtL, &txtb, &txtNos, &cmbSkirting, &txtLSkirting})
        numericKeys(*c);
    // Only length and breadth drive the skirting length. A skirting length typed by hand stays
    // until one of them changes, and a change in Nos never alters it.
    txtL.Change = on(&frmPRooms::skirtingLength);
    txtb.Change = on(&frmPRooms::skirtingLength);
    cmdElipse.Click = on(&frmPRooms::cmdElipse_Click);
}

void frmPRooms::designEntry()
{
    // r1 to r3 are the tops of the three entry rows. Each label sits lo lower than its box so that
    // its text lines up with the box's text.
    constexpr int h = 315, lo = 30, lh = 255, r1 = 660, r2 = 1080, r3 = 1500;
    build({
        {Label3, "Label3", QStringLiteral("Room &Description"), {120, r1 + lo, 1620, lh}, 10},
        {txtRDesc, "txtRDesc", {}, {1800, r1, 2400, h}, 11, Sorted},
        {Label4, "Label4", QStringLiteral("Floor &Type"), {4300, r1 + lo, 1000, lh}, 12},
        {cmbFloor, "cmbFloor", {}, {5340, r1, 2800, h}, 13, Sorted},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {8200, r1, 400, h}, 14},
        {Label5, "Label5", QStringLiteral("&L"), {120, r2 + lo, 300, lh}, 15},
        {txtL, "txtL", {}, {480, r2, 900, h}, 16, AlignRight},
        {Label6, "Label6", QStringLiteral("&B"), {1500, r2 + lo, 300, lh}, 17},
        {txtb, "txtb", {}, {1860, r2, 900, h}, 18, AlignRight},
        {Label7, "Label7", QStringLiteral("&Nos"), {2880, r2 + lo, 450, lh}, 19},
        {txtNos, "txtNos", QStringLiteral("1"), {3360, r2, 700, h}, 20, AlignRight},
        {Label8, "Label8", QStringLiteral("&H (PCC FLOORING)"), {120, r3 + lo, 1700, lh}, 21},
        {cmbH, "cmbH", {}, {1860, r3, 900, h}, 22, FillOrder},
        {Label9, "Label9", QStringLiteral("H (SKIRTING)"), {2880, r3 + lo, 1200, lh}, 23},
        {cmbSkirting, "cmbSkirting", {}, {4110, r3, 900, h}, 24, FillOrder},
        {Label10, "Label10", QStringLiteral("L (SKIRTING)"), {5130, r3 + lo, 1200, lh}, 25},
        {txtLSkirting, "txtLSkirting", {}, {6360, r3, 900, h}, 26, AlignRight},
    });
    txtRDesc.AddItems({"Bed", "Dining", "Kitchen", "Living", "Master Bed", "Pantry", "Passage", "Pooja", "Porch",
                       "Sit Out", "Stair", "Store", "Toilet", "Verandah", "WC", "WC/Dress", "Work Area"});
    // The PCC height and the skirting height share one preset list.
    for (ComboBox* c : {&cmbH, &cmbSkirting})
        c->AddItems({"0.10", "0.12", "0.15", "0.20", "0.23", "0.25", "0.30", "0.35"});
}

void frmPRooms::fFill()
{
    components::fillNames(cmbFloor, QStringLiteral("Floorings"), QStringLiteral("fType"));
}

void frmPRooms::memberLoad()
{
    // the finish last handed back by the floorings master is taken on activation
    fFill();
}

void frmPRooms::memberActivate()
{
    // The finish is taken once. The refill comes first, so a finish just added in the master is in
    // the list before it is shown. Clearing the global stops a later activation from setting it
    // again.
    if (!gPickFlooring.isEmpty()) {
        fFill();
        cmbFloor.setText(gPickFlooring);
        gPickFlooring.clear();
    }
    // Without the masters right, the button that opens the floorings master stays disabled.
    if (!gRightMasters)
        cmdElipse.setEnabled(false);
}

void frmPRooms::skirtingLength()
{
    // The perimeter of one room: L 4 and B 3 give 2 x 4 + 2 x 3 = 14.
    txtLSkirting.setText(numText(2 * val(txtL.Text()) + 2 * val(txtb.Text())));
}

std::vector<frmPRooms::Check> frmPRooms::entryChecks()
{
    // The uniqueness test compares the description with the grid's description column and names no
    // box to focus.
    return {
        {[this] { return !txtRDesc.Text().isEmpty(); }, QStringLiteral("Description can't be blank"), &txtRDesc},
        {[this] { return !lineHolds(colDesc, txtRDesc.Text()); },
         QStringLiteral("Give unique description so that it can be identified.")},
        {[this] { return !cmbFloor.Text().isEmpty(); }, QStringLiteral("Floor Finishing can't be blank"), &cmbFloor},
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(txtb.Text()) != 0; }, QStringLiteral("Bredth can't be zero"), &txtb},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

QString frmPRooms::entryLine()
{
    // Area is derived, never typed: L 4, B 3 and Nos 2 give 24. The cells follow Col order. The
    // heights pass through val and numText, so a list entry is written as numText formats its
    // number.
    const double l = val(txtL.Text()), b = val(txtb.Text()), nos = val(txtNos.Text());
    return QStringList{txtRDesc.Text(),
                       numText(l),
                       numText(b),
                       numText(nos),
                       numText(l * b * nos),
                       cmbFloor.Text(),
                       numText(val(cmbH.Text())),
                       numText(val(cmbSkirting.Text())),
                       numText(val(txtLSkirting.Text()))}
        .join(QLatin1Char('\t'));
}

void frmPRooms::entryAdded()
{
    // Description, L and B are cleared for the next room, while the finish, Nos and the heights
    // stay for a run of similar rooms. Clearing L and B also runs skirtingLength on the emptied
    // boxes.
    txtRDesc.setText(QString());
    txtL.setText(QString());
    txtb.setText(QString());
    txtRDesc.SetFocus();
}

void frmPRooms::openEditor(int row)
{
    // The editor's finish list is filled before its box is set, and the row number is handed over
    // in lblSrow.
    frmEdRooms& e = form<frmEdRooms>();
    e.fFill();
    e.lblSrow.setCaption(QString::number(row));
    e.txtRDesc.setText(grd.TextMatrix(row, colDesc));
    e.txtL.setText(grd.TextMatrix(row, colL));
    e.txtB.setText(grd.TextMatrix(row, colB));
    e.txtNos.setText(grd.TextMatrix(row, colNos));
    e.cmbFloor.setText(grd.TextMatrix(row, colFloor));
    e.cmbH.setText(grd.TextMatrix(row, colH));
    e.cmbSkirting.setText(grd.TextMatrix(row, colSkirting));
    e.txtLSkirting.setText(grd.TextMatrix(row, colLSkirting));
    e.showModal();
}

void frmPRooms::cmdElipse_Click()
{
    form<frmFloorings>().showModal();
}
