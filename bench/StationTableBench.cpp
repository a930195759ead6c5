// Speed of the station table of the coordinate list page on a 50 km road of 400 elements with a
// profile: the list command "Sta 리스트 만들기" and the apply "적 용" (list, centre line, both
// edges with their elevations, key-point labels, column widths) at a 1 m interval, about 50,000
// rows, in an offscreen main window. Target: well under a second.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include "BenchRoad.h"
#include "BenchWindow.h"
#include "Fm1.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/TRoad.h"

namespace {

struct TStationTableWindow {
    QTemporaryDir Dir;
    platform::TScriptedResponder Responder;
    TF1* Form = nullptr;
    double EndSta = 0.0;

    explicit TStationTableWindow(int groups = 100) {
        Form = benchwindow::Open(Dir.path());
        Form->pBaseDataEd->setCurrentWidget(Form->pCoord);
        Form->pCoordEd->setCurrentWidget(Form->pCoordList);
        QCoreApplication::processEvents();
        Road = roadcore::CreateTRoad();
        // Groups of 500 m: straight 200, clothoids of 100 (A 200, R 400) and an arc of 100.
        EndSta = benchroad::AddPlanGroups(*Road, groups, 200.0, 100.0, 100.0, 400.0, 200.0);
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

} // namespace
