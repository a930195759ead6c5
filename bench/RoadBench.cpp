// Speed of the road object's queries on a road of 500 horizontal elements (125 groups of line,
// entering clothoid, circle, leaving clothoid, turning left and right in turn, about 36 km), a
// profile of 200 grade lines and vertical curves, and cross sections every 100 m on each side.
//
// Targets: CalcStaCoord(sta) at most 2 us, CalcStation of a point near the alignment at most
// 100 us, CalcElev(sta, off) at most 2 us.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "BenchRoad.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace {

using roadcore::TRoad;

std::unique_ptr<TRoad> MakeRoad() {
    auto road = std::make_unique<TRoad>();
    const double A = 150.0, Rabs = 300.0, Lc = A * A / Rabs, Larc = 60.0, Lline = 80.0;
    benchroad::AddPlanGroups(*road, 125, Lline, Lc, Larc, Rabs, A);
    road->CalcLength();
    // Profile: alternate grade lines and vertical curves.
    benchroad::AddProfile(*road, 200, road->EndSta / 200.0, 50.0, 1.5);
    // Cross sections every 100 m, three pieces each side.
    for (double s = 0.0; s <= road->EndSta + 100.0; s += 100.0)
        for (bool left : {true, false}) {
            benchroad::MustLay(road->AddXSlope(s, 3, left));
            benchroad::MustLay(road->AddXSlopeDist(s, 0.0, -2.0, 3.5, 0, left));
            benchroad::MustLay(road->AddXSlopeDist(s, 0.0, -2.0, 3.0, 1, left));
            benchroad::MustLay(road->AddXSlopeDist(s, 0.15, -4.0, 2.0, 2, left));
        }
    return road;
}

TRoad& Road() {
    static std::unique_ptr<TRoad> road = MakeRoad();
    return *road;
}

std::vector<double> Stations(std::size_t n) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(Road().BeginSta, Road().EndSta);
    std::vector<double> s(n);
    for (double& x : s)
        x = u(rng);
    return s;
}

// Arg 0: random stations; arg 1: stations 1 m apart along the road, as the listings and the
// station table ask them.
std::vector<double> QueryStations(benchmark::State& state) {
    if (state.range(0) == 0) return Stations(4096);
    std::vector<double> s(4096);
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = Road().BeginSta + 5000.0 + static_cast<double>(k);
    return s;
}

void BM_CalcStaCoord(benchmark::State& state) {
    TRoad& road = Road();
    const std::vector<double> sta = QueryStations(state);
    std::size_t i = 0;
    for (auto _ : state) {
        double E, N, dir;
        int seg;
        benchmark::DoNotOptimize(road.CalcStaCoord(sta[i++ & 4095], E, N, dir, seg));
        benchmark::DoNotOptimize(E);
    }
}
BENCHMARK(BM_CalcStaCoord)->Arg(0)->Arg(1);

// CalcStaCoord at random stations on plans of 10,000 and 100,000 elements (groups of four, as
// RoadOf below makes them): each query asks another element, far from the last one's.
TRoad& RoadOf(int n);
void BM_CalcStaCoordElements(benchmark::State& state) {
    TRoad& road = RoadOf(static_cast<int>(state.range(0)));
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(road.BeginSta, road.EndSta);
    std::vector<double> sta(4096);
    for (double& s : sta)
        s = u(rng);
    // One query before the timed loop builds the station look-up, which is not what is timed.
    double E0, N0, dir0;
    int seg0;
    benchmark::DoNotOptimize(road.CalcStaCoord(sta[0], E0, N0, dir0, seg0));
    std::size_t i = 0;
    for (auto _ : state) {
        double E, N, dir;
        int seg;
        benchmark::DoNotOptimize(road.CalcStaCoord(sta[i++ & 4095], E, N, dir, seg));
        benchmark::DoNotOptimize(E);
    }
}
BENCHMARK(BM_CalcStaCoordElements)->Arg(10000)->Arg(100000);

