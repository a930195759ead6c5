#pragma once
// A grid's BeginUpdate and EndUpdate as a pair on every path.

#include "platform/grid/AdvStringGrid.h"

// BeginUpdate and EndUpdate of a grid as a pair on every path, exceptions included: a grid left
// inside its bracket would stop showing its cells.
class TUpdateBracket {
public:
    explicit TUpdateBracket(platform::TAdvStringGrid& grid) : FGrid(grid) { FGrid.BeginUpdate(); }
    ~TUpdateBracket() { FGrid.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    platform::TAdvStringGrid& FGrid;
};
