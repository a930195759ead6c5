#pragma once
// The tunnel project file (".tpf"), read only: a road alignment with tunnel data. This system
// takes from it the plan and the profile of the road, three header values of the road and the
// contents of the four alignment input grids, and steps over the tunnel data between them.
//
// Layout (little-endian, packed; element and vertical records as in the project file):
//   1  char[20] version tag "V1.0" or "V1.5" (any case)
//   2  after "V1.5" only: int32 and three doubles, dropped
//   3  three doubles H1, H2, H3 (the road's AuxValue1, AuxValue2, StaInterval)
//   4  int32 plan element count, then the element records
//   5  int32 profile element count, then the 52-byte vertical records
//   6  tunnel data, dropped: int32; int32 n + n x 40 bytes; int32 n, int32, n x 32 bytes;
//      int32 n + n x 528 bytes; int32 n + n x 528 bytes; int32 n sections, each char[256],
//      eighteen int32 counts and as many 104-byte records as the counts add up to
//   7  the grids, absent when the file ends after block 6: int32 IP type, double IP start
//      station, double arc start station, int32 IP rows and columns, int32 arc rows and
//      columns, the IP cells, the arc cells, int32 VIP rows and rows x 4 cells, int32 reference
//      rows and columns and their cells, double reference start station, int32 check box
// Grid cells are char[20] texts (CP949, NUL-terminated); a cell stored as "__" is empty.

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "roadcore/ProjectFile.h"

namespace tunnelfile {

constexpr std::size_t CellField = 20;

// One stored grid: its row and column counts and rows x columns cells, row by row (UTF-8, "__"
// already made empty).
struct TGrid {
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::vector<QString> Cells;
    const QString& Cell(int row, int col) const { return Cells[static_cast<std::size_t>(row) * Cols + col]; }
};

struct TTunnelProject {
    double H1 = 0.0, H2 = 0.0, H3 = 0.0;
    std::vector<projectfile::THRecord> Plan;
    std::vector<projectfile::TVRecord> Profile;
    bool HasTail = false; // the grids follow the tunnel data
    std::int32_t IPType = 0;
    double IPSSta = 0.0;
    double IPArcSSta = 0.0;
    TGrid IP, Arc, VIP, Ref; // VIP: 4 columns
    double IPArcSSta2 = 0.0;
    std::int32_t ArcGrid2Check = 0;
};

enum class TDecodeResult {
    Ok,
    WrongVersion, // the tag is neither "V1.0" nor "V1.5" (any case) with a NUL in its field
    Malformed     // the file ends early (before block 7 or inside it), a count is negative or more
                  // than the bytes left can hold, a record's kind is none of the layout's, a
                  // value is not finite, a cell is not CP949 text, the station interval is outside
                  // MinStaInterval to MaxStaInterval, the IP type or a grid's column count is not
                  // the page's, or bytes follow the grids
};

// The shortest station interval a file may give, m: a smaller one makes a station list no
// drawing or table can hold (0 or below would never end).
constexpr double MinStaInterval = 0.01;
// The longest, m: ten kilometres, far beyond any station interval in use; a larger one leaves a
// plan of any real length without station ticks.
constexpr double MaxStaInterval = 10000.0;
// The column count of the circular-curve IP grid and of the concentric reference grid.
constexpr std::int32_t ArcGridCols = 4;

// Malformed sets *detail (when given) to the byte offset, the block or record and what is wrong.
TDecodeResult DecodeTunnelProject(std::string_view data, TTunnelProject& project, std::string* detail = nullptr);

} // namespace tunnelfile
