#pragma once
// The two tables of the profile: the VIP table VGrid (name, station, elevation, curve length)
// and the vertical element table LGrid (kind "직선" grade line or "곡선" parabolic curve, start
// station and elevation, end station and elevation, start and end grade in percent). Plain
// functions on the grids and the road, so they are tested without the main window; the main
// window's handlers (VPages.cpp) call them and show the messages.
//
// Stations and elevations in m, grades in percent (the road's adders take percent). A cell is
// empty when its text compares below " " (one blank), filled when it compares above it.

#include <QString>
#include <array>
#include <vector>

#include "roadcore/TRoad.h"

namespace platform {
class TAdvStringGrid;
}

namespace vtables {

// LGrid's kind texts and columns.
inline const QString KindLine = QStringLiteral("직선");
inline const QString KindCurve = QStringLiteral("곡선");
enum TLGridCol { lcKind = 0, lcStaS = 1, lcElevS = 2, lcStaE = 3, lcElevE = 4, lcGrade1 = 5, lcGrade2 = 6 };

// The VIP rows of VGrid: from row 1 up to the first row whose four cells are all empty once
// blanks and control characters are trimmed from both ends. Station, elevation and (when its
// trimmed cell is not empty) curve length are read with the strict conversion into vips (DpSta,
// DpElev, DpLen, 0 for an empty cell); gridRows the grid row of each. 0, or the grid row of the
// first row with a station or elevation that is empty or no number, a curve length that is no
// number, a negative curve length, a value no road can hold (the element tables' bounds; detail
// then says which), or a name without code page 949 form (vips then incomplete).
int ReadVIPGrid(const platform::TAdvStringGrid& grid, std::vector<roadcore::DP4>& vips,
                std::vector<int>& gridRows, QString* detail = nullptr);

// Adds the profile of the VIPs to road (a scratch road the caller swaps in): with two VIPs one
// grade line; with more, for each interior VIP a grade line up to its curve and a symmetric
// parabolic curve of its length centred on it, and a closing grade line to the last VIP. Grade
// lines of no length (between touching curves) and curves of length 0 (a kink) are not laid.
// -1 when the whole profile was laid, else the index of the VIP concerned: a station not above
// the one before, a curve that starts before the previous curve ends or (the last curve) ends
// after the last VIP, an element the road refuses, or one that the vertical element table's check
// refuses (detail then says what disagrees). Fewer than two VIPs lay nothing (-1).
int BuildProfileFromVIPs(roadcore::TRoad& road, const std::vector<roadcore::DP4>& vips,
                         QString* detail = nullptr);

// The profile LGrid was refilled from and the formats of the refill (stations, other values): a
// cell that still holds the text the refill wrote for its row's element reads as that element's
// exact value, so that a table applied unchanged lays the same profile, not its rounded texts.
struct TShownProfile {
    const roadcore::TRoad* Road = nullptr;
    QString StaFormat, ValueFormat;
};

// Adds the rows of LGrid from row 1 up to the first wholly empty row to road (a scratch road),
// every cell read with the strict conversion (or as shown above): "직선" a grade line with the
// grade of its end points (the grade cells are not read), "곡선" a curve with the grades of
// columns 5 and 6. 0, or the first row that is neither kind, has a cell that is no number (a
// grade line's grade cell too, when filled), an end station not above its start, or that the road
// refuses; or that the consistency check (roadcore/ElementCheck.h) refuses: a grade line whose
// filled grade cell disagrees with its ends at the cell's precision, a curve whose end elevation
// is not its start plus (g1 + g2) / 2 * L, values no road can have, a row that does not start at
// the station and elevation where the row before ends (1 cm). detail, when given, gets the Korean
// text of the disagreement with its size for a row the check refused.
int BuildProfileFromElements(roadcore::TRoad& road, const platform::TAdvStringGrid& grid,
                             QString* detail = nullptr, const TShownProfile& shown = {});

// Replaces the road's vertical elements (deleted) by those laid in a scratch road (left empty).
void ReplaceVerticalElements(roadcore::TRoad& road, roadcore::TRoad& laid);

// Rewrites LGrid from the road's vertical elements, one row each and one empty row after them
// (stations with formats[3], elevations and grades with formats[4]). Nothing happens when the
// road has no vertical element.
void FillVSegGrid(platform::TAdvStringGrid& grid, roadcore::TRoad& road,
                  const std::array<QString, 10>& formats);

// The can-edit rule of LGrid (the caller returns first while block copy is on). For a "직선" row
// and the grade columns: with columns 1 to 4 filled, column 5 gets the grade of the end points
// with two decimals (empty when it cannot be computed) and canEdit becomes false. For the kind
// cell of rows 2 and below whose start station and elevation are both empty: they get the row
// above's end station and elevation.
void LGridCanEdit(platform::TAdvStringGrid& grid, int row, int col, bool& canEdit);

// Double click on the start station of rows 2 and below: the row above's end station and
// elevation overwrite the row's start station and elevation.
void LGridDblClick(platform::TAdvStringGrid& grid, int row, int col);

// Every cell below the titles set to the empty text.
void EmptyCells(platform::TAdvStringGrid& grid);

} // namespace vtables
