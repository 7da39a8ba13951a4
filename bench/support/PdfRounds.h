// The rounds of a report benchmark, each timed in two parts: opening the report (its
// rows read and laid out) and writing its pages to PDF. The counters are the pages and
// the mean milliseconds of each part; the program's window and its plain side are
// timed alike.
#pragma once

#include "core/ui/Form.h"

#include <benchmark/benchmark.h>

#include <QMarginsF>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace bench {

// Where the report benchmarks write their PDFs, for the run.
inline QString pdfPath(const QString& file)
{
    static QTemporaryDir dir;
    return dir.filePath(file);
}

// Each round: open, then write (which gives the pages), then after, untimed by the
// counters. A warm round first, left out of the counters, keeps either side from
// reading the file cold.
inline void pdfRounds(benchmark::State& state, const std::function<void()>& open, const std::function<int()>& write,
                      const std::function<void()>& after = {}, bool warm = false)
{
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    int pages = 0;
    double openMs = 0, pdfMs = 0;
    const auto round = [&] {
        const auto start = Clock::now();
        open();
        openMs += since(start);
        const auto written = Clock::now();
        pages = write();
        pdfMs += since(written);
        if (after)
            after();
    };
    if (warm) {
        round();
        openMs = pdfMs = 0;
    }
    for (auto _ : state)
        round();
    state.counters["pages"] = pages;
    state.counters["open_ms"] = openMs / double(state.iterations());
    state.counters["pdf_ms"] = pdfMs / double(state.iterations());
}

// A report window opened by `open` (as a criteria window's button opens it), its report
// written to `file`, the window unloaded.
template <class Viewer>
void openedToPdf(benchmark::State& state, const QString& file, const std::function<void()>& open, bool warm = false)
{
    Viewer* f = nullptr;
    pdfRounds(
        state,
        [&] {
            open();
            f = &ui::form<Viewer>();
            if (!f->reportObject() || f->CRViewer1.PageCount() == 0)
                throw std::runtime_error("no report");
        },
        [&] {
            f->reportObject()->exportPdf(pdfPath(file));
            return f->CRViewer1.PageCount();
        },
        [&] { f->Unload(); }, warm);
}

// A report window shown (after `before`, timed with it), its report written to `file`,
// the window unloaded.
template <class Viewer>
void windowToPdf(benchmark::State& state, const QString& file, const std::function<void()>& before = {},
                 bool warm = false)
{
    openedToPdf<Viewer>(
        state, file,
        [&] {
            if (before)
                before();
            ui::form<Viewer>().showModal();
        },
        warm);
}

// `draw` given a writer into `file` in twips, without margins; gives what `draw` gives.
template <class Draw> auto drawnToPdf(const QString& file, Draw draw)
{
    QPdfWriter pdf(pdfPath(file));
    pdf.setResolution(1440);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return draw(pdf);
}

// A plain side: its rows read and its pages counted, then drawn into `file`.
template <class Plain>
void plainToPdf(benchmark::State& state, const QString& file, bool warm = false)
{
    decltype(Plain::read()) data;
    int counted = 0;
    pdfRounds(
        state,
        [&] {
            data = Plain::read();
            counted = Plain(nullptr, 0).run(data);
        },
        [&] { return drawnToPdf(file, [&](QPdfWriter& pdf) { return Plain(&pdf, counted).run(data); }); }, {}, warm);
}

} // namespace bench
