// The reference of a concentric-circle alignment: the reference grid, the arc list and the
// reference search.

#include "CSReference.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PassGeometry.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"
#include "roadcore/TScratchRoad.h"

namespace csref {

namespace {

using platform::CellEmpty;
using platform::CellFilled;
using platform::TBlanks;

const QChar Comma = QLatin1Char(',');
// m: a straight shorter than this between the reference's points is not laid.
constexpr double MinStraight = 0.001;

enum TArcCol { colName = 0, colN = 1, colE = 2, colR = 3 };

void Warn(const QString& text) {
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST);
}

ipcalc::TIPPoint PointOf(const tagIP& ip) {
    return {ip.E, ip.N};
}

// The first row whose name, N or E is empty by rule while a row below it has a cell filled: the
// rows below would be left out of the reference without a word. 0 when there is none.
int RowBeforeFilledRows(const platform::TAdvStringGrid& grid, TBlanks rule) {
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!CellEmpty(grid.Cells(colName, r), rule) && !CellEmpty(grid.Cells(colN, r), rule) &&
            !CellEmpty(grid.Cells(colE, r), rule))
            continue;
        for (int below = r + 1; below < grid.RowCount(); ++below)
            for (int c = colName; c <= colR; ++c)
                if (CellFilled(grid.Cells(c, below))) return r;
        return 0;
    }
    return 0;
}

} // namespace

QString RowMessage(int row) {
    return QStringLiteral("동심원 IP %1 번째 줄의 데이터를 확인하시오").arg(row);
}

int ReadArcGridRecords(const platform::TAdvStringGrid& grid, TIPList& list) {
    if (const int gap = RowBeforeFilledRows(grid, TBlanks::One); gap > 0) {
        Warn(RowMessage(gap));
        return -1;
    }
    int bpRow = -1, epRow = -1;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString name = grid.Cells(colName, r);
        if (!CellFilled(name) || !CellFilled(grid.Cells(colN, r)) || !CellFilled(grid.Cells(colE, r))) break;
        if (name == QLatin1String("BP")) bpRow = r;
        if (name == QLatin1String("EP")) epRow = r;
    }
    if (!(0 < bpRow && bpRow < epRow)) {
        Warn(QStringLiteral("BP/EP 데이터에 이상이 있습니다."));
        return -1;
    }
    TIPList read;
    for (int r = bpRow; r <= epRow; ++r) {
        tagIP ip;
        ip.Name = grid.Cells(colName, r);
        const bool arc = CellFilled(grid.Cells(colR, r));
        ip.TypeText = IPTypeText(arc ? TIPCurve::Arc : TIPCurve::Line);
        try {
            ip.N = StrToFloat(grid.Cells(colN, r));
            ip.E = StrToFloat(grid.Cells(colE, r));
            if (arc) ip.R = StrToFloat(grid.Cells(colR, r));
        } catch (const EConvertError&) {
            Warn(QString::number(r) + QStringLiteral(" 번째 데이터에 이상이 있습니다."));
            return -1;
        }
        read.push_back(ip);
    }
    list.insert(list.end(), read.begin(), read.end());
    return static_cast<int>(read.size());
}

int ArcListLines(const platform::TAdvStringGrid& grid, const QString& startStationText, QStringList& lines) {
    lines.clear();
    if (const int gap = RowBeforeFilledRows(grid, TBlanks::Two); gap > 0) return gap;
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString name = grid.Cells(colName, r), n = grid.Cells(colN, r), e = grid.Cells(colE, r);
        if (CellEmpty(name, TBlanks::Two) || CellEmpty(n, TBlanks::Two) || CellEmpty(e, TBlanks::Two)) break;
        const QString radius = grid.Cells(colR, r);
        // A comma would split a field when the list is read back, and the road keeps a line of
        // at most TAddStr::Size - 1 bytes: either would give another circle than the one typed.
        for (const QString& cell : {name, n, e, radius})
            if (cell.contains(Comma)) return r;
        QString line = name + Comma + n + Comma + e;
        if (CellFilled(radius, TBlanks::Two)) line += Comma + radius;
        std::string cp949;
        if (!platform::Utf8ToCp949(line.toStdString(), cp949) ||
            cp949.size() >= static_cast<std::size_t>(roadcore::TAddStr::Size))
            return r;
        rows << line;
    }
    if (!rows.isEmpty())
        lines = QStringList{QStringLiteral("CS"), startStationText, QString::number(rows.size())} + rows;
    return 0;
}

