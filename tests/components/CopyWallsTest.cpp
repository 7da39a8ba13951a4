// The copy of a floor's wall data onto another floor of the project: its wall section,
// the pieces of both centre lines and its masonry items, as stored, in one transaction.
#include "WallsFixture.h"

#include "components/frmCopyToF.h"
#include "core/db/Schema.h"

#include <functional>

using namespace ui;

// Each test starts from project P1 with floors 10, 2 and 1: floor 2 is the source with set section
// figures, pieces and one item, floor 1 a target that already has other figures, pieces and an
// item, and floor 10 a bystander.
class CopyWalls : public WallsTest {
protected:
    void SetUp() override
    {
        WallsTest::SetUp();
        addProject("P1");
        // The floors go in as 10, 2, 1, so the dialog's list "1|2|10" shows a numeric sort rather
        // than insertion or text order.
        for (int floor : {10, 2, 1})
            addProjectFloor("P1", floor, floor == 2 ? "SECOND FLOOR" : "OTHER FLOOR");
        gConn.execute("update [Project Sections] set [CL] = 10, [MJn] = 4, [MWB] = 0.23, [MBB] = 0.45, [SPB] = 0.3, "
                      "[FloorArea] = 99.5, [PLP] = 3 where [SectionID] = 2");
        // Floor 1 starts with CL 55 and MWB 0.3, which the copy must overwrite with 10 and 0.23.
        gConn.execute("update [Project Sections] set [CL] = 55, [MWB] = 0.3 where [SectionID] = 1");
        addPiece("PSCL", "P1", 2, 1, 4.5, 2);
        addPiece("PSCL", "P1", 2, 3, 3, 1);
        addPiece("PSSCL", "P1", 2, 2, 2.88, 2);
        // Floor 1's own pieces, 77 and 66, must not survive the copy.
        addPiece("PSCL", "P1", 1, 1, 77, 1);
        addPiece("PSSCL", "P1", 1, 1, 66, 1);
        addMasonryType(6, "WALL");
        addMasonry("P1", 2, 6, "Wall A", 9.54, 0.23, 3, 1, 6.58);
        addMasonry("P1", 1, 6, "Old wall", 5, 0.3, 3, 1, 4.5);
        // Floor 10's item lets the tests check that floors outside the copy keep their items.
        addMasonry("P1", 10, 6, "Top wall", 5, 0.3, 3, 1, 4.5);
    }

    // Opens the copy from the walls window; `inside` drives it.
    void copyTo(frmPSectionsN& f, const std::function<void(frmCopyToF&)>& inside)
    {
        // Without the flag, a dialog that never opened would silently skip every expectation
        // inside `inside`.
        bool shown = false;
        // The handler is registered before the click because the dialog runs modally within it.
        runtime.onModal<frmCopyToF>([&](frmCopyToF& d) {
            shown = true;
            inside(d);
        });
        click(f.cmdCT);
        EXPECT_TRUE(shown);
    }

    static QString floorRow(int floor)
    {
        return rows("select * from [Project Sections] where [SectionID] = ?", {floor});
    }
    static QString piecesOf(const char* table, int floor)
    {
        // The table name is spliced into the text because SQL can't bind it; ordering by [ID]
        // keeps the compared string stable.
        return rows(QStringLiteral("select * from [%1] where [SectionID] = ? order by [ID]").arg(QLatin1String(table)),
                    {floor});
    }
};

TEST_F(CopyWalls, AFloorsWallDataReplaceTheTargetsAndTheTargetKeepsItsKeys)
{
    auto& f = openWalls("P1", "2");
    retype(f.txtCL, "77"); // not saved: not copied
    // The snapshot is taken after the unsaved edit, so the later comparison also proves the edit
    // never reached floor 2's stored row.
    const QString source = floorRow(2);
    copyTo(f, [&](frmCopyToF& d) {
        EXPECT_EQ(d.Caption(), "Copy To");
        EXPECT_EQ(d.Label1.Caption(), "&Floor ID");
        EXPECT_EQ(d.cmdCopy.Caption(), "&Copy");
        EXPECT_EQ(d.cmbSectionID.Style(), 2); // only listed floors
        EXPECT_EQ(listOf(d.cmbSectionID), "1|2|10");
        choose(d.cmbSectionID, "1");
        // The message is expected before the click because it is shown while the click is still
        // running.
        runtime.expectMessage("Copied.");
        click(d.cmdCopy);
        // A successful copy closes the dialog.
        EXPECT_FALSE(d.loaded());
    });
    EXPECT_EQ(gCaller, &f);
    // every column after the keys is the source's
    EXPECT_EQ(floorRow(1), QString(source).replace(QStringLiteral("P1|2|"), QStringLiteral("P1|1|")));
    EXPECT_EQ(value("select [SectionName] from [Project Sections] where [SectionID] = 1").toString(), "SECOND FLOOR");
    // The pieces keep their IDs 1 and 3, and floor 1's earlier pieces are gone.
    EXPECT_EQ(piecesOf("PSCL", 1), "P1|1|1|4.5|2;P1|1|3|3|1");
    EXPECT_EQ(piecesOf("PSSCL", 1), "P1|1|2|2.88|2");
    EXPECT_EQ(rows("select [ProjectID], [SectionID], [Desc] from [Project Masonries] where [SectionID] = 1"),
              "P1|1|Wall A");
    // the source and the other floors are as they were
    EXPECT_EQ(floorRow(2), source);
    EXPECT_EQ(piecesOf("PSCL", 2), "P1|2|1|4.5|2;P1|2|3|3|1");
    EXPECT_EQ(count("Project Masonries", "[SectionID] = 10"), 1);
    // Three sections still means the copy rewrote floor 1's row rather than adding one.
    EXPECT_EQ(count("Project Sections"), 3);
    // the walls window still shows the source, and floor 1 now shows the copy
    EXPECT_EQ(f.cmbSectionID.Text(), "2");
    choose(f.cmbSectionID, "1");
    // Floor 1 shows 10, the stored source value, not the unsaved 77 or its own 55.
    EXPECT_EQ(f.txtCL.Text(), "10");
    EXPECT_EQ(f.txtMJn.Text(), "4");
    EXPECT_EQ(f.cmbMWB.Text(), "0.23");
    EXPECT_EQ(f.txtMWL.Text(), "9.54");
    EXPECT_EQ(f.txtFA.Text(), "99.5");
    EXPECT_EQ(gridRows(f.grd), "6|Wall A|9.54|0.23|3|1|6.58");
}

