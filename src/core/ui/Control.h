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

#include <QString>

#include <functional>
#include <memory>

namespace ui {

using Event = std::function<void()>;
using KeyPressEvent = std::function<void(int& key)>;
using KeyEvent = std::function<void(int& keyCode, int shift)>;
using MouseEvent = std::function<void(int button, int shift, float x, float y)>;

// True while the characters of a paste go through a box's key filter as typed keys:
// type-ahead, which works on the focused box's list, then lets every key pass.
bool pastingKeys();

// A caption as the user reads it, access keys taken out: "Supplier &ID" is
// "Supplier ID", "&&" one "&".
QString shownCaption(const QString& caption);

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
    // The focus is moving on to another control, or none (before that one's GotFocus).
    virtual void focusLeaving() {}
    // The palette role the back colour paints (Base for edit fields).
    virtual bool editLike() const { return false; }
    // The size (pixels) that shows the caption whole, at least `placed`; and the
    // side the control grows to (0 right, 1 left, 2 both). Captioned controls say.
    virtual QSize captionSize(const QSize& placed) const { return placed; }
    virtual int growSide() const { return 0; }
    // Puts the widget where its twips say, grown where its caption needs more room:
    // our fonts are not the ones the sizes were chosen for.
    void placeWidget();
public:
    // A control that turns its widget's mouse events into its own events itself;
    // the desktop adapter then leaves its mouse alone.
    virtual bool ownsMouse() const { return false; }
protected:

    void raise(const Event& e);
    void raiseKeyPress(int& key);
    // The KeyPress handler as the filter a paste's characters go through (empty
    // when the control has none).
    std::function<void(int&)> pasteFilter();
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

} // namespace ui
