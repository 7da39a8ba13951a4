/*
 * Keeps one floor's tiled surfaces other than floors in a PerFloorList grid over "Project TWalls".
 * Choosing a floor first rebuilds the description list and then the grid. The list holds two fixed
 * wall names followed by the floor's concrete members from type 400 up. Picking a member presets
 * L, H and Nos from its concrete row. entryLine works out the area as L × H × Nos, and entryAdded
 * clears the row for the next surface while keeping Nos and the tile type.
 */
#include "components/frmPTWalls.h"

#include "components/frmEdTWalls.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"

using namespace ui;
using base::numText;
using base::toNumber;
using base::val;

// insertAtCurrent puts a new line at the current grid row. When a change is made, copyQuestion
// asks whether to repeat it on the following floors.
frmPTWalls::frmPTWalls()
    : PerFloorList("frmPTWalls",
                   {
                       .caption = QStringLiteral("Project Tiled Walls (Tiled surfaces other than floors)"),
                       .table = QStringLiteral("Project TWalls"),
                       .format = QStringLiteral("Description | L | H | Nos | Area | Floor Type "),
                       .widths = {1750, 1000, 1000, 1000, 1000, 2000},
                       .gridWidth = 8000,
                       .gridTop = 1500,
                       .lineColumn = QStringLiteral("ID"),
                       .order = QStringLiteral("ID"),
                       .columns = {{"Desc", 0, Kind::Text},
                                   {"l", 1},
                                   {"h", 2},
                                   {"nos", 3},
                                   {"Area", 4},
                                   {"fType", 5, Kind::Name, "Floorings", "fType"}},
                       .insertAtCurrent = true,
                       .copyQuestion = QStringLiteral("Do you want to make these changes to all the folowing floors?"),
                   })
{
    matchKeys(cmbTiles);
    for (Control* c : std::initializer_list<Control*>{&txtL, &txtH, &txtNos})
        numericKeys(*c);
    // Only a pick from the description list presets sizes; typing a description does not.
    txtWDesc.Click = on(&frmPTWalls::txtWDesc_Click);
}

void frmPTWalls::designEntry()
{
    // h and lh are the box and label heights, lo aligns each label with its box, and r1 and r2 are
    // the two row tops.
    constexpr int h = 315, lo = 30, lh = 255, r1 = 660, r2 = 1080;
    build({
        {Label3, "Label3", QStringLiteral("&Description"), {120, r1 + lo, 1000, lh}, 10},
        {txtWDesc, "txtWDesc", {}, {1200, r1, 3000, h}, 11, FillOrder},
        {Label7, "Label7", QStringLiteral("&Tiles Type"), {4340, r1 + lo, 1000, lh}, 12},
        {cmbTiles, "cmbTiles", {}, {5380, r1, 2600, h}, 13, Sorted},
        {Label4, "Label4", QStringLiteral("&L"), {120, r2 + lo, 300, lh}, 14},
        {txtL, "txtL", {}, {480, r2, 900, h}, 15, AlignRight},
        {Label5, "Label5", QStringLiteral("&B/H"), {1500, r2 + lo, 450, lh}, 16},
        {txtH, "txtH", {}, {1980, r2, 900, h}, 17, AlignRight},
        {Label6, "Label6", QStringLiteral("&Nos"), {3000, r2 + lo, 450, lh}, 18},
        {txtNos, "txtNos", QStringLiteral("1"), {3480, r2, 700, h}, 19, AlignRight},
    });
}

void frmPTWalls::fFill()
{
    components::fillNames(cmbTiles, QStringLiteral("Floorings"), QStringLiteral("fType"));
}

// The description list depends on the floor's concrete members, so it is rebuilt before the grid
// is filled.
void frmPTWalls::floorChosen()
{
    wallFill();
    grdFill();
}

