// Speed of number text: FormatFixed into a caller's buffer, FormatFloat (the same text as a
// QString) and the digit-string formatter FormatFixed replaced, on survey coordinates with the
// station table's pattern "0.0000".

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "FormatFloatReference.h"
#include "platform/vcl/SysUtils.h"

namespace {

std::vector<double> Coordinates() {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(100000.0, 600000.0);
    std::vector<double> v(4096);
    for (double& x : v)
        x = u(rng);
    return v;
}

void BM_FormatFixed(benchmark::State& state) {
    const auto values = Coordinates();
    char buffer[FixedTextCapacity(1, 4)];
    std::size_t i = 0;
    for (auto _ : state) {
        char* end = FormatFixed(buffer, buffer + sizeof buffer, values[i++ & 4095], 1, 4);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatFloat(benchmark::State& state) {
    const auto values = Coordinates();
    const QString pattern = QStringLiteral("0.0000");
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFloat(pattern, values[i++ & 4095]));
}
BENCHMARK(BM_FormatFloat);

void BM_FormatDigitStrings(benchmark::State& state) {
    const auto values = Coordinates();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QString::fromStdString(reference::FormatFloatDigits(values[i++ & 4095], 1, 4)));
}
BENCHMARK(BM_FormatDigitStrings);

} // namespace

BENCHMARK_MAIN();
