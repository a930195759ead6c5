// The road object: construction, clearing, adders, the concentric-arc lines, the station list,
// lengths and the element look-ups by station.

#include "roadcore/TRoad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>

#include "ElementGeometry.h"
#include "LookupCache.h"
#include "LookupIndex.h"
#include "Numeric.h"
#include "PlanIndex.h"
#include "platform/win/Cp949.h"
#include "roadcore/Constants.h"
#include "roadcore/RoadValue.h"
#include "roadcore/THCircle.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THClothoidPart.h"
#include "roadcore/THCubic.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLine.h"
#include "roadcore/THLineCS.h"
#include "roadcore/THSine.h"
#include "roadcore/THSubwayClothoid.h"

namespace roadcore {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Conservative interval of the stations that rules "within tol of a or b, or between them"
// can accept, widened to hi when hi is a number; NaN ends take part in nothing.
void RuleBounds(double a, double b, double tol, double& lo, double& hi) {
    lo = Inf;
    hi = -Inf;
    for (double v : {a, b}) {
        if (std::isnan(v)) continue;
        lo = std::min(lo, v - tol - TFirstMatchIndex::Slack(v));
        hi = std::max(hi, v + tol + TFirstMatchIndex::Slack(v));
    }
}

} // namespace

TRoad::TRoad()
    : nH(0), nV(0), nSta(0), CurStaPnt(), AuxValue1(0.0), AuxValue2(0.0), BeginSta(0.0), EndSta(0.0),
      ElevMin(0.0), ElevMax(0.0), LengthH(0.0), LengthV(0.0), StaInterval(20.0), HasCS(false), Valid(true),
      nXL(0), nXR(0), XSlopeMargin(1.0), Lookups(std::make_unique<TLookupCache>()) {}

TRoad::~TRoad() {
    StaList.clear();
    TmpPolyVtx.clear();
    TmpDP4.clear();
    TmpStaPnt.clear();
    CSArcList.clear();
    for (THSegment* s : HSeg)
        delete s;
    for (TVSegment* s : VSeg)
        delete s;
    HSeg.clear();
    VSeg.clear();
    ClearXSlope();
}

TRoad* CreateTRoad() {
    return new TRoad();
}

void DeleteTRoad(TRoad* road) {
    delete road;
}

void TRoad::LookupsChanged() {
    *Lookups = TLookupCache();
}

TRoad::TLookupCache& TRoad::TLookupCache::RebuildH(TRoad& road) {
    TLookupCache& c = *road.Lookups;
    const int nH = road.nH;
    const std::vector<THSegment*>& HSeg = road.HSeg;
    const auto hs = StampOf(nH, HSeg, &THSegment::StaS, &THSegment::StaE);
    const int nh = std::min<int>(std::max(nH, 0), static_cast<int>(HSeg.size()));
    std::vector<double> lo(nh), hi(nh);
    for (int i = 0; i < nh; ++i) {
        const THSegment* s = HSeg[i];
        RuleBounds(s->StaS, s->StaE, TolBoundary, lo[i], hi[i]);
        // The gap rule reaches up to the next element's start (elements 0 to nH - 3), and so
        // does a joint's step of the stations (InJointStep) after any element but the last.
        if ((i < nH - 2 || (i + 1 < nh && HSeg[i + 1]->StaS - s->StaE <= TolConsistency)) && !std::isnan(s->StaS)) {
            const double next = HSeg[i + 1]->StaS;
            if (!std::isnan(next)) {
                lo[i] = std::min(lo[i], s->StaS - TFirstMatchIndex::Slack(s->StaS));
                hi[i] = std::max(hi[i], next + TFirstMatchIndex::Slack(next));
            }
        }
    }
    c.H.Build(lo, hi);
    c.HStamp = hs;
    c.Points.clear(); // sized again for the list as it is now
    c.Plan.Clear();
    return c;
}

