#pragma once
// The hook of the benchmark main for benchmarks that measure a fresh process: when set, the
// program started with "--bench-child=<what>" runs ChildRun(what) after making the
// QApplication, instead of the benchmarks, and ends with its result.

namespace benchmain {
extern int (*ChildRun)(const char* what);
}
