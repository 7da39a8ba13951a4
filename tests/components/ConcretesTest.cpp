// The concrete members of a floor: the entry row with its presets and stairs, the save
// with the ceilings the members leave, the grid menu (Edit by type, Insert, Delete with
// the member's bar lines, Steels), Copy To the following floors, and the four volume
// calculators writing their row.
#include "PerFloorFixture.h"

#include "components/frmCyl.h"
#include "components/frmEdConcretes.h"
#include "components/frmPConcretes.h"
#include "components/frmTrp.h"
#include "components/frmTrp1.h"
#include "components/frmTrp2.h"
#include "core/ui/Runtime.h"
#include "steel/frmPS.h"

using namespace ui;

// Exercises a floor's concrete-members form. Members go in through the entry row or through
// dialogs chosen by type, and the save writes them to the grid's floor together with the ceilings
// they leave. The fixture gives P1 floors 0 to 3 and P2 floor 1, and registers the member types
// the tests pick. Helpers fill and add the entry row, insert bar lines, and read members and
// ceilings back as text. Dialogs are answered by handlers registered on the runtime before the
// click or menu item that opens them, and message boxes are answered by the lists passed to
// `menu`.
class Concretes : public PerFloorTest {
protected:
    void SetUp() override
    {
        PerFloorTest::SetUp();
        addProject("P1", {0, 1, 2, 3});
        addProject("P2", {1});
        for (int t : {100, 175, 190, 201, 301, 401, 451, 500, 630, 650, 660, 750, 760, 800, 801, 802, 900})
            addMaster("Concretes", "StructureID", t, QStringLiteral("TYPE %1").arg(t));
    }

    static QString typeName(int t) { return QStringLiteral("Type %1").arg(t); }

    frmPConcretes& openFloor(const QString& floor = "1")
    {
        auto& f = open<frmPConcretes>("P1", floor);
        f.popCL();
        return f;
    }
    // A member typed into the entry row and added with the add button.
    void add(frmPConcretes& f, int type, const QString& desc, const QString& l, const QString& b, const QString& h,
             const QString& nos)
    {
        choose(f.cmbStructureID, typeName(type));
        retype(f.txtDesc, desc);
        retype(f.cmbL, l);
        retype(f.cmbB, b);
        retype(f.cmbH, h);
        retype(f.txtNos, nos);
        click(f.Command1);
    }
    static void barLine(const char* table, const QString& project, int floor, int type, const QString& desc, int id)
    {
        insert(table, {{"ProjectID", project}, {"SectionID", floor}, {"StructureID", type}, {"Desc", desc}, {"ID", id}});
    }
    static QString ceilings(const QString& project = "P1", int floor = 1)
    {
        // L and B are rounded to six places so that floating-point noise does not change the
        // compared text.
        return rows("select [CeilID], [CeilDesc], round([L], 6), round([B], 6), [Nos], [Area] from [Project Ceilings] "
                    "where [ProjectID] = ? and [SectionID] = ? order by [CeilID]",
                    {project, floor});
    }
    static QString members(const QString& project = "P1", int floor = 1)
    {
        // Ordering by type and then description keeps the text independent of grid order.
        return rows("select [StructureID], [Desc], [L], [B], [H], [Nos], [Volume] from [Project Concretes] "
                    "where [ProjectID] = ? and [SectionID] = ? order by [StructureID], [Desc]",
                    {project, floor});
    }
    static void moveMouse(frmPConcretes& f)
    {
        ui::dispatch(&f, [&] { f.grd.MouseMove(0, 0, 10, 10); });
    }
};

