// The main of the benchmarks that need the Qt parts: a QApplication (offscreen unless a platform
// is set) around Google Benchmark's run, which its own main cannot give.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "BenchMain.h"

namespace benchmain {
int (*ChildRun)(const char* what) = nullptr;
}

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // A benchmark that measures a fresh process starts the program again with this argument.
    constexpr char ChildArg[] = "--bench-child=";
    if (argc == 2 && benchmain::ChildRun && std::strncmp(argv[1], ChildArg, sizeof ChildArg - 1) == 0)
        return benchmain::ChildRun(argv[1] + sizeof ChildArg - 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
