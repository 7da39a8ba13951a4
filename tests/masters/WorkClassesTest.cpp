// Work categories and work types as a user keeps them: look-up by number as it is
// typed and by name, Save with its checks, the type's category by name, Delete, the
// category picture button and the type handed back to the works catalogue.
#include "WorksFixture.h"

#include "masters/frmWorkCats.h"
#include "masters/frmWorkTypes.h"
#include "masters/frmWorks.h"

using namespace ui;

namespace {

using Opener = std::function<NamedMaster&()>;

// Returns the window through the NamedMaster base, so categories and types can share one loop.
template <class T>
Opener opener()
{
    return []() -> NamedMaster& { return form<T>(); };
}

// What differs between the two masters: the table name, the key and name columns to query, and the
// duplicate-name message.
struct Member {
    const char* what;
    Opener open;
    const char* table;
    const char* key;
    const char* name;
    const char* duplicate;
};

const Member members[] = {
    {"categories", opener<frmWorkCats>(), "WCats", "CatID", "CatName", "Category Name allready exists."},
    {"types", opener<frmWorkTypes>(), "Work Types", "TypeID", "TypeName", "Type Name allready exists."},
};

} // namespace

class WorkClasses : public WorksTest {
protected:
    // Adds category 100 only when it is missing, so a test can call this several times, or after
    // adding the row itself, without a second insert.
    static void civilWorks()
    {
        if (count(QStringLiteral("WCats"), QStringLiteral("CatID = 100")) == 0)
            addCategory(100, "CIVIL WORKS");
    }

    // Puts a row into the member's table; a type is put into category 100.
    static void add(const Member& m, int id, const QString& name, const db::Value& description = {})
    {
        // The table name picks the helper: categories need nothing more, while each type is put
        // into category 100, which this makes sure exists.
        if (QLatin1String(m.table) == QLatin1String("WCats")) {
            addCategory(id, name, description);
        } else {
            civilWorks();
            addType(id, name, 100, description);
        }
    }

    // What Save needs beyond the number and the name: a type's category, found
    // by its name at Save.
    static void completeRequired(NamedMaster& f)
    {
        // Only types need a category to save. The box is filled only when it is empty, so a
        // category a test chose itself is kept.
        if (auto* t = dynamic_cast<frmWorkTypes*>(&f); t && t->cmbCatID.Text().isEmpty()) {
            civilWorks();
            // Pasted rather than typed, so the full name goes in as written and no completion
            // runs.
            paste(t->cmbCatID, QStringLiteral("CIVIL WORKS"));
        }
    }
};

// Both windows share the same labels and buttons. The type window adds a category box whose
// picture button comes next in tab order, ahead of Save.
TEST_F(WorkClasses, TheWindowsShowTheirCaptionsAndBoxes)
{
    civilWorks();
    auto& c = form<frmWorkCats>();
    EXPECT_EQ(c.Caption(), "Work Categories");
    auto& t = form<frmWorkTypes>();
    EXPECT_EQ(t.Caption(), "Work Types");
    for (NamedMaster* f : {static_cast<NamedMaster*>(&c), static_cast<NamedMaster*>(&t)}) {
        SCOPED_TRACE(f->Name().toStdString());
        EXPECT_EQ(the<Label>(*f, "Label1").Caption(), "&ID");
        EXPECT_EQ(the<Label>(*f, "Label2").Caption(), "&Name");
        EXPECT_EQ(the<Label>(*f, "Label3").Caption(), "&Description");
        EXPECT_TRUE(the<TextBox>(*f, "txtDesc").MultiLine());
        EXPECT_EQ(f->cmdSave.Caption(), "&Save");
        EXPECT_TRUE(f->cmdSave.Default());
        EXPECT_EQ(f->cmdDel.Caption(), "&Delete");
        EXPECT_EQ(f->cmdExit.Caption(), "E&xit");
        EXPECT_TRUE(f->cmdExit.Cancel());
    }
    EXPECT_EQ(the<Label>(t, "Label4").Caption(), " &Category");
    EXPECT_EQ(t.cmdElipse.TabIndex(), t.cmbCatID.TabIndex() + 1);
    EXPECT_LT(t.cmdElipse.TabIndex(), t.cmdSave.TabIndex());
    // The category list is filled when the window opens, from the category civilWorks added.
    EXPECT_EQ(listOf(t.cmbCatID), "CIVIL WORKS");
}

