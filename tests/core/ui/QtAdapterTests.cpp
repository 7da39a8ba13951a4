// The real Qt widgets, driven with QTest: the adapter must give a user at the
// desktop the same events the test helpers give.
#include "Probes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFontMetrics>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <functional>

using namespace ui;

namespace {

class RealWidgets : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Windows are shown before any form is, so Show makes the real widget visible and the
        // QTest mouse clicks and focus checks below act on a widget that is on screen.
        runtime.setShowWindows(true);
        // The log is cleared after the base setup so that nothing raised while the fixture was
        // prepared counts in a test's expected list.
        eventLog().clear();
    }
    // Loads the probe form, shows it, then clears the log, so the events raised by showing it
    // never appear in the exact lists the tests compare against.
    frmProbe& shown()
    {
        auto& f = form<frmProbe>();
        f.Show();
        eventLog().clear();
        return f;
    }
};

} // namespace

TEST_F(RealWidgets, KeysTypedIntoALineEditGoThroughTheKeyPath)
{
    auto& f = shown();
    auto* edit = qobject_cast<QLineEdit*>(f.txtA.widget());
    ASSERT_NE(edit, nullptr);
    // Typing "aqx" ends as "aQ": q is upper-cased and x is refused. KeyPress is still logged for
    // all three codes (97, 113, 120), but Change fires only for the two keys that altered the
    // text.
    QTest::keyClicks(edit, "aqx");
    EXPECT_EQ(f.txtA.Text(), "aQ");
    EXPECT_EQ(edit->text(), "aQ");
    EXPECT_EQ(eventLog().filter("txtA_Change"), QStringList({"txtA_Change a", "txtA_Change aQ"}));
    EXPECT_EQ(eventLog().filter("txtA_KeyPress"),
              QStringList({"txtA_KeyPress 97", "txtA_KeyPress 113", "txtA_KeyPress 120"}));
    // Backspace removes the Q in the real widget, and the adapter's view must follow it. Home then
    // Shift+End selects the rest, which SelText has to read back from the widget's selection.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "a");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(f.txtA.SelText(), "a");
    EXPECT_EQ(edit->selectedText(), "a");
}

// Ctrl+V in a real line edit: the paste reaches the box's key filter, which refuses
// it whole (the widget shows the text as it was) or lets it in as typed.
TEST_F(RealWidgets, APasteByCtrlVGoesThroughTheKeyFilter)
{
    auto& f = shown();
    auto* edit = qobject_cast<QLineEdit*>(f.txtA.widget());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "a");
    // The beep count is taken before any paste, so the checks below count only beeps from the
    // pastes.
    const int beeps = runtime.beeps();
    QGuiApplication::clipboard()->setText(QStringLiteral("bxc"));
    // "bxc" contains the refused x, so the whole paste is dropped: the text stays "a" and exactly
    // one beep sounds.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtA.Text(), "a");
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(runtime.beeps(), beeps + 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("bqc"));
    // "bqc" passes the filter with q upper-cased and goes in after "a". The caret ends after the
    // pasted text, at 1 + 3 = 4, and no further beep sounds.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtA.Text(), "abQc");
    EXPECT_EQ(edit->text(), "abQc");
    EXPECT_EQ(f.txtA.SelStart(), 4);
    EXPECT_EQ(runtime.beeps(), beeps + 1);
}

TEST_F(RealWidgets, EnterAndEscPressTheDefaultAndCancelButtonsAndCloseNothing)
{
    auto& f = shown();
    QWidget* edit = f.txtB.widget();
    // Return and Esc in a text box raise only the default and cancel buttons' Click. The form
    // stays visible and loaded, and no QueryUnload entry with mode 0 is logged.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(eventLog().filter("_Click"), QStringList({"cmdOK_Click", "cmdCancel_Click"}));
    EXPECT_TRUE(f.widget()->isVisible());
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_FALSE(eventLog().contains("Form_QueryUnload 0"));
}

TEST_F(RealWidgets, AMouseClickOnAButtonMovesTheFocusThenClicks)
{
    auto& f = shown();
    focus(f.txtA);
    eventLog().clear();
    QTest::mouseClick(f.cmdOther.widget(), Qt::LeftButton);
    // The whole log is compared, not searched, so the order is fixed (focus leaves, focus arrives,
    // then Click) and any extra event fails the test.
    EXPECT_EQ(eventLog(), QStringList({"txtA_LostFocus", "cmdOther_GotFocus", "cmdOther_Click"}));
    // a disabled button takes no click
    f.cmdOther.setEnabled(false);
    eventLog().clear();
    // Qt delivers the press to the disabled button, but neither Click nor any focus event may
    // reach the log.
    QTest::mouseClick(f.cmdOther.widget(), Qt::LeftButton);
    EXPECT_TRUE(eventLog().isEmpty());
}

TEST_F(RealWidgets, TheCloseBoxAsksQueryUnloadFirst)
{
    auto& f = shown();
    // A nonzero queryCancel makes the probe's QueryUnload cancel. The real close() must go through
    // QueryUnload with vbFormControlMenu, and the cancel must keep the form both loaded and
    // visible.
    f.queryCancel = 1;
    f.widget()->close();
    EXPECT_EQ(f.lastUnloadMode, vbFormControlMenu);
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_TRUE(f.widget()->isVisible());
    f.queryCancel = 0;
    // With the cancel cleared, the same close box unloads and hides the form.
    f.widget()->close();
    EXPECT_FALSE(isLoaded<frmProbe>());
    EXPECT_FALSE(f.widget()->isVisible());
}

