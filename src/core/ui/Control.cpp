/*
 * Implements the base of every control. A State held behind st_ keeps the common properties, so
 * they survive while the form is unloaded and no widget exists, and createFrom pushes them to a
 * fresh widget. Each public getter and setter calls ensureLoaded first, so touching a property of
 * an unloaded form loads it again. createFrom resets State from a ControlSpec, lets the subclass
 * reset and apply its own design, makes the widget and syncs it under a SyncGuard. Events copy
 * their handler and run it through dispatch with the owning form.
 */
#include "core/ui/Control.h"

#include "core/ui/Internal.h"
#include "core/ui/Menu.h"
#include "core/ui/Runtime.h"

#include <QPointer>

namespace ui {

namespace detail {

// Thrown as UiError; SetFocus uses it when the control cannot take the focus.
[[noreturn]] void invalidCall()
{
    throw UiError(5, "Invalid procedure call or argument");
}

// Thrown as UiError for a property value the control rejects.
[[noreturn]] void invalidValue()
{
    throw UiError(380, "Invalid property value");
}

// Gives the shift mask a typed character implies, for KeyDown and KeyUp. The line feed of
// Ctrl+Enter reports Ctrl. Capitals and the punctuation listed in the string report Shift.
// Everything else reports 0: 'A' gives vbShiftMask, '!' gives vbShiftMask, 'a' and '1' give 0. The
// ch < 128 test keeps the lookup to ASCII.
int shiftOfChar(int ch)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    if (ch == vbKeyLineFeed)
        return vbCtrlMask;
    if ((ch >= 'A' && ch <= 'Z') || (ch < 128 && ch > 32 && shifted.contains(QChar(ch))))
        return vbShiftMask;
    return 0;
}

// Returns the upper-cased character after the first single '&', or a null QChar when there is
// none. The loop stops one short of the end, so a trailing '&' is ignored. Example "Save &&&As":
// at index 5 the pair "&&" is skipped, then index 7 '&' is followed by 'a'... here by 'A', which
// is returned.
QChar accessKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        // Skips the second '&' of the pair so it is not read as the start of an access key.
        ++i; // "&&" is a plain "&"
    }
    return {};
}

// Maps design flags to the Alignment value: 0 left, 1 right, 2 center. Right wins when both flags
// are set.
int alignmentOfFlags(unsigned flags)
{
    return (flags & AlignRight) ? 1 : (flags & AlignCenter) ? 2 : 0;
}

} // namespace detail

// Drops each single '&' and keeps one '&' of each "&&" pair. For example, "a&&b&c" becomes "a&bc",
// and a lone trailing '&' disappears.
QString shownCaption(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}


using detail::invalidCall;
using detail::shiftOfChar;

// Every common property lives here rather than in the widget, so values outlive the widget across
// an unload and reload.
struct Control::State {
    FormBase* form = nullptr;
    QString name;
    // Stays -1 unless a ControlArray element sets it through setArrayIndex.
    int index = -1;
    // A QPointer reads as null once Qt deletes the widget, so later calls find no widget instead
    // of a dangling one.
    QPointer<QWidget> widget;
    // Present only between createFrom and destroy. Timer::running relies on this to know the
    // control is live.
    std::optional<ControlSpec> design;
    // Used by parentWidget and by focusable's walk, so a hidden or disabled frame blocks the focus
    // of the controls inside it.
    Control* container = nullptr;
    bool enabled = true;
    bool visible = true;
    QString tip;
    QString tag;
    int tabIndex = 0;
    bool tabStop = true;
    int mousePointer = 0;
    // Empty means "not set". ForeColor and BackColor then answer with a system colour chosen by
    // editLike.
    std::optional<Color> fore;
    std::optional<Color> back;
    bool bold = false;
    // 0 means the widget's own font size. Only a positive size is applied by applyFont.
    double fontSize = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool placed = false; // by its twips, not by a layout of the form's own
    // A counter rather than a flag, so nested SyncGuards keep syncing() true until the outermost
    // one ends.
    int syncing = 0;
};

Control::Control() : st_(std::make_unique<State>()) {}

// The widget may outlive a normal unload if the form never destroyed it, so the control disposes
// of it itself.
Control::~Control()
{
    if (QWidget* w = st_->widget)
        detail::disposeWidget(w);
}