void frmPTWalls::wallFill()
{
    txtWDesc.Clear();
    // The fixed entries carry ItemData 0, so they never fall in the staircase range used by
    // txtWDesc_Click.
    for (const char* wall : {"WC Walls", "Walls"}) {
        txtWDesc.AddItem(QString::fromLatin1(wall));
        txtWDesc.setItemData(txtWDesc.NewIndex(), 0);
    }
    db::Recordset rs;
    rs.open(QStringLiteral("select [StructureID], [Desc] from [Project Concretes] "
                           "where [ProjectID] = ? and [SectionID] = ? and [StructureID] >= 400"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        // The member's description is shown in proper case, and its ItemData is its StructureID.
        txtWDesc.AddItem(base::properCase(rs.field(1).toString()));
        txtWDesc.setItemData(txtWDesc.NewIndex(), long(rs.field(0).toLongLong()));
    }
}

void frmPTWalls::txtWDesc_Click()
{
    // The sizes are emptied first, so a fixed wall name, or a member with no matching row, leaves
    // them blank.
    txtNos.setText(QString());
    txtL.setText(QString());
    txtH.setText(QString());
    const int index = txtWDesc.ListIndex();
    if (index < 0)
        return;
    const long n = txtWDesc.ItemData(index);
    db::Recordset rs;
    // The row is found by the description text shown, not by the StructureID.
    rs.open(QStringLiteral("select [l], [b], [h], [nos] from [Project Concretes] "
                           "where [ProjectID] = ? and [SectionID] = ? and [Desc] = ?"),
            {cmbProjectID.Text(), floorNumber(), txtWDesc.Text()}, db::Recordset::ForwardOnly);
    if (rs.eof())
        return;
    const double l = rs.field(0).toDouble(), b = rs.field(1).toDouble(), h = rs.field(2).toDouble(),
                 nos = rs.field(3).toDouble();
    // A staircase member (types 650 to 699) has its Nos doubled and its H set to b + h. For
    // example, l 3, b 1.2, h 0.15 and nos 1 give Nos 2, L 3 and H 1.35. Any other member gives H =
    // b.
    const bool stairs = n >= 650 && n <= 699; // both sides of the flight
    txtNos.setText(numText(stairs ? 2 * nos : nos));
    txtL.setText(numText(l));
    txtH.setText(numText(stairs ? b + h : b));
}

std::vector<frmPTWalls::Check> frmPTWalls::entryChecks()
{
    // The uniqueness check looks for the description in grid column 0. It has no box to move to.
    return {
        {[this] { return !txtWDesc.Text().isEmpty(); }, QStringLiteral("Description can't be blank"), &txtWDesc},
        {[this] { return !lineHolds(0, txtWDesc.Text()); },
         QStringLiteral("Give unique description so that it can be identified.")},
        {[this] { return !cmbTiles.Text().isEmpty(); }, QStringLiteral("Wall Finishing can't be blank"), &cmbTiles},
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(txtH.Text()) != 0; }, QStringLiteral("Height can't be zero"), &txtH},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

QString frmPTWalls::entryLine()
{
    // each size taken as a number as a whole: "1.2.3" is refused here
    const double area = toNumber(txtL.Text()) * toNumber(txtH.Text()) * toNumber(txtNos.Text());
    // For L 3, H 1.35 and Nos 2, the area cell is 8.1.
    return QStringList{txtWDesc.Text(), txtL.Text(), txtH.Text(), txtNos.Text(), numText(area), cmbTiles.Text()}
        .join(QLatin1Char('\t'));
}

void frmPTWalls::entryAdded()
{
    // Nos and the tile type are kept, so a run of similar surfaces needs them typed only once.
    txtWDesc.setText(QString());
    txtL.setText(QString());
    txtH.setText(QString());
    txtWDesc.SetFocus();
}

void frmPTWalls::openEditor(int row)
{
    frmEdTWalls& e = form<frmEdTWalls>();
    // The tile list is filled before its text is set from column 5. The area in column 4 is not
    // passed on.
    e.fFill();
    e.lblSrow.setCaption(QString::number(row));
    e.txtWDesc.setText(grd.TextMatrix(row, 0));
    e.txtL.setText(grd.TextMatrix(row, 1));
    e.txtH.setText(grd.TextMatrix(row, 2));
    e.txtNos.setText(grd.TextMatrix(row, 3));
    e.cmbTiles.setText(grd.TextMatrix(row, 5));
    e.showModal();
}