TEST_F(RealWidgets, ChecksOptionsListsAndCombosFollowTheirRules)
{
    auto& f = shown();
    // A real click on the check box sets Value to vbChecked, and the widget's checkState agrees.
    // Click is logged with the new value, 1.
    QTest::mouseClick(f.chkD.widget(), Qt::LeftButton);
    EXPECT_EQ(f.chkD.Value(), vbChecked);
    EXPECT_EQ(qobject_cast<QCheckBox*>(f.chkD.widget())->checkState(), Qt::Checked);
    EXPECT_TRUE(eventLog().contains("chkD_Click 1"));

    // Clicking optF clears optE, so the two options act as one group.
    QTest::mouseClick(f.optF.widget(), Qt::LeftButton);
    EXPECT_TRUE(f.optF.Value());
    EXPECT_FALSE(f.optE.Value());

    auto* list = qobject_cast<QListWidget*>(f.lst.widget());
    ASSERT_NE(list, nullptr);
    // Item 1's rectangle is used for two clicks. The click near its right end only moves ListIndex
    // and leaves Selected(1) unchanged. The click 3 px inside its left edge, where the check mark
    // sits, marks the item and checks it in the widget.
    QRect item = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.right() - 5, item.center().y()));
    EXPECT_EQ(f.lst.ListIndex(), 1);
    EXPECT_FALSE(f.lst.Selected(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + 3, item.center().y()));
    EXPECT_TRUE(f.lst.Selected(1));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    auto* combo = qobject_cast<QComboBox*>(f.cmbC.widget());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    eventLog().clear();
    // The signal the popup emits on a pick is emitted directly, without opening the popup. Index 2
    // logs Click with that entry's text, and the text is copied into the edit.
    emit combo->activated(2);
    EXPECT_EQ(eventLog(), QStringList({"cmbC_Click 200"}));
    EXPECT_EQ(combo->lineEdit()->text(), "200");
    // Text typed into the editable combo replaces what was shown. It raises Change, and ListIndex
    // becomes -1.
    QTest::keyClicks(combo->lineEdit(), "5");
    EXPECT_EQ(f.cmbC.Text(), "5");
    EXPECT_EQ(f.cmbC.ListIndex(), -1);
    EXPECT_TRUE(eventLog().contains("cmbC_Change 5"));
}

TEST_F(RealWidgets, AComboShowsItsListAddedAtOnceOrItemByItem)
{
    auto& f = shown();
    auto* combo = qobject_cast<QComboBox*>(f.cmbC.widget());
    ASSERT_NE(combo, nullptr);
    // Reads the entries in the order the real combo holds them, so the checks see the widget and
    // not the adapter's list.
    const auto shownItems = [&] {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    };
    f.cmbC.Clear();
    EXPECT_EQ(combo->count(), 0);
    // A batch is sorted as text, not as numbers, so "30", "4", "100" come out as "100", "30", "4".
    // "apple" and "Apple" keep the order they were given in.
    f.cmbC.AddItems({"30", "4", "100", "apple", "Apple"});
    EXPECT_EQ(shownItems(), QStringList({"100", "30", "4", "apple", "Apple"}));
    // A single AddItem goes to its sorted place, here between "30" and "4".
    f.cmbC.AddItem("35");
    EXPECT_EQ(shownItems(), QStringList({"100", "30", "35", "4", "apple", "Apple"}));
    // With "35" current at index 2, adding "0" sorts it first. The current index moves to 3 so
    // that "35" stays current, and the edit still shows "35".
    f.cmbC.setListIndex(2);
    EXPECT_EQ(combo->currentIndex(), 2);
    f.cmbC.AddItems({"0"});
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(combo->lineEdit()->text(), "35");
    // the drop-down's items are picked, never edited in place
    EXPECT_FALSE(combo->model()->flags(combo->model()->index(0, 0)) & Qt::ItemIsEditable);
    // Index 0 is now "0", so removing it brings back the list as it was before that add.
    f.cmbC.RemoveItem(0);
    EXPECT_EQ(shownItems(), QStringList({"100", "30", "35", "4", "apple", "Apple"}));
}

// A combo's drop-down list is as wide as its longest entry, so a long name shows whole
// below a box sized for short codes; an entry wider than the screen gets the screen.
TEST_F(RealWidgets, AComboListIsAsWideAsItsLongestEntryWithinTheScreen)
{
    auto& f = shown();
    auto* combo = qobject_cast<QComboBox*>(f.cmbC.widget());
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* list = combo->view();
    // The available geometry is taken before the popups open, as the bound the long entry's popup
    // must stay within.
    const QRect screen = combo->screen()->availableGeometry();
    const QString name = QStringLiteral("SRI MANJUNATHA BUILDERS AND DEVELOPERS");
    f.cmbC.AddItem(name);
    combo->showPopup();
    ASSERT_TRUE(list->isVisible());
    const QModelIndex item = combo->model()->index(combo->findText(name), 0);
    QStyleOptionViewItem option;
    option.initFrom(list);
    // The room is the viewport's width. It must hold both the bare text advance and the delegate's
    // size hint, which adds the item's padding, so the name is never elided.
    const int room = list->viewport()->width();
    EXPECT_GE(room, QFontMetrics(combo->font()).horizontalAdvance(name));
    EXPECT_GE(room, list->itemDelegate()->sizeHint(option, item).width());
    EXPECT_GT(list->window()->width(), combo->width());
    combo->hidePopup();

    // 400 'W's are far wider than the screen, so the popup is capped at the available width but
    // must still take at least 90% of it.
    f.cmbC.AddItem(QString(400, QLatin1Char('W')));
    combo->showPopup();
    ASSERT_TRUE(list->isVisible());
    EXPECT_LE(list->window()->width(), screen.width());
    EXPECT_GE(list->window()->width(), screen.width() * 9 / 10);
    combo->hidePopup();
}