// Raises the counter for its scope. The adapter reads syncing() and ignores widget signals caused
// by the layer's own updates.
Control::SyncGuard::SyncGuard(Control& c) : c(c) { ++c.st_->syncing; }
Control::SyncGuard::~SyncGuard() { --c.st_->syncing; }

const QString& Control::Name() const { return st_->name; }
int Control::Index() const { return st_->index; }
FormBase* Control::Parent() const { return st_->form; }
QWidget* Control::widget() const { return st_->widget; }
Control* Control::Container() const { return st_->container; }
const ControlSpec* Control::design() const { return st_->design ? &*st_->design : nullptr; }
bool Control::syncing() const { return st_->syncing > 0; }

// Loads the form when its controls are gone. The loading() test stops a recursive Load while Load
// itself is creating controls and setting their properties.
void Control::ensureLoaded() const
{
    FormBase* f = st_->form;
    if (f && !f->controlsAlive() && !f->loading())
        f->Load();
}

// Children of a frame or picture box go into the container's widget. Without one they go into the
// form's client area, and the result is null when the control is not yet bound.
QWidget* Control::parentWidget() const
{
    if (st_->container && st_->container->widget())
        return st_->container->widget();
    return st_->form ? st_->form->clientArea() : nullptr;
}

// Menus are bound but not registered, so they never count in controls() or in the tab order. Every
// other control gets the next tab index: the third registered control gets 2. A design tab value
// in createFrom may override it later.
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

// The order matters. The old widget goes first so a reload never leaves two. The common state is
// reset from the design. resetState clears the subclass's fields before applyDesign fills them.
// The widget is created only after that, because createWidget may read the state, such as a
// multi-line flag.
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
    // An empty design rect leaves the widget where a layout puts it. Move later sets placed so
    // twips start to rule.
    st_->placed = !design.rect.empty();
    resetState();
    applyDesign(design);
    QWidget* w = createWidget(parent);
    st_->widget = w;
    if (w) {
        // Everything pushed during set-up happens under the guard, so the adapter sees none of it
        // as user input.
        SyncGuard g(*this);
        w->setObjectName(st_->name);
        w->setEnabled(st_->enabled);
        w->setToolTip(st_->tip);
        syncWidget();
        placeWidget();
        detail::attachControl(*this, w);
        // Shown last, after sync, placement and attachment, so the widget never appears half set
        // up.
        w->setVisible(st_->visible);
    }
    // Runs even when createWidget returned null, so widgetless controls such as Timer and Menu
    // pick up the design's Enabled and Visible.
    onCommonChanged();
}

// Drops the widget and the design and resets the common properties and the subclass state. Name,
// form binding, array index, container, tab settings and position are kept for the next
// createFrom.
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

// Read the stored flags without ensureLoaded, so Timer and Menu can check them without reloading
// an unloaded form.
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

// Without an explicit colour, edit-like controls report the window text colour and the others the
// button text colour.
Color Control::ForeColor() const
{
    ensureLoaded();
    return st_->fore.value_or(editLike() ? vbWindowText : vbButtonText);
}

// Sets the three text roles together so labels, edit fields and buttons all show the colour
// whatever role their widget paints with.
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

// Edit fields paint their background from Base. Other widgets need Window and Button plus
// auto-fill, or the parent would show through.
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

// Re-places the widget after the font changes, because a bolder or larger caption may need more
// room than the twips allow.
void Control::setFontBold(bool on)
{
    ensureLoaded();
    st_->bold = on;
    if (QWidget* w = st_->widget)
        applyFont(w, st_->bold, st_->fontSize);
    placeWidget();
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
    placeWidget();
}

int Control::Left() const { ensureLoaded(); return st_->left; }
int Control::Top() const { ensureLoaded(); return st_->top; }
int Control::Width() const { ensureLoaded(); return st_->width; }
int Control::Height() const { ensureLoaded(); return st_->height; }
// Only the left edge changes here: Move keeps top, width and height when they are left at -1. The
// other setters pass the current values through.
void Control::setLeft(int v) { Move(v); }
void Control::setTop(int v) { ensureLoaded(); Move(st_->left, v); }
void Control::setWidth(int v) { ensureLoaded(); Move(st_->left, st_->top, v); }
void Control::setHeight(int v) { ensureLoaded(); Move(st_->left, st_->top, st_->width, v); }

