/*
 * Keeps the concrete members of a floor, one grid row each of type, description, L, B, H, Nos and
 * volume, and their bar schedules in PSA, PSB and PSC. Choosing a type fills the description from
 * the Concretes master. Then, by the type's entry kind, it opens a sizing dialog, renames the size
 * labels for stairs or puts in the main wall's length and breadth. The floor's own save, copy to
 * the floors above, deletes and bar-schedule opening replace the list's plain handlers. Saves go
 * through writeMembers inside a transaction, which can also derive the ceiling rows. The bar
 * schedule window opens on the next mouse move after mnuSt has stored the members.
 */
#include "components/frmPConcretes.h"

#include "components/MemberTypes.h"
#include "components/Presets.h"
#include "components/frmCyl.h"
#include "components/frmEdConcretes.h"
#include "components/frmTrp.h"
#include "components/frmTrp1.h"
#include "components/frmTrp2.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmConcretes.h"
#include "steel/frmPS.h"

using namespace ui;
using namespace components;
using base::numText;
using base::val;

namespace {

// The bar schedule tables of a floor's members.
const char* const barTables[] = {"PSA", "PSB", "PSC"};

} // namespace

// The columns pair stored fields with grid columns; the type is read as a whole number and the
// description as text.
frmPConcretes::frmPConcretes()
    : PerFloorList("frmPConcretes",
                   {
                       .caption = QStringLiteral("Project Concretes"),
                       .table = QStringLiteral("Project Concretes"),
                       .format = memberFormat(),
                       .widths = {700, 1000, 1000, 1000, 1000, 1000, 1000},
                       .gridWidth = 7000,
                       .gridTop = 1800,
                       .lineColumn = {},
                       .order = QStringLiteral("StructureID], [Desc"),
                       .columns = {{"StructureID", colType, Kind::Whole},
                                   {"Desc", colDesc, Kind::Text},
                                   {"L", colL},
                                   {"B", colB},
                                   {"H", colH},
                                   {"Nos", colNos},
                                   {"Volume", colVolume}},
                       .insertAtCurrent = true,
                       .projectBlank = QStringLiteral("invalid Project ID"),
                       .floorBlank = QStringLiteral("Invalid Floor ID"),
                       .steels = true,
                   })
{
    // The type list matches as typed; the three size lists and Nos take numeric keys only.
    matchKeys(cmbStructureID);
    for (Control* c : std::initializer_list<Control*>{&cmbL, &cmbB, &cmbH, &txtNos})
        numericKeys(*c);
    cmbStructureID.Click = on(&frmPConcretes::cmbStructureID_Click);
    cmdElipse.Click = on(&frmPConcretes::cmdElipse_Click);
    // the floor's own save, deletes and copy replace the list's plain ones
    cmdOK.Click = on(&frmPConcretes::cmdOK_Click);
    mnuDel.Click = on(&frmPConcretes::mnuDel_Click);
    mnuDelAll.Click = on(&frmPConcretes::mnuDelAll_Click);
    mnuSt.Click = on(&frmPConcretes::mnuSt_Click);
    mnuCT.Click = on(&frmPConcretes::mnuCT_Click);
    // Mouse moves over the grid, like those over the form, open a pending bar schedule.
    grd.MouseMove = on(&frmPConcretes::grd_MouseMove);
}

void frmPConcretes::designEntry()
{
    constexpr int h = 315, lo = 30, lh = 255, r1 = 660, r2 = 1080;
    build({
        {Label3, "Label3", QStringLiteral("&Structure"), {120, r1 + lo, 1000, lh}, 10},
        {cmbStructureID, "cmbStructureID", {}, {1200, r1, 2400, h}, 11, Sorted},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {3660, r1, 400, h}, 12},
        {Label4, "Label4", QStringLiteral("&Description"), {4140, r1 + lo, 1150, lh}, 13},
        {txtDesc, "txtDesc", {}, {5340, r1, 1780, h}, 14, 0,
         QStringLiteral("Give unique description so that it can be identified later.Eg: Beam A,Beam B,etc.")},
        {Label6, "Label6", QStringLiteral("&L"), {120, r2 + lo, 600, lh}, 15},
        {cmbL, "cmbL", {}, {720, r2, 1000, h}, 16, Sorted},
        {Label9, "Label9", QStringLiteral("&B"), {1860, r2 + lo, 600, lh}, 17},
        {cmbB, "cmbB", {}, {2460, r2, 1000, h}, 18, Sorted},
        {Label10, "Label10", QStringLiteral("&H"), {3600, r2 + lo, 600, lh}, 19},
        {cmbH, "cmbH", {}, {4200, r2, 1000, h}, 20, Sorted},
        {Label7, "Label7", QStringLiteral("&Nos"), {5340, r2 + lo, 600, lh}, 21},
        {txtNos, "txtNos", QStringLiteral("1"), {5940, r2, 700, h}, 22, AlignRight},
    });
    // All three size lists offer the same preset sizes.
    for (ComboBox* box : {&cmbL, &cmbB, &cmbH})
        box->AddItems(memberSizes());
}

