// The controls: thin objects over real Qt widgets with the properties, methods and
// events the windows use. The control object is a member of its form and lives as
// long as the form object; its widget exists only while the form is loaded, and a
// reload makes it afresh with its design values.
//
// Events are std::function members the form binds to its handlers. They run
// through the dispatcher and follow one set of rules:
// - setting Text from code raises Change, even when the text is the same;
// - picking from a combo box's list or setting ListIndex raises Click, not Change;
// - setting a check box's or option button's Value raises Click when it changes;
// - setting a date picker's Value raises Change;
// - a typed key raises KeyDown, KeyPress(key) (0 discards, another code replaces),
//   then the text changes and Change runs, then KeyUp.
#pragma once

#include "core/ui/Form.h"

#include <QDate>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace ui {

using Event = std::function<void()>;
using KeyPressEvent = std::function<void(int& key)>;
using KeyEvent = std::function<void(int& keyCode, int shift)>;
using MouseEvent = std::function<void(int button, int shift, float x, float y)>;

class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const;
    int Index() const;           // -1 outside a control array
    FormBase* Parent() const;    // the form holding it
    QWidget* widget() const;     // the real widget while the form is loaded
    Control* Container() const;  // the frame or picture box holding it, or nullptr

    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    QString ToolTipText() const;
    void setToolTipText(const QString& tip);
    QString Tag() const;
    void setTag(const QString& tag);
    int TabIndex() const;
    void setTabIndex(int index);
    bool TabStop() const;
    void setTabStop(bool on);
    int MousePointer() const;
    void setMousePointer(int pointer);
    Color ForeColor() const;
    void setForeColor(Color c);
    Color BackColor() const;
    void setBackColor(Color c);
    bool FontBold() const;
    void setFontBold(bool on);
    double FontSize() const;
    void setFontSize(double points);

    // Position and size in twips (relative to the container).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void Move(int left, int top = -1, int width = -1, int height = -1);

    // Gives the control the focus of its form: LostFocus of the control left,
    // then GotFocus. An invisible or disabled control refuses (error 5).
    void SetFocus();
    bool hasFocus() const;
    void Refresh();
    void ZOrder(int position = 0);

    Event GotFocus;
    Event LostFocus;
    KeyPressEvent KeyPress;
    KeyEvent KeyDown;
    KeyEvent KeyUp;
    MouseEvent MouseDown;
    MouseEvent MouseUp;
    MouseEvent MouseMove;

    // -- for the layer
    // Whether the control takes the focus (text boxes, buttons, lists...).
    virtual bool canFocus() const;
    bool focusable() const; // canFocus, visible and enabled (with its containers)
    // Typed character and other keys while this control is active.
    virtual void userChar(int ch);
    virtual void userKey(int keyCode, int shift);
    virtual void userClick();
    void userMouse(int what, int button, int shift, float x, float y);

    // Design: binds the control to its form (called by FormBase::build).
    void bind(FormBase& form, const QString& name);
    void setArrayIndex(int index);
    void createFrom(const ControlSpec& design, QWidget* parent);
    void destroy();
    const ControlSpec* design() const;
    // True while the layer itself changes the widget (adapter ignores signals).
    bool syncing() const;

protected:
    // Makes the widget; flags and caption of the design are applied by apply().
    virtual QWidget* createWidget(QWidget* parent) = 0;
    // Sets the design values of the control's own properties from the design.
    virtual void applyDesign(const ControlSpec& design) {}
    // Resets the control's own state to its defaults (before a load).
    virtual void resetState() {}
    // Pushes the whole state to a freshly made widget.
    virtual void syncWidget() {}
    // Enabled or Visible changed (controls without a widget follow it here).
    virtual void onCommonChanged() {}
    // The palette role the back colour paints (Base for edit fields).
    virtual bool editLike() const { return false; }
public:
    // A control that turns its widget's mouse events into its own events itself;
    // the desktop adapter then leaves its mouse alone.
    virtual bool ownsMouse() const { return false; }
protected:

    void raise(const Event& e);
    void raiseKeyPress(int& key);
    void raiseKey(const KeyEvent& e, int& keyCode, int shift);
    QWidget* parentWidget() const;
    // Enabled and Visible as stored, without loading the form.
    bool enabledFlag() const;
    bool visibleFlag() const;
    // Makes sure the form is loaded (a property used after an unload reloads it).
    void ensureLoaded() const;

    struct SyncGuard {
        explicit SyncGuard(Control& c);
        ~SyncGuard();
        Control& c;
    };

private:
    friend class FormBase;
    struct State;
    std::unique_ptr<State> st_;
};