TRoad::TLookupCache& TRoad::TLookupCache::ForV(TRoad& road) {
    TLookupCache& c = *road.Lookups;
    const auto vs = StampOf(road.nV, road.VSeg, &TVSegment::StaStart, &TVSegment::StaEnd);
    if (Same(c.VStamp, vs)) return c;
    const int nv = std::min<int>(std::max(road.nV, 0), static_cast<int>(road.VSeg.size()));
    std::vector<double> lo(nv), hi(nv);
    for (int i = 0; i < nv; ++i) {
        RuleBounds(road.VSeg[i]->StaStart, road.VSeg[i]->StaEnd, TolBoundary, lo[i], hi[i]);
        // A joint's step of the stations (InVJointStep) belongs to the element before it.
        if (i + 1 < nv && road.VSeg[i + 1]->StaStart - road.VSeg[i]->StaEnd <= TolConsistency) {
            const double next = road.VSeg[i + 1]->StaStart;
            hi[i] = std::max(hi[i], next + TFirstMatchIndex::Slack(next));
        }
    }
    c.V.Build(lo, hi);
    c.VStamp = vs;
    return c;
}

TRoad::TLookupCache& TRoad::Cache() {
    TLookupCache::ForH(*this);
    return TLookupCache::ForV(*this);
}

// ---------------------------------------------------------------------------------------------
// Clearing

void TRoad::ClearN() {
    for (THSegment* s : HSeg)
        delete s;
    HSeg.clear();
    nH = 0;
    HasCS = false;
    Valid = true;
    LookupsChanged();
}

void TRoad::ClearVN() {
    for (TVSegment* s : VSeg)
        delete s;
    VSeg.clear();
    nV = 0;
    LookupsChanged();
}

void TRoad::ClearTmpPolyVtx() {
    TmpPolyVtx.clear();
}
void TRoad::ClearTmpDP4() {
    TmpDP4.clear();
}
void TRoad::ClearTmpStaPnt() {
    TmpStaPnt.clear();
}
void TRoad::ClearCSArcList() {
    CSArcList.clear();
}
void TRoad::ClearVector(std::vector<TPolyVertex>& list) {
    list.clear();
}
void TRoad::ClearVector(std::vector<DP4>& list) {
    list.clear();
}
void TRoad::ClearVector(std::vector<TStaPnt>& list) {
    list.clear();
}

// ---------------------------------------------------------------------------------------------
// Concentric-arc lines

void TRoad::AddCSArcList(const char* line) {
    if (line == nullptr) return;
    const std::string_view text(line);
    // Longer lines are cut to the field, never in the middle of a two-byte character.
    const std::size_t n = platform::Cp949FitLength(text, TAddStr::Size - 1);
    TAddStr entry;
    std::memcpy(entry.Text, text.data(), n);
    entry.Text[n] = '\0';
    CSArcList.push_back(entry);
}

