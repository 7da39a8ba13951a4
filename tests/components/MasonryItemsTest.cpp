// The masonry items of a floor: the type list, the entry row with its checks, the
// stairs' waist slabs, the grid menu, and the save that replaces the floor's items.
#include "WallsFixture.h"

#include "masters/frmMasonries.h"

#include <functional>

using namespace ui;

// Each test starts from project P1 with floor 1 and item types 1, 6 and 660, stored in upper case
// and listed in title case.
class MasonryItems : public WallsTest {
protected:
    void SetUp() override
    {
        WallsTest::SetUp();
        addProject("P1");
        addProjectFloor("P1", 1, "FIRST FLOOR");
        addMasonryType(1, "EARTH WORK");
        addMasonryType(6, "WALL");
        addMasonryType(660, "DOG LEGGED STAIRS");
    }

    // An item typed into the entry row; the breadth goes first, as it offers lengths.
    static void enter(frmPSectionsN& f, const char* type, const char* desc, const char* l, const char* b,
                      const char* h, const char* nos)
    {
        // An empty type leaves the current choice alone, for cases that set or clear it
        // beforehand.
        if (*type)
            choose(f.cmbStructureID, QString::fromLatin1(type));
        retype(f.txtDesc, QString::fromLatin1(desc));
        // Retyping the breadth replaces the length with a suggestion, so a length typed earlier
        // would be lost.
        retype(f.cmbB, QString::fromLatin1(b));
        retype(f.cmbL, QString::fromLatin1(l));
        retype(f.cmbH, QString::fromLatin1(h));
        retype(f.txtNos, QString::fromLatin1(nos));
    }
};

TEST_F(MasonryItems, TheTypesAreListedInTableOrderByNameAndAWallTakesTheMainWallsBreadthAndLength)
{
    auto& f = openWalls();
    EXPECT_EQ(listOf(f.cmbStructureID), "Earth Work|Wall|Dog Legged Stairs");
    // Each entry carries its type's ID, here 660 for the stairs.
    EXPECT_EQ(f.cmbStructureID.ItemData(2), 660);
    // No type is chosen when the window opens.
    EXPECT_EQ(f.cmbStructureID.ListIndex(), -1);

    retype(f.cmbMWB, "0.23");
    retype(f.txtCL, "45.6");
    retype(f.txtMJn, "4");
    retype(f.txtSCL, "8");
    retype(f.txtSJn, "2");
    // Choosing Wall fills the description with the type name and the breadth with the main wall
    // breadth.
    choose(f.cmbStructureID, "Wall");
    EXPECT_EQ(f.txtDesc.Text(), "Wall");
    EXPECT_EQ(f.cmbB.Text(), "0.23");
    EXPECT_EQ(f.cmbL.Text(), "45.14");
    EXPECT_EQ(listOf(f.cmbL), "45.14|7.77");

    // another type names the item and leaves the sizes
    choose(f.cmbStructureID, "Earth Work");
    EXPECT_EQ(f.txtDesc.Text(), "Earth Work");
    EXPECT_EQ(f.cmbB.Text(), "0.23");
    // typed, the first type it begins is chosen
    retype(f.cmbStructureID, "\bw");
    EXPECT_EQ(f.cmbStructureID.Text(), "Wall");
    EXPECT_EQ(f.txtDesc.Text(), "Wall");
}

