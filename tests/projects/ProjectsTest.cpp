// The projects window: a project's row, its floors and their steel percentages saved
// at once, the rules per column, the look-up while typing, the pickers and rights,
// the delete with every row of the project, and the way on to the details hub.
#include "ProjectsFixture.h"

#include "core/db/Schema.h"
#include "masters/frmCustomers.h"
#include "masters/frmEngineers.h"
#include "masters/frmPG.h"
#include "masters/frmSections.h"
#include "masters/frmType.h"
#include "projects/frmPNotes.h"
#include "projects/frmProjects.h"

using namespace ui;

namespace {

const QString kNotAvailable = QStringLiteral("Not available in this version");

} // namespace

// Adds helpers that drive the projects window through its controls as a user would, on top of the
// data and rights the base fixture prepares for each test.
class ProjectsWindow : public ProjectsTest {
protected:
    // A new project typed in with its name, the floors ticked, then saved.
    frmProjects& newProject(const QString& id, const QStringList& floors = {}, const QString& name = "A HOUSE")
    {
        // The reference is returned so a test can keep working in the same window after this first
        // save.
        auto& f = form<frmProjects>();
        // The ID goes in first: typing it looks the project up and fills or empties the other
        // fields, so the name typed after it is not wiped.
        retype(f.cmbProjectID, id);
        retype(f.txtPName, name);
        // Floors are ticked by their listed name; tick adds a test failure when no entry has that
        // name.
        for (const QString& floor : floors)
            tick(f.cmbSectionID, floor);
        // The message is queued before the click because the box appears during the save the click
        // starts.
        runtime.expectMessage("Data Saved..");
        click(f.cmdOK);
        return f;
    }

    // Shows a stored project again as the user does: another ID first, then this one.
    static void showAgain(frmProjects& f, const QString& id)
    {
        // An ID that is not stored empties the fields, so retyping the real ID makes the window
        // read the project back from the file instead of keeping what is on screen.
        retype(f.cmbProjectID, "#");
        retype(f.cmbProjectID, id);
    }

    // The stored floors of one project as "number|name", ordered by number, e.g. "1|FIRST
    // FLOOR;2|SECOND FLOOR". IDs are stored in capitals, so callers pass them that way.
    static QString floorsOf(const char* id)
    {
        return rows("select SectionID, SectionName from [Project Sections] where ProjectID = ? order by SectionID", {id});
    }
};

// Besides the ground floor, this checks the defaults of a fresh window (caption, unforeseen figure
// 0, today's date) and that the ID typed in small letters is stored and listed in capitals.
TEST_F(ProjectsWindow, ANewProjectWithNoFloorTickedGetsTheGroundFloorAndNoSteelRows)
{
    addFloor(1, "FIRST FLOOR");
    addType(100, "BEAM", 1.5);
    // The clock is fixed before the form loads, because the date box takes its default when the
    // window opens.
    runtime.setNow(QDateTime(QDate(2012, 1, 9), QTime(11, 0)));
    auto& f = form<frmProjects>();
    EXPECT_EQ(f.Caption(), "Projects");
    EXPECT_EQ(f.txtUnforseen.Text(), "0");
    EXPECT_EQ(f.dtpdoe.Text(), "09 January 2012");
    // Details stays off until the ID names a stored project; after the save it turns on.
    EXPECT_FALSE(f.cmdSections.Enabled());
    newProject("p1");

    // The date is shown as "09 January 2012" but stored as day-month-year text, so 9 January 2012
    // reads back as 09-01-2012.
    EXPECT_EQ(rows("select ProjectID, ProjectName, Unforseen, doe from Projects"), "P1|A HOUSE|0|09-01-2012");
    // With nothing ticked the project gets floor 0 named GROUND FLOOR, and that floor gets no
    // steel rows even though a member type exists.
    EXPECT_EQ(floorsOf("P1"), "0|GROUND FLOOR");
    EXPECT_EQ(count("Project SR"), 0);
    EXPECT_EQ(listOf(f.cmbProjectID), "P1");
    EXPECT_EQ(f.cmbProjectID.Text(), "P1");
    EXPECT_TRUE(f.cmdSections.Enabled());
}

