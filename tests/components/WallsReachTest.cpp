// How the walls window is reached and what it opens: the hub's "&Walls", the hidden
// Projects "&Floors" command, "De&tails" back to the hub, the floor and masonry
// masters.
#include "WallsFixture.h"

#include "masters/frmMasonries.h"
#include "masters/frmSections.h"

using namespace ui;

class WallsReach : public WallsTest {
protected:
    void SetUp() override
    {
        WallsTest::SetUp();
        addProject("P1");
        addProject("P2");
        addProjectFloor("P1", 1, "FIRST FLOOR");
        addProjectFloor("P1", 2, "SECOND FLOOR");
        addProjectFloor("P2", 5, "FIFTH FLOOR");
        // Only P1 has a floor 2, so only that floor gets CL 22, which the first test reads back
        // from the window.
        gConn.execute("update [Project Sections] set [CL] = 22 where [SectionID] = 2");
    }

    // Renders the hub's project and floor as "project/floor", e.g. "P1/2".
    static QString shown(frmPDetails& d) { return d.cmbProjectID.Text() + "/" + d.cmbSectionID.Text(); }
};

TEST_F(WallsReach, TheHubsWallsButtonOpensTheWindowOnItsProjectAndFloor)
{
    gOpenProjectID = "P1";
    auto& hub = form<frmPDetails>();
    EXPECT_TRUE(hub.cmdFloors.Enabled());
    EXPECT_EQ(hub.cmdFloors.ToolTipText(), "");
    // The floor is picked on the hub first, so the window should open on floor 2 with that floor's
    // stored CL and name.
    choose(hub.cmbSectionID, "2");
    QString seen;
    runtime.onModal<frmPSectionsN>([&](frmPSectionsN& f) {
        seen = f.cmbProjectID.Text() + "/" + f.cmbSectionID.Text() + " " + f.txtCL.Text() + " " + f.txtSName.Text();
        click(f.cmdCancel);
    });
    click(hub.cmdFloors);
    EXPECT_EQ(seen, "P1/2 22 SECOND FLOOR");
    // Cancel leaves the open floor unset, unlike Details in the next test.
    EXPECT_EQ(gOpenSectionID, "");
}

TEST_F(WallsReach, DetailsFromAWindowTheHubOpenedClosesItAndTheHubShowsItsFloor)
{
    gOpenProjectID = "P2";
    auto& hub = form<frmPDetails>();
    runtime.onModal<frmPSectionsN>([&](frmPSectionsN& f) {
        choose(f.cmbProjectID, "P1");
        choose(f.cmbSectionID, "2");
        // The window is switched to another project and floor before Details, so the hub must
        // follow the window's choice rather than its own P2.
        retype(f.txtCL, "30");
        click(f.cmdDet); // saved without a word
    });
    click(hub.cmdFloors);
    EXPECT_FALSE(isLoaded<frmPSectionsN>());
    EXPECT_TRUE(isLoaded<frmPDetails>());
    EXPECT_EQ(shown(hub), "P1/2");
    // The hub's floor list is reloaded for P1, whose floors are 1 and 2; P2's floor 5 is gone.
    EXPECT_EQ(listOf(hub.cmbSectionID), "1|2");
    EXPECT_EQ(gOpenProjectID, "P1");
    EXPECT_EQ(gOpenSectionID, "2");
    EXPECT_EQ(stored("CL", 2).toDouble(), 30);
    // The hub was already open, so Details only closes the walls window and no second hub is run
    // modally.
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmPSectionsN"}));
}

TEST_F(WallsReach, TheHiddenFloorsCommandOpensTheWindowAndDetailsLeadsOnToTheHub)
{
    EXPECT_TRUE(commands::available("mnufloors"));
    // Whether the command is allowed follows the projects right; it is set back to true afterwards
    // for the rest of the test.
    gRightProjects = false;
    EXPECT_FALSE(commands::allowed("mnufloors"));
    gRightProjects = true;
    EXPECT_TRUE(commands::allowed("mnufloors"));

    gOpenProjectID = "P1";
    QString hubShows;
    // Opened from the command there is no hub beneath, so Details must open the hub as a modal of
    // its own.
    runtime.onModal<frmPDetails>([&](frmPDetails& d) { hubShows = shown(d); });
    runtime.onModal<frmPSectionsN>([&](frmPSectionsN& f) {
        // With no floor chosen, the window opens on the project's first floor.
        EXPECT_EQ(f.cmbSectionID.Text(), "1");
        choose(f.cmbSectionID, "2");
        click(f.cmdDet);
    });
    commands::openWindow("frmPSectionsN");
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmPSectionsN", "frmPDetails"}));
    EXPECT_EQ(hubShows, "P1/2");
    EXPECT_FALSE(isLoaded<frmPSectionsN>());
}

TEST_F(WallsReach, DetailsGoesOnOnlyWhenItsSaveCompleted)
{
    auto& f = openWalls("P2", "5");
    runtime.onModal<frmPDetails>([](frmPDetails&) { ADD_FAILURE() << "the hub opened"; });
    // A blank project fails the save, so Details must stay put and return focus to the project
    // box.
    f.cmbProjectID.setText("");
    runtime.expectMessage("Project ID can't be blank");
    click(f.cmdDet);
    EXPECT_EQ(runtime.focused(), &f.cmbProjectID);

    // Blanking the stored floor name makes the next save fail on the floor name instead.
    gConn.execute("update [Project Sections] set [SectionName] = '' where [SectionID] = 5");
    choose(f.cmbProjectID, "P2");
    runtime.expectMessage("Floor Name can't be blank");
    click(f.cmdDet);
    EXPECT_TRUE(f.loaded());
    // A failed save leaves the open floor unset, so the hub's floor is not touched.
    EXPECT_EQ(gOpenSectionID, "");
    // the next save speaks again
    gConn.execute("update [Project Sections] set [SectionName] = 'FIFTH' where [SectionID] = 5");
    // After the name is restored, a save must show its message again; a failed Details does not
    // silence it.
    choose(f.cmbSectionID, "5");
    save(f);
}

TEST_F(WallsReach, TheFloorAndMasonryMastersOpenFromThePictureButtons)
{
    auto& f = openWalls();
    runtime.onModal<frmSections>([](frmSections&) {});
    runtime.onModal<frmMasonries>([](frmMasonries&) {});
    // The picture buttons open the floor master and then the masonry master, in that order.
    click(f.cmdElipse);
    click(f.Command1);
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmSections", "frmMasonries"}));
    // The floor master leaves the pick global at zero, and the window's floor stays as it was.
    EXPECT_EQ(gPickSection, 0);
    // a floor picked there is neither taken over nor listed
    EXPECT_EQ(f.cmbSectionID.Text(), "1");
}
