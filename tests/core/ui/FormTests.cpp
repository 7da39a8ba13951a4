// Forms: lifetime, modal runs and activation, the dispatcher, ending the program,
// and the scripted runtime that tests lean on.
#include "Probes.h"

#include <gtest/gtest-spi.h>
#include <gmock/gmock.h>

#include <QApplication>
#include <QPointer>

using namespace ui;
using ::testing::HasSubstr;

namespace {

// Fixture for the form tests: each test starts with an empty event log, so assertions on
// eventLog() see only what that test caused.
class Forms : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Cleared after the base setup, so nothing logged before the test body reaches the
        // assertions.
        eventLog().clear();
    }
};

// Runs fn and returns the texts of the test failures it reported (which would
// otherwise fail this test), catching the script failure it throws.
QStringList failuresOf(const std::function<void()>& fn)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter intercepts only this thread's results. Catching ScriptFailure stops the
        // runtime's abort from escaping; any other exception still propagates to the caller.
        try {
            fn();
        } catch (const ScriptFailure&) {
        }
    }
    // Read only after the reporter's scope has closed, so this test's own reporting is back in
    // place.
    QStringList out;
    for (int i = 0; i < results.size(); ++i)
        out << QString::fromStdString(results.GetTestPartResult(i).message());
    return out;
}

} // namespace

TEST_F(Forms, FirstReferenceLoadsTheFormWithItsDesignValues)
{
    // isLoaded only checks; it neither creates nor loads, unlike form<T>() on the next line.
    EXPECT_FALSE(isLoaded<frmProbe>());
    auto& f = form<frmProbe>();
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.Name(), "frmProbe");
    EXPECT_EQ(f.Caption(), "Probe");
    EXPECT_EQ(f.widget()->windowTitle(), "Probe");
    EXPECT_EQ(f.txtB.ToolTipText(), "the B box");
    EXPECT_EQ(f.cmbC.ListCount(), 3);
    // These three come from design flags: optE is Checked, mnuB Disabled, mnuPop Hidden.
    EXPECT_TRUE(f.optE.Value());
    EXPECT_FALSE(f.mnuB.Enabled());
    EXPECT_FALSE(f.mnuPop.Visible());
    // Both lblTot elements are designed Locked with text "0".
    EXPECT_EQ(f.lblTot(1).Text(), "0");
    EXPECT_TRUE(f.lblTot(1).Locked());
    // found by name, array elements by index; the Qt object carries the name
    EXPECT_EQ(f.control("txtA"), &f.txtA);
    EXPECT_EQ(f.control("lblTot", 1), &f.lblTot(1));
    EXPECT_EQ(f.control("mnuF5"), &f.mnuF5);
    EXPECT_EQ(f.control("nothing"), nullptr);
    EXPECT_EQ(f.txtA.widget()->objectName(), "txtA");
    // twips: 15 to the pixel, inside the frame for its options
    EXPECT_EQ(f.txtB.widget()->geometry(), QRect(8, 35, 133, 21));
    // optF's design entry names &Frame1 as its container, so its widget is parented to the frame
    // and its offsets are relative to it.
    EXPECT_EQ(f.optF.widget()->parentWidget(), f.Frame1.widget());
    // Picked by the Default and Cancel flags in design().
    EXPECT_EQ(f.defaultButton(), &f.cmdOK);
    EXPECT_EQ(f.cancelButton(), &f.cmdCancel);
}

