// Speed of the horizontal elements' point and station queries, called through the base class
// as the road and the program call them. Each benchmark cycles through 64 stations spread over
// the element (or the points at those stations, 1.5 m to the right) so that no single value is
// measured.

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

constexpr int Count = 64;

// Elements of realistic size in a realistic place (TM coordinates), entering, turning right.
std::unique_ptr<THSegment> Make(int kind) {
    const double E0 = 205123.456, N0 = 451234.567, az = 0.7;
    std::unique_ptr<THSegment> s;
    switch (kind) {
    case 0:
        s = std::make_unique<THLine>(1000, E0, N0, 1100, E0 + 100 * std::sin(az), N0 + 100 * std::cos(az));
        break;
    case 1: {
        // Quarter of a radius-300 arc: centre to the right of the start tangent.
        const double cE = E0 + 300 * std::cos(az), cN = N0 - 300 * std::sin(az);
        const double a1 = az - Pi / 2 + Pi / 2; // azimuth from the centre to the end point
        s = std::make_unique<THCircle>(1000, E0, N0, 1000 + 300 * Pi / 2, cE + 300 * std::sin(a1),
                                       cN + 300 * std::cos(a1), 300);
        break;
    }
    case 2:
        s = std::make_unique<THClothoid>(1000, E0, N0, 1075, E0, N0, 300, 150, az, 1);
        break;
    case 3:
        s = std::make_unique<THClothoidPart>(1000, E0, N0, 1050, E0, N0, 200, 400, 141.4213562373095, az, 1);
        break;
    case 4:
        s = std::make_unique<THCubic>(1000, E0, N0, 1060.06, E0, N0, 300, 60, az, 1);
        break;
    case 5:
        s = std::make_unique<THSine>(1000, E0, N0, 1060.0544054673609, E0, N0, 300, 60, az, 1);
        break;
    default: {
        auto c = std::make_unique<THSubwayClothoid>(1000, E0, N0, 1050, E0, N0, 200, 100, az, 1);
        c->SubDirE = std::sin(az);
        c->SubDirN = std::cos(az);
        c->SubSta = 1050;
        s = std::move(c);
    }
    }
    // The end point as the curve gives it (a transition built above with its start as a
    // placeholder end): stations close to the end then behave as on a real element.
    double E, N, dir;
    const double staE = s->StaE;
    s->StaE = staE + 1.0;
    if (kind == 6) s->SubSta = s->StaE;
    benchmark::DoNotOptimize(s->CalcStaCoord(staE, E, N, dir));
    s->StaE = staE;
    if (kind == 6) s->SubSta = staE;
    s->X2 = N;
    s->Y2 = E;
    return s;
}

std::array<double, Count> Stations(const THSegment& s) {
    std::array<double, Count> st{};
    for (int i = 0; i < Count; ++i)
        st[i] = s.StaS + (s.StaE - s.StaS) * (i + 0.5) / Count;
    return st;
}

void BM_CalcStaCoord(benchmark::State& state) {
    std::unique_ptr<THSegment> s = Make(static_cast<int>(state.range(0)));
    THSegment* seg = s.get();
    const auto st = Stations(*seg);
    int i = 0;
    double E, N, dir;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seg->CalcStaCoord(st[i], E, N, dir));
        benchmark::DoNotOptimize(E);
        benchmark::DoNotOptimize(N);
        benchmark::DoNotOptimize(dir);
        i = (i + 1) & (Count - 1);
    }
    state.SetLabel(seg->TypeName);
}

void BM_CalcSta(benchmark::State& state) {
    std::unique_ptr<THSegment> s = Make(static_cast<int>(state.range(0)));
    THSegment* seg = s.get();
    const auto st = Stations(*seg);
    std::array<double, Count> pe{}, pn{};
    for (int k = 0; k < Count; ++k) {
        double E, N, dir;
        benchmark::DoNotOptimize(seg->CalcStaCoord(st[k], E, N, dir));
        pe[k] = E + 1.5 * std::sin(dir);
        pn[k] = N + 1.5 * std::cos(dir);
    }
    int i = 0;
    double off;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seg->CalcSta(pe[i], pn[i], off));
        benchmark::DoNotOptimize(off);
        i = (i + 1) & (Count - 1);
    }
    state.SetLabel(seg->TypeName);
}

// 0 line, 1 circle, 2 clothoid, 3 egg-shaped part, 4 cubic, 5 sine, 6 subway transition.
BENCHMARK(BM_CalcStaCoord)->DenseRange(0, 6);
BENCHMARK(BM_CalcSta)->DenseRange(0, 5);
BENCHMARK(BM_CalcSta)->Arg(6)->Unit(benchmark::kMicrosecond);

