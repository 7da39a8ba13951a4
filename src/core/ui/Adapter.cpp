// The desktop adapter: event filters on the real widgets turn the user's keys,
// clicks and focus moves into the same layer calls the test helpers make, so the
// event rules hold whatever drives a form. Qt's own editing, default buttons and
// focus chain are kept out of the way.
#include "core/ui/Controls.h"
#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>

namespace ui::detail {

namespace {

// Counts nested QtEventScope objects, so it is above 0 while Qt is delivering an event or signal
// to the layer; disposeWidget reads it to choose deleteLater over delete, so a widget is never
// destroyed under its own event.
int g_qtDepth = 0;
bool g_popup = false;
// Dynamic property names that tie a widget back to its Control or FormBase as a raw pointer;
// controlOf and formOf read them, and disposeWidget clears the control one.
const char* const kControlProp = "corvantisControl";
const char* const kFormProp = "corvantisForm";

// Walks up from the widget an event hit to the first one marked with a control, so a child such as
// a combo's line edit or a list's viewport counts as its control. The walk stops at a form mark or
// a top-level window, so a widget of the form itself or of another window gives no control.
Control* controlOf(QObject* o)
{
    for (; o; o = o->parent()) {
        const QVariant v = o->property(kControlProp);
        if (v.isValid())
            return static_cast<Control*>(v.value<void*>());
        if (o->property(kFormProp).isValid())
            return nullptr;
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            return nullptr;
    }
    return nullptr;
}

FormBase* formOf(QObject* o)
{
    for (; o; o = o->parent()) {
        const QVariant v = o->property(kFormProp);
        if (v.isValid())
            return static_cast<FormBase*>(v.value<void*>());
    }
    return nullptr;
}

int buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// A move has no single button, so it reports every button held, combined into one mask; left and
// right held give vbLeftButton | vbRightButton.
int buttonsOf(Qt::MouseButtons b)
{
    int out = 0;
    if (b & Qt::LeftButton)
        out |= vbLeftButton;
    if (b & Qt::RightButton)
        out |= vbRightButton;
    if (b & Qt::MiddleButton)
        out |= vbMiddleButton;
    return out;
}

// A date picker keeps its own typing; only Return, Escape and Tab, checked before the routing test
// in handleKey, reach the layer from it.
bool routesKeys(Control* c)
{
    return !dynamic_cast<DatePicker*>(c);
}

// A lone modifier is never passed on; its state reaches the layer with the next key through
// shiftOfQtModifiers.
bool isModifierKey(int k)
{
    return k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
           k == Qt::Key_AltGr || k == Qt::Key_CapsLock || k == Qt::Key_NumLock;
}

// Returns true when the layer has taken the key, so Qt never sees it, or false to leave it to the
// widget; the order of the checks decides which keys stay with Qt.
bool handleKey(FormBase& f, Control* c, QKeyEvent* ke)
{
    const int qk = ke->key();
    const Qt::KeyboardModifiers mods = ke->modifiers();
    int shift = shiftOfQtModifiers(int(mods));
    if (isModifierKey(qk))
        return false;
    // Tab always goes to the layer, so the form's tab order and not Qt's focus chain moves the
    // focus; Backtab becomes Tab with the shift bit added, whatever modifiers Qt reports.
    if (qk == Qt::Key_Tab || qk == Qt::Key_Backtab) {
        f.userKey(vbKeyTab, qk == Qt::Key_Backtab ? (shift | vbShiftMask) : shift);
        return true;
    }
    // clipboard and undo: Qt edits, the adapter's signals bring the text back; a
    // list box has no text, and Ctrl+A marks its items through the layer
    if ((mods & Qt::ControlModifier) && !(qk == Qt::Key_A && dynamic_cast<ListBox*>(c)) &&
        (qk == Qt::Key_C || qk == Qt::Key_V || qk == Qt::Key_X || qk == Qt::Key_Z || qk == Qt::Key_Y ||
         qk == Qt::Key_A || qk == Qt::Key_Insert))
        return false;
    // Shift+Insert and Shift+Delete, the other paste and cut keys, likewise stay with Qt.
    if ((mods & Qt::ShiftModifier) && (qk == Qt::Key_Insert || qk == Qt::Key_Delete))
        return false;
    // the key came to this widget, so the focus is here whatever the layer thought
    if (c && c != f.ActiveControl() && c->focusable())
        f.setActiveControl(c);
    const bool routes = !c || routesKeys(c);
    if (qk == Qt::Key_Return || qk == Qt::Key_Enter) {
        // Ctrl+Return reaches the layer only as a key with its shift state; plain Return and
        // Escape are typed characters, and both reach the layer even from a date picker.
        if (mods & Qt::ControlModifier)
            f.userKey(vbKeyReturn, shift);
        else
            f.userChar(vbKeyReturn);
        return true;
    }
    if (qk == Qt::Key_Escape) {
        f.userChar(vbKeyEscape);
        return true;
    }
    if (!routes) {
        // a date picker edits its own sections; only the form's keys come here
        return false;
    }
    if (qk == Qt::Key_Backspace) {
        f.userChar(vbKeyBack);
        return true;
    }
    const QString text = ke->text();
    // Printable text without Ctrl or Alt is typed one character at a time, so Shift+A arrives as
    // the single character 'A', and a text of several characters gives several calls.
    if (!(mods & (Qt::ControlModifier | Qt::AltModifier)) && !text.isEmpty() && text[0].isPrint()) {
        for (QChar ch : text)
            f.userChar(ch.unicode());
        return true;
    }
    // Other keys, such as arrows or function keys, go to the layer as key codes; a key with no
    // code is left to Qt.
    int code = keyCodeOfQtKey(qk);
    if (!code)
        return false;
    f.userKey(code, shift);
    // The layer has already seen these keys when false hands them to Qt as well.
    if (auto* t = dynamic_cast<TextBox*>(c); t && t->MultiLine() &&
        (code == vbKeyUp || code == vbKeyDown || code == vbKeyPageUp || code == vbKeyPageDown))
        return false; // Qt moves the caret between lines
    return true;
}

// Returns true only where Qt must not act on the event too, as for buttons and list items.
bool handleMouse(FormBase& f, Control* c, QObject* watched, QMouseEvent* me)
{
    const QEvent::Type t = me->type();
    // The layer's event kind: 0 press, 1 release, 2 move. Otherwise only a double click reaches
    // here, and it becomes 4; 3 is the click made below for the form.
    const int what = t == QEvent::MouseButtonPress ? 0 : t == QEvent::MouseButtonRelease ? 1
                   : t == QEvent::MouseMove ? 2 : 4;
    const int button = what == 2 ? buttonsOf(me->buttons()) : buttonOf(me->button());
    const int shift = shiftOfQtModifiers(int(me->modifiers()));
    auto* w = static_cast<QWidget*>(watched);
    // Pixel positions become twips. A left release still inside the client area also gives the
    // form a click, so a press dragged off and released outside gives none.
    if (!c) {
        // the form's own client area
        const float x = float(toTwips(int(me->position().x())));
        const float y = float(toTwips(int(me->position().y())));
        if (what == 4) {
            f.userMouse(4, button, shift, x, y);
            return false;
        }
        f.userMouse(what, button, shift, x, y);
        if (what == 1 && button == vbLeftButton && w->rect().contains(me->position().toPoint()))
            f.userMouse(3, button, shift, x, y);
        return false;
    }
    if (c->ownsMouse())
        return false;
    QWidget* cw = c->widget();
    // The event may hit a child of the control, such as a viewport, so its point is mapped into
    // the control's own widget first.
    const QPoint inControl = cw ? w->mapTo(cw, me->position().toPoint()) : me->position().toPoint();
    const float x = float(toTwips(inControl.x()));
    const float y = float(toTwips(inControl.y()));
    if (what <= 2)
        c->userMouse(what, button, shift, x, y);

    // A left release inside the button is its click, and each double click counts as one more
    // click, so two quick presses give two clicks. Swallowing press, release and double click
    // keeps Qt from pressing the widget as well.
    if (dynamic_cast<CommandButton*>(c) || dynamic_cast<CheckBox*>(c) || dynamic_cast<OptionButton*>(c)) {
        if (what == 1 && button == vbLeftButton && cw && cw->rect().contains(inControl))
            c->userClick();
        else if (what == 4 && button == vbLeftButton)
            c->userClick();
        return what != 2;
    }
    if (auto* list = dynamic_cast<ListBox*>(c)) {
        auto* lw = qobject_cast<QListWidget*>(cw);
        if (!lw)
            return true;
        const QPoint vp = w->mapTo(lw->viewport(), me->position().toPoint());
        const int row = lw->indexAt(vp).row();
        if (what == 0 && button == vbLeftButton && row >= 0) {
            // The check box column is taken as the style's indicator width plus 6 pixels; with
            // Style() 1, a press left of it toggles the item's check instead of selecting the row.
            const int box = lw->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
            if (list->Style() == 1 && vp.x() < box)
                list->userCheckItem(row);
            else
                list->userClickItem(row, shift);
        } else if (what == 4 && button == vbLeftButton && row >= 0) {
            list->userDblClickItem(row);
        }
        // Item presses are swallowed, so Qt's own selection never changes behind the layer's; a
        // press off every item gives row -1 and selects nothing.
        return what != 2;
    }
    if (auto* l = dynamic_cast<Label*>(c)) {
        if (what == 1 && button == vbLeftButton && cw && cw->rect().contains(inControl))
            l->userClick();
        else if (what == 4 && l->DblClick)
            dispatch(&f, l->DblClick);
        return what != 2;
    }
    if (auto* fr = dynamic_cast<Frame*>(c)) {
        if (what == 1 && button == vbLeftButton && cw && cw->rect().contains(inControl))
            fr->userClick();
        else if (what == 4 && fr->DblClick)
            dispatch(&f, fr->DblClick);
        return false;
    }
    if (auto* p = dynamic_cast<PictureBox*>(c)) {
        if (what == 1 && button == vbLeftButton && cw && cw->rect().contains(inControl))
            p->userClick();
        else if (what == 4 && p->DblClick)
            dispatch(&f, p->DblClick);
        return what != 2;
    }
    if (auto* t = dynamic_cast<TextBox*>(c); t && what == 4 && t->DblClick)
        dispatch(&f, t->DblClick);
    return false; // edit fields take their own clicks (the focus follows)
}

// The one shared filter that attachForm and attachControl install; it picks out the input events
// the layer handles and lets all others pass untouched.
class Adapter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        // The scope marks the layer as inside a Qt event while it runs, so a widget disposed
        // meanwhile is deleted later; a thrown error still counts the event as handled.
        QtEventScope scope;
        try {
            return handle(o, e);
        } catch (...) {
            // nothing may cross Qt's event loop; errors were shown by the dispatcher
            return true;
        }
    }

private:
    bool handle(QObject* o, QEvent* e)
    {
        // A control's events go to the form that is its Parent(). Otherwise the widget must carry
        // a form mark, and a form not yet loaded leaves every event to Qt.
        Control* c = controlOf(o);
        FormBase* f = c ? c->Parent() : formOf(o);
        if (!f || !f->loaded())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            return handleKey(*f, c, static_cast<QKeyEvent*>(e));
        case QEvent::Shortcut:
            // a label's access key: the form moves the focus by its tab order
            if (dynamic_cast<Label*>(c)) {
                f->labelAccessKey(*c);
                return true;
            }
            return false;
        // A release after a routed press is swallowed too, so a widget never sees a release whose
        // press it did not get.
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (isModifierKey(ke->key()))
                return false;
            // KeyUp ran with the press
            return !c || routesKeys(c);
        }
        case QEvent::FocusIn: {
            // Focus moved by the layer itself, while the control is syncing, is not fed back. Of
            // the other moves, only mouse and access-key focus change the active control, since
            // Tab already went through the layer.
            if (!c || c->syncing())
                return false;
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if ((r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason) && c->focusable() &&
                f->ActiveControl() != c)
                f->setActiveControl(c);
            return false;
        }
        default:
            // the form's mouse events come from its client area only: what the
            // client area lets through reaches the window again
            if (!c && o != f->clientArea())
                return false;
            return handleMouse(*f, c, o, static_cast<QMouseEvent*>(e));
        }
    }
};