TEST_F(Forms, UnloadKeepsTheFormsVariablesAndTheNextReferenceRebuildsItsControls)
{
    auto& f = form<frmProbe>();
    f.kept = "W-117";
    f.txtA.setText("typed");
    f.cmbC.AddItem("999");
    f.lst.setSelected(2, true);
    // A QPointer goes null when its widget is deleted, which shows that unloading destroys the
    // widgets.
    QPointer<QWidget> oldBox = f.txtA.widget();

    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(isLoaded<frmProbe>());
    EXPECT_TRUE(oldBox.isNull());
    // The tail of the log from the first QueryUnload is exactly a code close (mode 1) followed by
    // Form_Unload.
    EXPECT_EQ(eventLog().mid(eventLog().indexOf("Form_QueryUnload 1")),
              QStringList({"Form_QueryUnload 1", "Form_Unload"}));

    auto& g = form<frmProbe>();
    // The same object comes back: the form instance outlives its unload.
    EXPECT_EQ(&g, &f);
    EXPECT_EQ(g.kept, "W-117");
    // Form_Load ran again, so the three design items are back and the typed text, the added item
    // and the selection are gone, while kept keeps its value.
    EXPECT_EQ(g.loads, 2);
    EXPECT_EQ(g.txtA.Text(), "");
    EXPECT_EQ(g.cmbC.ListCount(), 3);
    EXPECT_FALSE(g.lst.Selected(2));
    EXPECT_NE(g.txtA.widget(), nullptr);
}

TEST_F(Forms, ReadingAControlOfAnUnloadedFormLoadsItAgain)
{
    auto& f = form<frmProbe>();
    f.Unload();
    // Touching a control's property reloads the form, running Form_Load a second time.
    EXPECT_EQ(f.cmbC.ListCount(), 3);
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_EQ(f.loads, 2);
}

TEST_F(Forms, QueryUnloadCanRefuseEveryKindOfClose)
{
    auto& f = form<frmProbe>();
    // Any nonzero value makes Form_QueryUnload cancel the close.
    f.queryCancel = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_EQ(f.lastUnloadMode, vbFormCode);
    // closeBox stands for the title-bar close, so the mode recorded is vbFormControlMenu rather
    // than vbFormCode.
    closeBox(f);
    EXPECT_EQ(f.lastUnloadMode, vbFormControlMenu);
    EXPECT_TRUE(isLoaded<frmProbe>());
    // A refused close never reaches Form_Unload.
    EXPECT_FALSE(eventLog().contains("Form_Unload"));

    f.queryCancel = 0;
    closeBox(f);
    EXPECT_FALSE(isLoaded<frmProbe>());
    EXPECT_EQ(f.lastUnloadMode, vbFormControlMenu);
}

TEST_F(Forms, AModalDialogHandsBackBeforeTheOpenerIsActivatedAndGoesOn)
{
    auto& opener = form<frmOpener>();
    opener.Show();
    // The script runs while the child's modal run is open; Select copies txtPick into
    // opener.picked and unloads the child, which ends the run.
    runtime.onModal<frmChild>([](frmChild& c) {
        type(c.txtPick, "W7");
        click(c.cmdSelect);
    });
    eventLog().clear();
    click(opener.cmdPick);
    // The child's handler finishes after its own Unload, then the opener is activated with picked
    // already set, and only then does the code after showModal go on.
    EXPECT_EQ(eventLog(), QStringList({"child Form_Load", "child Form_Activate", "child Form_QueryUnload 1",
                                       "child after Unload: W7", "opener Form_Activate picked=W7",
                                       "opener after showModal picked=W7"}));
    EXPECT_FALSE(isLoaded<frmChild>());
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmChild"}));
    EXPECT_EQ(activeForm(), &opener);
}

TEST_F(Forms, AModalFormTheTestLeavesOpenIsClosedWithTheCloseBox)
{
    auto& opener = form<frmOpener>();
    opener.Show();
    // The string-keyed form with an empty script: the child is left open, so the runtime closes it
    // with the close box, which is why QueryUnload reports mode 0.
    runtime.onModal("frmChild", [](FormBase&) {});
    eventLog().clear();
    click(opener.cmdPick);
    EXPECT_EQ(eventLog(), QStringList({"child Form_Load", "child Form_Activate", "child Form_QueryUnload 0",
                                       "opener Form_Activate picked=", "opener after showModal picked="}));
    EXPECT_FALSE(isLoaded<frmChild>());
}