// The same stations asked of their elements directly: what the road adds to CalcStaCoord is the
// difference (target: the road's at most 1.2 times the element's own).
void BM_CalcStaCoordOwnElement(benchmark::State& state) {
    TRoad& road = Road();
    const std::vector<double> sta = QueryStations(state);
    std::vector<roadcore::THSegment*> seg;
    for (double s : sta)
        seg.push_back(road.HSeg[road.GetSegIndex(s)]);
    std::size_t i = 0;
    for (auto _ : state) {
        double E, N, dir;
        const std::size_t k = i++ & 4095;
        benchmark::DoNotOptimize(seg[k]->CalcStaCoord(sta[k], E, N, dir));
        benchmark::DoNotOptimize(E);
    }
}
BENCHMARK(BM_CalcStaCoordOwnElement)->Arg(0)->Arg(1);

// The timed loop of the point-to-station benchmarks: 1024 points asked in turn, after one query
// that builds the road's look-up (on 100,000 elements that alone takes longer than the loop).
void TimeCalcStation(benchmark::State& state, TRoad& road,
                     const std::vector<std::pair<double, double>>& points) {
    double off0;
    int seg0;
    benchmark::DoNotOptimize(road.CalcStation(points[0].first, points[0].second, off0, seg0));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = points[i++ & 1023];
        double off;
        int seg;
        benchmark::DoNotOptimize(road.CalcStation(p.first, p.second, off, seg));
    }
}

void BM_CalcStation(benchmark::State& state) {
    TRoad& road = Road();
    const std::vector<double> sta = Stations(1024);
    std::vector<std::pair<double, double>> points;
    for (std::size_t k = 0; k < sta.size(); ++k) {
        double E, N, Eo, No, Z, dir;
        benchmark::DoNotOptimize(
            road.CalcStaCoord(sta[k], (static_cast<double>(k % 21) - 10.0), E, N, Eo, No, Z, dir));
        points.emplace_back(Eo, No);
    }
    TimeCalcStation(state, road, points);
}
BENCHMARK(BM_CalcStation)->Unit(benchmark::kMicrosecond);

// A plan of n elements (groups of four, as above) for the point-to-station queries.
TRoad& RoadOf(int n) {
    static std::vector<std::pair<int, std::unique_ptr<TRoad>>> roads;
    for (auto& r : roads)
        if (r.first == n) return *r.second;
    auto road = std::make_unique<TRoad>();
    const double A = 150.0, Rabs = 300.0, Lc = A * A / Rabs;
    benchroad::AddPlanGroups(*road, std::max(1, n / 4), 80.0, Lc, 60.0, Rabs, A);
    road->CalcLength();
    roads.emplace_back(n, std::move(road));
    return *roads.back().second;
}

// Points within 10 m of the centre line at random stations.
std::vector<std::pair<double, double>> PointsNear(TRoad& road, std::size_t count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(road.BeginSta, road.EndSta), o(-10.0, 10.0);
    std::vector<std::pair<double, double>> points;
    while (points.size() < count) {
        double E, N, Eo, No, Z, dir;
        if (road.CalcStaCoord(u(rng), o(rng), E, N, Eo, No, Z, dir) >= 0) points.emplace_back(Eo, No);
    }
    return points;
}

