#pragma once
// The station table of the coordinate list page: station texts, the list of stations between a
// start and an end, the table of centre-line and edge points, the key-point labels and the
// comma-separated text of the table. The TF1 handlers (CoordPage.cpp) read the page and call
// these; nothing here touches a window.
//
// Stations in m. Widths in m, left and right measured from the centre line along the right-hand
// normal (a left edge lies at offset -wL). Points are given northing first in the table columns
// (N, E), as the page shows them.

#include <QString>
#include <functional>
#include <vector>

namespace roadcore {
class TRoad;
}
namespace platform {
class TAdvStringGrid;
}

namespace statable {

// Columns of the station table GridSta.
enum TStaCol {
    colSta = 0, // station text in the chosen notation
    colN = 1,
    colE = 2,
    colZ = 3,
    colType = 4, // element keyword or key-point label
    colLN = 5,
    colLE = 6,
    colLZ = 7,
    colRN = 8,
    colRE = 9,
    colRZ = 10,
    StaColCount = 11
};
// Columns of the hidden companion GridSta2.
enum TSta2Col { col2Sta = 0, col2Index = 1, col2Label = 2 };

// Two stations closer than this are the same station of the list (m).
constexpr double StationListTolerance = 0.001;
// Units in the last place of a station by which the difference of two stations may miss the
// difference they stand for: stations an interval of exactly the tolerance apart (start + k x
// 0.001) are two stations, though their computed difference may fall a few units short of it.
constexpr double StationDifferenceUlps = 8.0;
// A table row at or beyond either end of the plan is computed this far inside it (m), so that
// the query lands on the end element.
constexpr double EndStationInset = 0.00001;
// The length of one chain of the "No." notations (m), whatever the full-chain interval says.
constexpr double ChainLength = 20.0;

// Station text. style 0: kilometres "3K+123.123" (decimals 0 to 3; any other count gives 4);
// 1: chains of 20 m "No.156+3.123"; 2: the chain remainder alone "+3.123" (both "No.156" on a
// full chain; decimals 0 to 4, any other count gives 2); any other style: the plain number
// (decimals 0 to 4, any other count gives 3). The station is rounded to the printed decimals
// before it is split, so a remainder that rounds to a whole kilometre or chain carries.
QString FormatSta(int decimals, int style, double station);

// The station as the station table shows it in its number column ("0.0000"): the number that
// text stands for.
double ListedStation(double station);

// A whole number as a numeric edit or the element index column holds it (blanks around it
// allowed): throws EConvertError on anything else, as the class library's integer conversion
// does.
int StrToIntStrict(const QString& text);

// True when two stations are one station of the list: closer than StationListTolerance by more
// than the rounding of their difference.
bool SameListedStation(double a, double b);

// The stations to list between start and end (see CoordPage.cpp for the page's rules): element
// boundaries within [start - 0.001, end + 0.001], multiples of the full-chain interval strictly
// between start and end (fullChain >= 1), start and end, and start + k * interval up to
// end + 0.001 (interval >= 0.001; each computed from start, so that no rounding accumulates),
// each only when no listed station is the same (SameListedStation) and (but for boundaries) an
// element holds it. Sorted ascending. Without a road or with a road that is not Valid: an empty
// list. Returns the count. progress, when given, is told now and then how many stations are
// listed so far; it may throw to stop the work.
int CollectStations(roadcore::TRoad* road, int fullChain, std::vector<double>& list, double start, double end,
                    double interval, const std::function<void(long long listed)>& progress = {});

// The key-point label of a boundary between an element kind `before` and one `after` (the
// element keywords of two consecutive rows). transTypeOfRow(), transTypeBeforeNext() and
// transTypeOfNext() give, when asked, the TransType of the element of row i, of the element just
// before the element of row i + 1, and of the element of row i + 1; they are called only for a
// "ClothoidPart" and may throw. Empty when the boundary has no label.
QString KeyPointLabel(const QString& before, const QString& after, const std::function<int()>& transTypeOfRow,
                      const std::function<int()>& transTypeBeforeNext,
                      const std::function<int()>& transTypeOfNext);

// Fills the rows of gridSta / gridSta2 from the listed stations (ascending): drops a station that
// is the same as the one kept before it (one pass; both grids then get one row per station and
// an empty last row), then computes from the road at each station its element, key-point label,
// centre line, edges and elevations and writes the row's cells, its station text and number. A
// row that no element holds keeps only its station. A label that needs the element of a row
// that has none, or beyond the last row, throws after every row is written (the rows then show
// the element keywords, the labels before it stay in gridSta2). numFormat: the pattern of
// coordinates ("0.0000").
// progress, when given, is told now and then the rows computed and the rows to compute; it may
// throw to stop the work (the rows computed so far stay).
void CalcStationRows(roadcore::TRoad& road, platform::TAdvStringGrid& gridSta,
                     platform::TAdvStringGrid& gridSta2, const std::vector<double>& stations, int style,
                     double wL, double wR, const QString& numFormat,
                     const std::function<void(int done, int total)>& progress = {});

// The table as comma-separated text: one line per grid row, the title row included, of the
// cells of the columns whose title is not empty and that are not hidden, joined by ","; a row
// whose column 0 is empty gives an empty line. Lines end with CR LF. UTF-8.
QString StationTableText(const platform::TAdvStringGrid& gridSta);

} // namespace statable