// ---- lists ----------------------------------------------------------------------------

void frmPConcretes::concFill()
{
    fillNames(cmbStructureID, QStringLiteral("Concretes"), QStringLiteral("StructureID"));
}

void frmPConcretes::memberLoad()
{
    // the bar schedule reads its member from this window while it is loaded
    steel::setMemberSource([]() -> steel::MemberSource* {
        // The source is looked up on every call and is null unless this window exists and is
        // loaded, so a closed window is never handed out.
        frmPConcretes* f = ui::existing<frmPConcretes>();
        return f && f->loaded() ? f : nullptr;
    });
    concFill();
    // A name left over from earlier is dropped when the window loads.
    gPickConcrete.clear();
}

void frmPConcretes::memberActivate()
{
    if (!gPickConcrete.isEmpty()) {
        // The picked name is typed again, its last character through the type-ahead,
        // so that it selects the first type it begins.
        const QString name = gPickConcrete;
        concFill();
        cmbStructureID.SetFocus();
        // Example: for Beam the box gets Bea with the caret at 3, and comboMatch receives m.
        cmbStructureID.setText(name.left(name.size() - 1));
        cmbStructureID.setSelStart(int(name.size() - 1));
        int key = name.back().unicode();
        comboMatch(key);
        gPickConcrete.clear();
    }
    // Without rights to the masters, the ellipsis that opens the Concretes master is disabled.
    if (!gRightMasters)
        cmdElipse.setEnabled(false);
}

void frmPConcretes::floorChosen()
{
    grdFill();
    // The grid is filled before the wall sizes are offered for the chosen floor.
    popCL();
}

void frmPConcretes::popCL()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [MWL], [SWL], [MWB] from [Project Sections] where [ProjectID] = ? and [SectionID] = ?"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    // A floor with no section row adds nothing and leaves the kept wall sizes as they were.
    if (rs.eof())
        return;
    // the list keeps what earlier floors offered
    cmbL.AddItem(storedNumber(rs.field(0)));
    cmbL.AddItem(storedNumber(rs.field(1)));
    // The main wall's length and breadth are kept for the wall-preset types.
    mainWallLength_ = storedNumber(rs.field(0));
    mainWallBreadth_ = storedNumber(rs.field(2));
}

long frmPConcretes::chosenType() const
{
    const int i = cmbStructureID.ListIndex();
    // 0 stands for nothing chosen from the list.
    return i < 0 ? 0 : cmbStructureID.ItemData(i);
}

// ---- choosing a type ------------------------------------------------------------------

