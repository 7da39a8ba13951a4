// The steel row editors: opened from a list's Edit item, they check the line, work out
// every cell before writing any and write the line back into the list that opened
// them; the bar editor shows the line's own bar by its number.
#include "SteelFixture.h"

#include "steel/frmEdSL.h"
#include "steel/frmEdSLB.h"
#include "steel/frmEdSNos.h"
#include "steel/frmPS.h"
#include "steel/frmTruss.h"

using namespace ui;

// There is one member, with Nos 1, so entered counts reach the grid unchanged.
class SteelRowEditors : public SteelTest {
protected:
    void SetUp() override
    {
        SteelTest::SetUp();
        addMetal(1, "TOR 12 MM", 0.617);
        addMetal(2, "TOR 8 MM", 0.395, "REINFORCEMENT BARS");
        addMetal(3, "ISA 50X50", 3.8, "SECTIONS");
        auto& c = form<StandInConcretes>();
        c.cmbProjectID.setText("P1");
        c.cmbSectionID.setText("1");
        member = c.addMember(101, "B1", 4, 3, 0.45, 1);
    }

    void showPS(const std::function<void(frmPS&)>& body)
    {
        runtime.onModal<frmPS>([&](frmPS& f) {
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        // The member's row is set before showing because the schedule reads it on load.
        form<frmPS>().lblrow.setCaption(QString::number(member));
        form<frmPS>().showModal();
    }

    int member = 0;
};

TEST_F(SteelRowEditors, TheBarEditorShowsTheLinesBarKeepsItsDescriptionAndWeighsToThreeDecimals)
{
    showPS([&](frmPS& f) {
        choose(f.cmbMaterials, "TOR 12 MM");
        choose(f.cmbBar, "Main - ");
        retype(f.txtNos, "2");
        retype(f.txtL, "1.5");
        click(f.cmdDown);
        // 2 × 1.5 m = 3 m, and 3 × 0.617 = 1.851.
        EXPECT_EQ(rowOf(f.grd, 1), "1|Main - TOR 12 MM|2|1.5|3|0.617|1.851");

        runtime.onModal<frmEdSL>([&](frmEdSL& e) {
            EXPECT_EQ(e.Caption(), "Edit");
            // lblSrow carries the grid row the editor writes back to.
            EXPECT_EQ(e.lblSrow.Caption(), "1");
            EXPECT_EQ(e.cmbMaterials.Text(), "TOR 12 MM");
            // The line's material number 1 selects its bar in the list.
            EXPECT_GE(e.cmbMaterials.ListIndex(), 0);
            EXPECT_EQ(e.txtDesc.Text(), "Main - TOR 12 MM");
            EXPECT_EQ(e.lblUW.Caption(), "0.617");
            EXPECT_EQ(listOf(e.cmbMaterials), "TOR 12 MM|TOR 8 MM");
            EXPECT_EQ(e.cmbL.ListCount(), 21);
            // the checks, in order
            const struct {
                Control* box;
                const char* text;
                const char* message;
            } checks[] = {
                {&e.txtDesc, "", "Description can't be blank"},
                {&e.cmbL, "", "Length can't be zero"},
                {&e.txtNos, "0", "Nos can't be zero"},
            };
            // Each check empties one box after the box before it has been restored, so the
            // messages come in the order Description, Length, Nos, and each one refocuses its box.
            for (const auto& c : checks) {
                retype(*c.box, c.text);
                runtime.expectMessage(c.message);
                click(e.cmdOK);
                EXPECT_EQ(runtime.focused(), c.box);
                if (c.box == &e.txtDesc)
                    retype(e.txtDesc, "Main - TOR 12 MM");
                else if (c.box == &e.cmbL)
                    retype(e.cmbL, "2");
            }
            // With L 2 and Nos 3, every check passes.
            retype(e.txtNos, "3");
            click(e.cmdOK);
        });
        menu(f.grd, 1, "mnuEdit");
        // The Edit item records the opening form and its grid in gCaller and gGrid, through which
        // the editor writes back.
        EXPECT_EQ(gCaller, &f);
        EXPECT_EQ(gGrid, &f.grd);
        // L x Nos to 2 decimals, the weight to 3 from the unrounded product
        EXPECT_EQ(rowOf(f.grd, 1), "1|Main - TOR 12 MM|3|2|6|0.617|3.702");
        // The total follows the rewritten weight.
        EXPECT_EQ(f.lblTot1.Text(), "3.702");

        // a bar the user picks fills the description and the weight
        runtime.onModal<frmEdSL>([&](frmEdSL& e) {
            choose(e.cmbMaterials, "TOR 8 MM");
            EXPECT_EQ(e.txtDesc.Text(), "TOR 8 MM");
            EXPECT_EQ(e.lblUW.Caption(), "0.395");
            click(e.cmdOK);
        });
        menu(f.grd, 1, "mnuEdit");
        // Picking TOR 8 MM replaces the description, the material number (2) and the unit weight:
        // 6 × 0.395 = 2.37.
        EXPECT_EQ(rowOf(f.grd, 1), "2|TOR 8 MM|3|2|6|0.395|2.37");
    });
}

TEST_F(SteelRowEditors, TheBreadthAndNumberEditorsKeepTheLinesMetalAndUnitWeight)
{
    showPS([&](frmPS& f) {
        choose(f.cmbMat2, "TOR 8 MM");
        retype(f.txtNos2, "1");
        retype(f.txtl2, "1");
        retype(f.txtb2, "1");
        // The list 2 line is 1 × 1 × 1; the list 3 line holds 2 pieces of TOR 12 MM.
        click(f.cmdDown2);
        choose(f.cmbMat3, "TOR 12 MM");
        retype(f.txtNos3, "2");
        click(f.cmdDown3);

        runtime.onModal<frmEdSLB>([&](frmEdSLB& e) {
            EXPECT_EQ(e.cmbB.Text(), "1");
            retype(e.cmbB, "");
            // The breadth check fires on an empty box and refocuses it.
            runtime.expectMessage("Bredth can't be zero");
            click(e.cmdOK);
            EXPECT_EQ(runtime.focused(), &e.cmbB);
            retype(e.cmbL, "2");
            retype(e.cmbB, "0.5");
            retype(e.txtNos, "3");
            click(e.cmdOK);
        });
        menu(f.grd2, 1, "mnuEdit2");
        // Metal 2 and unit weight 0.395 are kept: 3 × 2 × 0.5 = 3, and 3 × 0.395 = 1.185, shown as
        // 1.19.
        EXPECT_EQ(rowOf(f.grd2, 1), "2|TOR 8 MM|3|2|0.5|3|0.395|1.19");

        runtime.onModal<frmEdSNos>([&](frmEdSNos& e) {
            retype(e.txtNos, "7");
            click(e.cmdOK);
        });
        menu(f.grd3, 1, "mnuEdit3");
        // 7 × 0.617 = 4.319, shown as 4.32, with metal 1 kept.
        EXPECT_EQ(rowOf(f.grd3, 1), "1|TOR 12 MM|7|7|0.617|4.32");

        // a unit weight that is no number: the error, and the row as it was
        f.grd3.setTextMatrix(1, 4, "abc");
        runtime.onModal<frmEdSNos>([&](frmEdSNos& e) {
            retype(e.txtNos, "9");
            // The unit weight is read from the row, so "abc" fails to convert before any cell is
            // written.
            runtime.expectMessage("Type mismatch");
            click(e.cmdOK);
        });
        menu(f.grd3, 1, "mnuEdit3");
        // Every cell is as it was, including Nos 7 and weight 4.32.
        EXPECT_EQ(rowOf(f.grd3, 1), "1|TOR 12 MM|7|7|abc|4.32");
        EXPECT_FALSE(isLoaded<frmEdSNos>());
        // the empty last row opens nothing
        menu(f.grd3, 2, "mnuEdit3");
    });
}

TEST_F(SteelRowEditors, ASectionLineKeepsItsNumberAndTheUnitWeightItWasHanded)
{
    // The truss window needs a work to pick, and its lines can carry section metals.
    addWork(39001, "TRUSS");
    runtime.onModal<frmTruss>([&](frmTruss& f) {
        choose(f.cmbWorks, "TRUSS");
        choose(f.cmbMaterials, "ISA 50X50");
        retype(f.txtDesc, "Rafter");
        retype(f.txtNos, "2");
        retype(f.txtL, "3");
        click(f.cmdDown);
        runtime.onModal<frmEdSL>([&](frmEdSL& e) {
            EXPECT_EQ(e.cmbMaterials.Text(), "ISA 50X50");
            // The section is not in the editor's bar list, so nothing is selected, yet its name
            // and unit weight 3.8 still come from the row.
            EXPECT_EQ(e.cmbMaterials.ListIndex(), -1);
            EXPECT_EQ(e.lblUW.Caption(), "3.8");
            EXPECT_EQ(e.txtDesc.Text(), "Rafter");
            retype(e.txtNos, "4");
            click(e.cmdOK);
        });
        menu(f.grd, 1, "mnuEdit");
        // Metal number 3 is kept: 4 × 3 m = 12, and 12 × 3.8 = 45.6. The truss window shows its
        // total to two decimals.
        EXPECT_EQ(rowOf(f.grd, 1), "3|Rafter|4|3|12|3.8|45.6");
        EXPECT_EQ(f.lblTot1.Text(), "45.60");
        click(f.cmdCancel);
    });
    // Opening the truss window through the command runs the handler registered above.
    commands::openWindow("frmTruss");
}

TEST_F(SteelRowEditors, AMetalGoneFromTheMasterLeavesTheBarBoxEmpty)
{
    showPS([&](frmPS& f) {
        choose(f.cmbMaterials, "TOR 8 MM");
        retype(f.txtNos, "1");
        retype(f.txtL, "1");
        click(f.cmdDown);
        // Deleting the metal after the line exists leaves the row with a number that names no
        // metal.
        gConn.execute("delete from [Metals] where [MaterialID] = 2");
        runtime.onModal<frmEdSL>([&](frmEdSL& e) {
            // The bar box stays empty, while the description and unit weight come from the row.
            EXPECT_EQ(e.cmbMaterials.Text(), "");
            EXPECT_EQ(e.txtDesc.Text(), "TOR 8 MM");
            EXPECT_EQ(e.lblUW.Caption(), "0.395");
            click(e.cmdOK);
        });
        menu(f.grd, 1, "mnuEdit");
        // OK writes the row back with its metal number 2 and a weight of 1 × 0.395 = 0.395, to
        // three decimals.
        EXPECT_EQ(rowOf(f.grd, 1), "2|TOR 8 MM|1|1|1|0.395|0.395");
    });
}
