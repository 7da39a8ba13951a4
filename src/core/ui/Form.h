// Forms: the base of every window, its lifetime (load on first reference, unload,
// reload), modal runs with activation of the opener, the one handler dispatcher,
// and the design table through which a form declares its controls.
#pragma once

#include "core/ui/Constants.h"

#include <QDialog>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>
#include <vector>

class QMenuBar;

namespace ui {

class Control;
class CommandButton;
class Menu;
class FormBase;

// ---- the design table -----------------------------------------------------
// Rectangle in twips. An empty rectangle leaves the widget unplaced, for a form
// that puts it into a Qt layout of its own.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width == 0 && height == 0 && left == 0 && top == 0; }
};

// Design-time switches of a control.
enum SpecFlag : unsigned {
    Default = 1u << 0,       // the default button (Enter)
    Cancel = 1u << 1,        // the cancel button (Esc)
    Hidden = 1u << 2,        // Visible = False
    Disabled = 1u << 3,      // Enabled = False
    Locked = 1u << 4,        // text box / combo: read-only
    MultiLine = 1u << 5,     // text box
    Password = 1u << 6,      // text box: PasswordChar "*"
    DropDownList = 1u << 7,  // combo box: list-restricted (style 2)
    Sorted = 1u << 8,        // combo / list box: list kept sorted as text
    FillOrder = 1u << 9,     // combo box: keep the fill order (combos sort by default)
    CheckStyle = 1u << 10,   // list box: a check box per item
    MultiSimple = 1u << 11,  // list box: MultiSelect 1
    MultiExtended = 1u << 12,// list box: MultiSelect 2
    AlignRight = 1u << 13,
    AlignCenter = 1u << 14,
    VScroll = 1u << 15,      // multi-line text box: vertical scroll bar
    HScroll = 1u << 16,
    NoTabStop = 1u << 17,
    NoBorder = 1u << 18,
    Checked = 1u << 19,      // check box Value 1, option button True, menu item checked
    Transparent = 1u << 20,  // label: BackStyle transparent
    AutoSize = 1u << 21,
    Stretch = 1u << 22,      // picture: scale to the control
    AllowNull = 1u << 23,    // date picker: a check box, the value may be empty
};

// One control of a form's design table: the member it binds, its name (also the
// Qt object name), caption or design text, rectangle, tab index, switches, tool
// tip and the frame or picture box holding it. The member's type is its kind.
struct ControlSpec {
    Control& control;
    const char* name;
    QString caption = {};
    Rect rect = {};
    int tab = -1;
    unsigned flags = 0;
    QString tip = {};
    Control* container = nullptr;
};

// One menu item: top-level when parent is null. Shortcut as Qt writes it ("Ctrl+F6", "F1").
struct MenuSpec {
    Menu& menu;
    const char* name;
    QString caption;
    Menu* parent = nullptr;
    QString shortcut = {};
    unsigned flags = 0; // Hidden, Disabled, Checked
};

// ---- the dispatcher -------------------------------------------------------
// Every handler runs through here: an error that escapes it (std::exception and
// everything derived, database errors included) is shown by its description in a
// message box titled with the application title, and the form stays usable.
// ProgramEnded and test-script failures (not std::exception) pass through.
// Returns false when an error was shown.
bool dispatch(FormBase* form, const std::function<void()>& handler);

// ---- forms ----------------------------------------------------------------
class FormBase {
public:
    explicit FormBase(const char* name);
    virtual ~FormBase();
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    // The class name ("MDIMain", "frmMaterials").
    const QString& Name() const;
    // The window itself; it lives as long as the form object, its controls only
    // while the form is loaded.
    virtual QWidget* widget() = 0;

    // -- lifetime
    bool loaded() const;       // loaded and not unloading
    bool loading() const;      // design and Form_Load running
    bool controlsAlive() const;// controls exist (also while an unload waits for its handler)
    void Load();               // loads when not loaded: controls, then Form_Load
    // Unload from code (mode vbFormCode); false when Form_QueryUnload or
    // Form_Unload cancelled it. From the form's own handler the controls are
    // thrown away once that handler returns.
    bool Unload();
    // A close asked for in another way (the close box: vbFormControlMenu).
    bool requestClose(int unloadMode);
    void Show(int modal = vbModeless);
    // Shows the form modally; Form_Activate runs; returns once it is hidden or
    // unloaded, after the opener's Form_Activate has run.
    void showModal();
    // Hides the form; a modal run ends without unloading.
    void Hide();
    bool Visible() const;
    bool inModalRun() const;

    // -- properties
    QString Caption() const;
    void setCaption(const QString& caption);
    Color BackColor() const;
    void setBackColor(Color c);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ScaleWidth() const;   // client area, twips
    int ScaleHeight() const;
    void Move(int left, int top, int width = -1, int height = -1); // twips
    void setClientSize(int widthTwips, int heightTwips);
    // Moves the window to the middle of the screen (its own size kept).
    void centre();
    int WindowState() const;
    void setWindowState(int state);
    bool Enabled() const;
    void setEnabled(bool on);
    int MousePointer() const;
    void setMousePointer(int pointer);
    // Key events go to the form before the active control.
    bool KeyPreview() const;
    void setKeyPreview(bool on);
    QString Tag() const;
    void setTag(const QString& tag);

