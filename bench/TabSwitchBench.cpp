// Speed of a page switch while the station list holds 3.99 million rows selected whole (Ctrl+A,
// as before a copy), in a main window on the platform the run chooses: each switch hides one tab
// and shows the other, as a click on the tab does. Target: under 0.2 s a switch; the header
// asking at each paint whether its columns were selected took 0.2 s to seconds.
//
// Arguments: the table (0 the station list, 1 the whole table with its labels) and the tabs
// (0 the coordinate page's lower tabs, 1 the pages 선형 and 좌표계산).

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchWindow.h"
#include "Fm1.h"
#include "platform/win/ScriptedResponder.h"
#include "platform/win/WinTypes.h"
#include "roadcore/TRoad.h"

namespace {

void BM_TabSwitch(benchmark::State& state) {
    QTemporaryDir dir;
    platform::TScriptedResponder responder;
    TF1* form = benchwindow::Open(dir.path());
    form->pBaseDataEd->setCurrentWidget(form->pCoord);
    form->pCoordEd->setCurrentWidget(form->pCoordList);
    QCoreApplication::processEvents();
    // A straight of 39.9 km listed every 0.01 m: 3.99 million rows (near the most a table may
    // hold), asked about and agreed to.
    Road = roadcore::CreateTRoad();
    if (!Road->AddLine(0, 200000, 450000, 39900, 239900, 450000, -1)) std::abort();
    Road->CalcLength();
    form->edtSsta->setText(QStringLiteral("0"));
    form->edtEsta->setText(QStringLiteral("39900"));
    form->edtInterval->setText(QStringLiteral("0.01"));
    form->edtInterval2->setText(QStringLiteral("20"));
    form->edtLOffset->setText(QStringLiteral("0"));
    form->edtROffset->setText(QStringLiteral("0"));
    responder.AnswerButton(IDYES);
    if (state.range(0) == 0)
        form->AdvGlowButton21Click(nullptr);
    else
        form->AdvGlowButton10Click(nullptr);
    QCoreApplication::processEvents();
    const int rows = form->GridSta->RowCount() - 2;
    if (rows < 3990000) state.SkipWithError(("the list did not fill: rows " + std::to_string(rows)).c_str());
    form->GridSta->setFocus();
    form->GridSta->selectAll();
    QCoreApplication::processEvents();
    QTabWidget* tabs = state.range(1) == 0 ? form->pCoordEd : form->pBaseDataEd;
    QWidget* pages[2] = {state.range(1) == 0 ? form->pCoordFind : form->pHAlign,
                         state.range(1) == 0 ? form->pCoordList : form->pCoord};
    int next = 0;
    for (auto _ : state) {
        tabs->setCurrentWidget(pages[next]);
        next = 1 - next;
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = rows;
    benchwindow::Close(form);
}
BENCHMARK(BM_TabSwitch)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
