#pragma once
// The texts of a grid kept and put back: an apply or an open that is refused leaves the grid as
// it was.

#include <QStringList>
#include <vector>

#include "platform/grid/AdvStringGrid.h"

// The texts of every row of a grid, titles included.
inline std::vector<QStringList> SaveCells(const platform::TAdvStringGrid& grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c)
            cells << grid.Cells(c, r);
        rows.push_back(cells);
    }
    return rows;
}

// The rows SaveCells kept, into a grid of the same columns.
inline void RestoreCells(platform::TAdvStringGrid& grid, const std::vector<QStringList>& rows) {
    grid.BeginUpdate();
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[static_cast<std::size_t>(r)].size() && c < grid.ColCount(); ++c)
            grid.SetCells(c, r, rows[static_cast<std::size_t>(r)][c]);
    grid.EndUpdate();
}