// Number 20 loads its row. Appending "5" makes 205, which no row has, so the name and description
// are emptied. Save then adds row 205 and reloads it as a stored row.
TEST_F(WorkClasses, ANumberNoRowHasEmptiesTheBoxesAndSaveAddsTheRow)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        add(m, 20, "FIRST", "described");
        NamedMaster& f = m.open();
        auto& desc = the<TextBox>(f, "txtDesc");
        type(f.cmbID, "20");
        EXPECT_EQ(f.cmbName.Text(), "FIRST");
        EXPECT_EQ(desc.Text(), "described");
        EXPECT_FALSE(f.isNew);

        // typeHere sends the key to the focused box, the number box here, so "20" becomes "205".
        typeHere(f, "5");
        EXPECT_EQ(f.cmbName.Text(), "");
        EXPECT_EQ(desc.Text(), "");
        EXPECT_TRUE(f.isNew);

        type(f.cmbName, "second one");
        // 300 characters go into the description and are stored whole.
        type(desc, QString(300, QLatin1Char('d'))); // a memo: no limit of 50
        completeRequired(f);
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        const QString table = QString::fromLatin1(m.table);
        // row() joins the selected columns with '|'. The name is stored upper-case, and
        // length(Description) confirms all 300 characters were kept.
        EXPECT_EQ(row(table, QStringLiteral("[%1], length(Description)").arg(QLatin1String(m.name)),
                      QStringLiteral("[%1] = 205").arg(QLatin1String(m.key)), {}),
                  "SECOND ONE|300");
        // The saved number is added to the number list.
        EXPECT_EQ(listOf(f.cmbID), "20|205");
        EXPECT_EQ(f.cmbID.Text(), "205");
        EXPECT_EQ(f.cmbName.Text(), "SECOND ONE");
        EXPECT_EQ(desc.Text(), QString(300, QLatin1Char('d')));
        EXPECT_FALSE(f.isNew);

        // a row without a description after one with shows an empty box
        retype(f.cmbID, "20");
        // Row 21 is inserted straight into the table with no description, after row 20, which has
        // one, was shown.
        TestData::insert(table, {{QLatin1String(m.key), 21}, {QLatin1String(m.name), "BARE"}});
        retype(f.cmbID, "21");
        EXPECT_EQ(f.cmbName.Text(), "BARE");
        EXPECT_EQ(desc.Text(), "");
        f.Unload();
    }
}

// The number list is sorted as text, so "100" comes before "20". Typing "1" completes to the first
// item that starts with it.
TEST_F(WorkClasses, TypingOneWhere100And20AreStoredShows100)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        add(m, 20, "TWENTY");
        add(m, 100, "HUNDRED");
        NamedMaster& f = m.open();
        EXPECT_EQ(listOf(f.cmbID), "100|20"); // text order
        type(f.cmbID, "1");
        EXPECT_EQ(f.cmbID.Text(), "100");
        EXPECT_EQ(f.cmbName.Text(), "HUNDRED");
        EXPECT_FALSE(f.isNew);
        f.Unload();
    }
}

