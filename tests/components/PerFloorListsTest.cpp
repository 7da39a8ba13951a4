// Rooms, ceilings and tiled walls of a floor: their own arithmetic, description lists
// and picks, Insert at the current line, the line numbers they store; the copy to the
// following floors; a failure part way leaves every floor as it was.
#include "PerFloorFixture.h"

#include "components/frmEdRooms.h"

using namespace ui;

// Every test here works on project P1, which has floors 0 to 3. The flooring master code 4 is
// shown as "Vitrified Tiles" and stored as fType 4.
class FloorLists : public PerFloorTest {
protected:
    void SetUp() override
    {
        PerFloorTest::SetUp();
        addProject("P1", {0, 1, 2, 3});
        addMaster("Floorings", "fType", 4, "VITRIFIED TILES");
    }

    // Nos is not retyped, so each added room takes whatever count the box holds. The "bed" room
    // below keeps the 2 typed earlier.
    void addRoom(frmPRooms& f, const QString& desc, const QString& l, const QString& b)
    {
        retype(f.txtRDesc, desc);
        retype(f.txtL, l);
        retype(f.txtb, b);
        click(f.Command1);
    }
    // Unlike addRoom, this sets the count to 1 for every ceiling.
    void addCeiling(frmPCeilings& f, const QString& desc, const QString& l, const QString& b)
    {
        retype(f.txtCDesc, desc);
        retype(f.txtL, l);
        retype(f.txtB, b);
        retype(f.txtNos, "1");
        click(f.Command1);
    }
};

TEST_F(FloorLists, RoomsWorkOutTheSkirtingAndKeepTheAreaUnrounded)
{
    auto& f = open<frmPRooms>();
    choose(f.cmbFloor, "Vitrified Tiles");
    retype(f.txtNos, "2");
    retype(f.txtRDesc, "Bed");
    retype(f.txtL, "4.5");
    retype(f.txtb, "3");
    // The skirting is 2 × (4.5 + 3) = 15, and it is worked out before the line is added.
    EXPECT_EQ(f.txtLSkirting.Text(), "15");
    click(f.Command1);
    // The area is 4.5 × 3 × 2 = 27.
    EXPECT_EQ(lines(f.grd), "Bed|4.5|3|2|27|Vitrified Tiles|0|0|15");
    EXPECT_EQ(f.txtRDesc.Text(), "");
    EXPECT_EQ(f.txtLSkirting.Text(), "0");
    EXPECT_EQ(f.txtNos.Text(), "2");
    EXPECT_EQ(runtime.focused(), &f.txtRDesc);

    // The expectation is armed before the second "Bed", which is the one refused. The first "Bed"
    // was added above.
    runtime.expectMessage("Give unique description so that it can be identified.");
    addRoom(f, "Bed", "1", "1");
    addRoom(f, "bed", "1", "1"); // another letter case is another room
    retype(f.txtNos, "1");
    // Kitchen's area is 3.333 × 3 = 9.999 and its skirting is 2 × (3.333 + 3) = 12.666. The stored
    // row keeps both unrounded.
    addRoom(f, "Kitchen", "3.333", "3");
    runtime.expectMessage("Bredth can't be zero");
    // "-" reads as zero, so the breadth check refuses the line and no Store row appears below.
    addRoom(f, "Store", "2", "-");
    EXPECT_EQ(runtime.focused(), &f.txtb);
    // Insert at line 2 pushes the old line 2 down
    retype(f.txtRDesc, "Hall");
    retype(f.txtL, "5");
    retype(f.txtb, "4");
    menu(f, 2, "mnuUpdate");
    save(f);
    EXPECT_EQ(rows("select [RoomID], [RoomDesc], [Area], [lskirting], [fType] from [Project Rooms] order by [RoomID]"),
              "1|Bed|27|15|4;2|Hall|20|18|4;3|bed|2|4|4;4|Kitchen|9.999|12.666|4");
}

