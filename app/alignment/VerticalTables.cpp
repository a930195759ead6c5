// The VIP table and the vertical element table: reading them into the road's profile, refilling
// the element table from the road, and the element table's editing rules.

#include "VerticalTables.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "CellPrecision.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/RoadValue.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

namespace vtables {

namespace {

using platform::CellEmpty;
using platform::CellFilled;

// The quotient, or nothing when the divisor is 0 or the result is not finite (the cases in which
// the grade of two points cannot be computed).
std::optional<double> Divide(double a, double b) {
    if (b == 0.0) return std::nullopt;
    const double q = a / b;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

// Row r refused for why (UTF-8), told to detail.
int Refuse(QString* detail, int r, const std::string& why) {
    if (detail) *detail = QString::fromStdString(why);
    return r;
}

// What disagrees in the element just laid, on its own or against the one before it ("" when
// nothing does): the check of every profile laid from a table.
std::string LastElementDisagreement(const roadcore::TRoad& road) {
    const roadcore::TVSegment& laid = *road.VSeg.back();
    std::string why = roadcore::DescribeVElement(roadcore::CheckVElement(laid, -1));
    if (why.empty() && road.VSeg.size() >= 2)
        why = roadcore::DescribeVJoint(roadcore::CheckVJoint(*road.VSeg[road.VSeg.size() - 2], laid));
    return why;
}

// An element the road took (added) that the check takes too; what disagrees goes to detail.
bool Checked(const roadcore::TRoad& road, bool added, QString* detail, std::initializer_list<double> values) {
    if (!added) {
        // The adder refuses a value no road can hold: named as the element check names it.
        for (double v : values)
            if (!roadcore::WithinRoad(v)) {
                if (detail) *detail = QString::fromStdString(roadcore::DescribeRoadValue(v));
                break;
            }
        return false;
    }
    const std::string why = LastElementDisagreement(road);
    if (why.empty()) return true;
    if (detail) *detail = QString::fromStdString(why);
    return false;
}

} // namespace

int ReadVIPGrid(const platform::TAdvStringGrid& grid, std::vector<roadcore::DP4>& vips,
                std::vector<int>& gridRows, QString* detail) {
    vips.clear();
    gridRows.clear();
    for (int r = 1; r < grid.RowCount(); ++r) {
        // The table ends at its first wholly empty row; a row with a cell typed is read whole.
        if (grid.RowBlank(r, 0, 3)) break;
        // The project file holds the name in a field of code page 949: one it cannot hold whole
        // is no row to lay.
        if (projectfile::NameFault(grid.Cells(0, r).toStdString()) != projectfile::TNameFault::None) return r;
        roadcore::DP4 v;
        try {
            v.DpSta = StrToFloat(grid.Cells(1, r));
            v.DpElev = StrToFloat(grid.Cells(2, r));
            v.DpLen = Trim(grid.Cells(3, r)).isEmpty() ? 0.0 : StrToFloat(grid.Cells(3, r));
        } catch (const EConvertError&) {
            return r;
        }
        // A negative curve length would lay the curve's elements backwards.
        if (v.DpLen < 0.0) return r;
        for (const double value : {v.DpSta, v.DpElev, v.DpLen})
            if (!roadcore::WithinRoad(value)) return Refuse(detail, r, roadcore::DescribeRoadValue(value));
        vips.push_back(v);
        gridRows.push_back(r);
    }
    return 0;
}

int BuildProfileFromVIPs(roadcore::TRoad& road, const std::vector<roadcore::DP4>& vips, QString* detail) {
    const int n = static_cast<int>(vips.size());
    auto S = [&](int i) { return vips[static_cast<std::size_t>(i)].DpSta; };
    auto E = [&](int i) { return vips[static_cast<std::size_t>(i)].DpElev; };
    auto L = [&](int i) { return vips[static_cast<std::size_t>(i)].DpLen; };
    // Grade lines between touching curves have no length, and a VIP without a curve length is a
    // kink: such elements are not laid. Every other element must be taken by the road.
    auto line = [&](double s1, double e1, double s2, double e2, double g) {
        return !(s2 - s1 > roadcore::TolSameStation) ||
               Checked(road, road.AddLineV(s1, e1, s2, e2, 100.0 * g), detail, {s1, e1, s2, e2, 100.0 * g});
    };
    for (int i = 1; i < n; ++i)
        if (!(S(i) > S(i - 1))) return i;
    if (n == 2) {
        const auto g = Divide(E(1) - E(0), S(1) - S(0));
        if (!g || !line(S(0), E(0), S(1), E(1), *g)) return 1;
        return -1;
    }
    for (int i = 1; i <= n - 2; ++i) {
        const auto g1 = Divide(E(i) - E(i - 1), S(i) - S(i - 1));
        const auto g2 = Divide(E(i + 1) - E(i), S(i + 1) - S(i));
        if (!g1 || !g2) return i;
        const double prevEVC = S(i - 1) + L(i - 1) / 2.0;
        const double bvc = S(i) - L(i) / 2.0;
        const double evc = S(i) + L(i) / 2.0;
        // Curves that only touch (difference exactly 0) are accepted; the last curve must end
        // before the last VIP.
        if (bvc - prevEVC < 0.0) return i;
        if (i == n - 2 && evc > S(n - 1)) return i;
        if (!line(prevEVC, E(i - 1) + *g1 * L(i - 1) / 2.0, bvc, E(i) - *g1 * L(i) / 2.0, *g1)) return i;
        const double elevB = E(i) - *g1 * L(i) / 2.0, elevE = E(i) + *g2 * L(i) / 2.0;
        if (L(i) > roadcore::TolSameStation &&
            !Checked(road, road.AddCurveV(bvc, elevB, evc, elevE, 100.0 * *g1, 100.0 * *g2), detail,
                     {bvc, elevB, evc, elevE, 100.0 * *g1, 100.0 * *g2}))
            return i;
        if (i == n - 2 && !line(evc, E(i) + *g2 * L(i) / 2.0, S(n - 1), E(n - 1), *g2)) return i;
    }
    return -1;
}

namespace {

// How finely a row's cells state its stations, elevations and a curve's grades; a row that still
// shows the element it was refilled from holds that element's exact values.
roadcore::TVPrecision RowPrecision(const platform::TAdvStringGrid& grid, int r, bool exact) {
    using cellprecision::HalfUnit;
    roadcore::TVPrecision p;
    if (exact) {
        p.ElevS = p.ElevE = 0.0;
        return p;
    }
    p.StaS = HalfUnit(grid.Cells(lcStaS, r));
    p.StaE = HalfUnit(grid.Cells(lcStaE, r));
    p.ElevS = HalfUnit(grid.Cells(lcElevS, r));
    p.ElevE = HalfUnit(grid.Cells(lcElevE, r));
    p.Grade1 = HalfUnit(grid.Cells(lcGrade1, r));
    p.Grade2 = HalfUnit(grid.Cells(lcGrade2, r));
    return p;
}

// The cell whose coarser digits alone could explain a joint's step, named ("" when none), UTF-8.
std::string CoarseCellNote(const platform::TAdvStringGrid& grid, int r, const roadcore::TVJointCheck& j) {
    int col = 0;
    switch (j.Coarse) {
    case roadcore::TVValue::None:
        return {};
    case roadcore::TVValue::StaS:
        col = lcStaS;
        break;
    case roadcore::TVValue::StaE:
        col = lcStaE;
        break;
    case roadcore::TVValue::ElevS:
        col = lcElevS;
        break;
    case roadcore::TVValue::ElevE:
        col = lcElevE;
        break;
    }
    const int row = j.CoarseBefore ? r - 1 : r;
    return QStringLiteral(
               " (%1 번째 줄 %2 \"%3\": 같은 값을 적은 다른 칸보다 자릿수가 적어, 이 차이는 그 자릿수로만 "
               "설명됩니다)")
        .arg(row)
        .arg(grid.Cells(col, 0), grid.Cells(col, row))
        .toStdString();
}

} // namespace

int BuildProfileFromElements(roadcore::TRoad& road, const platform::TAdvStringGrid& grid, QString* detail,
                             const TShownProfile& shown) {
    roadcore::TVPrecision before; // the row before's
    for (int r = 1; r < grid.RowCount(); ++r) {
        // The table ends at its first wholly empty row; every other row is laid whole or named.
        if (grid.RowBlank(r, lcKind, lcGrade2)) break;
        const QString kind = grid.Cells(lcKind, r);
        if (kind != KindLine && kind != KindCurve) return r;
        // The element the row was refilled from, when it is of the row's kind.
        const roadcore::TVSegment* was =
            shown.Road && r <= shown.Road->nV ? shown.Road->VSeg[static_cast<std::size_t>(r - 1)] : nullptr;
        if (was && QString::fromLatin1(was->TypeName).compare(kind == KindLine ? QLatin1String("Line")
                                                                                 : QLatin1String("Curve"),
                                                                Qt::CaseInsensitive) != 0)
            was = nullptr;
        bool unchanged = was != nullptr;
        auto value = [&](int col, double (roadcore::TVSegment::*member), const QString& format) {
            const QString text = grid.Cells(col, r);
            if (was && text == FormatFloat(format, was->*member)) return was->*member;
            unchanged = false;
            return StrToFloat(text);
        };
        try {
            const double staS = value(lcStaS, &roadcore::TVSegment::StaStart, shown.StaFormat);
            const double elevS = value(lcElevS, &roadcore::TVSegment::ElevStart, shown.ValueFormat);
            const double staE = value(lcStaE, &roadcore::TVSegment::StaEnd, shown.StaFormat);
            const double elevE = value(lcElevE, &roadcore::TVSegment::ElevEnd, shown.ValueFormat);
            if (!(staE > staS)) return r;
            bool added = false;
            int gradeDecimals = -1; // a grade line's grade cell, when filled, must meet its ends
            double stated = 0.0;
            if (kind == KindLine && !Trim(grid.Cells(lcGrade1, r)).isEmpty()) {
                stated = StrToFloat(grid.Cells(lcGrade1, r));
                gradeDecimals = cellprecision::DecimalsOf(grid.Cells(lcGrade1, r));
            }
            if (kind == KindLine) {
                const auto g = Divide(elevE - elevS, staE - staS);
                if (g && gradeDecimals >= 0) {
                    const roadcore::TVLine typed(staS, elevS, staE, elevE, stated);
                    const roadcore::TVElementCheck c =
                        roadcore::CheckVElement(typed, gradeDecimals, RowPrecision(grid, r, false));
                    if (!c.Ok()) return Refuse(detail, r, roadcore::DescribeVElement(c));
                }
                added = g && road.AddLineV(staS, elevS, staE, elevE, unchanged ? was->GradePct : 100.0 * *g);
            } else {
                const double g1 = value(lcGrade1, &roadcore::TVSegment::GradePct, shown.ValueFormat);
                const double g2 = value(lcGrade2, &roadcore::TVSegment::Grade2Pct, shown.ValueFormat);
                added = road.AddCurveV(staS, elevS, staE, elevE, g1, g2);
            }
            // The row as laid agrees with itself and starts where the row before ends.
            if (!added) return r;
            const roadcore::TVSegment& laid = *road.VSeg.back();
            const roadcore::TVPrecision precision = RowPrecision(grid, r, unchanged);
            if (const roadcore::TVElementCheck c = roadcore::CheckVElement(laid, -1, precision); !c.Ok())
                return Refuse(detail, r, roadcore::DescribeVElement(c));
            if (road.nV >= 2) {
                const roadcore::TVJointCheck j =
                    roadcore::CheckVJoint(*road.VSeg[road.VSeg.size() - 2], laid, before, precision);
                if (!j.Ok())
                    return Refuse(detail, r, roadcore::DescribeVJoint(j) + CoarseCellNote(grid, r, j));
            }
            before = precision;
        } catch (const EConvertError&) {
            return r;
        }
    }
    return 0;
}

void ReplaceVerticalElements(roadcore::TRoad& road, roadcore::TRoad& laid) {
    road.ClearVN();
    road.VSeg.swap(laid.VSeg);
    road.nV = static_cast<int>(road.VSeg.size());
    laid.nV = static_cast<int>(laid.VSeg.size());
    road.LookupsChanged();
    laid.LookupsChanged();
}

void FillVSegGrid(platform::TAdvStringGrid& grid, roadcore::TRoad& road,
                  const std::array<QString, 10>& formats) {
    if (road.nV < 1) return;
    grid.BeginUpdate();
    EmptyCells(grid);
    grid.SetRowCount(2);
    for (int i = 0; i < road.nV; ++i) {
        const roadcore::TVSegment* v = road.VSeg[static_cast<std::size_t>(i)];
        const QString keyword = QString::fromLatin1(v->TypeName);
        const int row = i + 1;
        const bool line = keyword.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0;
        const bool curve = keyword.compare(QLatin1String("Curve"), Qt::CaseInsensitive) == 0;
        if (line || curve) {
            grid.SetCells(lcKind, row, line ? KindLine : KindCurve);
            grid.SetCells(lcStaS, row, FormatFloat(formats[3], v->StaStart));
            grid.SetCells(lcElevS, row, FormatFloat(formats[4], v->ElevStart));
            grid.SetCells(lcStaE, row, FormatFloat(formats[3], v->StaEnd));
            grid.SetCells(lcElevE, row, FormatFloat(formats[4], v->ElevEnd));
            grid.SetCells(lcGrade1, row, FormatFloat(formats[4], v->GradePct));
            if (curve) grid.SetCells(lcGrade2, row, FormatFloat(formats[4], v->Grade2Pct));
        }
        if (row + 1 >= grid.RowCount()) grid.SetRowCount(grid.RowCount() + 1);
    }
    grid.EndUpdate();
}

void LGridCanEdit(platform::TAdvStringGrid& grid, int row, int col, bool& canEdit) {
    if (row >= 1 && (col == lcGrade1 || col == lcGrade2) && grid.Cells(lcKind, row) == KindLine) {
        bool complete = true;
        for (int c = lcStaS; c <= lcElevE; ++c)
            complete = complete && CellFilled(grid.Cells(c, row));
        if (complete) {
            const auto g = Divide(
                StrToFloatLenient(grid.Cells(lcElevE, row)) - StrToFloatLenient(grid.Cells(lcElevS, row)),
                StrToFloatLenient(grid.Cells(lcStaE, row)) - StrToFloatLenient(grid.Cells(lcStaS, row)));
            grid.SetCells(lcGrade1, row, g ? FormatFloat(QStringLiteral("0.00"), 100.0 * *g) : QString());
            canEdit = false;
        }
    }
    if (row >= 2 && col == lcKind && CellEmpty(grid.Cells(lcStaS, row)) &&
        CellEmpty(grid.Cells(lcElevS, row))) {
        grid.SetCells(lcStaS, row, grid.Cells(lcStaE, row - 1));
        grid.SetCells(lcElevS, row, grid.Cells(lcElevE, row - 1));
    }
}

void LGridDblClick(platform::TAdvStringGrid& grid, int row, int col) {
    if (row < 2 || col != lcStaS) return;
    grid.SetCells(lcStaS, row, grid.Cells(lcStaE, row - 1));
    grid.SetCells(lcElevS, row, grid.Cells(lcElevE, row - 1));
}

void EmptyCells(platform::TAdvStringGrid& grid) {
    grid.BeginUpdate();
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QString());
    grid.EndUpdate();
}

} // namespace vtables