void WriteArcList(roadcore::TRoad& road, const QStringList& lines) {
    std::vector<std::string> encoded;
    for (const QString& line : lines) {
        std::string cp949;
        if (!platform::Utf8ToCp949(line.toStdString(), cp949))
            throw Exception(QStringLiteral("'%1' cannot be written in code page 949").arg(line));
        encoded.push_back(std::move(cp949));
    }
    road.ClearCSArcList();
    for (const std::string& line : encoded)
        road.AddCSArcList(line.c_str());
}

QStringList ReadArcList(const roadcore::TRoad& road) {
    QStringList lines;
    for (const roadcore::TAddStr& line : road.CSArcList) {
        const std::string_view cp949(line.Text, ::strnlen(line.Text, roadcore::TAddStr::Size));
        std::string utf8;
        // A line that is not valid CP949 is shown byte for byte as Latin-1 rather than lost.
        lines << (platform::Cp949ToUtf8(cp949, utf8)
                      ? QString::fromStdString(utf8)
                      : QString::fromLatin1(cp949.data(), qsizetype(cp949.size())));
    }
    return lines;
}

bool FillArcGrid(platform::TAdvStringGrid& grid, QString& startStationText, const QStringList& lines) {
    if (lines.size() < 3) return false;
    grid.BeginUpdate();
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QString());
    startStationText = lines[1];
    // The count line comes from a file and may be wrong (0, negative, no number, too small or
    // too large): the grid gets a row for every IP line that is there, so that the next apply
    // writes the whole list back.
    const int ipLines = static_cast<int>(lines.size()) - 3;
    grid.SetRowCount(std::max(ipLines, 1) + 1);
    for (int k = 3; k < lines.size(); ++k) {
        const QStringList parts = lines[k].split(Comma);
        if (parts.size() < 3) break;
        const int row = k - 2;
        for (int c = 0; c < 4 && c < parts.size(); ++c)
            grid.SetCells(c, row, parts[c]);
    }
    grid.EndUpdate();
    return true;
}

QString ReferenceAt(const TIPList& list, double startSta, double sta) {
    const int count = static_cast<int>(list.size());
    if (count < 2) return {};
    const roadcore::TScratchRoad road = roadcore::ScratchRoad();
    if (!road) return {};
    // Each circle laid, as (element index, index of the IP record that laid it).
    std::vector<std::pair<int, int>> circles;
    double s = startSta;
    ipcalc::TIPPoint p = PointOf(list[0]);
    // A straight too short for the road to take is left out; one the road refuses otherwise
    // leaves no reference to lay.
    bool refused = false;
    auto straight = [&](ipcalc::TIPPoint from, ipcalc::TIPPoint to) {
        const double d = ipcalc::Dist(from, to);
        if (!road->AddLine(s, from.E, from.N, s + d, to.E, to.N, -1) && d > MinStraight) refused = true;
        s += d;
    };
    for (int i = 1; i <= count - 2; ++i) {
        const ipcalc::TIPPoint b = PointOf(list[i - 1]), ip = PointOf(list[i]), f = PointOf(list[i + 1]);
        if (IPTypeOf(list[i].TypeText) == TIPCurve::Arc) {
            ipcalc::TSimpleCurve curve;
            if (!ipcalc::CalcSimpleCurveAtIP(b, ip, f, list[i].R, curve)) return {};
            if (ipcalc::Dist(p, curve.BC) > MinStraight) straight(p, curve.BC);
            // The road's radius turns right when positive; dir > 0 is a left turn.
            const double radius = curve.Dir > 0 ? -std::fabs(list[i].R) : std::fabs(list[i].R);
            if (road->AddCircle(s, curve.BC.E, curve.BC.N, s + curve.CL, curve.EC.E, curve.EC.N, radius, -1))
                circles.emplace_back(road->nH - 1, i);
            s += curve.CL;
            p = curve.EC;
            if (i == count - 2 && ipcalc::Dist(curve.EC, f) > MinStraight) straight(curve.EC, f);
        } else {
            straight(p, ip);
            p = ip;
            if (i == count - 2) straight(ip, f);
        }
    }
    if (refused) return {};
    // The circle whose middle station is nearest to sta; the earlier one on a tie.
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int k = 0; k < static_cast<int>(circles.size()); ++k) {
        const roadcore::THSegment& c = *road->HSeg[circles[k].first];
        const double d = std::fabs((c.StaS + c.StaE) / 2.0 - sta);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    if (best < 0) return {};
    const roadcore::THSegment& c = *road->HSeg[circles[best].first];
    const tagIP& ref = list[circles[best].second];
    QStringList values;
    for (double v : {c.Radius, c.StaS, c.X1, c.Y1, c.StaE, c.X2, c.Y2, ref.N, ref.E})
        values << FormatFloat(QStringLiteral("0.000000"), v);
    return values.join(Comma);
}

} // namespace csref
