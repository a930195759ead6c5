#include "StationTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace statable {

namespace {

// The remainder of a kilometre or a chain printed with a C format of 0 to 4 decimals; the
// fallback decimals for any other count differ per notation.
QString FixedText(double value, int decimals, int fallback) {
    if (decimals < 0 || decimals > 4) decimals = fallback;
    return QString::asprintf("%.*f", decimals, value);
}

// The digit counts of a number pattern of zeros with an optional point ("0.0000": 1, 4); false
// for any other pattern.
bool PatternDigits(const QString& pattern, int& intDigits, int& decimals) {
    intDigits = decimals = 0;
    bool point = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('0'))
            (point ? decimals : intDigits)++;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return true;
}

bool IsCircular(const QString& keyword) {
    return keyword == QLatin1String("Circle") || keyword == QLatin1String("CircleCS");
}

// The station list while it is built: ordered, so that the nearest listed stations of a new
// one are its neighbours (a list of 50,000 stations is not searched or shifted linearly).
using TStationSet = std::set<double>;

// Adds sta unless a listed station is the same.
void AddStation(TStationSet& list, double sta) {
    const auto pos = list.lower_bound(sta);
    if (pos != list.end() && SameListedStation(*pos, sta)) return;
    if (pos != list.begin() && SameListedStation(*std::prev(pos), sta)) return;
    list.insert(pos, sta);
}

// The value as it reads back from its text with 0 to 4 decimals.
double RoundToPrinted(double value, int decimals) {
    char text[FixedTextCapacity(1, 4)];
    const char* end = FormatFixed(text, text + sizeof text, value, 1, decimals);
    double printed = value;
    if (!end || std::from_chars(text, end, printed).ec != std::errc()) return value;
    return printed;
}

} // namespace

bool SameListedStation(double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    const double slack = StationDifferenceUlps * std::numeric_limits<double>::epsilon() * scale;
    return std::fabs(a - b) < StationListTolerance - slack;
}