TEST_F(Forms, HidingAModalFormEndsItsRunWithoutUnloadingIt)
{
    auto& opener = form<frmOpener>();
    opener.Show();
    runtime.onModal<frmChild>([](frmChild& c) {
        type(c.txtPick, "kept");
        pressKey(c, vbKeyEscape); // the cancel button: Exit hides
    });
    click(opener.cmdPick);
    // Hide ended showModal but left the form loaded, so the text typed into it is still there.
    EXPECT_TRUE(isLoaded<frmChild>());
    auto& child = form<frmChild>();
    EXPECT_FALSE(child.Visible());
    EXPECT_EQ(child.txtPick.Text(), "kept");
    EXPECT_TRUE(eventLog().contains("opener after showModal picked="));
}

TEST_F(Forms, AFormThatRefusesTheCloseBoxFailsATestThatLeavesItOpen)
{
    auto& opener = form<frmOpener>();
    opener.Show();
    // refuseClose cancels every close not made by code, so the runtime's close-box attempt fails
    // and is reported as exactly one failure.
    runtime.onModal<frmChild>([](frmChild& c) { c.refuseClose = true; });
    QStringList failures = failuresOf([&] { click(opener.cmdPick); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures[0].toStdString(), HasSubstr("\"frmChild\" refused to close"));
}

TEST_F(Forms, AnUnscriptedModalFormFailsTheTestWithItsName)
{
    auto& opener = form<frmOpener>();
    opener.Show();
    // No onModal is registered for frmChild here.
    QStringList failures = failuresOf([&] { click(opener.cmdPick); });
    ASSERT_EQ(failures.size(), 1);
    // The failure names the form and its caption, "Pick".
    EXPECT_THAT(failures[0].toStdString(), HasSubstr("Unscripted modal form \"frmChild\" (Pick)"));
    // The failed run is not left marked as in progress.
    EXPECT_FALSE(form<frmChild>().inModalRun());
}

TEST_F(Forms, ShowingModallyActivatesTheFormAndFocusesItsFirstControl)
{
    auto& f = form<frmProbe>();
    Control* focusedInside = nullptr;
    // Captures the focused control while the modal run is open.
    runtime.onModal<frmProbe>([&](frmProbe&) { focusedInside = runtime.focused(); });
    f.showModal();
    EXPECT_EQ(focusedInside, &f.txtA);
    EXPECT_EQ(f.activations, 1);
    // Load, then Activate, then focus on txtA, the control designed with 0 after its rectangle.
    EXPECT_EQ(eventLog().mid(0, 3), QStringList({"Form_Load", "Form_Activate", "txtA_GotFocus"}));
}

TEST_F(Forms, NeitherAMessageBoxNorAFocusMoveActivatesTheFormAgain)
{
    auto& f = form<frmProbe>();
    f.Show();
    ASSERT_EQ(f.activations, 1);
    // A message box inside a handler; the next line scripts it so the test does not fail.
    f.onOK = [] { MsgBox("Saved.."); };
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    type(f.txtB, "x");
    leave(f.txtB);
    EXPECT_EQ(f.activations, 1);
}

TEST_F(Forms, AFormUnloadingItselfFinishesAfterItsHandlerReturns)
{
    auto& f = form<frmProbe>();
    type(f.txtA, "ab");
    // Unload from inside the form's own handler returns true and marks the form unloaded at once,
    // yet its controls stay readable until the handler returns.
    f.onOK = [&f] {
        EXPECT_TRUE(f.Unload());
        note("still there: " + f.txtA.Text());
        EXPECT_FALSE(f.loaded());
    };
    click(f.cmdOK);
    EXPECT_TRUE(eventLog().contains("still there: ab"));
    EXPECT_FALSE(isLoaded<frmProbe>());
    // Still 1: reading txtA inside the handler did not reload the form, unlike a read after Unload
    // has finished.
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.txtA.widget(), nullptr);
}

TEST_F(Forms, ResettingTheFormsGivesEachTestFreshObjects)
{
    form<frmProbe>().kept = "x";
    // resetForms drops the form objects; existing<T> returns null without creating one, and the
    // next form<T> builds a fresh object whose kept is empty.
    resetForms();
    EXPECT_EQ(existing<frmProbe>(), nullptr);
    EXPECT_EQ(form<frmProbe>().kept, "");
}