// Text editing shared by the text box and the combo box's edit part.
class TextEditing {
public:
    virtual ~TextEditing() = default;
    QString Text() const { touch(); return text_; }
    int SelStart() const { touch(); return selStart_; }
    int SelLength() const { touch(); return selLength_; }
    QString SelText() const { touch(); return text_.mid(selStart_, selLength_); }
    void setSelStart(int start);   // clears the selection length
    void setSelLength(int length);

protected:
    // A property read of a control whose form was unloaded loads it again.
    virtual void touch() const {}
    // Shows the selection in the widget.
    virtual void pushSelection() = 0;
    QString text_;
    int selStart_ = 0;
    int selLength_ = 0;
    // Applies a typed character to the text and selection; true when the text changed.
    bool applyChar(int ch, int maxLength, bool multiLine);
    bool applyDelete(bool before);
    void clampSelection();
};

class TextBox : public Control, public TextEditing {
public:
    TextBox();
    ~TextBox() override;

    // Setting the text raises Change (also when it is the same); the caret goes to
    // the start, nothing selected.
    void setText(const QString& text);
    int MaxLength() const;
    void setMaxLength(int n); // 0: no limit
    bool Locked() const;
    void setLocked(bool on);
    QString PasswordChar() const;
    void setPasswordChar(const QString& ch);
    bool MultiLine() const;
    int Alignment() const; // 0 left, 1 right, 2 centre
    void setAlignment(int a);
    void setSelText(const QString& text); // replaces the selection; raises Change
    void selectAll();

    Event Change;
    Event Click;
    Event DblClick;

    bool canFocus() const override { return true; }
    void userChar(int ch) override;
    void userKey(int keyCode, int shift) override;
    // The desktop adapter: the real widget's text or selection changed by the user
    // (paste, mouse selection).
    void userEdited(const QString& text, int selStart, int selLength);
    void userSelected(int selStart, int selLength);

protected:
    void touch() const override { ensureLoaded(); }
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushText();
    void pushSelection() override;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    int alignment_ = 0;
    int scroll_ = 0;
    QString passwordChar_;
};

class Label : public Control {
public:
    Label();
    QString Caption() const;
    void setCaption(const QString& caption);
    int Alignment() const;
    void setAlignment(int a);
    bool WordWrap() const;
    void setWordWrap(bool on);
    int BackStyle() const; // 0 transparent, 1 opaque
    void setBackStyle(int style);

    Event Click;
    Event DblClick;
    Event Change;

    bool canFocus() const override { return false; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    QString caption_;
    int alignment_ = 0;
    bool wordWrap_ = false;
    int backStyle_ = 1;
    bool autoSize_ = false;
};

class CommandButton : public Control {
public:
    CommandButton();
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Default() const;
    void setDefault(bool on);
    bool Cancel() const;
    void setCancel(bool on);
    void setPicture(const QPixmap& picture);
    // Value = True from code presses the button (Click).
    void setValue(bool press);

    Event Click;

    bool canFocus() const override { return true; }
    // A mouse click: the focus moves here first (LostFocus of the control left),
    // then Click.
    void userClick() override;
    void userChar(int ch) override;
    // Enter, Esc or a default/cancel press: Click without moving the focus.
    void press();

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    QString caption_;
    bool default_ = false;
    bool cancel_ = false;
    QPixmap picture_;
};

// A list of items with their ItemData, kept in fill order or sorted as text.
class ListItems {
public:
    virtual ~ListItems() = default;
    int ListCount() const { touch(); return int(items_.size()); }
    QString List(int index) const;
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int NewIndex() const { touch(); return newIndex_; }
    bool Sorted() const { touch(); return sorted_; }
    // The first item that begins with text (ignoring case), from start + 1; -1 if none.
    int findPrefix(const QString& text, int start = -1) const;
    // The first item equal to text (ignoring case); -1 if none.
    int findExact(const QString& text) const;

protected:
    virtual void touch() const {}
    struct Item {
        QString text;
        long data = 0;
        bool selected = false;
    };
    std::vector<Item> items_;
    int newIndex_ = -1;
    bool sorted_ = false;
    // Where a new item goes: index (-1: at the end or at its sorted place).
    int insertItem(const QString& text, int index);
    void checkIndex(int index) const;
};

class ComboBox : public Control, public TextEditing, public ListItems {
public:
    ComboBox();
    ~ComboBox() override;

    // 0 free text (drop-down combo), 2 list-restricted (drop-down list).
    int Style() const;
    bool Locked() const;
    void setLocked(bool on);

    // Free text: raises Change (also when the same); ListIndex follows an equal item.
    // List-restricted: selects the equal item (Click); a text not in the list is an error.
    void setText(const QString& text);
    int ListIndex() const;
    // Selects the item (its text becomes the text) and raises Click; -1 clears.
    void setListIndex(int index);
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    // Empties the list and the text (no event).
    void Clear();
    void setSelText(const QString& text);
    void setSorted(bool on); // only before items are added

