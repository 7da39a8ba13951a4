// The bar schedule of a concrete member: lines added with the member's number, weighed
// and totalled, updated, deleted and saved under the member's key, as the concrete
// members window opens it for a row of its grid.
#include "SteelFixture.h"

#include "masters/frmMetals.h"
#include "steel/frmEdSL.h"
#include "steel/frmPS.h"

using namespace ui;

// Every test starts from floor "2" of project "P1" with three members whose Nos (3, 1 and 2)
// multiply the counts entered in lists 1 and 3, and with three metals, of which only the two bar
// categories reach the bar lists.
class BarSchedule : public SteelTest {
protected:
    void SetUp() override
    {
        SteelTest::SetUp();
        addMetal(1, "TOR 12 MM", 0.617);
        addMetal(2, "TOR 8 MM", 0.395, "REINFORCEMENT BARS");
        // The section metal is kept out of the schedule's bar list, as the first test checks.
        addMetal(3, "ISA 50X50", 3.8, "SECTIONS");
        auto& c = form<StandInConcretes>();
        c.cmbProjectID.setText("P1");
        c.cmbSectionID.setText("2");
        // addMember returns the grid row, which showFor hands to the schedule; the type 101 and
        // the description "B1" are part of the key the member's lines are saved under.
        beam = c.addMember(101, "B1", 4.0, 3.0, 0.45, 3);
        slab = c.addMember(102, "S1", 12.0, 3.0, 0.15, 1);
        footing = c.addMember(103, "F1", 2.0, 2.0, 0.5, 2);
    }

