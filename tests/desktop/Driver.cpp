/*
 * Runs a queued script of steps from the Qt event loop while the program's real windows and modal
 * loops are running. A 5 ms timer calls tick, which looks only at the front step. Once that step's
 * condition holds, tick removes it and posts its action as a zero-delay single shot. An action can
 * therefore open a modal loop, and the remaining steps still advance from inside that loop. run
 * starts the timer, calls start, and pumps events until the queue is empty and no action is
 * waiting. Each step gets its own deadline; on timeout, rescue ends every modal run. The static
 * helpers are the conditions and the input that steps use.
 */
#include "desktop/Driver.h"

#include "core/ui/Control.h"
#include "core/ui/Runtime.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// The timer has no parent; the destructor deletes it, which also drops its connection to the
// lambda that captures this.
Driver::Driver() : timer_(new QTimer)
{
    // How often the front step's condition is polled.
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
}

Driver::~Driver() { delete timer_; }

Driver& Driver::then(const QString& what, std::function<bool()> ready, std::function<void()> act)
{
    // Steps run strictly in the order they were added; returning *this lets calls chain.
    steps_.push_back({what, std::move(ready), std::move(act)});
    return *this;
}

void Driver::run(const std::function<void()>& start, int timeoutMs)
{
    timeoutMs_ = timeoutMs;
    // This deadline covers only the first step; tick renews it each time a step fires.
    deadline_ = QDateTime::currentMSecsSinceEpoch() + timeoutMs_;
    // The timer is started before start() because start may sit in a modal loop and never return
    // until the script closes that window; tick then fires from inside that nested loop.
    timer_->start();
    start();
    // A posted action keeps the loop going through pending_, even when the queue is already empty,
    // until the action has run. Each wait for events is capped at 5 ms.
    while ((!steps_.empty() || pending_) && QDateTime::currentMSecsSinceEpoch() < deadline_)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    timer_->stop();
    // Steps left here mean the deadline passed before tick cleared them. Only the first unreached
    // step is reported, since later ones depend on it.
    if (!steps_.empty()) {
        ADD_FAILURE() << "Not reached: " << steps_.front().what.toStdString();
        steps_.clear();
    }
}

void Driver::tick()
{
    // While an action is posted but has not yet run, nothing advances. The next condition is never
    // tested before the previous action has had its turn.
    if (pending_ || steps_.empty())
        return;
    // Clearing the steps and then ending the modal runs lets start() and any waiting actions
    // return, so run's loop can finish.
    if (QDateTime::currentMSecsSinceEpoch() > deadline_) {
        ADD_FAILURE() << "Not reached in time: " << steps_.front().what.toStdString();
        steps_.clear();
        rescue();
        return;
    }
    bool ready = false;
    // A condition that throws counts as not ready and is tried again on the next tick. The
    // exception must not unwind through Qt's event loop.
    try {
        ready = steps_.front().ready();
    } catch (...) {
    }
    if (!ready)
        return;
    // The action is moved out before pop_front destroys the step that holds it.
    auto act = std::move(steps_.front().act);
    steps_.pop_front();
    // The limit applies per step, not to the whole script: with timeoutMs 10000, each step has 10
    // s from the moment the one before it fired.
    deadline_ = QDateTime::currentMSecsSinceEpoch() + timeoutMs_;
    pending_ = true;
    // a fresh call, so a step that waits in a modal loop does not hold up the timer
    QTimer::singleShot(0, [this, act] {
        // pending_ is cleared before act runs, not after. If act waits in a modal loop, tick can
        // then move on to the following steps from inside that loop.
        pending_ = false;
        if (act)
            act();
    });
}

void Driver::rescue()
{
    // ends every modal run from the top down: Qt's dialogs, then the forms
    for (int guard = 0; guard < 20; ++guard) {
        // A modal QDialog that is no form's widget is rejected. The continue then re-reads the
        // active modal widget before any form is touched. The loop stops after 20 rounds at most.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            bool ours = false;
            for (ui::FormBase* f : ui::allForms())
                ours = ours || f->widget() == d;
            if (!ours) {
                d->reject();
                continue;
            }
        }
        ui::FormBase* top = nullptr;
        // The last form in allForms that is in a modal run is the one ended, the same choice
        // topModal makes.
        for (ui::FormBase* f : ui::allForms())
            if (f->inModalRun())
                top = f;
        if (!top)
            return;
        // After the widget is hidden and its run ended, events are processed so the ended loop can
        // unwind before the next round looks again.
        top->widget()->hide();
        ui::runtime().endModal(*top);
        QApplication::processEvents();
    }
}

