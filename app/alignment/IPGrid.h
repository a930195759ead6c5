#pragma once
// The IP table HIPGrid of the horizontal IP page: its layouts by IP type, the cell check while
// typing, the check of the whole table before an apply and its reading into IP records. Plain
// functions on the grid, so they are tested without the main window; the messages go to the
// user through MessageBoxA (caption "주의").
//
// Cell texts are empty or filled by the grid's blank-cell rule (platform/grid/BlankCell.h): one
// blank, or two for the names and points of the table check.

#include <QString>

#include "IPRecord.h"

namespace platform {
class TAdvStringGrid;
}

namespace ipgrid {

// IP types: the item index of the IP type combo box.
enum TIPType { ipClothoid = 0, ipCubic = 1, ipSubway = 2 };

// Filled cells of rows 1 and below, all columns, counted row by row until the count reaches
// limit.
int CountFilledCells(const platform::TAdvStringGrid& grid, int limit);

// Empties every cell (titles included) and lays the grid out for the IP type: column count,
// 20 rows and the titles. An index outside 0 to 2 gets the layout of type 0.
void LayOutIPGrid(platform::TAdvStringGrid& grid, int ipType);

// The cell check while typing: names upper case, "BP" in row 1; a radius typed in an R or R2
// column of row 2 or later (but for the EP row) becomes its magnitude with four decimals when
// the cell already holds a text. A radius that is not a number stays as typed (the table check
// names its row).
void ValidateIPCell(const platform::TAdvStringGrid& grid, int col, int row, QString& value);

// The row a table typed lower down starts at: the first row (from 1) with a cell that is not
// blank; 1 for an empty table.
int FirstFilledRow(const platform::TAdvStringGrid& grid);

// The check of the whole table before an apply: a table typed from a lower row is first moved up
// to row 1 (it is read from its first filled row). 1 when it may be applied, with the grid rows of
// BP and EP; -1 after a message (bpRow, epRow -1 when not found). Empties single-blank
// parameter cells, rewrites R and R2 cells as magnitudes with four decimals and names the BP and
// EP rows. With fault given, its text goes there instead of a message.
int CheckIPGrid(platform::TAdvStringGrid& grid, bool typeSelected, int& bpRow, int& epRow,
                QString* fault = nullptr);

// Reads rows bpRow to epRow into list (emptied first) for the clothoid or the cubic-parabola
// type: the number of records, or -1 after a message. A parameter (A1, A2, X) that reads as 0
// is no transition, as an empty cell. Besides the zero-radius rules, a row with a parameter but
// no radius (name + " 의 반지름이 없습니다.") and a negative parameter (name + " 의 파라미터는
// 0 보다 커야 합니다.") are refused: the first would lay nothing at its corner and join its
// neighbours with a kinked straight. With fault given, its text goes there instead of a message.
int ReadIPGrid(platform::TAdvStringGrid& grid, int ipType, int bpRow, int epRow, TIPList& list,
               QString* fault = nullptr);

} // namespace ipgrid
