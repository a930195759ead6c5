// Speed of the IP page's apply "적 용" on a 200-IP clothoid table: check, reading, computing the
// alignment (a clothoid-arc-clothoid group at every IP), the road's lengths and the plan drawing
// with its IP polygon, in an offscreen main window. Target: at most 300 ms. Also the element page's
// apply of the rows it refills.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "BenchMain.h"
#include "BenchWindow.h"
#include "ElementTable.h"
#include "Fm1.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

namespace {

constexpr int IPCount = 200;

// A zig-zag chain (801 elements: a straight before each group of three, and one to EP): legs of 400 m turning
// 20 degrees alternately right and left; every IP a clothoid group R 500, A 250 (transitions of 125 m,
// tangents of about 150 m).
void FillTable(TF1& form) {
    form.HIPGrid->SetRowCount(IPCount + 3);
    double n = 0.0, e = 0.0, az = 0.3;
    for (int i = 0; i < IPCount + 2; ++i) {
        const int row = i + 1;
        const QString name = i == 0             ? QStringLiteral("BP")
                             : i == IPCount + 1 ? QStringLiteral("EP")
                                                : QStringLiteral("IP%1").arg(i);
        form.HIPGrid->SetCells(0, row, name);
        form.HIPGrid->SetCells(1, row, QString::number(n, 'f', 4));
        form.HIPGrid->SetCells(2, row, QString::number(e, 'f', 4));
        if (i > 0 && i <= IPCount) {
            form.HIPGrid->SetCells(3, row, QStringLiteral("500"));
            form.HIPGrid->SetCells(4, row, QStringLiteral("250"));
            form.HIPGrid->SetCells(5, row, QStringLiteral("250"));
        }
        n += 400.0 * std::cos(az);
        e += 400.0 * std::sin(az);
        az += (i % 2 ? -1.0 : 1.0) * 20.0 * 3.141592653589793 / 180.0;
    }
}

struct TApplyWindow {
    QTemporaryDir Dir;
    TF1* Form = nullptr;
    TApplyWindow() {
        Form = benchwindow::Open(Dir.path());
        QCoreApplication::processEvents();
        FillTable(*Form);
    }
    ~TApplyWindow() { benchwindow::Close(Form); }
};

void Check(benchmark::State& state, const platform::TScriptedResponder& responder) {
    if (!responder.Texts().empty() || !Road || Road->nH != 4 * IPCount + 1)
        state.SkipWithError(("the table did not compute as expected: " +
                             (responder.Texts().empty() ? std::string() : responder.Texts()[0]) +
                             " elements " + std::to_string(Road ? Road->nH : -1))
                                .c_str());
    state.counters["elements"] = Road ? Road->nH : 0;
}

// An apply repeated in one window (the plan drawn over the previous one), after one IP apply
// that fills the element table.
void ApplyRepeatedly(benchmark::State& state, void (TF1::*apply)(QObject*)) {
    platform::TScriptedResponder responder;
    TApplyWindow w;
    w.Form->AdvGlowButton5Click(nullptr);
    for (auto _ : state)
        (w.Form->*apply)(nullptr);
    Check(state, responder);
}

void BM_ApplyClothoidTable(benchmark::State& state) {
    ApplyRepeatedly(state, &TF1::AdvGlowButton5Click);
}
BENCHMARK(BM_ApplyClothoidTable)->Unit(benchmark::kMillisecond);

// The element page's apply of the 801 rows the IP apply refilled (to four decimals): the build,
// the consistency check with the rows' precision, the refill and the plan drawing. It must not be
// slower than the check alone costs: compare BM_CheckElementRows.
void BM_ApplyElementTable(benchmark::State& state) {
    ApplyRepeatedly(state, &TF1::AdvGlowButton6Click);
}
BENCHMARK(BM_ApplyElementTable)->Unit(benchmark::kMillisecond);

// The consistency check of the 801 rows alone: 0 as exact values (the check as it was before it
// read the digits), 1 with the precision of each row's cells.
void BM_CheckElementRows(benchmark::State& state) {
    platform::TScriptedResponder responder;
    TApplyWindow w;
    w.Form->AdvGlowButton5Click(nullptr);
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    if (segtable::BuildRoadFromSegGrid(*w.Form->GridHA, *laid) != 0) state.SkipWithError("the table did not build");
    const roadcore::TRoad empty;
    const bool digits = state.range(0) == 1;
    for (auto _ : state) {
        const segtable::TSegConsistency c =
            digits ? segtable::CheckLaidRows(*laid, empty, segtable::RowPrecisions(*w.Form->GridHA, laid->nH))
                   : segtable::CheckLaidRows(*laid, empty);
        benchmark::DoNotOptimize(c.BadRow);
    }
    Check(state, responder);
}
BENCHMARK(BM_CheckElementRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first apply in a fresh window, computed, drawn and painted (the window is made outside the
// timing).
// Target: at most 50 ms.
void BM_FirstApplyInAFreshWindow(benchmark::State& state) {
    platform::TScriptedResponder responder;
    for (auto _ : state) {
        state.PauseTiming();
        auto* w = new TApplyWindow();
        state.ResumeTiming();
        w->Form->AdvGlowButton5Click(nullptr);
        QCoreApplication::processEvents(); // the views paint what was drawn
        state.PauseTiming();
        Check(state, responder);
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstApplyInAFreshWindow)->Unit(benchmark::kMillisecond);

// The first apply in a fresh process: the program is started again for each run, makes the
// window and fills the table outside the timing, and reports the apply's wall time and the CPU
// time of its thread (page faults of newly touched memory included), as "wall cpu" in ms.
// Target: at most 50 ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

int FreshApplyChild(const char* what) {
    if (std::strcmp(what, "first-apply") != 0) return 2;
    platform::TScriptedResponder responder;
    auto* w = new TApplyWindow();
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = ThreadCpuMs();
    w->Form->AdvGlowButton5Click(nullptr);
    QCoreApplication::processEvents();
    const double cpu = ThreadCpuMs() - cpu0;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const bool ok = responder.Texts().empty() && Road && Road->nH == 4 * IPCount + 1;
    std::printf("%.4f %.4f\n", wall, cpu);
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1); // the window's teardown is not measured
}
const bool ChildRegistered = (benchmain::ChildRun = &FreshApplyChild, true);

void BM_FirstApplyInAFreshProcess(benchmark::State& state) {
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    double cpuSum = 0.0;
    for (auto _ : state) {
        std::FILE* child = ::popen(("'" + self + "' --bench-child=first-apply").c_str(), "r");
        double wall = 0.0, cpu = 0.0;
        const bool read = child && std::fscanf(child, "%lf %lf", &wall, &cpu) == 2;
        const int status = child ? ::pclose(child) : -1;
        if (!read || status != 0) {
            state.SkipWithError("the fresh process did not apply the table");
            break;
        }
        state.SetIterationTime(wall / 1e3);
        cpuSum += cpu;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstApplyInAFreshProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