// Save tests in this order: blank number, blank name, for types a blank category, then a name
// another row already has. Each refusal moves the focus to the box at fault and writes nothing.
TEST_F(WorkClasses, TheChecksComeInTheirOrderAndANewNumberMayNotTakeAStoredName)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        add(m, 7, "STORED");
        add(m, 8, "OTHER");
        NamedMaster& f = m.open();
        runtime.expectMessage("ID can't be blank");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbID);

        type(f.cmbID, "9");
        runtime.expectMessage("Name can't be blank");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbName);

        // The completion takes the stored spelling, so the duplicate test compares "STORED" with
        // "STORED".
        type(f.cmbName, "stored"); // completes to the stored name
        EXPECT_EQ(f.cmbName.Text(), "STORED");
        if (auto* t = dynamic_cast<frmWorkTypes*>(&f)) {
            runtime.expectMessage("Work Category can't be blank");
            click(f.cmdSave);
            EXPECT_EQ(runtime.focused(), &t->cmbCatID);
            completeRequired(f);
        }
        runtime.expectMessage(QString::fromLatin1(m.duplicate));
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbName);
        const QString table = QString::fromLatin1(m.table);
        // Still only rows 7 and 8, so the refused save added nothing.
        EXPECT_EQ(count(table), 2);

        // a stored number may take another's name
        retype(f.cmbID, "8");
        EXPECT_FALSE(f.isNew);
        focus(f.cmbName);
        // STORED goes into the name box as the user's own edit, before Enter saves.
        f.cmbName.userEdited(QStringLiteral("STORED"), 6, 0);
        runtime.expectMessage("Saved..");
        typeHere(f, "\r");
        EXPECT_EQ(count(table, QStringLiteral("[%1] = 'STORED'").arg(QLatin1String(m.name))), 2);
        f.Unload();
    }
}

// While a stored number is shown, choosing a name from the list moves to that name's row, number
// and description included. The apostrophe in "O'NEIL WORKS" must not stop the look-up from
// finding row 7.
TEST_F(WorkClasses, ANameFromTheListEmptiesTheDescriptionThenLoadsItsRow)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        add(m, 7, "O'NEIL WORKS", "quoted");
        add(m, 8, "OTHER", "plain");
        NamedMaster& f = m.open();
        auto& desc = the<TextBox>(f, "txtDesc");
        type(f.cmbID, "8");
        choose(f.cmbName, "O'NEIL WORKS");
        EXPECT_EQ(f.cmbID.Text(), "7");
        EXPECT_EQ(desc.Text(), "quoted");

        // while a new number is entered a name only empties the description
        retype(f.cmbID, "12");
        type(desc, "mine");
        choose(f.cmbName, "OTHER");
        EXPECT_EQ(f.cmbID.Text(), "12");
        EXPECT_EQ(desc.Text(), "");
        EXPECT_TRUE(f.isNew);

        // a name no row has changes nothing: a save renames the number shown
        retype(f.cmbID, "8");
        retype(f.cmbName, "RENAMED");
        leave(f.cmbName);
        EXPECT_EQ(f.cmbID.Text(), "8");
        EXPECT_EQ(desc.Text(), "plain");
        f.Unload();
    }
}

// "0075" is saved as key 75, and the box then shows "75".
TEST_F(WorkClasses, LeadingZerosSaveTheWholeNumber)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        NamedMaster& f = m.open();
        type(f.cmbID, "0075");
        type(f.cmbName, "SEVENTY FIVE");
        completeRequired(f);
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        const QString table = QString::fromLatin1(m.table);
        EXPECT_EQ(count(table, QStringLiteral("[%1] = 75").arg(QLatin1String(m.key))), 1);
        EXPECT_EQ(f.cmbID.Text(), "75");
        f.Unload();
    }
}

// A key that is not wholly a whole number, or one too large for the field, is refused on Save with
// the database's message. No row is written and the focus returns to the number box.
TEST_F(WorkClasses, ANumberThatIsNotWhollyAWholeNumberIsRefusedAndNothingWritten)
{
    struct Case {
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {"-", "The field ID takes only a number; \"-\" is not a number."},
        {"5-3", "The field ID takes only a number; \"5-3\" is not a number."},
        {"99999999999", "The number is too large for the field ID."},
        {"-99999999999", "The number is too large for the field ID."},
    };
    for (const Member& m : members) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.what) + " " + c.key);
            NamedMaster& f = m.open();
            type(f.cmbID, c.key);
            type(f.cmbName, "REFUSED");
            completeRequired(f);
            runtime.expectMessage(c.message);
            click(f.cmdSave);
            EXPECT_EQ(count(QString::fromLatin1(m.table)), 0);
            EXPECT_EQ(runtime.focused(), &f.cmbID);
            f.Unload();
        }
    }
}

