#pragma once
// The horizontal element table GridHA: one element of the plan per row, from row 1 (row 0 holds
// the titles). Plain functions on the grid and the road, so they are tested without the main
// window; the few messages go to the user through MessageBoxA.
//
// Columns: 0 kind text, 1 start station, 2 start northing, 3 start easting, 4 end station,
// 5 end northing, 6 end easting (m); 7 radius as a magnitude (egg-shaped kind: both radii,
// "a,b"); 8 direction "시계" (clockwise, the radius turns right) or "반시계"; 9 transition
// parameter (clothoid A, cubic and sine: the abscissa length X); 10 tangent azimuth at the
// straight end, packed D.MMSS; 11 "접선->곡선" (entering) or "곡선->접선" (leaving); 12 (hidden)
// the subway element's four extra values or a concentric element's nine reference values,
// joined by ",".
//
// Empty cells: the kind cell is empty when its text compares below " " (one blank); columns 1
// to 6 count as filled when they hold at least one character. Texts compare by character code.

#include <QString>
#include <functional>

namespace platform {
class TAdvStringGrid;
}
namespace roadcore {
class TRoad;
}

namespace segtable {

// Column numbers of GridHA.
enum TSegCol {
    colKind = 0,
    colStaS = 1,
    colN1 = 2,
    colE1 = 3,
    colStaE = 4,
    colN2 = 5,
    colE2 = 6,
    colRadius = 7,
    colDir = 8,
    colParam = 9,
    colAzimuth = 10,
    colTrans = 11,
    colExtra = 12,
    SegColCount = 13
};

// The element kinds of the table; kindNone for a text that is none of them.
enum class TSegKind {
    kindNone,
    kindLine,
    kindCircle,
    kindClothoid,
    kindClothoidPart,
    kindCubic,
    kindSine,
    kindClothoidSub,
    kindClothoidCS,
    kindCubicCS,
    kindLineCS,
    kindCircleCS
};

// The kind of a column-0 text (exact, case-sensitive comparison) and the text of a kind.
TSegKind KindOfText(const QString& text);
QString TextOfKind(TSegKind kind);

// Texts of the direction and transition columns.
inline const QString DirClockwise = QStringLiteral("시계");
inline const QString DirCounterClockwise = QStringLiteral("반시계");
inline const QString TransEntering = QStringLiteral("접선->곡선");
inline const QString TransLeaving = QStringLiteral("곡선->접선");

// ---- editing rules

// True when the cell (col) of a row of this kind text is closed to editing: columns 7 and above
// of straight rows, 9 and above of circular rows; nothing for the other kinds.
bool CellClosedForKind(const QString& kindText, int col);

// Entering the end-station cell of row 2 or below whose start station, northing and easting are
// all empty: the end station and end point of the row above become the row's start. True when
// it copied.
bool PrefillStartFromRowAbove(platform::TAdvStringGrid& grid, int row);

// Columns 4, 5 and 6 of the row above become columns 1, 2 and 3 of row (2 or below).
void CopyStartFromRowAbove(platform::TAdvStringGrid& grid, int row);

// The end station of a straight row from its end points, or of a circular row from its chord
// (the shorter arc): start station + sqrt(dN^2 + dE^2), or + |2 R asin(c / 2R)|. False when a
// cell is no number (strict conversion) or the arc does not exist (a chord longer than 2|R|,
// a zero radius): sta is then untouched.
bool EndStationFromPoints(const platform::TAdvStringGrid& grid, int row, bool circular, double& sta);

// ---- the check and the build

// The reference search for a concentric row: the nine reference values at a station, or the
// empty text; it may throw (a reference start station that is no number).
using TReferenceSearch = std::function<QString(double sta)>;

// Checks rows from 1 until the first row without a kind or with an empty cell among columns 1
// to 6; writes column 12 of every concentric row from search; shows the messages (caption
// "확인"). True when at least one row was accepted and none refused.
bool CheckSegGrid(platform::TAdvStringGrid& grid, const TReferenceSearch& search);

// Clears the road's horizontal elements and adds one per row, in row order, until the first row
// without a kind or with an empty cell among columns 1 to 6. Rows of an unknown kind add
// nothing. A coordinate or station that is no number ends the rows, and the result is true; a
// value of the kind's own columns that is no number (radius, parameter, azimuth, the values of
// column 12) ends the rows too, and the result is false: the concentric reference is then not
// to be handed over.
bool BuildRoadFromSegGrid(const platform::TAdvStringGrid& grid, roadcore::TRoad& road);

// ---- the refill

// Rewrites every row of the grid from the road's horizontal elements (row count: the elements
// and one empty row). Nothing happens when the road has no horizontal element. An exception
// ends the refill where it is.
void FillSegGridFromRoad(platform::TAdvStringGrid& grid, const roadcore::TRoad& road);

} // namespace segtable
