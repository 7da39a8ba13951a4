// Drives the program's windows on the desktop runtime: real widgets, real modal
// loops. A script of steps runs from the event loop, so each step runs inside
// whatever modal loop is open at that moment; a step waits until its condition
// holds. Keys and clicks go through the window system's path (QWindow), so focus,
// activation and modality are what a user at the desktop gets.
#pragma once

#include "core/ui/Form.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QTimer;
class QWidget;

class Driver {
public:
    Driver();
    ~Driver();

    // When `ready` holds, `act` runs (a fresh call from the event loop: it may open
    // a modal window and wait in it, the script goes on inside).
    Driver& then(const QString& what, std::function<bool()> ready, std::function<void()> act);
    // Runs `start` (which may wait in modal loops), then waits for the rest of the
    // script. A step that is not ready in time fails the test with its description
    // and every modal window is ended, so the test never hangs.
    void run(const std::function<void()>& start, int timeoutMs = 10000);

    // Conditions.
    // The form is the top modal window, shown, exposed, active and holding the focus.
    static bool isUp(ui::FormBase& f);
    // The main window is active again and no modal window is open.
    static bool backToMain(ui::FormBase& main);
    // A message box, file dialog or other dialog of Qt's own is the active modal window.
    static QWidget* qtDialog(const char* className);
    // The form of the innermost modal run, if any.
    static ui::FormBase* topModal();
    // True; a message box nobody expected fails the test with its text and goes.
    static bool noMessage();

    // What a user sees wrong in a shown window: captions that do not show whole in
    // their control, captions grown over a box or button beside them, and controls
    // that stick out of what holds them, each as "form.control: why".
    static QStringList captionProblems(ui::FormBase& f);

    // Input through the window system.
    static void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
    static void keys(const QString& text);
    static void closeBox(ui::FormBase& f);
    // A left click in the middle of the widget, through its window.
    static void click(QWidget* w);

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void tick();
    void rescue();
    std::deque<Step> steps_;
    QTimer* timer_;
    bool pending_ = false;
    qint64 deadline_ = 0;
    int timeoutMs_ = 10000;
};
