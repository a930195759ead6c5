#pragma once
// The cross-slope table GridXS: one row per station with the width [m] and slope [%] of each lane
// left and right of the centre line. Plain functions on the grid and the road, so they are tested
// without the main window; the main window's handlers (XSlopePage.cpp) call them, show the
// messages and draw.
//
// Layout for L left and R right lanes: 2L + 1 + 2R columns; the station column has index 2L and
// the grid's Tag holds that index. Lane 1 is next to the centre line. Left lane n: slope in
// column Tag - 2n, width in Tag - 2n + 1 (the outermost lane leftmost); right lane n: width in
// Tag + 2n - 1, slope in Tag + 2n. Lane n of a side is piece n - 1 of the road's cross-slope
// section on that side; the table has no column for the step (0).

#include <QString>
#include <QStringList>

#include "roadcore/TRoad.h"

namespace platform {
class TAdvStringGrid;
}

namespace xstable {

// Titles of row 0 for L left and R right lanes: "2_좌측[%]", "2_좌측[m]", "1_좌측[%]",
// "1_좌측[m]", "스테이션[m]", "1_우측[m]", "1_우측[%]", ... for L = R = 2.
QStringList ColumnTitles(int left, int right);

// Sets the column count, the Tag and the titles; the cells of the other rows keep their column
// indexes (nothing is moved or cleared).
void LayOutColumns(platform::TAdvStringGrid& grid, int left, int right);

// Lanes of each side that the grid's columns hold.
int LeftLanes(const platform::TAdvStringGrid& grid);
int RightLanes(const platform::TAdvStringGrid& grid);

// The check before an apply. usedRows: the rows from row 1 that are used, each with a station
// and at least one complete innermost lane (width and slope filled on the left or on the right).
// Returns 0 when the table may be applied, else the grid row to name in the message: a first
// row without station that is not wholly empty, the first row (before it) with a cell that is
// no number by the strict conversion or a value no road can hold (the element tables' bounds;
// detail then says which), or the first used row whose station is not greater than the one above.
int CheckXSlopeTable(const platform::TAdvStringGrid& grid, int& usedRows, QString* detail = nullptr);

// The outcome of putting the table's rows into the road.
enum class TXSApply {
    Applied, // every used row became a left and a right section
    NoLanes, // a lane count was not chosen: the road's cross slopes are as they were
    Refused  // the road refused a section or piece: the road's cross slopes are as they were
};
// Replaces the road's cross slopes with, for each of the first usedRows rows, a left section of
// leftCount pieces and a right section of rightCount pieces at its station, with the table's
// lanes from the centre outward (steps 0); only when every section and piece was accepted.
// leftCount or rightCount below 1: NoLanes.
TXSApply ApplyXSlopeRows(roadcore::TRoad& road, const platform::TAdvStringGrid& grid, int usedRows,
                         int leftCount, int rightCount);

// The largest piece counts among the road's left and right sections (0 for a side without).
void MaxPieceCounts(const roadcore::TRoad& road, int& maxLeft, int& maxRight);

// Fills the rows of an emptied table with 2 rows from the road's sections, numbers in the general
// format: left section j in row j + 1 (station and the pieces the table has lanes for), then each
// right section's pieces in the row whose station is within 0.001 of its own. A right section
// that matches no row gets a row of its own with its station, so that it is shown, not lost. The
// table ends with one empty row.
void FillXSlopeRows(platform::TAdvStringGrid& grid, const roadcore::TRoad& road);

// Copies the lanes of one row to the other side as they are (toRight: left lane n to right lane
// n), for the lanes that both sides have columns for.
void MirrorLanes(platform::TAdvStringGrid& grid, int row, bool toRight);

// Rows from row 1 up to the first row whose station cell is empty.
int StationRows(const platform::TAdvStringGrid& grid);

} // namespace xstable
