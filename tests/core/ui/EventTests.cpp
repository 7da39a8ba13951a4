// The event rules every control follows, driven through the test helpers.
#include "Probes.h"

#include <gtest/gtest-spi.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace ui;

namespace {

// Fixture for every test below: the base SetUp runs first, then the shared event log is emptied,
// so each test's checks on eventLog() see only notes raised after that point.
class Events : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Cleared after UiTest::SetUp, so anything noted while the base setup runs is dropped as
        // well.
        eventLog().clear();
    }
};

// One row of the order table. setup may be null and runs before the log is cleared, so its own
// focus changes and text sets are never compared. act's notes must equal expected exactly, in
// order.
struct OrderCase {
    const char* name;
    std::function<void(frmProbe&)> setup;
    std::function<void(frmProbe&)> act;
    QStringList expected;
};

} // namespace

// Key notes give KeyDown and KeyUp the key code but KeyPress the character: typing 'a' logs
// KeyDown 65 and KeyPress 97. The 'x' and 'q' rows rest on txtA's KeyPress discarding 'x' and
// turning 'q' into 'Q', so 'q' shows as "txtA_Change Q" while 'x' raises no Change at all.
TEST_F(Events, EachActionRaisesItsEventsInTheFixedOrder)
{
    const std::vector<OrderCase> cases = {
        {"setting Text raises Change, also when it is the same", nullptr,
         [](frmProbe& f) { f.txtA.setText("a"); f.txtA.setText("a"); },
         {"txtA_Change a", "txtA_Change a"}},
        {"a typed key: KeyDown, KeyPress, the edit with Change, KeyUp", [](frmProbe& f) { focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "a"); },
         {"txtA_KeyDown 65", "txtA_KeyPress 97", "txtA_Change a", "txtA_KeyUp 65"}},
        {"a key set to 0 in KeyPress is discarded", [](frmProbe& f) { focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "x"); },
         {"txtA_KeyDown 88", "txtA_KeyPress 120", "txtA_KeyUp 88"}},
        {"a key replaced in KeyPress is the one typed", [](frmProbe& f) { focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "q"); },
         {"txtA_KeyDown 81", "txtA_KeyPress 113", "txtA_Change Q", "txtA_KeyUp 81"}},
        {"Backspace goes through the key path", [](frmProbe& f) { f.txtA.setText("ab"); focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "\b"); },
         {"txtA_KeyDown 8", "txtA_KeyPress 8", "txtA_Change a", "txtA_KeyUp 8"}},
        {"a pick from a combo's list raises Click, not Change", [](frmProbe& f) { focus(f.cmbC); },
         [](frmProbe& f) { choose(f.cmbC, "120"); },
         {"cmbC_DropDown", "cmbC_Click 120"}},
        {"setting ListIndex raises Click", nullptr, [](frmProbe& f) { f.cmbC.setListIndex(0); },
         {"cmbC_Click 100"}},
        {"setting a combo's Text raises Change", nullptr, [](frmProbe& f) { f.cmbC.setText("77"); },
         {"cmbC_Change 77"}},
        {"setting a check box raises Click when it changes", nullptr,
         [](frmProbe& f) { f.chkD.setValue(1); f.chkD.setValue(1); f.chkD.setValue(0); },
         {"chkD_Click 1", "chkD_Click 0"}},
        {"an option set True raises its Click and clears the others silently", nullptr,
         [](frmProbe& f) { f.optF.setValue(true); f.optF.setValue(true); },
         {"optF_Click"}},
        {"setting a date picker's Value raises Change", nullptr,
         [](frmProbe& f) { f.dtp.setValue(QDate(2009, 3, 8)); f.dtp.setValue(std::nullopt); },
         {"dtp_Change", "dtp_Change"}},
        {"a click on a button moves the focus first", [](frmProbe& f) { focus(f.txtA); },
         [](frmProbe& f) { click(f.cmdOther); },
         {"txtA_LostFocus", "cmdOther_GotFocus", "cmdOther_Click"}},
        {"Enter presses the default button; the field gets no key", [](frmProbe& f) { focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "\r"); },
         {"cmdOK_Click"}},
        {"Enter presses the focused button", [](frmProbe& f) { focus(f.cmdOther); },
         [](frmProbe& f) { typeHere(f, "\r"); },
         {"cmdOther_Click"}},
        {"without a default button the field gets Enter", [](frmProbe& f) { f.cmdOK.setDefault(false); focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "\r"); },
         {"txtA_KeyDown 13", "txtA_KeyPress 13", "txtA_KeyUp 13"}},
        {"Esc presses the cancel button", [](frmProbe& f) { focus(f.txtB); },
         [](frmProbe& f) { type(f.txtB, "\x1b"); },
         {"cmdCancel_Click"}},
        {"Tab moves on in tab order", [](frmProbe& f) { focus(f.txtA); },
         [](frmProbe& f) { type(f.txtA, "\t"); },
         {"txtA_LostFocus", "txtB_GotFocus"}},
        {"leaving a field raises its LostFocus, then the next one's GotFocus", [](frmProbe& f) { focus(f.txtB); },
         [](frmProbe& f) { leave(f.txtB); },
         {"txtB_LostFocus", "cmbC_GotFocus"}},
        {"a field that keeps the focus in its LostFocus is left once: no second LostFocus",
         [](frmProbe& f) {
             focus(f.txtB);
             // The handler is swapped in during setup, before the log is cleared. It notes itself
             // the way the probe's handlers do and then takes the focus back. The single expected
             // note shows that leave() raises LostFocus once, even though the focus returns.
             f.txtB.LostFocus = [&f] { note("txtB_LostFocus"); f.txtB.SetFocus(); };
         },
         [](frmProbe& f) { leave(f.txtB); },
         {"txtB_LostFocus"}},
        {"elements of a control array raise with their index", nullptr,
         [](frmProbe& f) { f.lblTot(1).setText("5"); },
         {"lblTot_Change 1 5"}},
        {"ticking a list item: ItemCheck, then Click for the new item", [](frmProbe& f) { focus(f.lst); },
         [](frmProbe& f) { check(f.lst, 1); },
         {"lst_ItemCheck 1", "lst_Click 1"}},
        {"a menu shortcut runs its item", nullptr, [](frmProbe& f) { pressKey(f, vbKeyF6, vbCtrlMask); },
         {"mnuA_Click"}},
        {"a hidden popup menu's items keep their shortcuts", nullptr, [](frmProbe& f) { pressKey(f, vbKeyF5); },
         {"mnuF5_Click"}},
    };
    // Each case asks for its form afresh and ends with resetForms(), so focus, handlers or text
    // left by one row do not reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form<frmProbe>();
        // A null setup is skipped; rows without one act on the form as form<frmProbe>() hands it
        // over.
        if (c.setup)
            c.setup(f);
        // Clearing between setup and act drops the setup's own events; otherwise a focus() in
        // setup would add GotFocus notes to every expectation.
        eventLog().clear();
        c.act(f);
        // Whole-list equality, so an extra event, a missing one or a change of order each fails
        // the row.
        EXPECT_EQ(eventLog(), c.expected);
        resetForms();
    }
}

