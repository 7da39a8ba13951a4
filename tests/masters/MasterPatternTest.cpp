// The master form pattern, driven through the materials window as a user drives
// it: look-up as the key is typed, look-up by description, Save and its checks,
// Delete and its question, and errors of the database shown with the window left
// usable.
#include "MastersFixture.h"

#include "masters/frmMaterials.h"

using namespace ui;

// Adds only a helper that writes Materials rows, so each test sets up just the rows it needs.
class MasterPattern : public MastersTest {
protected:
    // Weight defaults to 0 and category to empty, so tests that ignore those columns still write
    // all six columns through TestData::insert.
    static void addMaterial(int id, const char* desc, const char* unit, double rate, double weight = 0,
                            const char* category = "")
    {
        TestData::insert(QStringLiteral("Materials"), {{"MaterialID", id},
                                                       {"Desc", desc},
                                                       {"Unit", unit},
                                                       {"Rate", rate},
                                                       {"Weight", weight},
                                                       {"Category", category}});
    }
};

TEST_F(MasterPattern, TheFieldsFollowTheKeyAsItIsTyped)
{
    addMaterial(2, "CEMENT", "Bag", 350);
    addMaterial(21, "SAND", "Cu M", 40);
    addMaterial(200, "LIME", "Kg", 12.5);
    auto& f = form<frmMaterials>();
    // The key list is ordered as text, not as numbers, so 200 comes before 21.
    EXPECT_EQ(listOf(f.cmbID), "2|200|21");

    // Typing "2" completes to the first key in text order that starts with "2", which is 2 itself,
    // and loads its row.
    type(f.cmbID, "2");
    // 2 sorts before every other key that begins with 2
    EXPECT_EQ(f.cmbID.Text(), "2");
    EXPECT_EQ(f.txtDesc.Text(), "CEMENT");
    EXPECT_EQ(f.txtUnit.Text(), "Bag");
    EXPECT_EQ(f.txtRate.Text(), "350");
    EXPECT_FALSE(f.isNew);

    // typeHere adds "5" after the "2", giving "25", which no key matches: every value box, the
    // category included, is emptied and the window treats the key as new.
    typeHere(f, "5");
    EXPECT_EQ(f.cmbID.Text(), "25");
    EXPECT_EQ(f.txtDesc.Text(), "");
    EXPECT_EQ(f.txtUnit.Text(), "");
    EXPECT_EQ(f.txtRate.Text(), "");
    EXPECT_EQ(f.cmbCategory.Text(), "");
    EXPECT_TRUE(f.isNew);
}

TEST_F(MasterPattern, TypingCompletesToTheFirstKeyInTextOrder)
{
    addMaterial(2, "CEMENT", "Bag", 350);
    addMaterial(100, "LIME", "Kg", 12.5);
    addMaterial(10, "SAND", "Cu M", 40);
    auto& f = form<frmMaterials>();
    // As text, "10" < "100" < "2", so the list is 10, 100, 2.
    EXPECT_EQ(listOf(f.cmbID), "10|100|2");
    // "1" completes to "10", the first key in that text order starting with "1"; the completed "0"
    // is left selected so the next keystroke replaces it.
    type(f.cmbID, "1");
    EXPECT_EQ(f.cmbID.Text(), "10");
    EXPECT_EQ(f.cmbID.SelText(), "0");
    // The completed key 10 is loaded at once, not only when the box is left.
    EXPECT_EQ(f.txtDesc.Text(), "SAND");
}

TEST_F(MasterPattern, LeadingZerosFindAndSaveTheStoredItem)
{
    addMaterial(7, "CEMENT", "Bag", 350);
    auto& f = form<frmMaterials>();
    // "007" is matched to the stored key 7 as a number, so the stored item is shown, not a new
    // one.
    type(f.cmbID, "007");
    EXPECT_EQ(f.txtDesc.Text(), "CEMENT");
    EXPECT_FALSE(f.isNew);
    retype(f.txtRate, "400");

    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    // The save updated row 7 instead of adding a row under "007".
    EXPECT_EQ(count("Materials"), 1);
    EXPECT_EQ(value("select Rate from Materials where MaterialID = 7").toDouble(), 400);
    // After the save the key box shows the stored form "7", without the leading zeros.
    EXPECT_EQ(f.cmbID.Text(), "7");
    EXPECT_EQ(f.txtDesc.Text(), "CEMENT");
    EXPECT_FALSE(f.isNew);
}