int TRoad::GetCSArcList(int i, char* dst) {
    const int count = static_cast<int>(CSArcList.size());
    if (i < 0 || i >= count) return count;
    const char* src = CSArcList[i].Text;
    std::memcpy(dst, src, strnlen(src, TAddStr::Size - 1));
    dst[strnlen(src, TAddStr::Size - 1)] = '\0';
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Adders

bool TRoad::AddHSeg(THSegment* seg, int pos) {
    const auto before = TLookupCache::TStarts::StampOf(HSeg, &THSegment::StaS);
    if (pos < 0)
        HSeg.push_back(seg);
    else
        HSeg.insert(HSeg.begin() + pos, seg);
    nH = static_cast<int>(HSeg.size());
    TLookupCache::AddedByAdder(*this);
    // An insertion moves the later elements' positions in the set; the duplicate test asks only
    // whether a start is there.
    Lookups->Starts.H.Added(before, HSeg, &THSegment::StaS, pos < 0 ? nH - 1 : pos);
    return true;
}

// A value that is not finite would reach the sorted station list and every comparison of the
// look-ups, so it is refused like a too short element; so is one beyond the bounds the element
// check of every open applies (WithinRoad for places, MaxRoadRadius for sizes), or the road
// would be saved into files that no open takes.
bool TRoad::AcceptHSeg(double staS, double staE, int pos, std::initializer_list<double> places,
                       std::initializer_list<double> sizes) {
    for (double v : places)
        if (!WithinRoad(v)) return false;
    for (double v : sizes)
        if (!(std::fabs(v) < MaxRoadRadius)) return false; // false for a NaN too
    if (std::fabs(staE - staS) < TolSameStation) return false;
    if (IsExistSeg(staS)) return false;
    return pos <= nH;
}

bool TRoad::EndTangentAt(double E, double N, double& t) {
    if (HSeg.empty()) return false;
    THSegment* last = HSeg.back();
    if (!(Dist2P(last->Y2, last->X2, E, N) <= TolConsistency)) return false;
    double e = 0.0, n = 0.0, dir = 0.0;
    if (last->CalcStaCoord(last->StaE, e, n, dir) != 1 || !std::isfinite(dir)) return false;
    t = dir - Pi / 2.0; // dir is the right-hand normal
    return true;
}

bool TRoad::AddLine(double staS, double E1, double N1, double staE, double E2, double N2, int pos) {
    if (!AcceptHSeg(staS, staE, pos, {staS, E1, N1, staE, E2, N2})) return false;
    THSegment* seg = new THLine(staS, E1, N1, staE, E2, N2);
    seg->Azimuth = CalcAzimuth(E1, N1, E2, N2);
    seg->SetIOStaMult();
    return AddHSeg(seg, pos);
}

bool TRoad::AddCircle(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                      int pos) {
    if (!AcceptHSeg(staS, staE, pos, {staS, E1, N1, staE, E2, N2}, {R})) return false;
    auto* seg = new THCircle(staS, E1, N1, staE, E2, N2, R);
    seg->Azimuth = CalcAzimuth(E1, N1, E2, N2); // the chord's azimuth
    // A near-semicircle's end points leave its centre undecided by centimetres; its start
    // direction decides it. Its stations and radius state its sweep, and so that direction (the
    // chord turned back by half the sweep), to their digits; the element before states it only as
    // well as its own end points do, which near a half turn of a large radius is centimetres of
    // arc. An arc appended where the road ends takes the stations' direction when it meets the
    // road's end tangent without a kink (one that moves no point of the shorter element by
    // TolConsistency, as the joint check holds it), else the end tangent, which leaves a station
    // typo its length difference. The road's first arc has none before it: the stations'.
    double t = 0.0;
    const double sweep = (staE - staS) / std::fabs(R);
    const bool stated = std::isfinite(sweep) && sweep > 0.0 && sweep < TwoPi;
    const double fromStations = seg->Azimuth - (R > 0.0 ? 0.5 : -0.5) * sweep;
    if (pos < 0 && EndTangentAt(E1, N1, t)) {
        const double shorter = std::fmin(HSeg.back()->StaE - HSeg.back()->StaS, staE - staS);
        const bool meets = std::fabs(std::remainder(fromStations - t, TwoPi)) * shorter <= TolConsistency;
        seg->SetIOStaMultFromStart(stated && NearSemicircle(*seg) && meets ? fromStations : t);
    } else if (pos < 0 && HSeg.empty() && stated) {
        seg->SetIOStaMultFromStart(fromStations);
    } else {
        seg->SetIOStaMult();
    }
    return AddHSeg(seg, pos);
}

bool TRoad::AddClothoid(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                        double A, double Az, int transType) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az}, {R, A})) return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    THSegment* seg = new THClothoid(staS, E1, N1, staE, E2, N2, R, A, Az, transType);
    seg->SetIOStaMult();
    return AddHSeg(seg, -1);
}

bool TRoad::AddCubic(double staS, double E1, double N1, double staE, double E2, double N2, double R, double A,
                     double Az, int transType) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az}, {R, A})) return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    THSegment* seg = new THCubic(staS, E1, N1, staE, E2, N2, R, A, Az, transType);
    seg->SetIOStaMult();
    return AddHSeg(seg, -1);
}

bool TRoad::AddSine(double staS, double E1, double N1, double staE, double E2, double N2, double R, double A,
                    double Az, int transType) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az}, {R, A})) return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    THSegment* seg = new THSine(staS, E1, N1, staE, E2, N2, R, A, Az, transType);
    seg->SetIOStaMult();
    return AddHSeg(seg, -1);
}

bool TRoad::AddClothoidPart(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                            double R2, double A, double Az, int transType) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az}, {R, R2, A})) return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    if (!EggRadiiInOrder(R, R2)) return false;
    THSegment* seg = new THClothoidPart(staS, E1, N1, staE, E2, N2, R, R2, A, Az, transType);
    seg->SetIOStaMult();
    return AddHSeg(seg, -1);
}

bool TRoad::AddSubwayClothoid(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                              double A, double Az, int transType, double subDirE, double subDirN,
                              double subSta, double subRadius) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az, subDirE, subDirN, subSta},
                    {R, A, subRadius}))
        return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    THSegment* seg = new THSubwayClothoid(staS, E1, N1, staE, E2, N2, R, A, Az, transType);
    seg->SubDirE = subDirE;
    seg->SubDirN = subDirN;
    seg->SubSta = subSta;
    seg->SubRadius = subRadius;
    seg->SetIOStaMult();
    return AddHSeg(seg, -1);
}