// Pasting puts all 51 characters into the name box. The database refuses the save with its length
// message, and the focus goes to the name box.
TEST_F(WorkClasses, ANamePastedPastFiftyCharactersIsRefusedByTheDatabase)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        NamedMaster& f = m.open();
        type(f.cmbID, "5");
        paste(f.cmbName, QString(51, QLatin1Char('N')));
        completeRequired(f);
        runtime.expectMessage("The text is too long for the field Name, which holds at most 50 characters.");
        click(f.cmdSave);
        EXPECT_EQ(count(QString::fromLatin1(m.table), QStringLiteral("[%1] = 5").arg(QLatin1String(m.key))), 0);
        EXPECT_EQ(runtime.focused(), &f.cmbName);
        f.Unload();
    }
}

// A blank number is refused before any question is asked. Answering No keeps the row. Answering
// Yes removes only row 400, takes it off the number list and empties the number and name, but
// leaves the description box as it was.
TEST_F(WorkClasses, DeleteAsksThenRemovesOnlyItsRow)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        add(m, 400, "RCC", "kept shown");
        add(m, 700, "FINISHING");
        NamedMaster& f = m.open();
        auto& desc = the<TextBox>(f, "txtDesc");

        runtime.expectMessage("ID can't be blank"); // no question, nothing deleted
        click(f.cmdDel);
        EXPECT_EQ(runtime.focused(), &f.cmbID);

        type(f.cmbID, "400");
        runtime.expectMessage(
            "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbNo);
        click(f.cmdDel);
        // Checks the buttons of the last message shown, the question answered No.
        EXPECT_EQ(runtime.messages().back().buttons, vbYesNo | vbCritical);
        runtime.expectMessage(
            "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
        const QString table = QString::fromLatin1(m.table);
        EXPECT_EQ(count(table, QStringLiteral("[%1] = 400").arg(QLatin1String(m.key))), 0);
        EXPECT_EQ(listOf(f.cmbID).split(QLatin1Char('|')).contains(QLatin1String("400")), false);
        EXPECT_EQ(f.cmbID.Text(), "");
        EXPECT_EQ(f.cmbName.Text(), "");
        EXPECT_EQ(desc.Text(), "kept shown");

        // a number no row has still says it was deleted
        type(f.cmbID, "999");
        runtime.expectMessage(
            "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
        f.Unload();
    }
}

// Deleting does not cascade. Type 400 keeps CatID 200 after its category is gone, and work 12001
// keeps TypeID 400 after its type is gone.
TEST_F(WorkClasses, DeletingACategoryLeavesItsTypesAndATypeItsWorks)
{
    addCategory(200, "ELECTRICAL");
    addType(400, "RCC", 200);
    addWork({.id = 12001, .name = "RCC BEAM", .type = 400});
    auto& c = form<frmWorkCats>();
    type(c.cmbID, "200");
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
    runtime.expectMessage("Deleted..");
    click(c.cmdDel);
    EXPECT_EQ(value("select CatID from [Work Types] where TypeID = 400").toInt(), 200);
    c.Unload();

    auto& t = form<frmWorkTypes>();
    type(t.cmbID, "400");
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
    runtime.expectMessage("Deleted..");
    click(t.cmdDel);
    // Type 400 was the only type, so the number list is now empty.
    EXPECT_EQ(listOf(t.cmbID), "");
    EXPECT_EQ(value("select TypeID from Works where WorkID = 12001").toInt(), 400);
}

// The delete right is read when the window opens. Each form<T>() call reaches the same window
// until Unload.
TEST_F(WorkClasses, DeleteNeedsTheDeleteRight)
{
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        gRightDelete = false;
        EXPECT_FALSE(m.open().cmdDel.Enabled());
        m.open().Unload();
        gRightDelete = true;
        EXPECT_TRUE(m.open().cmdDel.Enabled());
        m.open().Unload();
    }
}

