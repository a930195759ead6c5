// The horizontal element table: editing rules, the check, the build of the road and the refill.

#include "ElementTable.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "CellPrecision.h"
#include "IPGeometry.h"
#include "geocalc/geocalc.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/AngleArc.h"
#include "roadcore/Constants.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/RoadValue.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

namespace segtable {

namespace {

const QString FourBlanks = QStringLiteral("    ");
const QString FiveBlanks = QStringLiteral("     ");
const QString Fixed4 = QStringLiteral("0.0000");
const QString Fixed8 = QStringLiteral("0.00000000");
const QChar Comma = QLatin1Char(',');

// The previous radius of the refill when there is none, recognised within NoRadiusTol.
constexpr double NoRadius = -999999.9;
constexpr double NoRadiusTol = 0.001;
// m: a second radius of an egg-shaped part within this of the previous radius continues it.
constexpr double SameRadiusTol = 0.001;

// Counts of the values of column 12.
constexpr int SubwayExtraCount = 4;
constexpr int ReferenceValueCount = 9;

struct TKindRow {
    THKind Kind;
    const char* Text; // column 0, UTF-8
};

// The table's kinds with their column-0 texts.
const TKindRow KindRows[] = {
    {THKind::Line, "직선"},
    {THKind::Circle, "단곡선"},
    {THKind::Clothoid, "클로소이드"},
    {THKind::ClothoidPart, "난형곡선"},
    {THKind::Cubic, "3차포물선"},
    {THKind::Sine, "사인"},
    {THKind::ClothoidSub, "지하철"},
    {THKind::CubicCS, "3차포물선CS"},
    {THKind::ClothoidCS, "클로소이드CS"},
    {THKind::LineCS, "직선CS"},
    {THKind::CircleCS, "단곡선CS"},
};

// The keywords are ASCII, and no other Latin-1 character folds to an ASCII letter, so a byte
// comparison folding A-Z is the case-insensitive comparison.
bool SameKeyword(const char* a, const char* b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (fold(*a) != fold(*b)) return false;
    return *a == *b;
}

// The kinds' column-0 texts, made once: every row read or written compares or copies one.
const QString& KindText(std::size_t i) {
    static const auto texts = [] {
        std::array<QString, std::size(KindRows)> t;
        for (std::size_t k = 0; k < t.size(); ++k)
            t[k] = QString::fromUtf8(KindRows[k].Text);
        return t;
    }();
    return texts[i];
}

// Columns 1 to 6 all hold at least one character.
bool PositionFilled(const platform::TAdvStringGrid& grid, int row) {
    for (int c = colStaS; c <= colE2; ++c)
        if (grid.Cells(c, row).isEmpty()) return false;
    return true;
}

void Inform(const QString& text) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "확인", MB_OK | MB_TOPMOST);
}

