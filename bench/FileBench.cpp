// Speed of the road's point lists and text files on a 50 km road of 500 horizontal elements
// (125 groups of a 100 m straight, a 100 m entering clothoid, a 100 m circle and a 100 m
// leaving clothoid, turning left and right in turn), a profile of 100 grade lines and vertical
// curves, and left and right cross sections every 100 m.
//
// Targets: GetVtxH over the whole road at a 1 m interval (50,000 points) at most 20 ms; reading
// the plan text file of the 500 elements at most 20 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchRoad.h"
#include "RoadFiles.h"
#include "roadcore/TRoad.h"

namespace {

using roadcore::TRoad;

std::unique_ptr<TRoad> MakeRoad() {
    auto road = std::make_unique<TRoad>();
    const double L = 100.0, Rabs = 400.0, A = std::sqrt(L * Rabs);
    const double sta = benchroad::AddPlanGroups(*road, 125, L, L, L, Rabs, A);
    benchroad::AddProfile(*road, 100, sta / 100.0, 50.0, 1.5);
    for (double s = 0.0; s <= sta; s += 100.0)
        for (bool left : {true, false}) {
            benchroad::MustLay(road->AddXSlope(s, 2, left));
            benchroad::MustLay(road->AddXSlopeDist(s, 0.0, -2.0, 3.5, 0, left));
            benchroad::MustLay(road->AddXSlopeDist(s, 0.0, -4.0, 2.0, 1, left));
        }
    road->CalcLength();
    return road;
}

TRoad& Road() {
    static std::unique_ptr<TRoad> road = MakeRoad();
    return *road;
}

void BM_GetVtxH_Whole_1m(benchmark::State& state) {
    TRoad& road = Road();
    int n = 0;
    for (auto _ : state) {
        n = road.GetVtxH(1.0);
        benchmark::DoNotOptimize(n);
    }
    state.counters["points"] = n;
}
BENCHMARK(BM_GetVtxH_Whole_1m)->Unit(benchmark::kMillisecond);

void BM_GetVtxH_Range_1m(benchmark::State& state) {
    TRoad& road = Road();
    int n = 0;
    for (auto _ : state) {
        n = road.GetVtxH(1.0, 10000.0, 20000.0);
        benchmark::DoNotOptimize(n);
    }
    state.counters["points"] = n;
}
BENCHMARK(BM_GetVtxH_Range_1m)->Unit(benchmark::kMillisecond);

// The whole-plan listing at a 100 m interval of roads of 4 x groups elements of 25 m, with a left
// cross-slope section every 5 m (each one a listed station): the sections are found per element
// by one search, so the time grows with the points listed, not with elements times sections.
void BM_GetVtxH_Sections(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    TRoad road;
    const double L = 25.0, Rabs = 400.0, A = std::sqrt(L * Rabs);
    const double sta = benchroad::AddPlanGroups(road, groups, L, L, L, Rabs, A);
    for (double s = 0.0; s <= sta; s += 5.0) {
        benchroad::MustLay(road.AddXSlope(s, 1, true));
        benchroad::MustLay(road.AddXSlopeDist(s, 0.0, -2.0, 3.5, 0, true));
    }
    road.CalcLength();
    int n = 0;
    for (auto _ : state) {
        n = road.GetVtxH(100.0);
        benchmark::DoNotOptimize(n);
    }
    state.counters["elements"] = road.nH;
    state.counters["sections"] = road.nXL;
    state.counters["points"] = n;
}
BENCHMARK(BM_GetVtxH_Sections)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_GetVtxV_1m(benchmark::State& state) {
    TRoad& road = Road();
    int n = 0;
    for (auto _ : state) {
        n = road.GetVtxV(1.0);
        benchmark::DoNotOptimize(n);
    }
    state.counters["vertices"] = n;
}
BENCHMARK(BM_GetVtxV_1m)->Unit(benchmark::kMillisecond);

void BM_PlanText_Write(benchmark::State& state) {
    TRoad& road = Road();
    for (auto _ : state)
        benchmark::DoNotOptimize(roadcore::PlanTextOf(road));
}
BENCHMARK(BM_PlanText_Write)->Unit(benchmark::kMillisecond);

void BM_PlanText_Read(benchmark::State& state) {
    const std::string text = roadcore::PlanTextOf(Road());
    TRoad target;
    for (auto _ : state)
        benchmark::DoNotOptimize(roadcore::ReadPlanText(target, text));
    state.counters["elements"] = target.nH;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PlanText_Read)->Unit(benchmark::kMillisecond);

// The whole command: the file read from disk, parsed and applied.
void BM_ReadLinear_File(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rivo-bench-" + std::to_string(::getpid()) + ".rod"))
            .string();
    if (Road().WriteLinear(path.c_str()) != 1) {
        state.SkipWithError("cannot write the plan file");
        return;
    }
    TRoad target;
    for (auto _ : state)
        benchmark::DoNotOptimize(target.ReadLinear(path.c_str()));
    std::remove(path.c_str());
    state.counters["elements"] = target.nH;
}
BENCHMARK(BM_ReadLinear_File)->Unit(benchmark::kMillisecond);

void BM_ProfileText_Read(benchmark::State& state) {
    const std::string text = roadcore::ProfileTextOf(Road());
    TRoad target;
    for (auto _ : state)
        benchmark::DoNotOptimize(roadcore::ReadProfileText(target, text));
}
BENCHMARK(BM_ProfileText_Read)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