TEST_F(RealWidgets, CodeChangesShowInTheWidgetsWithoutRaisingUserEvents)
{
    auto& f = shown();
    // Each line sets a property from code. The exact log allows only Change for the text, Click
    // for the list index (the entry at index 1 is "120") and ItemCheck for the mark. Hiding the
    // box and renaming the button add no events.
    f.txtB.setText("from code");
    f.cmbC.setListIndex(1);
    f.lst.setSelected(2, true);
    f.txtB.setVisible(false);
    f.cmdOK.setCaption("&Save");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.txtB.widget())->text(), "from code");
    EXPECT_EQ(qobject_cast<QComboBox*>(f.cmbC.widget())->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<QListWidget*>(f.lst.widget())->item(2)->checkState(), Qt::Checked);
    EXPECT_FALSE(f.txtB.widget()->isVisible());
    EXPECT_EQ(qobject_cast<QPushButton*>(f.cmdOK.widget())->text(), "&Save");
    EXPECT_EQ(eventLog(), QStringList({"txtB_Change from code", "cmbC_Click 120", "lst_ItemCheck 2"}));
}

// A label is as wide as its caption needs, in its font, whatever captions came before;
// each caption set raises Change, the same one again too.
TEST_F(RealWidgets, ALabelFitsEachCaptionSetAndRaisesChangeEachTime)
{
    auto& f = shown();
    ui::Label& l = f.lbl;
    auto* w = qobject_cast<QLabel*>(l.widget());
    ASSERT_TRUE(w);
    int changes = 0;
    l.Change = [&] { ++changes; };
    // The label's designed width in pixels. A caption narrower than this leaves the label at this
    // width and never shrinks it below.
    const int placed = toPixels(l.Width());
    const QString longer = QStringLiteral("A caption far wider than the label is placed");
    // The pixel width a caption needs: its text advance in the label's current font plus one. The
    // font is read when called, so a step after the bold switch is measured in bold.
    const auto needs = [&](const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text) + 1; };
    struct Step {
        const char* what;
        std::function<void()> run;
        QString shown;
        bool wide;
    };
    // Seven steps, one of which only switches to bold. The other six each set a caption, and each
    // raises Change, including the repeat of the same caption and the empty one. That gives the
    // count of 6 below.
    const Step steps[] = {
        {"a long caption widens it", [&] { l.setCaption(longer); }, longer, true},
        {"a short one takes it back", [&] { l.setCaption(QStringLiteral("Due")); }, "Due", false},
        {"the long one again", [&] { l.setCaption(longer); }, longer, true},
        {"the same caption again", [&] { l.setCaption(longer); }, longer, true},
        {"bold widens it further", [&] { l.setFontBold(true); }, longer, true},
        {"emptied", [&] { l.setCaption(QString()); }, "", false},
        {"set again in bold", [&] { l.setCaption(longer); }, longer, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(w->text(), s.shown);
        EXPECT_EQ(w->width(), s.wide ? needs(s.shown) : placed);
    }
    EXPECT_EQ(changes, 6);
    // the access key's buddy follows UseMnemonic
    l.setCaption(QStringLiteral("&Net"));
    // With an access key in the caption, the label's buddy is its parent widget while UseMnemonic
    // is on and none while it is off. Switching it back on restores the buddy.
    EXPECT_EQ(w->buddy(), w->parentWidget());
    l.setUseMnemonic(false);
    EXPECT_EQ(w->buddy(), nullptr);
    l.setUseMnemonic(true);
    EXPECT_EQ(w->buddy(), w->parentWidget());
}

TEST_F(RealWidgets, AButtonFitsEachCaptionSet)
{
    auto& f = shown();
    auto* b = qobject_cast<QPushButton*>(f.cmdOther.widget());
    ASSERT_TRUE(b);
    const int placed = toPixels(f.cmdOther.Width());
    const QString longer = QStringLiteral("A caption far wider than the button is placed");
    // A caption's width is its text advance plus 6 px.
    const int wide = QFontMetrics(b->font()).horizontalAdvance(longer) + 6;
    // Guards the table: if the long caption were not wider than the placed width, the wide rows
    // would prove nothing.
    ASSERT_GT(wide, placed);
    const struct {
        QString caption;
        int width;
    } steps[] = {{longer, wide}, {longer, wide}, {QStringLiteral("&Save"), placed}, {longer, wide}};
    for (const auto& s : steps) {
        f.cmdOther.setCaption(s.caption);
        EXPECT_EQ(b->text(), s.caption);
        EXPECT_EQ(b->width(), s.width);
    }
}