TEST_F(MasterPattern, ANewItemIsSavedAndTheListsRefilled)
{
    addMaterial(2, "CEMENT", "Bag", 350, 50, "BINDERS");
    auto& f = form<frmMaterials>();
    // "008" matches no key, so this is a new item, saved later as 8.
    type(f.cmbID, "008");
    EXPECT_TRUE(f.isNew);
    type(f.txtDesc, "river sand");
    type(f.txtUnit, "cft");
    type(f.txtRate, "12.5.3");
    type(f.cmbCategory, "aggregates");

    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    db::Recordset rs;
    rs.open(QStringLiteral("select * from Materials where MaterialID = 8"));
    ASSERT_FALSE(rs.eof());
    // The description is stored in capitals whatever was typed.
    EXPECT_EQ(rs.field("Desc").toString(), "RIVER SAND");
    EXPECT_EQ(rs.field("Unit").toString(), "cft");  // a unit keeps its case
    EXPECT_EQ(rs.field("Rate").toDouble(), 12.5);   // read as far as it reads
    EXPECT_EQ(rs.field("Weight").toDouble(), 0);    // empty reads 0
    EXPECT_FALSE(rs.field("Weight").isNull());
    // The category is stored in capitals like the description.
    EXPECT_EQ(rs.field("Category").toString(), "AGGREGATES");
    rs.close();

    // the window shows the saved item with fresh lists
    EXPECT_EQ(f.cmbID.Text(), "8");
    EXPECT_EQ(f.txtDesc.Text(), "RIVER SAND");
    EXPECT_EQ(f.cmbCategory.Text(), "AGGREGATES");
    EXPECT_EQ(f.txtUnit.Text(), "cft");
    // The rate box keeps the typed "12.5.3" although 12.5 was stored.
    EXPECT_EQ(f.txtRate.Text(), "12.5.3");
    // The key, description and category lists are refilled after the save, each sorted, so the new
    // item and its new category appear.
    EXPECT_EQ(listOf(f.cmbID), "2|8");
    EXPECT_EQ(listOf(f.txtDesc), "CEMENT|RIVER SAND");
    EXPECT_EQ(listOf(f.cmbCategory), "AGGREGATES|BINDERS");
    EXPECT_FALSE(f.isNew);
}

// Each failed check shows its message, puts the focus on its box and stops the save; the checks
// run as key, then description, then unit.
TEST_F(MasterPattern, SaveChecksInTheirOrderWithTheFocusOnTheField)
{
    addMaterial(2, "CEMENT", "Bag", 350);
    auto& f = form<frmMaterials>();

    runtime.expectMessage("ID can't be blank");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbID);

    type(f.cmbID, "5");
    runtime.expectMessage("Description can't be blank");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.txtDesc);

    type(f.txtDesc, "LIME");
    runtime.expectMessage("Unit can't be blank");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.txtUnit);
    // None of the refused saves wrote a row.
    EXPECT_EQ(count("Materials"), 1);
}

// A new key may not take a description that is already stored.
TEST_F(MasterPattern, ANewKeyWithAStoredDescriptionIsRefused)
{
    addMaterial(7, "CEMENT", "Bag", 350);
    auto& f = form<frmMaterials>();
    type(f.cmbID, "8");
    type(f.txtDesc, "cement");  // completes to the stored description
    EXPECT_EQ(f.txtDesc.Text(), "CEMENT");
    type(f.txtUnit, "Bag");

    runtime.expectMessage("Name allready exists.");
    click(f.cmdSave);
    EXPECT_EQ(count("Materials"), 1);
    EXPECT_EQ(runtime.focused(), &f.txtDesc);
    // The refused item stays new and the focus goes back to the description box.
    EXPECT_TRUE(f.isNew);
}

// For a stored key the duplicate-description test is skipped, so item 8 can be renamed freely.
TEST_F(MasterPattern, AStoredItemIsSavedUnderAChangedDescriptionWithoutADuplicateTest)
{
    addMaterial(7, "CEMENT", "Bag", 350);
    addMaterial(8, "LIME", "Kg", 12);
    auto& f = form<frmMaterials>();
    type(f.cmbID, "8");
    retype(f.txtDesc, "slaked lime");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(value("select [Desc] from Materials where MaterialID = 8").toString(), "SLAKED LIME");

    // a pasted description is not completed, and Enter saves without leaving the
    // box: the stored item takes it as it is
    focus(f.txtDesc);
    f.txtDesc.userEdited(QStringLiteral("CEMENT"), 6, 0);
    runtime.expectMessage("Saved..");
    typeHere(f, QStringLiteral("\r"));
    // Item 8 now shares "CEMENT" with item 7, so two rows hold it.
    EXPECT_EQ(count("Materials", "[Desc] = 'CEMENT'"), 2);
    // Enter saved item 8 as shown; it did not switch to item 7 by its description, so the unit is
    // still Kg.
    EXPECT_EQ(value("select Unit from Materials where MaterialID = 8").toString(), "Kg");
}

