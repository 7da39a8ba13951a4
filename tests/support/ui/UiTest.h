// Driving forms as a user does, and the fixture base of every window test.
// The helpers enter the same paths as the desktop adapter: typing goes key by key
// through KeyDown, KeyPress, the edit, Change and KeyUp; clicking a button moves
// the focus first; choosing from a list is a pick (Click).
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"
#include "core/ui/Runtime.h"
#include "support/ui/TestRuntime.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << "}";
}

namespace ui {

// Types text into a control: the focus moves to it first (LostFocus of the field
// left, GotFocus), then each character goes through the key path. "\b" is
// Backspace, "\r" Enter, "\x1b" Esc and "\t" Tab, each handled as the form handles
// that key (Enter presses the default button, Esc the cancel button, Tab moves on).
void type(Control& c, const QString& text);
// Replaces the whole text: focus, select it all, then type.
void retype(Control& c, const QString& text);
// Types into the control that has the focus, without moving it.
void typeHere(FormBase& f, const QString& text);
// A mouse click: on a button, check box or option button the focus moves first,
// then Click; labels, frames and pictures just raise Click; a menu item runs.
void click(Control& c);
void dblClick(Control& c);
// A pick from a combo box's drop-down list (by index or by item text): Click.
void choose(ComboBox& c, int index);
void choose(ComboBox& c, const QString& itemText);
// A click on a list box item (focus first), and on an item's check box; `shift`
// holds the keys held down (vbCtrlMask, vbShiftMask).
void choose(ListBox& c, int index, int shift = 0);
void choose(ListBox& c, const QString& itemText, int shift = 0);
void check(ListBox& c, int index);
void dblClick(ListBox& c, int index);
// The user sets a date picker (nullopt unticks it).
void pickDate(DatePicker& c, std::optional<QDate> date);
// Moves the focus to the control as a mouse click into it would.
void focus(Control& c);
// Leaves the control: the focus moves to the next control in tab order
// (the control's LostFocus runs, then the next one's GotFocus).
void leave(Control& c);
// A key that types no character, pressed where the focus is (or in the control,
// after moving the focus to it).
void pressKey(FormBase& f, int keyCode, int shift = 0);
void pressKey(Control& c, int keyCode, int shift = 0);
// The close box of a form.
void closeBox(FormBase& f);
// A toolbar button (counted from 1).
void clickButton(Toolbar& t, int index);

// The fixture base: a fresh TestRuntime for each test, every form thrown away
// afterwards, and the script must have been used up.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;
    void SetUp() override;
    void TearDown() override;

    TestRuntime runtime;

private:
    Runtime* previous_ = nullptr;
};

} // namespace ui