// The subway transition's station of points on the curve itself (the target case).
void BM_SubwayCalcStaOnCurve(benchmark::State& state) {
    std::unique_ptr<THSegment> s = Make(6);
    const auto st = Stations(*s);
    std::array<double, Count> pe{}, pn{};
    for (int k = 0; k < Count; ++k) {
        double dir;
        benchmark::DoNotOptimize(s->CalcStaCoord(st[k], pe[k], pn[k], dir));
    }
    int i = 0;
    double off;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->CalcSta(pe[i], pn[i], off));
        i = (i + 1) & (Count - 1);
    }
}
BENCHMARK(BM_SubwayCalcStaOnCurve)->Unit(benchmark::kMicrosecond);

// The clothoid's station of points 1.5 m to the right of (inside) a curve of radius 100 turning
// arg / 10 rad (entering, turning right), to the 4 rad of a loop ramp. Target: at most 1 us at
// every turn.
void BM_ClothoidCalcStaTurning(benchmark::State& state) {
    const double turn = static_cast<double>(state.range(0)) / 10.0, R = 100.0, L = 2.0 * R * turn;
    const double E0 = 205123.456, N0 = 451234.567, az = 0.7;
    std::unique_ptr<THSegment> s =
        std::make_unique<THClothoid>(1000, E0, N0, 1000 + L, E0, N0, R, std::sqrt(R * L), az, 1);
    double E, N, dir;
    s->StaE += 1.0; // the end point as the curve gives it (see Make)
    benchmark::DoNotOptimize(s->CalcStaCoord(1000 + L, E, N, dir));
    s->StaE -= 1.0;
    s->X2 = N;
    s->Y2 = E;
    const auto st = Stations(*s);
    std::array<double, Count> pe{}, pn{};
    for (int k = 0; k < Count; ++k) {
        benchmark::DoNotOptimize(s->CalcStaCoord(st[k], E, N, dir));
        pe[k] = E + 1.5 * std::sin(dir);
        pn[k] = N + 1.5 * std::cos(dir);
    }
    int i = 0, found = 0;
    double off;
    for (int k = 0; k < Count; ++k)
        found += s->CalcSta(pe[k], pn[k], off) != NoValue;
    state.counters["found"] = found;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->CalcSta(pe[i], pn[i], off));
        i = (i + 1) & (Count - 1);
    }
}
BENCHMARK(BM_ClothoidCalcStaTurning)
    ->Arg(5)
    ->Arg(10)
    ->Arg(14)
    ->Arg(15)
    ->Arg(18)
    ->Arg(20)
    ->Arg(23)
    ->Arg(27)
    ->Arg(30)
    ->Arg(35)
    ->Arg(39)
    ->Arg(40);

} // namespace

namespace {

// A concentric circle 5 m inside a reference arc of radius 100 (quarter turn): the point at a
// reference station is found by a search along the element.
void BM_ConcentricCalcStaCoord(benchmark::State& state) {
    const double staEC = 1000 + 50 * Pi;
    THCircleCS c(1000, 5, 0, staEC, 100, 95, 95, 100, 1000, 0, 0, staEC, 100, 100, 0, 100);
    THSegment* seg = &c;
    const auto st = Stations(*seg);
    int i = 0;
    double E, N, dir;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seg->CalcStaCoord(st[i], E, N, dir));
        i = (i + 1) & (Count - 1);
    }
}
BENCHMARK(BM_ConcentricCalcStaCoord)->Unit(benchmark::kMicrosecond);

void BM_ConcentricCalcSta(benchmark::State& state) {
    const double staEC = 1000 + 50 * Pi;
    THCircleCS c(1000, 5, 0, staEC, 100, 95, 95, 100, 1000, 0, 0, staEC, 100, 100, 0, 100);
    THSegment* seg = &c;
    const auto st = Stations(*seg);
    std::array<double, Count> pe{}, pn{};
    for (int k = 0; k < Count; ++k) {
        double dir;
        benchmark::DoNotOptimize(seg->CalcStaCoord(st[k], pe[k], pn[k], dir));
    }
    int i = 0;
    double off;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seg->CalcSta(pe[i], pn[i], off));
        i = (i + 1) & (Count - 1);
    }
}
BENCHMARK(BM_ConcentricCalcSta)->Unit(benchmark::kMicrosecond);

} // namespace