TEST_F(Events, EscAndEnterNeverCloseTheDialogBehindItsBack)
{
    auto& f = form<frmProbe>();
    f.Show();
    // One string carries both keys. Esc presses the cancel button and Enter the default one, in
    // that order, as the filter at the end checks.
    type(f.txtA, "\x1b\r");
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_TRUE(f.Visible());
    // Neither click may start an unload: the form must stay loaded and shown, with no
    // "Form_QueryUnload 0" note.
    EXPECT_FALSE(eventLog().contains("Form_QueryUnload 0"));
    EXPECT_EQ(eventLog().filter("_Click"), QStringList({"cmdCancel_Click", "cmdOK_Click"}));
}

TEST_F(Events, ALostFocusHandlerCanKeepTheFocusAndTheClickStillRuns)
{
    auto& f = form<frmProbe>();
    f.txtA.LostFocus = [&f] {
        note("txtA_LostFocus");
        f.txtA.SetFocus();
    };
    // txtA has to hold the focus for the click to take it away. Typing into it leaves it focused,
    // and the log is cleared afterwards so only the click's events are compared.
    type(f.txtA, "9");
    eventLog().clear();
    click(f.cmdOther);
    // Unlike the plain button click in the order table, there is no cmdOther_GotFocus here. The
    // focus never reached the button, yet its Click still follows the LostFocus.
    EXPECT_EQ(eventLog(), QStringList({"txtA_LostFocus", "cmdOther_Click"}));
    // The handler's SetFocus wins: txtA ends up focused, not the button that was clicked.
    EXPECT_EQ(runtime.focused(), &f.txtA);
}

