// Speed of the station table of the coordinate list page on a 50 km road of 400 elements with a
// profile: the list command "Sta 리스트 만들기" and the apply "적 용" (list, centre line, both
// edges with their elevations, key-point labels, column widths) at a 1 m interval, about 50,000
// rows, in an offscreen main window. Target: well under a second.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "BenchRoad.h"
#include "BenchWindow.h"
#include "Fm1.h"
#include "platform/win/ScriptedResponder.h"
#include "platform/win/WinTypes.h"
#include "roadcore/TRoad.h"

namespace {

struct TStationTableWindow {
    QTemporaryDir Dir;
    platform::TScriptedResponder Responder;
    TF1* Form = nullptr;
    double EndSta = 0.0;

    // groups of a straight, a clothoid, an arc and a clothoid, of R 400.
    explicit TStationTableWindow(int groups = 100, double lineL = 200.0, double clothL = 100.0,
                                 double arcL = 100.0) {
        Form = benchwindow::Open(Dir.path());
        Form->pBaseDataEd->setCurrentWidget(Form->pCoord);
        Form->pCoordEd->setCurrentWidget(Form->pCoordList);
        QCoreApplication::processEvents();
        Road = roadcore::CreateTRoad();
        // By default groups of 500 m: straight 200, clothoids of 100 (A 200) and an arc of 100.
        EndSta = benchroad::AddPlanGroups(*Road, groups, lineL, clothL, arcL, 400.0, std::sqrt(400.0 * clothL));
        benchroad::MustLay(Road->AddLineV(0.0, 50.0, EndSta / 2, 100.0, 100.0 / EndSta * 100.0));
        benchroad::MustLay(Road->AddLineV(EndSta / 2, 100.0, EndSta, 50.0, -100.0 / EndSta * 100.0));
        Road->CalcLength();
        Form->edtSsta->setText(QStringLiteral("0"));
        Form->edtEsta->setText(QString::number(EndSta, 'f', 3));
        Form->edtInterval->setText(QStringLiteral("1"));
        Form->edtInterval2->setText(QStringLiteral("20"));
        Form->edtLOffset->setText(QStringLiteral("5.5"));
        Form->edtROffset->setText(QStringLiteral("5.5"));
    }
    ~TStationTableWindow() { benchwindow::Close(Form); }
    void Check(benchmark::State& state, bool table) {
        const int rows = Form->GridSta->RowCount() - 2;
        const bool filled = !Form->GridSta->Cells(table ? 10 : 0, rows).isEmpty();
        if (!Responder.Texts().empty() || rows < static_cast<int>(EndSta) || !filled)
            state.SkipWithError(("the table did not fill as expected: rows " + std::to_string(rows) + " " +
                                 (Responder.Texts().empty() ? std::string() : Responder.Texts()[0]))
                                    .c_str());
        state.counters["rows"] = rows;
    }
};

void BM_StationList(benchmark::State& state) {
    TStationTableWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.Form->AdvGlowButton21Click(nullptr);
        QCoreApplication::processEvents();
    }
    w.Check(state, false);
}
// 100 groups: 50 km; 400 groups: 200 km. Targets: 120 ms at 50 km, 500 ms at 200 km.
BENCHMARK(BM_StationList)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_StationTable(benchmark::State& state) {
    TStationTableWindow w(static_cast<int>(state.range(0)));
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        w.Form->AdvGlowButton10Click(nullptr);
        QCoreApplication::processEvents();
    }
    w.Check(state, true);
    // Heap held by the filled table (both grids), per row. Target: at most 250 bytes.
    const double held = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
    state.counters["bytes_per_row"] = held / std::max(1, w.Form->GridSta->RowCount());
}
BENCHMARK(BM_StationTable)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// A figure of the process's memory from /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 where
// the system gives none.
double ProcessMemory(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) * 1024.0;
    return 0.0;
}

// The apply "적 용" of the window's settings from an empty page, with Yes to the question of a
// big table: the rows made, the peak memory it took above the memory before it (bytes) and the
// memory the question named (bytes; 0 when none was asked).
struct TAppliedTable {
    double Rows = 0.0, Peak = 0.0, Asked = 0.0;
};
TAppliedTable ApplyMeasured(benchmark::State& state, TStationTableWindow& w) {
    state.PauseTiming();
    w.Form->ResetCoordPages();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    const double base = ProcessMemory("VmRSS");
    w.Responder.Clear();
    w.Responder.AnswerButton(IDYES);
    state.ResumeTiming();
    w.Form->AdvGlowButton10Click(nullptr);
    state.PauseTiming();
    TAppliedTable t;
    t.Peak = ProcessMemory("VmHWM") - base;
    t.Rows = w.Form->GridSta->RowCount() - 2;
    std::smatch m;
    const std::string question = w.Responder.Texts().empty() ? std::string() : w.Responder.Texts()[0];
    if (std::regex_search(question, m, std::regex("메모리 약 ([0-9,]+) MB"))) {
        std::string digits = m[1];
        std::erase(digits, ',');
        t.Asked = std::stod(digits) * 1.0e6;
    }
    state.ResumeTiming();
    return t;
}

void MemoryCounters(benchmark::State& state, const TAppliedTable& t) {
    state.counters["rows"] = t.Rows;
    state.counters["peak_MB"] = t.Peak / 1.0e6;
    state.counters["peak_bytes_per_row"] = t.Peak / std::max(1.0, t.Rows);
}

// The peak memory of a table of about state.range(0) thousand rows on the 50 km road, against
// the figure the question before it names ("메모리 약 N MB"): asked_over_peak within 0.9 to 1.1
// is a question that tells the truth.
void BM_StationTablePeakMemory(benchmark::State& state) {
    TStationTableWindow w;
    const double rows = static_cast<double>(state.range(0)) * 1000.0;
    w.Form->edtInterval->setText(QString::number(w.EndSta / rows, 'g', 6));
    TAppliedTable t;
    for (auto _ : state)
        t = ApplyMeasured(state, w);
    if (t.Asked <= 0.0 || t.Rows < 0.9 * rows || t.Peak <= 0.0)
        state.SkipWithError("no question, no table or no memory figure of the system");
    MemoryCounters(state, t);
    state.counters["asked_MB"] = t.Asked / 1.0e6;
    state.counters["asked_over_peak"] = t.Asked / std::max(1.0, t.Peak);
}
// About 1 and 4 million rows, both above the size the user is asked about; one run each.
BENCHMARK(BM_StationTablePeakMemory)->Arg(1010)->Arg(3970)->Iterations(1)->Unit(benchmark::kSecond);

// The finest interval, 0.001 m, on a road of 20 m and one of 280 m (a straight, clothoids and an
// arc): every station from start to end, 20,001 and 280,001 rows.
void BM_StationTableFinest(benchmark::State& state) {
    const bool short20 = state.range(0) == 20;
    TStationTableWindow w(1, short20 ? 8.0 : 100.0, short20 ? 4.0 : 50.0, short20 ? 4.0 : 80.0);
    w.Form->edtInterval->setText(QStringLiteral("0.001"));
    TAppliedTable t;
    for (auto _ : state)
        t = ApplyMeasured(state, w);
    if (std::fabs(t.Rows - (std::round(w.EndSta * 1000.0) + 1.0)) > 0.5)
        state.SkipWithError(("not every station listed: rows " + std::to_string(t.Rows)).c_str());
    MemoryCounters(state, t);
}
BENCHMARK(BM_StationTableFinest)->Arg(20)->Arg(280)->Unit(benchmark::kMillisecond);

} // namespace
