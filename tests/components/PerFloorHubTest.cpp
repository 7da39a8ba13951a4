// The hub's buttons open the per-floor lists set to its project and floor.
#include "PerFloorFixture.h"

using namespace ui;

class FloorListsReach : public PerFloorTest {
protected:
    void SetUp() override
    {
        PerFloorTest::SetUp();
        addProject("P1", {0, 1, 2, 3});
        addMaster("Frames", "fType", 5, "TEAK WOOD");
        addMaster("Shutters", "sType", 3, "FLUSH");
        addOpeningType(1, "DD1", 1.2, 2.1, 3.333);
    }
};

TEST_F(FloorListsReach, TheHubOpensTheOpeningsOnItsFloorAndCopyToWorksAtOnce)
{
    // The open project is set before the hub is built, and the assertion below expects its
    // Openings button to be enabled right away.
    gOpenProjectID = "P1";
    auto& hub = form<frmPDetails>();
    EXPECT_TRUE(hub.cmdOpen.Enabled());
    choose(hub.cmbSectionID, "2");
    QString seen;
    // The handler is registered before the click because the openings window runs modally inside
    // click(hub.cmdOpen), so seen is filled before that call returns.
    runtime.onModal<frmPStructures>([&](frmPStructures& f) {
        // This records the project, the floor and the first breadth in the list, so the hub's
        // choice of floor 2 must reach the openings window.
        seen = f.cmbProjectID.Text() + "/" + f.cmbSectionID.Text() + " " + f.cmbB.List(0);
        choose(f.cmbStructureID, "DD1");
        choose(f.cmbFrame, "Teak Wood");
        choose(f.cmbShutter, "Flush");
        click(f.Command1);
        // Copy To is run from floor 2 and answered Yes. It saves floor 2 and writes the same line
        // to floor 3, and it leaves floors 0 and 1 alone.
        menu(f, 1, "mnuCT", {{"Do you want to make these changes to all the following floors?", vbYes}, {"Saved..", vbOK}});
        click(f.cmdCancel);
    });
    click(hub.cmdOpen);
    EXPECT_EQ(seen, "P1/2 0.115");
    // Cancel was clicked after Copy To without a separate save. Rows exist only on floors 2 and 3,
    // so Copy To writes on its own.
    EXPECT_EQ(rows("select [SectionID] from [Project Structures] order by [SectionID]"), "2;3");
}

TEST_F(FloorListsReach, EachButtonOpensItsWindowWithItsLists)
{
    // The member is stored as "SLAB S1", and the ceilings and tiled walls lists expect it as "Slab
    // S1".
    addMember("P1", 2, 400, "SLAB S1", 4, 3, 0.12, 1);
    gOpenProjectID = "P1";
    auto& hub = form<frmPDetails>();
    choose(hub.cmbSectionID, "2");
    QStringList seen;
    runtime.onModal<frmPRooms>([&](frmPRooms& f) { seen << f.Caption() + " " + f.cmbSectionID.Text(); });
    runtime.onModal<frmPCeilings>([&](frmPCeilings& f) { seen << f.Caption() + " " + f.txtCDesc.List(0); });
    runtime.onModal<frmPTWalls>([&](frmPTWalls& f) { seen << f.Caption() + " " + f.txtWDesc.List(2); });
    // Each button must be enabled, and each opens its own window, whose handler appends that
    // window's caption and one list or field.
    for (CommandButton* b : {&hub.cmdRooms, &hub.cmdCeil, &hub.cmdTWalls}) {
        EXPECT_TRUE(b->Enabled());
        click(*b);
    }
    EXPECT_EQ(seen, QStringList({"Project Rooms 2", "Project Ceilings(Concrete Surfaces for Plastering) Slab S1",
                                 "Project Tiled Walls (Tiled surfaces other than floors) Slab S1"}));
}
