/*
 * Keeps every form of the run, the active form and a stack of forms in a modal showing, and drives
 * each form's life: Load builds its controls through design() and then raises Form_Load, Show and
 * showModal display and activate it, and requestClose runs Form_QueryUnload and Form_Unload before
 * taking it down. Every event handler runs through dispatch, which counts running handlers so an
 * unload asked for from inside a handler finishes only once the last one returns. Focus moves only
 * through setActiveControl, which raises LostFocus and GotFocus and lets a LostFocus handler
 * redirect the move. Keys and mouse input reach a form through userChar, userKey and userMouse,
 * while Form (a dialog) and MDIForm (the main window) feed Qt's close and resize events into the
 * same paths.
 */
#include "core/ui/Form.h"

#include "core/ui/Controls.h"
#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace ui {

// ---- the forms of the run -----------------------------------------------------

namespace {

// Each form is paired with the type it was added under; the vector keeps the order in which forms
// were added, and lookups scan it from the front.
struct Registry {
    std::vector<std::pair<std::type_index, std::unique_ptr<FormBase>>> forms;
};

Registry& registry()
{
    // never destroyed: the forms' windows must not outlive QApplication's teardown
    static Registry* r = new Registry;
    return *r;
}

// The form that last took activation; activeControl reads it, and Hide, requestClose, showModal
// and the destructor move it elsewhere or clear it.
FormBase* g_active = nullptr;
// Forms whose showModal is still running, with the innermost at the back; when the active form
// goes away, activation can fall back to the form at the back.
std::vector<FormBase*> g_modal;

} // namespace

// Returns the first form added under this type, or null if none was.
FormBase* detail::findForm(std::type_index type)
{
    for (auto& [t, f] : registry().forms)
        if (t == type)
            return f.get();
    return nullptr;
}

// Nothing checks for an earlier form of the same type. The returned reference stays valid after
// the vector grows, because the form is held by its unique_ptr and does not move.
FormBase& detail::addForm(std::type_index type, std::unique_ptr<FormBase> form)
{
    registry().forms.emplace_back(type, std::move(form));
    return *registry().forms.back().second;
}

// Forms come back in the order they were added.
std::vector<FormBase*> allForms()
{
    std::vector<FormBase*> out;
    for (auto& [t, f] : registry().forms)
        out.push_back(f.get());
    return out;
}

// The main form is the first one added that is an MDIForm; null if there is none.
FormBase* mainForm()
{
    for (auto& [t, f] : registry().forms)
        if (dynamic_cast<MDIForm*>(f.get()))
            return f.get();
    return nullptr;
}

// Takes forms down from the back, so the last one added goes first. Each form leaves the vector
// before it is destroyed, so its destructor's scan of the registry only reaches the forms still
// left.
void resetForms()
{
    auto& forms = registry().forms;
    while (!forms.empty()) {
        // Moved out before pop_back so the form outlives its slot long enough to hide its window.
        std::unique_ptr<FormBase> f = std::move(forms.back().second);
        forms.pop_back();
        if (QWidget* w = f->widget())
            w->hide();
        f.reset();
    }
    // With no forms left, neither the active form nor the modal stack may keep a pointer.
    g_active = nullptr;
    g_modal.clear();
}

FormBase* activeForm()
{
    return g_active;
}

Control* activeControl()
{
    return g_active ? g_active->ActiveControl() : nullptr;
}

// ---- the dispatcher -----------------------------------------------------------

void detail::showError(const QString& description)
{
    runtime().msgBox(description, vbOKOnly, appTitle());
}

// Returns true when there is no handler or the handler returned, and false when it threw a
// std::exception, whose text is shown in a message box. Busy raises the form's handler count for
// the length of the call, including unwinding, so an unload asked for inside the handler is held
// back until handlerFinished. Exceptions not derived from std::exception go on past this function.
bool dispatch(FormBase* form, const std::function<void()>& handler)
{
    if (!handler)
        return true;
    struct Busy {
        FormBase* f;
        explicit Busy(FormBase* f) : f(f) { if (f) f->handlerStarted(); }
        ~Busy() { if (f) f->handlerFinished(); }
    } busy(form);
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        detail::showError(QString::fromUtf8(e.what()));
        return false;
    }
}

// ---- keys -------------------------------------------------------------------

