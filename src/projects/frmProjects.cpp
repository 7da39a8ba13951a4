/*
 * Edits a project's row in [Projects] and the floors it has. kFields ties each column to its
 * label, its box and a Kind that decides how the text is stored. cmbProjectID_Click reads the row
 * into the boxes, and writeProject writes them back in table order, with the date written right
 * after Unforseen. save runs writeProject and then writeFloors in one transaction. Floors are
 * matched to [Project Sections] by the floor number kept as each list item's data. fromData_ is
 * set while a stored row is shown, and Form_Activate takes back picks handed over by master
 * windows.
 */
#include "projects/frmProjects.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmCustomers.h"
#include "masters/frmEngineers.h"
#include "masters/frmPG.h"
#include "masters/frmSections.h"
#include "masters/frmType.h"
#include "projects/SteelRequirements.h"
#include "projects/frmPDetails.h"
#include "projects/frmPNotes.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace ui;

namespace {

// How a box's text goes into its column of [Projects], and back.
enum class Kind {
    Key,      // the ID: as typed
    Text,     // as typed, an empty text when empty (name, places, page title)
    Id,       // a master's ID: Null when empty
    Percent,  // a number, always stored (0 when empty)
    Measure,  // an area or the floor count: a number, Null when 0 (the count is
              // stored whole, as its column holds)
};

struct Field {
    const char* column;
    const char* label;
    const char* box;
    Kind kind;
    // Only ID, Location and Unforseen keep their text when the typed ID is not stored; every other
    // box is emptied. For example, typing a new ID keeps the location just entered but clears the
    // name.
    bool keptForNewID; // left as it is when the typed ID names no project
};

// In the order the row's columns are written; the date goes between Unforseen and PGID.
const Field kFields[] = {
    {"ProjectID", "lblProjectID", "cmbProjectID", Kind::Key, true},
    {"ProjectName", "lblPName", "txtPName", Kind::Text, false},
    {"CustomerID", "lblCustID", "cmbCustID", Kind::Id, false},
    {"TypeID", "lblPTypeID", "cmbPTypeID", Kind::Id, false},
    {"SyNo", "lblSyNo", "txtSyNo", Kind::Text, false},
    {"Location", "lblLocation", "cmbLocation", Kind::Text, true},
    {"Village", "lblVillage", "txtVillage", Kind::Text, false},
    {"Thaluk", "lblThaluk", "txtThaluk", Kind::Text, false},
    {"District", "lblDistrict", "txtDistrict", Kind::Text, false},
    {"Electrification", "lblEl", "txtEl", Kind::Percent, false},
    {"Plumping", "lblPlumping", "txtPlumping", Kind::Percent, false},
    {"Unforseen", "lblUnforseen", "txtUnforseen", Kind::Percent, true},
    {"PGID", "lblPGID", "cmbPGID", Kind::Id, false},
    {"Plinth", "lblPA", "txtPA", Kind::Measure, false},
    {"BuiltupArea", "lblBA", "txtBA", Kind::Measure, false},
    {"Floors", "lblFloors", "txtFloors", Kind::Measure, false},
    {"EngineerID", "lblEngID", "cmbEngID", Kind::Id, false},
    {"SubTitle", "lblSubTitle", "txtSubTitle", Kind::Text, false},
};

// Every box in kFields is either a TextBox or a ComboBox; anything that is not a TextBox is taken
// as a ComboBox.
QString textOf(const Control& c)
{
    if (auto* t = dynamic_cast<const TextBox*>(&c))
        return t->Text();
    return static_cast<const ComboBox&>(c).Text();
}

void setTextOf(Control& c, const QString& text)
{
    if (auto* t = dynamic_cast<TextBox*>(&c))
        t->setText(text);
    else
        static_cast<ComboBox&>(c).setText(text);
}

// Examples: Id "" gives Null and "C1" gives "C1". Measure "0" gives Null and "120.5" gives 120.5.
// Key and Text fall to the default and store the text itself, so an empty box stores an empty
// text, not Null.
db::Value stored(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Id:
        return text.isEmpty() ? db::Value() : db::Value(text);
    case Kind::Percent:
        return base::val(text);
    case Kind::Measure: {
        const double v = base::val(text);
        return v == 0 ? db::Value() : db::Value(v);
    }
    default:
        return text;
    }
}

