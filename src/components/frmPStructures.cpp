/*
 * Keeps the list of one floor's openings, shown in the grid that PerFloorList builds from the
 * "Project Structures" table, and lets the user add a row from an opening type. memberLoad fills
 * the type, frame and shutter lists. floorLoaded puts the floor's two wall breadths into the
 * breadth box. Choosing a type fills the entry row from the "Structures" master, and every size
 * change runs recalculate. A new row must pass entryChecks in order before entryLine turns it into
 * one tab-separated line. memberActivate takes up names left in the gPick globals and clears each
 * one so it is used only once.
 */
#include "components/frmPStructures.h"

#include "components/frmEdOpenings.h"
#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "masters/NamePattern.h"
#include "masters/frmFrames.h"
#include "masters/frmShutters.h"

using namespace ui;
using base::numText;
using base::Round;
using base::val;

namespace {

// Grid column indexes in the order of the format string's thirteen headers. The column list,
// entryLine and openEditor all index by them, so a column is added or moved here and in the format
// and widths together.
enum Col { colType, colDesc, colL, colB, colH, colNos, colArea, colVolume, colFL, colFB, colFH, colFrame, colShutter };

// Background of the area and volume boxes, which recalculate and cmbStructureID_Click fill in.
constexpr Color grey = 0xE0E0E0; // RGB 224, 224, 224

} // namespace

// Each column entry pairs a field of the table with a Col index and a Kind. The Name entries also
// give the master table and field that the stored name belongs to.
frmPStructures::frmPStructures()
    : PerFloorList("frmPStructures",
                   {
                       .caption = QStringLiteral("Project Openings"),
                       .table = QStringLiteral("Project Structures"),
                       .format = QStringLiteral("ID|Description | L |B| H | Nos |Area | Volume|FL|FB|FH|Frame|Shutter"),
                       .widths = {500, 1000, 500, 500, 500, 500, 500, 650, 500, 500, 500, 1000, 1600},
                       .gridWidth = 9000,
                       .gridTop = 2700,
                       .lineColumn = {},
                       .order = QStringLiteral("StructureID"),
                       .columns = {{"StructureID", colType, Kind::Whole},
                                   {"StructureDesc", colDesc, Kind::Text},
                                   {"l", colL},
                                   {"b", colB},
                                   {"h", colH},
                                   {"nos", colNos},
                                   {"Area", colArea, Kind::Rounded},
                                   {"volume", colVolume, Kind::Rounded},
                                   {"fl", colFL},
                                   {"fb", colFB},
                                   {"fh", colFH},
                                   {"fType", colFrame, Kind::Name, "Frames", "fType"},
                                   {"sType", colShutter, Kind::Name, "Shutters", "sType"}},
                       .insertAtCurrent = false,
                   })
{
    // The three master lists get the same key handling that memberActivate drives through
    // comboMatch.
    matchKeys(cmbStructureID);
    matchKeys(cmbFrame);
    matchKeys(cmbShutter);
    // The computed area and volume boxes take only numeric keys too, so that a value typed over
    // them still reads as a number.
    for (Control* c : std::initializer_list<Control*>{&txtL, &txtH, &txtNos, &txtArea, &cmbVolume, &cmbB})
        numericKeys(*c);
    // A change to any of L, H, Nos or B runs recalculate. B is hooked on Change, Click and
    // LostFocus because it can be typed, picked from its two breadths, or left after typing.
    txtL.Change = on(&frmPStructures::recalculate);
    txtH.Change = on(&frmPStructures::recalculate);
    txtNos.Change = on(&frmPStructures::recalculate);
    cmbB.Change = on(&frmPStructures::recalculate);
    cmbB.Click = on(&frmPStructures::recalculate);
    cmbB.LostFocus = on(&frmPStructures::recalculate);
    cmbStructureID.Click = on(&frmPStructures::cmbStructureID_Click);
    // Leaving the type box runs the click handler as well. A typed name that matches no item is
    // then emptied, and one that does match refills the row.
    cmbStructureID.LostFocus = on(&frmPStructures::cmbStructureID_LostFocus);
    ElipseConc.Click = on(&frmPStructures::ElipseConc_Click);
    cmdElipse.Click = on(&frmPStructures::cmdElipse_Click);
    cmdElipse1.Click = on(&frmPStructures::cmdElipse1_Click);
}

