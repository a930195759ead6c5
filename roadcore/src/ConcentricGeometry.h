#pragma once
// The reference geometry and the stationing shared by the four concentric-circle kinds
// (THLineCS, THCircleCS, THClothoidCS, THCubicCS). Internal to the library.
//
// The reference is one circular arc BC-EC (radius |RadiusCS|, clockwise when RadiusCS > 0)
// with its back tangent, from P0 at station StaS to BC, and its forward tangent, from EC to P1
// at station StaE; a tangent part exists when it is longer than TolSameStation. Everything is
// derived anew from the element's members on every call. The centre (cE, cN) is passed in:
// THCircleCS keeps it in RefYc/RefXc, the other kinds in Yc/Xc.

#include <cmath>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"
#include "roadcore/Constants.h"
#include "roadcore/THSegment.h"

namespace roadcore {

// The reference values given to a constructor (points easting first; each stored as 0 when not
// finite).
void SetCSReference(THSegment& s, double radiusCS, double staBC, double eBC, double nBC, double staEC,
                    double eEC, double nEC, double eIP, double nIP);

// Centre of the reference arc into (cE, cN): 1, or -1 (outputs untouched) when no circle of
// radius |RadiusCS| passes through BC and EC. byLength: of the two circles, the one whose arc
// length fits StaEC - StaBC (THClothoidCS); otherwise the one on the side of the chord away
// from the reference IP.
int CSCenterArc(const THSegment& s, bool byLength, double& cE, double& cN);

double CSCalcStaLine(const THSegment& s, double E, double N, double& offset);
double CSCalcStaArc(const THSegment& s, double cE, double cN, double E, double N, double& offset);
double CSCalcStaRef(const THSegment& s, double cE, double cN, double E, double N, double& offset);
int CSCalcStaCoordLine(const THSegment& s, double sta, double& E, double& N, double& dir);
// continueOutside: outside [StaBC, StaEC] still compute the point on the reference circle's
// continuation (THClothoidCS), though the result is 0.
int CSCalcStaCoordArc(const THSegment& s, double cE, double cN, bool continueOutside, double sta, double& E,
                      double& N, double& dir);
int CSCalcStaCoordRef(const THSegment& s, double cE, double cN, bool continueOutside, double sta, double& E,
                      double& N, double& dir, double& E2, double& N2);

// Text record: the end of a concentric record, the station factor (6 decimals) and then line 3,
// the reference values in the order RadiusCS, StaBC, XBC, YBC, StaEC, XEC, YEC, XIP, YIP. The
// reader puts the factor into mult, for SetCSStaMult once the whole record is in.
void PrintCSRecordEnd(const THSegment& s, TRecordWriter& w);
void ReadCSRecordEnd(THSegment& s, TRecordReader& r, double& mult);
// IOStaMult after a concentric record: with readMult the factor read and IOStaMultSet 1 (a
// factor of 0, which every station query would divide by, or one that is not finite gives the
// default 1.0); without readMult 1.0.
void SetCSStaMult(THSegment& s, double mult, bool readMult);

// ---------------------------------------------------------------------------------------------
// Stationing, the same for the four kinds. CS is the element class; it provides UseRef,
// CalcStaCoord0, CalcStaRef, CalcStaCoordRef, IntersectALine, RecurseX and the virtual
// CalcSta/CalcStaCoord.

// Clears UseRef for the own-stationing search and sets it again on every way out.
class TOwnStationing {
public:
    explicit TOwnStationing(bool& useRef) : useRef_(useRef) { useRef_ = false; }
    ~TOwnStationing() { useRef_ = true; }
    TOwnStationing(const TOwnStationing&) = delete;
    TOwnStationing& operator=(const TOwnStationing&) = delete;

private:
    bool& useRef_;
};

// Reference station of the point whose own station is s (NoValue passes through).
template <class CS> double CSReferenceStation(CS& e, double s) {
    if (s == NoValue) return NoValue;
    if (!e.UseRef) return s;
    double fE = NAN, fN = NAN, fDir;
    e.CalcStaCoord0(s, fE, fN, fDir); // the foot point on the element
    if (!std::isfinite(fE) || !std::isfinite(fN)) return NoValue;
    double refOff;
    double r = e.CalcStaRef(fE, fN, refOff);
    if (r != NoValue) {
        // The reference station of an end foot may run past the end station by the rounding of
        // the stored stations: within TolFootEnd it is that end, as the own station is.
        if (!ClampToStations(e, r, TolFootEnd)) return NoValue;
        // The reference normal at r must meet the element first at this foot, not elsewhere.
        double pE, pN, pDir;
        if (e.CalcStaCoord(r, pE, pN, pDir) < 1) return NoValue;
        if (Dist2P(pE, pN, fE, fN) > TolCSRefFoot) return NoValue;
        return r;
    }
    if (std::fabs(s - e.StaS) < TolBoundary) return e.StaS;
    if (std::fabs(s - e.StaE) < TolBoundary) return e.StaE;
    return NoValue;
}

template <class CS> int CSStationToPoint(CS& e, double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta)) return 0;
    if (std::fabs(sta - e.StaS) > TolCSRefEnd && std::fabs(sta - e.StaE) > TolCSRefEnd && e.UseRef) {
        double aE, aN, d, bE, bN;
        if (e.CalcStaCoordRef(sta, aE, aN, d, bE, bN) == 0) return 0;
        double own;
        {
            TOwnStationing ownStationing(e.UseRef);
            int count = 0;
            double eastings[CSMaxHits], northings[CSMaxHits];
            e.IntersectALine(aE, aN, bE, bN, count, eastings, northings);
            if (count < 1) return 0;
            double off;
            own = e.CalcSta(eastings[0], northings[0], off); // the first hit's own station
        }
        // A hit whose foot falls outside the element gives no point on it.
        if (own == NoValue) return 0;
        sta = own;
    }
    return e.CalcStaCoord0(sta, E, N, dir);
}