// The values of column 12 by the strict conversion; false when there are fewer than count or
// one is no number.
bool SplitValues(const QString& text, int count, std::vector<double>& out) {
    const QStringList parts = text.split(Comma);
    if (parts.size() < count) return false;
    out.clear();
    try {
        for (int i = 0; i < count; ++i)
            out.push_back(StrToFloat(parts[i]));
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

// A radius or transition parameter of this magnitude or less lays no element.
constexpr double ZeroValue = 0.000001;

bool NonZero(double v) {
    return std::fabs(v) > ZeroValue;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One row read

bool RowEmpty(const platform::TAdvStringGrid& grid, int row) {
    return grid.RowBlank(row, colKind, colExtra - 1);
}

bool TableEndsAt(const platform::TAdvStringGrid& grid, int row) {
    for (int r = row + 1; r < grid.RowCount(); ++r)
        if (!RowEmpty(grid, r)) return false;
    return true;
}

bool ReadSegRow(const platform::TAdvStringGrid& grid, int row, TSegRow& out) {
    return ReadSegRow(grid, row, grid.Cells(colExtra, row), out);
}

bool ReadSegRow(const platform::TAdvStringGrid& grid, int row, const QString& extra, TSegRow& out) {
    TSegRow v;
    v.Kind = KindOfText(grid.Cells(colKind, row));
    if (v.Kind == THKind::None || !PositionFilled(grid, row)) return false;
    const QString dir = grid.Cells(colDir, row);
    const QString trans = grid.Cells(colTrans, row);
    try {
        v.StaS = StrToFloat(grid.Cells(colStaS, row));
        v.N1 = StrToFloat(grid.Cells(colN1, row));
        v.E1 = StrToFloat(grid.Cells(colE1, row));
        v.StaE = StrToFloat(grid.Cells(colStaE, row));
        v.N2 = StrToFloat(grid.Cells(colN2, row));
        v.E2 = StrToFloat(grid.Cells(colE2, row));
        if (HasRadius(v.Kind)) {
            // Only the listed texts: a typo must not turn the curve the other way.
            if (dir != DirClockwise && dir != DirCounterClockwise) return false;
            const bool clockwise = dir == DirClockwise;
            if (v.Kind == THKind::ClothoidPart) {
                const QString text = grid.Cells(colRadius, row);
                const qsizetype comma = text.indexOf(Comma);
                if (comma < 0) return false;
                const double a = std::fabs(StrToFloat(text.left(comma)));
                const double b = std::fabs(StrToFloat(text.mid(comma + 1)));
                // Two radii, both curved and different: otherwise no part of a clothoid joins them.
                if (!NonZero(a) || !NonZero(b) || std::fabs(a - b) <= SameRadiusTol) return false;
                // The smaller radius is the element's, the larger the flatter end's.
                v.R = std::min(a, b);
                v.R2 = std::max(a, b);
                if (!clockwise) {
                    v.R = -v.R;
                    v.R2 = -v.R2;
                }
            } else {
                v.R = std::fabs(StrToFloat(grid.Cells(colRadius, row)));
                if (!NonZero(v.R)) return false;
                if (!clockwise) v.R = -v.R;
            }
        }
        if (IsTransition(v.Kind)) {
            v.A = StrToFloat(grid.Cells(colParam, row));
            // A parameter (A, or the abscissa length X) is a positive length; the turn is the
            // direction cell's.
            if (!(v.A > ZeroValue)) return false;
            v.Az = DMSToRAD(StrToFloat(grid.Cells(colAzimuth, row)));
            if (trans != TransEntering && trans != TransLeaving) return false;
            v.Trans = trans == TransEntering ? 1 : 0;
        }
    } catch (const EConvertError&) {
        return false;
    }
    if (v.Kind == THKind::ClothoidSub && !SplitValues(extra, SubwayExtraCount, v.Extra)) return false;
    if (IsConcentric(v.Kind) && !SplitValues(extra, ReferenceValueCount, v.Extra)) return false;
    if (!std::isfinite(v.Az)) return false;
    out = std::move(v);
    return true;
}

namespace {

QString F4(double v) {
    return FormatFloat(Fixed4, v);
}

} // namespace

THKind KindOfText(const QString& text) {
    for (std::size_t i = 0; i < std::size(KindRows); ++i)
        if (text == KindText(i)) return KindRows[i].Kind;
    return THKind::None;
}

QString TextOfKind(THKind kind) {
    for (std::size_t i = 0; i < std::size(KindRows); ++i)
        if (KindRows[i].Kind == kind) return KindText(i);
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Editing rules

bool CellClosedForKind(const QString& kindText, int col) {
    const THKind k = KindOfText(kindText);
    if (k == THKind::Line || k == THKind::LineCS) return col >= colRadius;
    if (k == THKind::Circle || k == THKind::CircleCS) return col >= colParam;
    return false;
}

bool PrefillStartFromRowAbove(platform::TAdvStringGrid& grid, int row) {
    if (row < 2) return false;
    for (int c = colStaS; c <= colE1; ++c)
        if (!platform::CellEmpty(grid.Cells(c, row))) return false;
    CopyStartFromRowAbove(grid, row);
    return true;
}

void CopyStartFromRowAbove(platform::TAdvStringGrid& grid, int row) {
    if (row < 2) return;
    grid.SetCells(colStaS, row, grid.Cells(colStaE, row - 1));
    grid.SetCells(colN1, row, grid.Cells(colN2, row - 1));
    grid.SetCells(colE1, row, grid.Cells(colE2, row - 1));
}

bool EndStationFromPoints(const platform::TAdvStringGrid& grid, int row, bool circular, double& sta) {
    double staS, n1, e1, n2, e2, r = 0.0;
    try {
        staS = StrToFloat(grid.Cells(colStaS, row));
        n1 = StrToFloat(grid.Cells(colN1, row));
        e1 = StrToFloat(grid.Cells(colE1, row));
        n2 = StrToFloat(grid.Cells(colN2, row));
        e2 = StrToFloat(grid.Cells(colE2, row));
        if (circular) r = StrToFloat(grid.Cells(colRadius, row));
    } catch (const EConvertError&) {
        return false;
    }
    const double chord = std::sqrt((n2 - n1) * (n2 - n1) + (e2 - e1) * (e2 - e1));
    double length = chord;
    if (circular) {
        // The shorter arc on the chord: 2 R asin(c / 2R); no arc for a chord above 2|R| or R 0.
        if (r == 0.0 || chord > 2.0 * std::fabs(r)) return false;
        length = std::fabs(2.0 * r * std::asin(chord / (2.0 * r)));
    }
    const double result = staS + length;
    if (!std::isfinite(result)) return false;
    sta = result;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The check

bool CheckSegGrid(platform::TAdvStringGrid& grid, const TReferenceSearch& search) {
    int count = 0;
    // The references found for the concentric rows, written only when the whole table passes.
    std::vector<std::pair<int, QString>> references;
    // The first fault is the one shown: one message for one fault.
    auto refuse = [](const QString& message) {
        if (!message.isEmpty()) Inform(message);
        return false;
    };
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString rowMessage = QStringLiteral("%1 번째 줄의 데이터를 확인하시오").arg(r);
        // The table ends at its first wholly empty row, unless filled rows follow it (they would
        // vanish from the road without a word); any other row is read whole or refused.
        if (RowEmpty(grid, r)) {
            if (!TableEndsAt(grid, r)) return refuse(rowMessage);
            break;
        }
        const THKind kind = KindOfText(grid.Cells(colKind, r));
        double staS = 0.0, staE = 0.0;
        bool readable = kind != THKind::None && PositionFilled(grid, r);
        if (readable) {
            try {
                staS = StrToFloat(grid.Cells(colStaS, r));
                staE = StrToFloat(grid.Cells(colStaE, r));
            } catch (const EConvertError&) {
                readable = false;
            }
        }
        if (!readable) return refuse(rowMessage);
        if (kind == THKind::ClothoidSub && grid.Cells(colExtra, r) < FiveBlanks)
            return refuse(QStringLiteral("지하철 선형은 IP로 입력하세요"));
        QString extra = grid.Cells(colExtra, r);
        if (IsConcentric(kind)) {
            try {
                extra = search(staS + (staE - staS) * 0.5);
            } catch (const TRefusalShown&) {
                return false;
            } catch (const std::exception&) {
                return refuse(rowMessage);
            }
            if (extra < FourBlanks) return refuse(QStringLiteral("동심원 선형에 필요한 원곡선 IP 입력이 없습니다"));
            references.emplace_back(r, extra);
        }
        TSegRow row;
        if (!ReadSegRow(grid, r, extra, row)) return refuse(rowMessage);
        ++count;
    }
    if (count < 1) return refuse(QStringLiteral("입력된 선형이 없습니다."));
    for (const auto& [r, reference] : references)
        grid.SetCells(colExtra, r, reference);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The build

namespace {

// Adds the element of one row read; the road's answer.
bool AddRow(roadcore::TRoad& road, const TSegRow& v) {
    const std::vector<double>& x = v.Extra;
    // Column 12 of a concentric row: radius, BC station, BC N, BC E, EC station, EC N, EC E,
    // IP N, IP E; the adders take each point easting first.
    switch (v.Kind) {
    case THKind::Line:
        return road.AddLine(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, -1);
    case THKind::Circle:
        return road.AddCircle(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, -1);
    case THKind::Clothoid:
        return road.AddClothoid(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.A, v.Az, v.Trans);
    case THKind::Cubic:
        return road.AddCubic(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.A, v.Az, v.Trans);
    case THKind::Sine:
        return road.AddSine(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.A, v.Az, v.Trans);
    case THKind::ClothoidPart:
        return road.AddClothoidPart(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.R2, v.A, v.Az, v.Trans);
    case THKind::ClothoidSub:
        return road.AddSubwayClothoid(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.A, v.Az, v.Trans, x[0],
                                      x[1], x[2], x[3]);
    case THKind::ClothoidCS:
        return road.AddClothoidCS(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.A, v.Az, v.Trans, x[0], x[1],
                                  x[3], x[2], x[4], x[6], x[5], x[8], x[7]);
    case THKind::CubicCS:
        return road.AddCubicCS(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, v.A, v.Az, v.Trans, x[0], x[1],
                               x[3], x[2], x[4], x[6], x[5], x[8], x[7]);
    case THKind::LineCS:
        return road.AddLineCS(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, x[0], x[1], x[3], x[2], x[4], x[6],
                              x[5], x[8], x[7]);
    case THKind::CircleCS:
        return road.AddCircleCS(v.StaS, v.E1, v.N1, v.StaE, v.E2, v.N2, v.R, x[0], x[1], x[3], x[2], x[4],
                                x[6], x[5], x[8], x[7]);
    case THKind::None:
        break;
    }
    return false;
}

// The first value of a row that no road can hold (the bounds of the road's adders and of the
// element check), in the check's words; empty when every value is one a road can hold.
std::string RowValueFault(const TSegRow& v) {
    for (double x : {v.StaS, v.N1, v.E1, v.StaE, v.N2, v.E2, v.Az})
        if (!roadcore::WithinRoad(x)) return roadcore::DescribeRoadValue(x);
    for (double x : {v.R, v.R2, v.A})
        if (!(std::fabs(x) < roadcore::MaxRoadRadius)) return roadcore::DescribeRoadValue(x);
    for (double x : v.Extra)
        if (!roadcore::WithinRoad(x)) return roadcore::DescribeRoadValue(x);
    return {};
}

// The kinds whose start point may take the end point of the row before: all but those whose
// points are tied to a reference or a set-out sheet of their own.
bool Closable(THKind k) {
    return k != THKind::ClothoidSub && !IsConcentric(k);
}

} // namespace

int BuildRoadFromSegGrid(const platform::TAdvStringGrid& grid, roadcore::TRoad& road, QString* detail,
                         bool closeJoints) {
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    TSegRow before;
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (RowEmpty(grid, r)) {
            if (!TableEndsAt(grid, r)) return r;
            break;
        }
        TSegRow row;
        if (!ReadSegRow(grid, r, row)) return r;
        if (closeJoints && r > 1 && Closable(row.Kind) && Closable(before.Kind)) {
            row.N1 = before.N2;
            row.E1 = before.E2;
        }
        // The stations grow along the road, and the road must take the element (it refuses one
        // shorter than its smallest element or starting where another starts).
        if (!(row.StaE > row.StaS)) return r;
        if (!AddRow(*laid, row)) {
            if (detail) *detail = QString::fromStdString(RowValueFault(row));
            return r;
        }
        before = std::move(row);
    }
    ipcalc::ReplaceHorizontalElements(road, *laid);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The consistency of the rows

namespace {

// rad: a row's tangent azimuth is the road's within this (the refill writes it in full).
constexpr double SameAzimuthTol = 1e-6;
// m: a row's value is the road's when it is what the refill writes of it: four decimals, with
// the rounding of the last one (the road's values are the IP pass's, to the last bit). A cell
// typed over by as little as a centimetre is a typed value, judged by its digits.
constexpr double SameValueTol = roadcore::WrittenHalfUnit * 1.001;

// The road's element b is the row's element a: the same kind with the same ends and values, as
// the refill writes them.
bool SameElement(const roadcore::THSegment& a, const roadcore::THSegment& b) {
    const auto near = [](double x, double y) { return std::fabs(x - y) <= SameValueTol; };
    return SameKeyword(a.TypeName, b.TypeName) && near(a.StaS, b.StaS) && near(a.StaE, b.StaE) &&
           near(a.X1, b.X1) && near(a.Y1, b.Y1) && near(a.X2, b.X2) && near(a.Y2, b.Y2) &&
           near(a.Radius, b.Radius) && near(a.Radius2, b.Radius2) && near(a.ParamA, b.ParamA) &&
           std::fabs(a.Azimuth - b.Azimuth) <= SameAzimuthTol && a.TransType == b.TransType;
}

QString Metres(double v) {
    return FormatFloat(QStringLiteral("0.000"), v);
}

} // namespace

namespace {

void NameCoarseCell(TSegConsistency& out, int row, roadcore::THValue cell) {
    using roadcore::THValue;
    int col = 0;
    switch (cell) {
    case THValue::None:
        return;
    case THValue::StaS:
        col = colStaS;
        break;
    case THValue::StaE:
        col = colStaE;
        break;
    case THValue::N1:
        col = colN1;
        break;
    case THValue::E1:
        col = colE1;
        break;
    case THValue::N2:
        col = colN2;
        break;
    case THValue::E2:
        col = colE2;
        break;
    }
    out.CoarseRow = row;
    out.CoarseCol = col;
}

} // namespace

QString RefusalText(const platform::TAdvStringGrid& grid, const TSegConsistency& check) {
    if (check.CoarseRow < 1 || check.CoarseRow >= grid.RowCount()) return check.Message;
    return check.Message +
           QStringLiteral("\n(%1 번째 줄 %2 \"%3\": 같은 값을 적은 다른 칸보다 자릿수가 적어, "
                          "이 차이는 그 자릿수로만 설명됩니다)")
               .arg(check.CoarseRow)
               .arg(grid.Cells(check.CoarseCol, 0), grid.Cells(check.CoarseCol, check.CoarseRow));
}

int HeldIndex(const roadcore::TRoad& held, const roadcore::THSegment& s) {
    for (int i = 0; i < held.nH; ++i)
        if (SameElement(s, *held.HSeg[i])) return i;
    return -1;
}

roadcore::THPrecision RowPrecision(const platform::TAdvStringGrid& grid, int row) {
    using cellprecision::HalfUnit;
    roadcore::THPrecision p;
    p.StaS = HalfUnit(grid.Cells(colStaS, row));
    p.StaE = HalfUnit(grid.Cells(colStaE, row));
    p.N1 = HalfUnit(grid.Cells(colN1, row));
    p.E1 = HalfUnit(grid.Cells(colE1, row));
    p.N2 = HalfUnit(grid.Cells(colN2, row));
    p.E2 = HalfUnit(grid.Cells(colE2, row));
    for (const QString& radius : grid.Cells(colRadius, row).split(Comma))
        p.Radius = std::fmax(p.Radius, HalfUnit(radius));
    p.Param = HalfUnit(grid.Cells(colParam, row));
    p.Azimuth = cellprecision::DmsHalfUnit(grid.Cells(colAzimuth, row));
    return p;
}

std::vector<roadcore::THPrecision> RowPrecisions(const platform::TAdvStringGrid& grid, int count) {
    std::vector<roadcore::THPrecision> out;
    for (int r = 1; r <= count && r < grid.RowCount(); ++r)
        out.push_back(RowPrecision(grid, r));
    return out;
}

TSegConsistency CheckLaidRows(roadcore::TRoad& laid, const roadcore::TRoad& held,
                              const std::vector<roadcore::THPrecision>& precision) {
    TSegConsistency out;
    const auto precisionOf = [&precision](int i) {
        return i < static_cast<int>(precision.size()) ? precision[static_cast<std::size_t>(i)]
                                                       : roadcore::THPrecision{};
    };
    std::vector<int> heldAt(static_cast<std::size_t>(std::max(laid.nH, 0)), -2); // -2: not looked up
    const auto heldIndex = [&](int i) {
        int& h = heldAt[static_cast<std::size_t>(i)];
        if (h == -2) h = HeldIndex(held, *laid.HSeg[i]);
        return h;
    };
    roadcore::THElementCheck beforeCheck; // the row before's, whose end tangent its joint takes
    for (int i = 0; i < laid.nH; ++i) {
        const int row = i + 1;
        roadcore::THSegment& s = *laid.HSeg[i];
        const roadcore::THElementCheck c = roadcore::CheckHElement(s, roadcore::NoStaFactor, precisionOf(i));
        const roadcore::THElementCheck previousCheck = std::exchange(beforeCheck, c);
        // A curved element's station equation is refused when typed; one the road holds (read
        // from a file that stores its factor) is the road's own.
        const bool heldEquation = c.Fault == roadcore::THFault::StationLength && heldIndex(i) >= 0;
        if (!c.Ok() && !heldEquation) {
            out.BadRow = row;
            out.Message = QStringLiteral("%1 번째 줄: ").arg(row) + QString::fromStdString(roadcore::DescribeHElement(c));
            NameCoarseCell(out, row, c.Coarse);
            return out;
        }
        if (c.Equation && heldIndex(i) < 0)
            out.Asks << QStringLiteral("%1 번째 줄: 측점 길이 %2 m, 요소 길이 %3 m (측점 비 %4)")
                            .arg(row)
                            .arg(Metres(c.StaLength), Metres(c.GeomLength), FormatFloat(Fixed4, c.Factor()));
        if (i == 0) continue;
        roadcore::THSegment& before = *laid.HSeg[i - 1];
        const roadcore::THJointCheck j =
            roadcore::CheckHJoint(before, s, precisionOf(i - 1), precisionOf(i), &previousCheck, &c);
        // A joint the road holds: both elements there, one after the other.
        const auto held = [&] {
            const int h = heldIndex(i);
            return h > 0 && heldIndex(i - 1) == h - 1;
        };
        if (!j.Ok() && !(j.Joins() && held())) {
            out.BadRow = row;
            out.Message = QStringLiteral("%1 번째 줄: ").arg(row) + QString::fromStdString(roadcore::DescribeHJoint(j));
            if (!j.Joins()) NameCoarseCell(out, j.CoarseBefore ? row - 1 : row, j.Coarse);
            return out;
        }
        if (!j.StationBreak() && !j.Kinked()) continue;
        if (held()) continue;
        if (j.StationBreak())
            out.Asks << QStringLiteral("%1 번째 줄: 앞 줄의 끝 측점 %2 에서 시작 측점 %3 으로 (%4 m)")
                            .arg(row)
                            .arg(F4(before.StaE), F4(s.StaS), Metres(j.StationStep));
        if (j.Kinked())
            out.Asks << QStringLiteral("%1 번째 줄: 앞 줄과 %2° 꺾임")
                            .arg(row)
                            .arg(FormatFloat(Fixed4, j.Kink / roadcore::RadPerDeg));
    }
    return out;
}

QString LaidRowsQuestion(const QStringList& asks) {
    return QStringLiteral("측점 끊김, 측점 방정식 또는 꺾임이 있습니다.\n\n") + asks.join(QLatin1Char('\n')) +
           QStringLiteral("\n\n입력된 대로 적용하시겠습니까?");
}

// ---------------------------------------------------------------------------------------------
// The refill

namespace {

// The cell texts of the rows for the road's elements, one row (SegColCount cells) per element;
// an element of no kind of the table gets an empty row.
std::vector<QStringList> SegRowTexts(const roadcore::TRoad& road, const roadcore::TReadProgress& progress = {}) {
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(std::max(road.nH, 0)));
    double previous = NoRadius;       // |radius| of the element before, or none
    double lastWithRadius = NoRadius; // |radius| of the nearest element before that has one
    for (int i = 0; i < road.nH; ++i) {
        roadcore::ReportReadProgress(progress, i, road.nH);
        const roadcore::THSegment& s = *road.HSeg[i];
        const THKind kind = roadcore::HSegKindOf(s);
        QStringList cells(SegColCount);
        if (kind != THKind::None) {
            cells[colKind] = TextOfKind(kind);
            cells[colStaS] = F4(s.StaS);
            cells[colN1] = F4(s.X1);
            cells[colE1] = F4(s.Y1);
            cells[colStaE] = F4(s.StaE);
            cells[colN2] = F4(s.X2);
            cells[colE2] = F4(s.Y2);
        }
        if (HasRadius(kind)) {
            QString radius = FloatToStr(std::fabs(s.Radius));
            if (kind == THKind::ClothoidPart) {
                // The radius that continues the element before is written first.
                const QString r1 = FloatToStr(std::fabs(s.Radius));
                const QString r2 = FloatToStr(std::fabs(s.Radius2));
                const bool continues = std::fabs(previous - NoRadius) >= NoRadiusTol &&
                                       std::fabs(std::fabs(s.Radius2) - previous) <= SameRadiusTol;
                radius = continues ? r2 + Comma + r1 : r1 + Comma + r2;
            }
            cells[colRadius] = radius;
            cells[colDir] = s.Radius >= 0.0 ? DirClockwise : DirCounterClockwise;
        }
        if (IsTransition(kind)) {
            cells[colParam] = F4(s.ParamA);
            cells[colAzimuth] = FloatToStr(roadcore::RadToDms(s.Azimuth));
            cells[colTrans] = s.TransType == 1 ? TransEntering : TransLeaving;
        }
        if (kind == THKind::ClothoidSub)
            cells[colExtra] = FormatFloat(Fixed8, s.SubDirE) + Comma + FormatFloat(Fixed8, s.SubDirN) +
                              Comma + F4(s.SubSta) + Comma + F4(s.SubRadius);
        if (IsConcentric(kind)) {
            QStringList values;
            for (double v : {s.RadiusCS, s.StaBC, s.XBC, s.YBC, s.StaEC, s.XEC, s.YEC, s.XIP, s.YIP})
                values << F4(v);
            cells[colExtra] = values.join(Comma);
        }
        if (kind == THKind::Line) {
            previous = NoRadius;
        } else if (kind == THKind::LineCS) {
            previous = lastWithRadius;
        } else if (HasRadius(kind)) {
            previous = std::fabs(s.Radius);
            lastWithRadius = previous;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace

bool ShowsRoad(const platform::TAdvStringGrid& grid, const roadcore::TRoad& road) {
    if (road.nH < 1 || grid.RowCount() < road.nH + 1) return false;
    const std::vector<QStringList> rows = SegRowTexts(road);
    for (int i = 0; i < road.nH; ++i)
        for (int c = 0; c < SegColCount; ++c)
            if (grid.Cells(c, i + 1) != rows[static_cast<std::size_t>(i)][c]) return false;
    return TableEndsAt(grid, road.nH);
}

void FillSegGridFromRoad(platform::TAdvStringGrid& grid, const roadcore::TRoad& road,
                         const roadcore::TReadProgress& progress) {
    if (road.nH < 1) return;
    // Every text is made before the grid changes, so the grid is never left half refilled. The
    // texts are the first half of the progress, the cells the second.
    const long long n = road.nH;
    const std::vector<QStringList> rows = SegRowTexts(road, [&](long long done, long long) {
        if (progress) progress(done, 2 * n);
    });
    grid.BeginUpdate();
    // Row 1 is kept (with any cells right of the table's); the rows below it go and come back empty.
    for (int c = 0; c < SegColCount; ++c)
        grid.SetCells(c, 1, QString());
    // The elements' rows and one empty row below them.
    grid.SetRowCount(2);
    grid.SetRowCount(static_cast<int>(rows.size()) + 2);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (progress && i % roadcore::ReadProgressEvery == 0) progress(n + i, 2 * n);
        for (int c = 0; c < SegColCount; ++c)
            if (!rows[i][c].isEmpty()) grid.SetCells(c, i + 1, rows[i][c]);
    }
    grid.EndUpdate();
}

} // namespace segtable