// Every list fill walks its table in the order the table holds its rows.
void fillFrom(ComboBox& box, const char* sql)
{
    // One forward pass is all the fill needs.
    db::Recordset rs;
    rs.open(QString::fromLatin1(sql), db::Recordset::ForwardOnly);
    box.Clear();
    for (; !rs.eof(); rs.moveNext())
        box.AddItem(rs.field(0).toString());
}

// Keeps a box's text across the refill of its list.
void refill(ComboBox& box, const char* sql)
{
    const QString text = box.Text();
    fillFrom(box, sql);
    box.setText(text);
}

// The copy of a project, once built, is one of the program's windows.
const QString kCopyWindow = QStringLiteral("frmCopyProjects");

} // namespace

frmProjects::frmProjects() : Form("frmProjects") {}

// The name must be a control made in design; the result of control() is dereferenced without a
// check.
Control& frmProjects::boxOf(const char* name) const
{
    return *control(QString::fromLatin1(name));
}

void frmProjects::design()
{
    setCaption(QStringLiteral("Projects"));
    // Left column: ID, name, date and floors; right column, under "OPTIONAL", the rest.
    constexpr int lLabel = 240, lField = 1560, lWidth = 2640;
    constexpr int rLabel = 4860, rField = 6900, rWidth = 2400, side = 9360, sideW = 375;
    constexpr int h = 315, pitch = 390, top0 = 600;
    // Row n sits at 600 + 390·n, so bottom = r(15) + 315 = 6765 and the buttons sit at 7125. The
    // client size comes to 9975 by 7755.
    auto r = [&](int row) { return top0 + row * pitch; };
    const int bottom = r(15) + h;
    const int buttons = bottom + 360;
    build({
        {lblProjectID, "lblProjectID", QStringLiteral("&Project ID"), {lLabel, r(0) + 30, 1260, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {lField, r(0), lWidth, h}, 1, Sorted},
        {lblPName, "lblPName", QStringLiteral("Project &Name"), {lLabel, r(1) + 30, 1260, 255}, 2},
        {txtPName, "txtPName", {}, {lField, r(1), lWidth, h + 2 * pitch}, 3, MultiLine | VScroll},
        {lbldoe, "lbldoe", QStringLiteral("&Date"), {lLabel, r(4) + 30, 1260, 255}, 4},
        {dtpdoe, "dtpdoe", QStringLiteral("dd MMMM yyyy"), {lField, r(4), lWidth, h}, 5},
        {lblSectionID, "lblSectionID", QStringLiteral("&Floors"), {lLabel, r(5) + 30, 1260, 255}, 6},
        {cmbSectionID, "cmbSectionID", {}, {lField, r(5), lWidth, bottom - r(5)}, 7, CheckStyle},
        {Command1, "Command1", QStringLiteral("..."), {lField + lWidth + 60, r(5), sideW, h}, 8},
        {lblOptional, "lblOptional", QStringLiteral("OPTIONAL"), {rLabel, 240, 2000, 255}, 9},
        {lblSubTitle, "lblSubTitle", QStringLiteral("&Page Title"), {rLabel, r(0) + 30, 1980, 255}, 10},
        {txtSubTitle, "txtSubTitle", {}, {rField, r(0), rWidth, h}, 11},
        {lblPGID, "lblPGID", QStringLiteral("Project &Group ID"), {rLabel, r(1) + 30, 1980, 255}, 12},
        {cmbPGID, "cmbPGID", {}, {rField, r(1), rWidth, h}, 13, Sorted},
        {cmdEl, "cmdEl", QStringLiteral("..."), {side, r(1), sideW, h}, 14},
        {lblCustID, "lblCustID", QStringLiteral("Client &ID"), {rLabel, r(2) + 30, 1980, 255}, 15},
        {cmbCustID, "cmbCustID", {}, {rField, r(2), rWidth, h}, 16, Sorted},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {side, r(2), sideW, h}, 17},
        {lblPTypeID, "lblPTypeID", QStringLiteral("Project &Type ID"), {rLabel, r(3) + 30, 1980, 255}, 18},
        {cmbPTypeID, "cmbPTypeID", {}, {rField, r(3), rWidth, h}, 19, Sorted},
        {cmdElipse1, "cmdElipse1", QStringLiteral("..."), {side, r(3), sideW, h}, 20},
        {lblSyNo, "lblSyNo", QStringLiteral("&Sy. No."), {rLabel, r(4) + 30, 1980, 255}, 21},
        {txtSyNo, "txtSyNo", {}, {rField, r(4), rWidth, h}, 22},
        {lblLocation, "lblLocation", QStringLiteral("&Location"), {rLabel, r(5) + 30, 1980, 255}, 23},
        {cmbLocation, "cmbLocation", {}, {rField, r(5), rWidth, h}, 24, Sorted},
        {lblVillage, "lblVillage", QStringLiteral("&Village/Municipality"), {rLabel, r(6) + 30, 1980, 255}, 25},
        {txtVillage, "txtVillage", {}, {rField, r(6), rWidth, h}, 26},
        {lblThaluk, "lblThaluk", QStringLiteral("&Taluk"), {rLabel, r(7) + 30, 1980, 255}, 27},
        {txtThaluk, "txtThaluk", {}, {rField, r(7), rWidth, h}, 28},
        {lblDistrict, "lblDistrict", QStringLiteral("Dist&rict"), {rLabel, r(8) + 30, 1980, 255}, 29},
        {txtDistrict, "txtDistrict", {}, {rField, r(8), rWidth, h}, 30},
        {lblEl, "lblEl", QStringLiteral("&Electrification %"), {rLabel, r(9) + 30, 1980, 255}, 31},
        {txtEl, "txtEl", {}, {rField, r(9), rWidth, h}, 32},
        {lblPlumping, "lblPlumping", QStringLiteral("&Plumbing %"), {rLabel, r(10) + 30, 1980, 255}, 33},
        {txtPlumping, "txtPlumping", {}, {rField, r(10), rWidth, h}, 34},
        {lblUnforseen, "lblUnforseen", QStringLiteral("Round to &Figure"), {rLabel, r(11) + 30, 1980, 255}, 35},
        {txtUnforseen, "txtUnforseen", QStringLiteral("0"), {rField, r(11), rWidth, h}, 36},
        {lblFloors, "lblFloors", QStringLiteral("No of Floors"), {rLabel, r(12) + 30, 1980, 255}, 37},
        {txtFloors, "txtFloors", {}, {rField, r(12), rWidth, h}, 38},
        {lblPA, "lblPA", QStringLiteral("Plinth Area"), {rLabel, r(13) + 30, 1980, 255}, 39},
        {txtPA, "txtPA", {}, {rField, r(13), rWidth, h}, 40},
        {lblBA, "lblBA", QStringLiteral("Builtup Area"), {rLabel, r(14) + 30, 1980, 255}, 41},
        {txtBA, "txtBA", {}, {rField, r(14), rWidth, h}, 42},
        {lblEngID, "lblEngID", QStringLiteral("Prepared By"), {rLabel, r(15) + 30, 1980, 255}, 43},
        {cmbEngID, "cmbEngID", {}, {rField, r(15), rWidth, h}, 44, Sorted},
        {cmdEE, "cmdEE", QStringLiteral("..."), {side, r(15), sideW, h}, 45},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {240, buttons, 1335, 390}, 46},
        {cmdSections, "cmdSections", QStringLiteral("&Details"), {1695, buttons, 1335, 390}, 47, Disabled},
        {cmdCopy, "cmdCopy", QStringLiteral("&Copy .."), {3150, buttons, 1335, 390}, 48},
        {cmdNotes, "cmdNotes", QStringLiteral("&Notes.."), {4605, buttons, 1335, 390}, 49},
        {cmdDel, "cmdDel", QStringLiteral("&Delete"), {6060, buttons, 1335, 390}, 50},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {7515, buttons, 1335, 390}, 51, Cancel},
    });
    setClientSize(side + sideW + 240, buttons + 390 + 240);
    // Short fields take at most 50 characters, and the project name takes 250.
    for (TextBox* t : {&txtSubTitle, &txtSyNo, &txtVillage, &txtThaluk, &txtDistrict, &txtEl, &txtPlumping,
                       &txtUnforseen, &txtFloors, &txtPA, &txtBA})
        t->setMaxLength(50);
    txtPName.setMaxLength(250);

    cmbProjectID.Click = on(&frmProjects::cmbProjectID_Click);
    cmbProjectID.KeyPress = on(&frmProjects::cmbProjectID_KeyPress);
    cmbProjectID.KeyUp = on(&frmProjects::cmbProjectID_KeyUp);
    cmbProjectID.LostFocus = on(&frmProjects::cmbProjectID_LostFocus);
    // Customer IDs are upper-cased as they are typed and then matched against the list.
    cmbCustID.KeyPress = [](int& key) {
        keyUpper(key);
        comboMatch(key);
    };
    for (ComboBox* c : {&cmbPGID, &cmbPTypeID, &cmbEngID})
        c->KeyPress = [](int& key) { comboMatch(key); };
    // These Change events go through keepListed, so values read from a stored row are left as
    // stored.
    for (ComboBox* c : {&cmbCustID, &cmbPGID, &cmbPTypeID, &cmbEngID})
        c->Change = [this, c] { keepListed(*c); };
    cmbLocation.KeyPress = [](int& key) {
        keyAlphaNum(key);
        comboComplete(key);
    };
    for (TextBox* t : {&txtVillage, &txtThaluk, &txtDistrict})
        t->KeyPress = [](int& key) { keyAlphaNum(key); };
    // Percent and measure boxes take only numeric keys.
    for (TextBox* t : {&txtEl, &txtPlumping, &txtUnforseen, &txtFloors, &txtPA, &txtBA})
        t->KeyPress = [](int& key) { keyNumeric(key); };

    cmdOK.Click = on(&frmProjects::cmdOK_Click);
    cmdSections.Click = on(&frmProjects::cmdSections_Click);
    cmdDel.Click = on(&frmProjects::cmdDel_Click);
    cmdCancel.Click = on(&frmProjects::cmdCancel_Click);
    cmdElipse.Click = on(&frmProjects::cmdElipse_Click);
    cmdElipse1.Click = on(&frmProjects::cmdElipse1_Click);
    cmdEl.Click = on(&frmProjects::cmdEl_Click);
    cmdEE.Click = on(&frmProjects::cmdEE_Click);
    Command1.Click = on(&frmProjects::Command1_Click);
    cmdNotes.Click = on(&frmProjects::cmdNotes_Click);
    cmdCopy.Click = on(&frmProjects::cmdCopy_Click);
}