void frmPStructures::designEntry()
{
    // h is the box height and lh the label height. lo moves each label down so it lines up with
    // its box. r1 to r5 are the row tops; r5 is only 300 below r4 because the frame sizes sit
    // under the "Frame's" heading.
    constexpr int h = 315, lo = 30, lh = 255;
    constexpr int r1 = 660, r2 = 1080, r3 = 1500, r4 = 1920, r5 = 2220;
    build({
        {Label3, "Label3", QStringLiteral("&Structure"), {120, r1 + lo, 1000, lh}, 10},
        {cmbStructureID, "cmbStructureID", {}, {1200, r1, 2400, h}, 11, Sorted},
        {ElipseConc, "ElipseConc", QStringLiteral("..."), {3660, r1, 400, h}, 12},
        {Label4, "Label4", QStringLiteral("&Description"), {4200, r1 + lo, 1000, lh}, 13},
        {txtDesc, "txtDesc", {}, {5300, r1, 3000, h}, 14, 0,
         QStringLiteral("Give unique description so that it can be identified later.Eg: DD,D1,etc.")},
        {Label13, "Label13", QStringLiteral("&Frame"), {120, r2 + lo, 1000, lh}, 15},
        {cmbFrame, "cmbFrame", {}, {1200, r2, 2400, h}, 16, Sorted},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {3660, r2, 400, h}, 17},
        {Label14, "Label14", QStringLiteral("Shu&tter"), {4200, r2 + lo, 1000, lh}, 18},
        {cmbShutter, "cmbShutter", {}, {5300, r2, 2400, h}, 19, Sorted},
        {cmdElipse1, "cmdElipse1", QStringLiteral("..."), {7760, r2, 400, h}, 20},
        {Label5, "Label5", QStringLiteral("&L"), {120, r3 + lo, 300, lh}, 21},
        {txtL, "txtL", {}, {480, r3, 900, h}, 22, AlignRight},
        {Label6, "Label6", QStringLiteral("&B (Wall)"), {1500, r3 + lo, 800, lh}, 23},
        {cmbB, "cmbB", {}, {2340, r3, 1000, h}, 24, Sorted},
        {Label7, "Label7", QStringLiteral("&H"), {3480, r3 + lo, 300, lh}, 25},
        {txtH, "txtH", {}, {3840, r3, 900, h}, 26, AlignRight},
        {Label8, "Label8", QStringLiteral("&Nos"), {4860, r3 + lo, 450, lh}, 27},
        {txtNos, "txtNos", QStringLiteral("1"), {5340, r3, 700, h}, 28, AlignRight},
        {Label9, "Label9", QStringLiteral("&Volume"), {120, r4 + lo, 700, lh}, 29},
        {cmbVolume, "cmbVolume", {}, {900, r4, 1000, h}, 30, AlignRight},
        {Label10, "Label10", QStringLiteral("&Area"), {2040, r4 + lo, 500, lh}, 31},
        {txtArea, "txtArea", {}, {2580, r4, 1000, h}, 32, AlignRight},
        {Label11, "Label11", QStringLiteral("F&rame's"), {3840, r4 + lo, 1000, lh}, 33},
        {Label12, "Label12", QStringLiteral("Total L"), {3840, r5 + lo, 650, lh}, 34},
        {txtFL, "txtFL", {}, {4500, r5, 800, h}, 35, AlignRight},
        {Label15, "Label15", QStringLiteral("B"), {5400, r5 + lo, 200, lh}, 36},
        {txtFB, "txtFB", {}, {5640, r5, 800, h}, 37, AlignRight},
        {Label16, "Label16", QStringLiteral("H"), {6540, r5 + lo, 200, lh}, 38},
        {txtFH, "txtFH", {}, {6780, r5, 800, h}, 39, AlignRight},
    });
    // Limits the description to 50 characters.
    txtDesc.setMaxLength(50);
    // Grey marks the two boxes that are worked out rather than typed.
    cmbVolume.setBackColor(grey);
    txtArea.setBackColor(grey);
}

// ---- lists ----------------------------------------------------------------------------

void frmPStructures::structFill()
{
    // Each item's text is the type's name and its ItemData is its StructureID, which
    // cmbStructureID_Click and entryLine read back. The list is cleared before it is filled, so a
    // refill never doubles the items.
    db::Recordset rs;
    rs.open(QStringLiteral("select [StructureID], [StructureName] from [Structures]"), db::Recordset::ForwardOnly);
    cmbStructureID.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        cmbStructureID.AddItem(rs.field(1).toString());
        cmbStructureID.setItemData(cmbStructureID.NewIndex(), long(rs.field(0).toLongLong()));
    }
}

void frmPStructures::fFill()
{
    components::fillNames(cmbFrame, QStringLiteral("Frames"), QStringLiteral("fType"));
}

void frmPStructures::sFill()
{
    components::fillNames(cmbShutter, QStringLiteral("Shutters"), QStringLiteral("sType"));
}