// A type shows its category by looking up its stored CatID, and shows an empty box when it has
// none. On Save the category name is matched exactly to find the number to store.
TEST_F(WorkClasses, ATypeShowsItsCategoryByNumberAndSavesItByExactName)
{
    civilWorks();
    addCategory(200, "O'NEIL ELECTRICALS");
    addType(400, "RCC", 100);
    addType(401, "NO CATEGORY");
    auto& t = form<frmWorkTypes>();
    EXPECT_EQ(listOf(t.cmbCatID), "CIVIL WORKS|O'NEIL ELECTRICALS");

    type(t.cmbID, "400");
    EXPECT_EQ(t.cmbCatID.Text(), "CIVIL WORKS");
    retype(t.cmbID, "401");
    EXPECT_EQ(t.cmbCatID.Text(), "");

    // typing is held to the list; the name chosen is saved as its number
    type(t.cmbCatID, "o");
    EXPECT_EQ(t.cmbCatID.Text(), "O'NEIL ELECTRICALS");
    typeHere(t, "x");
    EXPECT_EQ(t.cmbCatID.Text(), "O'NEIL ELECTRICALS");
    runtime.expectMessage("Saved..");
    click(t.cmdSave);
    EXPECT_EQ(value("select CatID from [Work Types] where TypeID = 401").toInt(), 200);

    // a name that names no category leaves the number as it was
    paste(t.cmbCatID, QStringLiteral("NO SUCH CATEGORY"));
    runtime.expectMessage("Saved..");
    click(t.cmdSave);
    EXPECT_EQ(value("select CatID from [Work Types] where TypeID = 401").toInt(), 200);
    EXPECT_EQ(t.cmbCatID.Text(), "NO SUCH CATEGORY");

    // and a new type given such a name has none
    retype(t.cmbID, "402");
    type(t.cmbName, "LOOSE");
    paste(t.cmbCatID, QStringLiteral("NO SUCH CATEGORY"));
    runtime.expectMessage("Saved..");
    click(t.cmdSave);
    EXPECT_TRUE(value("select CatID from [Work Types] where TypeID = 402").isNull());
    EXPECT_EQ(count("Work Types", "TypeID = 402"), 1);
}

// The category row is deleted after type 400 points at it. The type loads with an empty category
// box, and Save refuses it without writing, so CatID stays 200.
TEST_F(WorkClasses, ATypeWhoseCategoryIsGoneShowsNoneAndCannotBeSavedSo)
{
    addCategory(200, "ELECTRICAL");
    addType(400, "WIRING", 200, "described");
    gConn.execute(QStringLiteral("delete from WCats where CatID = 200"));
    auto& t = form<frmWorkTypes>();
    type(t.cmbID, "400");
    EXPECT_EQ(t.cmbName.Text(), "WIRING");
    EXPECT_EQ(t.txtDesc.Text(), "described");
    EXPECT_EQ(t.cmbCatID.Text(), "");
    runtime.expectMessage("Work Category can't be blank");
    click(t.cmdSave);
    EXPECT_EQ(runtime.focused(), &t.cmbCatID);
    EXPECT_EQ(value("select CatID from [Work Types] where TypeID = 400").toInt(), 200);
}

// The picture button opens the categories window modally. The category saved there is in the
// table, but the type window's list is not refilled, not even by a Save, until the window is
// opened again.
TEST_F(WorkClasses, ACategoryAddedThroughThePictureButtonIsOfferedOnlyOnTheNextOpening)
{
    civilWorks();
    auto& t = form<frmWorkTypes>();
    type(t.cmbID, "400");
    type(t.cmbName, "RCC");
    bool shown = false;
    runtime.onModal<frmWorkCats>([&](frmWorkCats& c) {
        shown = true;
        type(c.cmbID, "300");
        type(c.cmbName, "PLUMBING");
        runtime.expectMessage("Saved..");
        click(c.cmdSave);
        click(c.cmdExit);
    });
    click(t.cmdElipse);
    EXPECT_TRUE(shown);
    EXPECT_EQ(count("WCats", "CatID = 300"), 1);
    EXPECT_EQ(listOf(t.cmbCatID), "CIVIL WORKS");
    EXPECT_EQ(t.cmbName.Text(), "RCC");
    // not even a save refills it
    type(t.cmbCatID, "C");
    runtime.expectMessage("Saved..");
    click(t.cmdSave);
    EXPECT_EQ(listOf(t.cmbCatID), "CIVIL WORKS");
    EXPECT_EQ(t.cmbCatID.Text(), "CIVIL WORKS");
    click(t.cmdExit);

    auto& again = form<frmWorkTypes>();
    EXPECT_EQ(listOf(again.cmbCatID), "CIVIL WORKS|PLUMBING");
}