// ---- fills --------------------------------------------------------------------------

void frmProjects::prjFill()
{
    fillFrom(cmbProjectID, "select [ProjectID] from [Projects] order by rowid");
}

void frmProjects::prjGFill()
{
    refill(cmbPGID, "select [PGID] from [Project Groups] order by rowid");
}

void frmProjects::custFill()
{
    fillFrom(cmbCustID, "select [CustomerID] from [Customers] order by rowid");
}

void frmProjects::typeFill()
{
    fillFrom(cmbPTypeID, "select [TypeID] from [Project Types] order by rowid");
}

void frmProjects::engFill()
{
    fillFrom(cmbEngID, "select [EngineerID] from [Engineers] order by rowid");
}

void frmProjects::matlabFill()
{
    const QString id = cmbProjectID.Text();
    // Copies the master rates of materials, labours and machines into the project's own lists.
    // Only entries the project does not yet have are added, so a rate edited for the project
    // survives a rerun. For example, if Materials holds M1 and M2 and the project already has M1,
    // only M2 is added, at its master rate. The ID is bound twice: once as the new row's ID and
    // once in the not-exists test. All three inserts commit together or not at all.
    db::Transaction t;
    gConn.execute(QStringLiteral("insert into [PMaterials] ([ProjectID], [MaterialID], [Rate]) "
                                 "select ?, M.[MaterialID], M.[Rate] from [Materials] M where not exists "
                                 "(select 1 from [PMaterials] P where P.[ProjectID] = ? and P.[MaterialID] = M.[MaterialID]) "
                                 "order by M.rowid"),
                  {id, id});
    gConn.execute(QStringLiteral("insert into [PLabours] ([ProjectID], [LabourID], [Wage]) "
                                 "select ?, L.[LabourID], L.[Wage] from [Labours] L where not exists "
                                 "(select 1 from [PLabours] P where P.[ProjectID] = ? and P.[LabourID] = L.[LabourID]) "
                                 "order by L.rowid"),
                  {id, id});
    gConn.execute(QStringLiteral("insert into [PMachines] ([ProjectID], [MID], [Rate]) "
                                 "select ?, M.[MID], M.[Rate] from [Machines] M where not exists "
                                 "(select 1 from [PMachines] P where P.[ProjectID] = ? and P.[MID] = M.[MID]) "
                                 "order by M.rowid"),
                  {id, id});
    t.commit();
}

