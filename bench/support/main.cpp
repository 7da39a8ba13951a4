// The one benchmark program: every suite's benchmarks, chosen by --benchmark_filter.
// After the usual table it prints each chosen pair's ratio (the program's time over
// its plain side's, by wall clock and by processor time) at the run's size factor.
#include "support/BenchSession.h"

#include "core/Memory.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {

namespace {

QString gHome;
Suite* gCurrent = nullptr;

QString suiteFolder(const Suite& s) { return gHome + QLatin1Char('/') + QString::fromStdString(s.name); }

// Leaves the current suite: its windows first, while the data file and the runtime
// they use are still there, then its file and folder.
void leaveSuite()
{
    ui::resetForms();
    gConn.close();
    if (gCurrent)
        QDir(suiteFolder(*gCurrent)).removeRecursively();
    gCurrent = nullptr;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean"))
                times[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::pair<double, double>> times; // wall clock, processor

};

} // namespace

int scale()
{
    static const int factor = [] {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("CORVANTIS_BENCH_SCALE", &ok);
        return ok && n > 0 ? n : 1;
    }();
    return factor;
}

std::vector<Suite*>& suites()
{
    static std::vector<Suite*> all;
    return all;
}

Suite::Suite(const char* suiteName, MakeData makeData, std::vector<std::pair<const char*, const char*>> pairs)
    : name(suiteName), ratios(std::move(pairs)), makeData_(std::move(makeData))
{
    suites().push_back(this);
}

benchmark::internal::Benchmark* Suite::add(const char* fnName, void (*fn)(benchmark::State&))
{
    return benchmark::RegisterBenchmark((name + '/' + fnName).c_str(), [this, fn](benchmark::State& state) {
        use();
        // what the benchmark asks of the system, its data made: pages faulted in and
        // processor time in the kernel, per iteration
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        fn(state);
        getrusage(RUSAGE_SELF, &after);
        const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
        const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        state.counters["faults"] = double(after.ru_minflt - before.ru_minflt) / n;
        state.counters["sys_ms"] = (ms(after.ru_stime) - ms(before.ru_stime)) / n;
    });
}

void Suite::use()
{
    if (gCurrent == this)
        return;
    leaveSuite();
    resetGlobals();
    qputenv("CORVANTIS_HOME", (gHome + QStringLiteral("/data")).toUtf8());
    gCurrent = this;
    const QString folder = suiteFolder(*this);
    QDir().mkpath(folder);
    if (makeData_)
        makeData_(folder + QStringLiteral("/bench.mdb"));
}

} // namespace bench

int main(int argc, char** argv)
{
    core::settleAllocator(); // as the program does at its start
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    bench::gHome = home.path();
    qputenv("CORVANTIS_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    bench::QuietRuntime runtime;
    bench::quiet = &runtime;
    ui::setRuntime(&runtime);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::leaveSuite();
    ui::setRuntime(nullptr);
    bench::quiet = nullptr;

    bool first = true;
    for (const bench::Suite* s : bench::suites())
        for (const auto& [ours, plain] : s->ratios) {
            const auto a = reporter.times.find(s->name + '/' + ours);
            const auto b = reporter.times.find(s->name + '/' + plain);
            if (a == reporter.times.end() || b == reporter.times.end() || b->second.first <= 0
                || b->second.second <= 0)
                continue;
            if (first)
                std::printf("\nratios at size factor %d (wall clock; processor time)\n", bench::scale());
            first = false;
            std::printf("  %s: %s / %s = %.2f; %.2f\n", s->name.c_str(), ours, plain,
                        a->second.first / b->second.first, a->second.second / b->second.second);
        }
    return 0;
}