void frmPConcretes::cmbStructureID_Click()
{
    // The plain labels come back first, since a stair type renames them.
    Label7.setCaption(QStringLiteral("&Nos"));
    Label6.setCaption(QStringLiteral("&L"));
    Label9.setCaption(QStringLiteral("&B"));
    Label10.setCaption(QStringLiteral("&H"));
    // Text that matches no item is cleared and nothing else is done.
    if (cmbStructureID.ListIndex() < 0) {
        cmbStructureID.setText(QString());
        return;
    }
    const long n = chosenType();
    db::Recordset rs;
    rs.open(QStringLiteral("select [Desc] from [Concretes] where [StructureID] = ?"), {n}, db::Recordset::ForwardOnly);
    if (!rs.eof())
        txtDesc.setText(base::properCase(rs.field(0).toString()));
    rs.close();
    // Footings, strips, round members and sloped roofs are sized in a modal dialog; hand entry
    // changes nothing.
    switch (memberType(n).entry) {
    case MemberEntry::Footing: form<frmTrp>().showModal(); break;
    case MemberEntry::Strip: form<frmTrp1>().showModal(); break;
    case MemberEntry::Round: {
        frmCyl& c = form<frmCyl>();
        c.txtDesc.setText(txtDesc.Text());
        c.showModal();
        break;
    }
    case MemberEntry::Stairs:
        Label7.setCaption(QStringLiteral("Nos/2"));
        Label6.setCaption(QStringLiteral("Width"));
        Label9.setCaption(QStringLiteral("Tread"));
        Label10.setCaption(QStringLiteral("Rise"));
        break;
    case MemberEntry::SlopedRoof: form<frmTrp2>().showModal(); break;
    case MemberEntry::WallPresets:
        // The kept main wall length and breadth are put in as the member's L and B.
        cmbL.setText(mainWallLength_);
        cmbB.setText(mainWallBreadth_);
        break;
    case MemberEntry::Hand: break;
    }
}

void frmPConcretes::cmdElipse_Click()
{
    form<frmConcretes>().showModal();
}

// ---- the entry row ----------------------------------------------------------------

std::vector<PerFloorList::Check> frmPConcretes::entryChecks()
{
    // Each check is listed with its message and box; the first also clears a typed type name when
    // it fails.
    return {
        {[this] { return cmbStructureID.ListIndex() >= 0; }, QStringLiteral("Please select the Structure once again."),
         &cmbStructureID, [this] { cmbStructureID.setText(QString()); }},
        {[this] { return !txtDesc.Text().isEmpty(); }, QStringLiteral("Description can't be blank"), &txtDesc},
        {[this] { return !MemberList(grd).descriptionTaken(txtDesc.Text()); },
         QStringLiteral("Give unique description so that it can be identified."), nullptr},
        {[this] { return val(cmbL.Text()) != 0; }, QStringLiteral("Length can't be zero"), &cmbL},
        {[this] { return val(cmbB.Text()) != 0; }, QStringLiteral("Bredth can't be zero"), &cmbB},
        {[this] { return val(cmbH.Text()) != 0; }, QStringLiteral("Height can't be zero"), &cmbH},
        {[this] { return val(txtNos.Text()) != 0; }, QStringLiteral("Nos can't be zero"), &txtNos},
    };
}

QString frmPConcretes::entryLine()
{
    // The type is kept for entryAdded, which reads it rather than the list.
    addedType_ = chosenType();
    // The volume comes from MemberList::volume, with L, B, H and Nos as val reads them.
    const double v =
        MemberList::volume(val(cmbL.Text()), val(cmbB.Text()), val(cmbH.Text()), val(txtNos.Text()));
    return QStringList{QString::number(addedType_), txtDesc.Text(), cmbL.Text(), cmbB.Text(),
                       cmbH.Text(),                 txtNos.Text(),  numText(v)}
        .join(QLatin1Char('\t'));
}

void frmPConcretes::entryAdded()
{
    // a stair's waist slab goes before the last row wherever the stair went
    if (memberType(addedType_).entry == MemberEntry::Stairs) {
        MemberList list(grd);
        list.insertWaistSlab(addedType_, boxes(), list.endRow());
    }
}

// ---- Edit -----------------------------------------------------------------------------

