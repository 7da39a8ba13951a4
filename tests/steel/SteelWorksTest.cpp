// The member lists of the steel works: reached from Masters, a work chosen from the
// steel works, lines of any metal added, updated, deleted and saved under the work,
// with the rows of deleted lines kept so the saved numbers follow the grid.
#include "SteelFixture.h"

#include "steel/frmTruss.h"

using namespace ui;

// Sets up four works and three metals. PLAIN WORK is added without a unit and stays out of the
// works list that the first test checks.
class SteelWorks : public SteelTest {
protected:
    void SetUp() override
    {
        SteelTest::SetUp();
        addWork(39001, "TRUSS B", "MT");
        addWork(39002, "ANGLE FRAME", "Kg");
        addWork(39003, "COLUMN", "Nos");
        addWork(12000, "PLAIN WORK");
        // The metals are added with ids 1, 3 and 5, in an order other than by name, so the sorted
        // materials list is a real check. Their unit weights come back as the UWt column of a
        // line.
        addMetal(1, "TOR 12 MM", 0.617);
        addMetal(3, "ISA 50X50", 3.8, "SECTIONS");
        addMetal(5, "WIRE", 0.004, "MISC");
    }

    // Opens the window from the Masters menu and lets body drive it.
    void show(const std::function<void(frmTruss&)>& body)
    {
        // The handler must be registered before the window opens, because the window is modal.
        // After body it cancels a window still loaded, so the next show starts from a closed
        // window.
        runtime.onModal<frmTruss>([&](frmTruss& f) {
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow("frmTruss");
    }

    // cmdDown writes the line as id|desc|nos|l|qty|UWt|Wt, with qty = nos x l and Wt = qty x UWt.
    // For example, 2 ISA 50X50 of 3 gives qty 6 and weight 6 x 3.8 = 22.8.
    static void addLine(frmTruss& f, const QString& metal, const char* desc, const char* nos, const char* l)
    {
        choose(f.cmbMaterials, metal);
        retype(f.txtDesc, desc);
        retype(f.txtNos, nos);
        retype(f.txtL, l);
        click(f.cmdDown);
    }

    void save(frmTruss& f)
    {
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    }
};

TEST_F(SteelWorks, ItOpensWithNoWorkAndListsTheSteelWorksAndEveryMetalAlphabetically)
{
    EXPECT_TRUE(commands::allowed("mnuTruss"));
    show([&](frmTruss& f) {
        EXPECT_EQ(f.Caption(), "Steel Works");
        EXPECT_EQ(f.cmbWorks.Text(), "");
        EXPECT_EQ(listOf(f.cmbWorks), "ANGLE FRAME|COLUMN|TRUSS B");
        EXPECT_EQ(listOf(f.cmbMaterials), "ISA 50X50|TOR 12 MM|WIRE");
        for (TextBox* t : {&f.lblTot, &f.lblTot1, &f.lblTot2, &f.lblTot3})
            EXPECT_EQ(t->Text(), "0.00");
        EXPECT_EQ(f.grd.Rows(), 2);
        // nothing is added or saved without a work
        choose(f.cmbMaterials, "WIRE");
        retype(f.txtDesc, "Tie");
        retype(f.txtNos, "1");
        retype(f.txtL, "1");
        // The expected message is queued before the click that raises it. A message that isn't
        // expected would fail the test.
        runtime.expectMessage("Please select the Work.");
        click(f.cmdDown);
        EXPECT_EQ(runtime.focused(), &f.cmbWorks);
        runtime.expectMessage("Please select the Work once again.");
        click(f.cmdOK);
        choose(f.cmbWorks, "TRUSS B");
        EXPECT_EQ(f.lblUnit.Caption(), "MT");
        EXPECT_EQ(f.txtDesc.Text(), ""); // the entry is emptied
    });
}

TEST_F(SteelWorks, DeletedLinesLeaveTheirRowsSoTheSavedNumbersFollowTheGrid)
{
    show([&](frmTruss& f) {
        choose(f.cmbWorks, "TRUSS B");
        addLine(f, "ISA 50X50", "Rafter", "2", "3");
        EXPECT_EQ(linesOf(f.grd), "3|Rafter|2|3|6|3.8|22.8");
        addLine(f, "ISA 50X50", "Tie", "2.5", "2");
        addLine(f, "TOR 12 MM", "Strut", "1", "1.5");
        // After Tie in row 2 is deleted, Strut moves up to row 2 and row 3 is left empty. Purlin
        // then lands on row 4, so the saved IDs are 1, 2 and 4 rather than 1 to 3.
        menu(f.grd, 2, "mnuDel", {{"Deleted.", vbOK}}, vbRightButton); // any button opens the menu
        addLine(f, "ISA 50X50", "Purlin", "1", "1");
        EXPECT_EQ(f.grd.TextMatrix(3, 0), "");
        save(f);
    });
    show([&](frmTruss& f) {
        choose(f.cmbWorks, "TRUSS B");
        // The stored IDs 1, 2 and 4 come back on their own row numbers, with row 3 empty between
        // them.
        EXPECT_EQ(f.grd.Rows(), 5);
        // another work after three lines: its lines come after three empty rows
        choose(f.cmbWorks, "COLUMN");
        EXPECT_EQ(f.lblUnit.Caption(), "Nos");
        EXPECT_EQ(linesOf(f.grd), "");
        addLine(f, "ISA 50X50", "Leg", "4", "3");
        save(f);
    });
    EXPECT_EQ(rows("select [ID], [MaterialID], [Description], [nos], [l], [qty], [UWt], [Wt] from [TrussMat1] "
                   "where [WorkID] = 39001 order by [ID]"),
              "1|3|Rafter|2|3|6|3.8|22.8;2|1|Strut|1|1.5|1.5|0.617|0.93;4|3|Purlin|1|1|1|3.8|3.8");
    // Leg is saved with ID 4 because the grid kept TRUSS B's rows when COLUMN was chosen.
    EXPECT_EQ(rows("select [ID] from [TrussMat1] where [WorkID] = 39003"), "4");
}

TEST_F(SteelWorks, UpdatedLinesAreNotRoundedButTheRunningTotalIs)
{
    show([&](frmTruss& f) {
        choose(f.cmbWorks, "ANGLE FRAME");
        addLine(f, "WIRE", "Binding", "1", "1");
        addLine(f, "WIRE", "Binding", "1", "1");
        // A weight of 1 x 0.004 is shown as 0 when first added. mnuUpdate rewrites it as 0.004,
        // but the total in lblTot1 is still shown to two places as 0.00.
        EXPECT_EQ(f.grd.TextMatrix(1, 6), "0");
        for (int r : {1, 2})
            menu(f.grd, r, "mnuUpdate");
        EXPECT_EQ(linesOf(f.grd), "5|Binding|1|1|1|0.004|0.004;5|Binding|1|1|1|0.004|0.004");
        EXPECT_EQ(f.lblTot1.Text(), "0.00");
        // list 3: the number as typed, not rounded
        choose(f.cmbMat3, "ISA 50X50");
        retype(f.txtDesc3, "Cleat");
        retype(f.txtNos3, "2.5");
        // The list 3 line is 2.5 x 3.8 = 9.5, and its total is shown to two places as 9.50.
        click(f.cmdDown3);
        EXPECT_EQ(linesOf(f.grd3), "3|Cleat|2.5|2.5|3.8|9.5");
        EXPECT_EQ(f.lblTot.Text(), "9.50");
    });
}

TEST_F(SteelWorks, AReturnFromTheMastersResetsTheWindowOnlyBeforeAnyEdit)
{
    // An empty handler for frmWorks makes cmdE1 return at once, as if the masters window had been
    // closed untouched.
    runtime.onModal("frmWorks", [](FormBase&) {});
    show([&](frmTruss& f) {
        EXPECT_TRUE(f.cmdE1.Enabled());
        choose(f.cmbWorks, "TRUSS B");
        addLine(f, "WIRE", "Tie", "1", "1");
        // The work is added while the window is open, so BRACING appears in the list only if cmdE1
        // reloads it.
        addWork(39004, "BRACING");
        click(f.cmdE1);
        EXPECT_EQ(f.cmbWorks.Text(), "");
        EXPECT_EQ(linesOf(f.grd), "");
        EXPECT_EQ(listOf(f.cmbWorks), "ANGLE FRAME|BRACING|COLUMN|TRUSS B");
    });
}
