#pragma once
// Typing a table into a grid, as the window tests need it.

#include <QString>
#include <vector>

#include "platform/grid/AdvStringGrid.h"

namespace gridrows {

// Rows of cell texts (UTF-8), each from column 0.
using Rows = std::vector<std::vector<const char*>>;

// Types rows into grid from firstRow down.
inline void Fill(platform::TAdvStringGrid& grid, const Rows& rows, int firstRow = 1) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            grid.SetCells(c, firstRow + r, QString::fromUtf8(rows[r][c]));
}

// Empties every cell below the titles.
inline void Empty(platform::TAdvStringGrid& grid) {
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QString());
}

} // namespace gridrows
