// Cross-section templates and their selection file.

#include "XteTemplate.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"

namespace {

using platform::CellFilled;

// Every line the two writers emit ends in CR LF, as the header requires of both files.
const char* const LineEnd = "\r\n";
// Two cells of equal rows differ by less than this (m or percent).
constexpr double SameCell = 0.0001;
// The value an empty cell counts as when rows are compared.
constexpr double EmptyCell = -99990.0;

// Throws an Exception naming the text when it has no code page 949 form, rather than writing a
// line with lost characters.
std::string Cp949(const QString& text) {
    std::string out;
    if (!platform::Utf8ToCp949(text.toStdString(), out)) throw Exception(QStringLiteral("CP949: ") + text);
    return out;
}

void Line(std::string& out, const std::string& text) {
    out += text;
    out += LineEnd;
}

} // namespace

// The count fields are what TemplateText writes before the lanes, so each push is followed by
// resetting that side's count to the list's size; after two left and three right calls, LeftCount
// is 2 and RightCount is 3.
int CXTemp::AddLane(const QString& name, double width, double value, double slope, const QString& text,
                    int side) {
    CXTempLane lane;
    lane.Name = name;
    lane.Width = width;
    lane.Value = value;
    lane.Slope = lane.Slope2 = slope;
    lane.Text = text;
    if (side < 0) {
        Left.push_back(lane);
        LeftCount = static_cast<std::int32_t>(Left.size());
    } else {
        Right.push_back(lane);
        RightCount = static_cast<std::int32_t>(Right.size());
    }
    return 1;
}

// The layout is a header line, name, Zero, the two counts, then three lines per lane (all left
// lanes, then all right), then the pavement block. A lane of width 3.5, value 0 and slope -2 gives
// the numbers line "3.5,0,0,-2,-2".
std::string CXTemp::TemplateText() const {
    std::string out;
    Line(out, "XTEMPLATE_1");
    Line(out, Cp949(Name));
    Line(out, xte::General(Zero));
    Line(out, std::to_string(LeftCount));
    Line(out, std::to_string(RightCount));
    for (const auto* side : {&Left, &Right})
        for (const CXTempLane& lane : *side) {
            Line(out, Cp949(lane.Name));
            Line(out, xte::General(lane.Width) + "," + xte::General(lane.Zero) + "," +
                          xte::General(lane.Value) + "," + xte::General(lane.Slope) + "," +
                          xte::General(lane.Slope2));
            Line(out, Cp949(lane.Text));
        }
    Line(out, "PAVEXST");
    // The pavement block always has exactly three value and text pairs, whatever is stored.
    for (int k = 0; k < 3; ++k) {
        Line(out, std::to_string(PaveValue[k]));
        Line(out, Cp949(PaveText[k]));
    }
    return out;
}

