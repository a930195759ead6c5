#pragma once
// The plain readers of the IP page's files: from the lines of a file to what the IP table
// takes, with no window, grid or message box (the fuzz targets call them on any bytes). The
// page's readers (IPFiles.h) show the message a refusal names and fill the grid.

#include <QString>
#include <QStringList>
#include <vector>

namespace ipfiles {

// What a file gives the IP table: cells by grid column and row (the data rows are emptied
// before they are filled), the rows the grid must have, the start station when the file gives
// one, and the IP type of the table (0 clothoid, 1 cubic, 2 subway).
struct TIPFileContent {
    struct TCell {
        int Col, Row;
        QString Text;
    };
    std::vector<TCell> Cells;
    int LastRow = 0;
    bool HasStart = false;
    QString Start;
    int Type = 0;

    void Set(int col, int row, const QString& text);
    void NeedRow(int row);
};

// The outcome of a plain reader: Ok, or a refusal with the message to show (none for a table
// of no rows) and its caption.
struct TParseResult {
    bool Ok = false;
    const char* Message = nullptr;
    const char* Caption = nullptr;
};

// The table file's cells of an IP type (0 clothoid, 1 cubic, 2 subway; any other as 0), as grid
// columns in file order.
const std::vector<int>& TableFileCells(int type);

// The table file: "IPT2", a type word ("Clothoid", "ClothoidPart", "Cubic", "ClothoidSub"), the
// start station, the row count and that many rows, each with every field of its type. Rows 1
// and n are named "BP" and "EP".
TParseResult ParseIPT2(const QStringList& lines, TIPFileContent& out);
// A clothoid (cubic false) or cubic report: IP1 with its station, IP2 ... with their radius
// and the six lines of their curve, the last IP with its station, whole: followed by the line
// end (lineEnded), or written with the decimals of the first IP's station (a file cut inside it
// has fewer). Empty lines are passed over. A report holds no names: the rows are named BP, IP1,
// IP2 ... EP.
TParseResult ParseIPReport(const QStringList& lines, bool lineEnded, bool cubic, TIPFileContent& out);
// What follows the IA of a subway report when the pass took the angle from the legs.
inline const QString ComputedIA = QStringLiteral(" (계산)");

// A subway report: "Subway", then the records as above with nine lines to a curve. An IA marked
// as computed leaves its cell empty, so that the legs give the angle again.
TParseResult ParseSubwayIPReport(const QStringList& lines, bool lineEnded, TIPFileContent& out);

} // namespace ipfiles
