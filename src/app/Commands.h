// The one table of the main window's commands: what each menu item, toolbar button,
// shortcut and context-menu item runs, and the right it needs. A command is enabled
// when what it runs is built (its window, its document installed) and the logged-in
// user holds its right; every path that reaches a command goes through here, so the
// two can never disagree.
#pragma once

#include "core/Openers.h"

#include <QString>

#include <functional>
#include <vector>

namespace commands {

// The menu rights of the log-in row; None is a command anybody may use.
enum class Right { None, Admin, Masters, Purchase, Projects, Tenders, Contracts, Subcontracts, Reports, Reprints };

// Whether the logged-in user holds the right now (the shared right variables).
bool granted(Right r);

struct Command {
    QString id;     // the menu item's control name; toolbar buttons and shortcuts reuse it
    Right right;
    QString window; // the window it opens; empty for the main window's own work
    // The document it opens, relative to the document folder; empty for none. The
    // sample reports name their folder and each item adds its own file.
    QString document;
    // It would start a program file, which this program never does.
    bool runsProgram = false;
};

// Every command, in menu order.
const std::vector<Command>& all();
// The command of a menu item, or nullptr.
const Command* find(const QString& id);

// The right that governs a menu header ("mnuProjects", "mnuTender", ...): None for
// headers no right governs and for names that are not headers.
Right menuRight(const QString& menuId);

// The command of a toolbar button (1 to 21); empty for a spacing button.
QString toolbarCommand(int button);
// The tool tip of a toolbar button; empty for a spacing button.
QString toolbarTip(int button);

// ---- the windows -----------------------------------------------------------------
// Installs the opener of every window built into this program (core/Openers.h), so a
// command and a window that opens another by name reach it.
void installBuiltWindows();

// ---- the documents of the Help menu ---------------------------------------------
// Where the documents are looked for: the share folder, unless set (tests point it at
// a folder of their own; empty goes back). Never ends with a slash.
QString documentFolder();
void setDocumentFolder(const QString& folder);
// The number of sample reports ("mnuS1" items 0 to 11).
constexpr int sampleCount = 12;
// The full path of the document a command opens (index: the item of a control
// array); empty when it opens none.
QString documentPath(const QString& id, int index = -1);

// ---- the state of a command ------------------------------------------------------
// The command exists, what it runs is built and the document it opens is there. A
// document is looked for each time, so one installed later counts at once.
bool available(const QString& id, int index = -1);
// Available, and the user holds its right.
bool allowed(const QString& id, int index = -1);

} // namespace commands