TEST_F(MasonryItems, StairsComeWithTheirWaistSlabWhenAddedButNotWhenInserted)
{
    auto& f = openWalls();
    // Stairs 1.2 long, 0.25 by 0.15, ten of them, give 1.2 × 0.25 × 0.15 × 10 = 0.45.
    enter(f, "Dog Legged Stairs", "Stair A", "1.2", "0.25", "0.15", "10");
    click(f.Command2);
    // Adding stairs also appends a type 760 Waist Slabs row; its 5.83 × 1.2 × 0.1 = 0.6996 shows
    // as 0.7.
    EXPECT_EQ(gridRows(f.grd), "660|Stair A|1.2|0.25|0.15|10|0.45;760|Waist Slabs|5.83|1.2|0.1|1|0.7");
    // the entry row keeps what was typed
    EXPECT_EQ(f.txtDesc.Text(), "Stair A");
    EXPECT_EQ(f.cmbL.Text(), "1.2");

    retype(f.txtDesc, "Stair B");
    retype(f.cmbL, "1.60");
    // Inserting over row 1 puts the item above it and adds no waist slab; "1.60" stays in the grid
    // as typed.
    gridMenu(f, 1, "mnuInsert");
    EXPECT_EQ(gridRows(f.grd), "660|Stair B|1.60|0.25|0.15|10|0.6;660|Stair A|1.2|0.25|0.15|10|0.45;"
                               "760|Waist Slabs|5.83|1.2|0.1|1|0.7");

    // the save stores exactly the grid's rows, in its order, the figures as numbers
    save(f);
    EXPECT_EQ(rows("select [ProjectID], [SectionID], [StructureID], [Desc], [l], [b], [h], [nos], [volume] "
                   "from [Project Masonries] order by rowid"),
              "P1|1|660|Stair B|1.6|0.25|0.15|10|0.6;P1|1|660|Stair A|1.2|0.25|0.15|10|0.45;"
              "P1|1|760|Waist Slabs|5.83|1.2|0.1|1|0.7");
    // loaded again by type, then description
    choose(f.cmbSectionID, "1");
    EXPECT_EQ(gridRows(f.grd), "660|Stair A|1.2|0.25|0.15|10|0.45;660|Stair B|1.6|0.25|0.15|10|0.6;"
                               "760|Waist Slabs|5.83|1.2|0.1|1|0.7");
}

TEST_F(MasonryItems, TheChecksStopAtTheFirstFailureAndChangeNothing)
{
    struct Case {
        const char* what;
        const char* type;
        const char* desc;
        const char* l;
        const char* b;
        const char* h;
        const char* nos;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"no type", "", "", "", "", "", "", "Please select the Structure once again.", "cmbStructureID"},
        {"no description", "Wall", "\b", "0", "0", "0", "0", "Description can't be blank", "txtDesc"},
        {"a description in use", "Wall", "Wall A", "0", "0", "0", "0",
         "Give unique description so that it can be identified.", ""},
        {"no length", "Wall", "Wall B", "-", "0.2", "3", "1", "Length can't be zero", "cmbL"},
        {"no breadth", "Wall", "Wall B", "2", "\b", "3", "1", "Bredth can't be zero", "cmbB"},
        {"no height", "Wall", "Wall B", "2", "0.2", "0", "1", "Height can't be zero", "cmbH"},
        {"no number", "Wall", "Wall B", "2", "0.2", "3", "\b", "Nos can't be zero", "txtNos"},
    };
    // Each check is tried through both adding paths: the add button and the grid menu's insert.
    for (const char* how : {"Command2", "mnuInsert"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how) + ": " + c.what);
            // A fresh window for each case keeps one case's entry out of the next.
            auto& f = openWalls();
            choose(f.cmbStructureID, "Wall");
            // Wall A is added first so the duplicate case has a row to clash with and the grid has
            // content to compare.
            enter(f, "", "Wall A", "2", "0.23", "3", "1");
            click(f.Command2);
            const QString before = gridRows(f.grd);
            if (*c.type)
                choose(f.cmbStructureID, QString::fromLatin1(c.type));
            else
                f.Form_Activate(); // the list is filled afresh: no type chosen
            // "\b" empties a box, and a length of "-" counts as zero.
            enter(f, "", c.desc, c.l, c.b, c.h, c.nos);
            if (QLatin1String(how) == QLatin1String("Command2")) {
                runtime.expectMessage(QString::fromLatin1(c.message));
                click(f.Command2);
            } else {
                // Through the menu, the message is answered while the grid click runs.
                gridMenu(f, 1, how, {{c.message}});
            }
            EXPECT_EQ(gridRows(f.grd), before);
            // The duplicate case names no box, so the focus stays on whatever the user clicked.
            if (!*c.focus) // the focus stays where the user's click put it
                EXPECT_EQ(runtime.focused(), QLatin1String(how) == QLatin1String("Command2")
                                                 ? static_cast<Control*>(&f.Command2)
                                                 : static_cast<Control*>(&f.grd));
            else
                EXPECT_EQ(runtime.focused(), f.control(QString::fromLatin1(c.focus)));
            if (!*c.type) {
                // With no type chosen, its text stays blank.
                EXPECT_EQ(f.cmbStructureID.Text(), "");
            }
            // Unloading makes the next openWalls start from scratch.
            f.Unload();
        }
    }
}

