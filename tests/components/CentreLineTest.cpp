// The centre-line calculator: pieces added with their centre-to-centre lengths and
// totals, edited in place, deleted, saved under their row numbers in one
// transaction, and the total handed back to the walls window.
#include "WallsFixture.h"

#include "components/frmPCL.h"

#include <functional>

using namespace ui;

// Drives the centre-line calculator from the walls window. Each test opens the walls form,
// registers a handler for the modal calculator, clicks the main or partition button, and steps the
// calculator inside that handler. Pieces are checked in three places: on the grid (in-to-in
// length, count, centre-to-centre length), in the PSCL or PSSCL rows keyed by project, floor and
// row number, and in the walls form's boxes after OK. The fixture sets up project P1 with floors 1
// and 2.
class CentreLine : public WallsTest {
protected:
    void SetUp() override
    {
        WallsTest::SetUp();
        addProject("P1");
        addProjectFloor("P1", 1, "FIRST FLOOR");
        addProjectFloor("P1", 2, "SECOND FLOOR");
    }

    // Opens the calculator of a kind from the walls window; `inside` drives it.
    void calculate(frmPSectionsN& f, CommandButton& button, const std::function<void(frmPCL&)>& inside)
    {
        // The handler is registered before the click that opens the modal form, and `shown` fails
        // the test if the button never brings the calculator up.
        bool shown = false;
        runtime.onModal<frmPCL>([&](frmPCL& c) {
            shown = true;
            inside(c);
        });
        click(button);
        EXPECT_TRUE(shown);
    }

    static void add(frmPCL& c, const char* length, const char* nos)
    {
        retype(c.txtCL, QString::fromLatin1(length));
        retype(c.txtNos, QString::fromLatin1(nos));
        // Both boxes are retyped before each add, so a piece never inherits a count left over from
        // the one before.
        click(c.Command1);
    }

    void menu(frmPCL& c, int row, int col, const char* item, std::initializer_list<Answer> messages = {})
    {
        gridMenu(c.grd, row, col, item, messages);
    }

    static QString pieces(const char* table, int floor = 1)
    {
        // Rows come back ordered by ID, which the save takes from the grid row, so any gaps in the
        // row numbers show in the text compared.
        return rows(QStringLiteral("select [ID], [IntoIn], [nos] from [%1] where [ProjectID] = 'P1' and [SectionID] = ? "
                                   "order by [ID]")
                        .arg(QLatin1String(table)),
                    {floor});
    }
};

TEST_F(CentreLine, PiecesGainTheBreadthAndTheSavedTotalGoesToTheWalls)
{
    auto& f = openWalls();
    retype(f.cmbMWB, "0.23");
    retype(f.txtMJn, "4");
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        EXPECT_EQ(c.Caption(), "Centre Line");
        EXPECT_EQ(c.lblCL.Caption(), "CL");
        EXPECT_EQ(c.lblB.Caption(), "0.23");
        EXPECT_EQ(c.table(), "PSCL");
        EXPECT_EQ(c.grd.Cols(), 3);
        EXPECT_EQ(c.grd.ColWidth(0), 1400);
        EXPECT_EQ(c.grd.ColWidth(1), 400);
        EXPECT_EQ(c.grd.ColWidth(2), 2000);
        EXPECT_EQ(c.grd.Width(), 4100);
        EXPECT_EQ(c.grd.TextMatrix(0, 0) + "|" + c.grd.TextMatrix(0, 1) + "|" + c.grd.TextMatrix(0, 2),
                  "In-to-In Lengths|Nos|Centre-to-Centre Lengths");
        EXPECT_EQ(c.txtCL.ToolTipText(), "Total center to centre length of main walls.");
        EXPECT_EQ(c.txtNos.Text(), "1");
        EXPECT_FALSE(c.txt.Visible());
        EXPECT_EQ(c.lblTot.Text(), "0");

        // A centre-to-centre length is (in-to-in + breadth) × count: (4.5 + 0.23) × 2 = 9.46.
        add(c, "4.5", "2");
        EXPECT_EQ(gridRows(c.grd), "4.5|2|9.46");
        EXPECT_EQ(c.txtCL.Text(), "");
        EXPECT_EQ(c.txtNos.Text(), "1");
        EXPECT_EQ(runtime.focused(), &c.txtCL);
        add(c, "3", "1");
        EXPECT_EQ(gridRows(c.grd), "4.5|2|9.46;3|1|3.23");
        // The total is 9.46 + 3.23 = 12.69, and lblNos sums the counts: 2 + 1 = 3.
        EXPECT_EQ(c.lblTot.Text(), "12.69");
        EXPECT_EQ(c.lblNos.Text(), "3");
        runtime.expectMessage("Saved..");
        click(c.cmdOK);
        EXPECT_TRUE(c.loaded()); // Save keeps it open
        EXPECT_EQ(f.txtCL.Text(), "12.69");
    });
    // the quiet save stored the floor on the way, without a word
    EXPECT_DOUBLE_EQ(stored("MWB").toDouble(), 0.23);
    EXPECT_EQ(pieces("PSCL"), "1|4.5|2;2|3|1");
    EXPECT_EQ(pieces("PSSCL"), "");
    // 12.23 is 0.46 below the total, which equals the 4 typed into txtMJn times half of the 0.23
    // breadth.
    EXPECT_EQ(f.txtMWL.Text(), "12.23");
    // the total is stored with the walls' own save
    EXPECT_EQ(stored("CL").toDouble(), 0);
    save(f);
    EXPECT_DOUBLE_EQ(stored("CL").toDouble(), 12.69);
}