int detail::qtKeyOfKeyCode(int k)
{
    // F1 to F12 map as one block: vbKeyF1 + 2 gives Qt::Key_F1 + 2, which is Qt::Key_F3. Letters
    // and digits pass through because Qt's key values for them equal their ASCII codes. Any other
    // unlisted code gives 0, which callers read as no Qt key.
    if (k >= vbKeyF1 && k <= vbKeyF12)
        return Qt::Key_F1 + (k - vbKeyF1);
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9'))
        return k;
    switch (k) {
    case vbKeyBack: return Qt::Key_Backspace;
    case vbKeyTab: return Qt::Key_Tab;
    case vbKeyReturn: return Qt::Key_Return;
    case vbKeyEscape: return Qt::Key_Escape;
    case vbKeySpace: return Qt::Key_Space;
    case vbKeyPageUp: return Qt::Key_PageUp;
    case vbKeyPageDown: return Qt::Key_PageDown;
    case vbKeyEnd: return Qt::Key_End;
    case vbKeyHome: return Qt::Key_Home;
    case vbKeyLeft: return Qt::Key_Left;
    case vbKeyUp: return Qt::Key_Up;
    case vbKeyRight: return Qt::Key_Right;
    case vbKeyDown: return Qt::Key_Down;
    case vbKeyInsert: return Qt::Key_Insert;
    case vbKeyDelete: return Qt::Key_Delete;
    case vbKeyShift: return Qt::Key_Shift;
    case vbKeyControl: return Qt::Key_Control;
    case vbKeyMenu: return Qt::Key_Alt;
    default: return 0;
    }
}

// This is the inverse of qtKeyOfKeyCode, except that Backtab folds into Tab and keypad Enter folds
// into Return, so both lose their difference. An unlisted key gives 0.
int detail::keyCodeOfQtKey(int q)
{
    if (q >= Qt::Key_F1 && q <= Qt::Key_F12)
        return vbKeyF1 + (q - Qt::Key_F1);
    if ((q >= Qt::Key_A && q <= Qt::Key_Z) || (q >= Qt::Key_0 && q <= Qt::Key_9))
        return q;
    switch (q) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    default: return 0;
    }
}