// An emptied date picker shows blank; stepping and typing start from today, and the
// calendar opens on it, leaving the value empty until a day is picked.
TEST_F(RealWidgets, AnEmptyDatePickerStartsFromToday)
{
    const QDate today(2026, 3, 7);
    // The runtime's clock is fixed, so "today" below is this date and not the machine's.
    runtime.setNow(QDateTime(today, QTime(10, 0)));
    const struct {
        const char* name;
        std::function<void(QDateEdit*)> act;
        QDate value;
    } cases[] = {
        {"Up", [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_Up); }, today},
        {"Down", [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_Down); }, today},
        {"Up twice", [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_Up); QTest::keyClick(d, Qt::Key_Up); },
         today.addDays(1)},
        {"a whole date typed", [](QDateEdit* d) { QTest::keyClicks(d, "15 December 2026"); }, QDate(2026, 12, 15)},
        {"a day typed", [](QDateEdit* d) { QTest::keyClicks(d, "21"); }, QDate(2026, 3, 21)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = shown();
        // The picker is emptied before each case. resetForms after each case means the next one
        // begins with a newly shown form.
        f.dtp.setValue(std::nullopt);
        auto* d = qobject_cast<QDateEdit*>(f.dtp.widget());
        ASSERT_NE(d, nullptr);
        d->setFocus();
        c.act(d);
        EXPECT_EQ(f.dtp.Value(), std::optional<QDate>(c.value));
        EXPECT_EQ(d->date(), c.value);
        resetForms();
    }

    auto& f = shown();
    f.dtp.setValue(std::nullopt);
    eventLog().clear();
    auto* d = qobject_cast<QDateEdit*>(f.dtp.widget());
    d->setFocus();
    QCalendarWidget* calendar = d->calendarWidget();
    // A point 4 px from the right edge at mid-height, where the picker's drop-down button lies.
    const QPoint arrow(d->width() - 4, d->height() / 2);
    QTest::mouseClick(d, Qt::LeftButton, {}, arrow);
    ASSERT_TRUE(calendar->isVisible());
    // The calendar opens on today's page with today selected, yet the value stays empty. Esc
    // closes it with no Change, and Text is still blank.
    EXPECT_EQ(calendar->selectedDate(), today);
    EXPECT_EQ(calendar->yearShown(), 2026);
    EXPECT_EQ(calendar->monthShown(), 3);
    EXPECT_FALSE(f.dtp.Value().has_value());
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_FALSE(f.dtp.Value().has_value());
    EXPECT_EQ(f.dtp.Text(), "");
    EXPECT_TRUE(eventLog().filter("dtp_Change").isEmpty());
    // opened again, a day picked from today's page is the value
    QTest::mouseClick(d, Qt::LeftButton, {}, arrow);
    // The day grid is the table view inside the calendar. Right moves from today to the next day,
    // and Return picks that day and closes the popup.
    QWidget* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(f.dtp.Value(), std::optional<QDate>(today.addDays(1)));
}

// At the desktop too, a key that begins no date leaves an empty picker blank, a date
// is typed with or without its separators, and Esc before the focus leaves brings the
// blank back without pressing the form's cancel button.
TEST_F(RealWidgets, AnEmptyDatePickerStaysBlankUntilADateIsTyped)
{
    const QDate today(2026, 3, 7);
    runtime.setNow(QDateTime(today, QTime(10, 0)));
    const struct {
        const char* name;
        std::function<void(QDateEdit*)> act;
        // std::nullopt means the picker must still be blank after the keys.
        std::optional<QDate> value;
    } cases[] = {
        {"a space", [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_Space); }, std::nullopt},
        {"letters", [](QDateEdit* d) { QTest::keyClicks(d, "aZ"); }, std::nullopt},
        {"a digit, then Esc", [](QDateEdit* d) { QTest::keyClicks(d, "2"); QTest::keyClick(d, Qt::Key_Escape); },
         std::nullopt},
        {"stepped, then Esc", [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_Up); QTest::keyClick(d, Qt::Key_Escape); },
         std::nullopt},
        {"a date typed with spaces", [](QDateEdit* d) { QTest::keyClicks(d, "5 December 2025"); }, QDate(2025, 12, 5)},
        {"a date typed without", [](QDateEdit* d) { QTest::keyClicks(d, "15December2024"); }, QDate(2024, 12, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = shown();
        f.dtp.setValue(std::nullopt);
        eventLog().clear();
        auto* d = qobject_cast<QDateEdit*>(f.dtp.widget());
        ASSERT_NE(d, nullptr);
        d->setFocus();
        c.act(d);
        EXPECT_EQ(f.dtp.Value(), c.value);
        // The shown text must be the date in "dd MMMM yyyy" form (for example "05 December 2025"),
        // or empty while blank.
        EXPECT_EQ(d->text().trimmed(), c.value ? c.value->toString("dd MMMM yyyy") : QString());
        EXPECT_FALSE(eventLog().contains("cmdCancel_Click"));
        resetForms();
    }
}

// ---- the main window and the desktop runtime ----------------------------------------