QString FormatSta(int decimals, int style, double x) {
    // The station is first rounded to the decimals it is printed with, so that the kilometre or
    // chain and the remainder are those of the printed station: 279.99999 in chains is "No.14",
    // never "No.13+20.000", and a station reads as the same number as an edit shows it.
    switch (style) {
    case 0: {
        const int places = decimals >= 0 && decimals <= 3 ? decimals : 4;
        x = RoundToPrinted(x, places);
        // + 0.0 turns a negative zero into zero: -500 is "0K-500.000", not "-0K-500.000".
        double k = std::trunc(x / 1000.0) + 0.0;
        double r = std::fabs(x - 1000.0 * k);
        if (std::fabs(r - 1000.0) < StationListTolerance) {
            r = 0.0;
            k += x >= 0 ? 1.0 : -1.0;
        }
        // k is a whole number: its fixed text has no rounding to decide.
        char text[FixedTextCapacity(3, 4) + 340];
        char* const end = text + sizeof text;
        char* p = std::to_chars(text, end, k, std::chars_format::fixed, 0).ptr;
        *p++ = 'K';
        *p++ = x >= 0 ? '+' : '-';
        p = FormatFixed(p, end, r, 3, places);
        return QString::fromLatin1(text, p - text);
    }
    case 1:
    case 2: {
        const int places = decimals >= 0 && decimals <= 4 ? decimals : 2;
        x = RoundToPrinted(x, places);
        const double n = std::trunc(x / ChainLength) + 0.0;
        const double r = std::fabs(x - ChainLength * n);
        const QString chain = QStringLiteral("No.") + QString::asprintf("%.0f", n);
        if (r < StationListTolerance) return chain;
        const QString rest = (x >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + FixedText(r, places, 2);
        return style == 1 ? chain + rest : rest;
    }
    default:
        return FixedText(x, decimals, 3);
    }
}

double ListedStation(double station) {
    return RoundToPrinted(station, 4);
}

int StrToIntStrict(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.").arg(text));
    return value;
}

int CollectStations(roadcore::TRoad* road, int c, std::vector<double>& out, double s0, double s1, double v,
                    const std::function<void(long long listed)>& progress) {
    out.clear();
    if (!road || !road->Valid) return 0;
    const int n = std::min<int>(road->nH, static_cast<int>(road->HSeg.size()));
    if (n < 1) return 0;
    TStationSet list;
    for (int i = 0; i < n; ++i)
        for (double sta : {road->HSeg[i]->StaS, road->HSeg[i]->StaE})
            if (s0 - StationListTolerance <= sta && sta <= s1 + StationListTolerance) AddStation(list, sta);
    const double first = road->HSeg[0]->StaS;
    const double L = road->HSeg[n - 1]->StaE;
    auto onElement = [&](double sta) { return road->GetSegIndex(sta) >= 0; };
    constexpr unsigned ProgressSteps = 4096; // walk steps between two progress reports
    unsigned steps = 0;
    auto step = [&] {
        if (progress && ++steps % ProgressSteps == 0) progress(static_cast<long long>(list.size()));
    };

    if (c >= 1) {
        // The walk starts at the last multiple of c before s0. A start far before the plan would
        // only walk over stations that no element holds: the walk then starts just before the
        // plan's first station (multiples of c stay exact, so the stations are the same).
        const double from = std::max(s0, first - 2.0 * c);
        double t = (std::trunc(from / c) - 1.0) * c;
        while (t < L) {
            const double next = t + c;
            if (next == t) break; // beyond the precision of a double: no further station
            t = next;
            step();
            if (!(t > s0)) continue;
            if (t >= s1) break;
            if (onElement(t)) AddStation(list, t);
        }
    }
    for (double sta : {s0, s1})
        if (onElement(sta)) AddStation(list, sta);
    if (v >= StationListTolerance) {
        // Stations s0 + k v, each computed from its start: added up, the rounding of each step
        // drifts, and at an interval of the tolerance half the stations fell within it of the one
        // before. Steps that end before the plan's first station list nothing; a start far before
        // it jumps to the last such step first, which is then the start.
        const double skip = std::floor((first - s0) / v) - 1.0;
        const double from = skip > 1.0 ? s0 + skip * v : s0;
        double t = from, k = 0.0;
        while (t < L) {
            k += 1.0;
            const double next = from + k * v;
            if (next == t) break; // the interval is below the precision of the station
            t = next;
            step();
            if (!(t >= s0 - StationListTolerance)) continue;
            if (t > s1 + StationListTolerance) break;
            if (onElement(t)) AddStation(list, t);
        }
    }
    out.assign(list.begin(), list.end());
    return static_cast<int>(out.size());
}

QString KeyPointLabel(const QString& before, const QString& after, const std::function<int()>& transTypeOfRow,
                      const std::function<int()>& transTypeBeforeNext,
                      const std::function<int()>& transTypeOfNext) {
    const bool afterCircular = IsCircular(after);
    if (IsCircular(before)) {
        if (after == QLatin1String("Clothoid") || after == QLatin1String("ClothoidCS"))
            return QStringLiteral("EC/BTC");
        if (after == QLatin1String("ClothoidPart"))
            return transTypeOfRow() == 1 ? QStringLiteral("EC/KA") : QStringLiteral("EC/KE");
        if (after == QLatin1String("Cubic") || after == QLatin1String("CubicCS"))
            return QStringLiteral("CP/SP");
        if (after == QLatin1String("ClothoidSub")) return QStringLiteral("EC/BCC");
        if (after == QLatin1String("Sine")) return QStringLiteral("EC");
        return QString();
    }
    // The end of a transition: its label, with the start of a following circle appended.
    struct TEnd {
        const char* Before;
        const char* Label;
        const char* CircleSuffix;
    };
    static const TEnd ends[] = {{"Clothoid", "ETC", "/BC"},    {"Cubic", "PS", "/PC"},
                                {"ClothoidSub", "ECC", "/BC"}, {"Sine", "ETC", "/BC"},
                                {"CubicCS", "PS", "/PCC"},     {"ClothoidCS", "ETC", "/BC"}};
    for (const TEnd& e : ends)
        if (before == QLatin1String(e.Before))
            return QLatin1String(e.Label) +
                   (afterCircular ? QLatin1String(e.CircleSuffix) : QLatin1String(""));
    if (before == QLatin1String("ClothoidPart"))
        return (transTypeBeforeNext() == 1 ? QStringLiteral("KE") : QStringLiteral("KA")) +
               (afterCircular ? QStringLiteral("/BC") : QString());
    if (before == QLatin1String("Line") || before == QLatin1String("LineCS")) {
        if (after == QLatin1String("Clothoid") || after == QLatin1String("Sine") ||
            after == QLatin1String("ClothoidCS"))
            return QStringLiteral("BTC");
        if (after == QLatin1String("ClothoidPart"))
            return transTypeOfNext() == 1 ? QStringLiteral("KA") : QStringLiteral("KE");
        if (after == QLatin1String("Cubic") || after == QLatin1String("CubicCS")) return QStringLiteral("SP");
        if (after == QLatin1String("ClothoidSub")) return QStringLiteral("BCC");
    }
    return QString();
}

namespace {

// The listed stations without any that is the same as the one kept before it, in one pass.
std::vector<double> ListedRows(const std::vector<double>& listed) {
    std::vector<double> stations;
    stations.reserve(listed.size());
    for (const double sta : listed)
        if (stations.empty() || !SameListedStation(stations.back(), sta)) stations.push_back(sta);
    return stations;
}

// The key-point labels of the rows (empty where none), from the element of each row (-1: none).
// A label that needs the element of a row that has none, or of no element, ends the labelling:
// error then holds what to throw, and the labels found before it stay.
std::vector<QString> KeyPointLabels(const roadcore::TRoad& road, int nH, const std::vector<int>& element,
                                    const std::vector<QString>& typeNames, std::exception_ptr& error) {
    const int n = static_cast<int>(element.size());
    std::vector<QString> labels(element.size());
    auto elementOf = [&](int row) {
        if (row >= n || element[static_cast<std::size_t>(row)] < 0)
            throw Exception(QStringLiteral("%1 번째 줄의 스테이션에는 선형 요소가 없어 주요점을 정할 수 "
                                           "없습니다.").arg(row + 1));
        return element[static_cast<std::size_t>(row)];
    };
    auto transTypeOf = [&](int k) {
        if (k < 0 || k >= nH)
            throw Exception(QStringLiteral("선형 요소 %1 번이 없어 주요점을 정할 수 없습니다.").arg(k + 1));
        return static_cast<int>(road.HSeg[static_cast<std::size_t>(k)]->TransType);
    };
    auto typeOf = [&](int row) {
        const int k = element[static_cast<std::size_t>(row)];
        return k < 0 ? QString() : typeNames[static_cast<std::size_t>(k)];
    };
    try {
        // The last row before a change of kind gets the label of that change.
        for (int i = 1; i < n; ++i) {
            const QString before = typeOf(i - 1), after = typeOf(i);
            if (before == after) continue;
            labels[static_cast<std::size_t>(i - 1)] = KeyPointLabel(
                before, after, [&] { return transTypeOf(elementOf(i)); },
                [&] { return transTypeOf(elementOf(i + 1) - 1); },
                [&] { return transTypeOf(elementOf(i + 1)); });
        }
    } catch (...) {
        error = std::current_exception();
    }
    return labels;
}

// The centre-line point of a row, its edges (a side of width 0 or less has none) and their
// elevations, each only where the road gives it (nothing off the plan).
struct TRowPoints {
    std::optional<double> N, E, Z, LN, LE, LZ, RN, RE, RZ;
};

// An elevation, or none.
std::optional<double> Elevation(double z) {
    if (z == roadcore::NoValue) return std::nullopt;
    return z;
}

TRowPoints RowPoints(roadcore::TRoad& road, double x, double wL, double wR) {
    TRowPoints p;
    double E = 0.0, N = 0.0, a = 0.0;
    int seg = -1;
    if (road.CalcStaCoord(x, E, N, a, seg) < 1) return p;
    p.N = N;
    p.E = E;
    p.Z = Elevation(road.CalcElev(x));
    if (wL > 0) {
        p.LN = N - std::cos(a) * wL;
        p.LE = E - std::sin(a) * wL;
        p.LZ = Elevation(road.CalcElev(x, -wL));
    }
    if (wR > 0) {
        p.RN = N + std::cos(a) * wR;
        p.RE = E + std::sin(a) * wR;
        p.RZ = Elevation(road.CalcElev(x, wR));
    }
    return p;
}

} // namespace

void CalcStationRows(roadcore::TRoad& road, platform::TAdvStringGrid& g, platform::TAdvStringGrid& g2,
                     const std::vector<double>& listed, int style, double wL, double wR,
                     const QString& numFormat, const std::function<void(int done, int total)>& progress) {
    constexpr int ProgressRows = 1024; // rows between two progress reports
    const int nH = std::min<int>(road.nH, static_cast<int>(road.HSeg.size()));
    if (nH < 1) return;

    g.BeginUpdate();
    g2.BeginUpdate();
    struct TEndUpdate {
        platform::TAdvStringGrid &A, &B;
        ~TEndUpdate() {
            A.EndUpdate();
            B.EndUpdate();
        }
    } endUpdate{g, g2};

    const std::vector<double> stations = ListedRows(listed);
    // One row a station and the empty last row: rows dropped go at once.
    for (platform::TAdvStringGrid* grid : {&g, &g2})
        if (grid->RowCount() != static_cast<int>(stations.size()) + 2)
            grid->SetRowCount(static_cast<int>(stations.size()) + 2);
    g.SetColCount(StaColCount);
    // Coordinates and elevations are kept as numbers and shown with the number pattern.
    int intDigits = 0, decimals = 0;
    if (!PatternDigits(numFormat, intDigits, decimals)) FormatFloat(numFormat, 0.0); // throws

    // The station each row is computed at: a row at or beyond either end of the plan just inside
    // it, so that the query lands on the end element.
    const double first = road.HSeg[0]->StaS;
    const double lastEnd = road.HSeg[nH - 1]->StaE;
    auto computedAt = [&](double sta) {
        if (sta <= first) return first + EndStationInset;
        if (sta >= lastEnd) return lastEnd - EndStationInset;
        return sta;
    };
    const std::size_t n = stations.size();
    std::vector<int> element(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int k = road.GetSegIndex(computedAt(stations[i]));
        element[i] = k < nH ? k : -1;
    }
    std::vector<QString> typeNames(static_cast<std::size_t>(nH));
    for (int k = 0; k < nH; ++k)
        typeNames[static_cast<std::size_t>(k)] = QString::fromLatin1(road.HSeg[static_cast<std::size_t>(k)]->TypeName);
    std::exception_ptr labelError;
    const std::vector<QString> labels = KeyPointLabels(road, nH, element, typeNames, labelError);

    for (std::size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i) + 1;
        if (progress && row % ProgressRows == 1) progress(row - 1, g.RowCount() - 2);
        // The row is labelled with the station it stands for, its number column with the one it
        // is computed at.
        const double sta = stations[i], x = computedAt(sta);
        g.SetCells(colSta, row, FormatSta(3, style, sta));
        g2.SetCellNumber(col2Sta, row, ListedStation(x), 1, 4);
        const int k = element[i];
        if (k < 0) continue;
        // A table whose labelling failed shows the element keywords alone.
        const QString& label = labels[i];
        g.SetCells(colType, row, label.isEmpty() || labelError ? typeNames[static_cast<std::size_t>(k)] : label);
        g2.SetCells(col2Index, row, QString::number(k));
        if (!label.isEmpty()) g2.SetCells(col2Label, row, label);
        const TRowPoints p = RowPoints(road, x, wL, wR);
        const std::pair<int, const std::optional<double>&> cells[] = {
            {colN, p.N},   {colE, p.E},   {colZ, p.Z},   {colLN, p.LN}, {colLE, p.LE},
            {colLZ, p.LZ}, {colRN, p.RN}, {colRE, p.RE}, {colRZ, p.RZ}};
        for (const auto& [col, value] : cells)
            if (value) g.SetCellNumber(col, row, *value, intDigits, decimals);
    }
    if (labelError) std::rethrow_exception(labelError);
}

QString StationTableText(const platform::TAdvStringGrid& g) {
    std::vector<int> cols;
    for (int c = 0; c < g.ColCount(); ++c)
        if (!g.Cells(c, 0).isEmpty() && !g.IsHiddenColumn(c)) cols.push_back(c);
    QString out;
    out.reserve(g.RowCount() * 16 * static_cast<int>(cols.size() + 1));
    for (int r = 0; r < g.RowCount(); ++r) {
        if (!g.Cells(0, r).isEmpty()) {
            for (std::size_t k = 0; k < cols.size(); ++k) {
                if (k > 0) out += QLatin1Char(',');
                out += g.Cells(cols[k], r);
            }
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

} // namespace statable
