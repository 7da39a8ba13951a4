/*
 * Keeps the plastered concrete surfaces of a floor in the Project Ceilings table, one row each of
 * description, L, B, Nos and area. Choosing a floor refills the description list and then the
 * grid. The list holds the floor's rooms and concrete members, each with its ID as item data.
 * Clicking an item or leaving the box runs pickDescription, which fills the sizes from the
 * matching room and, for a chosen member, from its type's rule. entryChecks and entryLine build a
 * new row, and openEditor hands an existing row to the row editor.
 */
#include "components/frmPCeilings.h"

#include "components/frmEdCeilings.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"

using namespace ui;
using base::numText;
using base::toNumber;
using base::val;

frmPCeilings::frmPCeilings()
    : PerFloorList("frmPCeilings",
                   {
                       .caption = QStringLiteral("Project Ceilings(Concrete Surfaces for Plastering)"),
                       .table = QStringLiteral("Project Ceilings"),
                       .format = QStringLiteral("Description | L | B | Nos | Area"),
                       .widths = {1700, 1000, 1000, 1000, 1000},
                       .gridWidth = 6000,
                       .gridTop = 1500,
                       .lineColumn = QStringLiteral("CeilID"),
                       .order = QStringLiteral("CeilID"),
                       .columns = {{"CeilDesc", 0, Kind::Text}, {"l", 1}, {"b", 2}, {"nos", 3}, {"Area", 4}},
                       .insertAtCurrent = true,
                       .projectBlank = QStringLiteral("Invalid Project ID"),
                       .floorBlank = QStringLiteral("Invalid Floor ID"),
                   })
{
    for (Control* c : std::initializer_list<Control*>{&txtL, &txtB, &txtNos})
        numericKeys(*c);
    txtCDesc.Click = on(&frmPCeilings::txtCDesc_Click);
    // Any typing clears the flag, so a description that is typed rather than chosen never takes a
    // member's sizes.
    txtCDesc.Change = [this] { picked_ = false; };
    txtCDesc.LostFocus = on(&frmPCeilings::txtCDesc_LostFocus);
}

void frmPCeilings::designEntry()
{
    constexpr int h = 315, lo = 30, lh = 255, r1 = 660, r2 = 1080;
    build({
        {Label3, "Label3", QStringLiteral("&Description"), {120, r1 + lo, 1000, lh}, 10},
        {txtCDesc, "txtCDesc", {}, {1200, r1, 3000, h}, 11, Sorted},
        {Label4, "Label4", QStringLiteral("&L"), {120, r2 + lo, 300, lh}, 12},
        {txtL, "txtL", {}, {480, r2, 900, h}, 13, AlignRight},
        {Label5, "Label5", QStringLiteral("&B"), {1500, r2 + lo, 300, lh}, 14},
        {txtB, "txtB", {}, {1860, r2, 900, h}, 15, AlignRight},
        {Label6, "Label6", QStringLiteral("&Nos"), {2880, r2 + lo, 450, lh}, 16},
        {txtNos, "txtNos", QStringLiteral("1"), {3360, r2, 700, h}, 17, AlignRight},
    });
}

void frmPCeilings::floorChosen()
{
    ceilFill();
    grdFill();
}

void frmPCeilings::ceilFill()
{
    const std::vector<db::Value> floor{cmbProjectID.Text(), floorNumber()};
    txtCDesc.Clear();
    db::Recordset rs;
    rs.open(QStringLiteral("select [RoomID], [RoomDesc] from [Project Rooms] where [ProjectID] = ? and [SectionID] = ?"),
            floor, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        txtCDesc.AddItem(rs.field(1).toString());
        // Rooms carry their RoomID and members their StructureID, both as item data in one list;
        // pickDescription reads the type ranges from it.
        txtCDesc.setItemData(txtCDesc.NewIndex(), long(rs.field(0).toLongLong()));
    }
    rs.open(QStringLiteral("select [StructureID], [Desc] from [Project Concretes] "
                           "where [ProjectID] = ? and [SectionID] = ?"),
            floor, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        // Member names are shown in proper case, rooms as stored.
        txtCDesc.AddItem(base::properCase(rs.field(1).toString()));
        txtCDesc.setItemData(txtCDesc.NewIndex(), long(rs.field(0).toLongLong()));
    }
    picked_ = false;
}