TEST_F(CentreLine, APieceNeedsALengthAndTakesOneWithoutANumber)
{
    auto& f = openWalls();
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        // "\b" empties the box. An empty count and a zero count are both taken as 1, and with no
        // breadth set each piece reads 5|1|5.
        for (const char* nos : {"\b", "0"}) {
            add(c, "5", nos);
            EXPECT_EQ(c.txtNos.Text(), "1");
        }
        EXPECT_EQ(gridRows(c.grd), "5|1|5;5|1|5");
        // An empty, zero or lone-minus length is refused, focus goes back to the length box, and
        // no row is added.
        for (const char* length : {"\b", "0", "-"}) {
            retype(c.txtCL, length);
            runtime.expectMessage("Please enter the Length.");
            click(c.Command1);
            EXPECT_EQ(runtime.focused(), &c.txtCL);
        }
        // The header, the two pieces and the trailing empty entry row make 4 rows.
        EXPECT_EQ(c.grd.Rows(), 4);
        add(c, "-2", "1"); // kept as it is
        // The total is 5 + 5 + (−2) = 8, so a negative length is not refused.
        EXPECT_EQ(c.lblTot.Text(), "8");
        click(c.cmdCancel);
    });
    EXPECT_EQ(pieces("PSCL"), "");
}

TEST_F(CentreLine, APieceEditedInPlaceIsWorkedOutAgainAndTheCentreToCentreColumnIsNotEdited)
{
    addPiece("PSCL", "P1", 1, 1, 4.5, 2);
    addPiece("PSCL", "P1", 1, 2, 3, 1);
    gConn.execute("update [Project Sections] set [MWB] = 0.23 where [SectionID] = 1");
    auto& f = openWalls();
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        EXPECT_EQ(gridRows(c.grd), "4.5|2|9.46;3|1|3.23");
        // Edit does nothing on the derived column 2 or on the blank row 3. Only the length and
        // count cells open the editor.
        menu(c, 1, 2, "mnuEdit");
        EXPECT_FALSE(c.txt.Visible());
        menu(c, 3, 0, "mnuEdit"); // the empty row
        EXPECT_FALSE(c.txt.Visible());
        menu(c, 1, 1, "mnuEdit");
        ASSERT_TRUE(c.txt.Visible());
        EXPECT_EQ(c.txt.Text(), "2");
        EXPECT_EQ(c.editRow(), 1);
        typeHere(c, "3");
        runtime.dismissPopup();
        // Leaving the cell commits the editor's text and works the row out again.
        clickCell(c.grd, 2, 0); // leaving the cell
        EXPECT_FALSE(c.txt.Visible());
        // (4.5 + 0.23) × 3 = 14.19, the total is 14.19 + 3.23 = 17.42, and the counts add to 3 + 1
        // = 4.
        EXPECT_EQ(gridRows(c.grd), "4.5|3|14.19;3|1|3.23");
        EXPECT_EQ(c.lblTot.Text(), "17.42");
        EXPECT_EQ(c.lblNos.Text(), "4");
        runtime.expectMessage("Saved..");
        click(c.cmdOK);
    });
    EXPECT_EQ(pieces("PSCL"), "1|4.5|3;2|3|1");
}

TEST_F(CentreLine, AnInToInLengthThatIsNoNumberFailsTheSaveAndTheStoredPiecesStay)
{
    addPiece("PSCL", "P1", 1, 1, 4.5, 2);
    auto& f = openWalls();
    retype(f.txtCL, "7");
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        menu(c, 1, 0, "mnuEdit");
        typeHere(c, "4.5m"); // the cell's editor takes any key
        add(c, "3", "1");
        // With no breadth set, the grid shows (4.5 + 0) × 2 = 9 for "4.5m". The text is refused
        // only when the save converts the cell.
        EXPECT_EQ(gridRows(c.grd), "4.5m|2|9;3|1|3");
        runtime.expectMessage("Type mismatch");
        click(c.cmdOK);
        EXPECT_TRUE(c.loaded());
        click(c.cmdCancel);
    });
    // The refused save leaves the stored piece unchanged, and Cancel hands nothing back, so the
    // walls box keeps 7.
    EXPECT_EQ(pieces("PSCL"), "1|4.5|2");
    EXPECT_EQ(f.txtCL.Text(), "7");
}

