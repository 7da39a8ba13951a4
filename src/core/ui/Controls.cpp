/*
 * Implements the concrete controls over Qt widgets. Each control keeps its properties in plain
 * members: resetState restores defaults, applyDesign takes the design values, createWidget makes
 * the widget, and syncWidget and the push helpers copy state into it. User input comes through
 * userChar, userKey, userClick and the other user hooks, which change the model first and then
 * raise events in the order the Control header lists. Text and combo boxes share TextEditing's
 * caret and selection arithmetic, and list and combo boxes share ListItems. Timer, Menu and
 * CommonDialog work through the runtime or a QAction instead of a widget of their own.
 */
#include "core/ui/Controls.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace ui {

namespace {

// createWidget makes this the widget's minimum date and shows it as a blank special value, so an
// empty Value is displayed by setting this date.
const QDate kNullDate(1601, 1, 1); // shown blank: the date picker's empty value

[[noreturn]] void invalidCall()
{
    throw UiError(5, "Invalid procedure call or argument");
}

[[noreturn]] void invalidValue()
{
    throw UiError(380, "Invalid property value");
}

// "&User Name:" shows as "User Name:", "&&" as "&".
QString withoutMnemonic(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// Masks for a typed character: capitals and the listed punctuation give Shift. Every other
// character gets 0, including the line feed of Ctrl+Enter.
int shiftOfChar(int ch)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    if ((ch >= 'A' && ch <= 'Z') || (ch < 128 && ch > 32 && shifted.contains(QChar(ch))))
        return vbShiftMask;
    return 0;
}

// 1 and 2 give right and centered text. Every other value falls back to left, so a bad Alignment
// never throws here.
Qt::Alignment qtAlignment(int a)
{
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

int alignmentOfFlags(unsigned flags)
{
    return (flags & AlignRight) ? 1 : (flags & AlignCenter) ? 2 : 0;
}

// Multi-line text is kept with CR LF line ends; the widget shows LF.
QString toWidgetText(const QString& s)
{
    // Only CR LF pairs become LF. A lone CR is passed to the widget as it is.
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

// First collapses CR LF to LF so existing pairs are not doubled, then expands every LF. Example
// "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString fromWidgetText(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\n', QLatin1String("\r\n"));
    return t;
}

int toWidgetPos(const QString& text, int pos)
{
    // Each CR LF before the model position counts as one widget character. In "ab\r\ncd", model
    // position 5 (before 'd') has one pair to its left, so the widget position is 4.
    return pos - int(text.left(pos).count(QLatin1String("\r\n")));
}

int fromWidgetPos(const QString& text, int widgetPos)
{
    // Walks the model text and advances the widget count by one per character or per CR LF pair.
    // Widget position 4 in "ab\r\ncd" steps a, b, the pair, then c, and lands on model 5. A
    // position past the end stops at the text length.
    int model = 0, w = 0;
    while (w < widgetPos && model < text.size()) {
        if (text[model] == '\r' && model + 1 < text.size() && text[model + 1] == '\n')
            model += 2;
        else
            ++model;
        ++w;
    }
    return model;
}

} // namespace

// ---- Control ------------------------------------------------------------------

struct Control::State {
    // Set by bind; getters call Load on this form when its controls are gone.
    FormBase* form = nullptr;
    QString name;
    int index = -1;
    QPointer<QWidget> widget;
    std::optional<ControlSpec> design;
    Control* container = nullptr;
    bool enabled = true;
    bool visible = true;
    QString tip;
    QString tag;
    int tabIndex = 0;
    bool tabStop = true;
    int mousePointer = 0;
    std::optional<Color> fore;
    std::optional<Color> back;
    bool bold = false;
    double fontSize = 0;
    int left = 0, top = 0, width = 0, height = 0;
    // Counted up and down by SyncGuard; syncing() is true while it is above zero.
    int syncing = 0;
};

Control::Control() : st_(std::make_unique<State>()) {}

Control::~Control()
{
    if (QWidget* w = st_->widget)
        detail::disposeWidget(w);
}

Control::SyncGuard::SyncGuard(Control& c) : c(c) { ++c.st_->syncing; }
Control::SyncGuard::~SyncGuard() { --c.st_->syncing; }

const QString& Control::Name() const { return st_->name; }
int Control::Index() const { return st_->index; }
FormBase* Control::Parent() const { return st_->form; }
QWidget* Control::widget() const { return st_->widget; }
Control* Control::Container() const { return st_->container; }
const ControlSpec* Control::design() const { return st_->design ? &*st_->design : nullptr; }
bool Control::syncing() const { return st_->syncing > 0; }

void Control::ensureLoaded() const
{
    FormBase* f = st_->form;
    if (f && !f->controlsAlive() && !f->loading())
        f->Load();
}

QWidget* Control::parentWidget() const
{
    if (st_->container && st_->container->widget())
        return st_->container->widget();
    return st_->form ? st_->form->clientArea() : nullptr;
}

// Menus stay out of the form's control list and tab order. Others take the next tab index in
// registration order.
void Control::bind(FormBase& form, const QString& name)
{
    st_->form = &form;
    st_->name = name;
    if (!dynamic_cast<Menu*>(this)) {
        form.registerControl(*this);
        st_->tabIndex = int(form.controls().size()) - 1;
    }
}

void Control::setArrayIndex(int index)
{
    st_->index = index;
}

namespace {
void applyFont(QWidget* w, bool bold, double size)
{
    QFont f = w->font();
    f.setBold(bold);
    if (size > 0)
        f.setPointSizeF(size);
    w->setFont(f);
}

void applyCursor(QWidget* w, int pointer)
{
    switch (pointer) {
    case vbHourglass: case vbArrowHourglass: w->setCursor(Qt::WaitCursor); break;
    case vbCustom: w->setCursor(Qt::PointingHandCursor); break;
    case vbArrow: w->setCursor(Qt::ArrowCursor); break;
    case vbCrosshair: w->setCursor(Qt::CrossCursor); break;
    case vbIbeam: w->setCursor(Qt::IBeamCursor); break;
    case vbSizeAll: w->setCursor(Qt::SizeAllCursor); break;
    default: w->unsetCursor(); break;
    }
}
} // namespace

// Rebuilds the control from its design: the old widget is disposed, common and own state are reset
// and filled from the design, then the widget is made and synced under a guard.
void Control::createFrom(const ControlSpec& design, QWidget* parent)
{
    if (QWidget* old = st_->widget) {
        st_->widget = nullptr;
        detail::disposeWidget(old);
    }
    st_->design.emplace(design);
    st_->container = design.container;
    st_->enabled = !(design.flags & Disabled);
    st_->visible = !(design.flags & Hidden);
    st_->tip = design.tip;
    st_->tag.clear();
    if (design.tab >= 0)
        st_->tabIndex = design.tab;
    st_->tabStop = !(design.flags & NoTabStop);
    st_->mousePointer = 0;
    st_->fore.reset();
    st_->back.reset();
    st_->bold = false;
    st_->fontSize = 0;
    st_->left = design.rect.left;
    st_->top = design.rect.top;
    st_->width = design.rect.width;
    st_->height = design.rect.height;
    resetState();
    applyDesign(design);
    QWidget* w = createWidget(parent);
    st_->widget = w;
    if (w) {
        SyncGuard g(*this);
        w->setObjectName(st_->name);
        // With an empty design rect the widget keeps whatever geometry its parent or a layout
        // gives it.
        if (!design.rect.empty())
            w->setGeometry(toPixels(st_->left), toPixels(st_->top), toPixels(st_->width), toPixels(st_->height));
        w->setEnabled(st_->enabled);
        w->setToolTip(st_->tip);
        syncWidget();
        detail::attachControl(*this, w);
        w->setVisible(st_->visible);
    }
    onCommonChanged();
}

void Control::destroy()
{
    if (QWidget* w = st_->widget) {
        st_->widget = nullptr;
        detail::disposeWidget(w);
    }
    st_->design.reset();
    st_->enabled = true;
    st_->visible = true;
    st_->tip.clear();
    st_->tag.clear();
    st_->fore.reset();
    st_->back.reset();
    st_->bold = false;
    st_->fontSize = 0;
    resetState();
    onCommonChanged();
}

bool Control::enabledFlag() const { return st_->enabled; }
bool Control::visibleFlag() const { return st_->visible; }

bool Control::Enabled() const { ensureLoaded(); return st_->enabled; }

void Control::setEnabled(bool on)
{
    ensureLoaded();
    st_->enabled = on;
    if (QWidget* w = st_->widget) {
        SyncGuard g(*this);
        w->setEnabled(on);
    }
    onCommonChanged();
}

bool Control::Visible() const { ensureLoaded(); return st_->visible; }

void Control::setVisible(bool on)
{
    ensureLoaded();
    st_->visible = on;
    if (QWidget* w = st_->widget) {
        SyncGuard g(*this);
        w->setVisible(on);
    }
    onCommonChanged();
}

QString Control::ToolTipText() const { ensureLoaded(); return st_->tip; }

void Control::setToolTipText(const QString& tip)
{
    ensureLoaded();
    st_->tip = tip;
    if (QWidget* w = st_->widget)
        w->setToolTip(tip);
    onCommonChanged();
}

QString Control::Tag() const { ensureLoaded(); return st_->tag; }
void Control::setTag(const QString& tag) { ensureLoaded(); st_->tag = tag; }
int Control::TabIndex() const { ensureLoaded(); return st_->tabIndex; }
void Control::setTabIndex(int index) { ensureLoaded(); st_->tabIndex = index; }
bool Control::TabStop() const { ensureLoaded(); return st_->tabStop; }
void Control::setTabStop(bool on) { ensureLoaded(); st_->tabStop = on; }
int Control::MousePointer() const { ensureLoaded(); return st_->mousePointer; }

void Control::setMousePointer(int pointer)
{
    ensureLoaded();
    st_->mousePointer = pointer;
    if (QWidget* w = st_->widget)
        applyCursor(w, pointer);
}

Color Control::ForeColor() const
{
    ensureLoaded();
    return st_->fore.value_or(editLike() ? vbWindowText : vbButtonText);
}

void Control::setForeColor(Color c)
{
    ensureLoaded();
    st_->fore = c;
    if (QWidget* w = st_->widget) {
        QPalette pal = w->palette();
        const QColor q = toQColor(c);
        pal.setColor(QPalette::WindowText, q);
        pal.setColor(QPalette::Text, q);
        pal.setColor(QPalette::ButtonText, q);
        w->setPalette(pal);
    }
}

Color Control::BackColor() const
{
    ensureLoaded();
    return st_->back.value_or(editLike() ? vbWindowBackground : vbButtonFace);
}

void Control::setBackColor(Color c)
{
    ensureLoaded();
    st_->back = c;
    if (QWidget* w = st_->widget) {
        QPalette pal = w->palette();
        const QColor q = toQColor(c);
        if (editLike()) {
            pal.setColor(QPalette::Base, q);
        } else {
            pal.setColor(QPalette::Window, q);
            pal.setColor(QPalette::Button, q);
            w->setAutoFillBackground(true);
        }
        w->setPalette(pal);
    }
}

bool Control::FontBold() const { ensureLoaded(); return st_->bold; }

void Control::setFontBold(bool on)
{
    ensureLoaded();
    st_->bold = on;
    if (QWidget* w = st_->widget)
        applyFont(w, st_->bold, st_->fontSize);
}

double Control::FontSize() const
{
    ensureLoaded();
    if (st_->fontSize > 0)
        return st_->fontSize;
    return st_->widget ? st_->widget->font().pointSizeF() : 8.25;
}

void Control::setFontSize(double points)
{
    ensureLoaded();
    st_->fontSize = points;
    if (QWidget* w = st_->widget)
        applyFont(w, st_->bold, st_->fontSize);
}

int Control::Left() const { ensureLoaded(); return st_->left; }
int Control::Top() const { ensureLoaded(); return st_->top; }
int Control::Width() const { ensureLoaded(); return st_->width; }
int Control::Height() const { ensureLoaded(); return st_->height; }
void Control::setLeft(int v) { Move(v); }
void Control::setTop(int v) { ensureLoaded(); Move(st_->left, v); }
void Control::setWidth(int v) { ensureLoaded(); Move(st_->left, st_->top, v); }
void Control::setHeight(int v) { ensureLoaded(); Move(st_->left, st_->top, st_->width, v); }

void Control::Move(int left, int top, int width, int height)
{
    ensureLoaded();
    st_->left = left;
    if (top != -1)
        st_->top = top;
    if (width >= 0)
        st_->width = width;
    if (height >= 0)
        st_->height = height;
    // With a widget present the geometry is set straight from the twips, without growing for the
    // caption.
    if (QWidget* w = st_->widget)
        w->setGeometry(toPixels(st_->left), toPixels(st_->top), toPixels(st_->width), toPixels(st_->height));
}

bool Control::canFocus() const { return false; }

bool Control::focusable() const
{
    if (!canFocus() || !st_->form || !st_->form->controlsAlive())
        return false;
    for (const Control* c = this; c; c = c->st_->container)
        if (!c->st_->visible || !c->st_->enabled)
            return false;
    return true;
}

void Control::SetFocus()
{
    ensureLoaded();
    if (!focusable())
        invalidCall();
    st_->form->setActiveControl(this);
}

bool Control::hasFocus() const
{
    return st_->form && st_->form->ActiveControl() == this;
}

void Control::Refresh()
{
    if (QWidget* w = st_->widget)
        w->repaint();
}

void Control::ZOrder(int position)
{
    if (QWidget* w = st_->widget) {
        if (position == 0)
            w->raise();
        else
            w->lower();
    }
}

// Copies the handler first, because a handler that rebinds its own event would otherwise destroy
// itself mid-call.
void Control::raise(const Event& e)
{
    if (!e)
        return;
    Event h = e; // a handler may rebind its own event
    dispatch(st_->form, h);
}

void Control::raiseKeyPress(int& key)
{
    if (!KeyPress)
        return;
    KeyPressEvent h = KeyPress;
    dispatch(st_->form, [&] { h(key); });
}

void Control::raiseKey(const KeyEvent& e, int& keyCode, int shift)
{
    if (!e)
        return;
    KeyEvent h = e;
    dispatch(st_->form, [&] { h(keyCode, shift); });
}

// KeyDown, then KeyPress with the character, then KeyUp with the code recomputed from the original
// character.
void Control::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

void Control::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void Control::userClick() {}

void Control::userMouse(int what, int button, int shift, float x, float y)
{
    const MouseEvent* e = what == 0 ? &MouseDown : what == 1 ? &MouseUp : what == 2 ? &MouseMove : nullptr;
    if (!e || !*e)
        return;
    MouseEvent h = *e;
    dispatch(st_->form, [&] { h(button, shift, x, y); });
}

// ---- text editing ---------------------------------------------------------------

void TextEditing::clampSelection()
{
    // Pulls the selection back inside the text. With length 5, selStart 7 and selLength 3, the
    // result is selStart 5 and selLength 0. Edits start here because the text may have changed
    // since the selection was set.
    selStart_ = std::clamp(selStart_, 0, int(text_.size()));
    selLength_ = std::clamp(selLength_, 0, int(text_.size()) - selStart_);
}

void TextEditing::setSelStart(int start)
{
    touch();
    // A negative start is rejected. A start past the end clamps to the end, and the selection
    // always collapses to a caret.
    if (start < 0)
        invalidValue();
    selStart_ = std::min(start, int(text_.size()));
    selLength_ = 0;
    pushSelection();
}

void TextEditing::setSelLength(int length)
{
    touch();
    if (length < 0)
        invalidValue();
    // Clamped to what lies after SelStart. With a text of 10, SelStart 8 and a requested length 5,
    // the length becomes 2.
    selLength_ = std::min(length, int(text_.size()) - selStart_);
    pushSelection();
}

// Applies one typed character to the text and selection and reports whether the text changed.
// Backspace removes the selection, or the character before the caret, or a whole CR LF pair. Enter
// inserts CR LF only in multi-line mode. Other control characters and DEL change nothing.
bool TextEditing::applyChar(int ch, int maxLength, bool multiLine)
{
    clampSelection();
    if (ch == vbKeyBack) {
        if (selLength_ > 0) {
            text_.remove(selStart_, selLength_);
        } else if (selStart_ > 0) {
            int n = (selStart_ >= 2 && text_.mid(selStart_ - 2, 2) == QLatin1String("\r\n")) ? 2 : 1;
            text_.remove(selStart_ - n, n);
            selStart_ -= n;
        } else {
            return false;
        }
        selLength_ = 0;
        return true;
    }
    QString ins;
    if (ch == vbKeyReturn) {
        if (!multiLine)
            return false;
        ins = QStringLiteral("\r\n");
    } else if (ch < 32 || ch == 127) {
        return false;
    } else {
        ins = QString(QChar(char16_t(ch)));
    }
    // MaxLength counts the text after the selection is replaced. With max 5, "abcde" and 2
    // selected, the result is 5 - 2 + 1 = 4, so the key is accepted. A key that would pass the
    // limit beeps and changes nothing.
    if (maxLength > 0 && text_.size() - selLength_ + ins.size() > maxLength) {
        runtime().beep();
        return false;
    }
    text_.replace(selStart_, selLength_, ins);
    selStart_ += int(ins.size());
    selLength_ = 0;
    return true;
}

// Backward delete reuses the Backspace path with no length limit, since deleting never grows the
// text. Forward delete removes the selection, else the next character or a whole CR LF pair. At
// the end of the text it reports no change.
bool TextEditing::applyDelete(bool before)
{
    clampSelection();
    if (before)
        return applyChar(vbKeyBack, 0, false);
    if (selLength_ > 0) {
        text_.remove(selStart_, selLength_);
        selLength_ = 0;
        return true;
    }
    if (selStart_ >= text_.size())
        return false;
    int n = text_.mid(selStart_, 2) == QLatin1String("\r\n") ? 2 : 1;
    text_.remove(selStart_, n);
    return true;
}

namespace {
// Caret movement shared by the text box and the combo box's edit part.
bool moveCaret(QString const& text, int& selStart, int& selLength, int keyCode, int shift)
{
    const int len = int(text.size());
    const bool extend = shift & vbShiftMask;
    // The selection always runs rightward from selStart, so its far end is where Shift+Right grows
    // and Shift+Left shrinks. Returns false for any other key, so callers then skip pushSelection.
    int caretEnd = selStart + selLength;
    switch (keyCode) {
    case vbKeyLeft:
        if (extend) {
            // Shift+Left shrinks a selection from its right end. With none, it starts a
            // one-character selection to the left of the caret.
            if (selLength > 0)
                --selLength;
            else if (selStart > 0) {
                --selStart;
                selLength = 1;
            }
        } else {
            // Plain Left collapses a selection to its start. Without one it moves one left, never
            // below 0.
            selStart = selLength > 0 ? selStart : std::max(0, selStart - 1);
            selLength = 0;
        }
        return true;
    case vbKeyRight:
        if (extend) {
            if (caretEnd < len)
                ++selLength;
        } else {
            // Plain Right collapses a selection to its end. Without one it moves one right, never
            // past the text.
            selStart = selLength > 0 ? caretEnd : std::min(len, selStart + 1);
            selLength = 0;
        }
        return true;
    case vbKeyHome:
        if (extend) {
            // Shift+Home selects from 0 to the old far end. Shift+End selects from selStart to the
            // end of the text.
            selLength = caretEnd;
            selStart = 0;
        } else {
            selStart = 0;
            selLength = 0;
        }
        return true;
    case vbKeyEnd:
        if (extend)
            selLength = len - selStart;
        else {
            selStart = len;
            selLength = 0;
        }
        return true;
    default:
        return false;
    }
}
} // namespace

// ---- TextBox ----------------------------------------------------------------------

TextBox::TextBox() = default;
TextBox::~TextBox() = default;

// The defaults before a load: empty, unlimited length, editable, single-line, left-aligned, no
// scroll bars and no password character.
void TextBox::resetState()
{
    text_.clear();
    selStart_ = selLength_ = 0;
    maxLength_ = 0;
    locked_ = false;
    multiLine_ = false;
    alignment_ = 0;
    scroll_ = 0;
    passwordChar_.clear();
}

void TextBox::applyDesign(const ControlSpec& design)
{
    // The design caption is the box's starting text.
    text_ = design.caption;
    locked_ = design.flags & ui::Locked;
    multiLine_ = design.flags & ui::MultiLine;
    alignment_ = alignmentOfFlags(design.flags);
    if (design.flags & Password)
        passwordChar_ = QStringLiteral("*");
    // scroll_ keeps the horizontal scroll bar in bit 1 and the vertical one in bit 2.
    scroll_ = ((design.flags & HScroll) ? 1 : 0) | ((design.flags & VScroll) ? 2 : 0);
}

QWidget* TextBox::createWidget(QWidget* parent)
{
    // Multi-line boxes use QPlainTextEdit, where Tab moves the focus instead of inserting a tab. A
    // horizontal scroll bar turns word wrap off. Each scroll bar is either always shown or never
    // shown.
    if (multiLine_) {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        e->setLineWrapMode((scroll_ & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy((scroll_ & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy((scroll_ & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return e;
    }
    auto* e = new QLineEdit(parent);
    return e;
}

// Pushes Locked, password echo and alignment to a single-line edit. A multi-line edit gets only
// read-only. Then text and selection follow.
void TextBox::syncWidget()
{
    SyncGuard g(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->setReadOnly(locked_);
        e->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        e->setAlignment(qtAlignment(alignment_));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        p->setReadOnly(locked_);
    }
    pushText();
    pushSelection();
}

void TextBox::pushText()
{
    SyncGuard g(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        // Sets the text only when it differs, so an unchanged text does not reset the widget's
        // caret or emit an edit signal.
        if (e->text() != text_)
            e->setText(text_);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        // The multi-line widget holds LF text, so the comparison uses the converted form.
        const QString t = toWidgetText(text_);
        if (p->toPlainText() != t)
            p->setPlainText(t);
    }
}

void TextBox::pushSelection()
{
    SyncGuard g(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        if (selLength_ > 0)
            e->setSelection(selStart_, selLength_);
        else
            e->setCursorPosition(selStart_);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        QTextCursor c = p->textCursor();
        // Model positions count CR LF as two characters, so they are converted before placing the
        // cursor and its anchor.
        c.setPosition(toWidgetPos(text_, selStart_));
        if (selLength_ > 0)
            c.setPosition(toWidgetPos(text_, selStart_ + selLength_), QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

// Replaces the whole text, puts the caret at 0 and raises Change, even when the new text equals
// the old one.
void TextBox::setText(const QString& text)
{
    ensureLoaded();
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
    pushText();
    pushSelection();
    raise(Change);
}

int TextBox::MaxLength() const { ensureLoaded(); return maxLength_; }
// A negative length is stored as 0, which applyChar treats as no limit.
void TextBox::setMaxLength(int n) { ensureLoaded(); maxLength_ = std::max(0, n); }
bool TextBox::Locked() const { ensureLoaded(); return locked_; }

void TextBox::setLocked(bool on)
{
    ensureLoaded();
    locked_ = on;
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        e->setReadOnly(on);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        p->setReadOnly(on);
}

QString TextBox::PasswordChar() const { ensureLoaded(); return passwordChar_; }

void TextBox::setPasswordChar(const QString& ch)
{
    ensureLoaded();
    // Only the first character is kept. Any non-empty character switches a single-line widget to
    // Qt's own password echo.
    passwordChar_ = ch.left(1);
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        e->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

bool TextBox::MultiLine() const { ensureLoaded(); return multiLine_; }
int TextBox::Alignment() const { ensureLoaded(); return alignment_; }

void TextBox::setAlignment(int a)
{
    ensureLoaded();
    alignment_ = a;
    // Only a single-line widget shows the new alignment. A multi-line box stores it without
    // changing its display.
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        e->setAlignment(qtAlignment(a));
}

void TextBox::setSelText(const QString& text)
{
    ensureLoaded();
    clampSelection();
    // Replaces the selection and leaves the caret after the inserted text, then raises Change.
    // MaxLength and Locked are not checked on this path.
    text_.replace(selStart_, selLength_, text);
    selStart_ += int(text.size());
    selLength_ = 0;
    pushText();
    pushSelection();
    raise(Change);
}

// Selects the whole text without raising any event.
void TextBox::selectAll()
{
    ensureLoaded();
    selStart_ = 0;
    selLength_ = int(text_.size());
    pushSelection();
}

void TextBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // A KeyPress handler that sets the key to 0 discards it, and another code replaces it. A
    // locked box still raises all three key events but never edits. Change comes between KeyPress
    // and KeyUp, and only when the text really changed.
    if (key != 0 && !locked_ && applyChar(key, maxLength_, multiLine_)) {
        pushText();
        pushSelection();
        raise(Change);
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

void TextBox::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    // A KeyDown handler can cancel the key by setting the code to 0. It cannot redirect it,
    // because the original keyCode picks the action. Shift+Delete goes to moveCaret, which ignores
    // it.
    if (code != 0) {
        if (keyCode == vbKeyDelete && !(shift & vbShiftMask)) {
            if (!locked_ && applyDelete(false)) {
                pushText();
                pushSelection();
                raise(Change);
            }
        } else if (moveCaret(text_, selStart_, selLength_, keyCode, shift)) {
            pushSelection();
        }
    }
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void TextBox::userEdited(const QString& text, int selStart, int selLength)
{
    // Called after the user edited the widget directly. The multi-line LF text and positions are
    // turned back into CR LF form before Change is raised. No key events are raised here.
    text_ = multiLine_ ? fromWidgetText(text) : text;
    if (multiLine_) {
        selStart_ = fromWidgetPos(text_, selStart);
        selLength_ = fromWidgetPos(text_, selStart + selLength) - selStart_;
    } else {
        selStart_ = selStart;
        selLength_ = selLength;
    }
    clampSelection();
    raise(Change);
}

void TextBox::userSelected(int selStart, int selLength)
{
    // The widget's selection was moved by the user. The model follows without raising any event.
    if (multiLine_) {
        selStart_ = fromWidgetPos(text_, selStart);
        selLength_ = fromWidgetPos(text_, selStart + selLength) - selStart_;
    } else {
        selStart_ = selStart;
        selLength_ = selLength;
    }
    clampSelection();
}

// ---- Label --------------------------------------------------------------------------

Label::Label() = default;

// backStyle_ 1 is opaque and 0 transparent, as applyDesign sets from the Transparent flag.
void Label::resetState()
{
    caption_.clear();
    alignment_ = 0;
    wordWrap_ = false;
    backStyle_ = 1;
    autoSize_ = false;
}

void Label::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    alignment_ = alignmentOfFlags(design.flags);
    backStyle_ = (design.flags & Transparent) ? 0 : 1;
    autoSize_ = design.flags & AutoSize;
    // Design labels always wrap, whatever the flags say.
    wordWrap_ = true;
}

QWidget* Label::createWidget(QWidget* parent)
{
    return new QLabel(parent);
}

void Label::syncWidget()
{
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l)
        return;
    // Plain text shows any markup in a caption literally. Access-key ampersands are removed first,
    // because a QLabel would otherwise print them. AutoSize resizes the widget to its text after
    // each sync.
    l->setText(withoutMnemonic(caption_));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment((alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    l->setWordWrap(wordWrap_);
    if (autoSize_)
        l->adjustSize();
}

QString Label::Caption() const { ensureLoaded(); return caption_; }

void Label::setCaption(const QString& caption)
{
    ensureLoaded();
    // Raises Change on the label after every caption set, even an identical one.
    caption_ = caption;
    syncWidget();
    raise(Change);
}

int Label::Alignment() const { ensureLoaded(); return alignment_; }
void Label::setAlignment(int a) { ensureLoaded(); alignment_ = a; syncWidget(); }
bool Label::WordWrap() const { ensureLoaded(); return wordWrap_; }
void Label::setWordWrap(bool on) { ensureLoaded(); wordWrap_ = on; syncWidget(); }
int Label::BackStyle() const { ensureLoaded(); return backStyle_; }

void Label::setBackStyle(int style)
{
    ensureLoaded();
    backStyle_ = style;
    if (QWidget* w = widget())
        w->setAutoFillBackground(style == 1 && BackColor() != vbButtonFace);
}

void Label::userClick()
{
    // Labels never take the focus, so a click raises Click without moving it.
    raise(Click);
}

// ---- CommandButton -----------------------------------------------------------------------

CommandButton::CommandButton() = default;

void CommandButton::resetState()
{
    // Nothing is default or cancel until the design or code says so.
    caption_.clear();
    default_ = false;
    cancel_ = false;
    picture_ = QPixmap();
}

void CommandButton::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    default_ = design.flags & ui::Default;
    cancel_ = design.flags & ui::Cancel;
}

QWidget* CommandButton::createWidget(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    // autoDefault stays off so Qt does not pick its own default button. Tab focus keeps a mouse
    // click from giving Qt focus, because the layer moves the focus itself in userClick.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus); // a click moves the focus through the layer
    return b;
}

void CommandButton::syncWidget()
{
    auto* b = qobject_cast<QPushButton*>(widget());
    if (!b)
        return;
    // Cancel is not pushed here; only the Default highlight and the picture show on the widget.
    b->setText(caption_);
    b->setDefault(default_);
    b->setIcon(picture_.isNull() ? QIcon() : QIcon(picture_));
}

QString CommandButton::Caption() const { ensureLoaded(); return caption_; }
void CommandButton::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); }
bool CommandButton::Default() const { ensureLoaded(); return default_; }

void CommandButton::setDefault(bool on)
{
    ensureLoaded();
    // Turning Default on clears it on every other command button of the form and re-syncs them, so
    // at most one shows as default. Turning it off touches no other button.
    if (on && Parent())
        for (Control* c : Parent()->controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->default_) {
                b->default_ = false;
                b->syncWidget();
            }
    default_ = on;
    syncWidget();
}

bool CommandButton::Cancel() const { ensureLoaded(); return cancel_; }

void CommandButton::setCancel(bool on)
{
    ensureLoaded();
    // Turning Cancel on clears the flag on every other command button. Nothing is shown on the
    // widget for it.
    if (on && Parent())
        for (Control* c : Parent()->controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
                b->cancel_ = false;
    cancel_ = on;
}

void CommandButton::setPicture(const QPixmap& picture)
{
    ensureLoaded();
    picture_ = picture;
    syncWidget();
}

void CommandButton::setValue(bool press)
{
    ensureLoaded();
    // Only True does anything. It raises Click without moving the focus and stores no value.
    if (press)
        raise(Click);
}

void CommandButton::press()
{
    // Raises Click straight away, without a focusable check and without moving the focus.
    raise(Click);
}

void CommandButton::userClick()
{
    // Moving the focus first lets the control left run its LostFocus. Its handler may then
    // disable, hide or unload this button, so the check is repeated before Click.
    if (!focusable())
        return;
    Parent()->setActiveControl(this);
    // the field left may have disabled, hidden or unloaded us
    if (focusable())
        raise(Click);
}

void CommandButton::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // Space clicks only after KeyPress, so a KeyPress handler that zeroes the key stops the click.
    if (key == vbKeySpace && focusable())
        raise(Click);
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

// ---- lists ------------------------------------------------------------------------------

QString ListItems::List(int index) const
{
    touch();
    // An index out of range answers with an empty string rather than an error. ItemData and
    // setItemData throw for the same index.
    if (index < 0 || index >= int(items_.size()))
        return QString();
    return items_[size_t(index)].text;
}

void ListItems::checkIndex(int index) const
{
    if (index < 0 || index >= int(items_.size()))
        throw UiError(381, "Invalid property array index");
}

long ListItems::ItemData(int index) const
{
    touch();
    checkIndex(index);
    return items_[size_t(index)].data;
}

void ListItems::setItemData(int index, long data)
{
    touch();
    checkIndex(index);
    items_[size_t(index)].data = data;
}

int ListItems::findPrefix(const QString& text, int start) const
{
    touch();
    const int n = int(items_.size());
    if (n == 0)
        return -1;
    // The search starts after start and wraps round. A start outside -1 to n-1 begins at 0. With
    // [Apple, Banana, Avocado] and "a", start 0 finds Avocado (2), and start 2 wraps to Apple (0),
    // so repeated letters cycle through the matches. Case is ignored.
    int from = (start >= -1 && start < n) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        if (items_[size_t(i)].text.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int ListItems::findExact(const QString& text) const
{
    touch();
    // Returns the first item equal to the text with case ignored, or -1.
    for (int i = 0; i < int(items_.size()); ++i)
        if (items_[size_t(i)].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ListItems::insertItem(const QString& text, int index)
{
    int pos;
    // An explicit index may equal the count, which appends. Beyond that it throws.
    if (index >= 0) {
        if (index > int(items_.size()))
            invalidCall();
        pos = index;
    } else if (sorted_) {
        // Sorted lists insert after any equal items, comparing with case ignored. With [apple,
        // Cherry], "banana" goes to position 1.
        auto it = std::upper_bound(items_.begin(), items_.end(), text, [](const QString& t, const Item& item) {
            return QString::compare(t, item.text, Qt::CaseInsensitive) < 0;
        });
        pos = int(it - items_.begin());
    } else {
        pos = int(items_.size());
    }
    // New items carry data 0 and start unselected. newIndex_ remembers where the last one went.
    items_.insert(items_.begin() + pos, Item{text, 0, false});
    newIndex_ = pos;
    return pos;
}

// ---- ComboBox -----------------------------------------------------------------------------

namespace {
// Tells the layer before its list drops down.
class LayerCombo : public QComboBox {
public:
    LayerCombo(ComboBox& c, QWidget* parent) : QComboBox(parent), c_(c) {}
    // Raises DropDown before the list opens, so a handler can fill it first. An exception cannot
    // pass back through Qt's event loop, so it is swallowed here. A popup the layer opens while
    // syncing raises nothing.
    void showPopup() override
    {
        if (!c_.syncing()) {
            detail::QtEventScope scope;
            try {
                c_.userDropDown();
            } catch (...) {
            }
        }
        QComboBox::showPopup();
    }

private:
    ComboBox& c_;
};
} // namespace

ComboBox::ComboBox() = default;
ComboBox::~ComboBox() = default;

// Combo boxes start sorted, unlike list boxes, and editable with nothing picked.
void ComboBox::resetState()
{
    text_.clear();
    selStart_ = selLength_ = 0;
    items_.clear();
    newIndex_ = -1;
    sorted_ = true;
    style_ = 0;
    listIndex_ = -1;
    locked_ = false;
}

void ComboBox::applyDesign(const ControlSpec& design)
{
    // The DropDownList flag gives style 2 (pick only), anything else style 0 (editable). FillOrder
    // turns sorting off. Only an editable box takes the design caption as its text.
    style_ = (design.flags & DropDownList) ? 2 : 0;
    sorted_ = !(design.flags & FillOrder);
    locked_ = design.flags & ui::Locked;
    if (style_ == 0)
        text_ = design.caption;
}

QWidget* ComboBox::createWidget(QWidget* parent)
{
    // Typed text must not become a new list entry, and Qt's auto-completion is turned off, so the
    // layer alone decides what typing does.
    auto* c = new LayerCombo(*this, parent);
    c->setEditable(style_ == 0);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(16);
    if (c->lineEdit())
        c->setCompleter(nullptr);
    return c;
}

void ComboBox::syncWidget()
{
    pushItems();
    pushText();
}

void ComboBox::pushItems()
{
    auto* c = qobject_cast<QComboBox*>(widget());
    if (!c)
        return;
    SyncGuard g(*this);
    // Rebuilds the whole list, then restores the picked row and the edit text, because clearing
    // the widget also empties its edit part.
    c->clear();
    for (const Item& item : items_)
        c->addItem(item.text);
    c->setCurrentIndex(listIndex_);
    if (c->lineEdit())
        c->lineEdit()->setText(text_);
}

void ComboBox::pushText()
{
    auto* c = qobject_cast<QComboBox*>(widget());
    if (!c)
        return;
    SyncGuard g(*this);
    if (c->currentIndex() != listIndex_)
        c->setCurrentIndex(listIndex_);
    if (QLineEdit* e = c->lineEdit()) {
        if (e->text() != text_)
            e->setText(text_);
        // Locked makes the edit part read-only; a style 2 box has no edit part to lock.
        e->setReadOnly(locked_);
    }
    pushSelection();
}

void ComboBox::pushSelection()
{
    auto* c = qobject_cast<QComboBox*>(widget());
    if (!c || !c->lineEdit())
        return;
    SyncGuard g(*this);
    if (selLength_ > 0)
        c->lineEdit()->setSelection(selStart_, selLength_);
    else
        c->lineEdit()->setCursorPosition(selStart_);
}

int ComboBox::Style() const { ensureLoaded(); return style_; }
bool ComboBox::Locked() const { ensureLoaded(); return locked_; }

void ComboBox::setLocked(bool on)
{
    ensureLoaded();
    locked_ = on;
    pushText();
}

void ComboBox::setText(const QString& text)
{
    ensureLoaded();
    // Style 2 accepts only an empty text, which clears the pick without an event, or the text of
    // an item, which picks it through setListIndex and so raises Click. Any other text throws.
    if (style_ == 2) {
        if (text.isEmpty()) {
            listIndex_ = -1;
            text_.clear();
            selStart_ = selLength_ = 0;
            pushText();
            return;
        }
        int i = findExact(text);
        if (i < 0)
            throw UiError(383, "'Text' property is read-only");
        setListIndex(i);
        return;
    }
    // An editable box takes any text, picks the first exactly matching item (or none) and raises
    // Change.
    text_ = text;
    listIndex_ = findExact(text);
    selStart_ = 0;
    selLength_ = 0;
    pushText();
    raise(Change);
}

int ComboBox::ListIndex() const { ensureLoaded(); return listIndex_; }

void ComboBox::setListIndex(int index)
{
    ensureLoaded();
    if (index < -1 || index >= int(items_.size()))
        invalidValue();
    // -1 clears the text and raises nothing. A valid index copies the item's text, selects all of
    // it and raises Click, never Change.
    listIndex_ = index;
    if (index < 0) {
        text_.clear();
        selStart_ = selLength_ = 0;
        pushText();
        return;
    }
    text_ = items_[size_t(index)].text;
    selStart_ = 0;
    selLength_ = int(text_.size());
    pushText();
    raise(Click);
}

void ComboBox::AddItem(const QString& text, int index)
{
    ensureLoaded();
    int pos = insertItem(text, index);
    // An item inserted at or before the picked one shifts ListIndex up. With ListIndex 2,
    // inserting at 1 makes it 3. The widget gets the one new row rather than a rebuild.
    if (listIndex_ >= pos)
        ++listIndex_;
    if (auto* c = qobject_cast<QComboBox*>(widget())) {
        SyncGuard g(*this);
        c->insertItem(pos, text);
        if (c->currentIndex() != listIndex_)
            c->setCurrentIndex(listIndex_);
        if (c->lineEdit() && c->lineEdit()->text() != text_)
            c->lineEdit()->setText(text_);
    }
}

void ComboBox::RemoveItem(int index)
{
    ensureLoaded();
    if (index < 0 || index >= int(items_.size()))
        invalidCall();
    items_.erase(items_.begin() + index);
    // Removing the picked item clears the pick. A style 2 box also clears its text, while an
    // editable box keeps what it shows. Picks after the removed item move down by one.
    if (listIndex_ == index) {
        listIndex_ = -1;
        if (style_ == 2)
            text_.clear();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    pushItems();
    pushSelection();
}

void ComboBox::Clear()
{
    ensureLoaded();
    // Empties the list and the text in both styles and raises no event.
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    text_.clear();
    selStart_ = selLength_ = 0;
    pushItems();
    pushSelection();
}

void ComboBox::setSelText(const QString& text)
{
    ensureLoaded();
    // A pick-only box has no editable text, so this does nothing there. Elsewhere the edit drops
    // the pick and raises Change.
    if (style_ == 2)
        return;
    clampSelection();
    text_.replace(selStart_, selLength_, text);
    selStart_ += int(text.size());
    selLength_ = 0;
    listIndex_ = -1;
    pushText();
    raise(Change);
}

void ComboBox::setSorted(bool on)
{
    ensureLoaded();
    // Affects only later insertions. Items already in the list keep their order.
    sorted_ = on;
}

void ComboBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    if (key != 0 && !locked_) {
        // A style 2 box treats a printable key as type-ahead. It jumps to the next item starting
        // with that character, through userPick, so Click follows. An editable box edits with no
        // length limit and single-line rules, drops the pick and raises Change.
        if (style_ == 2) {
            if (key >= 32) {
                int i = findPrefix(QString(QChar(char16_t(key))), listIndex_);
                if (i >= 0 && i != listIndex_)
                    userPick(i);
            }
        } else if (applyChar(key, 0, false)) {
            listIndex_ = -1;
            pushText();
            raise(Change);
        }
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

void ComboBox::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    if (code != 0) {
        const int n = int(items_.size());
        // Alt+Down and F4 only raise DropDown here; they do not open the list.
        if ((keyCode == vbKeyDown && (shift & vbAltMask)) || keyCode == vbKeyF4) {
            userDropDown();
        } else if ((keyCode == vbKeyDown || keyCode == vbKeyUp) && n > 0) {
            // Up and Down move the pick one step, clamped to the list. From no pick (-1), both
            // land on 0, because Up clamps at 0.
            int i = keyCode == vbKeyDown ? std::min(n - 1, listIndex_ + 1) : std::max(0, listIndex_ - 1);
            if (i != listIndex_)
                userPick(i);
        } else if (style_ == 0) {
            // Delete and caret keys apply only to the editable style. Forward delete drops the
            // pick, like any edit.
            if (keyCode == vbKeyDelete && !(shift & vbShiftMask)) {
                if (!locked_ && applyDelete(false)) {
                    listIndex_ = -1;
                    pushText();
                    raise(Change);
                }
            } else if (moveCaret(text_, selStart_, selLength_, keyCode, shift)) {
                pushSelection();
            }
        }
    }
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void ComboBox::userPick(int index)
{
    // Like setListIndex for the user's pick, but an index outside the list is ignored instead of
    // rejected.
    if (index < 0 || index >= int(items_.size()))
        return;
    listIndex_ = index;
    text_ = items_[size_t(index)].text;
    selStart_ = 0;
    selLength_ = int(text_.size());
    pushText();
    raise(Click);
}

void ComboBox::userDropDown()
{
    raise(DropDown);
}

void ComboBox::userEdited(const QString& text, int selStart, int selLength)
{
    text_ = text;
    selStart_ = selStart;
    selLength_ = selLength;
    clampSelection();
    // Any edit in the widget drops the pick, even when the new text equals an item, and raises
    // Change.
    listIndex_ = -1;
    raise(Change);
}

void ComboBox::userSelected(int selStart, int selLength)
{
    selStart_ = selStart;
    selLength_ = selLength;
    clampSelection();
}

// ---- ListBox ---------------------------------------------------------------------------------

ListBox::ListBox() = default;
ListBox::~ListBox() = default;

// List boxes start unsorted, unlike combo boxes.
void ListBox::resetState()
{
    items_.clear();
    newIndex_ = -1;
    sorted_ = false;
    style_ = 0;
    multiSelect_ = 0;
    listIndex_ = -1;
    topIndex_ = 0;
}

void ListBox::applyDesign(const ControlSpec& design)
{
    style_ = (design.flags & CheckStyle) ? 1 : 0;
    multiSelect_ = (design.flags & MultiExtended) ? 2 : (design.flags & MultiSimple) ? 1 : 0;
    sorted_ = design.flags & ui::Sorted;
}

QWidget* ListBox::createWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // Both multi-select modes get Qt's MultiSelection. The layer itself decides how clicks change
    // the selection.
    l->setSelectionMode(multiSelect_ ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    return l;
}

void ListBox::syncWidget()
{
    pushItems();
}

void ListBox::pushItems()
{
    auto* l = qobject_cast<QListWidget*>(widget());
    if (!l)
        return;
    SyncGuard g(*this);
    l->clear();
    for (const Item& item : items_) {
        auto* wi = new QListWidgetItem(item.text, l);
        // Checkbox-style items are made user-checkable and show each item's selected flag as their
        // check state.
        if (style_ == 1) {
            wi->setFlags(wi->flags() | Qt::ItemIsUserCheckable);
            wi->setCheckState(item.selected ? Qt::Checked : Qt::Unchecked);
        }
    }
    pushSelection();
}

void ListBox::pushSelection()
{
    auto* l = qobject_cast<QListWidget*>(widget());
    if (!l)
        return;
    SyncGuard g(*this);
    for (int i = 0; i < l->count() && i < int(items_.size()); ++i) {
        QListWidgetItem* wi = l->item(i);
        // Check style shows the selected flags as checks and highlights only ListIndex.
        // Multi-select shows the flags as highlights. A plain list highlights ListIndex.
        if (style_ == 1) {
            wi->setCheckState(items_[size_t(i)].selected ? Qt::Checked : Qt::Unchecked);
            wi->setSelected(i == listIndex_);
        } else if (multiSelect_) {
            wi->setSelected(items_[size_t(i)].selected);
        } else {
            wi->setSelected(i == listIndex_);
        }
    }
    // NoUpdate moves the current row to ListIndex without disturbing the selection just set.
    if (listIndex_ >= 0 && listIndex_ < l->count())
        l->setCurrentRow(listIndex_, QItemSelectionModel::NoUpdate);
}

int ListBox::Style() const { ensureLoaded(); return style_; }
int ListBox::MultiSelect() const { ensureLoaded(); return multiSelect_; }
int ListBox::ListIndex() const { ensureLoaded(); return listIndex_; }

void ListBox::setListIndex(int index)
{
    ensureLoaded();
    if (index < -1 || index >= int(items_.size()))
        invalidValue();
    listIndex_ = index;
    // A plain single-select list keeps the selected flags in step with ListIndex. Click follows
    // only for a real item, not for -1.
    if (!multiSelect_ && style_ == 0)
        for (int i = 0; i < int(items_.size()); ++i)
            items_[size_t(i)].selected = i == index;
    pushSelection();
    if (index >= 0)
        raise(Click);
}

bool ListBox::Selected(int index) const
{
    ensureLoaded();
    checkIndex(index);
    // A plain single-select list answers from ListIndex instead of the flags.
    if (style_ == 0 && !multiSelect_)
        return index == listIndex_;
    return items_[size_t(index)].selected;
}

void ListBox::setSelected(int index, bool on)
{
    ensureLoaded();
    checkIndex(index);
    // In a plain single-select list, selecting goes through setListIndex (with Click) and
    // deselecting the current item clears it silently. Elsewhere an unchanged flag raises nothing.
    // A change raises ItemCheck with the index in check style, Click otherwise.
    if (style_ == 0 && !multiSelect_) {
        if (on && index != listIndex_)
            setListIndex(index);
        else if (!on && index == listIndex_) {
            listIndex_ = -1;
            pushSelection();
        }
        return;
    }
    Item& item = items_[size_t(index)];
    if (item.selected == on)
        return;
    item.selected = on;
    pushSelection();
    if (style_ == 1) {
        if (ItemCheck) {
            auto h = ItemCheck;
            dispatch(Parent(), [&] { h(index); });
        }
    } else {
        raise(Click);
    }
}

int ListBox::SelCount() const
{
    ensureLoaded();
    if (style_ == 0 && !multiSelect_)
        return listIndex_ >= 0 ? 1 : 0;
    // Counts the selected flags, since check-style and multi-select lists keep their selection
    // there.
    return int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

int ListBox::TopIndex() const { ensureLoaded(); return topIndex_; }

void ListBox::setTopIndex(int index)
{
    ensureLoaded();
    // Clamped into the list. An empty list gives 0.
    topIndex_ = std::clamp(index, 0, std::max(0, int(items_.size()) - 1));
    if (auto* l = qobject_cast<QListWidget*>(widget()))
        if (QListWidgetItem* wi = l->item(topIndex_))
            l->scrollToItem(wi, QAbstractItemView::PositionAtTop);
}

void ListBox::AddItem(const QString& text, int index)
{
    ensureLoaded();
    int pos = insertItem(text, index);
    if (listIndex_ >= pos)
        ++listIndex_;
    if (auto* l = qobject_cast<QListWidget*>(widget())) {
        SyncGuard g(*this);
        auto* wi = new QListWidgetItem(text);
        if (style_ == 1) {
            wi->setFlags(wi->flags() | Qt::ItemIsUserCheckable);
            wi->setCheckState(Qt::Unchecked);
        }
        l->insertItem(pos, wi);
        // The insert may have shifted ListIndex, so the highlight is re-applied. After the
        // increment, ListIndex > pos exactly when the old pick was at or after the insertion
        // point.
        if (listIndex_ > pos)
            pushSelection();
    }
}

void ListBox::RemoveItem(int index)
{
    ensureLoaded();
    if (index < 0 || index >= int(items_.size()))
        invalidCall();
    items_.erase(items_.begin() + index);
    // Removing the picked item clears ListIndex. Later picks move down by one before the widget is
    // rebuilt.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    pushItems();
}

void ListBox::Clear()
{
    ensureLoaded();
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    // Clears the list and the top row and raises no event.
    topIndex_ = 0;
    pushItems();
}

QString ListBox::Text() const
{
    ensureLoaded();
    // The picked item's text, or empty when nothing is picked.
    return listIndex_ >= 0 && listIndex_ < int(items_.size()) ? items_[size_t(listIndex_)].text : QString();
}

void ListBox::setSorted(bool on)
{
    ensureLoaded();
    sorted_ = on;
}

void ListBox::userClickItem(int index)
{
    // The focus moves first, and its LostFocus handlers may disable or hide the list, so the check
    // is repeated.
    if (!focusable() || index < 0 || index >= int(items_.size()))
        return;
    Parent()->setActiveControl(this);
    if (!focusable())
        return;
    // MultiSimple toggles the clicked item and raises Click every time.
    if (multiSelect_ == 1 && style_ == 0) {
        items_[size_t(index)].selected = !items_[size_t(index)].selected;
        listIndex_ = index;
        pushSelection();
        raise(Click);
        return;
    }
    // MultiExtended makes the clicked item the only selected one, and Click follows even when it
    // was already current.
    if (multiSelect_ == 2 && style_ == 0)
        for (int i = 0; i < int(items_.size()); ++i)
            items_[size_t(i)].selected = i == index;
    // A plain single-select list raises nothing when the current item is clicked again.
    if (index == listIndex_ && multiSelect_ == 0)
        return; // no change of selection, no Click
    listIndex_ = index;
    if (!multiSelect_ && style_ == 0)
        for (int i = 0; i < int(items_.size()); ++i)
            items_[size_t(i)].selected = i == index;
    pushSelection();
    raise(Click);
}

void ListBox::userCheckItem(int index)
{
    if (!focusable() || index < 0 || index >= int(items_.size()))
        return;
    Parent()->setActiveControl(this);
    if (!focusable())
        return;
    if (style_ != 1) {
        userClickItem(index);
        return;
    }
    // In check style a click on the box toggles the item's check and raises ItemCheck. Click
    // follows only when ListIndex moved to it. Other styles treat it as a plain item click.
    const bool moved = listIndex_ != index;
    listIndex_ = index;
    items_[size_t(index)].selected = !items_[size_t(index)].selected;
    pushSelection();
    if (ItemCheck) {
        auto h = ItemCheck;
        dispatch(Parent(), [&] { h(index); });
    }
    if (moved)
        raise(Click);
}

void ListBox::userDblClickItem(int index)
{
    // The first click of the pair is handled in full, then DblClick is raised for any valid item.
    userClickItem(index);
    if (index >= 0 && index < int(items_.size()))
        raise(DblClick);
}

void ListBox::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    const int n = int(items_.size());
    if (code != 0 && n > 0 && (keyCode == vbKeyDown || keyCode == vbKeyUp || keyCode == vbKeyHome || keyCode == vbKeyEnd)) {
        // Down and Up step through the list, and Home and End jump to the ends. From no pick, Down
        // and Up both land on 0. The move goes through setListIndex, so Click is raised; a KeyDown
        // handler can cancel it by zeroing the code.
        int i = keyCode == vbKeyDown ? std::min(n - 1, listIndex_ + 1)
              : keyCode == vbKeyUp ? std::max(0, listIndex_ - 1)
              : keyCode == vbKeyHome ? 0 : n - 1;
        if (i != listIndex_)
            setListIndex(i);
    }
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void ListBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // Space toggles the current item in check style. Any other printable key above blank is
    // type-ahead to the next item starting with it.
    if (key == vbKeySpace && style_ == 1 && listIndex_ >= 0) {
        setSelected(listIndex_, !items_[size_t(listIndex_)].selected);
    } else if (key > 32) {
        int i = findPrefix(QString(QChar(char16_t(key))), listIndex_);
        if (i >= 0 && i != listIndex_)
            setListIndex(i);
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

// ---- CheckBox -----------------------------------------------------------------------------------

CheckBox::CheckBox() = default;

// A fresh check box is unchecked with no caption.
void CheckBox::resetState()
{
    caption_.clear();
    value_ = 0;
}

void CheckBox::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    // The design can give only checked or unchecked. Grayed comes from code alone.
    value_ = (design.flags & ui::Checked) ? vbChecked : vbUnchecked;
}

QWidget* CheckBox::createWidget(QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    // Tristate lets the widget show vbGrayed as partly checked. Tab focus leaves mouse focus to
    // the layer.
    b->setTristate(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void CheckBox::syncWidget()
{
    auto* b = qobject_cast<QCheckBox*>(widget());
    if (!b)
        return;
    SyncGuard g(*this);
    b->setText(caption_);
    b->setCheckState(value_ == vbChecked ? Qt::Checked : value_ == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString CheckBox::Caption() const { ensureLoaded(); return caption_; }
void CheckBox::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); }
int CheckBox::Value() const { ensureLoaded(); return value_; }

void CheckBox::setValue(int value)
{
    ensureLoaded();
    // Only 0, 1 and 2 are accepted. Setting the current value raises no Click.
    if (value < 0 || value > 2)
        invalidValue();
    if (value == value_)
        return;
    value_ = value;
    syncWidget();
    raise(Click);
}

void CheckBox::userClick()
{
    if (!focusable())
        return;
    Parent()->setActiveControl(this);
    if (!focusable())
        return;
    // A user click turns Checked into Unchecked and any other value into Checked, so a grayed box
    // (2) becomes checked (1).
    value_ = value_ == vbChecked ? vbUnchecked : vbChecked;
    syncWidget();
    raise(Click);
}

void CheckBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // Space toggles like a click unless KeyPress zeroed it, and only while the box can take the
    // focus.
    if (key == vbKeySpace && focusable()) {
        value_ = value_ == vbChecked ? vbUnchecked : vbChecked;
        syncWidget();
        raise(Click);
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

// ---- OptionButton -----------------------------------------------------------------------------------

OptionButton::OptionButton() = default;

void OptionButton::resetState()
{
    caption_.clear();
    value_ = false;
}

void OptionButton::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    value_ = design.flags & ui::Checked;
}

QWidget* OptionButton::createWidget(QWidget* parent)
{
    auto* b = new QRadioButton(parent);
    // Qt's own grouping is off so that setValue alone decides which option in a container is on.
    b->setAutoExclusive(false); // the layer keeps the group
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void OptionButton::syncWidget()
{
    auto* b = qobject_cast<QRadioButton*>(widget());
    if (!b)
        return;
    SyncGuard g(*this);
    b->setText(caption_);
    b->setChecked(value_);
}

QString OptionButton::Caption() const { ensureLoaded(); return caption_; }
void OptionButton::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); }
bool OptionButton::Value() const { ensureLoaded(); return value_; }

void OptionButton::setValue(bool on)
{
    ensureLoaded();
    // Setting the current value does nothing. Turning an option off raises no event.
    if (on == value_)
        return;
    value_ = on;
    syncWidget();
    if (!on)
        return;
    // the other options of the same container go off, silently
    if (Parent())
        for (Control* c : Parent()->controls())
            if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->Container() == Container() && o->value_) {
                // Sibling options in the same container (nullptr for those placed on the form) go
                // off without their own Click. Then Click is raised on this one.
                o->value_ = false;
                o->syncWidget();
            }
    raise(Click);
}

void OptionButton::userClick()
{
    if (!focusable())
        return;
    // After the focus move, setValue(true) on an option that is already on returns early, so
    // clicking the chosen option raises no Click.
    Parent()->setActiveControl(this);
    if (focusable())
        setValue(true);
}

// ---- Frame -------------------------------------------------------------------------------------------

Frame::Frame() = default;

void Frame::resetState()
{
    caption_.clear();
    // Frames start with a border unless the design sets NoBorder.
    border_ = true;
}

void Frame::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    border_ = !(design.flags & NoBorder);
}

QWidget* Frame::createWidget(QWidget* parent)
{
    // A QGroupBox, whose widget becomes the parent of the controls placed inside the frame.
    return new QGroupBox(parent);
}

void Frame::syncWidget()
{
    auto* g = qobject_cast<QGroupBox*>(widget());
    if (!g)
        return;
    g->setTitle(caption_);
    g->setFlat(!border_);
}

QString Frame::Caption() const { ensureLoaded(); return caption_; }
void Frame::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); }
// Frames take no focus, so a click only raises Click.
void Frame::userClick() { raise(Click); }

// ---- PictureBox ------------------------------------------------------------------------------------------

PictureBox::PictureBox() = default;
PictureBox::~PictureBox() = default;

void PictureBox::resetState()
{
    // picture_ is the loaded image. canvas_ is the surface that Cls and PaintPicture draw on.
    // painted_ chooses which of the two is shown.
    picture_ = QPixmap();
    canvas_ = QImage();
    painted_ = false;
    stretch_ = false;
}

void PictureBox::applyDesign(const ControlSpec& design)
{
    stretch_ = design.flags & ui::Stretch;
}

QWidget* PictureBox::createWidget(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void PictureBox::syncWidget()
{
    pushPicture();
}

void PictureBox::pushPicture()
{
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l)
        return;
    QPixmap shown = painted_ ? QPixmap::fromImage(canvas_) : picture_;
    // Stretch scales the shown image to the label's current size, ignoring its aspect ratio, and
    // only once the label has a size.
    if (stretch_ && !shown.isNull() && l->width() > 0 && l->height() > 0)
        shown = shown.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    l->setPixmap(shown);
}

void PictureBox::LoadPicture(const QString& path)
{
    ensureLoaded();
    // A missing file and a file Qt cannot read raise different errors.
    if (!QFileInfo::exists(path))
        throw UiError(53, "File not found");
    QPixmap p;
    if (!p.load(path))
        throw UiError(481, "Invalid picture");
    setPicture(p);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    ensureLoaded();
    picture_ = picture;
    // A new picture discards anything drawn on the canvas.
    painted_ = false;
    canvas_ = QImage();
    pushPicture();
}

QPixmap PictureBox::Picture() const { ensureLoaded(); return picture_; }

void PictureBox::clearPicture()
{
    setPicture(QPixmap());
}

namespace {
QSize canvasSize(const PictureBox& p, const QPixmap& picture)
{
    // The canvas matches the control's size in pixels. A zero size falls back to the picture's own
    // size, or to 1×1 with no picture.
    int w = toPixels(p.Width()), h = toPixels(p.Height());
    if (w <= 0 || h <= 0)
        return picture.isNull() ? QSize(1, 1) : picture.size();
    return {w, h};
}
} // namespace

void PictureBox::Cls()
{
    ensureLoaded();
    // Starts a fresh canvas filled with the back colour. The loaded picture is not drawn on it, so
    // it disappears from view until setPicture.
    canvas_ = QImage(canvasSize(*this, picture_), QImage::Format_RGB32);
    canvas_.fill(toQColor(BackColor()));
    painted_ = true;
    pushPicture();
}

void PictureBox::PaintPicture(const QPixmap& picture, int xTwips, int yTwips)
{
    ensureLoaded();
    // The first paint starts the canvas from the back colour plus the current picture, so drawings
    // land on top of what was shown.
    if (!painted_) {
        canvas_ = QImage(canvasSize(*this, picture_), QImage::Format_RGB32);
        canvas_.fill(toQColor(BackColor()));
        if (!picture_.isNull()) {
            QPainter p(&canvas_);
            p.drawPixmap(0, 0, picture_);
        }
        painted_ = true;
    }
    {
        QPainter p(&canvas_);
        // The position is given in twips and converted to pixels.
        p.drawPixmap(toPixels(xTwips), toPixels(yTwips), picture);
    }
    pushPicture();
}

void PictureBox::tile(const QPixmap& picture)
{
    ensureLoaded();
    // Clears to the back colour, then repeats the picture from the top-left corner until it covers
    // the canvas. A null picture leaves the plain cleared canvas.
    Cls();
    if (picture.isNull())
        return;
    {
        QPainter p(&canvas_);
        for (int y = 0; y < canvas_.height(); y += picture.height())
            for (int x = 0; x < canvas_.width(); x += picture.width())
                p.drawPixmap(x, y, picture);
    }
    pushPicture();
}

QImage PictureBox::Image() const
{
    ensureLoaded();
    // Returns what is shown: the drawn canvas, or else the loaded picture.
    return painted_ ? canvas_ : picture_.toImage();
}

// The scale is the control's own size in twips.
int PictureBox::ScaleWidth() const { return Width(); }
int PictureBox::ScaleHeight() const { return Height(); }
bool PictureBox::Stretch() const { ensureLoaded(); return stretch_; }
void PictureBox::setStretch(bool on) { ensureLoaded(); stretch_ = on; pushPicture(); }
void PictureBox::userClick() { raise(Click); }

// ---- DatePicker ------------------------------------------------------------------------------------------------

DatePicker::DatePicker() = default;
DatePicker::~DatePicker() = default;

void DatePicker::resetState()
{
    // An empty value_ is the null date.
    value_.reset();
    format_.clear();
    allowNull_ = false;
}

void DatePicker::applyDesign(const ControlSpec& design)
{
    allowNull_ = design.flags & ui::AllowNull;
    // A non-empty design caption is the display format. The design value is always the runtime's
    // current date.
    if (!design.caption.isEmpty())
        format_ = design.caption;
    value_ = runtime().now().date();
}

QWidget* DatePicker::createWidget(QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    // The minimum date with a blank special text lets the widget show an empty value.
    d->setMinimumDate(kNullDate);
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

void DatePicker::syncWidget()
{
    auto* d = qobject_cast<QDateEdit*>(widget());
    if (!d)
        return;
    SyncGuard g(*this);
    // Without a custom format the date shows as dd/MM/yyyy. A null value is shown through the
    // blank minimum date.
    d->setDisplayFormat(format_.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format_);
    d->setDate(value_ ? *value_ : kNullDate);
}

std::optional<QDate> DatePicker::Value() const { ensureLoaded(); return value_; }

void DatePicker::setValue(std::optional<QDate> date)
{
    ensureLoaded();
    // An invalid date is rejected. Change is raised even when the value is unchanged, unlike
    // userSetValue.
    if (date && !date->isValid())
        invalidValue();
    value_ = date;
    syncWidget();
    raise(Change);
}

QString DatePicker::CustomFormat() const { ensureLoaded(); return format_; }
void DatePicker::setCustomFormat(const QString& format) { ensureLoaded(); format_ = format; syncWidget(); }
bool DatePicker::AllowNull() const { ensureLoaded(); return allowNull_; }
void DatePicker::setAllowNull(bool on) { ensureLoaded(); allowNull_ = on; }

QString DatePicker::Text() const
{
    ensureLoaded();
    // A null value gives an empty text. Otherwise the same format as the display is used.
    if (!value_)
        return QString();
    return value_->toString(format_.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format_);
}

void DatePicker::userSetValue(std::optional<QDate> date)
{
    // A user pick of the value already held raises no Change.
    if (date == value_)
        return;
    value_ = date;
    syncWidget();
    raise(Change);
}

// ---- Timer ----------------------------------------------------------------------------------------------------

Timer::Timer() = default;

Timer::~Timer()
{
    // The runtime forgets the timer before it is gone.
    runtime().stopTimer(*this);
}

QWidget* Timer::createWidget(QWidget*) { return nullptr; }

void Timer::resetState()
{
    interval_ = 0;
}

void Timer::onCommonChanged()
{
    // Enabled changes, createFrom and destroy all start or stop the runtime timer.
    reschedule();
}

int Timer::Interval() const { ensureLoaded(); return interval_; }

void Timer::setInterval(int ms)
{
    ensureLoaded();
    // A negative interval is rejected. 0 is allowed and stops the timer.
    if (ms < 0)
        invalidValue();
    interval_ = ms;
    reschedule();
}

bool Timer::running() const
{
    const FormBase* f = Parent();
    // Runs only while the form is loaded, the timer is enabled, the interval is positive and the
    // design is present, that is between createFrom and destroy. The stored Enabled is read so the
    // check never loads the form.
    return f && f->loaded() && enabledFlag() && interval_ > 0 && design();
}

void Timer::reschedule()
{
    if (running())
        runtime().startTimer(*this);
    else
        runtime().stopTimer(*this);
}

void Timer::fire()
{
    // Checked again at each tick, so a tick that arrives after the timer stopped raises nothing.
    if (running())
        raise(Tick);
}

// ---- ProgressBar -------------------------------------------------------------------------------------------------

ProgressBar::ProgressBar() = default;

QWidget* ProgressBar::createWidget(QWidget* parent)
{
    return new QProgressBar(parent);
}

void ProgressBar::resetState()
{
    // The default range is 0 to 100, starting at 0.
    min_ = 0;
    max_ = 100;
    value_ = 0;
}

void ProgressBar::syncWidget()
{
    if (auto* p = qobject_cast<QProgressBar*>(widget())) {
        p->setRange(min_, max_);
        p->setValue(value_);
    }
}

int ProgressBar::Min() const { ensureLoaded(); return min_; }
int ProgressBar::Max() const { ensureLoaded(); return max_; }
int ProgressBar::Value() const { ensureLoaded(); return value_; }
void ProgressBar::setMin(int v) { ensureLoaded(); min_ = v; syncWidget(); }
void ProgressBar::setMax(int v) { ensureLoaded(); max_ = v; syncWidget(); }

void ProgressBar::setValue(int v)
{
    ensureLoaded();
    // The value must lie within the current Min and Max.
    if (v < min_ || v > max_)
        invalidValue();
    value_ = v;
    syncWidget();
}

// ---- Menu ---------------------------------------------------------------------------------------------------------

struct Menu::MenuState {
    QString caption;
    QString shortcut;
    bool checked = false;
    Menu* parent = nullptr;
    std::vector<Menu*> items;
    // QPointers go null if Qt deletes the action or menu first, so the destructor and resetState
    // never delete them twice.
    QPointer<QAction> action;
    QPointer<QMenu> menu;
};

Menu::Menu() : m_(std::make_unique<MenuState>()) {}

Menu::~Menu()
{
    // Deleting through the QPointer does nothing when Qt already deleted the object.
    delete m_->menu.data();
    delete m_->action.data();
}

QWidget* Menu::createWidget(QWidget*) { return nullptr; }

void Menu::resetState()
{
    // The action may be the one whose trigger is running, so inside a Qt event it is deleted
    // later, not at once.
    if (m_->menu)
        detail::disposeWidget(m_->menu);
    if (QAction* a = m_->action) {
        if (detail::inQtEvent())
            a->deleteLater();
        else
            delete a;
    }
    m_->action = nullptr;
    m_->menu = nullptr;
    m_->caption.clear();
    m_->shortcut.clear();
    m_->checked = false;
    m_->parent = nullptr;
    m_->items.clear();
}

void Menu::createMenu(const MenuSpec& item, QWidget* owner, QMenuBar* bar)
{
    // The design entry has no rect and a tab of -1, so createFrom sets the common state without
    // touching the tab order. createWidget returns null, so no widget is made.
    ControlSpec design{*this, item.name, item.caption, {}, -1, item.flags};
    createFrom(design, nullptr); // state from the design entry; no widget of its own
    m_->caption = item.caption;
    m_->shortcut = item.shortcut;
    m_->checked = item.flags & ui::Checked;
    m_->parent = item.parent;
    auto* a = new QAction(owner);
    // The action carries a pointer to this menu as its data.
    a->setData(QVariant::fromValue<void*>(this));
    m_->action = a;
    Menu* self = this;
    QObject::connect(a, &QAction::triggered, a, [self] {
        // While a popup is open its caller runs the chosen item, so the trigger here would run it
        // twice. Exceptions from the handler are swallowed at the Qt boundary.
        if (detail::popupActive())
            return; // the popup's caller runs the chosen item
        detail::QtEventScope scope;
        try {
            self->userClick();
        } catch (...) {
        }
    });
    // The parent's submenu is made when its first child arrives and attached to the parent's
    // action, so parents must be created before their children.
    if (item.parent) {
        Menu* p = item.parent;
        p->m_->items.push_back(this);
        if (!p->m_->menu) {
            p->m_->menu = new QMenu(owner);
            if (p->m_->action)
                p->m_->action->setMenu(p->m_->menu);
        }
        p->m_->menu->addAction(a);
    } else if (bar) {
        bar->addAction(a);
    }
    pushAction();
}

void Menu::pushAction()
{
    QAction* a = m_->action;
    if (!a)
        return;
    // A caption of "-" makes a separator.
    if (m_->caption == QLatin1String("-")) {
        a->setSeparator(true);
    } else {
        // The shortcut text is shown after a tab, for example "Open\tCtrl+O".
        a->setText(m_->shortcut.isEmpty() ? m_->caption : m_->caption + '\t' + m_->shortcut);
    }
    // The action is checkable while checked now or checked before this push. Unchecking therefore
    // still clears the mark, and it turns plain on the next push.
    a->setCheckable(m_->checked || a->isChecked());
    a->setChecked(m_->checked);
    a->setEnabled(enabledFlag());
    a->setVisible(visibleFlag());
}

void Menu::onCommonChanged()
{
    pushAction();
}

QString Menu::Caption() const { ensureLoaded(); return m_->caption; }
void Menu::setCaption(const QString& caption) { ensureLoaded(); m_->caption = caption; pushAction(); }
bool Menu::Checked() const { ensureLoaded(); return m_->checked; }
void Menu::setChecked(bool on) { ensureLoaded(); m_->checked = on; pushAction(); }
QString Menu::Shortcut() const { return m_->shortcut; }
Menu* Menu::ParentMenu() const { return m_->parent; }
const std::vector<Menu*>& Menu::items() const { return m_->items; }
QAction* Menu::action() const { return m_->action; }
QMenu* Menu::menu() const { return m_->menu; }

bool Menu::reachable() const
{
    // Clickable only while the form is loaded and the item is enabled and visible, with every
    // parent menu enabled.
    if (!Parent() || !Parent()->loaded() || !enabledFlag() || !visibleFlag())
        return false;
    for (Menu* p = m_->parent; p; p = p->m_->parent)
        if (!p->enabledFlag())
            return false;
    return true;
}

void Menu::userClick()
{
    if (reachable())
        raise(Click);
}

// ---- Toolbar -------------------------------------------------------------------------------------------------------

void Toolbar::Button::setEnabled(bool on)
{
    // Each button setter stores the value and, while the toolbar's action exists, updates it too.
    enabled = on;
    if (act)
        act->setEnabled(on);
}

void Toolbar::Button::setVisible(bool on)
{
    visible = on;
    if (act)
        act->setVisible(on);
}

void Toolbar::Button::setToolTipText(const QString& t)
{
    tip = t;
    if (act)
        act->setToolTip(t);
}

Toolbar::Toolbar() = default;
Toolbar::~Toolbar() = default;

void Toolbar::resetState()
{
    buttons_.clear();
}

QWidget* Toolbar::createWidget(QWidget* parent)
{
    auto* tb = new QToolBar(parent);
    tb->setMovable(false);
    tb->setFloatable(false);
    // On a main window the toolbar is docked in the window's toolbar area.
    if (auto* mw = qobject_cast<QMainWindow*>(Parent() ? Parent()->widget() : nullptr))
        mw->addToolBar(tb);
    return tb;
}

void Toolbar::syncWidget()
{
    auto* tb = qobject_cast<QToolBar*>(widget());
    if (!tb)
        return;
    // Rebuilds every action from the button list. Each click carries its 1-based button index, and
    // exceptions from the handler are swallowed at the Qt boundary.
    tb->clear();
    for (auto& b : buttons_) {
        if (b->sep) {
            b->act = tb->addSeparator();
            continue;
        }
        QAction* a = tb->addAction(b->image.isNull() ? QIcon() : QIcon(b->image), QString());
        a->setToolTip(b->tip);
        a->setEnabled(b->enabled);
        a->setVisible(b->visible);
        b->act = a;
        Toolbar* self = this;
        int index = b->index;
        QObject::connect(a, &QAction::triggered, a, [self, index] {
            detail::QtEventScope scope;
            try {
                self->userClickButton(index);
            } catch (...) {
            }
        });
    }
}

void Toolbar::addButton(const QString& tip, const QPixmap& image)
{
    ensureLoaded();
    auto b = std::make_unique<Button>();
    b->owner = this;
    // Indices are 1-based in the order added, and separators take an index too.
    b->index = int(buttons_.size()) + 1;
    b->tip = tip;
    b->image = image;
    buttons_.push_back(std::move(b));
    syncWidget();
}

void Toolbar::addSeparator()
{
    ensureLoaded();
    auto b = std::make_unique<Button>();
    b->owner = this;
    b->index = int(buttons_.size()) + 1;
    b->sep = true;
    buttons_.push_back(std::move(b));
    syncWidget();
}

int Toolbar::ButtonCount() const { ensureLoaded(); return int(buttons_.size()); }

Toolbar::Button& Toolbar::Buttons(int index)
{
    ensureLoaded();
    // Buttons are numbered from 1. Index 0 or past the end throws.
    if (index < 1 || index > int(buttons_.size()))
        throw UiError(35600, "Index out of bounds");
    return *buttons_[size_t(index - 1)];
}

void Toolbar::userClickButton(int index)
{
    if (index < 1 || index > int(buttons_.size()))
        return;
    Button& b = *buttons_[size_t(index - 1)];
    // Ignored for separators, disabled or hidden buttons, and a disabled or hidden toolbar.
    if (b.sep || !b.enabled || !b.visible || !Enabled() || !Visible())
        return;
    if (ButtonClick) {
        auto h = ButtonClick;
        dispatch(Parent(), [&] { h(index); });
    }
}

// ---- StatusBar ------------------------------------------------------------------------------------------------------

StatusBar::StatusBar() = default;
StatusBar::~StatusBar() = default;

void StatusBar::resetState()
{
    panels_.clear();
}

QWidget* StatusBar::createWidget(QWidget* parent)
{
    auto* sb = new QStatusBar(parent);
    sb->setSizeGripEnabled(false);
    // On a main window this becomes the window's status bar.
    if (auto* mw = qobject_cast<QMainWindow*>(Parent() ? Parent()->widget() : nullptr))
        mw->setStatusBar(sb);
    // A one-second timer owned by the status bar refreshes the date and time panels, and it is
    // deleted with the widget.
    auto* clock = new QTimer(sb);
    clock->setInterval(1000);
    StatusBar* self = this;
    QObject::connect(clock, &QTimer::timeout, sb, [self] { self->refreshClock(); });
    clock->start();
    return sb;
}

void StatusBar::syncWidget()
{
    auto* sb = qobject_cast<QStatusBar*>(widget());
    if (!sb)
        return;
    // Reuses the existing labels by position and adds new ones for extra panels. A panel with a
    // width gets that minimum width and no stretch; one without a width stretches.
    auto labels = sb->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < int(panels_.size()); ++i) {
        QLabel* l;
        if (i < labels.size()) {
            l = labels[i];
        } else {
            l = new QLabel(sb);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            if (panels_[size_t(i)].width > 0)
                l->setMinimumWidth(toPixels(panels_[size_t(i)].width));
            sb->addPermanentWidget(l, panels_[size_t(i)].width > 0 ? 0 : 1);
        }
        l->setText(panels_[size_t(i)].text);
    }
}

void StatusBar::addPanel(int style, int widthTwips)
{
    ensureLoaded();
    panels_.push_back(Panel{style, widthTwips, QString()});
    // Refreshing right away fills a new date or time panel before it is shown.
    refreshClock();
}

int StatusBar::PanelCount() const { ensureLoaded(); return int(panels_.size()); }

QString StatusBar::PanelText(int index) const
{
    ensureLoaded();
    // Panels are numbered from 1.
    if (index < 1 || index > int(panels_.size()))
        throw UiError(35600, "Index out of bounds");
    return panels_[size_t(index - 1)].text;
}

void StatusBar::setPanelText(int index, const QString& text)
{
    ensureLoaded();
    if (index < 1 || index > int(panels_.size()))
        throw UiError(35600, "Index out of bounds");
    panels_[size_t(index - 1)].text = text;
    syncWidget();
}

void StatusBar::refreshClock()
{
    const QDateTime now = runtime().now();
    for (Panel& p : panels_) {
        // Only date and time panels are rewritten: dates as dd/MM/yyyy, times as hh:mm with AM or
        // PM. Other panels keep their text.
        if (p.style == sbrDate)
            p.text = now.date().toString(QStringLiteral("dd/MM/yyyy"));
        else if (p.style == sbrTime)
            p.text = now.time().toString(QStringLiteral("hh:mm AP"));
    }
    syncWidget();
}

// ---- CommonDialog ----------------------------------------------------------------------------------------------------

CommonDialog::CommonDialog() = default;

QWidget* CommonDialog::createWidget(QWidget*) { return nullptr; }

namespace {
// Copies the dialog's fields into the request. Only a confirmed choice replaces FileName, and a
// cancel throws only when CancelError is set.
void runFileDialog(CommonDialog& d, bool save)
{
    FileDialogRequest r;
    r.save = save;
    r.title = d.DialogTitle;
    r.filter = d.Filter;
    r.filterIndex = d.FilterIndex;
    r.initDir = d.InitDir;
    r.fileName = d.FileName;
    r.defaultExt = d.DefaultExt;
    std::optional<QString> chosen = runtime().fileDialog(r);
    if (!chosen) {
        if (d.CancelError)
            throw ui::CancelError();
        return;
    }
    d.FileName = *chosen;
}
} // namespace

void CommonDialog::ShowOpen() { runFileDialog(*this, false); }
void CommonDialog::ShowSave() { runFileDialog(*this, true); }

void CommonDialog::ShowColor()
{
    // Only Colour is passed as the starting colour, with no title.
    std::optional<Color> c = runtime().colorDialog(Colour);
    if (!c) {
        if (CancelError)
            throw ui::CancelError();
        return;
    }
    Colour = *c;
}

} // namespace ui