TEST_F(Events, TheFocusOnlyGoesWhereAControlCanTakeIt)
{
    auto& f = form<frmProbe>();
    f.txtB.setEnabled(false);
    // SetFocus on a disabled box must throw a UiError. Reaching FAIL means the call returned
    // normally.
    try {
        f.txtB.SetFocus();
        FAIL() << "SetFocus on a disabled box";
    } catch (const UiError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    f.Frame1.setVisible(false); // its options go with it
    // chkD counts as not focusable once Frame1 is hidden, even though chkD itself was never hidden
    // or disabled.
    EXPECT_FALSE(f.chkD.focusable());
    focus(f.txtA);
    // txtB was disabled above, so Tab passes over it to cmbC. In the order table, Tab from txtA
    // stops at txtB.
    type(f.txtA, "\t");
    EXPECT_EQ(runtime.focused(), &f.cmbC);
    // a disabled button cannot be clicked by the user
    f.cmdOther.setEnabled(false);
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter r(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // click() reports a failure through gtest and may also throw ScriptFailure. The fake
        // reporter catches that failure and collects it in results so it does not fail this test,
        // and the empty catch keeps the throw from ending the test.
        try {
            click(f.cmdOther);
        } catch (const ScriptFailure&) {
        }
    }
    // Exactly one failure must have been reported for the refused click, and the button's Click
    // handler must not have run.
    EXPECT_EQ(results.size(), 1);
    EXPECT_FALSE(eventLog().contains("cmdOther_Click"));
}

TEST_F(Events, TypingEditsTheTextAtTheCaretWithinItsLimits)
{
    // One typing row. The selection is set before typing, and caret is where SelStart must end. A
    // maxLength of 0 is used by rows that expect all their typed text to go in.
    struct Case {
        const char* name;
        QString start;
        int selStart, selLength, maxLength;
        QString typed, result;
        int caret;
    };
    // Worked rows: "ab" with the caret at 2 and MaxLength 3, typing "cde", takes 'c' and refuses
    // 'd' and 'e', giving "abc" with the caret at 3. "abc" wholly selected with MaxLength 3 takes
    // "x" in place of the selection, giving "x" with the caret at 1.
    const std::vector<Case> cases = {
        {"appends at the end", "12", 2, 0, 0, "34", "1234", 4},
        {"inserts at the caret", "14", 1, 0, 0, "23", "1234", 3},
        {"replaces the selection", "1xx4", 1, 2, 0, "23", "1234", 3},
        {"Backspace deletes the selection", "1xx4", 1, 2, 0, "\b", "14", 1},
        {"Backspace at the start does nothing", "ab", 0, 0, 0, "\b", "ab", 0},
        {"MaxLength refuses what does not fit", "ab", 2, 0, 3, "cde", "abc", 3},
        {"MaxLength lets a selection be replaced", "abc", 0, 3, 3, "x", "x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form<frmProbe>();
        // MaxLength is set before Text, and later code sets Text past MaxLength without refusal,
        // so the order only matters for typing.
        f.txtB.setMaxLength(c.maxLength);
        f.txtB.setText(c.start);
        focus(f.txtB);
        // The selection is set after focus(), so any selection change that focusing makes is
        // overridden by the row's own values.
        f.txtB.setSelStart(c.selStart);
        f.txtB.setSelLength(c.selLength);
        typeHere(f, c.typed);
        EXPECT_EQ(f.txtB.Text(), c.result);
        EXPECT_EQ(f.txtB.SelStart(), c.caret);
        // Every row, including the Backspace and refused ones, expects an empty selection
        // afterwards.
        EXPECT_EQ(f.txtB.SelLength(), 0);
        resetForms();
    }
}

// A paste into a box with a key filter goes through the filter as typed keys: it goes
// in as typing would put it, or, when any character of it would be refused, not at
// all, with a beep. A box without a filter takes any paste as it is. Either way a
// paste past the box's length is refused, as typing past it is.
TEST_F(Events, APasteGoesThroughTheKeyFilterAsTypedOrNotAtAll)
{
    // Key filter of the kind a numeric box would use: digits, '-', '.' and Backspace pass. Any
    // other key is set to 0, which discards it.
    const auto numeric = [](int& key) {
        if (!(key == '-' || key == '.' || key == '\b' || (key >= '0' && key <= '9')))
            key = 0;
    };
    struct Case {
        const char* name;
        QString box; // txtA: 'x' discarded and 'q' typed as 'Q'; txtN: numbers; cmbN: numbers; txtMemo: no filter
        QString start;
        int selStart, selLength;
        QString pasted; // what the widget's text becomes
        QString result;
        // A taken paste must cost no beep and raise exactly one _Change note. A refused one must
        // cost one beep and raise none.
        bool taken;
        // Defaults to 0 for the rows that give no length.
        int maxLength = 0;
    };
    // Traced: in "a memo's line break counts two", "ab" with MaxLength 4 would become "ab\r\nc",
    // five characters, so it is refused. In "a comma is refused", the selected "9" stays because
    // ',' fails the filter. In "cutting needs no filter", "123" losing its selected "2" is only a
    // deletion, so it is taken.
    const std::vector<Case> cases = {
        {"digits and a point pass", "txtN", "", 0, 0, "12.5", "12.5", true},
        {"a line break is refused", "txtN", "7", 1, 0, "712\n34", "7", false},
        {"a line break as CR LF is refused", "txtN", "", 0, 0, "12\r\n34", "", false},
        {"a blank is refused", "txtN", "", 0, 0, "1 2", "", false},
        {"a comma is refused", "txtN", "9", 0, 1, "1,5", "9", false},
        {"a paste replaces the selection", "txtN", "1xx4", 1, 2, "1234", "1234", true},
        {"a tab is refused", "txtN", "", 0, 0, "1\t2", "", false},
        {"a replaced key goes in replaced", "txtA", "a", 1, 0, "aqaq", "aQaQ", true},
        {"a discarded key refuses the whole paste", "txtA", "a", 1, 0, "aqxq", "a", false},
        {"a combo's edit part is filtered too", "cmbN", "", 0, 0, "3 4", "", false},
        {"a combo's edit part takes an allowed paste", "cmbN", "", 0, 0, "-3.4", "-3.4", true},
        {"cutting needs no filter", "txtN", "123", 1, 1, "13", "13", true},
        {"a box without a filter takes anything", "txtMemo", "", 0, 0, "1 2,\n3", "1 2,\r\n3", true},
        {"a paste up to the box's length goes in", "txtPlain", "ab", 2, 0, "abcd", "abcd", true, 4},
        {"a paste past the box's length is refused", "txtPlain", "ab", 2, 0, "abcde", "ab", false, 4},
        {"a paste over the selection counts what it replaces", "txtPlain", "abcd", 1, 2, "axyzd", "abcd", false, 4},
        {"a memo's line break counts two", "txtMemo", "ab", 2, 0, "ab\nc", "ab", false, 4},
        {"a filtered box is held to its length", "txtN", "12", 2, 0, "12345", "12", false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form<frmProbe>();
        // txtB plays the numeric box "txtN" in the rows.
        f.txtB.KeyPress = numeric;
        // Gives the memo a Change note, so that a taken paste into it shows up in the _Change
        // count checked below.
        f.txtMemo.Change = [] { note("txtMemo_Change"); };
        // cmbC's filter checks that it is only called while a paste is being fed through as keys.
        // It then applies the same numeric rule.
        f.cmbC.KeyPress = [numeric](int& key) {
            EXPECT_TRUE(pastingKeys());
            numeric(key);
        };
        // "txtPlain" is txtA with its KeyPress handler removed, so those rows exercise the length
        // limit without a filter.
        if (c.box == "txtPlain")
            f.txtA.KeyPress = {};
        // Only the three text boxes get the row's length; cmbC is never limited here.
        for (TextBox* t : {&f.txtA, &f.txtB, &f.txtMemo})
            t->setMaxLength(c.maxLength);
        // Maps the row's box name to the control it uses, with the memo as the fallback for any
        // other name.
        Control& box = c.box == "txtA" || c.box == "txtPlain" ? static_cast<Control&>(f.txtA)
                     : c.box == "txtN" ? static_cast<Control&>(f.txtB)
                     : c.box == "cmbN" ? static_cast<Control&>(f.cmbC)
                                       : static_cast<Control&>(f.txtMemo);
        // Each box chosen above must also be TextEditing; the reference cast would throw
        // std::bad_cast otherwise.
        auto& edit = dynamic_cast<TextEditing&>(box);
        // Text boxes and the combo set their text through different types, so the start text goes
        // through whichever one the box is.
        if (auto* t = dynamic_cast<TextBox*>(&box))
            t->setText(c.start);
        else
            f.cmbC.setText(c.start);
        focus(box);
        edit.setSelStart(c.selStart);
        edit.setSelLength(c.selLength);
        eventLog().clear();
        // Beeps are counted as a difference from this point, so beeps made by the setup steps do
        // not count.
        const int beeps = runtime.beeps();
        // The caret is put at the end of the widget's new text. For "712\n34" that is 6.
        const int caret = int(c.pasted.size());
        // the widget has taken the paste when the adapter hands it over (its
        // signals for the new caret come after)
        QLineEdit* line = qobject_cast<QLineEdit*>(box.widget());
        if (auto* cb = qobject_cast<QComboBox*>(box.widget()))
            line = cb->lineEdit();
        // The widget's text is changed with its signals blocked, so only the direct userEdited
        // call below reports the edit to the adapter. The memo is neither a line edit nor a combo,
        // so its widget is left as it was.
        if (line) {
            const QSignalBlocker quiet(line);
            line->setText(c.pasted);
        }
        if (auto* t = dynamic_cast<TextBox*>(&box))
            t->userEdited(c.pasted, caret, 0);
        else
            f.cmbC.userEdited(c.pasted, caret, 0);
        // The adapter's text must be the accepted result, or, on refusal, the start text.
        EXPECT_EQ(edit.Text(), c.result);
        EXPECT_EQ(runtime.beeps() - beeps, c.taken ? 0 : 1);
        EXPECT_EQ(eventLog().filter("_Change").size(), c.taken ? 1 : 0);
        // On refusal the selection must come back exactly as set before the paste.
        if (!c.taken) {
            // the box shows its text and selection as they were
            EXPECT_EQ(edit.SelStart(), c.selStart);
            EXPECT_EQ(edit.SelLength(), c.selLength);
        }
        // The widget itself must show the result too, so a refused paste is taken back out of the
        // line edit. The memo's plain-text widget is not checked here.
        if (auto* e = qobject_cast<QLineEdit*>(box.widget())) {
            EXPECT_EQ(e->text(), c.result);
        } else if (auto* cb = qobject_cast<QComboBox*>(box.widget())) {
            EXPECT_EQ(cb->lineEdit()->text(), c.result);
        }
        // Paste mode must be over once the edit has been handled, whether it was taken or refused.
        EXPECT_FALSE(pastingKeys());
        resetForms();
    }
}

TEST_F(Events, CodeMaySetAnyTextAndSelectionWhatever)
{
    auto& f = form<frmProbe>();
    // Code may set text past MaxLength: "longer than two" has 15 characters against a limit of 2
    // and is kept whole.
    f.txtB.setMaxLength(2);
    f.txtB.setText("longer than two");
    EXPECT_EQ(f.txtB.Text(), "longer than two");
    EXPECT_EQ(f.txtB.SelStart(), 0);
    f.txtB.setSelStart(99);
    // SelStart past the end is held to the text's length: 99 becomes 15.
    EXPECT_EQ(f.txtB.SelStart(), 15);
    f.txtB.setSelStart(6);
    f.txtB.setSelLength(99);
    // From SelStart 6, a SelLength of 99 is cut to the 9 characters left, " than two".
    EXPECT_EQ(f.txtB.SelText(), " than two");
    f.txtB.setSelText("!");
    EXPECT_EQ(f.txtB.Text(), "longer!");
    // Both code-made changes raise Change, each carrying the new text.
    EXPECT_EQ(eventLog().filter("txtB_Change"), QStringList({"txtB_Change longer than two", "txtB_Change longer!"}));
    // a locked box takes the keys but keeps its text
    type(f.lblTot(0), "7");
    EXPECT_EQ(f.lblTot(0).Text(), "0");
    // Delete and the caret keys
    f.txtA.setText("abcd");
    focus(f.txtA);
    pressKey(f, vbKeyHome);
    pressKey(f, vbKeyDelete);
    // Home puts the caret at 0, so Delete removes the 'a'.
    EXPECT_EQ(f.txtA.Text(), "bcd");
    pressKey(f, vbKeyEnd, vbShiftMask);
    // Shift+End from the caret at 0 selects the whole of "bcd".
    EXPECT_EQ(f.txtA.SelText(), "bcd");
}

// The type-ahead routines complete a combo box from its list inside KeyPress, on
// the form's active control; the layer gives them what they need.
TEST_F(Events, TypeAheadInKeyPressCanCompleteFromTheList)
{
    auto& f = form<frmProbe>();
    // The handler works through activeControl() rather than f.cmbC, so it only acts while a
    // ComboBox is the form's active control.
    f.cmbC.KeyPress = [](int& key) {
        auto* cmb = dynamic_cast<ComboBox*>(activeControl());
        if (!cmb)
            return;
        // The search is the text before the caret plus the typed character. Text already selected
        // by an earlier completion is left out, so the next key types over it.
        QString search = cmb->Text().left(cmb->SelStart()) + QChar(key);
        int i = cmb->findPrefix(search);
        if (i < 0)
            return;
        cmb->setListIndex(i);
        cmb->setText(cmb->List(i));
        // Selecting from the end of the search to the end of the item leaves the completed tail
        // selected. For "1" matched to "100" that is SelStart 1, SelLength 2.
        cmb->setSelStart(int(search.size()));
        cmb->setSelLength(int(cmb->Text().size()) - int(search.size()));
        // Discarding the key stops the typed character from also being inserted over the
        // completion.
        key = 0;
    };
    ASSERT_EQ(f.cmbC.List(0), "100");
    type(f.cmbC, "1");
    EXPECT_EQ(f.cmbC.Text(), "100");
    EXPECT_EQ(f.cmbC.SelText(), "00");
    EXPECT_EQ(f.cmbC.ListIndex(), 0);
    EXPECT_TRUE(eventLog().contains("cmbC_Click 100"));
    type(f.cmbC, "2");
    // Second key: "1" before the caret plus "2" gives "12", which completes to "120" with "0"
    // selected.
    EXPECT_EQ(f.cmbC.Text(), "120");
    EXPECT_EQ(f.cmbC.SelText(), "0");
    type(f.cmbC, "5");
    // "125" has no prefix in the list, so the handler returns without acting. The '5' is typed
    // normally over the selected "0", and no item is selected any more.
    EXPECT_EQ(f.cmbC.Text(), "125");
    EXPECT_EQ(f.cmbC.ListIndex(), -1);
    // KeyUp carries the key code 53 for '5' and is the last note, after the normal typing.
    EXPECT_EQ(eventLog().last(), "cmbC_KeyUp 53");
}

namespace {
// Items added all at once to a combo box or a list box go where one AddItem each
// puts them, with their item data, and the selected item stays selected.
template <class Box>
void manyItemsAtOnceGoWhereOneByOneWouldPutThem()
{
    // selected is applied before anything is added, so each row checks that the selection follows
    // its item when items are inserted ahead of it.
    struct Case {
        const char* what;
        QStringList before;
        QStringList added;
        bool sorted;
        int selected; // the item shown before, -1 none
    };
    const Case cases[] = {
        {"into an empty list", {}, {"2", "10", "1", "civil works", "CIVIL", "Civil"}, true, -1},
        {"equal texts after those there", {"b", "D"}, {"B", "a", "d", "c", "b"}, true, 1},
        {"numbers as text", {"100", "20"}, {"3", "1000", "20", "099"}, true, 0},
        {"fill order", {"Beta", "Alpha"}, {"Gamma", "alpha"}, false, 1},
        {"nothing added", {"x"}, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // one by one, all at once, and all at once each with its item data
        Box one, many, withData;
        for (Box* box : {&one, &many, &withData}) {
            box->setSorted(c.sorted);
            for (int i = 0; i < int(c.before.size()); ++i) {
                box->AddItem(c.before[i]);
                // Items already in the box carry data from 1000 up, and added ones from 2000 up,
                // so the comparison with data shows which items moved.
                box->setItemData(box->NewIndex(), 1000 + i);
            }
            if (c.selected >= 0)
                box->setListIndex(c.selected);
        }
        std::vector<long> data;
        for (int i = 0; i < int(c.added.size()); ++i) {
            one.AddItem(c.added[i]);
            one.setItemData(one.NewIndex(), 2000 + i);
            data.push_back(2000 + i);
        }
        many.AddItems(c.added);
        withData.AddItems(c.added, data);
        // With withItemData, each entry reads "text=data", so text order and data pairing are
        // compared in one list.
        auto itemsOf = [](const Box& box, bool withItemData) {
            QStringList out;
            for (int i = 0; i < box.ListCount(); ++i)
                out << (withItemData ? QStringLiteral("%1=%2").arg(box.List(i)).arg(box.ItemData(i)) : box.List(i));
            return out;
        };
        EXPECT_EQ(itemsOf(many, false), itemsOf(one, false));
        EXPECT_EQ(itemsOf(withData, true), itemsOf(one, true));
        for (Box* box : {&many, &withData}) {
            EXPECT_EQ(box->ListIndex(), one.ListIndex());
            EXPECT_EQ(box->Text(), one.Text());
            if (!c.added.isEmpty()) {
                EXPECT_EQ(box->NewIndex(), one.NewIndex());
            }
        }
    }
    // a data list that does not match the texts adds nothing
    Box box;
    // Two texts with only one data value must throw, and the box must stay empty: nothing is added
    // before the mismatch is found.
    EXPECT_THROW(box.AddItems({"a", "b"}, std::vector<long>{1}), UiError);
    EXPECT_EQ(box.ListCount(), 0);
}
} // namespace

// A sorted list orders its texts, and finds one, as Qt compares texts without regard
// to case: letters, the signs between the capitals and the small letters, accented
// and other letters whose folded form is a plain one, prefixes and empty texts.
TEST_F(Events, ASortedListOrdersAndFindsTextsAsQtComparesThemWithoutCase)
{
    const char16_t* const shown[] = {
        u"b",   u"B",      u"a_b",         u"a[b",         u"a`b",         u"aZb",        u"azb",
        u"ab",  u"Ab",     u"abc",         u"",            u"10",          u"9",          u"\u00e9t\u00e9",
        u"et\u00e9", u"\u00c9T\u00c9", u"\u212aelvin", u"kelvin", u"Kelvin", u"\u017fun", u"sun",
        u"Stra\u00dfe", u"STRASSE", u"\u03a3\u03c3\u03c2", u"a\u00e9", u"A\u00c9z", u"zz", u"~",
    };
    QStringList texts;
    for (const char16_t* t : shown)
        texts << QString::fromUtf16(t);
    QStringList expected = texts;
    // stable_sort keeps the listed order among texts that compare equal without case, so "b" stays
    // ahead of "B", matching the rule that equal texts go after those already there.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    ComboBox all, one;
    all.setSorted(true);
    one.setSorted(true);
    all.AddItems(texts);
    for (const QString& t : texts)
        one.AddItem(t);
    QStringList listed, oneByOne;
    for (int i = 0; i < all.ListCount(); ++i) {
        listed << all.List(i);
        oneByOne << one.List(i);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(oneByOne, expected);
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        // The text is looked up in upper case. The expected index is the first entry that compares
        // equal without case, or -1 when none does.
        const QString asked = t.toUpper();
        const auto found = std::find_if(expected.begin(), expected.end(), [&](const QString& e) {
            return QString::compare(e, asked, Qt::CaseInsensitive) == 0;
        });
        // Setting a combo's text selects the matching item, so ListIndex shows which entry the
        // lookup found.
        all.setText(asked);
        EXPECT_EQ(all.ListIndex(), found == expected.end() ? -1 : int(found - expected.begin()));
    }
}

TEST_F(Events, ManyComboItemsAtOnceGoWhereOneByOneWouldPutThem)
{
    // Runs the shared table against the combo box.
    manyItemsAtOnceGoWhereOneByOneWouldPutThem<ComboBox>();
}

TEST_F(Events, ManyListBoxItemsAtOnceGoWhereOneByOneWouldPutThem)
{
    // Runs the shared table against the list box, then checks what its widget shows.
    manyItemsAtOnceGoWhereOneByOneWouldPutThem<ListBox>();
    // the list widget shows them with the marks kept
    auto& f = form<frmProbe>();
    f.lst.setListIndex(1);
    // "two" is selected before the add. Adding at the end must keep its mark, shown as "*" below.
    f.lst.AddItems({"four", "five"}, {4, 5});
    auto* w = qobject_cast<QListWidget*>(f.lst.widget());
    ASSERT_NE(w, nullptr);
    QStringList shown;
    for (int i = 0; i < w->count(); ++i)
        shown << w->item(i)->text() + (w->item(i)->isSelected() ? "*" : "");
    EXPECT_EQ(shown, QStringList({"one", "two*", "three", "four", "five"}));
    EXPECT_EQ(f.lst.ItemData(4), 5);
}

TEST_F(Events, ComboListsSortAsTextOrKeepTheirFillOrder)
{
    auto& f = form<frmProbe>();
    f.cmbC.Clear();
    for (const char* s : {"2", "10", "1", "civil works", "CIVIL"})
        f.cmbC.AddItem(s);
    QStringList sorted;
    for (int i = 0; i < f.cmbC.ListCount(); ++i)
        sorted << f.cmbC.List(i);
    // Sorted as text, without case: "10" comes before "2", and "CIVIL" before "civil works".
    EXPECT_EQ(sorted, QStringList({"1", "10", "2", "CIVIL", "civil works"}));
    f.cmbC.AddItem("15");
    // "15" goes between "10" and "2", so the list becomes 1, 10, 15, 2, CIVIL, civil works and
    // NewIndex is 2.
    EXPECT_EQ(f.cmbC.NewIndex(), 2);
    f.cmbC.setItemData(f.cmbC.NewIndex(), 15000);
    EXPECT_EQ(f.cmbC.ItemData(2), 15000);
    // findPrefix matches without case and returns the first hit: "CIVIL" at 4, ahead of "civil
    // works" at 5.
    EXPECT_EQ(f.cmbC.findPrefix("c"), 4);
    EXPECT_EQ(f.cmbC.findExact("Civil Works"), 5);
    // Past the end, ItemData throws while List returns an empty text.
    EXPECT_THROW(f.cmbC.ItemData(6), UiError);
    EXPECT_EQ(f.cmbC.List(6), "");

    // fill order, list-restricted
    EXPECT_EQ(f.cmbList.List(0), "Beta");
    // An explicit index puts the item there even though it is not last, and NewIndex reports that
    // index.
    f.cmbList.AddItem("Gamma", 0);
    EXPECT_EQ(f.cmbList.List(0), "Gamma");
    EXPECT_EQ(f.cmbList.NewIndex(), 0);
    f.cmbList.setText("alpha");
    // A list-restricted combo takes the text without regard to case and selects that item. Its
    // Click note carries the list's own spelling, "Alpha".
    EXPECT_EQ(f.cmbList.ListIndex(), 2);
    EXPECT_EQ(eventLog().last(), "cmbList_Click Alpha");
    try {
        // A text that no item matches is refused with a UiError, number 383.
        f.cmbList.setText("Delta");
        FAIL() << "a list-restricted combo took a text not in its list";
    } catch (const UiError& e) {
        EXPECT_EQ(e.number(), 383);
    }
    // a letter typed into it picks the next item that begins with it
    type(f.cmbList, "b");
    EXPECT_EQ(f.cmbList.Text(), "Beta");
    // Picking an item by a typed letter raises no Change note.
    EXPECT_EQ(eventLog().filter("cmbList_Change").size(), 0);

    // removing and clearing
    f.cmbC.setListIndex(1);
    // The selected item at 1 moves down to 0 when the item before it is removed.
    f.cmbC.RemoveItem(0);
    EXPECT_EQ(f.cmbC.ListIndex(), 0);
    // Clearing empties the list, the text and the selection.
    f.cmbC.Clear();
    EXPECT_EQ(f.cmbC.ListCount(), 0);
    EXPECT_EQ(f.cmbC.Text(), "");
    EXPECT_EQ(f.cmbC.ListIndex(), -1);
}

TEST_F(Events, ArrowKeysInACombo)
{
    auto& f = form<frmProbe>();
    focus(f.cmbC);
    eventLog().clear();
    pressKey(f, vbKeyDown);
    // Down with nothing selected picks the first item. Its Click falls between KeyDown 40 and
    // KeyUp 40.
    EXPECT_EQ(eventLog(), QStringList({"cmbC_KeyDown 40", "cmbC_Click 100", "cmbC_KeyUp 40"}));
    pressKey(f, vbKeyDown);
    EXPECT_EQ(f.cmbC.Text(), "120");
    pressKey(f, vbKeyUp);
    EXPECT_EQ(f.cmbC.Text(), "100");
}

TEST_F(Events, ListBoxesSelectAndTick)
{
    auto& f = form<frmProbe>();
    // Style 1 is the style these checks tick items in.
    EXPECT_EQ(f.lst.Style(), 1);
    f.lst.setSelected(0, true);
    f.lst.setSelected(0, true);
    // The second setSelected to the same state raises nothing, so only one ItemCheck is noted.
    EXPECT_EQ(eventLog().filter("lst_"), QStringList({"lst_ItemCheck 0"}));
    EXPECT_TRUE(f.lst.Selected(0));
    EXPECT_EQ(f.lst.SelCount(), 1);
    choose(f.lst, "three");
    EXPECT_EQ(f.lst.ListIndex(), 2);
    EXPECT_EQ(f.lst.Text(), "three");
    // choose() makes "three" current without ticking it.
    EXPECT_FALSE(f.lst.Selected(2)); // selecting is not ticking
    dblClick(f.lst, 2);
    EXPECT_EQ(eventLog().last(), "lst_DblClick");
    typeHere(f, " ");
    // Space ticks the current item, which the double click left at index 2.
    EXPECT_TRUE(f.lst.Selected(2));
}

TEST_F(Events, OptionButtonsInOneContainerExcludeEachOther)
{
    auto& f = form<frmProbe>();
    EXPECT_TRUE(f.optE.Value());
    // Clicking optF clears optE without any optE_Click note, since only optF_Click is logged.
    click(f.optF);
    EXPECT_TRUE(f.optF.Value());
    EXPECT_FALSE(f.optE.Value());
    EXPECT_EQ(eventLog().filter("_Click"), QStringList({"optF_Click"}));
    click(f.chkD);
    click(f.chkD);
    EXPECT_EQ(f.chkD.Value(), vbUnchecked);
    // Each click raises Click with the new value: 1, then 0.
    EXPECT_EQ(eventLog().filter("chkD_Click"), QStringList({"chkD_Click 1", "chkD_Click 0"}));
}

TEST_F(Events, DatePickersMayBeEmpty)
{
    auto& f = form<frmProbe>();
    // A picker left unset shows the runtime's current date.
    EXPECT_EQ(f.dtp.Value(), runtime.now().date());
    f.dtp.setValue(QDate(2009, 3, 8));
    // The shown text uses the "dd MMMM yyyy" form that the empty-picker check also uses.
    EXPECT_EQ(f.dtp.Text(), "08 March 2009");
    f.dtp.setValue(std::nullopt);
    EXPECT_FALSE(f.dtp.Value().has_value());
    EXPECT_EQ(f.dtp.Text(), "");
    eventLog().clear();
    pickDate(f.dtp, QDate(2010, 1, 2));
    // The second pick of the same day raises no second Change.
    pickDate(f.dtp, QDate(2010, 1, 2)); // the same day again changes nothing
    EXPECT_EQ(eventLog().filter("dtp_Change"), QStringList({"dtp_Change"}));
}

// An emptied picker stays empty until the user types a date, steps it or picks a day;
// a key that cannot begin a date leaves it blank. Esc before the focus leaves it takes
// back what the user put in, before the form's cancel button hears of it.
TEST_F(Events, AnEmptyDatePickerStaysEmptyUntilADateIsGiven)
{
    const QDate today(2026, 3, 7);
    // Fixing the clock makes today, and the month and year filled in for a typed day, known.
    runtime.setNow(QDateTime(today, QTime(10, 0)));
    const struct {
        const char* name;
        std::function<void(frmProbe&)> act;
        std::optional<QDate> value;
    } cases[] = {
        {"a space", [](frmProbe& f) { type(f.dtp, " "); }, std::nullopt},
        {"a letter", [](frmProbe& f) { type(f.dtp, "a"); }, std::nullopt},
        {"a capital", [](frmProbe& f) { type(f.dtp, "W"); }, std::nullopt},
        {"a day typed", [](frmProbe& f) { type(f.dtp, "21"); }, QDate(2026, 3, 21)},
        {"a whole date typed", [](frmProbe& f) { type(f.dtp, "15 December 2025"); }, QDate(2025, 12, 15)},
        {"a letter, then a day", [](frmProbe& f) { type(f.dtp, "x9"); }, QDate(2026, 3, 9)},
        {"a digit, then Esc", [](frmProbe& f) { type(f.dtp, "2\x1b"); }, std::nullopt},
        {"a day and a month typed, then Esc", [](frmProbe& f) { type(f.dtp, "21 Dec\x1b"); }, std::nullopt},
        {"stepped up", [](frmProbe& f) { pressKey(f.dtp, vbKeyUp); }, today},
        {"stepped down twice", [](frmProbe& f) { pressKey(f.dtp, vbKeyDown); pressKey(f.dtp, vbKeyDown); },
         today.addDays(-1)},
        {"stepped, then Esc", [](frmProbe& f) { pressKey(f.dtp, vbKeyUp); typeHere(f, "\x1b"); }, std::nullopt},
        {"a day picked", [](frmProbe& f) { pickDate(f.dtp, QDate(2026, 4, 1)); }, QDate(2026, 4, 1)},
        {"a day picked, then Esc", [](frmProbe& f) { pickDate(f.dtp, QDate(2026, 4, 1)); typeHere(f, "\x1b"); },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form<frmProbe>();
        f.dtp.setValue(std::nullopt);
        eventLog().clear();
        c.act(f);
        EXPECT_EQ(f.dtp.Value(), c.value);
        EXPECT_EQ(f.dtp.Text(), c.value ? c.value->toString("dd MMMM yyyy") : QString());
        // Change is expected when a date results, and also in the Esc rows, where a date came in
        // and was then taken back.
        EXPECT_EQ(eventLog().contains("dtp_Change"), c.value.has_value() || QString(c.name).contains("Esc"));
        // While the picker is taking back an edit, Esc must not reach the form's cancel button.
        EXPECT_FALSE(eventLog().contains("cmdCancel_Click"));
        resetForms();
    }

    // once the focus has left, Esc is the form's again, and so it is when the
    // picker held a date before the focus came
    auto& f = form<frmProbe>();
    f.dtp.setValue(std::nullopt);
    // The typed day is kept when the focus leaves.
    type(f.dtp, "21");
    leave(f.dtp);
    focus(f.dtp);
    eventLog().clear();
    typeHere(f, "\x1b");
    EXPECT_EQ(f.dtp.Value(), std::optional<QDate>(QDate(2026, 3, 21)));
    // With the focus back and nothing typed since, Esc belongs to the form: cancel is clicked and
    // the date stays.
    EXPECT_EQ(eventLog().filter("_Click"), QStringList({"cmdCancel_Click"}));
    pressKey(f.dtp, vbKeyUp);
    const std::optional<QDate> stepped = f.dtp.Value();
    // Stepping changes a date held from before the focus came, and Esc then leaves that stepped
    // value in place.
    EXPECT_NE(stepped, std::optional<QDate>(QDate(2026, 3, 21)));
    typeHere(f, "\x1b");
    EXPECT_EQ(f.dtp.Value(), stepped);
    EXPECT_EQ(eventLog().filter("_Click"), QStringList({"cmdCancel_Click", "cmdCancel_Click"}));
}

TEST_F(Events, TimersRunOnTheRuntimesClockWhileTheirFormIsLoaded)
{
    auto& f = form<frmProbe>();
    // The timer does not run until it is enabled.
    EXPECT_FALSE(runtime.timerRunning(f.tmr));
    f.tmr.setEnabled(true);
    EXPECT_TRUE(runtime.timerRunning(f.tmr));
    const QDateTime start = runtime.now();
    runtime.advance(2999);
    EXPECT_FALSE(eventLog().contains("tmr_Timer"));
    runtime.advance(1);
    // The first tick comes at exactly 3000 ms of runtime clock and not 1 ms sooner.
    EXPECT_EQ(eventLog().filter("tmr_Timer").size(), 1);
    runtime.advance(6000);
    // 6000 ms more gives two more ticks, for three in all.
    EXPECT_EQ(eventLog().filter("tmr_Timer").size(), 3);
    EXPECT_EQ(start.msecsTo(runtime.now()), 9000);
    f.Unload();
    // Unloading the form stops its timer, and advancing the clock afterwards adds no ticks.
    EXPECT_FALSE(runtime.timerRunning(f.tmr));
    runtime.advance(10000);
    EXPECT_EQ(eventLog().filter("tmr_Timer").size(), 3);
}

TEST_F(Events, APopupMenuRunsTheChosenItemBeforeItReturns)
{
    auto& f = form<frmProbe>();
    // The next popup picks mnuF5. Its Click runs inside PopupMenu, before "after popup" is noted.
    runtime.choosePopup("mnuF5");
    f.PopupMenu(f.mnuPop);
    note("after popup");
    runtime.dismissPopup();
    f.PopupMenu(f.mnuPop);
    // From mnuF5_Click on, exactly two notes follow, so the dismissed second popup ran no item.
    EXPECT_EQ(eventLog().mid(eventLog().indexOf("mnuF5_Click")), QStringList({"mnuF5_Click", "after popup"}));
    EXPECT_EQ(runtime.popupsShown(), QStringList({"mnuPop", "mnuPop"}));
    // menu items follow their menus: a disabled menu blocks its items
    f.mnuFile.setEnabled(false);
    // Disabling the menu makes its item unreachable, blocks the item's shortcut and disables the
    // menu's own action.
    EXPECT_FALSE(f.mnuA.reachable());
    pressKey(f, vbKeyF6, vbCtrlMask);
    EXPECT_FALSE(eventLog().contains("mnuA_Click"));
    EXPECT_FALSE(f.mnuFile.action()->isEnabled());
}

TEST_F(Events, AMultiLineBoxKeepsItsLinesWithCarriageReturnAndLineFeed)
{
    auto& f = form<frmProbe>();
    // The existing comment names the reason. Without this, the "\r" below would click OK instead
    // of breaking the line.
    f.cmdOK.setDefault(false); // with a default button Enter would press it
    type(f.txtMemo, "ab\rc");
    // A typed Enter is stored as CR LF, while the widget holds a single "\n".
    EXPECT_EQ(f.txtMemo.Text(), "ab\r\nc");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(f.txtMemo.widget())->toPlainText(), "ab\nc");
    typeHere(f, "\b\b");
    // Two Backspaces remove 'c' and then the whole CR LF pair, leaving "ab".
    EXPECT_EQ(f.txtMemo.Text(), "ab");
}

TEST_F(Events, EnterInAMultiLineBoxPressesTheDefaultButtonAndCtrlEnterBreaksTheLine)
{
    auto& f = form<frmProbe>();
    type(f.txtMemo, "ab");
    eventLog().clear();
    // Ctrl+Enter breaks the line and does not press the default button.
    pressKey(f.txtMemo, vbKeyReturn, vbCtrlMask);
    typeHere(f, "c");
    EXPECT_EQ(f.txtMemo.Text(), "ab\r\nc");
    EXPECT_FALSE(eventLog().contains("cmdOK_Click"));
    // Enter and Shift+Enter press the default button
    typeHere(f, "\r");
    pressKey(f.txtMemo, vbKeyReturn, vbShiftMask);
    // Enter and Shift+Enter each click OK, and neither adds a line break.
    EXPECT_EQ(eventLog().filter("cmdOK_Click").size(), 2);
    EXPECT_EQ(f.txtMemo.Text(), "ab\r\nc");
    // a one-line box takes no line break
    pressKey(f.txtA, vbKeyReturn, vbCtrlMask);
    // Ctrl+Enter in a one-line box adds nothing.
    EXPECT_EQ(f.txtA.Text(), "");
}

TEST_F(Events, ALabelsAccessKeyMovesTheFocusToTheControlAfterItInTabOrder)
{
    auto& f = form<frmProbe>();
    // A shared TabIndex places the label after txtA, so the control after it in tab order is txtB.
    f.lbl.setTabIndex(0); // after txtA, which shares the index and comes first
    type(f.txtB, "bee");
    focus(f.txtA);
    eventLog().clear();
    pressKey(f, 'L', vbAltMask);
    EXPECT_EQ(activeControl(), &f.txtB);
    // The whole "bee" is selected when the label's key moves the focus there.
    EXPECT_EQ(f.txtB.SelLength(), 3); // its text selected, as Tab does
    EXPECT_EQ(eventLog(), QStringList({"txtA_LostFocus", "txtB_GotFocus"}));
    // the next control that can take the focus; a hidden label has no access key
    f.txtB.setEnabled(false);
    focus(f.txtA);
    pressKey(f, 'L', vbAltMask);
    // With txtB disabled, the label's key goes on to cmbC.
    EXPECT_EQ(activeControl(), &f.cmbC);
    focus(f.txtA);
    f.lbl.setVisible(false);
    pressKey(f, 'L', vbAltMask);
    // Once the label is hidden, Alt+L moves nothing.
    EXPECT_EQ(activeControl(), &f.txtA);
    // "&&" is a plain "&", and a caption from data shows as typed
    f.lbl.setVisible(true);
    f.lbl.setCaption("Tom && &Jerry");
    // "&&" is a literal "&", so the access key comes from "&Jerry".
    EXPECT_EQ(f.lbl.accessKey(), QChar('J'));
    f.lbl.setUseMnemonic(false);
    // With mnemonics off, the caption has no access key and Alt+J does nothing.
    EXPECT_TRUE(f.lbl.accessKey().isNull());
    pressKey(f, 'J', vbAltMask);
    EXPECT_EQ(activeControl(), &f.txtA);
}

TEST_F(Events, PicturesLoadClearAndTile)
{
    auto& f = form<frmProbe>();
    QTemporaryDir dir;
    // A 2x2 tile: red, with blue at (1,1).
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(QColor(255, 0, 0));
    tile.setPixelColor(1, 1, QColor(0, 0, 255));
    const QString path = dir.filePath("img.png");
    ASSERT_TRUE(tile.save(path));

    f.Picture1.LoadPicture(path);
    EXPECT_EQ(f.Picture1.Picture().size(), QSize(2, 2));
    f.Picture1.tile(QPixmap::fromImage(tile));
    QImage shown = f.Picture1.Image();
    // 300 twips show as 20 pixels, so the tile repeats ten times each way. (19,19) lands on a
    // tile's (1,1) and is blue, while (18,19) lands on its (0,1) and is red.
    EXPECT_EQ(shown.size(), QSize(20, 20)); // 300 twips
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(19, 19), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(18, 19), QColor(255, 0, 0));

    f.Picture1.setBackColor(RGB(0, 255, 0));
    // Cls fills the picture with the back color set just before.
    f.Picture1.Cls();
    EXPECT_EQ(f.Picture1.Image().pixelColor(5, 5), QColor(0, 255, 0));
    f.Picture1.PaintPicture(QPixmap::fromImage(tile), 150, 150);
    // At 300 twips to 20 pixels, 150 twips is 10 pixels, so the tile starts at (10,10) and its
    // blue corner lands on (11,11).
    EXPECT_EQ(f.Picture1.Image().pixelColor(11, 11), QColor(0, 0, 255));

    try {
        f.Picture1.LoadPicture(dir.filePath("missing.jpg"));
        FAIL() << "a missing picture loaded";
    } catch (const UiError& e) {
        // A missing file raises UiError number 53.
        EXPECT_EQ(e.number(), 53);
    }
}
