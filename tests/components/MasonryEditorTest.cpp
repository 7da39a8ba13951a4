// The row editor of the masonry list: it opens on a row with the length the walls
// suggest, adds two suggestions at every change of the breadth, checks as the entry
// row does (its own row's description passes) and writes the row back.
#include "WallsFixture.h"

#include "components/frmEdMasonries.h"

#include <functional>

using namespace ui;

class MasonryEditor : public WallsTest {
protected:
    void SetUp() override
    {
        WallsTest::SetUp();
        addProject("P1");
        addProjectFloor("P1", 1, "FIRST FLOOR");
        addMasonryType(5, "BASEMENT");
        addMasonryType(6, "WALL");
        addMasonry("P1", 1, 5, "Basement", 12, 0.3, 0.6, 1, 2.16);
        addMasonry("P1", 1, 6, "Wall", 9, 0.23, 3, 1, 6.21);
    }

    void centreLines(double cl)
    {
        gConn.execute("update [Project Sections] set [CL] = ?, [MJn] = 4, [SCL] = 8, [SJn] = 3", {cl});
    }

    // Opens the editor on a row of the list; `inside` drives it.
    void edit(frmPSectionsN& f, int row, const std::function<void(frmEdMasonries&)>& inside)
    {
        bool shown = false;
        runtime.onModal<frmEdMasonries>([&](frmEdMasonries& ed) {
            shown = true;
            inside(ed);
        });
        gridMenu(f, row, "mnuEdit");
        EXPECT_TRUE(shown);
    }
};

TEST_F(MasonryEditor, ItOpensWithTheSuggestedLengthAndWritesTheRowBack)
{
    centreLines(10);
    auto& f = openWalls();
    edit(f, 1, [&](frmEdMasonries& ed) {
        EXPECT_EQ(ed.Caption(), "Edit");
        EXPECT_EQ(ed.lblSrow.Caption(), "1");
        EXPECT_FALSE(ed.lblSrow.Visible());
        EXPECT_EQ(ed.txtDesc.Text(), "Basement");
        EXPECT_EQ(ed.cmbB.Text(), "0.3");
        EXPECT_EQ(ed.cmbH.Text(), "0.6");
        EXPECT_EQ(ed.txtNos.Text(), "1");
        // the row's own length 12 gave way to the main-wall length at 0.3
        EXPECT_EQ(ed.cmbL.Text(), "9.4");
        ASSERT_EQ(ed.cmbL.ListCount(), 23);
        EXPECT_EQ(ed.cmbL.List(0), "0.10");
        EXPECT_EQ(ed.cmbL.List(21), "9.4");
        EXPECT_EQ(ed.cmbL.List(22), "7.55");
        // every change of the breadth adds two more, typed or picked
        retype(ed.cmbB, "0.23"); // four keys
        EXPECT_EQ(ed.cmbL.ListCount(), 31);
        EXPECT_EQ(ed.cmbL.Text(), "9.54");
        choose(ed.cmbB, "0.30");
        EXPECT_EQ(ed.cmbL.ListCount(), 33);
        retype(ed.cmbB, "0.23");
        retype(ed.cmbL, "2");
        retype(ed.cmbH, "3.00");
        click(ed.cmdOK);
        EXPECT_FALSE(ed.loaded());
    });
    EXPECT_EQ(gridRows(f.grd), "5|Basement|2|0.23|3|1|1.38;6|Wall|9|0.23|3|1|6.21");
}

TEST_F(MasonryEditor, WithoutACentreLineItOpensWithTheRowsOwnLength)
{
    centreLines(0);
    auto& f = openWalls();
    edit(f, 2, [&](frmEdMasonries& ed) {
        EXPECT_EQ(ed.cmbL.Text(), "9");
        EXPECT_EQ(ed.cmbL.ListCount(), 21);
        click(ed.cmdCancel);
    });
}

TEST_F(MasonryEditor, ItsOwnDescriptionPassesAndEveryCheckKeepsItOpen)
{
    centreLines(10);
    auto& f = openWalls();
    struct Case {
        const char* what;
        const char* box;
        const char* text;
        const char* message;
        const char* focus; // "" : the focus stays on OK
    };
    const Case cases[] = {
        {"no description", "txtDesc", "\b", "Description can't be blank", "txtDesc"},
        {"another row's description", "txtDesc", "Wall", "Give unique description so that it can be identified.", ""},
        {"no length", "cmbL", "-", "Length can't be zero", "cmbL"},
        {"no breadth", "cmbB", "0", "Bredth can't be zero", "cmbB"},
        {"no height", "cmbH", "0", "Height can't be zero", "cmbH"},
        {"no number", "txtNos", "\b", "Nos can't be zero", "txtNos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit(f, 1, [&](frmEdMasonries& ed) {
            retype(*ed.control(c.box), c.text);
            runtime.expectMessage(c.message);
            click(ed.cmdOK);
            EXPECT_TRUE(ed.loaded());
            EXPECT_EQ(runtime.focused(), *c.focus ? ed.control(c.focus) : &ed.cmdOK);
            click(ed.cmdCancel);
        });
        EXPECT_EQ(gridRows(f.grd), "5|Basement|12|0.3|0.6|1|2.16;6|Wall|9|0.23|3|1|6.21");
    }
    // the row's own description, in another case too
    edit(f, 2, [&](frmEdMasonries& ed) { click(ed.cmdOK); });
    EXPECT_EQ(gridRows(f.grd), "5|Basement|12|0.3|0.6|1|2.16;6|Wall|9.54|0.23|3|1|6.58");
    edit(f, 2, [&](frmEdMasonries& ed) {
        retype(ed.txtDesc, "BASEMENT");
        click(ed.cmdOK);
    });
    EXPECT_EQ(f.grd.TextMatrix(2, 1), "BASEMENT");
    // nothing reaches the floor's items before the walls are saved
    EXPECT_EQ(rows("select [Desc] from [Project Masonries] order by [StructureID]"), "Basement;Wall");
}