template <class CS>
int CSIntersectALine(CS& e, double E1, double N1, double E2, double N2, int& count, double* eastings,
                     double* northings) {
    // Values that are not finite make no search (an arithmetic failure, detected rather than trapped).
    if (!std::isfinite(E1) || !std::isfinite(N1) || !std::isfinite(E2) || !std::isfinite(N2)) return 0;
    if (std::fabs(e.StaE - e.StaS) <= TolCSSearchLength || Dist2P(E1, N1, E2, N2) < TolCSSearchLength)
        return 0;
    double sE = NAN, sN = NAN, eE = NAN, eN = NAN, d;
    e.CalcStaCoord0(e.StaS, sE, sN, d);
    e.CalcStaCoord0(e.StaE, eE, eN, d);
    if (!std::isfinite(sE) || !std::isfinite(sN) || !std::isfinite(eE) || !std::isfinite(eN)) return 0;
    if (!SegmentsCross(E1, N1, E2, N2, sE, sN, eE, eN)) return 0;
    e.RecurseX(E1, N1, E2, N2, count, eastings, northings, e.StaS, e.StaE);
    return count;
}

// True when segment P1P2 and segment P3P4 cross or touch (an end of one on the other).
inline bool CrossesOrTouches(double E1, double N1, double E2, double N2, double E3, double N3, double E4,
                             double N4) {
    return CalcCCW(E1, N1, E2, N2, E3, N3) * CalcCCW(E1, N1, E2, N2, E4, N4) <= 0 &&
           CalcCCW(E3, N3, E4, N4, E1, N1) * CalcCCW(E3, N3, E4, N4, E2, N2) <= 0;
}

// The element's points as the search asks them: its own CalcStaCoord.
template <class CS> struct TCSOwnPoints {
    CS& e;
    int At(double sta, double& E, double& N, double& dir) const { return e.CalcStaCoord(sta, E, N, dir); }
};