// Only Shift, Ctrl and Alt are carried over; any other Qt modifier bit is dropped.
int detail::shiftOfQtModifiers(int m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

int detail::qtModifiersOfShift(int s)
{
    int m = 0;
    if (s & vbShiftMask)
        m |= Qt::ShiftModifier;
    if (s & vbCtrlMask)
        m |= Qt::ControlModifier;
    if (s & vbAltMask)
        m |= Qt::AltModifier;
    return m;
}

// ---- FormBase -------------------------------------------------------------------

struct FormBase::State {
    QString name;
    // Set once design() has finished; stays set while unloading, because the controls live until
    // the handlers return.
    bool loaded = false;
    bool loading = false;
    bool unloading = false;  // unloaded, controls thrown away once handlers return
    bool visible = false;
    // Lets showModal tell a form that was hidden after being shown apart from one that has not
    // been shown yet.
    bool everShown = false;
    bool modal = false;
    bool closing = false;    // Form_QueryUnload / Form_Unload running
    bool resized = false;    // Form_Resize ran since load
    // Number of dispatched handlers of this form still running; finishUnload waits for it to reach
    // zero.
    int busy = 0;
    std::vector<Control*> controls;
    std::vector<Menu*> menus;
    // The control the form treats as focused, even when its widget cannot take Qt focus.
    Control* active = nullptr;
    // While a LostFocus handler runs, a request to move the focus is only stored in pendingFocus,
    // and the outer setActiveControl moves the focus there.
    bool inLostFocus = false;
    Control* pendingFocus = nullptr;
    // The form that was active when this one was shown; it gets activation back when this one
    // hides or unloads.
    FormBase* opener = nullptr;
    QString caption;
    QString tag;
    Color back = vbButtonFace;
    int mousePointer = 0;
    bool keyPreview = false;
    bool enabled = true;
    int windowState = vbNormal;
    // The size at which Form_Resize was last considered; windowResized raises the event only when
    // the size differs from it.
    QSize lastSize;
    // Where the window's frame stood when it was last hidden, or where code put it.
    std::optional<QPoint> place;
};

FormBase::FormBase(const char* name) : st_(std::make_unique<State>())
{
    st_->name = QString::fromLatin1(name);
}

// Takes this form out of the globals and clears every other form's opener that points here, so no
// pointer to it is left behind.
FormBase::~FormBase()
{
    if (g_active == this)
        g_active = nullptr;
    g_modal.erase(std::remove(g_modal.begin(), g_modal.end(), this), g_modal.end());
    for (auto& [t, f] : registry().forms)
        if (f.get() != this && f->st_->opener == this)
            f->st_->opener = nullptr;
}

const QString& FormBase::Name() const { return st_->name; }
// An unloading form already reads as not loaded even though its controls still exist;
// controlsAlive tells the two states apart.
bool FormBase::loaded() const { return st_->loaded && !st_->unloading; }
bool FormBase::loading() const { return st_->loading; }
bool FormBase::controlsAlive() const { return st_->loaded; }
bool FormBase::Visible() const { return st_->visible; }
bool FormBase::inModalRun() const { return st_->modal; }
FormBase* FormBase::opener() const { return st_->opener; }

// Does nothing while design() or an earlier Load is still running, or when the form is already
// loaded. Otherwise it resets every property to its default, builds the controls, and only then
// raises Form_Load.
void FormBase::Load()
{
    if (st_->loading)
        return;
    if (st_->loaded && !st_->unloading)
        return;
    if (st_->unloading)
        finishUnload(); // a reference after an unload from the form's own handler
    st_->loading = true;
    st_->controls.clear();
    st_->menus.clear();
    st_->active = nullptr;
    st_->caption.clear();
    st_->tag.clear();
    st_->back = vbButtonFace;
    st_->mousePointer = 0;
    st_->keyPreview = false;
    st_->enabled = true;
    st_->windowState = vbNormal;
    st_->resized = false;
    st_->visible = false;
    QWidget* w = widget();
    w->setWindowTitle(QString());
    w->setEnabled(true);
    w->setAutoFillBackground(false);
    detail::attachForm(*this, w);
    // If design() throws, the form is left not loaded and not loading, and the exception goes on
    // to the caller.
    try {
        design();
    } catch (...) {
        st_->loading = false;
        throw;
    }
    st_->loaded = true;
    st_->loading = false;
    // Taking the size now means a resize event at the same size raises no Form_Resize.
    st_->lastSize = w->size();
    for (Control* c : st_->controls)
        if (auto* t = dynamic_cast<Timer*>(c))
            t->reschedule();
    // An exception thrown by Form_Load is shown by dispatch and leaves the form loaded.
    dispatch(this, [this] { Form_Load(); });
}

// Each control is bound to the form under its name and then created inside its container's widget,
// or inside the client area when it has no container or the container has no widget yet. So a
// container has to come before its contents in the list.
void FormBase::build(std::initializer_list<ControlSpec> specs)
{
    for (const ControlSpec& s : specs) {
        Control& c = s.control;
        c.bind(*this, QString::fromLatin1(s.name));
        QWidget* parent = s.container && s.container->widget() ? s.container->widget() : clientArea();
        c.createFrom(s, parent);
    }
}

void FormBase::buildMenus(std::initializer_list<MenuSpec> specs)
{
    QMenuBar* bar = menuBarWidget();
    for (const MenuSpec& s : specs) {
        Menu& m = s.menu;
        m.bind(*this, QString::fromLatin1(s.name));
        m.createMenu(s, widget(), bar);
        // Menus are kept apart from controls so userKey can match their shortcuts and
        // destroyControls can remove them first.
        st_->menus.push_back(&m);
    }
    // a menu bar with no visible menu takes no room
    if (bar) {
        bool any = false;
        for (QAction* a : bar->actions())
            any = any || a->isVisible();
        bar->setVisible(any);
    }
}

// A control registered twice is kept once, at its first place.
void FormBase::registerControl(Control& c)
{
    if (std::find(st_->controls.begin(), st_->controls.end(), &c) == st_->controls.end())
        st_->controls.push_back(&c);
}

void FormBase::handlerStarted()
{
    ++st_->busy;
}

// The last handler to return finishes an unload that was asked for while it ran.
void FormBase::handlerFinished()
{
    if (--st_->busy == 0 && st_->unloading)
        finishUnload();
}

void FormBase::destroyControls()
{
    // menus first: their actions live on the window
    for (auto it = st_->menus.rbegin(); it != st_->menus.rend(); ++it)
        (*it)->destroy();
    // Controls are destroyed in the reverse of their registration order.
    for (auto it = st_->controls.rbegin(); it != st_->controls.rend(); ++it)
        (*it)->destroy();
    st_->controls.clear();
    st_->menus.clear();
    st_->active = nullptr;
}

void FormBase::finishUnload()
{
    st_->unloading = false;
    st_->loaded = false;
    destroyControls();
}

// Returns false when Form_QueryUnload or Form_Unload set cancel.
bool FormBase::Unload()
{
    return requestClose(vbFormCode);
}

// A form that is not loaded counts as closed and returns true. A request that arrives while
// Form_QueryUnload or Form_Unload is already running returns false and does nothing else.
bool FormBase::requestClose(int mode)
{
    if (!loaded() || st_->closing)
        return !loaded();
    int cancel = 0;
    st_->closing = true;
    dispatch(this, [&] { Form_QueryUnload(cancel, mode); });
    // Form_Unload runs only when Form_QueryUnload did not cancel; both handlers write to the same
    // cancel.
    if (!cancel)
        dispatch(this, [&] { Form_Unload(cancel); });
    st_->closing = false;
    // When cancelled, or when the form was already taken down while the handlers ran, the teardown
    // is not repeated.
    if (cancel || !st_->loaded || st_->unloading)
        return !cancel;
    // Set before hiding so that code run by hiding the window or ending the modal run already sees
    // the form as not loaded.
    st_->unloading = true;
    bool wasVisible = st_->visible;
    st_->visible = false;
    if (wasVisible || widget()->isVisible())
        hideWindow();
    if (st_->modal)
        runtime().endModal(*this);
    // Activation goes to the opener if it is still loaded, else to the innermost modal form other
    // than this one, else to no form.
    if (g_active == this)
        g_active = (st_->opener && st_->opener->loaded()) ? st_->opener
                   : (!g_modal.empty() && g_modal.back() != this ? g_modal.back() : nullptr);
    // If one of this form's handlers is still on the stack, the controls are destroyed later in
    // handlerFinished.
    if (st_->busy == 0)
        finishUnload();
    return true;
}

void FormBase::userClose()
{
    requestClose(vbFormControlMenu);
}

// The first activation after a load raises Form_Resize once with the current size, then
// Form_Activate. If Form_Resize unloads the form, Form_Activate is skipped.
void FormBase::activate()
{
    if (!loaded())
        return;
    g_active = this;
    if (!st_->resized) {
        st_->resized = true;
        st_->lastSize = widget()->size();
        dispatch(this, [this] { Form_Resize(); });
        if (!loaded())
            return;
    }
    dispatch(this, [this] { Form_Activate(); });
}

namespace {
// The first control in tab order that takes the focus.
Control* firstInTabOrder(const std::vector<Control*>& controls)
{
    // Ties on TabIndex keep the earliest registered control, because the comparison is strict.
    Control* best = nullptr;
    for (Control* c : controls)
        if (c->focusable() && c->TabStop() && (!best || c->TabIndex() < best->TabIndex()))
            best = c;
    return best;
}
} // namespace

// A non-modal Show loads the form if needed and stops if Form_Load unloaded it. The opener is
// taken only when the form goes from hidden to shown and another form is active. The form is
// activated when it was just shown or was not the active form, and the first control in tab order
// gets the focus only if no control has it yet.
void FormBase::Show(int modal)
{
    if (modal == vbModal) {
        showModal();
        return;
    }
    Load();
    if (!loaded())
        return;
    bool wasVisible = st_->visible;
    st_->visible = true;
    st_->everShown = true;
    if (!wasVisible) {
        if (g_active != this)
            st_->opener = g_active;
        placeWindow();
        runtime().showWindow(*this);
    }
    if (g_active != this || !wasVisible) {
        activate();
        if (loaded() && !st_->active)
            if (Control* c = firstInTabOrder(st_->controls))
                setActiveControl(c);
    }
}

// Throws error 400 if the form is already in a modal showing. The opener is the active form,
// unless that is this form, in which case the earlier opener is kept. OnExit runs popModal when
// this function leaves by any path, including a throw, and the popped flag stops the stack from
// being edited twice.
void FormBase::showModal()
{
    Load();
    if (!loaded())
        return;
    if (st_->modal)
        throw UiError(400, "Form already displayed; can't show modally");
    FormBase* op = g_active != this ? g_active : st_->opener;
    st_->opener = op;
    st_->modal = true;
    st_->visible = true;
    st_->everShown = true;
    g_modal.push_back(this);
    g_active = this;
    bool popped = false;
    auto popModal = [this, &popped] {
        if (popped)
            return;
        popped = true;
        st_->modal = false;
        g_modal.erase(std::remove(g_modal.begin(), g_modal.end(), this), g_modal.end());
    };
    struct OnExit {
        std::function<void()> fn;
        ~OnExit() { fn(); }
    } onExit{popModal};
    activate();
    if (loaded() && st_->visible && !st_->active)
        if (Control* c = firstInTabOrder(st_->controls))
            setActiveControl(c);
    // Hide and requestClose both call runtime().endModal while st_->modal is set.
    if (st_->modal && st_->visible && loaded()) {
        placeWindow();
        runtime().runModal(*this);
    }
    if (st_->visible) { // the runtime gave up on it: it is no longer shown
        st_->visible = false;
        hideWindow();
    }
    popModal();
    // Activation goes back to the opener if it is still loaded, else to the next modal form on the
    // stack.
    g_active = (op && op->loaded()) ? op : (g_modal.empty() ? nullptr : g_modal.back());
    // The opener is reactivated only if it is visible or has never been shown, so a form that code
    // has hidden stays inactive.
    if (op && op->loaded() && (op->st_->visible || !op->st_->everShown))
        op->activate();
}

// A window comes back where it was. The window manager puts a frame around it, so the
// place kept is the frame's (as Left and Top read it) and Qt puts the frame back there;
// left to itself, a dialog is placed anew at every showing from a guess at the frame's
// height, and lands that much lower than where it stood.
void FormBase::placeWindow()
{
    QWidget* w = widget();
    // Nothing is moved when no place has been kept yet, or when the window is minimised, maximised
    // or full screen.
    if (!st_->place || (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    if (!QGuiApplication::screenAt(*st_->place))
        return; // the screen it stood on is gone: the desktop places it
    w->move(*st_->place);
}

// The place is taken only from a visible window in its normal state, so hiding a maximised window
// keeps the place it had before.
void FormBase::hideWindow()
{
    QWidget* w = widget();
    if (w->isVisible() && !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        st_->place = w->pos();
    runtime().hideWindow(*this);
}

// The form stays loaded. For a modal form, ending the run leaves the choice of the active form to
// showModal's own exit, which is why activation moves here only for a non-modal form.
void FormBase::Hide()
{
    if (!st_->loaded)
        return;
    bool wasVisible = st_->visible;
    st_->visible = false;
    if (wasVisible)
        hideWindow();
    if (st_->modal)
        runtime().endModal(*this);
    if (g_active == this && !st_->modal)
        g_active = (st_->opener && st_->opener->loaded()) ? st_->opener : nullptr;
}

// ---- properties ---------------------------------------------------------------

QString FormBase::Caption() const { return st_->caption; }

void FormBase::setCaption(const QString& caption)
{
    st_->caption = caption;
    widget()->setWindowTitle(caption);
}

Color FormBase::BackColor() const { return st_->back; }

// The colour goes on both the window and its client area, and auto-fill makes Qt paint it.
void FormBase::setBackColor(Color c)
{
    st_->back = c;
    for (QWidget* w : {widget(), clientArea()}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, toQColor(c));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

// These read the frame's position and the widget's size in pixels and convert them to twips;
// const_cast is used because widget() is not const.
int FormBase::Left() const { return toTwips(const_cast<FormBase*>(this)->widget()->x()); }
int FormBase::Top() const { return toTwips(const_cast<FormBase*>(this)->widget()->y()); }
int FormBase::Width() const { return toTwips(const_cast<FormBase*>(this)->widget()->width()); }
int FormBase::Height() const { return toTwips(const_cast<FormBase*>(this)->widget()->height()); }

namespace {
// Adds the size-hint heights of the visible menu bars, toolbars and status bars that are direct
// children of the window; this is the height that lies between the window height and the client
// height.
int chromeHeight(QWidget* w)
{
    int h = 0;
    for (QMenuBar* mb : w->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (!mb->isHidden())
            h += mb->sizeHint().height();
    for (QToolBar* tb : w->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (!tb->isHidden())
            h += tb->sizeHint().height();
    for (QStatusBar* sb : w->findChildren<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (!sb->isHidden())
            h += sb->sizeHint().height();
    return h;
}
} // namespace

// No chrome is subtracted across the window, so the scale width equals Width.
int FormBase::ScaleWidth() const { return Width(); }

// The result is clamped to zero when the chrome is taller than the window.
int FormBase::ScaleHeight() const
{
    QWidget* w = const_cast<FormBase*>(this)->widget();
    return toTwips(std::max(0, w->height() - chromeHeight(w)));
}

// Left and top are always applied and kept as the place for the next showing. A negative width or
// height keeps that side's current size. Form_Resize follows only if the size really changed.
void FormBase::Move(int left, int top, int width, int height)
{
    QWidget* w = widget();
    w->move(toPixels(left), toPixels(top));
    st_->place = w->pos();
    if (width >= 0 || height >= 0)
        w->resize(width >= 0 ? toPixels(width) : w->width(), height >= 0 ? toPixels(height) : w->height());
    windowResized();
}

void FormBase::setClientSize(int widthTwips, int heightTwips)
{
    QWidget* w = widget();
    // The chrome is added so the client area gets the requested height: for a 20-pixel menu bar, a
    // client height of 300 pixels gives a window 320 pixels high.
    w->resize(toPixels(widthTwips), toPixels(heightTwips) + chromeHeight(w));
    windowResized();
}

// Centres the frame on the window's screen, or on the primary screen when it has none. For a
// screen at x 0 that is 1920 pixels wide and a frame 400 pixels wide, x is (1920 - 400) / 2 = 760.
void FormBase::centre()
{
    QWidget* w = widget();
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect g = s->geometry();
    // a window shown before keeps its frame's size while hidden
    const QSize f = w->frameGeometry().size();
    w->move(g.x() + (g.width() - f.width()) / 2, g.y() + (g.height() - f.height()) / 2);
    st_->place = w->pos();
}

int FormBase::WindowState() const { return st_->windowState; }

void FormBase::setWindowState(int state)
{
    st_->windowState = state;
    QWidget* w = widget();
    // The other window-state bits are kept. Minimised and maximised are cleared first, so vbNormal
    // leaves both off.
    Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == vbMinimized)
        s |= Qt::WindowMinimized;
    else if (state == vbMaximized)
        s |= Qt::WindowMaximized;
    w->setWindowState(s);
}

bool FormBase::Enabled() const { return st_->enabled; }

void FormBase::setEnabled(bool on)
{
    st_->enabled = on;
    widget()->setEnabled(on);
}

int FormBase::MousePointer() const { return st_->mousePointer; }

void FormBase::setMousePointer(int pointer)
{
    st_->mousePointer = pointer;
    QWidget* w = widget();
    // Only the two hourglass values change the cursor; any other value brings back the default.
    if (pointer == vbHourglass || pointer == vbArrowHourglass)
        w->setCursor(Qt::WaitCursor);
    else
        w->unsetCursor();
}

bool FormBase::KeyPreview() const { return st_->keyPreview; }
void FormBase::setKeyPreview(bool on) { st_->keyPreview = on; }
QString FormBase::Tag() const { return st_->tag; }
void FormBase::setTag(const QString& tag) { st_->tag = tag; }

void FormBase::Refresh()
{
    widget()->update();
}

// ---- controls and focus -------------------------------------------------------

Control* FormBase::ActiveControl() const { return st_->active; }

// Names match without regard to case, together with the index. Controls are searched before menus,
// so a control hides a menu of the same name and index.
Control* FormBase::control(const QString& name, int index) const
{
    for (Control* c : st_->controls)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0 && c->Index() == index)
            return c;
    for (Menu* m : st_->menus)
        if (m->Name().compare(name, Qt::CaseInsensitive) == 0 && m->Index() == index)
            return m;
    return nullptr;
}

const std::vector<Control*>& FormBase::controls() const { return st_->controls; }

// Returns the first button, in registration order, whose Default is set; cancelButton does the
// same for Cancel.
CommandButton* FormBase::defaultButton() const
{
    for (Control* c : st_->controls)
        if (auto* b = dynamic_cast<CommandButton*>(c); b && b->Default())
            return b;
    return nullptr;
}

CommandButton* FormBase::cancelButton() const
{
    for (Control* c : st_->controls)
        if (auto* b = dynamic_cast<CommandButton*>(c); b && b->Cancel())
            return b;
    return nullptr;
}

// Also allowed while the form is loading. Example: the focus moves from A to B, and A's LostFocus
// calls setActiveControl(A). That call only stores A in pendingFocus, so after the handler c
// equals old, and the focus goes back to A with neither focusLeaving nor GotFocus raised.
void FormBase::setActiveControl(Control* c)
{
    if (!loaded() && !st_->loading)
        return;
    g_active = this;
    if (st_->inLostFocus) {
        // the control being left moved the focus itself: that is where it goes
        st_->pendingFocus = c;
        return;
    }
    if (st_->active == c)
        return;
    Control* old = st_->active;
    if (old) {
        st_->inLostFocus = true;
        st_->pendingFocus = c;
        dispatch(this, [old] { if (old->LostFocus) old->LostFocus(); });
        st_->inLostFocus = false;
        c = st_->pendingFocus;
        st_->pendingFocus = nullptr;
        // LostFocus may have unloaded the form, and then nothing more may touch its controls.
        if (!loaded())
            return;
        if (c == old) {
            if (QWidget* w = old->widget()) {
                Control::SyncGuard g(*old);
                w->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
    }
    // focusLeaving runs after LostFocus and before the new control becomes active.
    if (old)
        old->focusLeaving();
    st_->active = c;
    if (!c)
        return;
    if (QWidget* w = c->widget()) {
        Control::SyncGuard g(*c);
        // A hidden widget cannot take Qt focus, but the control still becomes the active one and
        // still gets GotFocus.
        if (w->isVisible())
            w->setFocus(Qt::OtherFocusReason);
    }
    dispatch(this, [c] { if (c->GotFocus) c->GotFocus(); });
}

// The chosen item's click runs after the popup has closed. When the popup is dismissed without a
// choice, nothing runs.
void FormBase::PopupMenu(Menu& menu)
{
    if (Menu* chosen = runtime().popupMenu(*this, menu, QCursor::pos()))
        chosen->userClick();
}

void FormBase::PopupMenu(Menu& menu, int xTwips, int yTwips)
{
    // The coordinates are twips relative to the client area's top-left corner.
    QPoint p = clientArea()->mapToGlobal(QPoint(toPixels(xTwips), toPixels(yTwips)));
    if (Menu* chosen = runtime().popupMenu(*this, menu, p))
        chosen->userClick();
}

// ---- user input -----------------------------------------------------------------

namespace {
// The stable sort keeps registration order among controls with equal TabIndex.
std::vector<Control*> tabOrder(const std::vector<Control*>& controls)
{
    std::vector<Control*> order;
    for (Control* c : controls)
        if (c->focusable() && c->TabStop())
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}
} // namespace

// Return presses the focused button, else the default button. Esc is first offered to a focused
// DatePicker, then presses the cancel button. Otherwise the form sees the key when KeyPreview is
// on or no usable control is active, and KeyDown and KeyUp are made up only in the second case.
// Form_KeyPress may change key, and setting it to 0 keeps it from the control.
void FormBase::userChar(int ch)
{
    if (!loaded())
        return;
    Control* a = st_->active;
    if (a && !a->focusable())
        a = nullptr;
    if (ch == vbKeyTab) {
        userKey(vbKeyTab, 0);
        return;
    }
    if (ch == vbKeyReturn) {
        if (auto* b = dynamic_cast<CommandButton*>(a)) {
            b->press();
            return;
        }
        if (CommandButton* d = defaultButton(); d && d->focusable()) {
            d->press();
            return;
        }
    } else if (ch == vbKeyEscape) {
        // a date typed into a blank picker is undone before the form hears of Esc
        if (auto* d = dynamic_cast<DatePicker*>(a); d && d->userEscape())
            return;
        if (CommandButton* c = cancelButton(); c && c->focusable()) {
            c->press();
            return;
        }
    }
    int key = ch;
    if (st_->keyPreview || !a) {
        int code = keyCodeOfChar(ch);
        // A shift state is made up for capital letters only.
        int shift = (ch >= 'A' && ch <= 'Z') ? vbShiftMask : 0;
        if (!a)
            dispatch(this, [&] { Form_KeyDown(code, shift); });
        dispatch(this, [&] { Form_KeyPress(key); });
        if (!a) {
            dispatch(this, [&] { Form_KeyUp(code, shift); });
            return;
        }
        if (key == 0)
            return;
    }
    a->userChar(key);
}

// Tab without Ctrl or Alt moves through the tab order and wraps around, and Shift reverses it:
// with order A, B, C, Tab from C goes to A and Shift+Tab from A goes to C. An active control
// outside the order starts from the front, or from the back with Shift.
void FormBase::userKey(int keyCode, int shift)
{
    if (!loaded())
        return;
    if (keyCode == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
        auto order = tabOrder(st_->controls);
        if (order.empty())
            return;
        auto it = std::find(order.begin(), order.end(), st_->active);
        Control* next;
        if (it == order.end())
            next = (shift & vbShiftMask) ? order.back() : order.front();
        else if (shift & vbShiftMask)
            next = it == order.begin() ? order.back() : *(it - 1);
        else
            next = (it + 1 == order.end()) ? order.front() : *(it + 1);
        setActiveControl(next);
        // Compared with next because a LostFocus handler may have sent the focus somewhere else.
        if (auto* t = dynamic_cast<TextBox*>(st_->active); t && t == next)
            t->selectAll(); // tabbing into a box selects its text
        return;
    }
    if (keyCode == vbKeyReturn && (shift & vbCtrlMask)) {
        // Ctrl+Enter breaks the line in a multi-line box, default button or not
        if (auto* t = dynamic_cast<TextBox*>(st_->active); t && t->MultiLine() && t->focusable()) {
            t->userChar(vbKeyLineFeed);
            return;
        }
    }
    // These keys take the character path, so Return and Esc can press buttons; Ctrl+Return outside
    // a multi-line box also arrives here.
    if (keyCode == vbKeyReturn || keyCode == vbKeyEscape || keyCode == vbKeyBack) {
        userChar(keyCode);
        return;
    }
    // Alt with a letter or digit first tries the labels' access keys; if none takes it, menu
    // shortcuts are tried.
    if ((shift & vbAltMask) && !(shift & vbCtrlMask) &&
        ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9')) &&
        userAccessKey(QChar(keyCode)))
        return;
    const int qtKey = detail::qtKeyOfKeyCode(keyCode);
    if (qtKey) {
        // For example, Ctrl+F5 becomes Qt::Key_F5 with the Ctrl modifier. It is compared with each
        // menu's Shortcut text read as a QKeySequence, and the first reachable match is clicked.
        const QKeySequence pressed(qtKey | detail::qtModifiersOfShift(shift));
        for (Menu* m : st_->menus)
            if (!m->Shortcut().isEmpty() && QKeySequence(m->Shortcut()) == pressed && m->reachable()) {
                m->userClick();
                return;
            }
    }
    Control* a = st_->active;
    if (a && !a->focusable())
        a = nullptr;
    // Form_KeyDown runs when KeyPreview is on or no control is active, and Form_KeyUp only when no
    // control is. code is reset before KeyUp so KeyUp gets the original key even if KeyDown
    // changed it.
    if (st_->keyPreview || !a) {
        int code = keyCode;
        dispatch(this, [&] { Form_KeyDown(code, shift); });
        if (!a) {
            code = keyCode;
            dispatch(this, [&] { Form_KeyUp(code, shift); });
            return;
        }
    }
    a->userKey(keyCode, shift);
}

// Labels are searched in registration order, and the key is compared in upper case. A label counts
// only if it and every container above it are visible and enabled.
bool FormBase::userAccessKey(QChar key)
{
    if (!loaded())
        return false;
    for (Control* c : st_->controls) {
        auto* l = dynamic_cast<Label*>(c);
        if (!l || l->accessKey() != key.toUpper())
            continue;
        bool shown = true;
        for (const Control* p = l; p && shown; p = p->Container())
            shown = p->Visible() && p->Enabled();
        if (shown) {
            labelAccessKey(*l);
            return true;
        }
    }
    return false;
}

// Every focusable control is counted here, whether or not TabStop is set. The step wraps from the
// last to the first, and at least the label plus one other control are needed.
void FormBase::labelAccessKey(Control& label)
{
    // the label takes its place in the tab order; the focus goes to what follows it
    std::vector<Control*> order;
    for (Control* c : st_->controls)
        if (c == &label || c->focusable())
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    if (order.size() < 2)
        return;
    auto at = std::find(order.begin(), order.end(), &label);
    auto next = at + 1 == order.end() ? order.begin() : at + 1;
    Control* target = *next;
    setActiveControl(target);
    if (auto* t = dynamic_cast<TextBox*>(st_->active); t && t == target)
        t->selectAll(); // as tabbing into it
}

// what selects the event: 0 down, 1 up, 2 move, 3 click, 4 double click; any other value is
// ignored.
void FormBase::userMouse(int what, int button, int shift, float x, float y)
{
    if (!loaded())
        return;
    switch (what) {
    case 0: dispatch(this, [&] { Form_MouseDown(button, shift, x, y); }); break;
    case 1: dispatch(this, [&] { Form_MouseUp(button, shift, x, y); }); break;
    case 2: dispatch(this, [&] { Form_MouseMove(button, shift, x, y); }); break;
    case 3: dispatch(this, [&] { Form_Click(); }); break;
    case 4: dispatch(this, [&] { Form_DblClick(); }); break;
    default: break;
    }
}

// Ignored while loading or not loaded, and when the size has not changed. Before the first
// activation and while hidden, a change is only recorded, and activate raises the first
// Form_Resize.
void FormBase::windowResized()
{
    if (!loaded() || st_->loading)
        return;
    QSize s = widget()->size();
    if (s == st_->lastSize)
        return;
    st_->lastSize = s;
    if (st_->visible || st_->resized)
        dispatch(this, [this] { Form_Resize(); });
}

void FormBase::windowClosing()
{
    userClose();
}

// ---- Form (a dialog) ----------------------------------------------------------------

Form::Form(const char* name) : QDialog(nullptr), FormBase(name)
{
    setObjectName(QString::fromLatin1(name));
    // The zero-margin layout lets the client widget fill the dialog; a menu bar goes in later
    // through the layout's setMenuBar, above the client area.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Modality comes from showModal and the runtime, not from QDialog.
    setModal(false);
    setSizeGripEnabled(false);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    client_ = new QWidget(this);
    lay->addWidget(client_);
}

Form::~Form() = default;

QMenuBar* Form::menuBarWidget()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void Form::closeEvent(QCloseEvent* e)
{
    // nothing closes a form past Form_QueryUnload
    e->ignore();
    // The close event is always ignored; if the unload goes ahead, requestClose hides the window
    // itself. Exceptions are swallowed so that none leaves Qt's event handler.
    if (loaded()) {
        detail::QtEventScope scope;
        try {
            windowClosing();
        } catch (...) {
        }
    }
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // the adapter routes keys; Qt's own Enter and Esc handling stays off
    e->accept();
}

void Form::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    windowResized();
}

// Left empty so that no QDialog path, such as done or an exec result, hides the dialog outside
// requestClose.
void Form::reject() {}
void Form::accept() {}

// ---- MDIForm (the main window) -------------------------------------------------------

MDIForm::MDIForm(const char* name) : QMainWindow(nullptr), FormBase(name)
{
    setObjectName(QString::fromLatin1(name));
}

MDIForm::~MDIForm() = default;

QMenuBar* MDIForm::menuBarWidget()
{
    return menuBar();
}

// The central widget is made the first time it is asked for and then serves as the client area.
QWidget* MDIForm::clientArea()
{
    if (!centralWidget())
        setCentralWidget(new QWidget(this));
    return centralWidget();
}

void MDIForm::closeEvent(QCloseEvent* e)
{
    // This works as Form::closeEvent does: the event is ignored, and the close becomes a
    // requestClose that may be cancelled.
    e->ignore();
    if (loaded()) {
        detail::QtEventScope scope;
        try {
            windowClosing();
        } catch (...) {
        }
    }
}

void MDIForm::keyPressEvent(QKeyEvent* e)
{
    e->accept();
}

void MDIForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    windowResized();
}

} // namespace ui
