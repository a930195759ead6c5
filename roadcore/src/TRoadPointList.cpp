// The road's point lists for the drawings: plan points (TmpStaPnt), profile vertices
// (TmpPolyVtx) and the single plan point CurStaPnt.
//
// Interior stations are the multiples of the interval counted from station 0. They are computed
// as k * interval from an integer k (never by adding the interval up), so they do not drift, the
// walk always advances, and a negative start station rounds down (floor) to its multiple: a
// vertical curve from -35 to -20 with interval 20 gets its middle vertex.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <strings.h>

#include "ElementPoints.h"
#include "LookupCache.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLineCS.h"
#include "roadcore/TRoad.h"

namespace roadcore {

namespace {

// The interval is the user's station-interval setting: one that would never advance a walk
// (0, negative, not finite) is taken as 1 m.
double ListInterval(double interval) {
    return std::isfinite(interval) && interval > 0.0 ? interval : 1.0;
}

// Index of the multiple of interval at or below sta (floor), as a double so that far stations do
// not overflow an integer.
double MultipleIndexBelow(double sta, double interval) {
    return std::floor(sta / interval);
}

// The interval of a plan listing over `stations` metres of stationing: at least a millimetre, and
// long enough that the listing passes no more than MaxListedPoints interior stations.
double PlanListInterval(double interval, double stations) {
    interval = std::max(ListInterval(interval), MinListInterval);
    const double least = stations / MaxListedPoints;
    return least > interval ? least : interval;
}

// An elevation query's NoValue is listed as 0.
double ListedElev(double z) {
    return std::fabs(z - NoValue) < TolSameStation ? 0.0 : z;
}

// A listed point on the centre line (offset 0) at station sta of element seg, with the profile
// elevation z as the listings give it.
TStaPnt ListedPoint(double E, double N, double z, double dir, double sta, int seg, THKind kind) {
    TStaPnt p;
    p.PtN = N;
    p.PtE = E;
    p.PtZ = ListedElev(z);
    p.PtDir = dir;
    p.PtSta = sta;
    p.PtOff = 0.0;
    p.SegIndex = seg;
    p.SegKind = static_cast<int>(kind);
    return p;
}

constexpr int CurveMiddleCode = 10001; // 1 (a curve) + 10000: the middle station of a curve

// The point of a concentric element's underlying plain curve, without its reference.
int ConcentricStaCoord0(THSegment* seg, double sta, double& E, double& N, double& dir) {
    if (auto* s = dynamic_cast<THCubicCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THClothoidCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THLineCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THCircleCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    return 0; // a concentric keyword on an element of another class: no own computation
}

} // namespace

int TRoad::GetVtxH(double interval) {
    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    double stations = 0.0;
    for (int j = 0; j < n; ++j)
        stations += std::fabs(HSeg[j]->StaE - HSeg[j]->StaS);
    interval = PlanListInterval(interval, stations);
    return ListPlanPoints([interval](int) { return interval; });
}

namespace {

std::function<double(int)> IntervalsOf(const std::vector<double>& intervals) {
    return [&intervals](int j) {
        const double interval = static_cast<std::size_t>(j) < intervals.size() ? intervals[j] : 1.0;
        return std::max(ListInterval(interval), MinListInterval);
    };
}

} // namespace

int TRoad::GetVtxH(const std::vector<double>& intervals) {
    return ListPlanPoints(IntervalsOf(intervals));
}

int TRoad::GetVtxH(const std::vector<double>& intervals, const std::function<void(const TStaPnt&)>& point) {
    return ListPlanPoints(IntervalsOf(intervals), point);
}

int TRoad::ListPlanPoints(const std::function<double(int element)>& intervalOf,
                          const std::function<void(const TStaPnt&)>& point) {
    Valid = true;
    TmpStaPnt.clear();

    // Extra stations: the left cross-slope sections (the right ones are not used).
    std::vector<double> extra;
    extra.reserve(XSlopeL.size());
    for (const CXSlopeSeg* s : XSlopeL)
        extra.push_back(s->Sta);
    // The callers add the sections in ascending order; each element then finds its first one by
    // binary search instead of scanning from the first section (elements times sections).
    const bool extraSorted = std::is_sorted(extra.begin(), extra.end());

    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    double expected = 3.0 * n + static_cast<double>(extra.size());
    for (int j = 0; j < n; ++j)
        expected += std::fabs(HSeg[j]->StaE - HSeg[j]->StaS) / intervalOf(j);
    if (!point && std::isfinite(expected))
        TmpStaPnt.reserve(static_cast<std::size_t>(std::min(expected, 2.0 * MaxListedPoints)));

    double E = 0.0, N = 0.0, dir = 0.0;
    int segOut = -1;
    int vHint = -1;
    double vHeldBefore = 0.0;
    int listed = 0;
    auto addPoint = [&](double sta, int j, THKind kind) {
        double z = NoValue;
        if (nV > 0) {
            z = ElevOfHolder(GetSegIndexVFrom(sta, vHint, vHeldBefore), sta);
        }
        ++listed;
        if (point)
            point(ListedPoint(E, N, z, dir, sta, j, kind));
        else
            TmpStaPnt.push_back(ListedPoint(E, N, z, dir, sta, j, kind));
    };
    const double planFirst = n > 0 ? HSeg[0]->StaS : 0.0;
    const double planLast = n > 0 ? HSeg[n - 1]->StaE : 0.0;

    for (int j = 0; j < n; ++j) {
        THSegment* seg = HSeg[j];
        const THKind kind = HSegKindOf(*seg);
        if (kind == THKind::None) continue;
        const double staS = seg->StaS;
        const double staE = seg->StaE;
        if (HasCS && IsConcentric(kind) && CalcStaCoord(staS + TolSameStation, E, N, dir, segOut) < 1) {
            Valid = false;
            MessageBoxA(nullptr, "동심원 스테이션 계산에 이상이 있습니다.", "선형 오류",
                        MB_OK | MB_TOPMOST | MB_TASKMODAL);
            TmpStaPnt.clear();
            return 0;
        }
        if (CalcStaCoord(staS, E, N, dir, segOut) < 1) continue;
        addPoint(staS, j, kind);
        double last = staS;

        // Interior stations that no earlier element holds are the element's own (the road's
        // look-up gives it), so the element computes them without the look-up.
        const double heldBefore = HeldBefore(j);
        const TElementPoints walk(seg);
        // A station the element refuses goes to the road, which decides what else may answer.
        auto pointAt = [&](double sta) {
            if (sta > heldBefore && sta >= planFirst && sta <= planLast && staS <= sta && sta <= staE &&
                walk.At(sta, E, N, dir) >= 1)
                return true;
            return CalcStaCoord(sta, E, N, dir, segOut) >= 1;
        };

        // Extra stations at or below `last` can never be listed in this element: skip them once.
        std::size_t firstExtra =
            extraSorted ? static_cast<std::size_t>(std::upper_bound(extra.begin(), extra.end(), last) - extra.begin())
                        : 0;
        const double interval = intervalOf(j);
        const double q = MultipleIndexBelow(staS, interval);
        double previous = -std::numeric_limits<double>::infinity();
        // The interval bounds the number of stations: the walk ends at the element's end.
        for (double k = 1.0;; k += 1.0) {
            const double m = (q + k) * interval;
            if (!(m > previous)) break; // far stations: the multiples no longer advance
            previous = m;
            while (firstExtra < extra.size() && extra[firstExtra] <= last)
                ++firstExtra;
            for (std::size_t i = firstExtra; i < extra.size(); ++i) {
                const double W = extra[i];
                if (W > m || W >= staE) break;
                if (last < W && W < m && std::fabs(W - last) >= TolSameStation &&
                    std::fabs(m - W) >= TolSameStation && W > staS && pointAt(W)) {
                    addPoint(W, j, kind);
                    last = W;
                }
            }
            if (m >= staE) break;
            if (m > staS && pointAt(m)) {
                addPoint(m, j, kind);
                last = m;
            }
        }

        // The end point, moved back in small steps until it can be computed; the start point
        // was computed, so the search ends at the start at the latest.
        double e = staE;
        bool found = false;
        for (int step = 0; step < MaxIterations && e >= staS; ++step) {
            if (CalcStaCoord(e, E, N, dir, segOut) >= 1) {
                found = true;
                break;
            }
            e -= TolStationEnd;
        }
        if (found) addPoint(e, j, kind);
    }
    return listed;
}

namespace {

// The walk shared by the two range listings, over the elements that hold staFrom to staTo.
// Interior stations: the multiples of interval (multiples true) or the first point's station
// plus whole intervals. pointAt(sta, j, interior) adds the point when it can be computed.
template <class PointAt>
void WalkRange(TRoad& road, double interval, double staFrom, double staTo, bool multiples, PointAt pointAt) {
    const int n = std::min<int>(road.nH, static_cast<int>(road.HSeg.size()));
    if (n <= 0 || !std::isfinite(staFrom) || !std::isfinite(staTo)) return;
    int c = road.GetSegIndex(staFrom);
    int d = road.GetSegIndex(staTo);
    if (c < 0 && staFrom < road.HSeg[0]->StaS) {
        c = 0;
        staFrom = road.HSeg[0]->StaS;
    }
    if (d < 0 && staTo >= road.HSeg[n - 1]->StaE) {
        d = n - 1;
        staTo = road.HSeg[n - 1]->StaE;
    }
    if (c < 0 || d < 0 || d < c) return;
    double stations = 0.0;
    for (int j = c; j <= d; ++j)
        stations += std::fabs(road.HSeg[j]->StaE - road.HSeg[j]->StaS);
    interval = PlanListInterval(interval, stations);

    for (int j = c; j <= d; ++j) {
        const THSegment* seg = road.HSeg[j];
        if (HSegKindOf(*seg) == THKind::None) continue;
        // The first point; a start beyond staTo lists staTo alone and ends the walk.
        double first = j == c ? staFrom : seg->StaS;
        if (first > staTo) {
            pointAt(staTo, j, false);
            return;
        }
        pointAt(first, j, false);
        const double q = multiples ? MultipleIndexBelow(first, interval) : 0.0;
        double previous = first;
        // The interval bounds the number of stations: the walk ends at the element's end.
        for (double k = 1.0;; k += 1.0) {
            const double g = multiples ? (q + k) * interval : first + k * interval;
            if (g >= seg->StaE || !(g > previous)) break; // the end, or a walk that no longer advances
            if (g > staTo) {
                pointAt(staTo, j, true);
                return;
            }
            pointAt(g, j, true);
            previous = g;
        }
        if (staTo < seg->StaE) {
            pointAt(staTo, j, false);
            return;
        }
        pointAt(seg->StaE, j, false);
    }
}

// A point computed by the element itself: the plain kinds by their CalcStaCoord, the
// concentric kinds by the computation of their underlying plain curve (without the reference).
int ElementStaCoord(THSegment* seg, THKind kind, double sta, double& E, double& N, double& dir) {
    if (IsConcentric(kind)) return ConcentricStaCoord0(seg, sta, E, N, dir);
    return seg->CalcStaCoord(sta, E, N, dir);
}

} // namespace

int TRoad::GetVtxH(double interval, double staFrom, double staTo) {
    if (!Valid) return 0;
    TmpStaPnt.clear();
    // Every point through the road's queries. A station whose point cannot be computed is left
    // out, as the whole-plan listing does, rather than listed with stale values.
    WalkRange(*this, interval, staFrom, staTo, true, [&](double sta, int j, bool) {
        TStaPnt p;
        int segOut = -1;
        if (CalcStaCoord(sta, p.PtE, p.PtN, p.PtDir, segOut) < 1) return;
        p.PtZ = ListedElev(CalcElev(sta));
        p.PtSta = sta;
        p.SegIndex = j;
        p.SegKind = static_cast<int>(HSegKindOf(*HSeg[j]));
        TmpStaPnt.push_back(p);
    });
    return static_cast<int>(TmpStaPnt.size());
}

int TRoad::GetVtxH2(double interval, double staFrom, double staTo) {
    if (!Valid) return 0;
    TmpStaPnt.clear();
    // The interior points come from the element itself; the first and end points and every
    // elevation from the road.
    WalkRange(*this, interval, staFrom, staTo, false, [&](double sta, int j, bool interior) {
        TStaPnt p;
        THSegment* seg = HSeg[j];
        const THKind kind = HSegKindOf(*seg);
        int segOut = -1;
        const int ok = interior ? ElementStaCoord(seg, kind, sta, p.PtE, p.PtN, p.PtDir)
                                : CalcStaCoord(sta, p.PtE, p.PtN, p.PtDir, segOut);
        if (ok < 1) return;
        p.PtZ = ListedElev(CalcElev(sta));
        p.PtSta = sta;
        p.SegIndex = j;
        p.SegKind = static_cast<int>(kind);
        TmpStaPnt.push_back(p);
    });
    return static_cast<int>(TmpStaPnt.size());
}

int TRoad::GetVtxV(double interval) {
    TmpPolyVtx.clear();
    if (nV < 1) return 0;
    interval = ListInterval(interval);
    const int n = std::min<int>(nV, static_cast<int>(VSeg.size()));
    for (int i = 0; i < n; ++i) {
        TVSegment* v = VSeg[i];
        const double curve = strcasecmp(v->TypeName, "Line") == 0 ? 0.0 : 1.0;
        const double index = static_cast<double>(i);
        TmpPolyVtx.push_back({v->StaStart, v->ElevStart, index, curve});
        if (curve != 0.0) {
            const double q = MultipleIndexBelow(v->StaStart, interval);
            const double mid = (v->StaStart + v->StaEnd) / 2.0;
            for (long k = 0; k <= MaxPointListWalk; ++k) {
                const double s = (q + static_cast<double>(k)) * interval;
                const double next = (q + static_cast<double>(k + 1)) * interval;
                if (!(next > s)) break; // far stations: the multiples no longer advance
                if (s < mid && mid < next)
                    TmpPolyVtx.push_back({mid, ListedElev(v->CalcElev(mid)), index, CurveMiddleCode});
                if (next >= v->StaEnd) break;
                TmpPolyVtx.push_back(
                    {next, ListedElev(v->CalcElev(next)), index, next == mid ? CurveMiddleCode : 1.0});
            }
        }
        TmpPolyVtx.push_back({v->StaEnd, v->ElevEnd, index, curve});
    }
    return static_cast<int>(TmpPolyVtx.size());
}

int TRoad::GetStaPnt(double sta) {
    const int k = GetSegIndex(sta);
    if (k < 0) return 0;
    const THKind kind = HSegKindOf(*HSeg[k]);
    if (kind == THKind::None) return 0;
    double E = 0.0, N = 0.0, dir = 0.0;
    // A station in the step of the stations after element k lies at its joint, where k ends.
    const double at = InJointStep(HSeg, nH, k, sta) ? HSeg[k]->StaE : sta;
    if (HSeg[k]->CalcStaCoord(at, E, N, dir) < 1) return 0;
    CurStaPnt = ListedPoint(E, N, CalcElev(sta), dir, sta, k, kind);
    return 1;
}

} // namespace roadcore