TEST_F(CopyWalls, TheSameFloorOrNoFloorWritesNothing)
{
    auto& f = openWalls("P1", "2");
    // Pieces and section rows are snapshotted, and items are counted below, to show that neither
    // click writes anything.
    const QString before = rows("select * from [PSCL] order by rowid") + rows("select * from [Project Sections]");
    copyTo(f, [&](frmCopyToF& d) {
        runtime.expectMessage("Floor can't be blank");
        click(d.cmdCopy);
        // A blank floor keeps the dialog open, with the focus back on the floor list.
        EXPECT_EQ(runtime.focused(), &d.cmbSectionID);
        choose(d.cmbSectionID, "2");
        // Copying a floor onto itself returns quietly, so the dialog stays open and is closed by
        // hand.
        click(d.cmdCopy); // nothing, not a word
        EXPECT_TRUE(d.loaded());
        closeBox(d);
    });
    EXPECT_EQ(rows("select * from [PSCL] order by rowid") + rows("select * from [Project Sections]"), before);
    EXPECT_EQ(count("Project Masonries"), 3);
}

TEST_F(CopyWalls, ASourceWithoutPiecesOrItemsLeavesTheTargetWithoutThem)
{
    // Floor 10 has one item, no pieces and no CL set here.
    auto& f = openWalls("P1", "10");
    copyTo(f, [&](frmCopyToF& d) {
        choose(d.cmbSectionID, "1");
        runtime.expectMessage("Copied.");
        click(d.cmdCopy);
    });
    // The target's pieces are cleared even though the source has none to add.
    EXPECT_EQ(piecesOf("PSCL", 1), "");
    EXPECT_EQ(piecesOf("PSSCL", 1), "");
    EXPECT_EQ(rows("select [Desc] from [Project Masonries] where [SectionID] = 1"), "Top wall");
    // Floor 1's 55 gives way to floor 10's CL, which was never set and reads as 0.
    EXPECT_EQ(value("select [CL] from [Project Sections] where [SectionID] = 1").toDouble(), 0);
}

TEST_F(CopyWalls, AFailedCopyLeavesTheTargetAsItWas)
{
    auto& f = openWalls("P1", "2");
    const QString target = floorRow(1) + piecesOf("PSCL", 1) + piecesOf("PSSCL", 1);
    // The temporary trigger aborts each insert into PSSCL, so the copy fails when it writes those
    // pieces; the checks below show that nothing of it remains on floor 1 in any table.
    gConn.execute("create temp trigger refuse before insert on [PSSCL] begin select raise(abort, 'No room left.'); end");
    copyTo(f, [&](frmCopyToF& d) {
        choose(d.cmbSectionID, "1");
        // Only the trigger's text is matched, not the whole message.
        runtime.expectMessageContaining("No room left.");
        click(d.cmdCopy);
        // A failed copy leaves the dialog open.
        EXPECT_TRUE(d.loaded());
    });
    EXPECT_EQ(floorRow(1) + piecesOf("PSCL", 1) + piecesOf("PSSCL", 1), target);
    EXPECT_EQ(rows("select [Desc] from [Project Masonries] where [SectionID] = 1"), "Old wall");
}

// Project P2 has no floors, and the window opens on it with a blank floor.
TEST_F(CopyWalls, CopyToNeedsAProjectAndAFloor)
{
    addProject("P2");
    auto& f = openWalls("P2", "");
    bool opened = false;
    // The dialog must never open, because both checks run before it.
    runtime.onModal<frmCopyToF>([&](frmCopyToF&) { opened = true; });
    runtime.expectMessage("Floor can't be blank");
    // With a project but no floor, the floor message comes.
    click(f.cmdCT);
    EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
    f.cmbProjectID.setText("");
    // With both blank, the project message comes instead, so the project is checked before the
    // floor.
    runtime.expectMessage("Project can't be blank");
    click(f.cmdCT);
    EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
    EXPECT_FALSE(opened);
}