TEST_F(Concretes, SavingWritesTheMembersAndTheCeilingsTheyLeave)
{
    auto& f = openFloor();
    add(f, 301, "Lintel", "2", "0.23", "0.15", "1");
    add(f, 401, "Slab", "4", "3", "0.12", "1");
    add(f, 451, "Beam A", "4", "0.23", "0.45", "2");
    add(f, 630, "Fin", "3", "0.1", "0.6", "1");
    add(f, 900, "Misc", "1", "1", "1", "3");
    add(f, 451, "beam a", "1", "1", "1", "1"); // another letter case is another member
    runtime.expectMessage("Give unique description so that it can be identified.");
    add(f, 451, "Beam A", "1", "1", "1", "1");
    // The header, six members and the trailing entry row make 8 rows, because the second "Beam A"
    // was refused.
    EXPECT_EQ(f.grd.Rows(), 8);
    save(f);
    EXPECT_EQ(count("Project Concretes"), 6);
    // The volume 2 × 0.23 × 0.15 × 1 = 0.069 is stored as 0.07.
    EXPECT_EQ(members().split(';').first(), "301|Lintel|2|0.23|0.15|1|0.07");
    // CeilID is the grid row: the lintel of row 1 leaves none; 850 and above keep L and B at 0
    EXPECT_EQ(ceilings(), "2|Slab|4|3|1|12;3|Beam A|4|0.91|2|7.28;4|Fin|3|1.2|1|3.6;5|Misc|0|0|3|0;"
                          "6|beam a|1|3|1|3");

    // an emptied grid leaves the floor without members or ceilings
    menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
    save(f);
    EXPECT_EQ(count("Project Concretes"), 0);
    EXPECT_EQ(count("Project Ceilings"), 0);
}

TEST_F(Concretes, SavingNeedsAProjectAndAFloorAndAFailureLeavesTheFloorAsItWas)
{
    addMember("P1", 1, 401, "Old", 1, 1, 1, 1);
    auto& f = openFloor();
    add(f, 401, "New", "1", "1", "1", "1");
    struct Case {
        const char* project;
        const char* floor;
        const char* message;
        Control* focus;
    } cases[] = {{"", "1", "invalid Project ID", &f.cmbProjectID}, {"P1", "", "Invalid Floor ID", &f.cmbSectionID}};
    for (const Case& c : cases) {
        f.cmbProjectID.setText(c.project);
        f.cmbSectionID.setText(c.floor);
        runtime.expectMessage(c.message);
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), c.focus) << c.message;
    }
    f.cmbProjectID.setText("P1");
    f.cmbSectionID.setText("1");
    // The forced ceiling failure undoes the member write as well, so the floor still holds only
    // Old with its null volume.
    failWhen("Project Ceilings", "new.[CeilDesc] = 'New'");
    runtime.expectMessageContaining("Forced failure");
    click(f.cmdOK);
    EXPECT_EQ(members(), "401|Old|1|1|1|1|<null>");
}

TEST_F(Concretes, TheEntryRowChecksInOrderAndChangesNothingOnAFailure)
{
    auto& f = openFloor();
    runtime.expectMessage("Please select the Structure once again.");
    click(f.Command1);
    choose(f.cmbStructureID, typeName(401));
    EXPECT_EQ(f.txtDesc.Text(), "Type 401");
    struct Case {
        const char* l;
        const char* b;
        const char* h;
        const char* nos;
        const char* message;
        Control* focus;
    } cases[] = {
        {"0", "1", "1", "1", "Length can't be zero", &f.cmbL},  {"1", "x", "1", "1", "Bredth can't be zero", &f.cmbB},
        {"1", "1", "0", "1", "Height can't be zero", &f.cmbH},  {"1", "1", "1", "", "Nos can't be zero", &f.txtNos},
    };
    // Each case breaks one box, checked in the order L, B, H, Nos. A non-number such as "x" counts
    // as zero.
    for (const Case& c : cases) {
        f.cmbL.setText(c.l);
        f.cmbB.setText(c.b);
        f.cmbH.setText(c.h);
        f.txtNos.setText(c.nos);
        runtime.expectMessage(c.message);
        click(f.Command1);
        EXPECT_EQ(runtime.focused(), c.focus) << c.message;
    }
    f.txtNos.setText("1");
    f.txtDesc.setText("");
    runtime.expectMessage("Description can't be blank");
    click(f.Command1);
    // Only the header and the entry row remain, so nothing was added.
    EXPECT_EQ(f.grd.Rows(), 2);
    // number boxes take no letters
    retype(f.cmbL, "1a.5.2");
    EXPECT_EQ(f.cmbL.Text(), "1.5.2");
}