namespace {

// A main window form. Its handlers only log. activations counts Form_Activate, and lastMode keeps
// the mode of the last QueryUnload.
class MDIProbe : public MDIForm {
public:
    MDIProbe() : MDIForm("MDIMain")
    {
        Toolbar1.ButtonClick = [](int i) { note("Toolbar1_ButtonClick " + QString::number(i)); };
        mnuExit.Click = [] { note("mnuExit_Click"); };
        mnuPopW.Click = [] { note("mnuPopW_Click"); };
    }
    Toolbar Toolbar1;
    StatusBar sb1;
    Menu mnuUsers, mnuExit, mnuPop, mnuPopW;
    int activations = 0;
    int lastMode = -1;

    void Form_Activate() override
    {
        ++activations;
        note("MDIForm_Activate");
    }
    void Form_MouseUp(int button, int, float, float) override
    {
        // A right-button release on the form opens the hidden mnuPop as a popup. The test reaches
        // this through the client area.
        if (button == vbRightButton)
            PopupMenu(mnuPop);
    }
    void Form_QueryUnload(int&, int mode) override { lastMode = mode; }

protected:
    void design() override
    {
        setCaption("Corvantis 2.0");
        build({{Toolbar1, "Toolbar1"}, {sb1, "sb1"}});
        // Button 1 and button 3 ("Exit") are separated by a separator at index 2. The status bar
        // gets a date panel (1) and a text panel (2).
        Toolbar1.addButton("New or existing projects.");
        Toolbar1.addSeparator();
        Toolbar1.addButton("Exit");
        sb1.addPanel(StatusBar::sbrDate);
        sb1.addPanel(StatusBar::sbrText);
        // Each row gives the menu, its name, its caption, then its parent, shortcut and flags.
        // mnuPop is Hidden, so it stays out of the menu bar but can still be popped up.
        buildMenus({
            {mnuUsers, "mnuUsers", "&Users"},
            {mnuExit, "mnuExit", "E&xit", &mnuUsers, "F4"},
            {mnuPop, "mnuPop", "Pop", nullptr, {}, Hidden},
            {mnuPopW, "mnuPopW", "&Works", &mnuPop, "Ctrl+F6"},
        });
    }
};

} // namespace

TEST_F(RealWidgets, TheMainWindowIsAFormWithMenusToolbarAndStatusBar)
{
    auto& m = form<MDIProbe>();
    m.Show();
    // Through the base type, Name returns the name passed to the MDIForm constructor.
    FormBase* caller = &m; // as a window keeps its opener
    EXPECT_EQ(caller->Name(), "MDIMain");
    auto* mw = qobject_cast<QMainWindow*>(m.widget());
    ASSERT_NE(mw, nullptr);

    // the toolbar's buttons count from 1; a separator has no action
    EXPECT_EQ(mw->findChild<QToolBar*>(), m.Toolbar1.widget());
    EXPECT_TRUE(m.Toolbar1.Buttons(2).separator());
    // Index 3 is "Exit", because the separator holds index 2.
    clickButton(m.Toolbar1, 3);
    EXPECT_EQ(eventLog().last(), "Toolbar1_ButtonClick 3");
    // Disabling button 1 through the adapter disables the first QAction. The separator also has an
    // action of its own, which makes three in all.
    m.Toolbar1.Buttons(1).setEnabled(false);
    QList<QAction*> actions = static_cast<QToolBar*>(m.Toolbar1.widget())->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_EQ(actions[2]->toolTip(), "Exit");
    // Triggering the real action raises the same ButtonClick 3 as the helper.
    actions[2]->trigger(); // the real button
    EXPECT_EQ(eventLog().last(), "Toolbar1_ButtonClick 3");

    // the status bar: the runtime's date, and texts set by the window
    EXPECT_EQ(mw->statusBar(), m.sb1.widget());
    // The date panel shows the test runtime's date, not the machine's.
    EXPECT_EQ(m.sb1.PanelText(1), "01/03/2009");
    m.sb1.setPanelText(2, "ADMIN");
    QStringList shown;
    for (QLabel* l : m.sb1.widget()->findChildren<QLabel*>())
        shown << l->text();
    EXPECT_TRUE(shown.contains("ADMIN"));

    // visible menus sit in the menu bar; the hidden one serves as a popup
    QStringList bar;
    // Only visible actions are read, so the hidden popup's menu must not appear among them.
    for (QAction* a : mw->menuBar()->actions())
        if (a->isVisible())
            bar << a->text();
    EXPECT_EQ(bar, QStringList({"&Users"}));
    // The shortcut is shown after a tab in the item's text.
    EXPECT_EQ(m.mnuExit.action()->text(), "E&xit\tF4");
    m.mnuExit.action()->trigger();
    EXPECT_EQ(eventLog().last(), "mnuExit_Click");

    // a right click on the empty client area opens the popup; the item runs
    runtime.choosePopup("mnuPopW");
    QTest::mouseClick(m.clientArea(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_EQ(eventLog().last(), "mnuPopW_Click");

    // the close box asks first
    mw->close();
    EXPECT_EQ(m.lastMode, vbFormControlMenu);
    EXPECT_FALSE(isLoaded<MDIProbe>());

    // loaded again, the bars are as designed
    EXPECT_EQ(m.Toolbar1.ButtonCount(), 3);
    EXPECT_TRUE(m.Toolbar1.Buttons(1).Enabled());
    EXPECT_EQ(m.sb1.PanelText(2), "");
    EXPECT_EQ(static_cast<QToolBar*>(m.Toolbar1.widget())->actions().size(), 3);
}

// A message box with a short prompt is still as wide as its title needs, with room
// for the title bar's icon and buttons, so the window manager shows the title whole.
TEST_F(RealWidgets, AMessageBoxIsWideEnoughForItsTitle)
{
    DesktopRuntime desktop;
    // The desktop runtime makes MsgBox show a real modal QMessageBox. The runtime in use before is
    // put back at the end.
    Runtime* previous = setRuntime(&desktop);
    for (const QString& title : {QStringLiteral("Corvantis"), QStringLiteral("Rate Analysis of the Project's Works")}) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        // The zero-delay timer fires inside the box's modal loop. It reads the width and accepts
        // the box, so MsgBox returns. If no box was active, width stays 0 and the check fails.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                box->accept();
            }
        });
        MsgBox(QStringLiteral("Saved.."), vbOKOnly, title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title is measured in bold, and 100 px more are required for the title bar's icon and
        // buttons.
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
    }
    setRuntime(previous);
}