    // -- controls
    Control* ActiveControl() const;
    Control* control(const QString& name, int index = -1) const;
    const std::vector<Control*>& controls() const;
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;
    // Shows a popup menu at the mouse (or at pos, form twips); the chosen item's
    // Click runs before this returns.
    void PopupMenu(Menu& menu);
    void PopupMenu(Menu& menu, int xTwips, int yTwips);
    void Refresh();

    // -- events, each run through the dispatcher
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) {}
    virtual void Form_Unload(int& cancel) {}
    virtual void Form_Resize() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyPress(int& key) {}
    virtual void Form_KeyDown(int& keyCode, int shift) {}
    virtual void Form_KeyUp(int& keyCode, int shift) {}
    virtual void Form_MouseDown(int button, int shift, float x, float y) {}
    virtual void Form_MouseUp(int button, int shift, float x, float y) {}
    virtual void Form_MouseMove(int button, int shift, float x, float y) {}

    // -- user input: the desktop adapter and the test helpers enter here
    // A typed character: Enter presses the focused button, else the default
    // button; Esc the cancel button; Tab moves the focus; a menu shortcut runs its
    // item; otherwise the active control (or the form) gets the key.
    void userChar(int ch);
    // A key that types no character (arrows, Delete, F-keys, shortcuts).
    void userKey(int keyCode, int shift = 0);
    // Alt and the access key of a label: the focus moves to the first control after
    // the label in tab order that can take it. False when no shown label has the key.
    bool userAccessKey(QChar key);
    void labelAccessKey(Control& label);
    // The close box.
    void userClose();
    void userMouse(int what, int button, int shift, float x, float y); // 0 down, 1 up, 2 move, 3 click, 4 dblclick

    // Raised by the layer; public for the controls and the adapter.
    void activate();                 // runs Form_Activate through the dispatcher
    void setActiveControl(Control* c); // moves the focus (LostFocus, GotFocus)
    void registerControl(Control& c);
    void handlerStarted();
    void handlerFinished();
    FormBase* opener() const;

protected:
    // Builds the controls (called by Load, before Form_Load): call build() and
    // buildMenus() with the form's tables and set the form's design values.
    virtual void design() {}
    void build(std::initializer_list<ControlSpec> specs);
    void buildMenus(std::initializer_list<MenuSpec> specs);
    // The menu bar of the window (created on demand).
    virtual QMenuBar* menuBarWidget() = 0;
public:
    // Where the controls go (the window, below its menu bar).
    virtual QWidget* clientArea() = 0;
protected:

    // A handler bound to a member function: cmdOK.Click = on(&frmLogin::cmdOK_Click);
    template <class F, class... A>
    std::function<void(A...)> on(void (F::*handler)(A...))
    {
        F* self = static_cast<F*>(this);
        return [self, handler](A... a) { (self->*handler)(std::forward<A>(a)...); };
    }

    // For the window classes: Qt told us about these.
    void windowResized();
    void windowClosing();

private:
    friend class Control;
    friend void resetForms();
    void destroyControls();
    void finishUnload();
    void placeWindow();
    void hideWindow();
    struct State;
    std::unique_ptr<State> st_;
};

// A task window (a QDialog). Qt's own Esc-closes and auto-default are off.
class Form : public QDialog, public FormBase {
public:
    explicit Form(const char* name);
    ~Form() override;
    QWidget* widget() override { return this; }

protected:
    QMenuBar* menuBarWidget() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;
    void accept() override;

public:
    QWidget* clientArea() override { return client_; }

private:
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
};

// The main window (a QMainWindow) with the same form behaviour.
class MDIForm : public QMainWindow, public FormBase {
public:
    explicit MDIForm(const char* name);
    ~MDIForm() override;
    QWidget* widget() override { return this; }

protected:
    QMenuBar* menuBarWidget() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

public:
    // The central widget (made on first use).
    QWidget* clientArea() override;
};

// ---- the forms of the run -------------------------------------------------
namespace detail {
FormBase* findForm(std::type_index type);
FormBase& addForm(std::type_index type, std::unique_ptr<FormBase> form);
}

// The one object of a form for the run, loaded when referenced.
template <class T>
T& form()
{
    FormBase* f = detail::findForm(std::type_index(typeid(T)));
    if (!f)
        f = &detail::addForm(std::type_index(typeid(T)), std::make_unique<T>());
    f->Load();
    return static_cast<T&>(*f);
}

// The form object, without loading it; nullptr before its first reference.
template <class T>
T* existing()
{
    return static_cast<T*>(detail::findForm(std::type_index(typeid(T))));
}

template <class T>
bool isLoaded()
{
    FormBase* f = detail::findForm(std::type_index(typeid(T)));
    return f && f->loaded();
}

// Every form object made in this run, in the order of first reference.
std::vector<FormBase*> allForms();
// The main window's object (the run's MDI form), without loading it; nullptr before
// its first reference. A window compares its opener with it without knowing its class.
FormBase* mainForm();
// Destroys every form object without running its events (tests: fresh forms).
void resetForms();

// The form that has the focus now (the top of the modal runs, else the last form
// shown or focused) and its active control.
FormBase* activeForm();
Control* activeControl();

} // namespace ui