// Each ticked floor gets one steel row per member type. Here 2 floors times 3 types give 6. A
// resave adds only the missing pairs and leaves edited percentages alone.
TEST_F(ProjectsWindow, TickedFloorsGetTheirSteelRowsOnceAndKeepWhatIsStored)
{
    addFloor(1, "FIRST FLOOR");
    addFloor(2, "SECOND FLOOR");
    addFloor(3, "TERRACE");
    addType(300, "SLAB", 0.8);
    addType(100, "BEAM", 1.5);
    addType(200, "COLUMN", 2);
    auto& f = newProject("P1", {"FIRST FLOOR", "SECOND FLOOR"});

    EXPECT_EQ(floorsOf("P1"), "1|FIRST FLOOR;2|SECOND FLOOR");
    // 2 ticked floors times 3 member types.
    EXPECT_EQ(count("Project SR"), 6);
    // in the order the member types are stored
    EXPECT_EQ(rows("select StructureID, Desc, SR from [Project SR] where SectionID = 2 order by rowid"),
              "300|SLAB|0.8;100|BEAM|1.5;200|COLUMN|2");

    // the steel window changed a percentage; a fourth type is made in the master
    gConn.execute("update [Project SR] set SR = 9 where StructureID = 200");
    // A type made after the first save: the next save adds its row to each stored floor, and only
    // that row.
    addType(400, "STAIR", 1.2);
    runtime.expectMessage("Data Saved..");
    click(f.cmdOK);
    EXPECT_EQ(floorsOf("P1"), "1|FIRST FLOOR;2|SECOND FLOOR");
    // Worked out: 2 floors times 4 types give 8 rows. COLUMN keeps the edited 9, not its master
    // value of 2.
    EXPECT_EQ(rows("select SectionID, StructureID, SR from [Project SR] order by SectionID, StructureID"),
              "1|100|1.5;1|200|9;1|300|0.8;1|400|1.2;2|100|1.5;2|200|9;2|300|0.8;2|400|1.2");

    // an unticked floor stays, and shows ticked again
    untick(f.cmbSectionID, "SECOND FLOOR");
    // SECOND FLOOR is unticked and TERRACE ticked. The save adds TERRACE and keeps SECOND FLOOR,
    // giving 3 floors times 4 types, or 12 steel rows.
    tick(f.cmbSectionID, "TERRACE");
    runtime.expectMessage("Data Saved..");
    click(f.cmdOK);
    EXPECT_EQ(floorsOf("P1"), "1|FIRST FLOOR;2|SECOND FLOOR;3|TERRACE");
    EXPECT_EQ(count("Project SR"), 12);
    // After the reload the ticks follow the stored floors, so the unticked floor shows ticked
    // again.
    showAgain(f, "P1");
    EXPECT_EQ(ticked(f.cmbSectionID), "FIRST FLOOR|SECOND FLOOR|TERRACE");

    // all unticked: the project has floors, so no ground floor is added
    for (const char* floor : {"FIRST FLOOR", "SECOND FLOOR", "TERRACE"})
        untick(f.cmbSectionID, floor);
    runtime.expectMessage("Data Saved..");
    // A save with every floor unticked writes nothing for floors. The 3 stay, and no ground floor
    // comes in, because the project already has floors.
    click(f.cmdOK);
    EXPECT_EQ(count("Project Sections"), 3);
    EXPECT_EQ(count("Projects"), 1);
}

// The floors are stored in the order 3, 1, 2. The saved rows follow the order of the list, not the
// floor numbers, and steel rows follow the stored order of the member types. Names with quotes, a
// backslash, an apostrophe or a non-ASCII letter go in exactly as listed.
TEST_F(ProjectsWindow, FloorsAndSteelRowsGoInInListOrderWithTheirNamesAsListed)
{
    // the list shows floors in stored order, not by number
    addFloor(3, "TERRACE \"A\" \\ ÜBER");
    addFloor(1, "JOHN'S FLOOR");
    addFloor(2, "SECOND FLOOR");
    addType(300, "SLAB", 0.8);
    addType(100, "BEAM", 1.5);
    // The tick names must match the list text exactly, quotes and backslash included.
    newProject("P1", {"TERRACE \"A\" \\ ÜBER", "JOHN'S FLOOR"});

    EXPECT_EQ(rows("select SectionID, SectionName from [Project Sections] order by rowid"),
              "3|TERRACE \"A\" \\ ÜBER;1|JOHN'S FLOOR");
    // Two floors times two types, in the order written: floor 3 with types 300 and 100, then floor
    // 1 with the same types.
    EXPECT_EQ(rows("select SectionID, StructureID from [Project SR] order by rowid"), "3|300;3|100;1|300;1|100");
}

// Both floors are named FLOOR, so ticking by name would always find the first one. Entries are
// ticked by position, and the row stores the number of the ticked entry.
TEST_F(ProjectsWindow, TwoFloorsOfOneNameAreToldApartByTheirNumbers)
{
    addFloor(1, "FLOOR");
    addFloor(2, "FLOOR");
    addType(100, "BEAM", 1.5);
    auto& f = form<frmProjects>();
    type(f.cmbProjectID, "P1");
    type(f.txtPName, "A HOUSE");
    // Position 1 is the second FLOOR, number 2, since the list follows stored order.
    check(f.cmbSectionID, 1);
    runtime.expectMessage("Data Saved..");
    click(f.cmdOK);
    EXPECT_EQ(floorsOf("P1"), "2|FLOOR");
    EXPECT_EQ(rows("select SectionID from [Project SR]"), "2");
    showAgain(f, "P1");
    // On reload the tick is matched by number, so only the second entry shows ticked.
    EXPECT_FALSE(f.cmbSectionID.Selected(0));
    EXPECT_TRUE(f.cmbSectionID.Selected(1));

    // Ticking the first entry adds floor 1. With one type that makes two steel rows in all, one
    // per floor.
    check(f.cmbSectionID, 0);
    runtime.expectMessage("Data Saved..");
    click(f.cmdOK);
    EXPECT_EQ(floorsOf("P1"), "1|FLOOR;2|FLOOR");
    EXPECT_EQ(count("Project SR"), 2);
}