// CSRecurseX with the element's points from points.At, which gives what e.CalcStaCoord gives
// (an element may make what its points need once for the whole search).
template <class CS, class Points>
void CSRecurseX(CS& e, const Points& points, double E1, double N1, double E2, double N2, int& count,
                double* eastings, double* northings, double s0, double s1) {
    if (count >= CSMaxHits) return; // full: no later crossing is recorded
    const double h = (s1 - s0) / CSSearchParts;
    for (int i = 0; i < CSSearchParts; ++i) {
        // Both ends from s0 + k h, so that a part ends at exactly the station where the next one
        // starts: a + h may differ from it in the last bit, and a crossing in that gap was lost.
        const double a = s0 + i * h;
        const double b = i == CSSearchParts - 1 ? s1 : s0 + (i + 1) * h;
        double aE, aN, bE, bN, dir;
        if (points.At(a, aE, aN, dir) == 0) {
            if (std::fabs(a - s0) >= TolBoundary) continue;
            aE = e.Y1;
            aN = e.X1;
        }
        if (points.At(b, bE, bN, dir) == 0) {
            if (std::fabs(b - s1) >= TolBoundary) continue;
            bE = e.Y2;
            bN = e.X2;
        }
        // A point that is not finite ends this level's loop (an arithmetic fault did).
        if (!std::isfinite(aE) || !std::isfinite(aN) || !std::isfinite(bE) || !std::isfinite(bN)) break;
        // A crossing exactly at a division point touches both parts beside it and crosses neither
        // properly; touching counts here, or such a hit (a radial normal through a station that
        // divides the range evenly) would be lost. The two leaves give the same hit once.
        if (!CrossesOrTouches(aE, aN, bE, bN, E1, N1, E2, N2)) continue;
        if (std::fabs(b - a) >= TolBoundary) {
            CSRecurseX(e, points, E1, N1, E2, N2, count, eastings, northings, a, b);
            continue;
        }
        double mE, mN;
        if (points.At((a + b) * 0.5, mE, mN, dir) == 0) continue;
        if (count > 0 && Dist2P(mE, mN, eastings[count - 1], northings[count - 1]) < TolCSSameHit) continue;
        if (count >= CSMaxHits) continue;
        eastings[count] = mE;
        northings[count] = mN;
        ++count;
    }
}

template <class CS>
void CSRecurseX(CS& e, double E1, double N1, double E2, double N2, int& count, double* eastings,
                double* northings, double s0, double s1) {
    CSRecurseX(e, TCSOwnPoints<CS>{e}, E1, N1, E2, N2, count, eastings, northings, s0, s1);
}

// ---------------------------------------------------------------------------------------------
// The two transition kinds (THClothoidCS, THCubicCS): Base is the plain transition class whose
// geometry the element has; the reference centre is kept in Yc/Xc.

// Centre of the reference arc (CSCenterArc with byLength) into Yc/Xc: 1, or -1 (centre as it was).
inline int CSTransitionCenterArc(THSegment& s, bool byLength) {
    double e, n;
    if (CSCenterArc(s, byLength, e, n) != 1) return -1;
    s.Yc = e;
    s.Xc = n;
    return 1;
}

// Own station of the point by the transition's geometry, then its reference station; the offset
// is the element's own, not the reference's.
template <class Base, class CS> double CSTransitionStation(CS& e, double E, double N, double& offset) {
    double off;
    const double s = e.Base::CalcSta(E, N, off);
    const double r = CSReferenceStation(e, s);
    if (r != NoValue) offset = off;
    return r;
}

// The transition's point and direction, without its range test: 1 whenever it can be evaluated.
template <class Base, class CS> int CSTransitionPoint(CS& e, double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta) || e.ParamA == 0.0 || e.Radius == 0.0) return 0;
    double pE = NAN, pN = NAN, d = NAN;
    // The base's answer includes its range test, which is not wanted here: the point itself
    // tells whether it could be evaluated.
    static_cast<void>(e.Base::CalcStaCoord(sta, pE, pN, d));
    if (!std::isfinite(pE) || !std::isfinite(pN)) return 0;
    E = pE;
    N = pN;
    dir = d;
    return 1;
}

// Text record of a transition kind: the transition's values, then the reference (PrintCSRecordEnd).
void PrintCSTransitionRecord(const THSegment& s, std::ostream& os, int precision);

// Reads that record. A record without a reference centre (both within TolBoundary of 0) gets it
// computed (the kind's CalcCenterArc).
template <class CS> void ReadCSTransitionRecord(CS& e, std::istream& is, bool readMult) {
    TRecordReader r(is);
    double mult = e.IOStaMult;
    ReadRecordStart(e, r);
    ReadTransitionValues(e, r);
    ReadCSRecordEnd(e, r, mult);
    if (std::fabs(e.Xc) < TolBoundary && std::fabs(e.Yc) < TolBoundary) e.CalcCenterArc();
    SetCSStaMult(e, mult, readMult);
}

// Own station s of a straight or circular CS element brought into [StaS, StaE]: those plain
// kinds have no such test. A foot up to TolFootEnd outside counts as the end, as for the other
// kinds: the station factor a file keeps to six decimals carries the own station of an end
// that far past it on a long element.
inline double CSOwnRange(const THSegment& e, double s) {
    if (s == NoValue) return NoValue;
    return ClampToStations(e, s, TolFootEnd) ? s : NoValue;
}

} // namespace roadcore