// Top changes unless it is exactly -1. Width and height change unless they are negative. Any call
// marks the control as placed, so from then on its twips decide its geometry.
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
    st_->placed = true;
    placeWidget();
}

// Converts twips to pixels and widens the rectangle when the caption needs more room. Example:
// width 1200 twips is 80 px and the caption needs 100 px, so extra is 20. growSide 2 moves the
// left edge 10 px left and the right edge 10 px right. growSide 1 moves only the left edge 20 px.
// 0 grows to the right. Height only ever grows downward.
void Control::placeWidget()
{
    QWidget* w = st_->widget;
    if (!w || !st_->placed)
        return;
    QRect r(toPixels(st_->left), toPixels(st_->top), toPixels(st_->width), toPixels(st_->height));
    const QSize need = captionSize(r.size());
    if (const int extra = need.width() - r.width(); extra > 0) {
        switch (growSide()) {
        case 1: r.setLeft(r.left() - extra); break;
        case 2: r.adjust(-extra / 2, 0, extra - extra / 2, 0); break;
        default: r.setWidth(need.width()); break;
        }
    }
    if (need.height() > r.height())
        r.setHeight(need.height());
    w->setGeometry(r);
}

bool Control::canFocus() const { return false; }

// A control is focusable only while its form's controls are alive and it and every container up
// the chain are visible and enabled, checked from the stored flags.
bool Control::focusable() const
{
    if (!canFocus() || !st_->form || !st_->form->controlsAlive())
        return false;
    for (const Control* c = this; c; c = c->st_->container)
        if (!c->st_->visible || !c->st_->enabled)
            return false;
    return true;
}

// The form's setActiveControl does the moving, including LostFocus of the control left and
// GotFocus here.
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

// Works on a copy, so a handler that rebinds or clears its own event does not destroy the function
// that is running. Nothing happens when no handler is bound.
void Control::raise(const Event& e)
{
    if (!e)
        return;
    Event h = e; // a handler may rebind its own event
    dispatch(st_->form, h);
}

// Passes the key by reference, so the handler can replace it or set 0 to discard it. Callers read
// it back afterwards.
void Control::raiseKeyPress(int& key)
{
    if (!KeyPress)
        return;
    KeyPressEvent h = KeyPress;
    dispatch(st_->form, [&] { h(key); });
}

namespace {
// A depth rather than a flag, so nested pastes keep pastingKeys() true until the outermost one
// ends.
int pastingDepth = 0;
}

bool pastingKeys()
{
    return pastingDepth > 0;
}

// The filter captures this, so it must not be called after the control is gone. The Pasting guard
// restores the depth even when the handler throws.
std::function<void(int&)> Control::pasteFilter()
{
    if (!KeyPress)
        return {};
    return [this](int& key) {
        struct Pasting {
            Pasting() { ++pastingDepth; }
            ~Pasting() { --pastingDepth; }
        } pasting;
        raiseKeyPress(key);
    };
}

void Control::raiseKey(const KeyEvent& e, int& keyCode, int shift)
{
    if (!e)
        return;
    KeyEvent h = e;
    dispatch(st_->form, [&] { h(keyCode, shift); });
}

// Typing a character raises KeyDown with its key code, KeyPress with the character, then KeyUp.
// The code for KeyUp is worked out again from the character, so a KeyDown handler that changed it
// does not carry into KeyUp. For 'a' that is KeyDown 65 with shift 0, then KeyPress 97.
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

// Non-character keys raise only KeyDown and KeyUp, never KeyPress. Each gets the original key
// code.
void Control::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void Control::userClick() {}

// what selects the event: 0 down, 1 up, 2 move. Any other value, or an unbound handler, does
// nothing.
void Control::userMouse(int what, int button, int shift, float x, float y)
{
    const MouseEvent* e = what == 0 ? &MouseDown : what == 1 ? &MouseUp : what == 2 ? &MouseMove : nullptr;
    if (!e || !*e)
        return;
    MouseEvent h = *e;
    dispatch(st_->form, [&] { h(button, shift, x, y); });
}

} // namespace ui