void frmProjects::sectFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [SectionID], [SectionName] from [Sections] order by rowid"),
            db::Recordset::ForwardOnly);
    cmbSectionID.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        cmbSectionID.AddItem(rs.field("SectionName").toString());
        // The item data holds SectionID, the floor number, while the list shows the floor name;
        // two floors with the same name stay apart by their numbers.
        cmbSectionID.setItemData(cmbSectionID.NewIndex(), long(rs.field("SectionID").toLongLong()));
    }
}

void frmProjects::sectSel()
{
    // By the item's floor number, so that two floors of one name are told apart.
    std::set<long long> has;
    db::Recordset rs;
    rs.open(QStringLiteral("select [SectionID] from [Project Sections] where [ProjectID] = ?"),
            {cmbProjectID.Text()}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        has.insert(rs.field(0).toLongLong());
    // Items whose floor number is stored for the project are ticked, and all others are unticked.
    // An unknown ID unticks every item.
    for (int i = 0; i < cmbSectionID.ListCount(); ++i)
        cmbSectionID.setSelected(i, has.count(cmbSectionID.ItemData(i)) != 0);
}

void frmProjects::srFill(long sectionID)
{
    projects::srFill(cmbProjectID.Text(), sectionID);
}

// ---- load and activation ----------------------------------------------------------------

void frmProjects::Form_Load()
{
    // A button whose window is not built yet says so.
    const bool copyBuilt = commands::built(kCopyWindow);
    // Copy is enabled only when its window is built, and Delete only with gRightDelete.
    cmdCopy.setEnabled(copyBuilt);
    cmdCopy.setToolTipText(copyBuilt ? QString() : commands::notAvailableText());
    cmdDel.setEnabled(gRightDelete);
    prjFill();
    custFill();
    typeFill();
    prjGFill();
    engFill();
    sectFill();
}

void frmProjects::Form_Activate()
{
    // A master hands back what it showed when it closed; a text that names no stored
    // entry is not taken.
    auto takeBack = [this](ComboBox& box, QString& pick, void (frmProjects::*fill)()) {
        if (pick.isEmpty())
            return;
        const QString shown = box.Text();
        (this->*fill)();
        const int i = box.findExact(pick);
        box.setText(i >= 0 ? box.List(i) : shown);
        pick.clear();
    };
    takeBack(cmbCustID, gPickClient, &frmProjects::custFill);
    takeBack(cmbPGID, gPickProjectGroup, &frmProjects::prjGFill);
    takeBack(cmbPTypeID, gPickProjectType, &frmProjects::typeFill);
    // A floor pick refills the floor list and reticks it from the stored floors, since a refill
    // loses the ticks.
    if (gPickSection != 0) {
        sectFill();
        sectSel();
    }
    refill(cmbEngID, "select [EngineerID] from [Engineers] order by rowid");
    // Without the masters right, the four "..." master buttons are disabled. Command1, which opens
    // the floors master, is not among them.
    if (!gRightMasters)
        for (CommandButton* b : {&cmdElipse1, &cmdElipse, &cmdEl, &cmdEE})
            b->setEnabled(false);
    // The project list is refilled with the shown ID kept, so projects saved elsewhere appear.
    const QString id = cmbProjectID.Text();
    prjFill();
    cmbProjectID.setText(id);
    setBackColor(gBgColor);
}

// ---- showing a project -------------------------------------------------------------------

void frmProjects::cmbProjectID_Click()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Projects] where [ProjectID] = ?"), {cmbProjectID.Text()},
            db::Recordset::ReadOnly);
    const bool found = !rs.eof();
    fromData_ = true;
    // Reset's destructor clears fromData_ on every exit from this method, including an exception
    // while reading fields.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{fromData_};
    for (const Field& f : kFields) {
        if (f.kind == Kind::Key)
            continue; // the box being typed in keeps its text and selection
        if (found)
            setTextOf(boxOf(f.box), rs.field(f.column).toString());
        else if (!f.keptForNewID)
            setTextOf(boxOf(f.box), QString());
    }
    // An unknown ID, or a missing or invalid stored date, shows today's date.
    const QDate doe = found ? rs.field("doe").toDate() : QDate();
    dtpdoe.setValue(doe.isValid() ? doe : Now().date());
    // Details opens only for a project that is stored.
    cmdSections.setEnabled(found);
    rs.close();
    // The floor ticks follow the stored floors of the ID now shown.
    sectSel();
}