// Names left in the pick globals from an earlier use of a master are cleared, so memberActivate
// does not take them up. The type button is enabled only when the frmStructures command is built;
// otherwise its tooltip explains why it is not available.
void frmPStructures::memberLoad()
{
    structFill();
    fFill();
    sFill();
    // a name left from an earlier use of a master is not taken
    gPickFrame.clear();
    gPickShutter.clear();
    gPickOpening.clear();
    const bool types = commands::built(QStringLiteral("frmStructures"));
    ElipseConc.setEnabled(types);
    ElipseConc.setToolTipText(types ? QString() : commands::notAvailableText());
}

// Runs each time the form is activated again. After a master closes, its list is refilled so the
// new name exists, the name is set, and the global is cleared.
void frmPStructures::memberActivate()
{
    if (!gPickFrame.isEmpty()) {
        fFill();
        cmbFrame.setText(gPickFrame);
        gPickFrame.clear();
    }
    if (!gPickShutter.isEmpty()) {
        sFill();
        cmbShutter.setText(gPickShutter);
        gPickShutter.clear();
    }
    if (!gPickOpening.isEmpty()) {
        // The picked name is typed again, its last character through the type-ahead,
        // so that it selects the first type it begins.
        const QString name = gPickOpening;
        // The global is cleared before the list work, so a second activation does not repeat the
        // pick.
        gPickOpening.clear();
        structFill();
        cmbStructureID.SetFocus();
        // For a picked name "Door", the box gets "Doo" with the caret at 3, and the 'r' goes
        // through comboMatch, so the type-ahead lands on the first item beginning "Door".
        cmbStructureID.setText(name.left(name.size() - 1));
        cmbStructureID.setSelStart(int(name.size() - 1));
        int key = name.back().unicode();
        comboMatch(key);
    }
    // This comes last, so missing rights override the enabling done in memberLoad.
    if (!gRightMasters) {
        ElipseConc.setEnabled(false);
        cmdElipse.setEnabled(false);
        cmdElipse1.setEnabled(false);
    }
}

// Reads the floor's main and partition breadths as their stored text. When the floor has no row in
// "Project Sections", mwb comes back empty, swb comes back "0", and the result is false.
bool frmPStructures::wallBreadths(QString& mwb, QString& swb)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [MWB], [SWB] from [Project Sections] where [ProjectID] = ? and [SectionID] = ?"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    if (rs.eof()) {
        mwb.clear();
        swb = QStringLiteral("0");
        return false;
    }
    mwb = components::storedNumber(rs.field(0));
    swb = components::storedNumber(rs.field(1));
    return true;
}

// The breadth list is rebuilt for each floor. When the floor has no row it stays empty, so B must
// be typed.
void frmPStructures::floorLoaded()
{
    QString mwb, swb;
    const bool found = wallBreadths(mwb, swb);
    cmbB.Clear();
    if (found) {
        cmbB.AddItem(mwb);
        cmbB.AddItem(swb);
    }
}

// ---- the entry row ----------------------------------------------------------------

void frmPStructures::recalculate()
{
    // Area is H × L × Nos and volume is B × the area text, each rounded to two decimals. For
    // example, L 1.2, H 2.1 and Nos 2 give area 5.04; with B 0.23 that gives 1.1592, so the volume
    // is 1.16.
    const double l = val(txtL.Text()), h = val(txtH.Text()), nos = val(txtNos.Text());
    txtArea.setText(numText(Round(h * l * nos, 2)));
    cmbVolume.setText(numText(Round(val(cmbB.Text()) * val(txtArea.Text()), 2)));
    // frameLengthByName may give no value. In that case the frame length already in the box is
    // kept, and the next line still rounds it to two decimals.
    if (const auto frame = frameLengthByName(cmbStructureID.Text(), l, h))
        txtFL.setText(numText(*frame));
    txtFL.setText(numText(Round(val(txtFL.Text()), 2)));
}

void frmPStructures::cmbStructureID_Click()
{
    // A typed name that matches no item leaves ListIndex at -1. The text is then emptied rather
    // than left as a type that cannot be saved.
    const int index = cmbStructureID.ListIndex();
    if (index < 0) {
        cmbStructureID.setText(QString());
        return;
    }
    QString mwb, swb;
    // The result is ignored: with no floor row, the breadth list gets an empty item and "0".
    wallBreadths(mwb, swb);
    db::Recordset rs;
    rs.open(QStringLiteral("select [StructureName], [L], [H], [Area], [fl], [fb], [fh] from [Structures] "
                           "where [StructureID] = ?"),
            {cmbStructureID.ItemData(index)}, db::Recordset::ForwardOnly);
    if (!rs.eof()) {
        using components::storedNumber;
        const double area = rs.field(3).toDouble();
        txtDesc.setText(rs.field(0).toString());
        txtL.setText(storedNumber(rs.field(1)));
        txtH.setText(storedNumber(rs.field(2)));
        txtArea.setText(numText(Round(area, 2)));
        cmbB.Clear();
        cmbB.AddItem(mwb);
        cmbB.AddItem(swb);
        cmbB.setText(mwb);
        cmbVolume.setText(numText(Round(val(mwb) * area, 2)));
        txtFL.setText(storedNumber(rs.field(4)));
        txtFB.setText(storedNumber(rs.field(5)));
        txtFH.setText(storedNumber(rs.field(6)));
    }
    rs.close();
    // A newly chosen type always starts at one opening.
    txtNos.setText(QStringLiteral("1"));
}

