// The comparison of a project file's stored tables with its stored road. The VIP table is read
// against the profile's own polygon (each row has one place in it); the IP table is laid again on
// a scratch road, as the IP page's apply lays it, since its curve groups may touch and their IPs
// then cannot be read off the plan.

#include "TableAgreement.h"

#include <algorithm>
#include <cmath>

#include "IPGeometry.h"
#include "IPGrid.h"
#include "platform/grid/AdvStringGrid.h"
#include "roadcore/Constants.h"
#include "roadcore/TScratchRoad.h"

namespace tableagree {

namespace {

using roadcore::TolConsistency;

struct TVIPPoint {
    double Sta = 0.0, Elev = 0.0, Len = 0.0;
};

bool IsCurve(const roadcore::TVSegment& s) {
    return s.TypeName[0] == 'C';
}

// %: two grades meet without a kink (the VIP page lays a curve's end grade and the grade line
// after it from one figure).
constexpr double SameGradePct = 1e-9;

// The grades at the start and the end of an element (%).
double StartGrade(const roadcore::TVSegment& s) {
    return s.GradePct;
}
double EndGrade(const roadcore::TVSegment& s) {
    return IsCurve(s) ? s.Grade2Pct : s.GradePct;
}

// The VIPs a profile laid from a VIP table was laid from (VerticalTables.h BuildProfileFromVIPs):
// BP, each curve's VIP at its middle with its length, and a VIP with no length at every joint
// where the grade turns without a curve and between any two grade lines (the VIP page lays no
// grade line of no length, so such a VIP may stand at a curve's end or start as well).
std::vector<TVIPPoint> ProfilePolygon(const roadcore::TRoad& profile) {
    std::vector<TVIPPoint> out;
    const auto& v = profile.VSeg;
    if (v.empty()) return out;
    out.push_back({v.front()->StaStart, v.front()->ElevStart, 0.0});
    for (std::size_t k = 0; k < v.size(); ++k) {
        const roadcore::TVSegment& s = *v[k];
        if (k > 0) {
            const roadcore::TVSegment& before = *v[k - 1];
            const bool lines = !IsCurve(before) && !IsCurve(s);
            if (lines || std::fabs(StartGrade(s) - EndGrade(before)) > SameGradePct)
                out.push_back({s.StaStart, s.ElevStart, 0.0});
        }
        if (IsCurve(s)) {
            const double len = s.StaEnd - s.StaStart;
            out.push_back({s.StaStart + len / 2.0, s.ElevStart + s.GradePct / 100.0 * len / 2.0, len});
        }
    }
    out.push_back({v.back()->StaEnd, v.back()->ElevEnd, 0.0});
    return out;
}

QString Metres(double d) {
    return QString::number(d, 'f', 3);
}

} // namespace

QString VIPTableFault(const std::vector<projectfile::TTableRow>& rows, const roadcore::TRoad& profile) {
    const std::vector<TVIPPoint> polygon = ProfilePolygon(profile);
    const auto rowText = [&](std::size_t i) { return QStringLiteral("VIP 표 %1 번째 줄").arg(i + 1); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= polygon.size()) return rowText(i) + QStringLiteral(": 저장된 종단선형에 없는 VIP 입니다.");
        const std::vector<double>& v = rows[i].Values;
        const double len = v[2] == roadcore::NoValue ? 0.0 : v[2];
        const struct {
            const char* What;
            double Off;
        } values[] = {{"측점", v[0] - polygon[i].Sta},
                      {"표고", v[1] - polygon[i].Elev},
                      {"곡선장", len - polygon[i].Len}};
        for (const auto& value : values)
            if (!(std::fabs(value.Off) <= TolConsistency))
                return rowText(i) + QStringLiteral("의 %1 이(가) 저장된 종단선형과 %2 m 다릅니다.")
                                        .arg(QString::fromUtf8(value.What), Metres(std::fabs(value.Off)));
    }
    if (rows.size() < polygon.size())
        return QStringLiteral("VIP 표에 저장된 종단선형의 VIP %1 개 중 %2 개만 있습니다.")
            .arg(polygon.size())
            .arg(rows.size());
    return {};
}

