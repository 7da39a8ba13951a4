// The purchase request form and its line dialogs: the checks before a line or a save,
// the grid's lines added, edited and deleted, and each line's estimated and earlier
// requested quantities of its material in the request's project.
#include "RequestsFixture.h"

#include "masters/frmMaterials.h"

using namespace ui;

TEST_F(RequestsTest, WithoutAProjectNothingOpens)
{
    request([&](frmPReq& f) {
        EXPECT_EQ(f.Caption(), "Purchase Request");
        EXPECT_EQ(f.grd.Cols(), 8);
        EXPECT_EQ(f.grd.Rows(), 2);
        // Projects are listed by id.
        EXPECT_EQ(listOf(f.cmbProjectID), "O'NEIL|P");
        // Edit on the empty row does nothing at all, not even ask for a project
        gridMenu(f, "mnuEdit", 1);
        // Add and Save both refuse without a project and put the focus on the project box.
        for (CommandButton* b : {&f.cmdAdd, &f.cmdOK}) {
            runtime.expectMessage("Select a Project");
            click(*b);
            EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        }
        // gridMenu takes the expected messages with the answers given to them; here the popup's
        // Add gives the same refusal.
        gridMenu(f, "mnuAdd", 1, {{"Select a Project", vbOK}});
        // a line, then the project typed away
        choose(f.cmbProjectID, "P");
        addLine(f, "CEMENT", "2");
        // A backspace empties the project while a line is already in the grid, and Edit then asks
        // for a project again.
        type(f.cmbProjectID, "\b");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        gridMenu(f, "mnuEdit", 1, {{"Select a Project", vbOK}});
    });
    // Only the form and the add dialog opened by addLine ran modally: neither the edit dialog nor
    // the save dialog opened.
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmPReq", "frmPInfo"}));
}

TEST_F(RequestsTest, SavingWithoutLinesSaysSoAlsoAfterEveryLineIsDeleted)
{
    requestFor("P", [&](frmPReq& f) {
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
        addLine(f, "CEMENT", "2");
        addLine(f, "SAND", "3");
        // Four rows: the header, the two lines and the empty row kept at the end.
        EXPECT_EQ(f.grd.Rows(), 4);
        // Delete on the empty last row is silent
        gridMenu(f, "mnuDel", 3);
        // Row 1 is deleted twice because the rows below move up after each delete.
        for (int k = 0; k < 2; ++k) {
            gridMenu(f, "mnuDel", 1, {{"Deleted.", vbOK}});
        }
        EXPECT_EQ(lines(f), "");
        EXPECT_EQ(f.grd.Rows(), 2);
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
    });
    // Neither save attempt reached the save dialog.
    EXPECT_EQ(runtime.modalRuns().count("frmPReqSaveInfo"), 0);
}