void frmProjects::cmbProjectID_KeyPress(int& key)
{
    keyUpper(key);
    comboComplete(key);
}

void frmProjects::cmbProjectID_KeyUp(int&, int)
{
    // Every key release re-reads the row, so the form follows the ID as it is typed.
    cmbProjectID_Click();
}

void frmProjects::cmbProjectID_LostFocus()
{
    cmbProjectID_Click();
}

void frmProjects::keepListed(ComboBox& box)
{
    // A stored project shows its values as they are.
    if (!fromData_)
        comboListed(box);
}

// ---- saving -------------------------------------------------------------------------------

void frmProjects::cmdOK_Click()
{
    save(false);
}

bool frmProjects::save(bool quiet)
{
    const QString id = cmbProjectID.Text();
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("ProjectID can't be blank"));
        cmbProjectID.SetFocus();
        return false;
    }
    if (!idWithoutControls(cmbProjectID))
        return false;
    if (txtPName.Text().isEmpty()) {
        MsgBox(QStringLiteral("Project Name can't be blank"));
        txtPName.SetFocus();
        return false;
    }
    try {
        // Both writes commit together or not at all. A db::Error becomes a message naming the
        // field's label through refusal.
        db::Transaction t;
        writeProject(id);
        writeFloors(id);
        t.commit();
    } catch (const db::Error& e) {
        MsgBox(refusal(e));
        return false;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()));
        return false;
    }
    if (!quiet)
        MsgBox(QStringLiteral("Data Saved.."));
    // The project list is refilled and the ID restored, so a new project shows in the list and
    // Details can open.
    prjFill();
    cmbProjectID.setText(id);
    cmdSections.setEnabled(true);
    return true;
}

