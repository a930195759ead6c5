// The road's station, coordinate and elevation queries. Failures are results (0, -1, NoValue,
// false), never exceptions; reference arguments keep what they held unless stated.

#include <algorithm>
#include <cmath>
#include <limits>

#include "LookupCache.h"
#include "Numeric.h"
#include "PlanIndex.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace roadcore {

namespace {

// An offset a query sets out or takes heights at: a finite number within a road's coordinates
// (an offset of 1e308, or the NoValue answer passed back in, sets out no point).
bool UsableOffset(double off) {
    return std::fabs(off) <= MaxRoadCoord; // false for a NaN too
}

// The point at station sta from element k, which the look-up chose, computed by `points` (made
// for element k) or, without them, by the element itself. The look-up gives an element every station within TolBoundary of its end, and
// the element answers only on its own stations: a station a hair past a joint that k refuses
// lies on the next element, which answers instead. Returns the element that answered, or -1
// (the outputs then hold what k left in them).
inline int PointFrom(const TRoad& road, const TElementPoints* points, int k, double sta, double& E, double& N,
                     double& dir) {
    if ((points ? points->At(sta, E, N, dir) : road.HSeg[k]->CalcStaCoord(sta, E, N, dir)) >= 1) return k;
    const int j = k + 1;
    if (j >= road.nH) return -1;
    THSegment* next = road.HSeg[j];
    double e, n, d;
    // A station in the step of the stations at the joint after k (the look-up gives it to k):
    // the joint, where k ends.
    if (InJointStep(road.HSeg, road.nH, k, sta)) {
        THSegment* here = road.HSeg[k];
        if (here->CalcStaCoord(here->StaE, e, n, d) < 1) return -1;
        E = e;
        N = n;
        dir = d;
        return k;
    }
    if (!(next->StaS <= sta && sta <= next->StaE)) return -1;
    if (next->CalcStaCoord(sta, e, n, d) < 1) return -1;
    E = e;
    N = n;
    dir = d;
    return j;
}

} // namespace

int TRoad::CalcStaCoord(double sta, double& E, double& N, double& dir, int& seg) {
    if (!Valid || nH <= 0) return 0;
    // Outside the plan's range (no tolerance): nothing is written.
    if (sta < HSeg[0]->StaS || sta > HSeg[nH - 1]->StaE) return 0;
    const int k = TLookupCache::FindH(*this, sta);
    if (k < 0) {
        E = N = dir = 0.0;
        seg = -1;
        return 0;
    }
    const int j = PointFrom(*this, TLookupCache::PointsOf(*this, k), k, sta, E, N, dir);
    seg = j;
    return j >= 0 ? 1 : 0;
}

int TRoad::CalcStaCoord(double sta, double off, double& E, double& N, double& Eo, double& No, double& Z,
                        double& dir) {
    if (!Valid || nH <= 0 || !UsableOffset(off)) return -1;
    if (sta < HSeg[0]->StaS || sta > HSeg[nH - 1]->StaE) return -1;
    const int k = TLookupCache::FindH(*this, sta);
    if (k < 0) return -1;
    const int j = PointFrom(*this, TLookupCache::PointsOf(*this, k), k, sta, E, N, dir);
    if (j < 0) return -1;
    Eo = E + off * std::sin(dir);
    No = N + off * std::cos(dir);
    Z = 0.0;
    if (nV > 0) Z = CalcElev(sta);
    return j;
}

int TRoad::SetOut(double sta, double off, double& E, double& N, double& Eo, double& No, int& seg) {
    if (nH <= 0 || !UsableOffset(off)) return -1;
    const int k = TLookupCache::FindH(*this, sta);
    if (k < 0) return -1;
    double dir = 0.0;
    const int j = PointFrom(*this, TLookupCache::PointsOf(*this, k), k, sta, E, N, dir);
    if (j < 0) return -1;
    No = N + off * std::cos(dir);
    Eo = E + off * std::sin(dir);
    seg = j;
    return 1;
}