// Every check must pass: loaded, visible, native window exposed, and both the runtime's active
// form and Qt's active window are this form. The focus must also sit on the form or inside it. A
// form that is shown but not yet focused fails, so a step waits until keys would land in it.
bool Driver::isUp(ui::FormBase& f)
{
    QWidget* w = f.widget();
    if (!f.loaded() || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return false;
    if (ui::activeForm() != &f || QApplication::activeWindow() != w)
        return false;
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

bool Driver::backToMain(ui::FormBase& main)
{
    // With DRIVER_DEBUG set, every poll prints the modal widget, the active window and the active
    // form to stderr.
    if (qEnvironmentVariableIsSet("DRIVER_DEBUG"))
        fprintf(stderr, "modal=%p active=%p main=%p activeForm=%s\n", (void*)QApplication::activeModalWidget(),
                (void*)QApplication::activeWindow(), (void*)main.widget(),
                ui::activeForm() ? qPrintable(ui::activeForm()->Name()) : "-");
    // Any Qt modal widget or any form still in a modal run means the main window is not yet back.
    // The main window must also be both Qt's active window and the runtime's active form.
    if (QApplication::activeModalWidget())
        return false;
    for (ui::FormBase* f : ui::allForms())
        if (f->inModalRun())
            return false;
    return QApplication::activeWindow() == main.widget() && ui::activeForm() == &main;
}

QWidget* Driver::qtDialog(const char* className)
{
    QWidget* w = QApplication::activeModalWidget();
    // Matching is by class name through inherits, so subclasses match too. The result stays null
    // until the dialog is visible and exposed.
    if (w && w->inherits(className) && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed())
        return w;
    return nullptr;
}

ui::FormBase* Driver::topModal()
{
    // Null when no form is in a modal run.
    ui::FormBase* top = nullptr;
    for (ui::FormBase* f : ui::allForms())
        if (f->inModalRun())
            top = f;
    return top;
}

bool Driver::noMessage()
{
    if (auto* box = qobject_cast<QMessageBox*>(qtDialog("QMessageBox"))) {
        ADD_FAILURE() << "Unexpected message: " << box->text().toStdString();
        box->reject();
    }
    // Always true, so it can be and-ed into any condition; its only effect is failing the test and
    // rejecting a message box that appeared.
    return true;
}

QStringList Driver::captionProblems(ui::FormBase& f)
{
    QStringList out;
    // Only controls visible within the form are looked at. Labels, push buttons, check or radio
    // boxes and table views are measured; any other kind is skipped.
    for (ui::Control* c : f.controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(f.widget()))
            continue;
        const QString where = f.Name() + QLatin1Char('.') + c->Name() + QLatin1String(": ");
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty())
                continue;
            // Only a label with a buddy has its mnemonic ampersands removed. The pattern removes
            // each & that is not followed by another &, so "&Name" becomes "Name" and "A && B"
            // becomes "A & B".
            QString shown = l->buddy() ? QString(l->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))) : l->text();
            const QStringList lines = shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
            // A word-wrapped label at least two lines tall is judged by the height it needs at its
            // width. Otherwise each line must fit the width and all lines together must fit the
            // height. For example, 3 lines at a font height of 13 need 39 px; in a 30 px label
            // that is reported.
            if (l->wordWrap() && l->height() >= 2 * fm.height()) {
                if (l->heightForWidth(l->width()) > l->height())
                    out << where + QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(shown).arg(l->heightForWidth(l->width())).arg(l->height());
            } else {
                for (const QString& line : lines)
                    if (fm.horizontalAdvance(line) > l->width())
                        out << where + QStringLiteral("\"%1\" is %2 px wide in %3").arg(line).arg(fm.horizontalAdvance(line)).arg(l->width());
                if (lines.size() * fm.height() > l->height())
                    out << where + QStringLiteral("%1 lines in %2 px").arg(lines.size()).arg(l->height());
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString shown = QString(b->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
            // The text plus 4 px must fit: a caption 30 px wide is reported in a 33 px button,
            // since 34 > 33.
            if (!shown.isEmpty() && fm.horizontalAdvance(shown) + 4 > b->width())
                out << where + QStringLiteral("\"%1\" does not fit %2 px").arg(shown).arg(b->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // The size hint includes the box or circle as well as the text.
            if (w->sizeHint().width() > w->width())
                out << where + QStringLiteral("needs %1 px, has %2").arg(w->sizeHint().width()).arg(w->width());
        } else if (auto* grid = qobject_cast<QTableView*>(w)) {
            // a grid's shown columns show their headings and numbers whole
            const QFontMetrics head(grid->horizontalHeader()->font());
            QAbstractItemModel* model = grid->model();
            // Hidden and zero-width columns are skipped. Each heading line must fit with 6 px to
            // spare, and only cell texts that parse as numbers are measured, with the view's font.
            // For example, "1234.50" at 44 px in a 48 px column is reported, since 50 > 48.
            for (int c = 0; model && c < model->columnCount(); ++c) {
                const int width = grid->columnWidth(c);
                if (grid->isColumnHidden(c) || width == 0)
                    continue;
                const QStringList headings = model->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n'));
                for (const QString& heading : headings)
                    if (head.horizontalAdvance(heading) + 6 > width)
                        out << where + QStringLiteral("heading \"%1\" is %2 px wide in %3").arg(heading).arg(head.horizontalAdvance(heading)).arg(width);
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QString text = model->index(r, c).data().toString().trimmed();
                    bool number = false;
                    text.toDouble(&number);
                    if (number && fm.horizontalAdvance(text) + 6 > width)
                        out << where + QStringLiteral("\"%1\" is %2 px wide in %3").arg(text).arg(fm.horizontalAdvance(text)).arg(width);
                }
            }
            // Tables skip the overlap and sticking-out checks below.
            continue;
        } else {
            continue;
        }
        // grown over a box or a button next to it
        for (ui::Control* o : f.controls()) {
            QWidget* ow = o->widget();
            if (o == c || !ow || ow->parentWidget() != w->parentWidget() || !ow->isVisibleTo(f.widget()) ||
                !o->canFocus() || !ow->geometry().intersects(w->geometry()))
                continue;
            out << where + QStringLiteral("overlaps %1").arg(o->Name());
        }
        // The holder's rect and the control's geometry are both in the holder's coordinates. A
        // holder without an object name is called "window".
        if (QWidget* holder = w->parentWidget(); holder && !holder->rect().contains(w->geometry()))
            out << where + QStringLiteral("sticks out of its %1").arg(holder->objectName().isEmpty() ? QStringLiteral("window") : holder->objectName());
    }
    return out;
}

void Driver::click(QWidget* w)
{
    QWidget* window = w->window();
    // The centre is mapped into the top-level window's coordinates, because the click is delivered
    // to that window's QWindow.
    const QPoint at = w->mapTo(window, w->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

namespace {
QWindow* focusWindow()
{
    // Returns null after failing the test; callers then send nothing.
    QWindow* w = QGuiApplication::focusWindow();
    if (!w)
        ADD_FAILURE() << "No window has the focus";
    return w;
}
} // namespace

void Driver::key(int qtKey, Qt::KeyboardModifiers mods)
{
    if (QWindow* w = focusWindow())
        QTest::keyClick(w, Qt::Key(qtKey), mods);
}

void Driver::keys(const QString& text)
{
    // The focus window is looked up again for each character, so a focus change in mid-text is
    // followed. Each character goes as its Latin-1 code.
    for (QChar ch : text)
        if (QWindow* w = focusWindow())
            QTest::keyClick(w, ch.toLatin1());
}

void Driver::closeBox(ui::FormBase& f)
{
    // the close request the window manager makes for the close box
    if (QWindow* w = f.widget()->windowHandle())
        w->close();
}
