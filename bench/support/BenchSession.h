// What every window benchmark shares: a runtime that answers message boxes with no
// one at the screen, and the program around the benchmarks.
#pragma once

#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/Form.h"
#include "core/ui/Runtime.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace bench {

// Answers Yes to a Yes/No question, so saves that ask go ahead, and OK to every
// other message box. Keeps the last prompt: a benchmark checks its save said so.
class QuietRuntime : public ui::Runtime {
public:
    QString last;

    int msgBox(const QString& prompt, int buttons, const QString&) override
    {
        last = prompt;
        return (buttons & 7) == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    void showWindow(ui::FormBase&) override {}
    void hideWindow(ui::FormBase&) override {}
    void runModal(ui::FormBase&) override {}
    void endModal(ui::FormBase&) override {}
    ui::Menu* popupMenu(ui::FormBase&, ui::Menu&, QPoint) override { return nullptr; }
    std::optional<QString> fileDialog(const ui::FileDialogRequest&) override { return {}; }
    std::optional<ui::Color> colorDialog(ui::Color, const QString&) override { return {}; }
    void openWithDesktop(const QString&) override {}
    void startTimer(ui::Timer&) override {}
    void stopTimer(ui::Timer&) override {}
    QDateTime now() override { return QDateTime::currentDateTime(); }
    double rnd() override { return 0.5; }
    void setBusy(bool) override {}
    void beep() override {}
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

// The running program's runtime, set for the whole of run().
inline QuietRuntime* quiet = nullptr;

// The whole program of a window benchmark: no screen needed, a throw-away home, the
// quiet runtime. makeData gets the path of a data file still to be made, makes it,
// opens it in gConn and fills it, before any benchmark runs.
inline int run(int argc, char** argv, const std::function<void(const QString& path)>& makeData)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("CORVANTIS_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    QuietRuntime runtime;
    quiet = &runtime;
    ui::setRuntime(&runtime);
    makeData(home.filePath(QStringLiteral("bench.mdb")));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // windows first, while the data file and the runtime they use are still there
    ui::resetForms();
    gConn.close();
    ui::setRuntime(nullptr);
    quiet = nullptr;
    return 0;
}

} // namespace bench
