/*
 * Drives forms through their user entry points (userChar, userKey, userClick and the list and
 * combo picks) after the checks a real user would meet. Those checks are that the form is loaded,
 * that the control can take the focus or be clicked, and that the item exists. A failed check ends
 * the test through TestRuntime::fail before the form is touched. The fixture installs the test
 * runtime for each test and puts the previous runtime back afterwards.
 */
#include "support/ui/UiTest.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

namespace {

// Every helper passes through here, so the control's form is loaded before anything is done to the
// control.
FormBase& formOf(Control& c)
{
    FormBase* f = c.Parent();
    if (!f)
        TestRuntime::fail(QStringLiteral("Control %1 belongs to no form").arg(c.Name()));
    f->Load();
    return *f;
}

QString nameOf(const Control& c)
{
    // Control array members read as Name(Index) in failure texts: a control named "Qty" with Index
    // 2 reads "Qty(2)".
    return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

void mustTakeFocus(Control& c)
{
    formOf(c);
    if (!c.focusable())
        TestRuntime::fail(QStringLiteral("%1 cannot be used: it is disabled, hidden or takes no focus").arg(nameOf(c)));
}

} // namespace

void focus(Control& c)
{
    mustTakeFocus(c);
    FormBase& f = formOf(c);
    // A control that already has the focus returns before setActiveControl, so its caret stays
    // where it is.
    if (f.ActiveControl() == &c)
        return;
    // The focus change may end up somewhere other than c, so the caret is placed only after
    // checking where it landed. For combo boxes, only those of Style 0 get a caret.
    f.setActiveControl(&c);
    // a click into a field leaves the caret after its text
    if (f.ActiveControl() == &c) {
        if (auto* t = dynamic_cast<TextBox*>(&c))
            t->setSelStart(int(t->Text().size()));
        else if (auto* cb = dynamic_cast<ComboBox*>(&c); cb && cb->Style() == 0)
            cb->setSelStart(int(cb->Text().size()));
    }
}

void type(Control& c, const QString& text)
{
    focus(c);
    typeHere(formOf(c), text);
}

void retype(Control& c, const QString& text)
{
    focus(c);
    // Selecting the whole text first makes the typed characters replace it instead of adding to
    // it.
    if (auto* t = dynamic_cast<TextBox*>(&c))
        t->selectAll();
    else if (auto* cb = dynamic_cast<ComboBox*>(&c)) {
        cb->setSelStart(0);
        cb->setSelLength(int(cb->Text().size()));
    }
    typeHere(formOf(c), text);
}

void typeHere(FormBase& f, const QString& text)
{
    // Each UTF-16 unit becomes one userChar, so "\b", "\r", "\x1b" and "\t" reach the form's key
    // handling like any other typed key.
    for (QChar ch : text)
        f.userChar(ch.unicode());
}

void click(Control& c)
{
    formOf(c);
    // Buttons, check boxes and option buttons must be able to take the focus. Menus need only be
    // reachable. Text boxes get the focus and their Click handler. Combo, list and date controls
    // only get the focus, because picks go through choose and pickDate. Anything else needs only
    // to be visible and enabled.
    if (dynamic_cast<CommandButton*>(&c) || dynamic_cast<CheckBox*>(&c) || dynamic_cast<OptionButton*>(&c)) {
        mustTakeFocus(c);
        c.userClick();
    } else if (auto* m = dynamic_cast<Menu*>(&c)) {
        if (!m->reachable())
            TestRuntime::fail(QStringLiteral("Menu item %1 cannot be chosen (disabled or hidden)").arg(nameOf(c)));
        m->userClick();
    } else if (auto* t = dynamic_cast<TextBox*>(&c)) {
        focus(c);
        dispatch(t->Parent(), t->Click);
    } else if (dynamic_cast<ComboBox*>(&c) || dynamic_cast<ListBox*>(&c) || dynamic_cast<DatePicker*>(&c)) {
        focus(c);
    } else {
        if (!c.Visible() || !c.Enabled())
            TestRuntime::fail(QStringLiteral("%1 cannot be clicked: it is disabled or hidden").arg(nameOf(c)));
        c.userClick();
    }
}

void dblClick(Control& c)
{
    formOf(c);
    const Event* e = nullptr;
    // These five kinds raise DblClick only when a handler is set, and only text and combo boxes
    // take the focus first. Any other control gets two clicks instead.
    if (auto* t = dynamic_cast<TextBox*>(&c)) {
        focus(c);
        e = &t->DblClick;
    } else if (auto* l = dynamic_cast<Label*>(&c)) {
        e = &l->DblClick;
    } else if (auto* p = dynamic_cast<PictureBox*>(&c)) {
        e = &p->DblClick;
    } else if (auto* fr = dynamic_cast<Frame*>(&c)) {
        e = &fr->DblClick;
    } else if (auto* cb = dynamic_cast<ComboBox*>(&c)) {
        focus(c);
        e = &cb->DblClick;
    } else {
        click(c);
        click(c);
        return;
    }
    if (*e)
        dispatch(c.Parent(), *e);
}

void choose(ComboBox& c, int index)
{
    mustTakeFocus(c);
    if (index < 0 || index >= c.ListCount())
        TestRuntime::fail(QStringLiteral("%1 has no item %2").arg(nameOf(c)).arg(index));
    focus(c);
    // A locked combo box takes the focus but gets no pick, so no Click is raised.
    if (c.Locked())
        return;
    c.userDropDown();
    c.userPick(index);
}

void choose(ComboBox& c, const QString& itemText)
{
    int found = -1;
    // Picks the first item equal to itemText, compared exactly.
    for (int i = 0; i < c.ListCount() && found < 0; ++i)
        if (c.List(i) == itemText)
            found = i;
    if (found < 0)
        TestRuntime::fail(QStringLiteral("%1 lists no item \"%2\"").arg(nameOf(c), itemText));
    choose(c, found);
}

void choose(ListBox& c, int index, int shift)
{
    mustTakeFocus(c);
    if (index < 0 || index >= c.ListCount())
        TestRuntime::fail(QStringLiteral("%1 has no item %2").arg(nameOf(c)).arg(index));
    c.userClickItem(index, shift);
}

void choose(ListBox& c, const QString& itemText, int shift)
{
    for (int i = 0; i < c.ListCount(); ++i)
        if (c.List(i) == itemText) {
            choose(c, i, shift);
            return;
        }
    TestRuntime::fail(QStringLiteral("%1 lists no item \"%2\"").arg(nameOf(c), itemText));
}

void check(ListBox& c, int index)
{
    mustTakeFocus(c);
    if (index < 0 || index >= c.ListCount())
        TestRuntime::fail(QStringLiteral("%1 has no item %2").arg(nameOf(c)).arg(index));
    c.userCheckItem(index);
}

void dblClick(ListBox& c, int index)
{
    mustTakeFocus(c);
    if (index < 0 || index >= c.ListCount())
        TestRuntime::fail(QStringLiteral("%1 has no item %2").arg(nameOf(c)).arg(index));
    c.userDblClickItem(index);
}

void pickDate(DatePicker& c, std::optional<QDate> date)
{
    focus(c);
    c.userSetValue(date);
}

void leave(Control& c)
{
    FormBase& f = formOf(c);
    if (f.ActiveControl() != &c)
        focus(c);
    // If focus() could not land here, there is nothing to leave.
    if (f.ActiveControl() != &c)
        return;
    // Where Tab has somewhere to go, the focus staying here is the field's own doing
    // (its LostFocus put it back), and leaving again would raise LostFocus twice.
    bool elsewhere = false;
    // elsewhere becomes true if any other control could receive the focus through Tab.
    for (Control* other : f.controls())
        elsewhere = elsewhere || (other != &c && other->focusable() && other->TabStop());
    f.userKey(vbKeyTab, 0);
    if (!elsewhere && f.ActiveControl() == &c)
        f.setActiveControl(nullptr); // nowhere else to go: the focus just leaves
}

void pressKey(FormBase& f, int keyCode, int shift)
{
    f.Load();
    f.userKey(keyCode, shift);
}

void pressKey(Control& c, int keyCode, int shift)
{
    focus(c);
    formOf(c).userKey(keyCode, shift);
}

void closeBox(FormBase& f)
{
    f.userClose();
}

void clickButton(Toolbar& t, int index)
{
    formOf(t);
    // Buttons count from 1 to ButtonCount. Separators occupy a number but cannot be clicked.
    if (index < 1 || index > t.ButtonCount())
        TestRuntime::fail(QStringLiteral("%1 has no button %2").arg(nameOf(t)).arg(index));
    auto& b = t.Buttons(index);
    if (!b.Enabled() || !b.Visible() || b.separator())
        TestRuntime::fail(QStringLiteral("%1 button %2 cannot be clicked").arg(nameOf(t)).arg(index));
    t.userClickButton(index);
}

// ---- the fixture --------------------------------------------------------------------

UiTest::UiTest() = default;
UiTest::~UiTest() = default;

void UiTest::SetUp()
{
    // Keeps whatever runtime was installed, so TearDown can put it back.
    previous_ = setRuntime(&runtime);
    resetForms();
}

void UiTest::TearDown()
{
    resetForms();
    // Widgets scheduled with deleteLater are destroyed now, before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setRuntime(previous_);
    // The script check is skipped after a failure, where the unused rest of the script would only
    // repeat that failure.
    if (!HasFailure()) {
        EXPECT_TRUE(runtime.scriptUsedUp()) << "The script was not used up: "
                                            << runtime.pendingScript().join(", ").toStdString();
    }
}

} // namespace ui
