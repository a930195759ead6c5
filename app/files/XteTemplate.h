#pragma once
// Cross-section template export: the road's cross slopes as templates (".XTE", one per distinct
// lane arrangement) and a selection file (".SEL") that assigns them to station ranges. One-way:
// nothing reads these files back.
//
// The cross-slope table GridXS holds one row per station: its station column w (the grid's Tag,
// 2 x the number of left lanes) with, outward on each side, a width column "[m]" next to the
// station side and a slope column "[%]" beyond it: left lane k at columns w - 2k + 1 (width) and
// w - 2k (slope), right lane k at w + 2k - 1 (width) and w + 2k (slope). Widths in m, slopes in
// percent, stations in m.
//
// Widths and slopes are written in a text stream's default general format: 6 significant digits
// without trailing zeros (2.5, 1234.57, 0); stations with up to 15 significant digits
// (12345.678), so that near stations stay apart. Texts are code page 949, lines end in CR LF.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class TAdvStringGrid;
}

// One lane of a template, from the centre line outward.
struct CXTempLane {
    QString Name;        // at most 19 characters in the original record
    double Width = 0.0;  // m
    double Zero = 0.0;   // always 0
    double Value = 0.0;  // the lane adder's value: the piece's step at its outer end, m
    double Slope = 0.0;  // percent
    double Slope2 = 0.0; // the same slope again
    std::array<double, 8> Reserved{};
    QString Text; // empty in this export
};

// One template: its lanes on each side from the centre line outward.
struct CXTemp {
    QString Name;
    QString Reserved;
    double Zero = 0.0;
    std::int32_t LeftCount = 0;
    std::int32_t RightCount = 0;
    std::vector<CXTempLane> Left, Right;
    std::array<QString, 3> PaveText;
    std::array<std::int32_t, 3> PaveValue{};

    // Appends a lane to the left list when side is negative, else to the right, with its width,
    // value and slope (into both slope fields); updates that side's count. Returns 1.
    int AddLane(const QString& name, double width, double value, double slope, const QString& text, int side);
    // The template file's text.
    std::string TemplateText() const;
    // Writes the template file through the atomic save: 1 when written, 0 otherwise.
    int WriteTemplate(const QString& path) const;
};

// One station range of the selection file.
struct CSelXTemp {
    double StaStart; // NoValue until set
    double StaEnd;
    QString Name;
    QString Reserved;
    CSelXTemp();
};

namespace xte {

// The stream's default general format of a number (6 significant digits).
std::string General(double value);

// The selection file's text: each range's "start,end" (FloatToStr), its template name and the
// template's path without extension (folder, "/", name).
std::string SelectionText(const std::vector<CSelXTemp>& ranges, const QString& folder);

// The steps of the export on the tables, each answering false after its message (caption and
// text as the export's failure handling gives them).

// Checks the rows with a station and finds the rows taken (1 to lastRow, leading rows with a
// station whose first left or first right lane is filled, stations increasing). False after
// "N 번째 줄 입력 문제가 있습니다.".
bool CheckXSlopeRows(const platform::TAdvStringGrid& grid, int& lastRow);
// The step (m) at the outer end of a lane of a table row (lane 0 the innermost of its side); the
// table has no column for it, so it comes from the road's section. None: every step is 0.
using TStepOf = std::function<double(int row, bool left, int lane)>;

// Fills ids (one template number per taken row, rows 1 to lastRow): equal rows (every column but
// the station, and every lane's step, within 0.0001, an empty cell counting as -99990) share the
// number of the first.
void GroupRows(const platform::TAdvStringGrid& grid, int lastRow, std::vector<int>& ids,
               const TStepOf& stepOf = {});
// The template of one row of the table, named by its number, each lane with its step as its value.
CXTemp TemplateOfRow(const platform::TAdvStringGrid& grid, int row, int number, const TStepOf& stepOf = {});

} // namespace xte
