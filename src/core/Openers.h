// How one window opens another by name without knowing it: the program's top installs
// an opener for every window built into it, and a window that starts a command of the
// main window (the rate analysis from the works master, a project copy) asks here.
#pragma once

#include <QString>

#include <functional>
#include <map>

namespace commands {

using Opener = std::function<void()>;

// The windows built into this program and how each opens (its single instance,
// modal, nothing handed over). The program's top installs them before any window
// is shown; installing again replaces the set.
void installWindows(std::map<QString, Opener> windows);

// Whether the window of that name is built into this program.
bool built(const QString& window);
// Opens a built window. A window that is not built is refused with "Not available
// in this version".
void openWindow(const QString& window);
// Puts an opener in place of (or in addition to) the built ones; an empty function
// takes it away again. Tests use it to see which window a command reaches.
void setOpener(const QString& window, Opener open);
// Back to the built openers only.
void resetOpeners();

// The tool tip of a command that cannot run here (its window is not built, its
// document is not installed, or it would start a program file), and the message of
// such a command when reached all the same.
QString notAvailableText();

} // namespace commands