// CalcStation of points near the alignment on plans of 10 to 100,000 elements. Target: at most
// 1 us at every size.
void BM_CalcStationElements(benchmark::State& state) {
    TRoad& road = RoadOf(static_cast<int>(state.range(0)));
    const auto points = PointsNear(road, 1024);
    TimeCalcStation(state, road, points);
}
BENCHMARK(BM_CalcStationElements)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The mouse moving over the plan along the road: each point 0.5 m further on, wandering up to
// 15 m to either side. Target: at most 1 us a query.
void BM_CalcStationMousePath(benchmark::State& state) {
    TRoad& road = RoadOf(static_cast<int>(state.range(0)));
    std::vector<std::pair<double, double>> points;
    for (double s = road.BeginSta; s < road.EndSta && points.size() < 20000; s += 0.5) {
        double E, N, Eo, No, Z, dir;
        const double off = 15.0 * std::sin(s / 37.0);
        if (road.CalcStaCoord(s, off, E, N, Eo, No, Z, dir) >= 0) points.emplace_back(Eo, No);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = points[i++ % points.size()];
        double off;
        int seg;
        benchmark::DoNotOptimize(road.CalcStation(p.first, p.second, off, seg));
    }
}
BENCHMARK(BM_CalcStationMousePath)->Arg(500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,024 points that no element holds or only a far one does, drawn with rng: beyond either end,
// up to 2 km away (beyondEnds), or 1 to 10 km to either side of a random station.
std::vector<std::pair<double, double>> PointsOffTheRoad(TRoad& road, bool beyondEnds, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<std::pair<double, double>> points;
    while (points.size() < 1024) {
        double E, N, Eo, No, Z, dir;
        if (beyondEnds) {
            const bool atEnd = u(rng) < 0.5;
            int seg;
            benchmark::DoNotOptimize(road.CalcStaCoord(atEnd ? road.EndSta : road.BeginSta, E, N, dir, seg));
            const double w = atEnd ? 1.0 : -1.0; // outwards along the tangent (-cos dir, sin dir)
            const double t = 1.0 + 2000.0 * u(rng), o = t * (u(rng) - 0.5);
            points.emplace_back(E - w * t * std::cos(dir) + o * std::sin(dir),
                                N + w * t * std::sin(dir) + o * std::cos(dir));
        } else {
            const double off = (u(rng) < 0.5 ? -1.0 : 1.0) * (1000.0 + 9000.0 * u(rng));
            const double sta = road.BeginSta + (road.EndSta - road.BeginSta) * u(rng);
            if (road.CalcStaCoord(sta, off, E, N, Eo, No, Z, dir) >= 0) points.emplace_back(Eo, No);
        }
    }
    return points;
}

// Points that no element holds or only a far one does, on plans of 10,000 and 100,000 elements
// (the mouse moved off the road): arg 1 0 beyond either end, up to 2 km away; 1 far to either
// side, 1 to 10 km from the road. Target: at most 10 us at 100,000 elements.
void BM_CalcStationOffTheRoad(benchmark::State& state) {
    TRoad& road = RoadOf(static_cast<int>(state.range(0)));
    std::mt19937 rng(11);
    const auto points = PointsOffTheRoad(road, state.range(1) == 0, rng);
    int none = 0;
    for (const auto& p : points) {
        double off;
        int seg;
        none += road.CalcStation(p.first, p.second, off, seg) == roadcore::NoValue;
    }
    state.counters["unheld"] = none;
    TimeCalcStation(state, road, points);
}
BENCHMARK(BM_CalcStationOffTheRoad)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// A point off the road asked right after one that a clothoid answered (the element of the last
// answer is asked first): each iteration is the pair, a point 2 m off the middle of a clothoid
// and then one 1 to 10 km to the side (arg 1 = 1) or up to 2 km beyond an end (arg 1 = 0).
// Target: the point off the road at most 2 us, so the pair at most 3 us.
void BM_CalcStationOffTheRoadAfterClothoid(benchmark::State& state) {
    TRoad& road = RoadOf(static_cast<int>(state.range(0)));
    std::mt19937 rng(13);
    const auto far = PointsOffTheRoad(road, state.range(1) == 0, rng);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<std::pair<double, double>> near;
    // Elements 1 and 3 of each group of four are the clothoids.
    const int groups = std::max(1, road.nH / 4);
    while (near.size() < far.size()) {
        const int k = 4 * static_cast<int>(u(rng) * groups) + (u(rng) < 0.5 ? 1 : 3);
        const roadcore::THSegment* s = road.HSeg[std::min(k, road.nH - 1)];
        double E, N, Eo, No, Z, dir;
        if (road.CalcStaCoord(0.5 * (s->StaS + s->StaE), 2.0, E, N, Eo, No, Z, dir) >= 0)
            near.emplace_back(Eo, No);
    }
    double off0;
    int seg0;
    benchmark::DoNotOptimize(road.CalcStation(far[0].first, far[0].second, off0, seg0));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & 1023;
        double off;
        int seg;
        benchmark::DoNotOptimize(road.CalcStation(near[k].first, near[k].second, off, seg));
        benchmark::DoNotOptimize(road.CalcStation(far[k].first, far[k].second, off, seg));
    }
}
BENCHMARK(BM_CalcStationOffTheRoadAfterClothoid)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// Building the plan's point-to-station index again after an edit (CalcLength drops it; the next
// CalcStation builds it), on plans of 10,000 and 100,000 elements. Target: linear in n.
void BM_PlanIndexRebuild(benchmark::State& state) {
    TRoad& road = RoadOf(static_cast<int>(state.range(0)));
    double E, N, dir;
    int seg;
    benchmark::DoNotOptimize(road.CalcStaCoord(road.BeginSta + 10.0, E, N, dir, seg));
    for (auto _ : state) {
        road.CalcLength();
        double off;
        benchmark::DoNotOptimize(road.CalcStation(E, N, off, seg));
    }
    state.counters["per_element_us"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanIndexRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Building a road with the adders, as opening a project does: a plan of n elements (arg), a
// profile of n elements and cross sections at n stations on each side. Target: linear in n (the
// time per element the same at 10,000 and 100,000).
void BM_BuildRoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TRoad road;
        const double A = 150.0, Rabs = 300.0, Lc = A * A / Rabs;
        const double end = benchroad::AddPlanGroups(road, n / 4, 80.0, Lc, 60.0, Rabs, A);
        benchroad::AddProfile(road, n, end / n, 50.0, 1.5);
        for (int k = 0; k < n; ++k) {
            const double s = end * k / n;
            for (bool left : {true, false}) {
                benchroad::MustLay(road.AddXSlope(s, 2, left));
                benchroad::MustLay(road.AddXSlopeDist(s, 0.0, -2.0, 3.5, 0, left));
                benchroad::MustLay(road.AddXSlopeDist(s, 0.0, -4.0, 2.0, 1, left));
            }
        }
        benchmark::DoNotOptimize(road.nH + road.nV + road.nXL + road.nXR);
    }
    state.counters["per_element_us"] =
        benchmark::Counter(static_cast<double>(n) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildRoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CalcElevOffset(benchmark::State& state) {
    TRoad& road = Road();
    const std::vector<double> sta = Stations(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const double s = sta[i & 4095];
        const double off = static_cast<double>(i % 17) - 8.0;
        ++i;
        benchmark::DoNotOptimize(road.CalcElev(s, off));
    }
}
BENCHMARK(BM_CalcElevOffset);

void BM_GetSegIndex(benchmark::State& state) {
    TRoad& road = Road();
    const std::vector<double> sta = Stations(4096);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(road.GetSegIndex(sta[i++ & 4095]));
}
BENCHMARK(BM_GetSegIndex);

// Building a station list of 20,000 stations in random order, one AddSta each.
void BM_AddSta20000(benchmark::State& state) {
    const std::vector<double> sta = Stations(20000);
    for (auto _ : state) {
        TRoad road;
        for (double s : sta)
            benchmark::DoNotOptimize(road.AddSta(s));
    }
}
BENCHMARK(BM_AddSta20000)->Unit(benchmark::kMillisecond);

// The whole station list of the 36 km road at the default 20 m interval.
void BM_CalcStaList(benchmark::State& state) {
    TRoad& road = Road();
    for (auto _ : state)
        benchmark::DoNotOptimize(road.CalcStaList());
}
BENCHMARK(BM_CalcStaList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