// ---- the dispatcher ----------------------------------------------------------------

namespace {
// A std::runtime_error subtype, to check that a derived standard exception is shown through its
// what() text.
struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// name labels the trace, raise throws from the handler, and shown is the message text the
// dispatcher is expected to display.
struct EscapeCase {
    const char* name;
    std::function<void()> raise;
    QString shown;
};
} // namespace

TEST_F(Forms, AnErrorEscapingAHandlerIsShownAndTheFormStaysUsable)
{
    // CancelError carries no text of its own here; the dispatcher shows "Cancel was selected." for
    // it.
    const std::vector<EscapeCase> cases = {
        {"database error", [] { throw DbError("Field 'Desc' is too long."); }, "Field 'Desc' is too long."},
        {"logic error", [] { throw std::invalid_argument("Invalid use of Null"); }, "Invalid use of Null"},
        {"cancelled dialog", [] { throw CancelError(); }, "Cancel was selected."},
        {"layer error", [] { throw UiError(380, "Invalid property value"); }, "Invalid property value"},
    };
    // Saved and restored at the end, because the error box takes its title from the application
    // title.
    const QString before = appTitle();
    setAppTitle("Corvantis 2.0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same form on every pass, since no case unloads it.
        auto& f = form<frmProbe>();
        f.onOK = c.raise;
        runtime.expectMessage(c.shown);
        click(f.cmdOK);
        ASSERT_FALSE(runtime.messages().empty());
        EXPECT_EQ(runtime.messages().back().title, "Corvantis 2.0");
        EXPECT_EQ(runtime.messages().back().buttons, vbOKOnly);
        // still usable: typing and clicking work as before
        type(f.txtA, "1");
        f.onOK = [] { note("second click"); };
        click(f.cmdOK);
        EXPECT_TRUE(eventLog().contains("second click"));
        EXPECT_TRUE(isLoaded<frmProbe>());
        // Cleared so each case's contains checks see only that case's log.
        eventLog().clear();
    }
    setAppTitle(before);
}

TEST_F(Forms, EndingTheProgramLeavesAtOnceThroughEveryHandler)
{
    auto& opener = form<frmOpener>();
    opener.Show();
    runtime.onModal<frmChild>([](frmChild& c) {
        // The script replaces Select's handler before clicking it.
        c.cmdSelect.Click = [] {
            End();
            note("after End");
        };
        click(c.cmdSelect);
    });
    // ProgramEnded travels up through the child's handler, the modal run and the opener's handler;
    // the dispatcher does not show it as an error.
    EXPECT_THROW(click(opener.cmdPick), ProgramEnded);
    // End with no argument records exit code 0.
    EXPECT_EQ(runtime.endedWith(), 0);
    EXPECT_FALSE(eventLog().contains("after End"));
    EXPECT_FALSE(eventLog().contains("opener after showModal picked="));
}

// ---- the scripted runtime ----------------------------------------------------------

TEST_F(Forms, AMessageBoxIsAnsweredFromTheScriptInOrder)
{
    // Script entries are used in order; the first answers vbNo, the second, given no answer,
    // returns vbOK.
    runtime.expectMessage("Deleting this item may cause data loss. Do you really want to delete it ?", vbNo);
    runtime.expectMessage("Deleted..");
    EXPECT_EQ(MsgBox("Deleting this item may cause data loss. Do you really want to delete it ?",
                     vbYesNo + vbCritical, "Materials"),
              vbNo);
    EXPECT_EQ(MsgBox("Deleted.."), vbOK);
    ASSERT_EQ(runtime.messages().size(), 2u);
    // The recorded buttons value keeps the sum that was passed, style bits included.
    EXPECT_EQ(runtime.messages()[0].buttons, vbYesNo + vbCritical);
    EXPECT_EQ(runtime.messages()[0].title, "Materials");
    EXPECT_EQ(runtime.messageTexts().last(), "Deleted..");
}

