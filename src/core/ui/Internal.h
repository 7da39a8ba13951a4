// What the files of the control layer share among themselves and nobody else uses.
#pragma once

#include <QString>

class QWidget;
class QObject;

namespace ui {
class Control;
class FormBase;
class Menu;

namespace detail {

// The desktop adapter: routes the real widget's input into the layer.
void attachControl(Control& c, QWidget* w);
void attachForm(FormBase& f, QWidget* window);
void attachMenuAction(Menu& m);

// True while a Qt event or signal of ours is being handled: widgets are then
// deleted later rather than at once.
bool inQtEvent();
struct QtEventScope {
    QtEventScope();
    ~QtEventScope();
};
// Throws a widget away (at once, or later inside a Qt event).
void disposeWidget(QWidget* w);

// While a popup menu runs, its actions' own triggers are ignored: the chosen item
// runs after the popup returns.
void setPopupActive(bool on);
bool popupActive();

// Converts a filter "Text (*.txt)|*.txt|All|*.*" into Qt's "Text (*.txt);;All (*.*)".
QString qtFilter(const QString& filter);

// Key codes and Qt keys.
int qtKeyOfKeyCode(int keyCode);
int keyCodeOfQtKey(int qtKey);
int shiftOfQtModifiers(int modifiers);
int qtModifiersOfShift(int shift);

// Shows an escaped error as the dispatcher does.
void showError(const QString& description);

// Shared by the controls.
[[noreturn]] void invalidCall();  // error 5
[[noreturn]] void invalidValue(); // error 380
int shiftOfChar(int ch);          // the Shift a typed character needs
int alignmentOfFlags(unsigned flags);
// The access key of a caption: the letter after a single "&", upper case; null when none.
QChar accessKeyOf(const QString& caption);
// Caret movement shared by the text box and the combo box's edit part.
bool moveCaret(QString const& text, int& selStart, int& selLength, int keyCode, int shift);

} // namespace detail
} // namespace ui