QString IPTableFault(const projectfile::TIPTable& table, const std::vector<QStringList>& cells,
                     roadcore::TRoad& plan, const roadcore::TReadProgress& progress) {
    if (table.Type == ipgrid::ipSubway || cells.empty()) return {};
    // Shares of the work (of IPTableFaultUnits): the table checked and read, the plan laid again,
    // then its points compared.
    constexpr long long Read = 30, Laid = 60;
    const auto reached = [&](long long done) {
        if (progress) progress(done, IPTableFaultUnits);
    };
    platform::TAdvStringGrid grid;
    ipgrid::LayOutIPGrid(grid, table.Type);
    grid.SetRowCount(std::max(grid.RowCount(), static_cast<int>(cells.size()) + 1));
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (int c = 0; c < std::min(grid.ColCount(), static_cast<int>(cells[r].size())); ++c)
            grid.SetCells(c, static_cast<int>(r) + 1, cells[r][c]);
    const QString unlaid = QStringLiteral("IP 표로 저장된 평면선형을 다시 계산할 수 없습니다.");
    int bpRow = -1, epRow = -1;
    TIPList list;
    // The check's and the reading's faults go into the answer: an open shows no message of its own
    // for them.
    QString why;
    const auto unlaidFor = [&](const QString& what) { return what.isEmpty() ? unlaid : unlaid + QLatin1Char('\n') + what; };
    if (ipgrid::CheckIPGrid(grid, true, bpRow, epRow, &why) != 1) return unlaidFor(why);
    // The check rewrites radii as the apply stored them (magnitudes, four decimals): a stored
    // value it changes was not the laid table's.
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (int c = 1; c < std::min(grid.ColCount(), static_cast<int>(cells[r].size())); ++c) {
            const QString& stored = cells[r][c];
            const QString checked = grid.Cells(c, static_cast<int>(r) + 1);
            bool a = false, b = false;
            const double x = stored.toDouble(&a), y = checked.toDouble(&b);
            if (stored == checked || (a && b && x == y)) continue;
            return QStringLiteral("IP 표 %1 번째 줄 %2: %3 %4 은(는) 적용된 표의 값이 아닙니다.")
                .arg(static_cast<int>(r) + 1)
                .arg(cells[r][0], grid.Cells(c, 0), stored);
        }
    if (ipgrid::ReadIPGrid(grid, table.Type, bpRow, epRow, list, &why) <= 0) return unlaidFor(why);
    reached(Read);
    const roadcore::TScratchRoad laid = roadcore::ScratchRoad();
    int state = 0;
    QString message;
    if (ipcalc::CalcHAlignFromIP(*laid, list, table.StartSta, state, message) != 1)
        return unlaidFor(message);
    laid->CalcLength();
    plan.CalcLength();
    reached(Laid);

    // The row of a station: the first IP whose curve group ends past it (the straight before a
    // group follows the IP as well), EP past the last group.
    const auto rowAt = [&](double sta) {
        std::size_t i = 1;
        while (i + 1 < list.size() &&
               list[i].StaBTC + list[i].CL1 + list[i].RL + list[i].CL2 <= sta + TolConsistency)
            ++i;
        return i;
    };
    // off NaN: the stored plan has no point at the station.
    const auto fault = [&](std::size_t i, double off) {
        const QString where =
            QStringLiteral("IP 표 %1 번째 줄 %2: ").arg(bpRow + static_cast<int>(i)).arg(list[i].Name);
        return where + (std::isnan(off)
                            ? QStringLiteral("저장된 평면선형이 그 곳까지 이어지지 않습니다.")
                            : QStringLiteral("저장된 평면선형과 %1 m 다릅니다.").arg(Metres(off)));
    };
    const double startOff = std::fabs(laid->BeginSta - plan.BeginSta);
    if (!(startOff <= TolConsistency)) return fault(0, startOff);
    const std::size_t count = laid->HSeg.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k % roadcore::ReadProgressEvery == 0)
            reached(Laid + static_cast<long long>((IPTableFaultUnits - Laid) * (static_cast<double>(k) / count)));
        roadcore::THSegment& s = *laid->HSeg[k];
        for (const double sta : {s.StaS, (s.StaS + s.StaE) / 2.0, s.StaE}) {
            double E = NAN, N = NAN, e = NAN, n = NAN, dir = 0.0;
            int seg = 0;
            // The start agrees; the end is compared after the points: the stored plan is asked
            // within its own stations.
            const double on = std::clamp(sta, plan.BeginSta, plan.EndSta);
            const bool both =
                s.CalcStaCoord(sta, E, N, dir) == 1 && plan.CalcStaCoord(on, e, n, dir, seg) == 1;
            const double off = both ? std::hypot(e - E, n - N) : NAN;
            if (off <= TolConsistency) continue;
            return fault(k == 0 && sta == s.StaS ? 0 : rowAt(sta), off);
        }
    }
    const double endOff = std::fabs(laid->EndSta - plan.EndSta);
    if (!(endOff <= TolConsistency)) return fault(list.size() - 1, endOff);
    // A radius or parameter a little off moves the road by less than the points show: the
    // elements' own values are compared as well.
    for (std::size_t k = 0; k < std::min(laid->HSeg.size(), plan.HSeg.size()); ++k) {
        const roadcore::THSegment& a = *laid->HSeg[k];
        const roadcore::THSegment& b = *plan.HSeg[k];
        for (const double off : {a.Radius - b.Radius, a.Radius2 - b.Radius2, a.ParamA - b.ParamA})
            if (!(std::fabs(off) <= TolConsistency)) return fault(rowAt(a.StaS), std::fabs(off));
    }
    if (laid->HSeg.size() != plan.HSeg.size())
        return fault(list.size() - 1, std::fabs(laid->EndSta - plan.EndSta));
    return {};
}

} // namespace tableagree
