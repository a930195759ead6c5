// Filling the string grid as the station table does: 50,000 rows of 11 columns, inside one
// update, and the same shown in a window (the view then lays out and paints the visible part).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include "platform/grid/AdvStringGrid.h"

namespace {

constexpr int Rows = 50000;
constexpr int Cols = 11;

void Fill(platform::TAdvStringGrid& grid) {
    grid.BeginUpdate();
    grid.SetRowCount(Rows + 1);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid.SetCells(c, r, QString::number(r * 20.0 + c, 'f', 4));
    grid.EndUpdate();
}

void BM_FillStationTable(benchmark::State& state) {
    for (auto _ : state) {
        platform::TAdvStringGrid grid;
        grid.SetColCount(Cols);
        Fill(grid);
        benchmark::DoNotOptimize(grid.Cells(Cols - 1, Rows));
    }
}
BENCHMARK(BM_FillStationTable)->Unit(benchmark::kMillisecond);

void BM_FillShownStationTable(benchmark::State& state) {
    for (auto _ : state) {
        platform::TAdvStringGrid grid;
        grid.SetColCount(Cols);
        grid.resize(1000, 300);
        grid.show();
        Fill(grid);
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.Cells(Cols - 1, Rows));
    }
}
BENCHMARK(BM_FillShownStationTable)->Unit(benchmark::kMillisecond);

} // namespace
