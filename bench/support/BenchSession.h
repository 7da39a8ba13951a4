// What every benchmark shares: a runtime that answers message boxes with no one at the
// screen, the size factor, and the suites. A suite is one source file's benchmarks and
// the data file they share, made the first time one of them runs, so a run that picks
// a few benchmarks with --benchmark_filter makes only their data.
#pragma once

#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/Form.h"
#include "core/ui/Runtime.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The running program's runtime, set for the whole run.
inline QuietRuntime* quiet = nullptr;

// The size factor of every benchmark's data: CORVANTIS_BENCH_SCALE, a whole number,
// 1 when unset. The sizes a file's opening comment gives are those at factor 1.
int scale();

// One source file's benchmarks. makeData gets the path of a data file still to be
// made, in a folder of the suite's own; it makes it, opens it in gConn (if its
// benchmarks read gConn) and fills it. The folder goes when another suite starts.
// ratios names pairs (the program's benchmark, its plain side) whose times are
// compared after the run.
class Suite {
public:
    using MakeData = std::function<void(const QString& path)>;
    Suite(const char* name, MakeData makeData, std::vector<std::pair<const char*, const char*>> ratios = {});
    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;

    // Registers fn as "<suite>/<name>"; the suite's data is made before it runs.
    benchmark::internal::Benchmark* add(const char* name, void (*fn)(benchmark::State&));

    const std::string name;
    const std::vector<std::pair<const char*, const char*>> ratios;

private:
    void use();
    MakeData makeData_;
};

// The suites in the order their files were registered.
std::vector<Suite*>& suites();

} // namespace bench

// Registers a benchmark function of the file's suite under its own name.
#define CORVANTIS_BENCHMARK(suite, fn) BENCHMARK_PRIVATE_DECLARE(fn) = (suite).add(#fn, fn)