TEST_F(RequestsTest, AProjectPickAndDeleteAllClearTheLines)
{
    requestFor("P", [&](frmPReq& f) {
        addLine(f, "CEMENT", "2");
        addLine(f, "LIME", "1");
        // Picking another project empties the grid without asking.
        choose(f.cmbProjectID, "O'NEIL"); // no question
        EXPECT_EQ(lines(f), "");
        addLine(f, "O'BRIEN TILE", "5");
        // Answering No to the question keeps the line.
        runtime.expectMessage("Are you sure ?", vbNo);
        click(f.cmdDelAll);
        // Material 3 in unit No: estimate 3.00, nothing requested before, balance 3 = 3.00 - 0,
        // quantity 5.
        EXPECT_EQ(lines(f), "3|O'BRIEN TILE|No|3.00||3|5|07-03-2009");
        gridMenu(f, "mnuDelAll", 1, {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(lines(f), "");
        // On a grid that is already empty, the button still asks and reports the delete.
        runtime.expectMessage("Are you sure ?", vbYes);
        runtime.expectMessage("Deleted");
        click(f.cmdDelAll);
    });
    const auto& shown = runtime.messages();
    ASSERT_GE(shown.size(), 2u);
    // The next-to-last message is the question, shown with Yes/No buttons and the exclamation
    // icon.
    EXPECT_EQ(shown[shown.size() - 2].buttons, vbYesNo | vbExclamation); // the question

}

TEST_F(RequestsTest, TheEstimateAddsUpEveryFloorAndOnlyTheProjectsOwnRequestsCount)
{
    // P's request 1 asks 1.5 of cement and 4 of sand; these are the earlier quantities the dialog
    // counts.
    savedRequest("P", 1, {{1, 1.5}, {2, 4}});
    savedRequest("O'NEIL", 1, {{1, 100}}); // another project
    savedRequest("P", 2, {{1, 50}});
    // Request 2 of P is deleted with its 50 of cement, and a new request 2 holds only 1 of sand,
    // so cement's earlier total stays 1.50.
    gConn.execute(QStringLiteral("delete from [PReq] where ProjectID = ? and PReqID = ?"), {"P", 2});
    savedRequest("P", 2, {{2, 1}}); // numbered like the deleted one: its own lines only
    requestFor("P", [&](frmPReq& f) {
        lineDialog(f, [&](frmPInfo& d) {
            EXPECT_EQ(d.Caption(), "Material Info");
            choose(d.txtDesc, "CEMENT");
            EXPECT_EQ(d.lblID.Caption(), "1");
            EXPECT_EQ(d.lblUnit.Caption(), "Bag");
            EXPECT_EQ(d.lblQE.Caption(), "6.00");
            EXPECT_EQ(d.lblQtyPre.Caption(), "1.50");
            // Balance 4.5 = estimate 6.00 - requested 1.50, shown without fixed decimals.
            EXPECT_EQ(d.lblBalance.Caption(), "4.5");
            type(d.txtQty, "2.50");
            click(d.cmdOK);
            // cleared for the next line, still open
            EXPECT_TRUE(d.loaded());
            EXPECT_EQ(d.txtDesc.Text(), "");
            EXPECT_EQ(d.lblQE.Caption(), "");
            EXPECT_EQ(runtime.focused(), &d.txtDesc);
            // The second cement line still shows 1.50 requested: lines added but not saved don't
            // count.
            choose(d.txtDesc, "CEMENT");
            type(d.txtQty, "1");
            click(d.cmdOK);
            choose(d.txtDesc, "SAND"); // no estimate
            EXPECT_EQ(d.lblQE.Caption(), "");
            // Sand's balance is 0 - (4 + 1), from its two requests in P.
            EXPECT_EQ(d.lblBalance.Caption(), "-5");
            // The leading zeros are dropped: the cell reads 7.
            type(d.txtQty, "007");
            click(d.cmdOK);
            choose(d.txtDesc, "LIME"); // neither estimated nor requested
            EXPECT_EQ(d.lblQE.Caption(), "");
            EXPECT_EQ(d.lblQtyPre.Caption(), "");
            // With nothing estimated or requested, the figures stay blank and the balance is 0.
            EXPECT_EQ(d.lblBalance.Caption(), "0");
        });
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|6.00|1.50|4.5|2.5|07-03-2009;"
                            "1|CEMENT|Bag|6.00|1.50|4.5|1|07-03-2009;"
                            "2|SAND|CUM||5.00|-5|7|07-03-2009");
    });
}

TEST_F(RequestsTest, AQuoteInTheProjectOrTheMaterialIsFound)
{
    savedRequest("O'NEIL", 1, {{3, 1}});
    // The quote in O'NEIL and in O'BRIEN TILE must not break the lookups: 1.00 requested earlier,
    // balance 2 = 3.00 - 1.00.
    requestFor("O'NEIL", [&](frmPReq& f) { addLine(f, "O'BRIEN TILE", "2"); EXPECT_EQ(lines(f), "3|O'BRIEN TILE|No|3.00|1.00|2|2|07-03-2009"); });
}

TEST_F(RequestsTest, TheMaterialListFollowsTheCategoryAndAPickEmptiesTheQuantity)
{
    requestFor("P", [&](frmPReq& f) {
        lineDialog(f, [&](frmPInfo& d) {
            EXPECT_EQ(listOf(d.txtDesc), "CEMENT|LIME|O'BRIEN TILE|SAND"); // sorted as text
            // Categories are not in text order, unlike the materials.
            EXPECT_EQ(listOf(d.cmbCategory), "BINDERS|AGGREGATES|FINISHES");
            choose(d.cmbCategory, "BINDERS");
            EXPECT_EQ(listOf(d.txtDesc), "CEMENT|LIME");
            retype(d.cmbCategory, "F"); // typed: the first category it begins
            EXPECT_EQ(d.cmbCategory.Text(), "FINISHES");
            EXPECT_EQ(listOf(d.txtDesc), "O'BRIEN TILE");
            // Backspacing the category clears the filter, and all four materials are listed again.
            type(d.cmbCategory, "\b");
            EXPECT_EQ(d.txtDesc.ListCount(), 4);
            // only text that begins a listed material can be typed
            type(d.txtDesc, "LX");
            // The refused X leaves the completed LIME.
            EXPECT_EQ(d.txtDesc.Text(), "LIME");
            type(d.txtQty, "4");
            choose(d.txtDesc, "SAND");
            // Choosing another material empties the quantity typed for the previous one.
            EXPECT_EQ(d.txtQty.Text(), "");
        });
    });
}

TEST_F(RequestsTest, TheQuantityIsANumberAboveZero)
{
    // Each case either types keystrokes or, when typed is null, sets pasted text directly; cell is
    // the quantity the grid must show.
    struct Case {
        const char* typed;
        const char* pasted;
        const char* cell;
    };
    // 0, -5 and nothing all become 1. Typed letters are dropped, so a2b.5c gives 2.5, and the
    // pasted 2.5.1 also ends as 2.5.
    const Case cases[] = {
        {"0", nullptr, "1"}, {"-5", nullptr, "1"}, {"", nullptr, "1"}, {"a2b.5c", nullptr, "2.5"},
        {nullptr, "2.5.1", "2.5"},
    };
    requestFor("P", [&](frmPReq& f) {
        lineDialog(f, [&](frmPInfo& d) {
            for (const Case& c : cases) {
                // The material is chosen again each time because OK clears the dialog for the next
                // line.
                choose(d.txtDesc, "LIME");
                if (c.typed)
                    type(d.txtQty, QString::fromLatin1(c.typed));
                else {
                    // Setting the text with the focus on the box stands for a paste, which skips
                    // the per-key filter.
                    focus(d.txtQty);
                    d.txtQty.setText(QString::fromLatin1(c.pasted));
                }
                click(d.cmdOK);
            }
            // After the loop the dialog is cleared, so OK without a material is refused and the
            // focus goes to the material box.
            runtime.expectMessage("Select a Material");
            click(d.cmdOK);
            EXPECT_EQ(runtime.focused(), &d.txtDesc);
        });
        EXPECT_EQ(gridOf(f.grd, {6}), "1;1;1;2.5;2.5");
    });
}

TEST_F(RequestsTest, TheMaterialMasterBringsTheDateBackToTodayAndItsNewMaterial)
{
    // gRightMasters enables the button that opens the material master.
    gRightMasters = true;
    requestFor("P", [&](frmPReq& f) {
        lineDialog(f, [&](frmPInfo& d) {
            EXPECT_TRUE(d.cmdEl.Enabled());
            pickDate(d.dtpdod, QDate(2009, 4, 1));
            // The master adds material 9 while it is open, and the dialog's list must show it once
            // the master closes.
            runtime.onModal<frmMaterials>([](frmMaterials&) { material(9, "GRAVEL", "CUM", "AGGREGATES"); });
            click(d.cmdEl);
            // The date picked before opening the master returns to the default 07-03-2009.
            EXPECT_EQ(d.dtpdod.Value(), QDate(2009, 3, 7));
            EXPECT_GE(d.txtDesc.findExact("GRAVEL"), 0);
        });
    });
    // The global is restored so later tests don't inherit the right.
    gRightMasters = false;
    requestFor("P", [&](frmPReq& f) { lineDialog(f, [](frmPInfo& d) { EXPECT_FALSE(d.cmdEl.Enabled()); }); });
}

// ---- the line editor ----------------------------------------------------------------------

class RequestLineEditor : public RequestsTest {
protected:
    void SetUp() override
    {
        RequestsTest::SetUp();
        addEstimate("P", 0, 103, 500.0);
        uses("P", 0, 103, 4, 0.5); // 250 of lime
        // P's request 1 of 100 lime gives the editor 100 requested and a balance of 150 = 250 -
        // 100.
        savedRequest("P", 1, {{4, 100}});
    }
    // A request of cement then lime, the lime line edited.
    void editLime(const std::function<void(frmPInfoEd&)>& body)
    {
        requestFor("P", [&](frmPReq& f) {
            addLine(f, "CEMENT", "2");
            lineDialog(f, [](frmPInfo& d) {
                choose(d.txtDesc, "LIME");
                type(d.txtQty, "30");
                pickDate(d.dtpdod, QDate(2009, 5, 2));
                click(d.cmdOK);
            });
            // edited_ is emptied first and set only after the edit menu returns, so an edit that
            // never finishes leaves it empty.
            edited_ = QString();
            runtime.onModal<frmPInfoEd>([&](frmPInfoEd& d) { body(d); });
            // Row 2 is the lime line.
            gridMenu(f, "mnuEdit", 2);
            edited_ = lines(f);
        });
    }
    // The grid's lines as the edit left them, read by the tests afterwards.
    QString edited_;
};

TEST_F(RequestLineEditor, TheRowIsShownAndWrittenBack)
{
    editLime([&](frmPInfoEd& d) {
        EXPECT_EQ(d.Caption(), "Edit Material Info");
        EXPECT_EQ(d.lblrow.Caption(), "2");
        EXPECT_EQ(d.txtDesc.Text(), "LIME");
        EXPECT_EQ(d.lblQE.Caption(), "250.00");
        EXPECT_EQ(d.lblQtyPre.Caption(), "100.00");
        EXPECT_EQ(d.lblBalance.Caption(), "150");
        EXPECT_EQ(d.txtQty.Text(), "30");
        EXPECT_EQ(d.dtpdod.Value(), QDate(2009, 5, 2));
        // in query order
        EXPECT_EQ(listOf(d.txtDesc), "CEMENT|SAND|O'BRIEN TILE|LIME");
        choose(d.txtDesc, "SAND"); // keeps the quantity and the date
        EXPECT_EQ(d.txtQty.Text(), "30");
        EXPECT_EQ(d.lblQE.Caption(), "");
        EXPECT_EQ(d.lblQtyPre.Caption(), "");
        EXPECT_EQ(d.lblBalance.Caption(), "0");
        click(d.cmdOK);
        // OK closes the edit dialog, whereas the add dialog stays open after OK.
        EXPECT_FALSE(d.loaded());
    });
    // Row 2 becomes sand (material 2, in CUM, no estimate, balance 0) and keeps 30 and 02-05-2009.
    // Cement shows nothing requested, since the setup's request holds lime only.
    EXPECT_EQ(edited_, "1|CEMENT|Bag|6.00||6|2|07-03-2009;2|SAND|CUM|||0|30|02-05-2009");
}

TEST_F(RequestLineEditor, AnEmptiedQuantityBecomesOneAndCancelLeavesTheRow)
{
    editLime([&](frmPInfoEd& d) {
        // An emptied quantity is written back as 1.
        retype(d.txtQty, "\b");
        click(d.cmdOK);
    });
    EXPECT_EQ(edited_, "1|CEMENT|Bag|6.00||6|2|07-03-2009;4|LIME|Kg|250.00|100.00|150|1|02-05-2009");
    editLime([&](frmPInfoEd& d) {
        choose(d.txtDesc, "SAND");
        click(d.cmdCancel);
    });
    // Cancel leaves the lime row as it was added, with 30.
    EXPECT_EQ(edited_, "1|CEMENT|Bag|6.00||6|2|07-03-2009;4|LIME|Kg|250.00|100.00|150|30|02-05-2009");
}