    // Opens the bar schedule for a row of the members grid, as the concrete members
    // window does, and lets body drive it.
    void showFor(int row, const std::function<void(frmPS&)>& body)
    {
        // The handler is registered before showModal because showModal blocks until the form
        // closes. Cancelling afterwards closes a form that body left open, so the next showFor
        // starts from an unloaded form.
        runtime.onModal<frmPS>([&](frmPS& f) {
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        // The row is set before showing because the schedule reads its member when it loads; a
        // form shown without a row loads nothing, as the last test shows.
        form<frmPS>().lblrow.setCaption(QString::number(row));
        form<frmPS>().showModal();
    }

    static void addBar(frmPS& f, const QString& bar, const char* nos, const char* l)
    {
        choose(f.cmbMaterials, bar);
        retype(f.txtNos, nos);
        retype(f.txtL, l);
        click(f.cmdDown);
    }

    void save(frmPS& f)
    {
        // The message is armed before the click because OK shows it during the click, so a save
        // that shows anything else fails the expectation.
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    }

    int beam = 0, slab = 0, footing = 0;
};

TEST_F(BarSchedule, ALineTakesTheMembersNumberAndIsWeighedToThreeDecimals)
{
    showFor(beam, [&](frmPS& f) {
        EXPECT_EQ(listOf(f.cmbMaterials), "TOR 12 MM|TOR 8 MM"); // bars only, alphabetical
        // empty lists
        EXPECT_EQ(f.lblTot1.Text(), "0.000");
        EXPECT_EQ(f.lblTot2.Text(), "0.00");
        EXPECT_EQ(f.lblTot3.Text(), "0.00");
        EXPECT_EQ(f.lblTot.Text(), "0.00");

        choose(f.cmbMaterials, "TOR 12 MM");
        EXPECT_EQ(f.txtDesc.Text(), "TOR 12 MM");
        EXPECT_EQ(f.lblUW.Caption(), "0.617");
        choose(f.cmbBar, "Main - ");
        retype(f.txtNos, "4");
        retype(f.txtL, "2.5");
        click(f.cmdDown);
        // 4 entered × the beam's Nos 3 = 12 bars, 12 × 2.5 m = 30 m, and 30 × 0.617 = 18.51.
        // Column 0 holds material number 1, and the description starts with the picked prefix.
        EXPECT_EQ(linesOf(f.grd), "1|Main - TOR 12 MM|12|2.5|30|0.617|18.51");
        EXPECT_EQ(f.lblTot1.Text(), "18.510");
        EXPECT_EQ(f.lblTot.Text(), "18.51");

        // list 3: 2 x 5 pieces (member of 3: 15)
        choose(f.cmbMat3, "TOR 8 MM");
        EXPECT_EQ(f.txtDesc3.Text(), "TOR 8 MM");
        retype(f.txtNos3, "5");
        click(f.cmdDown3);
        // 15 × 0.395 = 5.925, shown as 5.93.
        EXPECT_EQ(linesOf(f.grd3), "2|TOR 8 MM|15|15|0.395|5.93");
    });
    showFor(footing, [&](frmPS& f) {
        choose(f.cmbMat3, "TOR 8 MM");
        retype(f.txtNos3, "5");
        click(f.cmdDown3);
        // With the footing's Nos 2: 5 × 2 = 10 pieces, and 10 × 0.395 = 3.95.
        EXPECT_EQ(linesOf(f.grd3), "2|TOR 8 MM|10|10|0.395|3.95");
        EXPECT_EQ(f.lblTot3.Text(), "3.95");
    });
}

TEST_F(BarSchedule, AWeightAddedToThreeDecimalsReloadsToTwo)
{
    showFor(slab, [&](frmPS& f) {
        addBar(f, "TOR 12 MM", "1", "1.23");
        // The slab's Nos is 1, so 1.23 m × 0.617 = 0.75891, held as 0.759 while the schedule is
        // open.
        EXPECT_EQ(f.grd.TextMatrix(1, 6), "0.759");
        save(f);
    });
    // The line is stored under the project, the floor as an integer, the member's type and
    // description, and line number 1; Qty is 1 × 1.23.
    EXPECT_EQ(rows("select [ProjectID], [SectionID], [StructureID], [Desc], [ID], [MaterialID], [Description], [Nos], "
                   "[L], [Qty], typeof([SectionID]) from [PSA]"),
              "P1|2|102|S1|1|1|TOR 12 MM|1|1.23|1.23|integer");
    showFor(slab, [&](frmPS& f) {
        // The reloaded line shows its weight to two decimals, and the total is built from that
        // rounded figure.
        EXPECT_EQ(linesOf(f.grd), "1|TOR 12 MM|1|1.23|1.23|0.617|0.76");
        EXPECT_EQ(f.lblTot1.Text(), "0.760");
    });
}

TEST_F(BarSchedule, EntriesAreCheckedInOrder)
{
    showFor(beam, [&](frmPS& f) {
        // Each step clears the previous fault and plants the next one, so each message shows that
        // the checks before it passed.
        const struct {
            std::function<void()> step;
            const char* message;
            Control* focus;
        } cases[] = {
            {[] {}, "Please select the Material.", &f.cmbMaterials},
            {[&] { choose(f.cmbMaterials, "TOR 8 MM"); retype(f.txtDesc, ""); }, "Please enter the Description.", &f.txtDesc},
            {[&] { retype(f.txtDesc, "Ring"); retype(f.txtNos, "x"); }, "Please enter the Nos.", &f.txtNos},
            {[&] { retype(f.txtNos, "2"); retype(f.txtL, "abc"); }, "Please enter the Length.", &f.txtL},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            c.step();
            runtime.expectMessage(c.message);
            click(f.cmdDown);
            EXPECT_EQ(runtime.focused(), c.focus);
        }
        // The "x" typed into Nos was dropped and left the box empty, which is why the Nos check
        // fired.
        EXPECT_EQ(f.txtNos.Text(), "2"); // letters were discarded
        EXPECT_EQ(linesOf(f.grd), "");
        choose(f.cmbMat2, "TOR 8 MM");
        retype(f.txtNos2, "1");
        retype(f.txtl2, "1");
        // List 2 also checks breadth, after nos and length have passed.
        runtime.expectMessage("Please enter the Breadth.");
        click(f.cmdDown2);
        EXPECT_EQ(runtime.focused(), &f.txtb2);
        // the calculators need a bar
        retype(f.cmbMaterials, "");
        runtime.expectMessage("Material can't be blank");
        // Clearing the bar box with Backspace makes the length calculator's button refuse with a
        // message and refocus the box.
        click(f.cmdElL);
        EXPECT_EQ(runtime.focused(), &f.cmbMaterials);
    });
}

TEST_F(BarSchedule, UpdateTakesTheNumberAsTypedAndDeleteThenAddNumbersTheLinesAfresh)
{
    showFor(beam, [&](frmPS& f) {
        choose(f.cmbMat2, "TOR 8 MM");
        retype(f.txtNos2, "1");
        retype(f.txtl2, "2");
        retype(f.txtb2, "0.5");
        click(f.cmdDown2);
        // Nos 1 × the beam's 3 = 3; Qty 3 × 2 × 0.5 = 3; 3 × 0.395 = 1.185, shown as 1.19.
        EXPECT_EQ(linesOf(f.grd2), "2|TOR 8 MM|3|2|0.5|3|0.395|1.19");
        retype(f.txtNos2, "4");
        retype(f.txtDesc2, "Plate");
        // Update takes the typed 4 without multiplying by the member's 3, so Qty is 4 × 2 × 0.5 =
        // 4 and the weight is 4 × 0.395 = 1.58.
        menu(f.grd2, 1, "mnuUpdate2");
        EXPECT_EQ(linesOf(f.grd2), "2|Plate|4|2|0.5|4|0.395|1.58");
        EXPECT_EQ(f.lblTot2.Text(), "1.58");

        addBar(f, "TOR 12 MM", "1", "1");
        addBar(f, "TOR 8 MM", "1", "2");
        addBar(f, "TOR 12 MM", "1", "3");
        menu(f.grd, 2, "mnuDel", {{"Deleted.", vbOK}});
        // the empty last row: nothing, no message
        menu(f.grd, f.grd.Rows() - 1, "mnuDel");
        addBar(f, "TOR 8 MM", "1", "4");
        EXPECT_EQ(f.grd.Rows(), 5); // titles, three lines, the empty last row
        // list 1 has no Update; other buttons open no menu
        EXPECT_EQ(f.control("mnuUpdate"), nullptr);
        // With no popup item armed, a right click must open nothing.
        clickCell(f.grd, 1, 1, vbRightButton);
        save(f);
    });
    EXPECT_EQ(rows("select [ID], [L] from [PSA] order by [ID]"), "1|1;2|3;3|4");
    EXPECT_EQ(rows("select [ID], [Description], [Nos], [Qty] from [PSB]"), "1|Plate|4|4");
}

TEST_F(BarSchedule, DeleteAllAsksAndEmptiesTheList)
{
    showFor(beam, [&](frmPS& f) {
        addBar(f, "TOR 12 MM", "1", "1");
        addBar(f, "TOR 8 MM", "1", "2");
        menu(f.grd, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        // After No, both lines remain: 3 × 0.617 = 1.851 plus 6 × 0.395 = 2.37 gives 4.221.
        EXPECT_EQ(f.lblTot1.Text(), "4.221");
        menu(f.grd, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(linesOf(f.grd), "");
        EXPECT_EQ(f.lblTot1.Text(), "0.000");
    });
}

TEST_F(BarSchedule, SavingOneMemberLeavesEveryOtherAloneWhateverItsDescriptionHolds)
{
    auto& c = form<StandInConcretes>();
    // The description holds quotes and shares type 101 with the beam, so the two members differ
    // only in Desc.
    const int odd = c.addMember(101, "x' or ''='", 1, 1, 1, 1);
    TestData::insert("PSA", {{"ProjectID", "P1"}, {"SectionID", 2}, {"StructureID", 101}, {"Desc", "B1"}, {"ID", 1},
                             {"MaterialID", 1}, {"Description", "KEPT"}, {"Nos", 1}, {"L", 1}, {"Qty", 1}});
    TestData::insert("PSA", {{"ProjectID", "P1"}, {"SectionID", 2}, {"StructureID", 101}, {"Desc", "x' or ''='"},
                             {"ID", 1}, {"MaterialID", 1}, {"Description", "OLD"}, {"Nos", 1}, {"L", 1}, {"Qty", 1}});
    showFor(odd, [&](frmPS& f) {
        // Only the odd member's line loads, with its weight 0.617 shown to two decimals.
        EXPECT_EQ(linesOf(f.grd), "1|OLD|1|1|1|0.617|0.62");
        menu(f.grd, 1, "mnuDel", {{"Deleted.", vbOK}});
        addBar(f, "TOR 8 MM", "2", "1");
        save(f);
    });
    // The beam's line survives the odd member's save, and the odd member's old line is replaced by
    // the new one.
    EXPECT_EQ(rows("select [Desc], [Description] from [PSA] order by [Desc]"), "B1|KEPT;x' or ''='|TOR 8 MM");
}

TEST_F(BarSchedule, ASaveThatFailsWritesNothingAndKeepsTheLists)
{
    TestData::insert("PSB", {{"ProjectID", "P1"}, {"SectionID", 2}, {"StructureID", 101}, {"Desc", "B1"}, {"ID", 1},
                             {"MaterialID", 2}, {"Description", "OLD"}, {"Nos", 1}, {"L", 1}, {"B", 1}, {"Qty", 1}});
    showFor(beam, [&](frmPS& f) {
        addBar(f, "TOR 12 MM", "1", "1");
        // A second line with a 51-character description makes the save fail with a message naming
        // Description.
        retype(f.txtDesc, QString(51, QLatin1Char('A')));
        click(f.cmdDown);
        runtime.expectMessageContaining("Description");
        click(f.cmdOK);
        EXPECT_EQ(runtime.messages().back().prompt.contains("Saved"), false);
        // The titles, both lines and the empty last row are still there after the failure.
        EXPECT_EQ(f.grd.Rows(), 4);
        // The seeded line: 1 × 1 × 1 gives Qty 1, and its weight 0.395 is shown as 0.4.
        EXPECT_EQ(linesOf(f.grd2), "2|OLD|1|1|1|1|0.395|0.4");
    });
    // Nothing reached PSA, and PSB's existing line was not deleted.
    EXPECT_EQ(count("PSA"), 0);
    EXPECT_EQ(rows("select [Description] from [PSB]"), "OLD");
}

TEST_F(BarSchedule, AReturnFromTheMetalsMasterReloadsTheListsOnlyBeforeAnyEdit)
{
    runtime.onModal<frmMetals>([](frmMetals&) {});
    // The row editor is cancelled, so the only thing the Edit item adds is that an editor was
    // opened.
    runtime.onModal<frmEdSL>([](frmEdSL& e) { click(e.cmdCancel); });
    showFor(beam, [&](frmPS& f) {
        addBar(f, "TOR 12 MM", "1", "1");
        // A return from the metals master before any editor has opened reloads from the stored
        // lines, and there are none.
        click(f.cmdElipse);
        EXPECT_EQ(linesOf(f.grd), ""); // not saved: gone
        addBar(f, "TOR 12 MM", "1", "1");
        menu(f.grd, 1, "mnuEdit");
        addBar(f, "TOR 8 MM", "1", "1");
        // Once an editor has opened, the return keeps both lines: 1 × 3 × 1 m gives 3 m; 3 × 0.617
        // = 1.851 and 3 × 0.395 = 1.185, a total of 3.036.
        click(f.cmdEllipse2);
        EXPECT_EQ(linesOf(f.grd), "1|TOR 12 MM|3|1|3|0.617|1.851;2|TOR 8 MM|3|1|3|0.395|1.185");
        EXPECT_EQ(f.lblTot1.Text(), "3.036");
    });
}

TEST_F(BarSchedule, TheMetalsButtonsFollowTheMastersRight)
{
    for (bool right : {true, false}) {
        // gRightMasters is global state read when the schedule loads, so each pass reopens it.
        gRightMasters = right;
        showFor(beam, [&](frmPS& f) {
            for (CommandButton* b : {&f.cmdElipse, &f.cmdEllipse2, &f.cmdEllipse3})
                EXPECT_EQ(b->Enabled(), right);
        });
    }
}

TEST_F(BarSchedule, LoadedBeforeItsRowArrivesItLoadsNothing)
{
    TestData::insert("PSA", {{"ProjectID", "P1"}, {"SectionID", 2}, {"StructureID", 101}, {"Desc", "B1"}, {"ID", 1},
                             {"MaterialID", 1}, {"Description", "A"}, {"Nos", 1}, {"L", 1}, {"Qty", 1}});
    // form<frmPS>() loads the form without a row, so its label keeps its design-time caption.
    auto& f = form<frmPS>();
    EXPECT_EQ(f.lblrow.Caption(), "Dont Delete");
    EXPECT_EQ(linesOf(f.grd), "");
    EXPECT_EQ(runtime.messages().size(), 0u);
    f.Unload();
    // a metal gone from the master: its line is not loaded
    TestData::insert("PSA", {{"ProjectID", "P1"}, {"SectionID", 2}, {"StructureID", 101}, {"Desc", "B1"}, {"ID", 2},
                             {"MaterialID", 99}, {"Description", "GONE"}, {"Nos", 1}, {"L", 1}, {"Qty", 1}});
    // The line whose metal 99 is missing from Metals is dropped; line A is 1 × 0.617, shown as
    // 0.62.
    showFor(beam, [&](frmPS& f) { EXPECT_EQ(linesOf(f.grd), "1|A|1|1|1|0.617|0.62"); });
}