int CXTemp::WriteTemplate(const QString& path) const {
    // Any std::exception raised while building the text or saving becomes 0, so callers test the
    // result instead of catching.
    try {
        return platform::SaveFileAtomically(path.toStdString(), TemplateText()) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

CSelXTemp::CSelXTemp() : StaStart(roadcore::NoValue), StaEnd(roadcore::NoValue) {}

namespace xte {

std::string General(double value) {
    std::ostringstream os;
    // The classic locale keeps the decimal point a '.' whatever the program's global locale is.
    // The default format then gives 1234.5678 as "1234.57".
    os.imbue(std::locale::classic());
    os << value;
    return os.str();
}

std::string SelectionText(const std::vector<CSelXTemp>& ranges, const QString& folder) {
    std::string out;
    Line(out, "SelectXTemplate_V1");
    // The count line comes from the vector's size, so every range in it must be written below,
    // three lines each.
    Line(out, std::to_string(ranges.size()));
    for (const CSelXTemp& r : ranges) {
        // Stations keep up to 15 significant digits: with six, stations past 10 km would merge.
        Line(out, FloatToStr(r.StaStart).toStdString() + "," + FloatToStr(r.StaEnd).toStdString());
        Line(out, Cp949(r.Name));
        Line(out, Cp949(folder + QLatin1Char('/') + r.Name));
    }
    return out;
}

// Column w is the station column. Row 0 is skipped, and both passes stop at the first row whose
// station cell is empty.
bool CheckXSlopeRows(const platform::TAdvStringGrid& grid, int& lastRow) {
    const int w = grid.Tag();
    const int cols = grid.ColCount();
    // Shows a task-modal message on top of other windows, then answers false so that callers can
    // return its result directly.
    auto problem = [](int row) {
        const QString text = QString::number(row) + QStringLiteral(" 번째 줄 입력 문제가 있습니다.");
        MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return false;
    };
    // Every filled cell of the rows with a station is a number (an empty cell is a lane the row
    // does not have).
    for (int r = 1; r < grid.RowCount() && CellFilled(grid.Cells(w, r)); ++r)
        for (int c = 0; c < cols; ++c)
            if (CellFilled(grid.Cells(c, r))) {
                try {
                    StrToFloat(grid.Cells(c, r));
                } catch (const EConvertError&) {
                    return problem(r);
                }
            }
    // Gives false for a column outside the grid. For example, with w 0 (no left lanes), w - 1 is
    // -1, so only the right side can count.
    auto laneFilled = [&](int r, int width, int slope) {
        return width >= 0 && slope >= 0 && width < cols && slope < cols && CellFilled(grid.Cells(width, r)) &&
               CellFilled(grid.Cells(slope, r));
    };
    lastRow = 0;
    for (int r = 1; r < grid.RowCount() && CellFilled(grid.Cells(w, r)); ++r) {
        // The first row with neither innermost lane filled ends the taken rows, even when rows
        // with stations follow it; lastRow stays 0 when row 1 is such a row.
        if (!laneFilled(r, w - 1, w - 2) && !laneFilled(r, w + 1, w + 2)) break;
        // Stations must strictly increase: 100 followed by 100 fails at that second row.
        if (r > 1 && !(StrToFloat(grid.Cells(w, r)) > StrToFloat(grid.Cells(w, r - 1)))) return problem(r);
        lastRow = r;
    }
    return true;
}

namespace {

// The filled lanes of a row on one side, from the centre outward: width and slope columns.
template <class F> void ForEachLane(const platform::TAdvStringGrid& grid, int row, bool left, F&& f) {
    const int w = grid.Tag();
    int lane = 0;
    // With w 4, the left lanes are columns (3,2) then (1,0), and the right lanes start at (5,6). A
    // lane whose width or slope cell is empty stops the walk, so lanes beyond that gap are never
    // visited.
    if (left) {
        for (int n = w - 1; n >= 1 && CellFilled(grid.Cells(n, row)) && CellFilled(grid.Cells(n - 1, row));
             n -= 2)
            f(lane++, n, n - 1);
    } else {
        for (int n = w + 1; n + 1 < grid.ColCount() && CellFilled(grid.Cells(n, row)) &&
                            CellFilled(grid.Cells(n + 1, row));
             n += 2)
            f(lane++, n, n + 1);
    }
}

double StepOf(const xte::TStepOf& stepOf, int row, bool left, int lane) {
    // An empty function means no steps are known, and every lane gets 0.
    return stepOf ? stepOf(row, left, lane) : 0.0;
}

// The steps of a row's filled lanes, left then right.
std::vector<double> StepsOfRow(const platform::TAdvStringGrid& grid, int row, const xte::TStepOf& stepOf) {
    std::vector<double> steps;
    for (const bool left : {true, false})
        ForEachLane(grid, row, left, [&](int lane, int, int) { steps.push_back(StepOf(stepOf, row, left, lane)); });
    return steps;
}

} // namespace

void GroupRows(const platform::TAdvStringGrid& grid, int lastRow, std::vector<int>& ids, const TStepOf& stepOf) {
    const int w = grid.Tag();
    const int cols = grid.ColCount();
    auto value = [&](int c, int r) {
        const QString text = grid.Cells(c, r);
        return CellFilled(text) ? StrToFloat(text) : EmptyCell;
    };
    // Indexed by row number, so entry 0 stays unused, as does ids[0], which keeps -1.
    std::vector<std::vector<double>> steps(static_cast<std::size_t>(lastRow) + 1);
    for (int r = 1; r <= lastRow; ++r)
        steps[r] = StepsOfRow(grid, r, stepOf);
    auto sameSteps = [&](int a, int b) {
        if (steps[a].size() != steps[b].size()) return false;
        for (std::size_t k = 0; k < steps[a].size(); ++k)
            if (std::fabs(steps[a][k] - steps[b][k]) >= SameCell) return false;
        return true;
    };
    ids.assign(static_cast<std::size_t>(lastRow) + 1, -1);
    // Each row that has not been claimed yet becomes a group head and takes its own row number.
    // Later rows are compared with that head only. Rows 1 and 3 equal with row 2 different give
    // ids -1, 1, 2, 1.
    for (int h = 1; h <= lastRow; ++h) {
        if (ids[h] != -1) continue;
        ids[h] = h;
        for (int i = h + 1; i <= lastRow; ++i) {
            bool same = sameSteps(h, i);
            for (int c = 0; c < cols && same; ++c)
                if (c != w && std::fabs(value(c, i) - value(c, h)) >= SameCell) same = false;
            if (same) ids[i] = h;
        }
    }
}

CXTemp TemplateOfRow(const platform::TAdvStringGrid& grid, int row, int number, const TStepOf& stepOf) {
    CXTemp t;
    t.Name = QString::number(number);
    // Each side starts with a zero-width lane at the centre line, so the row's lanes follow it
    // outward.
    t.AddLane(QStringLiteral("중분대"), 0, 0, 0, QString(), -1);
    t.AddLane(QStringLiteral("중분대"), 0, 0, 0, QString(), 1);
    for (const bool left : {true, false})
        ForEachLane(grid, row, left, [&](int lane, int width, int slope) {
            // The lane's value is its step from stepOf, and its slope goes into both slope fields
            // through AddLane.
            t.AddLane(QStringLiteral("차로"), StrToFloat(grid.Cells(width, row)), StepOf(stepOf, row, left, lane),
                      StrToFloat(grid.Cells(slope, row)), QString(), left ? -1 : 1);
        });
    return t;
}

} // namespace xte