TEST_F(FloorLists, TheRoomsEditorWorksOutTheSkirtingAndRoundsTheArea)
{
    auto& f = open<frmPRooms>();
    choose(f.cmbFloor, "Vitrified Tiles");
    addRoom(f, "Bed", "3.333", "3");
    // The editor first shows the stored skirting. Retyping 4 by 3 gives 2 × (4 + 3) = 14. Back at
    // 3.333 the grid shows the area 9.999 as 10 and the skirting as 12.67.
    runtime.onModal<frmEdRooms>([](frmEdRooms& e) {
        EXPECT_EQ(e.txtLSkirting.Text(), "12.666"); // the stored length first
        retype(e.txtL, "4");
        retype(e.txtB, "3");
        EXPECT_EQ(e.txtLSkirting.Text(), "14");
        retype(e.txtL, "3.333");
        click(e.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    EXPECT_EQ(lines(f.grd), "Bed|3.333|3|1|10|Vitrified Tiles|0|0|12.67");
    // An edit changes only the grid. Nothing reaches the table until a save.
    EXPECT_EQ(count("Project Rooms"), 0);
}

TEST_F(FloorLists, CeilingsFillTheSizesFromAPickedMemberOrRoom)
{
    addMember("P1", 1, 260, "BEAM B1", 0.25, 0.5, 3, 1);
    addMember("P1", 1, 630, "SUNSHADE", 1.5, 0.1, 0.6, 2);
    addMember("P1", 1, 660, "STAIR", 3, 0.25, 0.5, 12);
    addMember("P1", 1, 400, "HALL", 2, 3, 0.12, 1);
    insert("Project Rooms", {{"ProjectID", "P1"}, {"SectionID", 1}, {"RoomID", 1}, {"RoomDesc", "Hall"}, {"l", 5},
                             {"b", 4}, {"nos", 1}});
    auto& f = open<frmPCeilings>();
    struct Case {
        const char* item;
        const char* sizes;
    } cases[] = {{"Beam B1", "1.5|3|1"}, {"Sunshade", "1.5|1.2|2"}, {"Stair", "3|0.75|24"}, {"Hall", "2|3|1"}};
    auto sizes = [&] { return f.txtL.Text() + "|" + f.txtB.Text() + "|" + f.txtNos.Text(); };
    for (const Case& c : cases) {
        choose(f.txtCDesc, c.item);
        EXPECT_EQ(sizes(), c.sizes) << c.item;
    }
    // typed, the description is no chosen item: only the room fills the sizes
    retype(f.txtCDesc, "Hall");
    // Leaving the box is what makes a typed description look itself up. "Hall" matches the room's
    // 5 × 4, and an unmatched text empties all three sizes.
    leave(f.txtCDesc);
    EXPECT_EQ(sizes(), "5|4|1");
    retype(f.txtCDesc, "Nothing");
    leave(f.txtCDesc);
    EXPECT_EQ(sizes(), "||");
}

TEST_F(FloorLists, CeilingsAreNumberedAgainAndKeepTheirAreasUnrounded)
{
    // The IDs 2, 5 and 7 leave gaps. The save renumbers them 1 to 3 in grid order, and the new
    // Slab line becomes 4.
    for (int id : {2, 5, 7})
        insert("Project Ceilings", {{"ProjectID", "P1"}, {"SectionID", 1}, {"CeilID", id},
                                    {"CeilDesc", QString("C%1").arg(id)}, {"l", 1}, {"b", 1}, {"nos", 1}, {"Area", 1}});
    auto& f = open<frmPCeilings>();
    EXPECT_EQ(lines(f.grd), "C2|1|1|1|1;C5|1|1|1|1;C7|1|1|1|1");
    addCeiling(f, "Slab", "2.25", "1.15");
    runtime.expectMessage("Type mismatch");
    // "1.2.3" is no number, so the add fails with "Type mismatch" and the typed text is left in
    // the box.
    addCeiling(f, "Bad", "1.2.3", "1");
    EXPECT_EQ(f.txtL.Text(), "1.2.3");
    runtime.expectMessage("Give unique description so that it can be identified.");
    addCeiling(f, "C5", "1", "1");
    save(f);
    // Slab's area is 2.25 × 1.15 = 2.5875, stored unrounded.
    EXPECT_EQ(rows("select [CeilID], [CeilDesc], [Area] from [Project Ceilings] order by [CeilID]"),
              "1|C2|1;2|C5|1;3|C7|1;4|Slab|2.5875");
    // With a blank floor, Save is refused and all 4 saved rows stay.
    f.cmbSectionID.setText("");
    runtime.expectMessage("Invalid Floor ID");
    click(f.cmdOK);
    EXPECT_EQ(count("Project Ceilings"), 4);
}

TEST_F(FloorLists, TiledWallsPresetAStaircaseAndKeepTheirArea)
{
    // Only the 650 member appears in the list, at index 2. Its height shows as 0.3 + 0.15 = 0.45
    // and its count of 10 doubled to 20. The 399 member is not listed.
    addMember("P1", 1, 650, "STAIRS", 1.2, 0.3, 0.15, 10);
    addMember("P1", 1, 399, "LINTEL", 1, 1, 1, 1);
    auto& f = open<frmPTWalls>();
    EXPECT_EQ(f.txtWDesc.ListCount(), 3);
    EXPECT_EQ(f.txtWDesc.List(2), "Stairs");
    choose(f.txtWDesc, "Stairs");
    EXPECT_EQ(f.txtL.Text() + "|" + f.txtH.Text() + "|" + f.txtNos.Text(), "1.2|0.45|20");
    choose(f.txtWDesc, "Walls");
    // Choosing "Walls" empties the count that the staircase preset filled.
    EXPECT_EQ(f.txtNos.Text(), "");
    choose(f.cmbTiles, "Vitrified Tiles");
    retype(f.txtL, "1.25");
    retype(f.txtH, "2.15");
    retype(f.txtNos, "1");
    click(f.Command1);
    save(f);
    f.grdFill();
    // The area is 1.25 × 2.15 = 2.6875.
    EXPECT_EQ(lines(f.grd), "Walls|1.25|2.15|1|2.6875|Vitrified Tiles");
    // Answering No copies nothing, so only this floor's line exists.
    menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the folowing floors?", vbNo}});
    EXPECT_EQ(count("Project TWalls"), 1);
}

TEST_F(FloorLists, CopyToReplacesTheFloorAndTheFloorsAboveOnly)
{
    for (int floor : {0, 1, 2, 3})
        insert("Project Rooms", {{"ProjectID", "P1"}, {"SectionID", floor}, {"RoomID", 1}, {"RoomDesc", "Old"}});
    // The window opens on floor 3 first, the last floor, where Copy To has no floors to copy to.
    auto& f = open<frmPRooms>("P1", "3");
    // on the last floor nothing happens and nothing is shown
    menu(f, 1, "mnuCT");
    // Choosing floor 1 loads its Old room, so Bed becomes room 2. Copy To then writes floor 1's
    // two rooms over floors 2 and 3, and floor 0 keeps its single Old room.
    choose(f.cmbSectionID, "1");
    choose(f.cmbFloor, "Vitrified Tiles");
    addRoom(f, "Bed", "4", "3");
    menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the following floors?", vbYes}, {"Saved..", vbOK}});
    EXPECT_EQ(rows("select [SectionID], [RoomID], [RoomDesc] from [Project Rooms] order by [SectionID], [RoomID]"),
              "0|1|Old;1|1|Old;1|2|Bed;2|1|Old;2|2|Bed;3|1|Old;3|2|Bed");
}

TEST_F(FloorLists, AFailurePartWayLeavesEveryFloorAsItWas)
{
    for (int floor : {0, 1, 2, 3})
        insert("Project Rooms", {{"ProjectID", "P1"}, {"SectionID", floor}, {"RoomID", 1}, {"RoomDesc", "Old"}});
    const QString before = rows("select * from [Project Rooms] order by [SectionID]");
    auto& f = open<frmPRooms>();
    choose(f.cmbFloor, "Vitrified Tiles");
    addRoom(f, "Bed", "4", "3");
    addRoom(f, "Boom", "4", "3");
    // The trigger aborts the insert of Boom after Bed. The table still equals before, so floor 1's
    // Old row and the Bed row were rolled back together.
    failWhen("Project Rooms", "new.[RoomDesc] = 'Boom'");
    runtime.expectMessageContaining("Forced failure");
    click(f.cmdOK);
    EXPECT_EQ(rows("select * from [Project Rooms] order by [SectionID]"), before);
    EXPECT_EQ(lines(f.grd).count(';'), 2); // the three lines stay

    // The first trigger is dropped so that only the floor 3 condition fails. A copy that fails on
    // the last floor leaves floor 2 unchanged as well.
    gConn.execute("drop trigger [fail]");
    failWhen("Project Rooms", "new.[SectionID] = 3");
    menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the following floors?", vbYes},
                         {"Forced failure", vbOK}});
    EXPECT_EQ(rows("select * from [Project Rooms] order by [SectionID]"), before);
    // a blank project writes nothing
    f.cmbProjectID.setText("");
    runtime.expectMessage("Project ID can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(rows("select * from [Project Rooms] order by [SectionID]"), before);
}