// The checks run in this order, and the first failure shows its message and moves to its box. The
// first check has an extra step that empties the type box. nonZero needs each box it is given to
// be a TextEditing; a reference dynamic_cast throws std::bad_cast otherwise.
std::vector<frmPStructures::Check> frmPStructures::entryChecks()
{
    auto nonZero = [](Control& box) {
        return [&box] { return val(dynamic_cast<TextEditing&>(box).Text()) != 0; };
    };
    return {
        {[this] { return cmbStructureID.ListIndex() >= 0; }, QStringLiteral("Please select the ID once again."),
         &cmbStructureID, [this] { cmbStructureID.setText(QString()); }},
        {[this] { return !txtDesc.Text().isEmpty(); }, QStringLiteral("Description can't be blank"), &txtDesc},
        {[this] { return !cmbFrame.Text().isEmpty(); }, QStringLiteral("Frame can't be blank"), &cmbFrame},
        {[this] { return !cmbShutter.Text().isEmpty(); }, QStringLiteral("Shutter can't be blank"), &cmbShutter},
        {nonZero(txtL), QStringLiteral("Length can't be zero"), &txtL},
        {nonZero(cmbB), QStringLiteral("Breadth can't be zero"), &cmbB},
        {nonZero(txtH), QStringLiteral("Height can't be zero"), &txtH},
        {nonZero(txtNos), QStringLiteral("Nos can't be zero"), &txtNos},
        {nonZero(txtArea), QStringLiteral("Area can't be zero"), &txtArea},
        {nonZero(cmbVolume), QStringLiteral("Volume can't be zero"), &cmbVolume},
    };
}

QString frmPStructures::entryLine()
{
    // The first cell is the StructureID from ItemData, which is valid only because the first check
    // has passed. The frame sizes go through val and numText, so a blank box is saved as a number.
    return QStringList{QString::number(cmbStructureID.ItemData(cmbStructureID.ListIndex())),
                       txtDesc.Text(),
                       txtL.Text(),
                       cmbB.Text(),
                       txtH.Text(),
                       txtNos.Text(),
                       txtArea.Text(),
                       cmbVolume.Text(),
                       numText(val(txtFL.Text())),
                       numText(val(txtFB.Text())),
                       numText(val(txtFH.Text())),
                       cmbFrame.Text(),
                       cmbShutter.Text()}
        .join(QLatin1Char('\t'));
}

void frmPStructures::openEditor(int row)
{
    // The row number travels to the editor in lblSrow's caption. The editor's three lists are
    // filled before their texts are set from the grid row. The area and volume cells are not
    // passed on.
    frmEdOpenings& e = form<frmEdOpenings>();
    e.lblSrow.setCaption(QString::number(row));
    e.fFill();
    e.sFill();
    e.wFill();
    e.txtDesc.setText(grd.TextMatrix(row, colDesc));
    e.txtL.setText(grd.TextMatrix(row, colL));
    e.cmbB.setText(grd.TextMatrix(row, colB));
    e.txtH.setText(grd.TextMatrix(row, colH));
    e.txtNos.setText(grd.TextMatrix(row, colNos));
    e.txtFL.setText(grd.TextMatrix(row, colFL));
    e.txtFB.setText(grd.TextMatrix(row, colFB));
    e.txtFH.setText(grd.TextMatrix(row, colFH));
    e.cmbFrame.setText(grd.TextMatrix(row, colFrame));
    e.cmbShutter.setText(grd.TextMatrix(row, colShutter));
    e.showModal();
}

// ---- the masters ----------------------------------------------------------------------

void frmPStructures::ElipseConc_Click()
{
    // Opens the opening-type master by its command name rather than as a modal form.
    commands::openWindow(QStringLiteral("frmStructures"));
}

void frmPStructures::cmdElipse_Click()
{
    form<frmFrames>().showModal();
}

void frmPStructures::cmdElipse1_Click()
{
    form<frmShutters>().showModal();
}
