// Speed of opening a plan text file of 100,000 elements (12 MB of the 16 MB a plan file may
// have) through the menu's open, in an offscreen main window: read, taken over, the element
// table filled and the plan drawn. Near two seconds, during which the window shows nothing yet.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchRoad.h"
#include "BenchWindow.h"
#include "Fm1.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/TRoad.h"

namespace {

void BM_OpenLargePlan(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/large.rod");
    {
        roadcore::TRoad road;
        // Groups of four elements: 25,000 groups are 100,000 elements.
        benchroad::AddPlanGroups(road, static_cast<int>(state.range(0)) / 4, 20.0, 10.0, 10.0, 400.0, 63.25);
        road.CalcLength();
        if (!road.WriteLinear(path.toStdString().c_str())) std::abort();
    }
    platform::TScriptedResponder responder;
    TF1* form = benchwindow::Open(dir.path());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        responder.AnswerPath(path.toStdString());
        if (Road && Road->nH > 0) responder.AnswerButton(IDYES); // the plan read before is replaced
        form->pmOpenClick(nullptr);
        QCoreApplication::processEvents();
    }
    if (!Road || Road->nH != state.range(0))
        state.SkipWithError(("the plan was not opened: " +
                             (responder.Texts().empty() ? std::string() : responder.Texts().back()))
                                .c_str());
    state.counters["elements"] = Road ? Road->nH : 0;
    benchwindow::Close(form);
}
BENCHMARK(BM_OpenLargePlan)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
