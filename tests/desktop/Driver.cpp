#include "desktop/Driver.h"

#include "core/ui/Runtime.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

Driver::Driver() : timer_(new QTimer)
{
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
}

Driver::~Driver() { delete timer_; }

Driver& Driver::then(const QString& what, std::function<bool()> ready, std::function<void()> act)
{
    steps_.push_back({what, std::move(ready), std::move(act)});
    return *this;
}

void Driver::run(const std::function<void()>& start, int timeoutMs)
{
    timeoutMs_ = timeoutMs;
    deadline_ = QDateTime::currentMSecsSinceEpoch() + timeoutMs_;
    timer_->start();
    start();
    while ((!steps_.empty() || pending_) && QDateTime::currentMSecsSinceEpoch() < deadline_)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    timer_->stop();
    if (!steps_.empty()) {
        ADD_FAILURE() << "Not reached: " << steps_.front().what.toStdString();
        steps_.clear();
    }
}

void Driver::tick()
{
    if (pending_ || steps_.empty())
        return;
    if (QDateTime::currentMSecsSinceEpoch() > deadline_) {
        ADD_FAILURE() << "Not reached in time: " << steps_.front().what.toStdString();
        steps_.clear();
        rescue();
        return;
    }
    bool ready = false;
    try {
        ready = steps_.front().ready();
    } catch (...) {
    }
    if (!ready)
        return;
    auto act = std::move(steps_.front().act);
    steps_.pop_front();
    deadline_ = QDateTime::currentMSecsSinceEpoch() + timeoutMs_;
    pending_ = true;
    // a fresh call, so a step that waits in a modal loop does not hold up the timer
    QTimer::singleShot(0, [this, act] {
        pending_ = false;
        if (act)
            act();
    });
}

void Driver::rescue()
{
    // ends every modal run from the top down: Qt's dialogs, then the forms
    for (int guard = 0; guard < 20; ++guard) {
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
        for (ui::FormBase* f : ui::allForms())
            if (f->inModalRun())
                top = f;
        if (!top)
            return;
        top->widget()->hide();
        ui::runtime().endModal(*top);
        QApplication::processEvents();
    }
}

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
    if (qEnvironmentVariableIsSet("DRIVER_DEBUG"))
        fprintf(stderr, "modal=%p active=%p main=%p activeForm=%s\n", (void*)QApplication::activeModalWidget(),
                (void*)QApplication::activeWindow(), (void*)main.widget(),
                ui::activeForm() ? qPrintable(ui::activeForm()->Name()) : "-");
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
    if (w && w->inherits(className) && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed())
        return w;
    return nullptr;
}

namespace {
QWindow* focusWindow()
{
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