void frmProjects::writeProject(const QString& id)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Projects] where [ProjectID] = ?"), {id}, db::Recordset::Editable);
    // With no stored row a new one is added, so the same save both inserts and updates. The Key
    // field writes the ID itself.
    if (rs.eof())
        rs.addNew();
    for (const Field& f : kFields) {
        rs.setField(f.column, stored(f.kind, textOf(boxOf(f.box))));
        // The date is written right after Unforseen to match the column order. An empty date
        // picker stores today's date.
        if (qstrcmp(f.box, "txtUnforseen") == 0) // the date's column comes next
            rs.setField("doe", db::Value(dtpdoe.Value().value_or(Now().date())));
    }
    rs.update();
}

void frmProjects::writeFloors(const QString& id)
{
    // The ticked floors in list order, as one bound value of [floor, name] pairs: one
    // statement adds the floor rows and one the steel rows of them all.
    std::vector<long> floors;
    QJsonArray ticked;
    for (int i = 0; i < cmbSectionID.ListCount(); ++i) {
        if (!cmbSectionID.Selected(i))
            continue;
        floors.push_back(cmbSectionID.ItemData(i));
        ticked.append(QJsonArray{qint64(floors.back()), cmbSectionID.List(i)});
    }
    // Example: ticked floors 1 "FIRST" and 2 "SECOND" are bound as [[1,"FIRST"],[2,"SECOND"]].
    // json_each yields each pair, with ->> 0 as the floor number and ->> 1 as the name. The
    // statement only adds rows: a floor already stored keeps its row and name. srFill then runs
    // for all ticked floors.
    if (!floors.empty()) {
        gConn.execute(QStringLiteral("insert into [Project Sections] ([ProjectID], [SectionID], [SectionName]) "
                                     "select ?, F.[value] ->> 0, F.[value] ->> 1 from json_each(?) F "
                                     "where not exists (select 1 from [Project Sections] P "
                                     "where P.[ProjectID] = ? and P.[SectionID] = F.[value] ->> 0)"),
                      {id, QString::fromUtf8(QJsonDocument(ticked).toJson(QJsonDocument::Compact)), id});
        projects::srFill(id, floors);
    }
    // A project always has a floor: the ground floor when none was ticked.
    gConn.execute(QStringLiteral("insert into [Project Sections] ([ProjectID], [SectionID], [SectionName]) "
                                 "select ?, 0, 'GROUND FLOOR' where not exists (select 1 from [Project Sections] "
                                 "where [ProjectID] = ?)"),
                  {id, id});
}