// Each case saves a new project whose one box holds the typed text. The case then reads the named
// column back from the file and the box back after a reload. "<null>" is how the rows helper
// prints a Null.
TEST_F(ProjectsWindow, EachColumnStoresItsBoxByItsOwnRule)
{
    TestData::insert("Customers", {{"CustomerID", "C1"}});
    const struct {
        const char* box;
        const char* typed;  // "\b" empties the box
        const char* column;
        const char* stored; // "<null>" for Null
        const char* shown;
    } cases[] = {
        {"txtPA", "0", "Plinth", "<null>", ""},
        {"txtPA", "\b", "Plinth", "<null>", ""},
        {"txtPA", "120.5", "Plinth", "120.5", "120.5"},
        {"txtBA", "0", "BuiltupArea", "<null>", ""},
        {"txtBA", "-", "BuiltupArea", "<null>", ""},
        {"txtFloors", "\b", "Floors", "<null>", ""},
        {"txtFloors", "0", "Floors", "<null>", ""},
        {"txtFloors", "2.5", "Floors", "2", "2"},  // a whole number, halves to even
        {"txtFloors", "3.5", "Floors", "4", "4"},
        {"txtEl", "0", "Electrification", "0", "0"},
        {"txtEl", "\b", "Electrification", "0", "0"},
        {"txtEl", "12abc", "Electrification", "12", "12"}, // letters are not typed
        {"txtPlumping", "1.2.3", "Plumping", "1.2", "1.2"},
        {"txtUnforseen", "-", "Unforseen", "0", "0"},
        {"txtUnforseen", "-5", "Unforseen", "-5", "-5"},
        {"txtVillage", "\b", "Village", "", ""},
        {"txtVillage", "new town", "Village", "NEW TOWN", "NEW TOWN"},
        {"txtThaluk", "a-b.c", "Thaluk", "ABC", "ABC"},  // punctuation is not typed
        {"txtDistrict", "\b", "District", "", ""},
        {"txtSyNo", "\b", "SyNo", "", ""},
        {"txtSyNo", "12/3-a", "SyNo", "12/3-a", "12/3-a"},
        {"cmbLocation", "\b", "Location", "", ""},
        {"txtSubTitle", "\b", "SubTitle", "", ""},
        {"cmbCustID", "\b", "CustomerID", "<null>", ""},
        {"cmbCustID", "c", "CustomerID", "C1", "C1"},
        {"cmbPGID", "\b", "PGID", "<null>", ""},
        {"cmbPTypeID", "\b", "TypeID", "<null>", ""},
        {"cmbEngID", "\b", "EngineerID", "<null>", ""},
    };
    // One window serves every case; each case starts by typing a fresh ID.
    auto& f = form<frmProjects>();
    int n = 0;
    for (const auto& c : cases) {
        // The IDs are K plus successive characters from A, one new project per case, so no case
        // overwrites another's row. n ends as the number of cases.
        const QString id = QStringLiteral("K%1").arg(QChar(u'A' + n++));
        // A failure names the project, the box and what was typed.
        SCOPED_TRACE(id.toStdString() + " " + c.box + " \"" + c.typed + "\"");
        // The new ID empties the fields first, so the name and the case's box start blank.
        retype(f.cmbProjectID, id);
        type(f.txtPName, "A HOUSE");
        // The box is found by its name; retype replaces its text, and "\b" leaves it empty.
        retype(*f.control(c.box), QString::fromLatin1(c.typed));
        runtime.expectMessage("Data Saved..");
        click(f.cmdOK);
        // Only the case's column is read, so each case checks that column's rule alone.
        EXPECT_EQ(rows(QStringLiteral("select [%1] from Projects where ProjectID = ?").arg(c.column), {id}),
                  QString::fromLatin1(c.stored));
        // The reload shows the stored value, not the typed text left on screen.
        showAgain(f, id);
        // If the project did not load, the box read below would belong to another state, so the
        // case stops here.
        ASSERT_EQ(f.cmbProjectID.Text(), id);
        auto* box = f.control(c.box);
        // The boxes are either text boxes or combo boxes; dynamic_cast tells which one to read.
        const QString shown = dynamic_cast<TextBox*>(box) ? static_cast<TextBox*>(box)->Text()
                                                          : static_cast<ComboBox*>(box)->Text();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
    // the columns the window never writes stay empty
    EXPECT_EQ(count("Projects", "FN1 is null and dom is null and Porch is null and AN5 is null"), n);
}

// Saving an ID that is already stored rewrites its one row: new name, village and picked date. The
// ground floor is not added a second time.
TEST_F(ProjectsWindow, SavingAStoredIdRewritesItsRow)
{
    auto& f = newProject("P1", {}, "OLD NAME");
    TestData::insert("Engineers", {{"EngineerID", "E1"}});
    retype(f.txtPName, "NEW NAME");
    type(f.txtVillage, "HILL");
    // The clock is set after the form has loaded, so the picked date, not the clock, is the one
    // saved.
    runtime.setNow(QDateTime(QDate(2011, 7, 4), QTime(9, 0)));
    pickDate(f.dtpdoe, QDate(2010, 2, 3));
    runtime.expectMessage("Data Saved..");
    click(f.cmdOK);
    // The picked 3 February 2010 is stored as 03-02-2010.
    EXPECT_EQ(rows("select ProjectID, ProjectName, Village, doe from Projects"), "P1|NEW NAME|HILL|03-02-2010");
    EXPECT_EQ(floorsOf("P1"), "0|GROUND FLOOR");

    showAgain(f, "P1");
    EXPECT_EQ(f.txtPName.Text(), "NEW NAME");
    EXPECT_EQ(f.dtpdoe.Value(), QDate(2010, 2, 3));
}

// Typing completes a stored ID and shows all its fields. Typing on past the completion makes an
// unknown ID, which empties the fields and resets the date.
TEST_F(ProjectsWindow, TypingAStoredIdShowsItAndAnUnknownIdEmptiesTheFields)
{
    TestData::insert("Customers", {{"CustomerID", "C1"}});
    TestData::insert("Project Groups", {{"PGID", "G1"}});
    TestData::insert("Project Types", {{"TypeID", "T1"}});
    TestData::insert("Engineers", {{"EngineerID", "E1"}});
    TestData::insert("Projects", {{"ProjectID", "MALL"}, {"ProjectName", "A MALL"}, {"CustomerID", "C1"},
                                  {"TypeID", "T1"}, {"SyNo", "7/1"}, {"Location", "NEAR BRIDGE"}, {"Village", "TOWN"},
                                  {"Thaluk", "EAST"}, {"District", "NORTH"}, {"Electrification", 8.5},
                                  {"Plumping", 4}, {"Unforseen", 100}, {"doe", QDate(2008, 5, 1)}, {"PGID", "G1"},
                                  {"Plinth", 250}, {"BuiltupArea", 300}, {"Floors", 3}, {"EngineerID", "E1"},
                                  {"SubTitle", "ESTIMATE"}});
    // This date is the one an unknown ID puts back into the date box.
    runtime.setNow(QDateTime(QDate(2010, 6, 15), QTime(8, 30)));
    auto& f = form<frmProjects>();
    // Reads every field box in a fixed order and joins them with "|", so one string compares them
    // all.
    auto fields = [&] {
        return QStringList({f.txtPName.Text(), f.cmbCustID.Text(), f.cmbPTypeID.Text(), f.txtSyNo.Text(),
                            f.cmbLocation.Text(), f.txtVillage.Text(), f.txtThaluk.Text(), f.txtDistrict.Text(),
                            f.txtEl.Text(), f.txtPlumping.Text(), f.txtUnforseen.Text(), f.cmbPGID.Text(),
                            f.txtPA.Text(), f.txtBA.Text(), f.txtFloors.Text(), f.cmbEngID.Text(),
                            f.txtSubTitle.Text()})
            .join(QLatin1Char('|'));
    };

    // The small "m" completes to the capitalised stored ID MALL.
    type(f.cmbProjectID, "m");
    EXPECT_EQ(f.cmbProjectID.Text(), "MALL");
    // The completed part "ALL" is selected from position 1 for 3 characters, so the next key
    // replaces it.
    EXPECT_EQ(f.cmbProjectID.SelStart(), 1);
    EXPECT_EQ(f.cmbProjectID.SelLength(), 3);
    // Numbers show as stored: 8.5 keeps its decimals, and 250 shows with none.
    EXPECT_EQ(fields(), "A MALL|C1|T1|7/1|NEAR BRIDGE|TOWN|EAST|NORTH|8.5|4|100|G1|250|300|3|E1|ESTIMATE");
    EXPECT_EQ(f.dtpdoe.Value(), QDate(2008, 5, 1));
    EXPECT_TRUE(f.cmdSections.Enabled());

    // typing on replaces the completed part: an unknown ID
    typeHere(f, "z");
    EXPECT_EQ(f.cmbProjectID.Text(), "MZ");
    // The expected string keeps the location and the unforeseen figure of 100; every other field
    // is empty.
    EXPECT_EQ(fields(), "||||NEAR BRIDGE||||||100||||||");
    EXPECT_EQ(f.dtpdoe.Value(), QDate(2010, 6, 15));
    EXPECT_FALSE(f.cmdSections.Enabled());

    // Backspace and the stored ID again
    typeHere(f, "\b");
    typeHere(f, "a");
    EXPECT_EQ(f.cmbProjectID.Text(), "MALL");
    EXPECT_EQ(f.txtPName.Text(), "A MALL");
}

// The ID o'neil is stored as O'NEIL and used in the save, the steel rows, the reload and the
// delete.
TEST_F(ProjectsWindow, AnApostropheInTheIdWorksEverywhere)
{
    addFloor(1, "FIRST FLOOR");
    addType(100, "BEAM", 1.5);
    auto& f = newProject("o'neil", {"FIRST FLOOR"});
    EXPECT_EQ(rows("select ProjectID from Projects"), "O'NEIL");
    EXPECT_EQ(count("Project SR", "ProjectID = ?", {"O'NEIL"}), 1);
    showAgain(f, "O'NEIL");
    EXPECT_EQ(f.txtPName.Text(), "A HOUSE");
    EXPECT_EQ(ticked(f.cmbSectionID), "FIRST FLOOR");
    // The vbYes given here is the answer to the confirm box the delete shows.
    runtime.expectMessage("Are You Sure ? You cannot undo this action.", vbYes);
    runtime.expectMessage("Project Deleted.");
    click(f.cmdDel);
    EXPECT_EQ(count("Projects"), 0);
    EXPECT_EQ(count("Project Sections"), 0);
}

// The ID is checked before the name. Each refusal moves the focus to the blank box, and neither
// writes a row.
TEST_F(ProjectsWindow, TheBlankChecksComeBeforeAnythingIsWritten)
{
    auto& f = form<frmProjects>();
    type(f.txtPName, "A HOUSE");
    runtime.expectMessage("ProjectID can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.cmbProjectID);

    type(f.cmbProjectID, "P1");
    retype(f.txtPName, "\b");
    runtime.expectMessage("Project Name can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.txtPName);
    EXPECT_EQ(count("Projects"), 0);
    EXPECT_EQ(count("Project Sections"), 0);
}

// A text 51 characters long goes in a column that holds 50. Each refusal names the field, and
// nothing reaches any of the three tables.
TEST_F(ProjectsWindow, ATextLongerThanItsColumnFailsTheSaveAndWritesNothing)
{
    const QString tooLong(51, QLatin1Char('A'));
    const struct {
        const char* box;
        QString text;
        const char* message;
    } cases[] = {
        {"cmbProjectID", tooLong, "The text is too long for the field Project ID, which holds at most 50 characters."},
        {"cmbLocation", tooLong, "The text is too long for the field Location, which holds at most 50 characters."},
    };
    addFloor(1, "FIRST FLOOR");
    addType(100, "BEAM", 1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto& f = form<frmProjects>();
        // the ID first: typing it shows the project it names, or empties the fields
        retype(f.cmbProjectID, c.box == QLatin1String("cmbProjectID") ? c.text : QStringLiteral("P1"));
        type(f.txtPName, "A HOUSE");
        tick(f.cmbSectionID, "FIRST FLOOR");
        if (c.box != QLatin1String("cmbProjectID"))
            retype(*f.control(c.box), c.text);
        runtime.expectMessage(QString::fromLatin1(c.message));
        click(f.cmdOK);
        EXPECT_EQ(count("Projects"), 0);
        EXPECT_EQ(count("Project Sections"), 0);
        EXPECT_EQ(count("Project SR"), 0);
        // the entries stay
        EXPECT_EQ(f.txtPName.Text(), "A HOUSE");
        EXPECT_EQ(ticked(f.cmbSectionID), "FIRST FLOOR");
        // The window is unloaded so that the next case gets a fresh one.
        f.Unload();
    }
}

// A trigger refuses any new steel row, so the save fails partway through. The project, its floors
// and its steel rows must stay as before, and the entries on screen must stay too.
TEST_F(ProjectsWindow, AFailureMidwayLeavesTheProjectItsFloorsAndSteelAsTheyWere)
{
    addFloor(1, "FIRST FLOOR");
    addFloor(2, "SECOND FLOOR");
    addType(100, "BEAM", 1.5);
    addType(200, "COLUMN", 2);
    // The first save, made before the trigger exists, stores FIRST FLOOR with its 2 steel rows.
    auto& f = newProject("P1", {"FIRST FLOOR"}, "OLD NAME");
    // the file refuses the next steel row
    gConn.execute("create temp trigger [refuse] before insert on [Project SR] "
                  "begin select raise(abort, 'The disk is full.'); end");

    retype(f.txtPName, "NEW NAME");
    tick(f.cmbSectionID, "SECOND FLOOR");
    // The window's message may hold more than the error text, so only that text is matched.
    runtime.expectMessageContaining("The disk is full.");
    click(f.cmdOK);
    EXPECT_EQ(rows("select ProjectName from Projects"), "OLD NAME");
    EXPECT_EQ(floorsOf("P1"), "1|FIRST FLOOR");
    // Still the 2 steel rows of FIRST FLOOR from the first save.
    EXPECT_EQ(count("Project SR"), 2);
    EXPECT_EQ(f.txtPName.Text(), "NEW NAME");
    EXPECT_EQ(ticked(f.cmbSectionID), "FIRST FLOOR|SECOND FLOOR");

    // a new project: nothing of it is written
    retype(f.cmbProjectID, "P2");
    type(f.txtPName, "ANOTHER");
    tick(f.cmbSectionID, "SECOND FLOOR");
    runtime.expectMessageContaining("The disk is full.");
    click(f.cmdOK);
    // Only P1: the failed save of P2 left no project row.
    EXPECT_EQ(count("Projects"), 1);
    EXPECT_EQ(count("Project Sections", "ProjectID = 'P2'"), 0);
    // Details stays off because P2 was never stored.
    EXPECT_FALSE(f.cmdSections.Enabled());

    // The trigger lives in the temp schema, so it is dropped under that name.
    gConn.execute("drop trigger temp.[refuse]");
    runtime.expectMessage("Data Saved..");
    // The entries of P2 are still on screen, so this save writes them as they are.
    click(f.cmdOK);
    EXPECT_EQ(floorsOf("P2"), "2|SECOND FLOOR");
}

// The client, group, type and engineer boxes accept only text that begins a listed entry, while
// the place boxes accept any text.
TEST_F(ProjectsWindow, TheMasterBoxesTakeOnlyListedEntries)
{
    TestData::insert("Customers", {{"CustomerID", "C1"}});
    TestData::insert("Customers", {{"CustomerID", "CIVIC"}});
    TestData::insert("Project Groups", {{"PGID", "G1"}});
    TestData::insert("Project Types", {{"TypeID", "T1"}});
    TestData::insert("Engineers", {{"EngineerID", "E1"}});
    auto& f = form<frmProjects>();
    EXPECT_EQ(listOf(f.cmbCustID), "C1|CIVIC");

    // The "c" completes to C1, the first entry it begins. The "x" is refused because no entry
    // begins with CX.
    type(f.cmbCustID, "cx");  // "CX" begins no client: the x is not taken
    EXPECT_EQ(f.cmbCustID.Text(), "C1");
    // Backspace, then "ci", completes to CIVIC.
    type(f.cmbCustID, "\bci");
    EXPECT_EQ(f.cmbCustID.Text(), "CIVIC");
    for (ComboBox* box : {&f.cmbCustID, &f.cmbPGID, &f.cmbPTypeID, &f.cmbEngID}) {
        SCOPED_TRACE(box->Name().toStdString());
        // Stands in for a paste: the 10-character text with the caret after it. An unlisted text
        // leaves the box empty.
        box->userEdited("NOT LISTED", 10, 0); // pasted
        EXPECT_EQ(box->Text(), "");
        // The first letter of the first entry, caret after it, completes to that whole entry.
        box->userEdited(listOf(*box).left(1), 1, 0);
        EXPECT_EQ(box->Text(), listOf(*box).section(QLatin1Char('|'), 0, 0));
    }
    // the place boxes take any text
    type(f.cmbLocation, "river side");
    // Free text is kept, in capitals.
    EXPECT_EQ(f.cmbLocation.Text(), "RIVER SIDE");
}

// Every table holding a ProjectID column gets one row for P1 and one for P2. Deleting P1 must
// empty P1's rows in all of them and leave P2's rows untouched.
TEST_F(ProjectsWindow, DeleteAsksAndTakesEveryRowOfTheProjectWithIt)
{
    addProject("P1");
    addProject("P2");
    // one row of each project in every table that keeps rows per project
    QStringList tables;
    // The schema is walked rather than a fixed list, so a table added later is covered too;
    // columnIndex is negative when a table has no such column.
    for (const db::TableDef& t : db::schema())
        if (t.name != QLatin1String("Projects") && t.columnIndex("ProjectID") >= 0) {
            tables << t.name;
            for (const char* id : {"P1", "P2"})
                TestData::insert(t.name, {{"ProjectID", id}});
        }
    // These asserts check that the walk really found the per-project tables, so the loop below is
    // not passing over nothing.
    ASSERT_GE(tables.size(), 50);
    for (const char* t : {"Project Sections", "Project SR", "Project Concretes", "Project Works", "PWork Segments",
                          "PMaterials", "PLabours", "PMachines", "PTenders"})
        EXPECT_TRUE(tables.contains(t)) << t;

    auto& f = form<frmProjects>();
    type(f.cmbProjectID, "P1");
    // Answered No: nothing is deleted.
    runtime.expectMessage("Are You Sure ? You cannot undo this action.", vbNo);
    click(f.cmdDel);
    EXPECT_EQ(count("Projects"), 2);
    // The confirm box is shown with Yes and No buttons and the critical icon.
    EXPECT_EQ(runtime.messages().back().buttons, vbYesNo + vbCritical);

    runtime.expectMessage("Are You Sure ? You cannot undo this action.", vbYes);
    runtime.expectMessage("Project Deleted.");
    click(f.cmdDel);
    EXPECT_EQ(rows("select ProjectID from Projects"), "P2");
    for (const QString& t : tables) {
        EXPECT_EQ(count(t, "ProjectID = 'P1'"), 0) << t.toStdString();
        EXPECT_EQ(count(t, "ProjectID = 'P2'"), 1) << t.toStdString();
    }
    // the form clears as for a new ID
    EXPECT_EQ(listOf(f.cmbProjectID), "P2");
    // After the delete the ID box is empty, so the fields clear as they do for an unknown ID.
    EXPECT_EQ(f.cmbProjectID.Text(), "");
    EXPECT_EQ(f.txtPName.Text(), "");
    EXPECT_FALSE(f.cmdSections.Enabled());

    // an empty ID is refused before anything is asked
    runtime.expectMessage("ProjectID can't be blank");
    // With the ID box empty the delete refuses before any confirm is shown, and the focus goes to
    // the ID box.
    click(f.cmdDel);
    EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
    EXPECT_EQ(count("Projects"), 1);
}

// The rights flags are read when the window opens. Without them, the delete and the four picker
// buttons are off, but the floor master button stays on.
TEST_F(ProjectsWindow, TheRightsRuleTheDeleteAndThePickers)
{
    gRightDelete = false;
    gRightMasters = false;
    // Closes the floor master straight away whenever it opens.
    runtime.onModal<frmSections>([](frmSections& s) { click(s.cmdCancel); });
    runtime.onModal<frmProjects>([&](frmProjects& f) {
        EXPECT_FALSE(f.cmdDel.Enabled());
        for (CommandButton* b : {&f.cmdElipse, &f.cmdElipse1, &f.cmdEl, &f.cmdEE})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // the floor master stays open to every user
        EXPECT_TRUE(f.Command1.Enabled());
        click(f.Command1);
        EXPECT_EQ(runtime.modalRuns().back(), "frmSections");
        click(f.cmdCancel);
    });
    // Opens the window through the command path; the handler registered above runs while it is
    // open.
    commands::openWindow("frmProjects");

    // With both rights, every button is on.
    gRightDelete = gRightMasters = true;
    runtime.onModal<frmProjects>([&](frmProjects& f) {
        EXPECT_TRUE(f.cmdDel.Enabled());
        for (CommandButton* b : {&f.cmdElipse, &f.cmdElipse1, &f.cmdEl, &f.cmdEE, &f.Command1})
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        click(f.cmdCancel);
    });
    commands::openWindow("frmProjects");
}

// The copy window is built, so its button is on. This button and the pickers show no tooltip.
TEST_F(ProjectsWindow, TheCopyOfAProjectIsAvailable)
{
    auto& f = form<frmProjects>();
    ASSERT_TRUE(commands::built("frmCopyProjects"));
    EXPECT_TRUE(f.cmdCopy.Enabled());
    EXPECT_EQ(f.cmdCopy.ToolTipText(), "");
    for (CommandButton* b : {&f.cmdElipse, &f.cmdElipse1, &f.cmdEl, &f.cmdEE, &f.Command1, &f.cmdNotes})
        EXPECT_EQ(b->ToolTipText(), "") << b->Name().toStdString();
}

// On returning from a master, the window takes the value that master handed back, then empties the
// handing-over variable. A master that hands nothing back only gets its list refilled.
TEST_F(ProjectsWindow, ActivationTakesWhatThePickersHandBack)
{
    TestData::insert("Customers", {{"CustomerID", "C1"}});
    addFloor(1, "FIRST FLOOR");
    runtime.onModal<frmProjects>([&](frmProjects& f) {
        type(f.cmbProjectID, "P1");
        // the client master: a stored client picked, then one typed but not saved
        runtime.onModal<frmCustomers>([&](frmCustomers& c) {
            type(c.cmbCustID, "C1");
            click(c.cmdExit);
        });
        // C1 was picked and stored, so the box shows C1 and the hand-over is emptied.
        click(f.cmdElipse);
        EXPECT_EQ(f.cmbCustID.Text(), "C1");
        EXPECT_EQ(gPickClient, "");
        runtime.onModal<frmCustomers>([&](frmCustomers& c) {
            type(c.cmbCustID, "NOBODY");
            click(c.cmdExit);
        });
        // NOBODY was typed but never saved, so the box keeps C1.
        click(f.cmdElipse);
        EXPECT_EQ(f.cmbCustID.Text(), "C1");
        EXPECT_EQ(gPickClient, "");

        // a group and a type made in their masters
        runtime.onModal<frmPG>([&](frmPG& g) {
            type(g.cmbPGID, "g9");
            type(g.txtName, "GROUP NINE");
            runtime.expectMessage("Saved..");
            click(g.cmdSave);
            click(g.cmdExit);
        });
        click(f.cmdEl);
        // The group list is refilled from the file, and the new group is chosen.
        EXPECT_EQ(listOf(f.cmbPGID), "G9");
        EXPECT_EQ(f.cmbPGID.Text(), "G9");
        EXPECT_EQ(gPickProjectGroup, "");
        runtime.onModal<frmType>([&](frmType& t) {
            type(t.cmbTypeID, "t9");
            type(t.txtTypeName, "TYPE NINE");
            runtime.expectMessage("Saved..");
            click(t.cmdSave);
            click(t.cmdExit);
        });
        click(f.cmdElipse1);
        EXPECT_EQ(f.cmbPTypeID.Text(), "T9");
        EXPECT_EQ(gPickProjectType, "");
        // the engineer master hands nothing back: the list is refilled
        runtime.onModal<frmEngineers>([&](frmEngineers& e) {
            TestData::insert("Engineers", {{"EngineerID", "E9"}});
            click(e.cmdExit);
        });
        // The engineer master hands nothing back, so the list is reread and now shows E9, with
        // nothing chosen.
        click(f.cmdEE);
        EXPECT_EQ(listOf(f.cmbEngID), "E9");

        // the floor master: the list is refilled and the unsaved ticks are lost
        tick(f.cmbSectionID, "FIRST FLOOR");
        // The new floor 7 named ROOF is saved in the floor master.
        runtime.onModal<frmSections>([&](frmSections& s) {
            type(s.cmbSectionID, "7");
            type(s.txtSectionName, "ROOF");
            runtime.expectMessage("Saved..");
            click(s.cmdOK);
            click(s.cmdCancel);
        });
        click(f.Command1);
        // The floor list is refilled: ROOF is the second entry, with its number 7 in the item
        // data. The tick made before is gone.
        EXPECT_EQ(f.cmbSectionID.ListCount(), 2);
        EXPECT_EQ(f.cmbSectionID.List(1), "ROOF");
        EXPECT_EQ(f.cmbSectionID.ItemData(1), 7);
        EXPECT_EQ(ticked(f.cmbSectionID), "");
        // Unlike the text hand-overs, gPickSection still holds 7 afterwards.
        EXPECT_EQ(gPickSection, 7);
        // the ID and the entries stay as they were
        EXPECT_EQ(f.cmbProjectID.Text(), "P1");
        EXPECT_EQ(f.cmbPGID.Text(), "G9");
        EXPECT_EQ(f.cmbCustID.Text(), "C1");
        click(f.cmdCancel);
    });
    commands::openWindow("frmProjects");
    // The window was left without saving, so no project was written.
    EXPECT_EQ(count("Projects"), 0);
}

// Exit empties the project handed over to other windows. The close box does not. Esc, character
// 27, acts as Exit.
TEST_F(ProjectsWindow, ExitEmptiesTheHandedOverProjectAndTheCloseBoxKeepsIt)
{
    gOpenProjectID = "P1";
    click(form<frmProjects>().cmdCancel);
    EXPECT_FALSE(isLoaded<frmProjects>());
    EXPECT_EQ(gOpenProjectID, "");

    gOpenProjectID = "P1";
    closeBox(form<frmProjects>());
    EXPECT_FALSE(isLoaded<frmProjects>());
    EXPECT_EQ(gOpenProjectID, "P1");

    // Esc is Exit
    form<frmProjects>().userChar(27);
    EXPECT_FALSE(isLoaded<frmProjects>());
    EXPECT_EQ(gOpenProjectID, "");
}

// Details saves without a message, adds the ticked floors beside the stored ground floor, closes
// this window and opens the hub on the project. The hub shows the lowest floor, or the floor still
// handed over.
TEST_F(ProjectsWindow, DetailsSavesQuietlyAndOpensTheHubOnTheProject)
{
    addFloor(1, "FIRST FLOOR");
    addFloor(2, "SECOND FLOOR");
    QString shown;
    runtime.onModal<frmPDetails>([&](frmPDetails& d) {
        shown = d.cmbProjectID.Text() + "/" + d.cmbSectionID.Text() + " of " + listOf(d.cmbSectionID);
        click(d.cmdCancel);
    });

    // "&Details" counts only for a stored project
    auto& f = form<frmProjects>();
    // P1 is not stored yet, so Details is off.
    type(f.cmbProjectID, "P1");
    EXPECT_FALSE(f.cmdSections.Enabled());
    // The same window is reused by newProject, so f now shows the stored P1.
    newProject("P1");
    ASSERT_TRUE(f.cmdSections.Enabled());
    tick(f.cmbSectionID, "SECOND FLOOR");
    tick(f.cmbSectionID, "FIRST FLOOR");
    // No message is queued, since this save shows none.
    click(f.cmdSections); // no "Data Saved.."
    EXPECT_EQ(floorsOf("P1"), "0|GROUND FLOOR;1|FIRST FLOOR;2|SECOND FLOOR");
    EXPECT_FALSE(isLoaded<frmProjects>());
    EXPECT_EQ(gOpenProjectID, "P1");
    // The hub opens on P1 at floor 0, with floors 0, 1 and 2 listed.
    EXPECT_EQ(shown, "P1/0 of 0|1|2");

    // a floor still handed over is shown instead of the lowest
    gOpenSectionID = "2";
    // A new window, since Details unloaded the first one.
    auto& g = form<frmProjects>();
    type(g.cmbProjectID, "P1");
    click(g.cmdSections);
    // Floor 2 is handed over, so the hub shows it instead of floor 0.
    EXPECT_EQ(shown, "P1/2 of 0|1|2");
    EXPECT_EQ(runtime.modalRuns().count("frmPDetails"), 2);
}

// When the save behind Details is refused or fails, the hub never opens and the window stays with
// its entries. The stored row keeps its old values, and no project is handed over.
TEST_F(ProjectsWindow, DetailsStaysWithTheEntriesWhenTheSaveIsRefusedOrFails)
{
    runtime.onModal<frmPDetails>([&](frmPDetails&) { ADD_FAILURE() << "the hub opened"; });
    auto& f = newProject("P1", {}, "A HOUSE");
    retype(f.txtPName, "\b");
    type(f.txtVillage, "HILL");
    runtime.expectMessage("Project Name can't be blank");
    click(f.cmdSections);
    EXPECT_TRUE(isLoaded<frmProjects>());
    EXPECT_EQ(f.txtVillage.Text(), "HILL");

    type(f.txtPName, "NEW NAME");
    // Location is empty after newProject, so typing gives it exactly 51 characters.
    type(f.cmbLocation, QString(51, QLatin1Char('L')));
    runtime.expectMessage("The text is too long for the field Location, which holds at most 50 characters.");
    click(f.cmdSections);
    EXPECT_TRUE(isLoaded<frmProjects>());
    EXPECT_EQ(f.txtPName.Text(), "NEW NAME");
    EXPECT_EQ(f.txtVillage.Text(), "HILL");
    // The stored row still has the old name and an empty village.
    EXPECT_EQ(rows("select ProjectName, Village from Projects"), "A HOUSE|");
    EXPECT_EQ(gOpenProjectID, "");
    EXPECT_FALSE(runtime.modalRuns().contains("frmPDetails"));
}

// Notes open on the project handed over before, P1, not on P2 in the ID box, and this window stays
// open.
TEST_F(ProjectsWindow, NotesOpenOnTheProjectHandedOverBefore)
{
    addProject("P1");
    addProject("P2");
    gOpenProjectID = "P1";
    auto& f = form<frmProjects>();
    type(f.cmbProjectID, "P2");
    QString shown;
    runtime.onModal<frmPNotes>([&](frmPNotes& n) {
        shown = n.cmbProjectID.Text();
        click(n.cmdExit);
    });
    click(f.cmdNotes);
    EXPECT_EQ(shown, "P1");
    EXPECT_TRUE(isLoaded<frmProjects>());
}

// matlabFill completes P1's material, labour and machine rate lists with the master items they
// lack, at master rates. P1's own rate of 375 is kept. Calling it twice adds no second row, and
// P2's list is left alone.
TEST_F(ProjectsWindow, RateListsAreCompletedFromTheMastersWithoutChangingAStoredRate)
{
    TestData::insert("Materials", {{"MaterialID", 1}, {"Desc", "CEMENT"}, {"Rate", 350}});
    TestData::insert("Materials", {{"MaterialID", 2}, {"Desc", "SAND"}, {"Rate", 40}});
    TestData::insert("Labours", {{"LabourID", 5}, {"Desc", "MASON"}, {"Wage", 500}});
    TestData::insert("Machines", {{"MID", 9}, {"Desc", "MIXER"}, {"Rate", 800}});
    TestData::insert("PMaterials", {{"ProjectID", "P1"}, {"MaterialID", 1}, {"Rate", 375}});
    TestData::insert("PMaterials", {{"ProjectID", "P2"}, {"MaterialID", 2}, {"Rate", 45}});
    auto& f = form<frmProjects>();
    type(f.cmbProjectID, "P1");
    // Called directly, with no button, once for each pass.
    f.matlabFill();
    f.matlabFill();
    EXPECT_EQ(rows("select MaterialID, Rate from PMaterials where ProjectID = 'P1' order by MaterialID"), "1|375;2|40");
    EXPECT_EQ(rows("select LabourID, Wage from PLabours where ProjectID = 'P1'"), "5|500");
    EXPECT_EQ(rows("select MID, Rate from PMachines where ProjectID = 'P1'"), "9|800");
    EXPECT_EQ(rows("select MaterialID, Rate from PMaterials where ProjectID = 'P2'"), "2|45");
}

// Each text holds a control character: a line feed, a carriage return with a line feed, or a tab.
// Saving is refused with the focus on the ID box, and nothing is written.
TEST_F(ProjectsWindow, AProjectIdWithALineBreakOrTabIsRefusedAndNothingWritten)
{
    for (const char* pasted : {"P1\nP2", "P1\r\n", "\tP1"}) {
        SCOPED_TRACE(pasted);
        auto& f = form<frmProjects>();
        // The text is put into the box directly, as a paste would be, so the control characters
        // reach it.
        f.cmbProjectID.setText(QString::fromLatin1(pasted));
        type(f.txtPName, "A HOUSE");
        runtime.expectMessage("An ID can't contain a line break, a tab or any other control character.");
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        EXPECT_EQ(count("Projects"), 0);
        EXPECT_EQ(count("Project Sections"), 0);
        // The window is unloaded so that each case starts from a fresh one.
        f.Unload();
    }
}
