// A walk through the program's windows as a user goes from one to the next: each
// window comes up from the one before (a menu item of the main window, a button, a
// grid's pop-up menu), is checked, leads on to the windows reached from it, and is
// left by its close box (or as the walk says) back to the window it came from.
#pragma once

#include "desktop/Driver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ui {
class Menu;
}

namespace reach {

using Act = std::function<void(ui::FormBase&)>;

struct Reach {
    QString window;            // the window that must come up; empty: nothing opens
    Act open;                  // done in the window it opens from
    QString popupItem;         // then chosen from the pop-up menu, if any
    std::vector<Reach> next;   // reached from this one
    Act leave;                 // how it is left: its close box when empty
};

// A click on a button of the window.
Act press(const char* button);
// A click on a cell of a grid of the window (its menu pops up).
Act cell(const char* grid, int row, int col = 0);
// An item of the main window's menus.
Act command(ui::Menu& item);
// A pick from a combo box's list, by the item's text.
Act pick(const char* combo, const char* item);
// Text typed into a box.
Act typeInto(const char* box, const char* text);
// Each in turn.
Act all(std::vector<Act> acts);

Reach window(const char* name, Act open, std::vector<Reach> next = {});
Reach fromMenu(const char* name, Act open, const char* item, std::vector<Reach> next = {});
// Done in the window the walk is in; no window opens.
Reach step(Act act);
// The same window, left otherwise than by its close box (the close box after `leave`
// when the window is still up).
Reach leftBy(Reach r, Act leave);

class Walker {
public:
    explicit Walker(ui::FormBase& main) : main_(&main) {}
    // Appends the steps that open `r` from the window the walk is in, check it, go on
    // to the windows reached from it and leave it.
    void walk(Driver& d, const Reach& r, const QString& from);
    // The window the user is in: the innermost modal one, else the main window.
    ui::FormBase& current() const;
    // The windows that came up, in the order they did.
    QStringList shown;

private:
    bool isUp(ui::FormBase& f) const;
    ui::FormBase* main_;
};

} // namespace reach