// The concentric adders: the reference values pass through unchecked but for being finite (the
// element's own records show a reference that cannot be fitted); an added one marks the plan.
bool TRoad::AddCubicCS(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                       double A, double Az, int transType, double radiusCS, double staBC, double eBC,
                       double nBC, double staEC, double eEC, double nEC, double eIP, double nIP) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP},
                    {R, A, radiusCS}))
        return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    THSegment* seg = new THCubicCS(staS, E1, N1, staE, E2, N2, R, A, Az, transType, radiusCS, staBC, eBC, nBC,
                                   staEC, eEC, nEC, eIP, nIP);
    seg->SetIOStaMult();
    HasCS = true;
    return AddHSeg(seg, -1);
}

bool TRoad::AddClothoidCS(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                          double A, double Az, int transType, double radiusCS, double staBC, double eBC,
                          double nBC, double staEC, double eEC, double nEC, double eIP, double nIP) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, Az, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP},
                    {R, A, radiusCS}))
        return false;
    Az = NormalizeAzimuth(Az); // one turn, as the files hold it
    THSegment* seg = new THClothoidCS(staS, E1, N1, staE, E2, N2, R, A, Az, transType, radiusCS, staBC, eBC,
                                      nBC, staEC, eEC, nEC, eIP, nIP);
    seg->SetIOStaMult();
    HasCS = true;
    return AddHSeg(seg, -1);
}

bool TRoad::AddLineCS(double staS, double E1, double N1, double staE, double E2, double N2, double radiusCS,
                      double staBC, double eBC, double nBC, double staEC, double eEC, double nEC, double eIP,
                      double nIP) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP},
                    {radiusCS}))
        return false;
    THSegment* seg =
        new THLineCS(staS, E1, N1, staE, E2, N2, radiusCS, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP);
    seg->SetIOStaMult();
    HasCS = true;
    return AddHSeg(seg, -1);
}

bool TRoad::AddCircleCS(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                        double radiusCS, double staBC, double eBC, double nBC, double staEC, double eEC,
                        double nEC, double eIP, double nIP) {
    if (!AcceptHSeg(staS, staE, -1, {staS, E1, N1, staE, E2, N2, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP},
                    {R, radiusCS}))
        return false;
    THSegment* seg =
        new THCircleCS(staS, E1, N1, staE, E2, N2, R, radiusCS, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP);
    seg->SetIOStaMult();
    HasCS = true;
    return AddHSeg(seg, -1);
}

bool TRoad::AddLineV(double staS, double elevS, double staE, double elevE, double gradePct) {
    for (double v : {staS, elevS, staE, elevE, gradePct})
        if (!WithinRoad(v)) return false; // the bounds of the profile check, NaN included
    if (std::fabs(staE - staS) < TolSameStation || IsExistSegV(staS)) return false;
    TLookupCache::AppendV(*this, new TVLine(staS, elevS, staE, elevE, gradePct));
    return true;
}