    Event Click;
    Event Change;
    Event DropDown;
    Event DblClick;

    bool canFocus() const override { return true; }
    void userChar(int ch) override;
    void userKey(int keyCode, int shift) override;
    // A pick from the drop-down list: Click (and the text becomes the item).
    void userPick(int index);
    void userDropDown();
    void userEdited(const QString& text, int selStart, int selLength);
    void userSelected(int selStart, int selLength);

protected:
    void touch() const override { ensureLoaded(); }
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushItems();
    void pushText();
    void pushSelection() override;
    int style_ = 0;
    int listIndex_ = -1;
    bool locked_ = false;
};

class ListBox : public Control, public ListItems {
public:
    ListBox();
    ~ListBox() override;

    int Style() const;       // 0 plain, 1 check boxes
    int MultiSelect() const; // 0 none, 1 simple, 2 extended
    int ListIndex() const;
    // Selects the item and raises Click.
    void setListIndex(int index);
    // Check-box style: ticked; otherwise selected (multi-select). Setting it raises
    // ItemCheck (check boxes) or Click when it changes.
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString Text() const; // the text of the selected item
    void setSorted(bool on);

    Event Click;
    Event DblClick;
    std::function<void(int item)> ItemCheck;

    bool canFocus() const override { return true; }
    void userKey(int keyCode, int shift) override;
    void userChar(int ch) override;
    // A click on an item (moves the focus here first): selects it (multi-select:
    // toggles), raises Click.
    void userClickItem(int index);
    // A click on an item's check box: toggles it, ItemCheck, then Click.
    void userCheckItem(int index);
    void userDblClickItem(int index);

protected:
    void touch() const override { ensureLoaded(); }
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushItems();
    void pushSelection();
    int style_ = 0;
    int multiSelect_ = 0;
    int listIndex_ = -1;
    int topIndex_ = 0;
};

class CheckBox : public Control {
public:
    CheckBox();
    QString Caption() const;
    void setCaption(const QString& caption);
    int Value() const; // vbUnchecked, vbChecked, vbGrayed
    // Raises Click when the value changes.
    void setValue(int value);

    Event Click;

    bool canFocus() const override { return true; }
    void userClick() override; // focus, then toggles and raises Click
    void userChar(int ch) override; // the blank toggles

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    QString caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton();
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Value() const;
    // True clears the other option buttons of the same container; raises Click
    // when the value changes.
    void setValue(bool on);

    Event Click;
    Event DblClick;

    bool canFocus() const override { return true; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    QString caption_;
    bool value_ = false;
};

class Frame : public Control {
public:
    Frame();
    QString Caption() const;
    void setCaption(const QString& caption);

    Event Click;
    Event DblClick;

    bool canFocus() const override { return false; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    QString caption_;
    bool border_ = true;
};

// A picture box (or an image): shows a picture, can be cleared and painted on.
class PictureBox : public Control {
public:
    PictureBox();
    ~PictureBox() override;

    // Loads a picture file; a file that cannot be read is an error.
    void LoadPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    QPixmap Picture() const;
    void clearPicture();
    // The drawing surface: Cls clears it to the back colour; PaintPicture draws a
    // picture at x, y (twips). Image is what the control shows now.
    void Cls();
    void PaintPicture(const QPixmap& picture, int xTwips, int yTwips);
    // Tiles a picture over the whole drawing surface.
    void tile(const QPixmap& picture);
    QImage Image() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    bool Stretch() const;
    void setStretch(bool on);

    Event Click;
    Event DblClick;

    bool canFocus() const override { return false; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushPicture();
    QPixmap picture_;
    QImage canvas_;
    bool painted_ = false;
    bool stretch_ = false;
};

// A date picker whose value may be empty. Its design text (ControlSpec caption) is the
// custom format; its value starts as today.
class DatePicker : public Control {
public:
    DatePicker();
    ~DatePicker() override;

    std::optional<QDate> Value() const;
    // Raises Change.
    void setValue(std::optional<QDate> date);
    QString CustomFormat() const;
    void setCustomFormat(const QString& format); // Qt date format: "dd MMMM yyyy"
    bool AllowNull() const;
    void setAllowNull(bool on);
    QString Text() const; // the value as shown, empty when null

    Event Change;
    Event Click;
    Event CloseUp;

    bool canFocus() const override { return true; }
    // The user picked or typed a date (nullopt: unticked): Change.
    void userSetValue(std::optional<QDate> date);

protected:
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    std::optional<QDate> value_;
    QString format_;
    bool allowNull_ = false;
};

// A timer: the runtime calls fire() each Interval ms while it is Enabled and its
// form is loaded.
class Timer : public Control {
public:
    Timer();
    ~Timer() override;
    int Interval() const;
    void setInterval(int ms);
    bool TimerEnabled() const { return Enabled(); }
    Event Tick; // the Timer event

