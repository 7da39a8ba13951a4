// The footer notes: the project they start on, the round trip of the five notes, and
// the refusals of the save.
#include "ProjectsFixture.h"

#include "projects/frmPNotes.h"
#include "projects/frmProjects.h"

#include <functional>

using namespace ui;

// Fixture with P1, which has a name and three of the five notes, and P2, which has none.
class FooterNotes : public ProjectsTest {
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        TestData::insert("Projects", {{"ProjectID", "P1"}, {"ProjectName", "A HOUSE"}, {"FN1", "ONE"}, {"FN2", "TWO"},
                                      {"FN3", "THREE"}});
        addProject("P2");
    }

    // The five notes joined by '|', so empty notes show as empty fields between the bars.
    static QString notes(frmPNotes& n)
    {
        return QStringList({n.txtFN1.Text(), n.txtFN2.Text(), n.txtFN3.Text(), n.txtFN4.Text(), n.txtFN5.Text()})
            .join(QLatin1Char('|'));
    }

    // Opens the notes as the menu does and hands the window to `inside`.
    void openNotes(const std::function<void(frmPNotes&)>& inside)
    {
        // The handler is registered before openWindow, and Exit is clicked after `inside`, so
        // every test closes the window.
        runtime.onModal<frmPNotes>([&](frmPNotes& n) {
            inside(n);
            click(n.cmdExit);
        });
        commands::openWindow("frmPNotes");
    }
};

TEST_F(FooterNotes, TheNotesMakeTheRoundTrip)
{
    // The shared open project decides which project the notes window starts on.
    gOpenProjectID = "P1";
    openNotes([&](frmPNotes& n) {
        EXPECT_EQ(n.cmbProjectID.Text(), "P1");
        EXPECT_EQ(listOf(n.cmbProjectID), "P1|P2");
        EXPECT_EQ(notes(n), "ONE|TWO|THREE||");
        retype(n.txtFN2, "PRICES AS OF MARCH");
        // A backspace empties the third note; it is saved as an empty text, not a null.
        retype(n.txtFN3, "\b");
        type(n.txtFN5, "FIVE");
        runtime.expectMessage("Saved..");
        click(n.cmdSave);
    });
    EXPECT_EQ(rows("select FN1, FN2, FN3, FN4, FN5 from Projects where ProjectID = 'P1'"),
              "ONE|PRICES AS OF MARCH|||FIVE");
    EXPECT_EQ(count("Projects", "FN3 = '' and FN4 = ''"), 1); // an empty note is an empty text
    EXPECT_EQ(count("Projects"), 2);

    openNotes([&](frmPNotes& n) { EXPECT_EQ(notes(n), "ONE|PRICES AS OF MARCH|||FIVE"); });
    // Opening and saving the notes leaves the shared open project as it was.
    EXPECT_EQ(gOpenProjectID, "P1");
}

TEST_F(FooterNotes, ChoosingAProjectShowsItsNotesAndUnsavedEditsAreLost)
{
    openNotes([&](frmPNotes& n) {
        EXPECT_EQ(n.cmbProjectID.Text(), "");
        EXPECT_EQ(notes(n), "||||");
        choose(n.cmbProjectID, "P1");
        EXPECT_EQ(notes(n), "ONE|TWO|THREE||");
        type(n.txtFN4, "NOT SAVED");
        // The backspace clears the box and "p2" is completed to P2; the unsaved fourth note is
        // dropped, so nothing has FN4 set.
        type(n.cmbProjectID, "\bp2");
        EXPECT_EQ(n.cmbProjectID.Text(), "P2");
        EXPECT_EQ(notes(n), "||||");
        // only listed projects
        n.cmbProjectID.userEdited("P9", 2, 0);
        EXPECT_EQ(n.cmbProjectID.Text(), "");
    });
    EXPECT_EQ(count("Projects", "FN4 is not null"), 0);
}

TEST_F(FooterNotes, TheSaveRefusesABlankOrUnknownProjectAndWritesNothing)
{
    openNotes([&](frmPNotes& n) {
        type(n.txtFN1, "NOTE");
        runtime.expectMessage("Project ID can't be blank");
        click(n.cmdSave);
        EXPECT_EQ(runtime.focused(), &n.cmbProjectID);
    });
    // a project handed over that is no longer stored
    gOpenProjectID = "GONE";
    // GONE is not stored: the window shows it with empty notes, refuses the save and keeps the
    // typed note.
    openNotes([&](frmPNotes& n) {
        EXPECT_EQ(n.cmbProjectID.Text(), "GONE");
        EXPECT_EQ(notes(n), "||||");
        type(n.txtFN1, "NOTE");
        runtime.expectMessage("Invalid Project ID");
        click(n.cmdSave);
        EXPECT_EQ(n.txtFN1.Text(), "NOTE");
    });
    EXPECT_EQ(count("Projects"), 2);
    EXPECT_EQ(count("Projects", "FN1 = 'NOTE'"), 0);
}

TEST_F(FooterNotes, TheNotesOfAProjectWithAnApostropheAreSaved)
{
    addProject("O'NEIL");
    gOpenProjectID = "O'NEIL";
    openNotes([&](frmPNotes& n) {
        type(n.txtFN1, "IT'S DONE");
        runtime.expectMessage("Saved..");
        typeHere(n, "\r"); // Enter is "&Save"
    });
    // The ID is bound as a parameter, so the apostrophe needs no quoting in the check.
    EXPECT_EQ(rows("select FN1 from Projects where ProjectID = ?", {"O'NEIL"}), "IT'S DONE");
}