bool TRoad::AddCurveV(double staS, double elevS, double staE, double elevE, double g1Pct, double g2Pct) {
    for (double v : {staS, elevS, staE, elevE, g1Pct, g2Pct})
        if (!WithinRoad(v)) return false;
    if (std::fabs(staE - staS) < TolSameStation || IsExistSegV(staS)) return false;
    TLookupCache::AppendV(*this, new TVCurve(staS, elevS, staE, elevE, g1Pct, g2Pct));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Station list. StaList is written only here and is always ascending, so a station is placed by
// binary search; the result is the list that appending and sorting would give.

namespace {

// Index of the first station within TolSameStation of sta in the ascending list, -1 when none.
// The stations that close to sta form one run around sta's place in the list.
int FindNearStation(const std::vector<double>& list, double sta) {
    const auto pos = std::lower_bound(list.begin(), list.end(), sta);
    int first = -1;
    for (auto it = pos; it != list.begin();) {
        --it;
        if (!(std::fabs(*it - sta) < TolSameStation)) break;
        first = static_cast<int>(it - list.begin());
    }
    if (first >= 0) return first;
    if (pos != list.end() && std::fabs(*pos - sta) < TolSameStation)
        return static_cast<int>(pos - list.begin());
    return -1;
}

} // namespace

int TRoad::AddSta(double sta) {
    if (!std::isfinite(sta)) return -1;
    if (FindNearStation(StaList, sta) >= 0) return -1;
    StaList.insert(std::lower_bound(StaList.begin(), StaList.end(), sta), sta);
    nSta = static_cast<int>(StaList.size());
    return nSta;
}

int TRoad::DelSta(double sta) {
    const int k = FindNearStation(StaList, sta);
    if (k < 0) return 1;
    StaList.erase(StaList.begin() + k);
    nSta = static_cast<int>(StaList.size());
    return nSta;
}

int TRoad::CalcStaList() {
    StaList.clear();
    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    for (int i = 0; i < n; ++i) {
        // An end already listed (the previous element's end) is refused, as wanted.
        static_cast<void>(AddSta(HSeg[i]->StaS));
        static_cast<void>(AddSta(HSeg[i]->StaE));
    }
    if (n > 0) {
        BeginSta = HSeg[0]->StaS;
        EndSta = HSeg[n - 1]->StaE;
    }
    LengthH = 0.0;
    for (int i = 0; i < n; ++i)
        LengthH += HSeg[i]->StaE - HSeg[i]->StaS;

    // The multiples of the interval that an element holds. The interval is taken as its
    // magnitude (the tunnel-file reader may write a negative one); walk stations are k times
    // the interval, so they do not drift, and any two differ by at least the interval
    // (> 0.01), so each needs checking only against the element ends listed above. The walk
    // starts near the lowest (highest) station an element can hold instead of at 0, which
    // skips only stations no element holds, and it takes at most MaxStaListWalk steps each way.
    const double interval = std::fabs(StaInterval);
    if (n > 0 && std::isfinite(interval) && interval > TolGap) {
        const TLookupCache& c = Cache();
        const std::vector<double> ends = StaList;
        std::vector<double> up, down;
        auto consider = [&](double s, std::vector<double>& out) {
            if (GetSegIndex(s) >= 0 && FindNearStation(ends, s) < 0) out.push_back(s);
        };
        // Upward: from 0 while the station reached is below EndSta; each step moves, then tests.
        if (0.0 < EndSta) {
            double k0 = std::max(1.0, std::floor(c.H.LowestLo() / interval) - 1.0);
            if (!(k0 * interval < EndSta) || !std::isfinite(k0)) k0 = 1.0;
            for (long step = 0; step < MaxStaListWalk; ++step) {
                const double k = k0 + static_cast<double>(step);
                if (!((k - 1.0) * interval < EndSta)) break;
                consider(k * interval, up);
            }
        }
        // Downward: from 0 while the station reached is above BeginSta.
        if (0.0 > BeginSta) {
            double k0 = std::max(1.0, std::floor(-c.H.HighestHi() / interval) - 1.0);
            if (!(-k0 * interval > BeginSta) || !std::isfinite(k0)) k0 = 1.0;
            for (long step = 0; step < MaxStaListWalk; ++step) {
                const double k = k0 + static_cast<double>(step);
                if (!(-(k - 1.0) * interval > BeginSta)) break;
                consider(-k * interval, down);
            }
        }
        // Station 0 enters like every other multiple: only when an element holds it.
        std::vector<double> zero;
        consider(0.0, zero);
        std::reverse(down.begin(), down.end());
        std::vector<double> merged;
        merged.reserve(ends.size() + up.size() + down.size() + zero.size());
        std::merge(ends.begin(), ends.end(), down.begin(), down.end(), std::back_inserter(merged));
        std::vector<double> withZero;
        withZero.reserve(merged.size() + zero.size());
        std::merge(merged.begin(), merged.end(), zero.begin(), zero.end(), std::back_inserter(withZero));
        StaList.clear();
        std::merge(withZero.begin(), withZero.end(), up.begin(), up.end(), std::back_inserter(StaList));
    }
    nSta = static_cast<int>(StaList.size());
    return nSta;
}

// ---------------------------------------------------------------------------------------------
// Lengths and look-ups

TRoad::TPlanLookup& TRoad::PlanLookup() {
    TPlanLookup& p = TLookupCache::ForH(*this).Plan;
    if (!p.Index.Built()) p.Index.Build(HSeg, std::min<int>(std::max(nH, 0), static_cast<int>(HSeg.size())));
    return p;
}

int TRoad::CalcLength() {
    // The road changed: the plan look-up is built again from the elements at its next use.
    Lookups->Plan.Clear();
    BeginSta = EndSta = ElevMin = ElevMax = LengthH = LengthV = 0.0;
    const int nv = std::min<int>(nV, static_cast<int>(VSeg.size()));
    for (int i = 0; i < nv; ++i) {
        TVSegment* v = VSeg[i];
        const double len = v->StaEnd - v->StaStart;
        LengthV += len;
        if (i == 0) ElevMin = ElevMax = v->ElevStart;
        ElevMin = std::min({ElevMin, v->ElevStart, v->ElevEnd});
        ElevMax = std::max({ElevMax, v->ElevStart, v->ElevEnd});
        // A curve's crest or sag lies inside it: take its middle elevation as well.
        if (len >= TolSameStation && v->TypeName[0] != 'L') {
            const double zm = v->CalcElev(v->StaStart + len / 2.0);
            ElevMin = std::min(ElevMin, zm);
            ElevMax = std::max(ElevMax, zm);
        }
    }
    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    for (int i = 0; i < n; ++i)
        LengthH += HSeg[i]->StaE - HSeg[i]->StaS;
    if (n > 0) {
        BeginSta = HSeg[0]->StaS;
        EndSta = HSeg[n - 1]->StaE;
    }
    return nH;
}

bool TRoad::IsExistSeg(double sta) {
    return Lookups->Starts.H.For(HSeg, &THSegment::StaS).FirstWithin(sta, TolSameStation) >= 0;
}

bool TRoad::IsExistSegV(double sta) {
    return Lookups->Starts.V.For(VSeg, &TVSegment::StaStart).FirstWithin(sta, TolSameStation) >= 0;
}

void TRoad::TLookupCache::AppendV(TRoad& road, TVSegment* seg) {
    const auto before = TStarts::StampOf(road.VSeg, &TVSegment::StaStart);
    road.VSeg.push_back(seg);
    road.nV = static_cast<int>(road.VSeg.size());
    AddedByAdder(road);
    road.Lookups->Starts.V.Added(before, road.VSeg, &TVSegment::StaStart, road.nV - 1);
}

int TRoad::TLookupCache::FindXSlope(TRoad& road, double sta, bool left) {
    TStarts& starts = left ? road.Lookups->Starts.XL : road.Lookups->Starts.XR;
    return starts.For(left ? road.XSlopeL : road.XSlopeR, &CXSlopeSeg::Sta)
        .FirstWithin(sta, TolXSlopeStation);
}

void TRoad::TLookupCache::AppendXSlope(TRoad& road, CXSlopeSeg* section, bool left) {
    std::vector<CXSlopeSeg*>& side = left ? road.XSlopeL : road.XSlopeR;
    TStarts& starts = left ? road.Lookups->Starts.XL : road.Lookups->Starts.XR;
    const auto before = TStarts::StampOf(side, &CXSlopeSeg::Sta);
    side.push_back(section);
    (left ? road.nXL : road.nXR) = static_cast<int>(side.size());
    starts.Added(before, side, &CXSlopeSeg::Sta, static_cast<int>(side.size()) - 1);
}

int TRoad::GetSegIndex(double sta) {
    return TLookupCache::FindH(*this, sta);
}

namespace {

// Vertical element i holds sta: within TolBoundary of an end, between them, or in the step of the
// stations after it that the check takes as continuous.
bool HoldsV(const std::vector<TVSegment*>& v, int n, int i, double sta) {
    const TVSegment* s = v[i];
    return std::fabs(sta - s->StaStart) < TolBoundary || std::fabs(sta - s->StaEnd) < TolBoundary ||
           (s->StaStart <= sta && sta <= s->StaEnd) || InVJointStep(v, n, i, sta);
}

} // namespace

int TRoad::GetSegIndexV(double sta) {
    const TLookupCache& c = TLookupCache::ForV(*this);
    const int n = std::min<int>(nV, static_cast<int>(VSeg.size()));
    return c.V.Find(sta, [&](int i) { return HoldsV(VSeg, n, i, sta); });
}

int TRoad::GetSegIndexVFrom(double sta, int& hint, double& heldBefore) {
    const int n = std::min<int>(nV, static_cast<int>(VSeg.size()));
    if (hint >= 0 && hint < n && sta > heldBefore && HoldsV(VSeg, n, hint, sta)) return hint;
    const TLookupCache& c = TLookupCache::ForV(*this);
    const int k = c.V.Find(sta, [&](int i) { return HoldsV(VSeg, n, i, sta); });
    if (k >= 0) {
        hint = k;
        heldBefore = c.V.HighestBefore(k);
    }
    return k;
}

double TRoad::ElevOfHolder(int k, double sta) {
    if (k < 0 || k >= nV) return NoValue;
    const double z = VSeg[k]->CalcElev(sta);
    if (z != NoValue) return z;
    const int n = std::min<int>(nV, static_cast<int>(VSeg.size()));
    // In the step of the stations after k: the joint's elevation, where k ends.
    if (InVJointStep(VSeg, n, k, sta)) return VSeg[k]->CalcElev(VSeg[k]->StaEnd);
    // The look-up holds an element up to TolBoundary past its end station, where the element has
    // no elevation of its own; a later element that holds the station goes on from there.
    double found = NoValue;
    TLookupCache::ForV(*this).V.Find(sta, [&](int i) {
        if (i <= k || !HoldsV(VSeg, n, i, sta)) return false;
        found = VSeg[i]->CalcElev(sta);
        return found != NoValue;
    });
    return found;
}

double TRoad::HeldBefore(int j) {
    return TLookupCache::ForH(*this).H.HighestBefore(j);
}

int TRoad::GetVSegType(double sta) {
    const int k = GetSegIndexV(sta);
    if (k < 0) return -1;
    return VSeg[k]->TypeName[0] == 'L' ? 0 : 1;
}

double TRoad::GetLength(double sta) {
    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    if (n <= 0) return 0.0;
    const double s0 = HSeg[0]->StaS;
    const double sN = HSeg[n - 1]->StaE;
    if (sta <= s0) return s0 - sta;
    if (sta >= sN) return sta - sN + LengthH;
    const int k = GetSegIndex(sta);
    if (k < 0) return NoValue; // in the gap before the last element: no element holds it
    double sum = 0.0;
    for (int j = 0; j < k; ++j)
        sum += HSeg[j]->StaE - HSeg[j]->StaS;
    return sum + sta - HSeg[k]->StaS;
}

double TRoad::GetLengthV(double sta) {
    const int n = std::min<int>(nV, static_cast<int>(VSeg.size()));
    if (n <= 0) return 0.0;
    const double s0 = VSeg[0]->StaStart;
    const double sN = VSeg[n - 1]->StaEnd;
    if (sta <= s0) return s0 - sta;
    if (sta >= sN) return sta - sN + LengthV;
    const int k = GetSegIndexV(sta);
    if (k < 0) return NoValue;
    double sum = 0.0;
    for (int j = 0; j < k; ++j)
        sum += VSeg[j]->StaEnd - VSeg[j]->StaStart;
    return sum + sta - VSeg[k]->StaStart;
}

double TRoad::CalcStaDiff(double sta1, double sta2) {
    const double l1 = GetLength(sta1);
    const double l2 = GetLength(sta2);
    if (l1 == NoValue || l2 == NoValue) return NoValue;
    return l2 - l1;
}

void TRoad::MinMax(double& minE, double& maxE, double& minN, double& maxN) {
    const int n = std::min<int>(nH, static_cast<int>(HSeg.size()));
    if (n <= 0) return;
    minE = maxE = HSeg[0]->Y1;
    minN = maxN = HSeg[0]->X1;
    for (int i = 0; i < n; ++i) {
        const THSegment* s = HSeg[i];
        minE = std::min({minE, s->Y1, s->Y2});
        maxE = std::max({maxE, s->Y1, s->Y2});
        minN = std::min({minN, s->X1, s->X2});
        maxN = std::max({maxN, s->X1, s->X2});
    }
}

void TRoad::MinMaxV(double& zMin, double& zMax) {
    const int n = std::min<int>(nV, static_cast<int>(VSeg.size()));
    if (n <= 0) return;
    zMin = zMax = VSeg[0]->ElevStart;
    for (int i = 0; i < n; ++i) {
        zMin = std::min({zMin, VSeg[i]->ElevStart, VSeg[i]->ElevEnd});
        zMax = std::max({zMax, VSeg[i]->ElevStart, VSeg[i]->ElevEnd});
    }
    ElevMin = zMin;
    ElevMax = zMax;
}

int TRoad::GetIPType() {
    for (const THSegment* s : HSeg) {
        const THSegKind* kind = FindHSegKind(s->TypeName);
        if (kind != nullptr && kind->IPTypeCode >= 0) return kind->IPTypeCode;
    }
    return -1;
}

} // namespace roadcore