double TRoad::CalcStation(double E, double N, double& off, int& seg) {
    if (nH <= 0) return -1.0;
    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    // The nearest element wins; on equal distances the earlier element in the list keeps it
    // (the index asks out of list order). The index leaves out only elements that cannot be as
    // near as an answer already found, so asking the rest by this rule gives the answer of
    // asking every element.
    double best = NoValue, bestOff = 0.0;
    int bestSeg = -1;
    auto consider = [&](int i, double s, double o) {
        if (bestSeg < 0 || std::fabs(o) < std::fabs(bestOff) ||
            (std::fabs(o) == std::fabs(bestOff) && i < bestSeg)) {
            best = s;
            bestOff = o;
            bestSeg = i;
        }
    };
    // A short plan is asked whole: the look-up would cost more than it saves.
    constexpr int ShortPlan = 8;
    bool scanAll = n <= ShortPlan || !std::isfinite(E) || !std::isfinite(N);
    if (!scanAll) {
        TPlanLookup& plan = PlanLookup();
        plan.Index.Search(E, N, plan.LastSeg, [&](int i) {
            double o = 0.0;
            const double s = HSeg[i]->CalcSta(E, N, o);
            if (s == NoValue) return std::numeric_limits<double>::infinity();
            // An offset that is no number compares as no other does: the whole list decides.
            if (std::isnan(o)) scanAll = true;
            consider(i, s, o);
            return std::fabs(o);
        });
        if (!scanAll && bestSeg >= 0) plan.LastSeg = bestSeg;
    }
    if (scanAll) {
        best = NoValue;
        bestSeg = -1;
        for (int i = 0; i < n; ++i) {
            double o = 0.0;
            const double s = HSeg[i]->CalcSta(E, N, o);
            if (s != NoValue) consider(i, s, o);
        }
    }
    if (bestSeg < 0) return NoValue;
    off = bestOff;
    seg = bestSeg;
    return best;
}

double TRoad::Stationing(double E, double N, double& Ef, double& Nf, double& off, int& seg) {
    // Without elements there is no foot point: NoValue rather than CalcStation's -1.0.
    if (nH <= 0) return NoValue;
    const double sta = CalcStation(E, N, off, seg);
    if (sta == NoValue) return NoValue;
    double dir = 0.0;
    if (HSeg[seg]->CalcStaCoord(sta, Ef, Nf, dir) >= 1) return sta;
    return NoValue;
}

double TRoad::CalcElev(double sta) {
    if (nV <= 0) return NoValue;
    return ElevOfHolder(GetSegIndexV(sta), sta);
}

double TRoad::CalcElev(double sta, double off) {
    if (!UsableOffset(off)) return NoValue;
    const double z = CalcElev(sta);
    if (z == NoValue) return NoValue;
    // Offsets within single-precision epsilon of the centre line take no cross slope.
    if (std::fabs(off) <= SingleEps || nXL + nXR < 1) return z;
    const double dz = CalcXSlopeElev(sta, off);
    if (dz == NoValue) return NoValue;
    return z + dz;
}

double TRoad::CalcStaByOffset(double sta, double dist) {
    const int k = GetSegIndex(sta);
    if (k < 0) return NoValue;
    double s = sta + dist;
    const THSegment* e = HSeg[k];
    if (e->StaS <= s && s <= e->StaE) return s;
    if (s > e->StaE) {
        // Forward across every break: the part beyond element j - 1's end continues from
        // element j's start.
        for (int j = k + 1; j < nH; ++j) {
            s = s - HSeg[j - 1]->StaE + HSeg[j]->StaS;
            if (HSeg[j]->StaS <= s && s <= HSeg[j]->StaE) return s;
        }
        return NoValue;
    }
    for (int j = k - 1; j >= 0; --j) {
        s = s - HSeg[j + 1]->StaS + HSeg[j]->StaE;
        if (HSeg[j]->StaS <= s && s <= HSeg[j]->StaE) return s;
    }
    return NoValue;
}

bool TRoad::CalcVStation(double sta, double elev, double& sta2, double& dist) {
    if (nV <= 0) return false;
    for (int i = 0; i < nV; ++i) {
        double s2 = 0.0, d = 0.0;
        if (!VSeg[i]->CalcVSta(sta, elev, s2, d)) continue;
        dist = d;
        sta2 = CalcStaByOffset(sta, s2 - sta);
        return sta2 != NoValue;
    }
    return false;
}

bool TRoad::CalcHSta(double sta, double dist, double& sta2, double& dz) {
    for (int i = 0; i < nV; ++i) {
        TVSegment* v = VSeg[i];
        if (!(v->StaStart <= sta && sta <= v->StaEnd)) continue;
        double s2 = 0.0, h = 0.0;
        if (!v->CalcHSta(sta, dist, s2, h)) continue;
        dz = h;
        sta2 = CalcStaByOffset(sta, s2 - sta);
        return sta2 != NoValue;
    }
    return false;
}

} // namespace roadcore
