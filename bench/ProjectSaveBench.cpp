// Speed of saving a project of 400 plan elements, a profile and 29,000 cross sections on each side
// (three pieces each), about 5.6 MB, through the main window's project writer; and of writing
// and syncing the same bytes to a file, the least a save can cost. Target: the save at most
// twice the plain write.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "BenchRoad.h"
#include "BenchWindow.h"
#include "Fm1.h"
#include "platform/win/FileSave.h"
#include "platform/win/ScriptedResponder.h"
#include "roadcore/TRoad.h"

namespace {

constexpr int SectionsPerSide = 29000;

struct TSaveWindow {
    QTemporaryDir Dir;
    platform::TScriptedResponder Responder;
    TF1* Form = nullptr;
    QString Path;

    TSaveWindow() {
        Form = benchwindow::Open(Dir.path());
        Road = roadcore::CreateTRoad();
        const double end = benchroad::AddPlanGroups(*Road, 100, 200.0, 100.0, 100.0, 400.0, 200.0);
        benchroad::AddProfile(*Road, 200, end / 200.0, 50.0, 1.5);
        for (int k = 0; k < SectionsPerSide; ++k)
            for (bool left : {true, false}) {
                const double s = end * k / SectionsPerSide;
                benchroad::MustLay(Road->AddXSlope(s, 3, left));
                benchroad::MustLay(Road->AddXSlopeDist(s, 0.0, -2.0, 3.5, 0, left));
                benchroad::MustLay(Road->AddXSlopeDist(s, 0.0, -2.0, 3.0, 1, left));
                benchroad::MustLay(Road->AddXSlopeDist(s, 0.15, -4.0, 2.0, 2, left));
            }
        Road->CalcLength();
        Path = Dir.path() + QStringLiteral("/bench.zpf");
    }
    ~TSaveWindow() { benchwindow::Close(Form); }
};

void BM_SaveProject(benchmark::State& state) {
    TSaveWindow w;
    for (auto _ : state)
        if (w.Form->WriteProject(w.Path) != 1) state.SkipWithError("the project was not saved");
    std::string bytes;
    if (!platform::ReadWholeFile(w.Path.toStdString(), bytes))
        state.SkipWithError("the project was not read back");
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

// The saved bytes written to a new file and synced, the file then removed.
void BM_WriteAndSyncSameBytes(benchmark::State& state) {
    TSaveWindow w;
    std::string bytes;
    if (w.Form->WriteProject(w.Path) != 1 || !platform::ReadWholeFile(w.Path.toStdString(), bytes)) {
        state.SkipWithError("the project was not saved");
        return;
    }
    const std::string copy = (w.Dir.path() + QStringLiteral("/plain.bin")).toStdString();
    for (auto _ : state) {
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ok && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ::unlink(copy.c_str());
        if (!ok) state.SkipWithError("the bytes were not written");
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_WriteAndSyncSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
