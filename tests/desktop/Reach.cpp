/*
 * Builds a walk through the program's windows as a tree of Reach values and turns it into Driver
 * steps. Each Act closure holds only names and looks its control up on the form it is given when
 * it runs, so a missing control fails the test instead of crashing. The names are kept as const
 * char* pointers, so the strings must stay valid until the Driver has run. Walker::walk goes depth
 * first: open a window from the current one, choose a pop-up item if any, check the window, walk
 * its children, then leave it.
 */
#include "desktop/Reach.h"

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Menu.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace reach {

namespace {

void clickAt(QWidget* w, QPoint at)
{
    QWidget* window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window, at));
}

// A helper of the scripted tests run from the event loop: a failure it reports has
// been added to the test already, and must not unwind through Qt.
void guarded(const std::function<void()>& f)
{
    // Exceptions are swallowed here; a failure has been reported before one is thrown.
    try {
        f();
    } catch (...) {
    }
}

} // namespace

Act press(const char* button)
{
    return [button](ui::FormBase& f) {
        ui::Control* c = f.control(QLatin1String(button));
        // A button that is missing, has no widget or cannot take focus is reported, not clicked.
        if (!c || !c->widget() || !c->focusable()) {
            ADD_FAILURE() << f.Name().toStdString() << " has no button " << button << " to press";
            return;
        }
        clickAt(c->widget(), c->widget()->rect().center());
    };
}

Act cell(const char* grid, int row, int col)
{
    return [grid, row, col](ui::FormBase& f) {
        auto* g = dynamic_cast<ui::FlexGrid*>(f.control(QLatin1String(grid)));
        if (!g || row >= g->Rows()) {
            ADD_FAILURE() << f.Name().toStdString() << " has no line " << row << " in " << grid;
            return;
        }
        // Dividing by 15 turns twips into pixels: a centre at (1500, 450) twips is clicked at
        // (100, 30) in the grid widget.
        const QPoint twips = g->cellCentre(row, col);
        clickAt(g->widget(), QPoint(twips.x() / 15, twips.y() / 15));
    };
}

Act command(ui::Menu& item)
{
    // The menu item is captured by reference and must outlive the run. Its action is triggered
    // whichever form is passed in.
    return [&item](ui::FormBase&) { item.action()->trigger(); };
}

Act pick(const char* combo, const char* item)
{
    return [combo, item](ui::FormBase& f) {
        auto* box = dynamic_cast<ui::ComboBox*>(f.control(QLatin1String(combo)));
        if (!box) {
            ADD_FAILURE() << f.Name().toStdString() << " has no list " << combo;
            return;
        }
        guarded([&] { ui::choose(*box, QString::fromUtf8(item)); });
    };
}

Act typeInto(const char* box, const char* text)
{
    return [box, text](ui::FormBase& f) {
        ui::Control* c = f.control(QLatin1String(box));
        if (!c) {
            ADD_FAILURE() << f.Name().toStdString() << " has no box " << box;
            return;
        }
        guarded([&] { ui::retype(*c, QString::fromUtf8(text)); });
    };
}

Act all(std::vector<Act> acts)
{
    return [acts = std::move(acts)](ui::FormBase& f) {
        for (const Act& a : acts)
            a(f);
    };
}

Reach window(const char* name, Act open, std::vector<Reach> next)
{
    // The fields follow Reach's order: window, open, popupItem, next, leave.
    return {QLatin1String(name), std::move(open), {}, std::move(next), {}};
}

Reach fromMenu(const char* name, Act open, const char* item, std::vector<Reach> next)
{
    return {QLatin1String(name), std::move(open), QLatin1String(item), std::move(next), {}};
}

Reach step(Act act)
{
    // With no window name, walk adds only the step that runs act.
    return {{}, std::move(act), {}, {}, {}};
}

Reach leftBy(Reach r, Act leave)
{
    r.leave = std::move(leave);
    return r;
}

ui::FormBase& Walker::current() const
{
    // topModal is asked twice; with no modal run, the main window is current.
    return Driver::topModal() ? *Driver::topModal() : *main_;
}

bool Walker::isUp(ui::FormBase& f) const
{
    // Up for the main window means nothing modal is open anywhere; any other form is checked by
    // Driver::isUp.
    return &f == main_ ? Driver::backToMain(f) : Driver::isUp(f);
}

void Walker::walk(Driver& d, const Reach& r, const QString& from)
{
    // Paths read like "main > frmPDetails > frmPWorks"; a step without a window keeps its parent's
    // path.
    const QString path = r.window.isEmpty() ? from : from + QLatin1String(" > ") + r.window;
    d.then((r.window.isEmpty() ? QStringLiteral("a step in ") : QStringLiteral("open ")) + path,
           [this] { return Driver::noMessage() && isUp(current()); }, [this, open = r.open] {
               if (open)
                   open(current());
           });
    if (!r.popupItem.isEmpty())
        d.then("the menu of " + path, [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
               [this, item = r.popupItem, path] {
                   // The item is looked up among the current form's controls, and clicked at its
                   // place in the menu only if the pop-up really lists it. Otherwise the test
                   // fails and the menu is closed, and the following "is up" step times out.
                   auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                   auto* chosen = dynamic_cast<ui::Menu*>(current().control(item));
                   if (chosen && menu->actions().contains(chosen->action())) {
                       QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                         menu->actionGeometry(chosen->action()).center());
                       return;
                   }
                   ADD_FAILURE() << path.toStdString() << ": the menu has no " << item.toStdString();
                   menu->close();
               });
    if (r.window.isEmpty())
        return;
    // Only the named form on top of the modal runs satisfies this, so a different window coming up
    // does not count.
    const auto up = [w = r.window] {
        ui::FormBase* f = Driver::topModal();
        return Driver::noMessage() && f && f->Name() == w && Driver::isUp(*f);
    };
    d.then(path + " is up", up, [this, path] {
        ui::FormBase& f = *Driver::topModal();
        // shown grows before the picture is taken, so its size numbers the file: the 7th window
        // comes out as "007-<name>.png".
        shown << f.Name();
        // DESKTOP_SHOTS=folder keeps a picture of the screen as each window comes up
        if (const QString folder = qEnvironmentVariable("DESKTOP_SHOTS"); !folder.isEmpty() && QDir().mkpath(folder))
            f.widget()->screen()->grabWindow(0).save(
                QStringLiteral("%1/%2-%3.png").arg(folder).arg(shown.size(), 3, 10, QLatin1Char('0')).arg(f.Name()));
        // Comparing with an empty list makes gtest print every problem found, with the path added.
        EXPECT_EQ(Driver::captionProblems(f), QStringList()) << path.toStdString();
    });
    // Children are walked after this window's check and before its leave step, so each opens from
    // this window and returns to it.
    for (const Reach& next : r.next)
        walk(d, next, path);
    // Leaving waits until this window is up again, that is, until every child has closed back to
    // it. After a custom leave, the close box is used only if the form is still on top, loaded and
    // visible.
    d.then("leave " + path, up, [leave = r.leave] {
        ui::FormBase& f = *Driver::topModal();
        if (leave) {
            leave(f);
            if (Driver::topModal() != &f || !f.loaded() || !f.widget()->isVisible())
                return;
        }
        Driver::closeBox(f);
    });
}

} // namespace reach