TEST_F(Forms, AnUnscriptedOrUnexpectedMessageBoxFailsWithItsText)
{
    QStringList failures = failuresOf([] { MsgBox("Name allready exists."); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures[0].toStdString(), HasSubstr("Unscripted message box \"Name allready exists.\""));

    runtime.expectMessage("Saved..");
    // A box whose text differs from the next expected one fails, naming both texts.
    failures = failuresOf([] { MsgBox("ID can't be blank"); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures[0].toStdString(), HasSubstr("\"ID can't be blank\" where the script expected \"Saved..\""));
}

TEST_F(Forms, AFailureInsideAHandlerIsNotSwallowedByTheDispatcher)
{
    auto& f = form<frmProbe>();
    f.onOK = [] { MsgBox("not scripted"); };
    // Exactly one failure: the script failure passes through the dispatcher instead of being shown
    // as an error box.
    QStringList failures = failuresOf([&] { click(f.cmdOK); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures[0].toStdString(), HasSubstr("not scripted"));
}

TEST_F(Forms, DialogsAndTheDesktopAreAnsweredAndRecorded)
{
    auto& f = form<frmProbe>();
    CommonDialog cdc;
    cdc.DialogTitle = "Open Data File";
    cdc.Filter = "Data Files (*.kdf)|*.kdf";
    // Queues the file name the next file dialog returns.
    runtime.expectFile("/data/site.kdf");
    cdc.ShowOpen();
    EXPECT_EQ(cdc.FileName, "/data/site.kdf");
    ASSERT_EQ(runtime.fileDialogs().size(), 1u);
    EXPECT_EQ(runtime.fileDialogs()[0].title, "Open Data File");
    EXPECT_FALSE(runtime.fileDialogs()[0].save);

    // a cancelled dialog raises the error that handlers report like any other
    f.onOK = [&] { cdc.ShowSave(); };
    // A cancelled dialog makes ShowSave throw CancelError inside cmdOK's handler, which the
    // dispatcher reports as "Cancel was selected.".
    runtime.expectFileCancelled();
    runtime.expectMessage("Cancel was selected.");
    click(f.cmdOK);

    runtime.expectColor(RGB(128, 0, 0));
    cdc.ShowColor();
    // RGB(128, 0, 0) keeps red in the low byte, giving 0x000080.
    EXPECT_EQ(cdc.Colour, 0x000080u);

    runtime.openWithDesktop("mailto:info@example.org");
    EXPECT_EQ(runtime.openedDocuments(), QStringList({"mailto:info@example.org"}));
}

TEST_F(Forms, TheHourglassIsHeldForAScope)
{
    EXPECT_FALSE(runtime.busy());
    {
        Hourglass outer;
        {
            Hourglass inner;
            EXPECT_TRUE(runtime.busy());
        }
        // The outer hourglass still holds after the inner one is released, so holds are counted
        // rather than toggled.
        EXPECT_TRUE(runtime.busy());
    }
    EXPECT_FALSE(runtime.busy());
}

TEST_F(Forms, ColourNumbersHaveRedInTheLowByteAndSystemColoursResolve)
{
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
    // Reading 0x00FF8000 from the low byte up: red 0x00, green 0x80 = 128, blue 0xFF = 255.
    EXPECT_EQ(toQColor(0x00FF8000), QColor(0, 128, 255));
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
    // System colour constants resolve through the application palette: button face to Window,
    // window background to Base.
    EXPECT_EQ(toQColor(vbButtonFace), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(toQColor(vbWindowBackground), QApplication::palette().color(QPalette::Base));
    auto& f = form<frmProbe>();
    f.setBackColor(RGB(128, 128, 128));
    EXPECT_EQ(f.BackColor(), RGB(128, 128, 128));
    // The form's back colour is applied to its palette's Window role.
    EXPECT_EQ(f.widget()->palette().color(QPalette::Window), QColor(128, 128, 128));
}
