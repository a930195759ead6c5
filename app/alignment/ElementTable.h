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
#include <QStringList>
#include <functional>
#include <vector>

#include "roadcore/THSegment.h"

#include "roadcore/ElementCheck.h"
#include "roadcore/ReadProgress.h"

namespace platform {
class TAdvStringGrid;
}
namespace roadcore {
class TRoad;
class THSegment;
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

// The element kinds of the table are the road's; THKind::None for a text that is none of them.
using roadcore::THKind;

// The kind of a column-0 text (exact, case-sensitive comparison) and the text of a kind.
THKind KindOfText(const QString& text);
QString TextOfKind(THKind kind);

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
// empty text; it may throw (a reference start station that is no number), and throws
// TRefusalShown when it has told the user already what is wrong with the reference rows.
using TReferenceSearch = std::function<QString(double sta)>;
struct TRefusalShown {};

// The values of one row as the build lays them: stations and points (m), the signed radius
// (positive clockwise; the egg-shaped kind's smaller radius, R2 its larger), the parameter, the
// tangent azimuth in radians, the transition type (1 entering, 0 leaving) and the values of
// column 12.
struct TSegRow {
    THKind Kind = THKind::None;
    double StaS = 0.0, N1 = 0.0, E1 = 0.0, StaE = 0.0, N2 = 0.0, E2 = 0.0;
    double R = 0.0, R2 = 0.0, A = 0.0, Az = 0.0;
    int Trans = 0;
    std::vector<double> Extra;
};

// True when every visible cell of the row (columns 0 to 11) is empty or blank.
bool RowEmpty(const platform::TAdvStringGrid& grid, int row);
// True when every row below row is empty: a table ends at an empty row only then.
bool TableEndsAt(const platform::TAdvStringGrid& grid, int row);

// Reads one row whole, with the strict conversion: false when the kind is none of the kinds, a
// cell of columns 1 to 6 is empty, or a value the kind needs is missing or no number; also for
// a radius of 0, a parameter of 0 or below, egg-shaped radii that are equal or 0, and a direction or
// transition cell that is none of its two texts.
bool ReadSegRow(const platform::TAdvStringGrid& grid, int row, TSegRow& out);
// The same with the text of column 12 given (a reference not yet written into the grid).
bool ReadSegRow(const platform::TAdvStringGrid& grid, int row, const QString& extra, TSegRow& out);

// Checks rows from 1 until the first wholly empty row (one followed by a filled row is named);
// when every row passes, writes column 12 of every concentric row from search, and nothing
// before. Shows the first fault only (caption "확인"): a row that cannot be read whole is named
// ("%d 번째 줄의 데이터를 확인하시오"). True when at least one row was accepted and none
// refused.
bool CheckSegGrid(platform::TAdvStringGrid& grid, const TReferenceSearch& search);

// Lays one element per row, in row order, until the first wholly empty row, and replaces the
// road's horizontal elements with them: 0. A row that cannot be read, whose end station is not
// above its start, or that the road refuses, and an empty row with filled rows below it,
// answer its row number, with the road untouched; *detail (when given) then names a value of the
// row that no road can hold, or is left alone.
// closeJoints: each row starts at the end point of the row before (the concentric and subway
// kinds keep their own points), for a table whose every joint the consistency check found joined.
int BuildRoadFromSegGrid(const platform::TAdvStringGrid& grid, roadcore::TRoad& road, QString* detail = nullptr,
                         bool closeJoints = false);

// ---- the consistency of the rows

// What the consistency check (roadcore/ElementCheck.h) finds in the elements laid from the rows
// (laid: a scratch road holding one element per row from row 1, in row order): the first row
// refused, with its message naming the row and the size in m (a curved row whose stations are not
// its length, a kink where a curve meets its neighbour or beyond a right angle among them); or the
// station breaks, straights' station equations and kinks between straights typed into the table,
// one line of the question each. Those the road held already holds (the table refilled from the
// road and applied again) are laid without a question and not listed.
struct TSegConsistency {
    int BadRow = 0;
    QString Message;
    QStringList Asks;
    // The cell (row, column) whose coarser digits alone could explain the refusal, the other
    // statement of the same value being finer; 0 when none.
    int CoarseRow = 0, CoarseCol = 0;
};
// precision: how finely each row (from row 1) states its values; a row without one is exact.
TSegConsistency CheckLaidRows(roadcore::TRoad& laid, const roadcore::TRoad& held,
                              const std::vector<roadcore::THPrecision>& precision = {});

// How finely a row's cells state the element (CellPrecision.h): each station and coordinate by
// its own cell, the radii (the coarser of an egg's two), the parameter and the packed azimuth.
roadcore::THPrecision RowPrecision(const platform::TAdvStringGrid& grid, int row);
// The same of rows 1 to count.
std::vector<roadcore::THPrecision> RowPrecisions(const platform::TAdvStringGrid& grid, int count);

// The index of held's element that is s (the same kind with the same ends, stations and values
// as the refill writes them, to four decimals; the same tangent azimuth to 1e-6 rad), or -1.
int HeldIndex(const roadcore::TRoad& held, const roadcore::THSegment& s);

// The refusal's message with the coarse cell named, when there is one (TSegConsistency).
QString RefusalText(const platform::TAdvStringGrid& grid, const TSegConsistency& check);

// The question of an apply for the lines of TSegConsistency::Asks.
QString LaidRowsQuestion(const QStringList& asks);

// ---- the refill

// Rewrites every row of the grid from the road's horizontal elements (row count: the elements
// and one empty row). Nothing happens when the road has no horizontal element. The texts are
// all made before the first cell changes.
// progress, when given, is told now and then how far the fill has come.
void FillSegGridFromRoad(platform::TAdvStringGrid& grid, const roadcore::TRoad& road,
                         const roadcore::TReadProgress& progress = {});

// True when the grid's rows are, cell for cell, what the refill writes of the road (and no
// filled row follows them): the table is the road's refill, unedited.
bool ShowsRoad(const platform::TAdvStringGrid& grid, const roadcore::TRoad& road);

} // namespace segtable