TEST_F(Concretes, StairsBringTheirWaistSlabAndWallTypesThePresets)
{
    // These wall lengths and this breadth feed the wall-type presets checked at the end.
    gConn.execute("update [Project Sections] set [MWL] = 12.5, [SWL] = 7, [MWB] = 0.23 where [SectionID] = 1");
    auto& f = openFloor();
    add(f, 660, "Stair", "1.2", "0.3", "0.16", "5");
    EXPECT_EQ(f.Label7.Caption(), "Nos/2");
    EXPECT_EQ(f.Label6.Caption(), "Width");
    EXPECT_EQ(f.Label9.Caption(), "Tread");
    EXPECT_EQ(f.Label10.Caption(), "Rise");
    // The stair volume is 1.2 × 0.3 × 0.16 × 5 = 0.288, shown as 0.29. The waist slab's 3.4 equals
    // √(3² + 1.6²), with 3 = 2 × 5 × 0.3 and 1.6 = 2 × 5 × 0.16. Its volume is 3.4 × 1.2 × 0.1 =
    // 0.41.
    EXPECT_EQ(lines(f.grd), "660|Stair|1.2|0.3|0.16|5|0.29;760|Waist Slabs|3.4|1.2|0.1|1|0.41");
    // Insert at row 1: the stair there, its waist slab before the last row
    choose(f.cmbStructureID, typeName(650));
    retype(f.txtDesc, "Stair 2");
    retype(f.cmbH, "0.15");
    menu(f, 1, "mnuUpdate");
    // With a rise of 0.15, the second waist is √(3² + 1.5²) ≈ 3.354, shown as 3.35.
    EXPECT_EQ(lines(f.grd), "650|Stair 2|1.2|0.3|0.15|5|0.27;660|Stair|1.2|0.3|0.16|5|0.29;"
                            "760|Waist Slabs|3.4|1.2|0.1|1|0.41;750|Waist Slabs|3.35|1.2|0.1|1|0.4");
    save(f);
    // Stairs leave no ceilings. The waist slabs in rows 3 and 4 give 3.4 × 1.2 = 4.08 and 3.35 ×
    // 1.2 = 4.02.
    EXPECT_EQ(ceilings(), "3|Waist Slabs|3.4|1.2|1|4.08;4|Waist Slabs|3.35|1.2|1|4.02");

    choose(f.cmbStructureID, typeName(201));
    EXPECT_EQ(f.Label7.Caption(), "&Nos");
    // A wall type restores the labels and presets L from MWL and B from MWB. An emptied L is
    // preset again when the next wall type is picked.
    EXPECT_EQ(f.cmbL.Text(), "12.5");
    EXPECT_EQ(f.cmbB.Text(), "0.23");
    f.cmbL.setText("");
    choose(f.cmbStructureID, typeName(301));
    EXPECT_EQ(f.cmbL.Text(), "12.5");
    EXPECT_GE(f.cmbL.ListCount(), 23); // the presets and the floor's two wall lengths
}

TEST_F(Concretes, WallTypesOnAFloorWithoutWallsPresetNoLength)
{
    // Floor 7 has no stored section, so there is no wall length to preset and the breadth reads 0.
    auto& f = open<frmPConcretes>("P1", "7");
    f.popCL();
    choose(f.cmbStructureID, typeName(301));
    EXPECT_EQ(f.cmbL.Text(), "");
    EXPECT_EQ(f.cmbB.Text(), "0");
}