// While a stored item is shown, picking a description from the list loads that description's item,
// key included.
TEST_F(MasterPattern, ADescriptionFromTheListLoadsItsItemWhileAStoredItemIsShown)
{
    addMaterial(7, "CEMENT", "Bag", 350, 50, "BINDERS");
    addMaterial(8, "LIME", "Kg", 12, 1, "FILLERS");
    auto& f = form<frmMaterials>();
    type(f.cmbID, "7");
    choose(f.txtDesc, "LIME");
    EXPECT_EQ(f.cmbID.Text(), "8");
    EXPECT_EQ(f.txtUnit.Text(), "Kg");
    EXPECT_EQ(f.txtRate.Text(), "12");
    EXPECT_EQ(f.cmbCategory.Text(), "FILLERS");
    EXPECT_FALSE(f.isNew);

    // typing the start of a description completes it and loads it too
    retype(f.txtDesc, "c");
    EXPECT_EQ(f.txtDesc.Text(), "CEMENT");
    EXPECT_EQ(f.cmbID.Text(), "7");
    EXPECT_EQ(f.txtRate.Text(), "350");
}

// With a new key, picking a stored description keeps the key 9 and empties unit and rate, but
// leaves the category as typed; the item stays new.
TEST_F(MasterPattern, ADescriptionFromTheListOnlyEmptiesTheValuesOfANewItem)
{
    addMaterial(7, "CEMENT", "Bag", 350, 50, "BINDERS");
    auto& f = form<frmMaterials>();
    type(f.cmbID, "9");
    type(f.txtUnit, "Kg");
    type(f.txtRate, "15");
    type(f.cmbCategory, "X");
    choose(f.txtDesc, "CEMENT");
    EXPECT_EQ(f.cmbID.Text(), "9");
    EXPECT_EQ(f.txtUnit.Text(), "");
    EXPECT_EQ(f.txtRate.Text(), "");
    EXPECT_EQ(f.cmbCategory.Text(), "X");
    EXPECT_TRUE(f.isNew);
}

TEST_F(MasterPattern, DeleteAnsweredNoDoesNothing)
{
    addMaterial(7, "CEMENT", "Bag", 350);
    auto& f = form<frmMaterials>();
    type(f.cmbID, "7");
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbNo);
    click(f.cmdDel);
    // The question offers Yes and No with the critical icon.
    EXPECT_EQ(runtime.messages().back().buttons, vbYesNo | vbCritical);
    EXPECT_EQ(count("Materials"), 1);
    EXPECT_EQ(f.cmbID.Text(), "7");
    EXPECT_EQ(f.txtDesc.Text(), "CEMENT");
}

// After Yes, the row goes and the lists are refilled; key, description and category boxes are
// cleared, but unit, rate and weight keep the deleted item's values.
TEST_F(MasterPattern, DeleteAnsweredYesRemovesTheRowAndLeavesTheValuesShown)
{
    addMaterial(7, "CEMENT", "Bag", 350, 50, "BINDERS");
    addMaterial(8, "LIME", "Kg", 12);
    auto& f = form<frmMaterials>();
    type(f.cmbID, "7");
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
    runtime.expectMessage("Deleted..");
    click(f.cmdDel);
    EXPECT_EQ(count("Materials"), 1);
    EXPECT_EQ(count("Materials", "MaterialID = 7"), 0);
    EXPECT_EQ(listOf(f.cmbID), "8");
    EXPECT_EQ(listOf(f.txtDesc), "LIME");
    EXPECT_EQ(f.cmbID.Text(), "");
    EXPECT_EQ(f.txtDesc.Text(), "");
    EXPECT_EQ(f.cmbCategory.Text(), "");
    EXPECT_EQ(f.txtUnit.Text(), "Bag");
    EXPECT_EQ(f.txtRate.Text(), "350");
    EXPECT_EQ(f.txtWeight.Text(), "50");
}