// Exit and the close box both write the name box into gPickWorkType, saved or not, and an empty
// name writes "". The categories window leaves it untouched.
TEST_F(WorkClasses, TheTypesWindowHandsItsNameBackWhenItCloses)
{
    addType(400, "RCC", 100);
    auto& t = form<frmWorkTypes>();
    type(t.cmbID, "400");
    click(t.cmdExit);
    EXPECT_EQ(gPickWorkType, "RCC");

    gPickWorkType = QStringLiteral("old");
    auto& u = form<frmWorkTypes>();
    type(u.cmbID, "401");
    type(u.cmbName, "NOT SAVED");
    closeBox(u);
    EXPECT_FALSE(isLoaded<frmWorkTypes>());
    EXPECT_EQ(gPickWorkType, "NOT SAVED");

    form<frmWorkTypes>();
    closeBox(form<frmWorkTypes>());
    EXPECT_EQ(gPickWorkType, "");

    // the categories hand nothing back
    gPickWorkType = QStringLiteral("kept");
    auto& c = form<frmWorkCats>();
    type(c.cmbID, "100");
    click(c.cmdExit);
    EXPECT_EQ(gPickWorkType, "kept");
}

// With WCats renamed, every category query fails. Each failure shows the database message and
// leaves the windows open. Once the table name is restored, the same windows work again.
TEST_F(WorkClasses, DatabaseErrorsAreShownAndTheWindowsStayUsable)
{
    civilWorks();
    addType(400, "RCC", 100);
    auto& t = form<frmWorkTypes>();
    gConn.execute(QStringLiteral("alter table [WCats] rename to [Old WCats]"));
    // Matched as a substring of the message shown.
    const QString error = QStringLiteral("o such table");

    // the category look-up of the type shown, on leaving the number
    paste(t.cmbID, QStringLiteral("400"));
    // Leaving the number still loads the type's own row; only the category look-up fails.
    runtime.expectMessageContaining(error);
    leave(t.cmbID);
    EXPECT_EQ(t.cmbName.Text(), "RCC");
    // the save's category search: nothing is written
    paste(t.cmbName, QStringLiteral("RCC CHANGED"));
    paste(t.cmbCatID, QStringLiteral("CIVIL WORKS"));
    runtime.expectMessageContaining(error);
    click(t.cmdSave);
    EXPECT_EQ(value("select TypeName from [Work Types] where TypeID = 400").toString(), "RCC");
    // The failed category search stops the save: the old name stays and "Saved.." is never shown.
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Saved..")).size(), 0);
    // the categories' own list at load, their look-ups and Delete
    runtime.expectMessageContaining(error);
    auto& c = form<frmWorkCats>();
    EXPECT_TRUE(c.loaded());
    runtime.expectMessageContaining(error);
    type(c.cmbID, "1");
    // Clicking Delete first leaves the number box, and that look-up fails again before the
    // question is asked.
    runtime.expectMessageContaining(error); // leaving the number for the button
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
    runtime.expectMessageContaining(error);
    click(c.cmdDel);
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Deleted..")).size(), 0);
    click(c.cmdExit);

    // the table back, the same windows work again
    gConn.execute(QStringLiteral("alter table [Old WCats] rename to [WCats]"));
    retype(t.cmbID, "400");
    EXPECT_EQ(t.cmbCatID.Text(), "CIVIL WORKS");
    runtime.expectMessage("Saved..");
    click(t.cmdSave);
    EXPECT_TRUE(t.loaded());
}
