#pragma once
// The plain readers of the VIP page's files: from the lines of a file to what the VIP table
// takes, with no window, grid or message box (the fuzz targets call them on any bytes). A
// refusal is "VIP 파일이 아닙니다." for the page to show.

#include <QString>
#include <QStringList>
#include <vector>

namespace vipfiles {

// The text the table file holds for an empty cell.
inline const QString EmptyCellText = QStringLiteral("__");

// The table file: "VIP File 1.0" in the first line, the row count n (at least 1) and the column
// count c (1 to maxCols), n x c cells one a line ("__" an empty cell), then "END". False for
// anything else: a cut file, counts no file holds.
struct TVIPTable {
    int Rows = 0, Cols = 0;
    QStringList Cells; // row by row, "__" already made empty
};
bool ParseVIPTable(const QStringList& lines, int maxCols, TVIPTable& out);

// The report: VIP1 and the last VIP on one line each, every VIP between them with its curve
// length and its BVC, EVC and Slope lines, and the line end after the last (lineEnded: without
// it, the last VIP's line cannot be told from an inner VIP's cut right after its point). Empty
// lines are passed over. False for anything else.
struct TVIPRow {
    QString Sta, Elev, Len; // general number format
};
bool ParseVIPReport(const QStringList& lines, bool lineEnded, std::vector<TVIPRow>& rows);

} // namespace vipfiles