QString frmProjects::refusal(const db::Error& e) const
{
    // Example: an error naming column "projectname" matches ProjectName regardless of case. The
    // message then uses lblPName's caption through shownCaption. A column not in kFields, or no
    // column at all, gives the plain description.
    const QString column = e.column();
    if (!column.isEmpty())
        for (const Field& f : kFields)
            if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
                return e.describeAs(shownCaption(static_cast<Label&>(boxOf(f.label)).Caption()));
    return e.description();
}

// ---- delete, details, exit ------------------------------------------------------------------

void frmProjects::cmdDel_Click()
{
    const QString id = cmbProjectID.Text();
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("ProjectID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    // Only an answer of Yes deletes.
    if (MsgBox(QStringLiteral("Are You Sure ? You cannot undo this action."), vbYesNo + vbCritical) != vbYes)
        return;
    // The data file's trigger takes every row of the project with it.
    gConn.execute(QStringLiteral("delete from [Projects] where [ProjectID] = ?"), {id});
    MsgBox(QStringLiteral("Project Deleted."));
    // After the delete the list is refilled and the row re-read for the text still in the box.
    // Since the row is gone, every box not kept for a new ID is emptied.
    prjFill();
    cmbProjectID_Click();
}

void frmProjects::cmdSections_Click()
{
    // The hub opens only on a project that is saved as shown.
    if (!save(true))
        return;
    gOpenProjectID = cmbProjectID.Text();
    Unload();
    form<frmPDetails>().showModal();
}

void frmProjects::cmdCancel_Click()
{
    // Clearing the hand-over on exit keeps later windows from taking this ID.
    gOpenProjectID.clear();
    Unload();
}

// ---- the windows it opens ---------------------------------------------------------------------

void frmProjects::cmdElipse_Click()
{
    form<frmCustomers>().showModal();
}

void frmProjects::cmdElipse1_Click()
{
    form<frmType>().showModal();
}

void frmProjects::cmdEl_Click()
{
    form<frmPG>().showModal();
}

void frmProjects::cmdEE_Click()
{
    form<frmEngineers>().showModal();
}

void frmProjects::Command1_Click()
{
    form<frmSections>().showModal();
}

void frmProjects::cmdNotes_Click()
{
    form<frmPNotes>().showModal();
}

void frmProjects::cmdCopy_Click()
{
    // The window is opened by its name through commands; Form_Load enables the button only when
    // commands::built reports that name as built.
    commands::openWindow(kCopyWindow);
}