Adapter& adapter()
{
    static Adapter* a = new Adapter; // lives for the run
    return *a;
}

// Runs a slot of ours: nothing may cross the event loop.
template <class Fn>
void guarded(Fn fn)
{
    QtEventScope scope;
    try {
        fn();
    } catch (...) {
    }
}

} // namespace

QtEventScope::QtEventScope() { ++g_qtDepth; }
QtEventScope::~QtEventScope() { --g_qtDepth; }
bool inQtEvent() { return g_qtDepth > 0; }
void setPopupActive(bool on) { g_popup = on; }
bool popupActive() { return g_popup; }

// Cuts every tie to the layer before the widget goes: the control mark, the filter and all signal
// connections, so no event or slot reaches a control that may be gone. Inside a Qt event, the
// deletion waits with deleteLater.
void disposeWidget(QWidget* w)
{
    if (!w)
        return;
    w->setProperty(kControlProp, QVariant());
    w->removeEventFilter(&adapter());
    QObject::disconnect(w, nullptr, nullptr, nullptr);
    w->hide();
    if (g_qtDepth > 0)
        w->deleteLater();
    else
        delete w;
}

// Marks both the window and its client area with the form and filters them; a widget already
// marked keeps its first form, so a second call adds nothing.
void attachForm(FormBase& f, QWidget* window)
{
    for (QWidget* w : {window, f.clientArea()}) {
        if (w->property(kFormProp).isValid())
            continue;
        w->setProperty(kFormProp, QVariant::fromValue<void*>(&f));
        w->installEventFilter(&adapter());
    }
}