namespace {
// A menu whose items share access keys, one of them disabled.
class frmMenus : public ui::Form {
public:
    frmMenus() : Form("frmMenus")
    {
        mnuMat.Click = [] { note("mnuMat_Click"); };
        mnuBil.Click = [] { note("mnuBil_Click"); };
        // M is the access key of both "&Measurements" (disabled) and "&Materials". The doubled &&
        // shows a literal ampersand and is not a key.
        buildMenus({
            {mnuRep, "mnuRep", "&Reports"},
            {mnuAbs, "mnuAbs", "&Abstract", &mnuRep, {}, Disabled},
            {mnuMes, "mnuMes", "&Measurements && Costs", &mnuRep, {}, Disabled},
            {mnuBil, "mnuBil", "&Bills", &mnuRep},
            {mnuMat, "mnuMat", "&Materials", &mnuRep},
        });
    }
    ui::Menu mnuRep, mnuAbs, mnuMes, mnuBil, mnuMat;
};
} // namespace

// An access key several items share moves the highlight from one to the next,
// disabled ones included and drawn highlighted; Enter chooses the highlighted item
// when it is enabled. The arrow keys reach and highlight disabled items too.
TEST_F(RealWidgets, MenuKeysReachEveryItemAndShowWhereTheyAre)
{
    auto& f = form<frmMenus>();
    f.Show();
    QMenu* menu = f.mnuRep.menu();
    ASSERT_NE(menu, nullptr);
    // An item counts as highlighted only if it is the menu's active action and a pixel 3 px inside
    // its left edge, at mid-height, has the palette's active Highlight colour. This proves it is
    // drawn highlighted, not just current.
    const auto highlighted = [&](ui::Menu& item) {
        // the middle of the item's left margin has the highlight's colour
        const QRect r = menu->actionGeometry(item.action());
        const QImage shot = menu->grab().toImage();
        return menu->activeAction() == item.action() &&
               shot.pixelColor(r.left() + 3, r.center().y()) == menu->palette().color(QPalette::Active, QPalette::Highlight);
    };
    menu->popup(QPoint(0, 0));
    (void)QTest::qWaitForWindowExposed(menu); // the checks below tell whether it shows
    eventLog().clear();
    // The first M lands on the disabled Measurements, so Return does nothing and the menu stays
    // open. Further M presses go to Materials and then round again.
    QTest::keyClick(menu, Qt::Key_M);
    EXPECT_TRUE(highlighted(f.mnuMes));
    QTest::keyClick(menu, Qt::Key_Return); // disabled: nothing
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(eventLog().isEmpty());
    QTest::keyClick(menu, Qt::Key_M);
    EXPECT_TRUE(highlighted(f.mnuMat));
    QTest::keyClick(menu, Qt::Key_M); // round again
    EXPECT_TRUE(highlighted(f.mnuMes));
    // Up reaches Abstract, also disabled. Two Downs pass Measurements and land on Bills.
    QTest::keyClick(menu, Qt::Key_Up);
    EXPECT_TRUE(highlighted(f.mnuAbs));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_TRUE(highlighted(f.mnuBil));
    QTest::keyClick(menu, Qt::Key_M);
    QTest::keyClick(menu, Qt::Key_M);
    // ASSERT, because the Return that follows would otherwise choose the wrong item.
    ASSERT_TRUE(highlighted(f.mnuMat));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(eventLog(), QStringList({"mnuMat_Click"}));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(RealWidgets, TheDesktopRuntimeRunsARealModalLoop)
{
    auto& opener = form<frmOpener>();
    DesktopRuntime desktop;
    // The desktop runtime runs a real modal loop, so click returns only after the dialog closes.
    // The previous runtime is restored right after.
    Runtime* previous = setRuntime(&desktop);
    opener.Show();
    eventLog().clear();
    bool typed = false;
    bool focusInBox = false;
    // the user types into the dialog and presses Enter once it is up
    QTimer::singleShot(0, [&] {
        auto* child = existing<frmChild>();
        // If the timer fires before the child is in its modal run, nothing is typed and typed
        // stays false, which fails the test.
        if (!child || !child->inModalRun())
            return;
        focusInBox = child->widget()->focusWidget() == child->txtPick.widget();
        QTest::keyClicks(child->txtPick.widget(), "W9");
        QTest::keyClick(child->txtPick.widget(), Qt::Key_Return);
        typed = true;
    });
    // a guard, so a broken loop fails rather than hangs
    QTimer::singleShot(10000, [] {
        if (auto* child = existing<frmChild>())
            child->Hide();
    });
    click(opener.cmdPick);
    setRuntime(previous);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(focusInBox); // the real focus is where the layer put it
    EXPECT_EQ(opener.picked, "W9");
    EXPECT_FALSE(isLoaded<frmChild>());
    // The opener's Activate, with the picked value already set, must come right before the code
    // after showModal resumes.
    const int activated = int(eventLog().indexOf("opener Form_Activate picked=W9"));
    ASSERT_GE(activated, 0);
    EXPECT_EQ(eventLog().indexOf("opener after showModal picked=W9"), activated + 1);
    // The child must not be left both modal and visible once the loop has ended.
    EXPECT_FALSE(form<frmChild>().widget()->isModal() && form<frmChild>().widget()->isVisible());
}

// Readable points in test failures.
static void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}