TEST_F(MasonryItems, NegativeSizesAndDescriptionsDifferingInCaseAreAccepted)
{
    auto& f = openWalls();
    // A negative length is taken as is: -2 × 0.2 × 3 × 1 gives a volume of -1.2.
    enter(f, "Wall", "Wall", "-2", "0.2", "3", "1");
    click(f.Command2);
    // WALL passes next to Wall, so the uniqueness check here tells case apart.
    enter(f, "Wall", "WALL", "2", "0.2", "3", "1");
    click(f.Command2);
    EXPECT_EQ(gridRows(f.grd), "6|Wall|-2|0.2|3|1|-1.2;6|WALL|2|0.2|3|1|1.2");
    // Both rows are stored as typed, with the sign kept.
    save(f);
    EXPECT_EQ(rows("select [Desc], [l], [volume] from [Project Masonries] order by rowid"), "Wall|-2|-1.2;WALL|2|1.2");
}

TEST_F(MasonryItems, DeleteAndDeleteAllChangeOnlyTheGridUntilTheSave)
{
    addMasonry("P1", 1, 1, "Pit", 2, 1, 1, 1, 2);
    addMasonry("P1", 1, 6, "Wall A", 10, 0.23, 3, 1, 6.9);
    addMasonry("P1", 1, 6, "Wall B", 5, 0.23, 3, 1, 3.45);
    auto& f = openWalls();
    // Five rows: the header, three items and the empty entry line at the end.
    ASSERT_EQ(f.grd.Rows(), 5);

    // Deleting the empty last line is ignored, with no message.
    gridMenu(f, 4, "mnuDel"); // the empty last row: nothing, not a word
    EXPECT_EQ(f.grd.Rows(), 5);
    // Row 2 is Wall A; deleting it touches only the grid.
    gridMenu(f, 2, "mnuDel", {{"Deleted."}});
    EXPECT_EQ(gridRows(f.grd), "1|Pit|2|1|1|1|2;6|Wall B|5|0.23|3|1|3.45");
    EXPECT_EQ(count("Project Masonries"), 3);

    // Answering No to the confirmation keeps every row.
    gridMenu(f, 1, "mnuDA", {{"Are you sure ?", vbNo}});
    EXPECT_EQ(gridRows(f.grd), "1|Pit|2|1|1|1|2;6|Wall B|5|0.23|3|1|3.45");
    gridMenu(f, 1, "mnuDA", {{"Are you sure ?", vbYes}, {"Deleted"}});
    EXPECT_EQ(gridRows(f.grd), "");
    // Two rows remain: the header and an empty line.
    EXPECT_EQ(f.grd.Rows(), 2);

    // leaving without a save keeps the floor's items; a save of the empty list removes them
    click(f.cmdCancel);
    EXPECT_EQ(count("Project Masonries"), 3);
    auto& g = openWalls();
    EXPECT_EQ(g.grd.Rows(), 5);
    gridMenu(g, 1, "mnuDA", {{"Are you sure ?", vbYes}, {"Deleted"}});
    // Saving the emptied grid deletes the floor's stored items.
    save(g);
    EXPECT_EQ(count("Project Masonries"), 0);
}

TEST_F(MasonryItems, AfterADialogTheTypeIsChosenAgainAndTypesAddedInTheMasterAppear)
{
    auto& f = openWalls();
    choose(f.cmbStructureID, "Wall");
    // A new type is added while the master window is open, as a user would add one there.
    runtime.onModal<frmMasonries>([](frmMasonries&) { addMasonryType(7, "PARAPET"); });
    click(f.Command1);
    EXPECT_EQ(runtime.modalRuns().back(), "frmMasonries");
    // On return, the new type appears at the end of the list.
    EXPECT_EQ(listOf(f.cmbStructureID), "Earth Work|Wall|Dog Legged Stairs|Parapet");
    // The earlier choice of Wall is cleared after the dialog.
    EXPECT_EQ(f.cmbStructureID.ListIndex(), -1);
    enter(f, "", "Wall C", "2", "0.2", "3", "1");
    // The add is refused until a type is chosen again, so the grid stays empty.
    runtime.expectMessage("Please select the Structure once again.");
    click(f.Command2);
    EXPECT_EQ(gridRows(f.grd), "");
}