TEST_F(Concretes, EditOpensTheDialogOfTheTypeAndTheEditorWritesPlainNumbers)
{
    for (int t : {800, 801, 802, 401, 660, 760})
        addMember("P1", 1, t, QStringLiteral("M%1").arg(t), 1, 1, 1, 1);
    auto& f = openFloor();
    // Type 801 opens the sloped-roof dialog, and every other type here opens the general editor.
    int sloped = 0, editors = 0;
    QStringList captions;
    runtime.onModal<frmTrp2>([&](frmTrp2& d) {
        ++sloped;
        // lblSrow carries the grid row, which is 5 for type 801 in the type order.
        EXPECT_EQ(d.lblSrow.Caption(), "5");
        click(d.cmdCancel);
    });
    runtime.onModal<frmEdConcretes>([&](frmEdConcretes& e) {
        ++editors;
        captions << e.Label7.Caption() + "," + e.Label1.Caption();
        click(e.cmdCancel);
    });
    for (int row = 1; row <= 6; ++row)
        menu(f, row, "mnuEdit");
    EXPECT_EQ(sloped, 1);
    EXPECT_EQ(editors, 5);
    // rows by type: 401, 660 (stairs), 760, 800, 801, 802
    EXPECT_EQ(captions, QStringList({"&Nos,&Length", "Nos/2,Width", "&Nos,&Length", "&Nos,&Length", "&Nos,&Length"}));

    runtime.onModal<frmEdConcretes>([&](frmEdConcretes& e) {
        retype(e.cmbL, "2.5");
        retype(e.cmbB, "0.10");
        retype(e.cmbH, "0.45");
        retype(e.txtNos, "2");
        // A description used by another row is refused, then a zero height is refused. Each
        // refusal keeps the editor open, so the next retype still applies.
        runtime.expectMessage("Give unique description so that it can be identified.");
        retype(e.txtDesc, "M660");
        click(e.cmdOK);
        retype(e.txtDesc, "M401");
        runtime.expectMessage("Height can't be zero");
        retype(e.cmbH, "0");
        click(e.cmdOK);
        retype(e.cmbH, "0.45");
        click(e.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    // 2.5 × 0.1 × 0.45 × 2 = 0.225 is shown as 0.23, and "0.10" is written back as 0.1.
    EXPECT_EQ(lines(f.grd).split(';').first(), "401|M401|2.5|0.1|0.45|2|0.23");
    runtime.onModal<frmEdConcretes>([&](frmEdConcretes& e) {
        retype(e.cmbB, "0.23");
        click(e.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    // With a breadth of 0.23: 2.5 × 0.23 × 0.45 × 2 = 0.5175, shown as 0.52.
    EXPECT_EQ(lines(f.grd).split(';').first(), "401|M401|2.5|0.23|0.45|2|0.52");
}

TEST_F(Concretes, DeleteTakesOnlyThatMembersBarLinesAndSteelsSavesThenOpensTheScheduleOnce)
{
    addMember("P1", 1, 451, "Beam 'A", 4, 0.23, 0.45, 2);
    addMember("P1", 1, 451, "Beam B", 4, 0.23, 0.45, 2);
    for (const char* table : {"PSA", "PSB", "PSC"}) {
        // Each bar table gets a line for the member to delete, one for a sibling on the same
        // floor, and one with the same description under P2. The apostrophe has to survive the
        // delete's match.
        barLine(table, "P1", 1, 451, "Beam 'A", 1);
        barLine(table, "P1", 1, 451, "Beam B", 1);
        barLine(table, "P2", 1, 451, "Beam 'A", 1);
    }
    auto& f = openFloor();
    menu(f, 1, "mnuDel", {{"Deleted.", vbOK}});
    EXPECT_EQ(lines(f.grd), "451|Beam B|4|0.23|0.45|2|");
    for (const char* table : {"PSA", "PSB", "PSC"})
        EXPECT_EQ(rows(QStringLiteral("select [ProjectID], [Desc] from [%1] order by [ProjectID], [Desc]").arg(table)),
                  "P1|Beam B;P2|Beam 'A")
            << table;
    menu(f, 2, "mnuDel"); // the empty last row: nothing

    add(f, 401, "Slab", "4", "3", "0.12", "1");
    QStringList shown;
    runtime.onModal<frmPS>([&](frmPS& s) {
        shown << s.lblrow.Caption();
        s.Unload();
    });
    // Steels saves first. Beam B's empty volume is stored as 0 and the slab's as 4 × 3 × 0.12 =
    // 1.44, and no ceilings are written on this path.
    menu(f, 2, "mnuSt");
    EXPECT_EQ(members(), "401|Slab|4|3|0.12|1|1.44;451|Beam B|4|0.23|0.45|2|0");
    EXPECT_EQ(count("Project Ceilings"), 0);
    EXPECT_TRUE(shown.isEmpty());
    // Moves over the grid do not bring up the bar schedule. The form's own mouse move shows it
    // once, for row 2.
    moveMouse(f);
    moveMouse(f);
    f.Form_MouseMove(0, 0, 1, 1);
    EXPECT_EQ(shown, QStringList{"2"});

    menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
    EXPECT_EQ(count("PSA"), 2);
    menu(f, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
    // Yes removes this floor's bar lines, but the P2 line stays.
    EXPECT_EQ(rows("select [ProjectID] from [PSB]"), "P2");
    EXPECT_EQ(lines(f.grd), "");
}

TEST_F(Concretes, CopyToWritesTheFollowingFloorsAndCarriesTheBarSchedulesUp)
{
    addMember("P1", 0, 401, "Ground", 1, 1, 1, 1);
    addMember("P1", 2, 401, "Old", 1, 1, 1, 1);
    barLine("PSA", "P1", 0, 401, "Ground", 1);
    barLine("PSA", "P1", 1, 401, "Slab", 1);
    barLine("PSB", "P1", 1, 301, "Lintel", 2);
    barLine("PSA", "P1", 2, 401, "Old", 1);
    auto& f = openFloor();
    add(f, 401, "Slab", "4", "3", "0.12", "1");
    add(f, 301, "Lintel", "2", "0.23", "0.15", "1");
    add(f, 451, "Beam", "4", "0.23", "0.45", "2");

    // No writes nothing, so the two stored members are still those of floors 0 and 2.
    menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the following floors?", vbNo}});
    EXPECT_EQ(count("Project Concretes"), 2);

    // Yes saves floor 1 and replaces floors 2 and 3 with its three members. Floor 0 lies below and
    // is untouched.
    menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the following floors?", vbYes}, {"Saved..", vbOK}});
    EXPECT_EQ(members("P1", 0), "401|Ground|1|1|1|1|<null>");
    for (int floor : {1, 2, 3}) {
        EXPECT_EQ(count("Project Concretes", "[SectionID] = ?", {floor}), 3) << floor;
        // The lintel in row 2 leaves no ceiling, so the ceiling IDs are 1 and 3.
        EXPECT_EQ(ceilings("P1", floor), "1|Slab|4|3|1|12;3|Beam|4|0.91|2|7.28") << floor;
    }
    // Floor 2's "Old" bar line is replaced by the copied "Slab", and each floor's lintel keeps its
    // ID 2 in PSB.
    EXPECT_EQ(rows("select [SectionID], [Desc] from [PSA] order by [SectionID]"), "0|Ground;1|Slab;2|Slab;3|Slab");
    EXPECT_EQ(rows("select [SectionID], [Desc], [ID] from [PSB] order by [SectionID]"),
              "1|Lintel|2;2|Lintel|2;3|Lintel|2");

    // the last floor has none to follow it
    auto& top = openFloor("3");
    top.grdClear();
    // The top floor has nothing to copy to, so no question is asked and its three members stay.
    menu(top, 1, "mnuCT");
    EXPECT_EQ(count("Project Concretes", "[SectionID] = 3"), 3);
}

TEST_F(Concretes, CopyToRollsEveryFloorBackOnAFailure)
{
    barLine("PSA", "P1", 1, 401, "Slab", 1);
    addMember("P1", 3, 401, "Old", 1, 1, 1, 1);
    auto& f = openFloor();
    add(f, 401, "Slab", "4", "3", "0.12", "1");
    // The failure on floor 3's bar line undoes floor 1 as well, leaving only floor 3's Old member
    // and the original bar line.
    failWhen("PSA", "new.[SectionID] = 3");
    menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the following floors?", vbYes}, {"Forced failure", vbOK}});
    EXPECT_EQ(rows("select [SectionID], [Desc] from [Project Concretes]"), "3|Old");
    EXPECT_EQ(count("PSA"), 1);
}

TEST_F(Concretes, TheFootingAndStripCalculatorsWorkOutTheirVolumeAndFormula)
{
    // The hub form is given P1 and floor 1. With CL = 10 stored there, the strip dialog opens with
    // its lengths at 10.
    gConn.execute("update [Project Sections] set [CL] = 10 where [ProjectID] = 'P1' and [SectionID] = 1");
    auto& hub = form<frmPDetails>();
    hub.cmbProjectID.setText("P1");
    hub.cmbSectionID.setText("1");
    auto& f = openFloor();
    runtime.onModal<frmTrp>([](frmTrp& d) {
        type(d.txtl1, "1");
        type(d.txtl2, "2");
        // The second length is mirrored into txtb2, txtBL and txtBB.
        EXPECT_EQ(d.txtb2.Text() + d.txtBL.Text() + d.txtBB.Text(), "222");
        type(d.txtH, "0.5");
        type(d.txtBH, "0.3");
        // 1 × 2 × 2 × 0.3 + 0.5 / 6 × (1 + 4 + 4 × 2.25) = 1.2 + 1.1667 = 2.37, as the row's
        // formula spells out.
        EXPECT_EQ(d.txtVolume.Text(), "2.37");
        click(d.cmdOK);
    });
    choose(f.cmbStructureID, typeName(175));
    runtime.onModal<frmTrp1>([](frmTrp1& d) {
        EXPECT_EQ(d.txtTL.Text() + "," + d.txtl1.Text() + "," + d.txtBL.Text(), "10,10,10");
        retype(d.txtTB, "0.3");
        retype(d.txtTH, "0.3");
        retype(d.txtH, "0.3");
        retype(d.txtb2, "0.9");
        retype(d.txtBH, "0.2");
        // 10 × 0.3 × 0.3 + 10 × 0.9 × 0.2 + 0.3 / 6 × (3 + 9 + 4 × 6) = 0.9 + 1.8 + 1.8 = 4.5.
        EXPECT_EQ(d.txtVolume.Text(), "4.5");
        click(d.cmdOK);
    });
    choose(f.cmbStructureID, typeName(190));
    EXPECT_EQ(lines(f.grd), "175|Footing .Qty=(1*2*2*0.3+0.5/6(1+4+4*2.25))|2.37|||1|2.37;"
                            "190|Strip Foundation .Qty=(1*(10*0.3*0.3+10*0.9*0.2+0.3/6(3+9+4*6)))|4.5|||1|4.5");
    // edit mode overwrites the row and keeps its type
    runtime.onModal<frmTrp>([](frmTrp& d) {
        retype(d.txtVolume, "1.234");
        retype(d.txtNos, "02");
        click(d.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    // The row keeps type 175. 1.234 shows as 1.23, "02" counts as 2, and the total is 1.234 × 2 =
    // 2.468, shown as 2.47.
    EXPECT_EQ(lines(f.grd).split(';').first(), "175|Footing .Qty=(02***+/6(0+0+4*0))|1.23|||2|2.47");
}

TEST_F(Concretes, TheSlopedRoofAndRoundCalculatorsWriteTheirCells)
{
    auto& f = openFloor();
    struct Case {
        const char* shape;
        const char* a;
        const char* b;
        const char* c;
        const char* thickness;
        const char* volume;
        const char* line;
    } cases[] = {
        {"Trapezoid", "4", "6", "3", "0.12", "1.8", "801|Roof|5|3|0.12|1|1.8"},
        {"Triangle Base", "4", "3", "9", "0.15", "0.9", "801|Roof|2|3|0.15|1|0.9"},
        {"Triangle 3 Side", "3", "4", "5", "0.15", "0.9", "801|Roof|0.9||||0.9"},
        {"Triangle 3 Side", "1", "2", "4", "0.15", "0", "801|Roof|0||||0"},
    };
    // Each case adds a row of type 801, checks it, and deletes it. For the trapezoid, L = (4 + 6)
    // / 2 = 5, so 5 × 3 × 0.12 = 1.8. For the base triangle, L = 4 / 2 = 2, so 2 × 3 × 0.15 = 0.9.
    // The 3-4-5 triangle has area 6 and 6 × 0.15 = 0.9, which lands in L. The sides 1, 2, 4 form
    // no triangle and give 0.
    for (const Case& c : cases) {
        runtime.onModal<frmTrp2>([&](frmTrp2& d) {
            choose(d.Combo1, c.shape);
            retype(d.txtDesc, "Roof");
            retype(d.txta, c.a);
            retype(d.txtb, c.b);
            d.txtc.setText(c.c); // hidden for a triangle by its base
            choose(d.cmbH, c.thickness);
            EXPECT_EQ(d.txtVolume.Text(), c.volume) << c.shape;
            click(d.cmdOK);
        });
        choose(f.cmbStructureID, typeName(801));
        EXPECT_EQ(lines(f.grd), c.line) << c.shape;
        menu(f, 1, "mnuDel", {{"Deleted.", vbOK}});
    }

    runtime.onModal<frmCyl>([](frmCyl& d) {
        EXPECT_EQ(d.txtDesc.Text(), "Type 100");
        retype(d.txtR, "0.3");
        retype(d.txtH, "3");
        // π × 0.3² × 3 = 0.848, shown as 0.85. The row's L is π × 0.3 ≈ 0.94, and its total is
        // 0.85 × 4 = 3.4.
        EXPECT_EQ(d.txtVolume.Text(), "0.85");
        retype(d.txtNos, "4");
        click(d.cmdOK);
    });
    choose(f.cmbStructureID, typeName(100));
    EXPECT_EQ(lines(f.grd), "100|Type 100|0.94|0.3|3|4|3.4");
    // edited, it comes back with its sizes and count
    runtime.onModal<frmCyl>([](frmCyl& d) {
        EXPECT_EQ(d.txtR.Text() + "," + d.txtH.Text() + "," + d.txtNos.Text() + "," + d.txtVolume.Text(),
                  "0.3,3,4,0.85");
        click(d.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    EXPECT_EQ(lines(f.grd), "100|Type 100|0.94|0.3|3|4|3.4");
}

TEST_F(Concretes, TheHubOpensTheFloorsMembersWithItsFloorPicked)
{
    addMember("P1", 2, 401, "Slab", 4, 3, 0.12, 1);
    auto& hub = form<frmPDetails>();
    choose(hub.cmbProjectID, "P1");
    choose(hub.cmbSectionID, "2");
    EXPECT_TRUE(hub.cmdConc.Enabled());
    bool shown = false;
    runtime.onModal<frmPConcretes>([&](frmPConcretes& f) {
        shown = true;
        EXPECT_EQ(lines(f.grd), "401|Slab|4|3|0.12|1|");
        // Floors 0, 1 and 2 put floor 2 at list index 2, and the loaded member's null volume shows
        // as an empty cell.
        EXPECT_EQ(f.cmbSectionID.ListIndex(), 2); // the floor set as text counts as picked
        click(f.cmdCancel);
    });
    click(hub.cmdConc);
    EXPECT_TRUE(shown);
}