// A window comes back where it stood when it was put away, whichever way: its frame
// is put back there, not placed anew a frame's height lower at each showing. Where
// code moved or centred it while it was hidden, it shows there.
TEST_F(RealWidgets, AWindowComesBackWhereItStood)
{
    QPoint inModal;
    // While frmProbe is shown modally, this records its position and hides it, which ends the
    // modal run.
    runtime.onModal<frmProbe>([&](frmProbe& c) {
        inModal = c.widget()->pos();
        c.Hide();
    });
    const QPoint dragged(130, 90);
    const struct {
        const char* name;
        std::function<void(frmProbe&)> away;
        std::function<QPoint(frmProbe&)> back; // where it shows
        QPoint expected;
    } cases[] = {
        {"hidden and shown again", [](frmProbe& f) { f.Hide(); },
         [](frmProbe& f) { f.Show(); return f.widget()->pos(); }, dragged},
        {"unloaded and loaded again", [](frmProbe& f) { f.Unload(); },
         [](frmProbe&) { form<frmProbe>().Show(); return form<frmProbe>().widget()->pos(); }, dragged},
        {"shown modally after a modal run", [](frmProbe& f) { f.Hide(); f.showModal(); },
         [&](frmProbe& f) { f.showModal(); return inModal; }, dragged},
        {"moved by code while hidden", [](frmProbe& f) { f.Hide(); f.Move(toTwips(200), toTwips(150)); },
         [](frmProbe& f) { f.Show(); return f.widget()->pos(); }, QPoint(200, 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form<frmProbe>();
        f.Show();
        // the user drags it: the window system moves its frame
        f.widget()->windowHandle()->setFramePosition(dragged);
        QCoreApplication::processEvents();
        ASSERT_EQ(f.widget()->pos(), dragged);
        const QSize frame = f.widget()->frameGeometry().size();
        // Three rounds per case, so that a window placed a frame's height lower at each showing
        // would drift and fail.
        for (int round = 0; round < 3; ++round) {
            c.away(f);
            EXPECT_EQ(c.back(f), c.expected) << "round " << round;
            // Left and Top are in twips and must match the pixel position converted.
            EXPECT_EQ(f.Left(), toTwips(c.expected.x()));
            EXPECT_EQ(f.Top(), toTwips(c.expected.y()));
            EXPECT_EQ(f.widget()->frameGeometry().size(), frame);
        }
        resetForms();
    }

    // centred while hidden, its frame stands in the middle of the screen
    auto& f = form<frmProbe>();
    f.Show();
    f.Hide();
    // Centred while hidden, the frame's centre must be within 1 px of the screen's centre, to
    // allow for rounding.
    f.centre();
    f.Show();
    const QPoint off = f.widget()->frameGeometry().center() - f.widget()->screen()->geometry().center();
    EXPECT_LE(off.manhattanLength(), 1) << off.x() << ", " << off.y();
}

namespace {

// A list in which several items can be marked, as a user marks them.
class frmMarks : public ui::Form {
public:
    frmMarks() : Form("frmMarks") {}
    ui::ListBox lstM;
    ui::TextBox txtM;
    void Form_Load() override
    {
        // The five items are added on each load.
        for (const char* item : {"a", "b", "c", "d", "e"})
            lstM.AddItem(QString::fromLatin1(item));
    }

protected:
    void design() override
    {
        build({
            {lstM, "lstM", "", {120, 120, 2000, 1800}, 0, ui::MultiExtended},
            {txtM, "txtM", "", {120, 2040, 2000, 315}, 1},
        });
    }
};

// Joins the texts of the items the adapter holds as Selected, in list order. The tests compare
// this with the widget's own marks.
QString marked(const ui::ListBox& l)
{
    QString out;
    for (int i = 0; i < l.ListCount(); ++i)
        if (l.Selected(i))
            out += l.List(i);
    return out;
}

} // namespace

TEST_F(RealWidgets, AnExtendedListIsMarkedByCtrlAndShiftClicksAndByKeys)
{
    auto& f = form<frmMarks>();
    f.Show();
    auto* list = qobject_cast<QListWidget*>(f.lstM.widget());
    ASSERT_NE(list, nullptr);
    const auto clickItem = [&](int i, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(list->item(i)).center());
    };
    const auto shown = [&] {
        QString out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                out += list->item(i)->text();
        return out;
    };
    // Clicking b and then Shift-clicking d marks b to d. Ctrl-clicking c unmarks it and
    // Ctrl-clicking e marks it, giving "bde". A plain click on a leaves only a.
    clickItem(1);
    clickItem(3, Qt::ShiftModifier);
    EXPECT_EQ(marked(f.lstM), "bcd");
    clickItem(2, Qt::ControlModifier);
    clickItem(4, Qt::ControlModifier);
    EXPECT_EQ(marked(f.lstM), "bde");
    EXPECT_EQ(shown(), "bde");
    clickItem(0);
    EXPECT_EQ(marked(f.lstM), "a");
    // Shift+Down extends the marks from a to b, and Ctrl+A marks all five.
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(marked(f.lstM), "ab");
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(marked(f.lstM), "abcde");
    EXPECT_EQ(shown(), "abcde");
    // taking an item out keeps the others' marks
    f.lstM.RemoveItem(0);
    EXPECT_EQ(marked(f.lstM), "bcde");
    EXPECT_EQ(shown(), "bcde");
}

TEST_F(RealWidgets, TakingItemsOutOfAListKeepsTheOthersAsShown)
{
    auto& f = form<frmMarks>();
    f.Show();
    auto* list = qobject_cast<QListWidget*>(f.lstM.widget());
    ASSERT_NE(list, nullptr);
    const auto shown = [&] {
        QString texts, marks;
        for (int i = 0; i < list->count(); ++i) {
            texts += list->item(i)->text();
            if (list->item(i)->isSelected())
                marks += list->item(i)->text();
        }
        return texts + "/" + marks;
    };
    // Marks b and d. Removing c at index 2 shifts d to index 2, which must keep its mark.
    f.lstM.setSelected(1, true);
    f.lstM.setSelected(3, true);
    f.lstM.RemoveItem(2);
    EXPECT_EQ(shown(), "abde/bd");
    EXPECT_EQ(marked(f.lstM), "bd");
    f.lstM.RemoveItem(1);
    EXPECT_EQ(shown(), "ade/d");
    // Index 2 is then "e" and index 0 is "a", so only "d", still marked, remains.
    f.lstM.RemoveItem(2);
    f.lstM.RemoveItem(0);
    EXPECT_EQ(shown(), "d/d");
    EXPECT_EQ(f.lstM.ListCount(), 1);
}

namespace {

// Lists of each kind, filled from code.
class frmKinds : public ui::Form {
public:
    frmKinds() : Form("frmKinds") {}
    ui::ListBox lstPlain, lstMarks, lstChecks;

protected:
    void design() override
    {
        build({
            {lstPlain, "lstPlain", "", {120, 120, 2000, 1800}, 0, ui::Sorted},
            {lstMarks, "lstMarks", "", {2220, 120, 2000, 1800}, 1, ui::Sorted | ui::MultiExtended},
            {lstChecks, "lstChecks", "", {4320, 120, 2000, 1800}, 2, ui::Sorted | ui::CheckStyle},
        });
    }
};

} // namespace

TEST_F(RealWidgets, AListFilledAtOnceShowsItsItemsAndMarksAsHeld)
{
    auto& f = form<frmKinds>();
    f.Show();
    for (ui::ListBox* l : {&f.lstPlain, &f.lstMarks, &f.lstChecks}) {
        SCOPED_TRACE(l->Name().toStdString());
        auto* list = qobject_cast<QListWidget*>(l->widget());
        ASSERT_NE(list, nullptr);
        const auto shown = [&] {
            QString texts, marks, checks;
            for (int i = 0; i < list->count(); ++i) {
                texts += list->item(i)->text() + u' ';
                if (list->item(i)->isSelected())
                    marks += list->item(i)->text();
                if (list->item(i)->checkState() == Qt::Checked)
                    checks += list->item(i)->text();
            }
            return texts + u'/' + marks + u'/' + checks;
        };
        const bool checked = l == &f.lstChecks;
        // The item data 3, 1, 2 go with pear, Apple and fig and follow them into sorted order.
        // Nothing is marked or checked yet.
        l->AddItems({"pear", "Apple", "fig"}, {3, 1, 2});
        EXPECT_EQ(shown(), "Apple fig pear //");
        // ListIndex 2 is pear. The marked lists also mark Apple at index 0.
        l->setListIndex(2);
        if (l != &f.lstPlain)
            l->setSelected(0, true);
        // banana sorts in at index 1, so ListIndex moves to 3 and still points at pear, and
        // ItemData(1) is banana's 4.
        l->AddItems({"banana"}, {4});
        EXPECT_EQ(l->ListIndex(), 3);
        EXPECT_EQ(l->ItemData(1), 4);
        // In the plain list, the list index shows as the selection. The check list shows the list
        // index as its selection and its marks as checks. The extended list shows only its marks,
        // with no mark for pear.
        if (l == &f.lstPlain)
            EXPECT_EQ(shown(), "Apple banana fig pear /pear/");
        else if (checked)
            EXPECT_EQ(shown(), "Apple banana fig pear /pear/Apple");
        else
            EXPECT_EQ(shown(), "Apple banana fig pear /Apple/");
        // Clear empties the texts, marks and checks.
        l->Clear();
        EXPECT_EQ(shown(), "//");
    }
}