void attachMenuAction(Menu&) {}

// Marks and filters the widget, then connects its user-edit signals to the control's user calls.
// Every slot returns early while the control is syncing, so the layer's own writes to the widget
// are not reported back as user edits.
void attachControl(Control& c, QWidget* w)
{
    w->setProperty(kControlProp, QVariant::fromValue<void*>(&c));
    w->installEventFilter(&adapter());
    Control* cp = &c;

    if (auto* t = dynamic_cast<TextBox*>(cp)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Gives the selection as start and length, or the caret position with length 0 when
            // nothing is selected; "abc" with the caret at the end gives 3, 0.
            auto sel = [e](int& start, int& len) {
                if (e->hasSelectedText()) {
                    start = e->selectionStart();
                    len = int(e->selectedText().size());
                } else {
                    start = e->cursorPosition();
                    len = 0;
                }
            };
            // textEdited fires only for the user's typing, not for text set by code.
            QObject::connect(e, &QLineEdit::textEdited, w, [t, e, sel](const QString& text) {
                if (t->syncing())
                    return;
                int s, l;
                sel(s, l);
                guarded([&] { t->userEdited(text, s, l); });
            });
            auto selected = [t, sel] {
                if (t->syncing())
                    return;
                int s, l;
                sel(s, l);
                t->userSelected(s, l);
            };
            QObject::connect(e, &QLineEdit::selectionChanged, w, selected);
            QObject::connect(e, &QLineEdit::cursorPositionChanged, w, selected);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            // Clicks land on the viewport, so it is filtered as well; textChanged also fires for
            // text set by code, which the syncing check drops.
            p->viewport()->installEventFilter(&adapter());
            auto sel = [p](int& start, int& len) {
                QTextCursor cur = p->textCursor();
                start = cur.selectionStart();
                len = cur.selectionEnd() - cur.selectionStart();
            };
            QObject::connect(p, &QPlainTextEdit::textChanged, w, [t, p, sel] {
                if (t->syncing())
                    return;
                int s, l;
                sel(s, l);
                guarded([&] { t->userEdited(p->toPlainText(), s, l); });
            });
            auto selected = [t, sel] {
                if (t->syncing())
                    return;
                int s, l;
                sel(s, l);
                t->userSelected(s, l);
            };
            QObject::connect(p, &QPlainTextEdit::selectionChanged, w, selected);
            QObject::connect(p, &QPlainTextEdit::cursorPositionChanged, w, selected);
        }
    } else if (auto* cb = dynamic_cast<ComboBox*>(cp)) {
        auto* q = qobject_cast<QComboBox*>(w);
        if (q) {
            QObject::connect(q, &QComboBox::activated, w, [cb](int index) {
                if (!cb->syncing())
                    guarded([&] { cb->userPick(index); });
            });
            if (QLineEdit* e = q->lineEdit()) {
                e->installEventFilter(&adapter());
                QObject::connect(e, &QLineEdit::textEdited, w, [cb, e](const QString& text) {
                    if (cb->syncing())
                        return;
                    int s = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
                    int l = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
                    guarded([&] { cb->userEdited(text, s, l); });
                });
                auto selected = [cb, e] {
                    if (cb->syncing())
                        return;
                    int s = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
                    int l = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
                    cb->userSelected(s, l);
                };
                QObject::connect(e, &QLineEdit::selectionChanged, w, selected);
                QObject::connect(e, &QLineEdit::cursorPositionChanged, w, selected);
            }
        }
    } else if (auto* lb = dynamic_cast<ListBox*>(cp)) {
        if (auto* l = qobject_cast<QListWidget*>(w))
            l->viewport()->installEventFilter(&adapter());
        (void)lb;
    } else if (auto* dp = dynamic_cast<DatePicker*>(cp)) {
        if (auto* d = qobject_cast<QDateEdit*>(w)) {
            // The date edit's inner line edit receives the keys, so it is filtered to route
            // Return, Escape and Tab.
            if (auto* e = d->findChild<QLineEdit*>())
                e->installEventFilter(&adapter());
            QObject::connect(d, &QDateEdit::dateChanged, w, [dp, d](QDate date) {
                if (dp->syncing())
                    return;
                std::optional<QDate> v;
                // The minimum date stands for no date: a date equal to it is reported as an empty
                // value.
                if (date != d->minimumDate())
                    v = date;
                guarded([&] { dp->userSetValue(v); });
            });
        }
    }

    // access keys (Alt + the underlined letter) press buttons through Qt
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // Mouse presses on buttons are already swallowed in handleMouse, so this signal carries
        // only presses that Qt makes itself.
        QObject::connect(b, &QAbstractButton::clicked, w, [cp] {
            if (!cp->syncing())
                guarded([&] { cp->userClick(); });
        });
    }
}

} // namespace ui::detail