TEST_F(MasterPattern, DeleteWithAnEmptyKeyDeletesNothing)
{
    // A row with key 0 lets the test show that an empty key box is not read as 0.
    addMaterial(0, "NOTHING", "Nos", 0);
    addMaterial(7, "CEMENT", "Bag", 350);
    auto& f = form<frmMaterials>();
    runtime.expectMessage("ID can't be blank");
    click(f.cmdDel);
    // Both rows remain, the key-0 row included.
    EXPECT_EQ(count("Materials"), 2);
    EXPECT_EQ(runtime.focused(), &f.cmbID);
}

TEST_F(MasterPattern, DeleteNeedsTheDeleteRight)
{
    gRightDelete = false;
    EXPECT_FALSE(form<frmMaterials>().cmdDel.Enabled());
    // Unloading first means the next form<frmMaterials>() shows the Delete button for the changed
    // right.
    form<frmMaterials>().Unload();
    gRightDelete = true;
    EXPECT_TRUE(form<frmMaterials>().cmdDel.Enabled());
}

TEST_F(MasterPattern, AQuoteInADescriptionIsStoredAsTyped)
{
    auto& f = form<frmMaterials>();
    type(f.cmbID, "3");
    type(f.txtDesc, "2' PIPE O'BRIEN");
    type(f.txtUnit, "m");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(value("select [Desc] from Materials where MaterialID = 3").toString(), "2' PIPE O'BRIEN");

    // and it is found again by the description look-ups
    type(f.cmbID, "\b4");
    EXPECT_TRUE(f.isNew);
    retype(f.txtDesc, "2' PIPE O'BRIEN");
    type(f.txtUnit, "m");
    // The description look-up finds the quoted description, so the new key is refused as a
    // duplicate.
    runtime.expectMessage("Name allready exists.");
    click(f.cmdSave);
    EXPECT_EQ(count("Materials"), 1);
}

TEST_F(MasterPattern, DatabaseErrorsAreShownAndTheWindowStaysUsable)
{
    addMaterial(7, "CEMENT", "Bag", 350);
    auto& f = form<frmMaterials>();
    // With the table renamed, every query of the window fails with a missing-table error.
    gConn.execute(QStringLiteral("alter table [Materials] rename to [Old Materials]"));
    // Each expected message is matched by this fragment of the error text.
    const QString error = QStringLiteral("o such table");

    // the look-up at a key release
    runtime.expectMessageContaining(error);
    type(f.cmbID, "9");
    // the look-up on leaving the key box
    runtime.expectMessageContaining(error);
    type(f.txtDesc, "LIME");
    // the look-up by description on leaving the description box
    runtime.expectMessageContaining(error);
    type(f.txtUnit, "Kg");
    // the save
    runtime.expectMessageContaining(error);
    click(f.cmdSave);
    // The failed save did not go on to report success.
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Saved..")).size(), 0);
    // the delete
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
    runtime.expectMessageContaining(error);
    click(f.cmdDel);
    // The failed delete did not report success either.
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Deleted..")).size(), 0);
    EXPECT_TRUE(f.loaded());
    // After the errors the window is still loaded and keeps the typed values.
    EXPECT_EQ(f.txtDesc.Text(), "LIME");

    // the fill of a window opened afresh
    gRefreshRA = flagFalse;
    click(f.cmdExit);
    EXPECT_EQ(gRefreshRA, flagTrue);
    runtime.expectMessageContaining(error);
    // The window opened afresh shows the fill's error and still loads.
    auto& g = form<frmMaterials>();
    EXPECT_TRUE(g.loaded());

    // the table back, the same window works again
    gConn.execute(QStringLiteral("alter table [Old Materials] rename to [Materials]"));
    // Once the table is back, the same window looks up key 7 again.
    type(g.cmbID, "7");
    EXPECT_EQ(g.txtDesc.Text(), "CEMENT");
    click(g.cmdExit);
    // Exit unloads the window.
    EXPECT_FALSE(isLoaded<frmMaterials>());
}

TEST_F(MasterPattern, AKeyThatIsNoNumberIsRefusedNamingTheKeyBox)
{
    auto& f = form<frmMaterials>();
    type(f.cmbID, "12-");
    type(f.txtDesc, "LIME");
    type(f.txtUnit, "Kg");
    // The message quotes the text exactly as typed and names the key field.
    runtime.expectMessage("The field ID takes only a number; \"12-\" is not a number.");
    click(f.cmdSave);
    EXPECT_EQ(count("Materials"), 0);
    EXPECT_TRUE(f.loaded());
    // Nothing is stored, the window stays open and the focus returns to the key box.
    EXPECT_EQ(runtime.focused(), &f.cmbID);
}