void frmPConcretes::openEditor(int row)
{
    const QString srow = QString::number(row);
    auto cell = [&](int c) { return grd.TextMatrix(row, c); };
    // The entry kind is looked up from the whole-number type in the row's type column.
    switch (memberType(base::toWhole(val(cell(colType)))).entry) {
    // The footing, strip and sloped roof dialogs get only the row number (the last one also the
    // volume).
    case MemberEntry::Footing: {
        frmTrp& d = form<frmTrp>();
        d.lblSrow.setCaption(srow);
        d.showModal();
        return;
    }
    case MemberEntry::Strip: {
        frmTrp1& d = form<frmTrp1>();
        d.lblSrow.setCaption(srow);
        d.showModal();
        return;
    }
    case MemberEntry::Round: {
        frmCyl& d = form<frmCyl>();
        d.lblSrow.setCaption(srow);
        d.txtDesc.setText(cell(colDesc));
        d.txtR.setText(cell(colB)); // a round member keeps its radius in B
        d.txtH.setText(cell(colH));
        d.txtNos.setText(cell(colNos));
        d.showModal();
        return;
    }
    case MemberEntry::SlopedRoof: {
        frmTrp2& d = form<frmTrp2>();
        d.lblSrow.setCaption(srow);
        d.txtVolume.setText(cell(colVolume));
        d.showModal();
        return;
    }
    case MemberEntry::Stairs:
    case MemberEntry::WallPresets:
    case MemberEntry::Hand: break;
    }
    // Stairs, wall presets and hand-entered members all open the general row editor.
    frmEdConcretes& e = form<frmEdConcretes>();
    // A stair's row is shown with the stair labels: Nos/2, Width, Tread and Rise.
    if (memberType(base::toWhole(val(cell(colType)))).entry == MemberEntry::Stairs) {
        e.Label7.setCaption(QStringLiteral("Nos/2"));
        e.Label1.setCaption(QStringLiteral("Width"));
        e.Label2.setCaption(QStringLiteral("Tread"));
        e.Label4.setCaption(QStringLiteral("Rise"));
    }
    e.lblSrow.setCaption(srow);
    e.txtDesc.setText(cell(colDesc));
    e.cmbL.setText(cell(colL));
    e.cmbB.setText(cell(colB));
    e.cmbH.setText(cell(colH));
    e.txtNos.setText(cell(colNos));
    e.showModal();
}

// ---- writing the floors ---------------------------------------------------------------

void frmPConcretes::writeMembers(const std::vector<double>& floors, bool andAbove, bool ceilings)
{
    // With no floors, nothing is deleted or written.
    if (floors.empty())
        return;
    const QString project = cmbProjectID.Text();
    // The delete covers floors.front() and, with andAbove, every higher section, so floors below
    // the first entry keep their rows.
    const QString scope = andAbove ? QStringLiteral(">=") : QStringLiteral("=");
    QStringList tables{QStringLiteral("Project Concretes")};
    if (ceilings)
        tables << QStringLiteral("Project Ceilings");
    // When ceilings is set, the floor's stored ceiling rows are all removed as well, to be
    // replaced by those derived below.
    for (const QString& table : tables)
        gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] %2 ?").arg(table, scope),
                      {project, floors.front()});

    struct Row {
        int line;
        long type;
        QString desc;
        double l, b, h, nos, volume;
    };
    std::vector<Row> rows;
    // The grid is read once, and the same rows go to every floor.
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        if (isEmptyLine(r))
            continue;
        // The grid row number is kept as the ceiling's CeilID.
        rows.push_back({r, base::toWhole(val(grd.TextMatrix(r, colType))), grd.TextMatrix(r, colDesc),
                        val(grd.TextMatrix(r, colL)), val(grd.TextMatrix(r, colB)), val(grd.TextMatrix(r, colH)),
                        val(grd.TextMatrix(r, colNos)), val(grd.TextMatrix(r, colVolume))});
    }
    const QString member = QStringLiteral(
        "insert into [Project Concretes] ([ProjectID], [SectionID], [StructureID], [Desc], [L], [B], [H], [Nos], "
        "[Volume]) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString sized = QStringLiteral(
        "insert into [Project Ceilings] ([ProjectID], [SectionID], [CeilID], [CeilDesc], [L], [B], [Nos], [Area]) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)");
    const QString unsized = QStringLiteral(
        "insert into [Project Ceilings] ([ProjectID], [SectionID], [CeilID], [CeilDesc], [Nos], [Area]) "
        "values (?, ?, ?, ?, ?, ?)");
    for (double floor : floors) {
        for (const Row& m : rows)
            gConn.execute(member, {project, floor, m.type, m.desc, m.l, m.b, m.h, m.nos, m.volume});
        for (const Row& m : rows) {
            if (!ceilings)
                break;
            // ceilingOf gives no result for a member without a ceiling, and that member is
            // skipped.
            const auto c = ceilingOf(m.type, m.l, m.b, m.h, m.nos);
            if (!c)
                continue;
            // When L is given, the ceiling row gets L and B; otherwise only Nos and the area are
            // stored.
            if (c->l)
                gConn.execute(sized, {project, floor, m.line, m.desc, *c->l, *c->b, c->nos, c->area});
            else
                gConn.execute(unsized, {project, floor, m.line, m.desc, c->nos, c->area});
        }
    }
}