    bool canFocus() const override { return false; }
    // Whether the timer runs now (enabled, interval > 0, form loaded).
    bool running() const;
    void fire();
    // Starts or stops it with the runtime as running() says.
    void reschedule();

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void onCommonChanged() override;

private:
    int interval_ = 0;
};

class ProgressBar : public Control {
public:
    ProgressBar();
    int Min() const;
    int Max() const;
    int Value() const;
    void setMin(int v);
    void setMax(int v);
    void setValue(int v);

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    int min_ = 0, max_ = 100, value_ = 0;
};

// A menu item or a submenu. Top-level hidden menus serve as popup menus.
class Menu : public Control {
public:
    Menu();
    ~Menu() override;

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool on);
    QString Shortcut() const;
    Menu* ParentMenu() const;
    const std::vector<Menu*>& items() const;
    // Enabled and visible, with every menu above it enabled.
    bool reachable() const;
    QAction* action() const;
    QMenu* menu() const; // for a menu with items

    Event Click;

    bool canFocus() const override { return false; }
    // The user chose the item: Click (only when it is enabled).
    void userClick() override;

    // For FormBase::buildMenus.
    void createMenu(const MenuSpec& design, QWidget* owner, QMenuBar* bar);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void onCommonChanged() override;

private:
    void pushAction();
    struct MenuState;
    std::unique_ptr<MenuState> m_;
};

// A toolbar of buttons counted from 1; separators have no action.
class Toolbar : public Control {
public:
    class Button {
    public:
        bool Enabled() const { return enabled; }
        void setEnabled(bool on);
        bool Visible() const { return visible; }
        void setVisible(bool on);
        QString ToolTipText() const { return tip; }
        void setToolTipText(const QString& t);
        bool separator() const { return sep; }
        int Index() const { return index; }

    private:
        friend class Toolbar;
        Toolbar* owner = nullptr;
        QPointer<QAction> act;
        int index = 0;
        QString tip;
        QPixmap image;
        bool enabled = true, visible = true, sep = false;
    };

    Toolbar();
    ~Toolbar() override;
    // Design: the buttons, in order (a null tip and image with sep for separators).
    void addButton(const QString& tip, const QPixmap& image = {});
    void addSeparator();
    int ButtonCount() const;
    Button& Buttons(int index);

    std::function<void(int index)> ButtonClick;

    bool canFocus() const override { return false; }
    void userClickButton(int index);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    std::vector<std::unique_ptr<Button>> buttons_;
};

// A status bar of panels counted from 1.
class StatusBar : public Control {
public:
    enum PanelStyle { sbrText = 0, sbrDate = 6, sbrTime = 5 };
    StatusBar();
    ~StatusBar() override;
    void addPanel(int style = sbrText, int widthTwips = 0);
    int PanelCount() const;
    QString PanelText(int index) const;
    void setPanelText(int index, const QString& text);
    // Date and time panels show the runtime's clock; refreshed by this call.
    void refreshClock();

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    struct Panel {
        int style = sbrText;
        int width = 0;
        QString text;
    };
    std::vector<Panel> panels_;
};

// The file and colour dialogs as one control, as the windows use it.
class CommonDialog : public Control {
public:
    CommonDialog();
    QString DialogTitle;
    QString Filter; // "Text (*.txt)|*.txt|All (*.*)|*.*"
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    QString DefaultExt;
    bool CancelError = true; // cancel raises "Cancel was selected."
    Color Colour = 0;

    void ShowOpen();
    void ShowSave();
    void ShowColor();

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
};

// A control array: elements by index, made on first reference.
template <class T>
class ControlArray {
public:
    T& operator()(int index)
    {
        auto& slot = elems_[index];
        if (!slot) {
            slot = std::make_unique<T>();
            slot->setArrayIndex(index);
            for (auto& b : binders_)
                b(*slot, index);
        }
        return *slot;
    }
    T& operator[](int index) { return (*this)(index); }
    bool has(int index) const { return elems_.count(index) != 0; }
    int LBound() const { return elems_.empty() ? 0 : elems_.begin()->first; }
    int UBound() const { return elems_.empty() ? -1 : elems_.rbegin()->first; }
    int Count() const { return int(elems_.size()); }
    // Binds the events of every element, present and future.
    void onEach(std::function<void(T&, int)> binder)
    {
        for (auto& [i, e] : elems_)
            binder(*e, i);
        binders_.push_back(std::move(binder));
    }
    template <class Fn>
    void forEach(Fn fn)
    {
        for (auto& [i, e] : elems_)
            fn(*e, i);
    }

private:
    std::map<int, std::unique_ptr<T>> elems_;
    std::vector<std::function<void(T&, int)>> binders_;
};

} // namespace ui
