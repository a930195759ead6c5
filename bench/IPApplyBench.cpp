// Speed of the IP page's apply "적 용" on a 200-IP clothoid table: check, reading, computing the
// alignment (a clothoid-arc-clothoid group at every IP), the road's lengths and the plan drawing
// with its IP polygon, in an offscreen main window. Target: at most 300 ms.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

#include "BenchWindow.h"
#include "Fm1.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/TRoad.h"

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

// The apply repeated in one window (the plan drawn over the previous one).
void BM_ApplyClothoidTable(benchmark::State& state) {
    platform::TScriptedResponder responder;
    TApplyWindow w;
    for (auto _ : state)
        w.Form->AdvGlowButton5Click(nullptr);
    Check(state, responder);
}
BENCHMARK(BM_ApplyClothoidTable)->Unit(benchmark::kMillisecond);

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

} // namespace