void frmPCeilings::txtCDesc_Click()
{
    // The flag is set before the fill, so a clicked member gets its sizes.
    picked_ = true;
    pickDescription();
}

void frmPCeilings::pickDescription()
{
    const QString desc = txtCDesc.Text();
    if (desc.isEmpty())
        return;
    // The sizes are emptied first, so a description that matches nothing leaves them blank.
    txtL.setText(QString());
    txtB.setText(QString());
    txtNos.setText(QString());
    const db::Value project = cmbProjectID.Text(), floor = floorNumber();
    db::Recordset rs;
    rs.open(QStringLiteral("select [l], [b], [nos] from [Project Rooms] "
                           "where [ProjectID] = ? and [SectionID] = ? and [RoomDesc] = ?"),
            {project, floor, desc}, db::Recordset::ForwardOnly);
    // Only the first room with this description is used.
    if (!rs.eof()) {
        txtL.setText(components::storedNumber(rs.field(0)));
        txtB.setText(components::storedNumber(rs.field(1)));
        txtNos.setText(components::storedNumber(rs.field(2)));
    }
    rs.close();
    // A typed description is no chosen item: only a room fills the sizes then.
    const int index = txtCDesc.ListIndex();
    if (!picked_ || index < 0)
        return;
    // For a chosen member the item data is its type number, which picks the rule below.
    const long n = txtCDesc.ItemData(index);
    rs.open(QStringLiteral("select [l], [b], [h], [nos] from [Project Concretes] "
                           "where [ProjectID] = ? and [SectionID] = ? and [Desc] = ?"),
            {project, floor, desc}, db::Recordset::ForwardOnly);
    // With no member of that description, the room's sizes, if any, stay.
    if (rs.eof())
        return;
    const double l = rs.field(0).toDouble(), b = rs.field(1).toDouble(), h = rs.field(2).toDouble(),
                 nos = rs.field(3).toDouble();
    rs.close();
    // Types outside every range keep the member's own l, b and Nos.
    double cl = l, cb = b, cn = nos;
    // Example for types 250 to 299: l 0.3, b 0.23 and h 3 give L = 2 × 0.3 + 2 × 0.23 = 1.06 and B
    // = 3.
    if (n >= 250 && n <= 299) {
        cl = 2 * l + 2 * b;
        cb = h;
    } else if (n >= 350 && n <= 399)
        cb = b + 2 * h;
    else if (n >= 450 && n <= 624)
        cb = 2 * b + h;
    else if (n >= 625 && n <= 649)
        cb = 2 * h;
    else if (n >= 650 && n <= 699) {
        // Example: b 0.3, h 0.45 and Nos 4 give B 0.75 and Nos 8.
        cb = b + h;
        cn = 2 * nos;
    }
    // A member's figures replace any room sizes set above.
    txtNos.setText(numText(cn));
    txtL.setText(numText(cl));
    txtB.setText(numText(cb));
}

std::vector<frmPCeilings::Check> frmPCeilings::entryChecks()
{
    return {
        {[this] { return !txtCDesc.Text().isEmpty(); }, QStringLiteral("Description can't be blank"), &txtCDesc},
        {[this] { return !lineHolds(0, txtCDesc.Text()); },
         QStringLiteral("Give unique description so that it can be identified.")},
        {[this] { return val(txtL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &txtL},
        {[this] { return val(txtB.Text()) != 0; }, QStringLiteral("Bredth can't be zero"), &txtB},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

QString frmPCeilings::entryLine()
{
    // each size taken as a number as a whole: "1.2.3" is refused here
    const double area = toNumber(txtL.Text()) * toNumber(txtB.Text()) * toNumber(txtNos.Text());
    // Example: L 4, B 3 and Nos 2 give an area of 24; the sizes go in as typed and the area as
    // numText writes it.
    return QStringList{txtCDesc.Text(), txtL.Text(), txtB.Text(), txtNos.Text(), numText(area)}.join(
        QLatin1Char('\t'));
}

void frmPCeilings::openEditor(int row)
{
    frmEdCeilings& e = form<frmEdCeilings>();
    // The row number travels as the caption of lblSrow.
    e.lblSrow.setCaption(QString::number(row));
    e.txtCDesc.setText(grd.TextMatrix(row, 0));
    e.txtL.setText(grd.TextMatrix(row, 1));
    e.txtB.setText(grd.TextMatrix(row, 2));
    e.txtNos.setText(grd.TextMatrix(row, 3));
    e.showModal();
}