TEST_F(CentreLine, DeletedPiecesLeaveGapsInTheNumbersAndAnEmptyListHandsBackNothing)
{
    for (int i = 1; i <= 3; ++i)
        addPiece("PSCL", "P1", 1, i, 4 + i, 1);
    auto& f = openWalls();
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        // Deleting row 2 removes the piece of 6. The piece of 8 lands in row 4, so it is saved as
        // ID 4 and no piece has ID 3. The total is 5 + 7 + 8 = 20.
        menu(c, 2, 0, "mnuDel");
        EXPECT_EQ(gridRows(c.grd), "5|1|5;7|1|7");
        menu(c, 4, 0, "mnuDel"); // an empty row: nothing
        add(c, "8", "1");
        EXPECT_EQ(c.grd.TextMatrix(4, 0), "8");
        runtime.expectMessage("Saved..");
        click(c.cmdOK);
    });
    EXPECT_EQ(pieces("PSCL"), "1|5|1;2|7|1;4|8|1");
    EXPECT_EQ(f.txtCL.Text(), "20");

    // they load in the same order; Delete All asks first
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        EXPECT_EQ(gridRows(c.grd), "5|1|5;7|1|7;8|1|8");
        // Answering No leaves the grid and its total of 20 untouched.
        menu(c, 1, 0, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(c.lblTot.Text(), "20");
        menu(c, 1, 0, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted"}});
        EXPECT_EQ(gridRows(c.grd), "");
        EXPECT_EQ(c.lblTot.Text(), "0");
        runtime.expectMessage("Saved..");
        click(c.cmdOK);
    });
    EXPECT_EQ(pieces("PSCL"), "");
    // With no pieces left, the walls box receives 0 rather than keeping 20.
    EXPECT_EQ(f.txtCL.Text(), "0");
}

TEST_F(CentreLine, ThePartitionCalculatorKeepsToItsOwnPiecesAndCentreLine)
{
    addPiece("PSCL", "P1", 1, 1, 9, 1);
    auto& f = openWalls();
    retype(f.txtCL, "9.23");
    retype(f.cmbSWB, "0.12");
    // The partition button labels the calculator SCL, takes its breadth from cmbSWB and loads only
    // PSSCL pieces, so the stored PSCL piece stays out of its grid.
    calculate(f, f.cmdSCL, [&](frmPCL& c) {
        EXPECT_EQ(c.lblCL.Caption(), "SCL");
        EXPECT_EQ(c.lblB.Caption(), "0.12");
        EXPECT_EQ(gridRows(c.grd), "");
        add(c, "2.88", "2");
        runtime.expectMessage("Saved..");
        click(c.cmdOK);
    });
    EXPECT_EQ(pieces("PSSCL"), "1|2.88|2");
    EXPECT_EQ(pieces("PSCL"), "1|9|1");
    // (2.88 + 0.12) × 2 = 6 goes to txtSCL, txtSWL also reads 6 here, and txtCL keeps 9.23.
    EXPECT_EQ(f.txtSCL.Text(), "6");
    EXPECT_EQ(f.txtSWL.Text(), "6");
    EXPECT_EQ(f.txtCL.Text(), "9.23");
}

TEST_F(CentreLine, PiecesAreShownWithTheBreadthTheWallsHaveNow)
{
    addPiece("PSCL", "P1", 1, 1, 5, 2);
    auto& f = openWalls();
    retype(f.cmbMWB, "0.3");
    calculate(f, f.cmdCL, [&](frmPCL& c) {
        // Only length and count are stored. The centre length is worked out again with the 0.3 now
        // typed: (5 + 0.3) × 2 = 10.6.
        EXPECT_EQ(gridRows(c.grd), "5|2|10.6");
        EXPECT_EQ(c.lblTot.Text(), "10.6");
    });
}

TEST_F(CentreLine, TheCalculatorOpensOnlyOverAStoredFloor)
{
    addProject("P2"); // no floors
    auto& f = openWalls("P2", "");
    bool opened = false;
    runtime.onModal<frmPCL>([&](frmPCL&) { opened = true; });
    // Without a stored floor both buttons are refused, so no calculator opens and neither table
    // gains a row.
    runtime.expectMessage("Floor can't be blank");
    click(f.cmdCL);
    runtime.expectMessage("Floor can't be blank");
    click(f.cmdSCL);
    EXPECT_FALSE(opened);
    EXPECT_EQ(count("PSCL") + count("PSSCL"), 0);
    // a quiet save that stopped does not silence the next one
    choose(f.cmbProjectID, "P1");
    save(f);
}
