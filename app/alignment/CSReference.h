#pragma once
// The reference of a concentric-circle (CS) alignment: the circular-curve IPs of another
// alignment, typed into the grid ArcGrid2 (name, N, E and, for a circular curve, its radius as
// a magnitude) with the reference start station beside it. The road keeps them as its
// concentric-arc list, text lines in code page 949:
//   "CS" / the start-station text / m, the count of rows / m lines "name,N,E[,R]" (cell texts
//   as typed; ",R" only when the row has a radius).
// A concentric element is stationed along the reference circle nearest to it; its nine
// reference values are the circle's signed radius (positive turns clockwise), BC station, BC
// northing, BC easting, EC station, EC northing, EC easting, IP northing and IP easting.
//
// Empty cells of ArcGrid2: below "  " (two blanks) for the row count of the arc list, below " "
// (one blank) for the reading into records.

#include <QString>
#include <QStringList>

#include "IPRecord.h"

namespace platform {
class TAdvStringGrid;
}
namespace roadcore {
class TRoad;
}

namespace csref {

// The message that names a reference row that cannot be taken as typed.
QString RowMessage(int row);

// Reads the rows between the last row named "BP" and the last named "EP" (among the rows from
// 1 whose name, N and E are filled) into list (appended): "단곡선" with a radius, "직선"
// without. The number of records, or -1 after a message (caption "주의"); a row without name,
// N or E that has filled rows below it is named (RowMessage).
int ReadArcGridRecords(const platform::TAdvStringGrid& grid, TIPList& list);

// The lines of the arc list for the complete rows of the grid (from row 1 up to the first row
// whose name, N or E is empty); empty when there is no complete row. 0, or (lines empty) the
// first complete row with a comma in a cell or whose line would exceed the road's 259 bytes in
// CP949, or the row without name, N or E that has filled rows below it.
int ArcListLines(const platform::TAdvStringGrid& grid, const QString& startStationText, QStringList& lines);

// Replaces the road's arc list with lines (converted to CP949 before anything is cleared: a
// line that CP949 cannot hold throws Exception and leaves the list as it was).
void WriteArcList(roadcore::TRoad& road, const QStringList& lines);

// The road's arc list as UTF-8 lines.
QStringList ReadArcList(const roadcore::TRoad& road);

// Refills the grid and the start-station text from arc-list lines of three or more: every row
// below the titles emptied, line 1 the start station, one row per IP line that follows line 2
// (at least one; the count of line 2 is not relied on), filled until a line of fewer than three
// fields. False, touching nothing, for fewer than three lines.
bool FillArcGrid(platform::TAdvStringGrid& grid, QString& startStationText, const QStringList& lines);

// The nine reference values ("0.000000", joined by ",") of the circle nearest to sta (by its
// middle station; the earlier one on a tie) of the reference alignment that list lays from
// startSta: straights from IP to IP and a circular curve at every "단곡선" IP. The empty text
// when there is no circle or the alignment cannot be laid.
QString ReferenceAt(const TIPList& list, double startSta, double sta);

} // namespace csref