void frmPConcretes::cmdOK_Click()
{
    // Nothing is saved unless floorGiven accepts the chosen floor.
    if (!floorGiven())
        return;
    try {
        db::Transaction trans;
        // The commit is reached only when every delete and insert has run.
        writeMembers({floorNumber()}, false);
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

void frmPConcretes::mnuCT_Click()
{
    if (!floorGiven())
        return;
    // first is the current floor's place in the section list, and last is the top floor's.
    const int first = cmbSectionID.ListIndex();
    const int last = cmbSectionID.ListCount() - 1;
    // There is no copy when no floor is chosen or the current one is last in the list.
    if (first < 0 || first >= last)
        return;
    if (MsgBox(config().copyQuestion, vbYesNo + vbInformation) != vbYes)
        return;
    try {
        db::Transaction trans;
        const QString project = cmbProjectID.Text();
        const double current = floorNumber();
        std::vector<double> floors;
        for (int i = first; i <= last; ++i)
            floors.push_back(val(cmbSectionID.List(i)));
        // The current floor and every one above are replaced with the grid's members.
        writeMembers(floors, true);
        // the floor's stored bar schedules, not the grid, go to every floor above
        for (const char* table : barTables) {
            const QString name = QLatin1String(table);
            // Bar rows above the current floor are deleted, then the current floor's rows are
            // copied once to each higher floor; i starts at 1 to skip the current one.
            gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] > ?").arg(name),
                          {project, current});
            for (size_t i = 1; i < floors.size(); ++i)
                db::copyRows(gConn, name, {{QStringLiteral("SectionID"), floors[i]}},
                             QStringLiteral("[ProjectID] = ? and [SectionID] = ?"), {project, current});
        }
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

// ---- the grid menu ------------------------------------------------------------------

void frmPConcretes::mnuDel_Click()
{
    const int row = grd.Row();
    // Header rows and empty rows are ignored.
    if (row < grd.FixedRows() || isEmptyLine(row))
        return;
    try {
        db::Transaction trans;
        // Only the member's bar schedules, matched by type and description, are deleted from the
        // database; the member leaves the grid but stays stored until a save rewrites the floor.
        for (const char* table : barTables)
            gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] = ? and "
                                         "[StructureID] = ? and [Desc] = ?")
                              .arg(QLatin1String(table)),
                          {cmbProjectID.Text(), floorNumber(), val(grd.TextMatrix(row, colType)),
                           grd.TextMatrix(row, colDesc)});
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // The grid row goes only after the deletes are committed; a failure leaves it in place.
    MemberList(grd).removeRow(row);
    MsgBox(QStringLiteral("Deleted."));
}

void frmPConcretes::mnuDelAll_Click()
{
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) != vbYes)
        return;
    try {
        db::Transaction trans;
        // Every bar schedule of the floor is deleted; the stored members stay until the next save.
        for (const char* table : barTables)
            gConn.execute(
                QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] = ?").arg(QLatin1String(table)),
                {cmbProjectID.Text(), floorNumber()});
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    grdClear();
    MsgBox(QStringLiteral("Deleted"));
}

void frmPConcretes::mnuSt_Click()
{
    const int row = grd.Row();
    if (row < grd.FixedRows() || isEmptyLine(row))
        return;
    try {
        db::Transaction trans;
        // The members are stored first, without touching the floor's ceiling rows.
        writeMembers({floorNumber()}, false, false);
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // The bar schedule is not opened here; the flag defers it to the next mouse move over the form
    // or the grid.
    steelPending = true;
}

void frmPConcretes::openSteels()
{
    if (!steelPending)
        return;
    // The flag is cleared before the modal dialog, so each mnuSt opens it once.
    steelPending = false;
    frmPS& s = form<frmPS>();
    // The bar schedule gets the current grid row through lblrow's caption.
    s.lblrow.setCaption(QString::number(grd.Row()));
    s.showModal();
}

void frmPConcretes::Form_MouseMove(int, int, float, float)
{
    openSteels();
}

void frmPConcretes::grd_MouseMove(int, int, float, float)
{
    openSteels();
}
