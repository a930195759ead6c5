// Speed of the shared numeric routines and the survey arithmetic.

#include <benchmark/benchmark.h>

#include "Numeric.h"
#include "geocalc/geocalc.h"

namespace {

void BM_CalcAzimuth(benchmark::State& state) {
    // e grows by 1e-9 each pass, so every call gets new input and cannot be folded into one
    // constant result.
    double e = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roadcore::CalcAzimuth(0.0, 0.0, e, -3.0));
        e += 1e-9;
    }
}
BENCHMARK(BM_CalcAzimuth);

void BM_DegToDms(benchmark::State& state) {
    double d = 123.4567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roadcore::DegToDms(d));
        d += 1e-7;
    }
}
BENCHMARK(BM_DegToDms);

void BM_RoundTo(benchmark::State& state) {
    double x = 4512345.6785;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roadcore::RoundTo(x, 3));
        x += 1e-7;
    }
}
BENCHMARK(BM_RoundTo);

void BM_SolveLinear3(benchmark::State& state) {
    // The rows are (s², s, 1) for s = 10, 20 and 30, against right-hand sides 1, 2 and 5, with the
    // results going to c0, c1 and c2 through x.
    const double r0[] = {100, 10, 1}, r1[] = {400, 20, 1}, r2[] = {900, 30, 1};
    const double* a[] = {r0, r1, r2};
    const double y0 = 1, y1 = 2, y2 = 5;
    const double* b[] = {&y0, &y1, &y2};
    double c0, c1, c2;
    double* x[] = {&c0, &c1, &c2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(roadcore::SolveLinear(a, b, x, 3, 3));
        // The inputs never change, so this makes the compiler treat the writes through x as seen
        // on each pass.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SolveLinear3);

void BM_CalcBCC(benchmark::State& state) {
    // E and N take CalcBCC's results, and L moves by 1e-9 each pass so that no two calls are the
    // same.
    double E, N, L = 50.0;
    for (auto _ : state) {
        CalcBCC(0.0, 0.0, 10.0, 100.0, 300.0, L, E, N);
        benchmark::DoNotOptimize(E);
        benchmark::DoNotOptimize(N);
        L += 1e-9;
    }
}
BENCHMARK(BM_CalcBCC);

void BM_getNewton3(benchmark::State& state) {
    double L = 30.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getNewton3(90.0, 300.0, 60.0, L));
        L += 1e-9;
    }
}
BENCHMARK(BM_getNewton3);

} // namespace
