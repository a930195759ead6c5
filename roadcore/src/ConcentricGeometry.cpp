#include "ConcentricGeometry.h"

#include <cmath>

namespace roadcore {

namespace {

// The point dist beyond (E, N) on the line from the reference IP through (E, N).
void BeyondFromIP(const THSegment& s, double E, double N, double dist, double& pE, double& pN) {
    const double a = CalcAzimuth(s.YIP, s.XIP, E, N);
    pE = E + dist * std::sin(a);
    pN = N + dist * std::cos(a);
}

// Back tangent part: P0 lies on the line from the IP through BC, beyond BC, StaBC - StaS from it.
bool BackTangent(const THSegment& s, double& p0E, double& p0N) {
    if (!(s.StaBC - s.StaS > TolSameStation)) return false;
    BeyondFromIP(s, s.YBC, s.XBC, s.StaBC - s.StaS, p0E, p0N);
    return true;
}

// Forward tangent part: P1 lies on the line from the IP through EC, StaE - StaEC beyond EC.
bool ForwardTangent(const THSegment& s, double& p1E, double& p1N) {
    if (!(s.StaE - s.StaEC > TolSameStation)) return false;
    BeyondFromIP(s, s.YEC, s.XEC, s.StaE - s.StaEC, p1E, p1N);
    return true;
}

// Station and offset of Q on the straight from (aE, aN) at station staA towards (bE, bN), when Q
// lies between (or on) the normals at both ends.
bool OnStraight(double aE, double aN, double bE, double bN, double staA, double E, double N, double& sta,
                double& offset) {
    const double w = CalcAzimuth(aE, aN, bE, bN);
    const double n = w + Pi / 2.0;
    const double s1 = CalcSide(aE + 10.0 * std::sin(n), aN + 10.0 * std::cos(n), aE, aN, E, N);
    const double s2 = CalcSide(bE + 10.0 * std::sin(n), bN + 10.0 * std::cos(n), bE, bN, E, N);
    if (s1 * s2 == 1) return false;
    const double d = Dist2P(aE, aN, E, N);
    const double g = CalcAzimuth(aE, aN, E, N);
    offset = d * std::sin(g - w);
    sta = staA + d * std::cos(g - w);
    return true;
}

} // namespace

void SetCSReference(THSegment& s, double radiusCS, double staBC, double eBC, double nBC, double staEC,
                    double eEC, double nEC, double eIP, double nIP) {
    s.RadiusCS = FiniteOr0(radiusCS);
    s.StaBC = FiniteOr0(staBC);
    s.YBC = FiniteOr0(eBC);
    s.XBC = FiniteOr0(nBC);
    s.StaEC = FiniteOr0(staEC);
    s.YEC = FiniteOr0(eEC);
    s.XEC = FiniteOr0(nEC);
    s.YIP = FiniteOr0(eIP);
    s.XIP = FiniteOr0(nIP);
}

int CSCenterArc(const THSegment& s, bool byLength, double& cE, double& cN) {
    double e0, n0;
    if (CircleCenterTouching(s.YBC, s.XBC, s.YEC, s.XEC, s.RadiusCS, e0, n0, false) != 1) return -1;
    bool other;
    if (byLength) {
        // Of the two circles the one whose arc fits the station difference strictly better.
        const double r = std::fabs(s.RadiusCS);
        const double a = r * VecAngle3D(s.YBC, s.XBC, 0.0, e0, n0, 0.0, s.YEC, s.XEC, 0.0);
        const double L = s.StaEC - s.StaBC;
        other = std::fabs(L - a) > std::fabs(L - (TwoPi * r - a));
    } else {
        // The centre lies on the side of the chord away from the IP.
        other =
            CalcCCW(s.YBC, s.XBC, s.YIP, s.XIP, s.YEC, s.XEC) != CalcCCW(s.YBC, s.XBC, s.YEC, s.XEC, e0, n0);
    }
    if (other && CircleCenterTouching(s.YBC, s.XBC, s.YEC, s.XEC, s.RadiusCS, e0, n0, true) != 1) return -1;
    cE = e0;
    cN = n0;
    return 1;
}

double CSCalcStaLine(const THSegment& s, double E, double N, double& offset) {
    double sta, off, pE, pN;
    if (BackTangent(s, pE, pN) && OnStraight(pE, pN, s.YBC, s.XBC, s.StaS, E, N, sta, off)) {
        offset = off;
        return sta;
    }
    if (ForwardTangent(s, pE, pN) && OnStraight(s.YEC, s.XEC, pE, pN, s.StaEC, E, N, sta, off)) {
        offset = off;
        return sta;
    }
    return NoValue;
}

double CSCalcStaArc(const THSegment& s, double cE, double cN, double E, double N, double& offset) {
    // A reference without radius has no arc.
    if (s.RadiusCS == 0.0 || !std::isfinite(s.RadiusCS)) return NoValue;
    const bool clockwise = s.RadiusCS >= 0.0;
    double v; // angle swept from BC
    if (!ArcSweep(cE, cN, s.YBC, s.XBC, s.YEC, s.XEC, clockwise, E, N, v)) return NoValue;
    const double r = std::fabs(s.RadiusCS);
    const double dist = Dist2P(cE, cN, E, N);
    offset = clockwise ? r - dist : dist - r;
    return s.StaBC + r * v;
}

double CSCalcStaRef(const THSegment& s, double cE, double cN, double E, double N, double& offset) {
    const double sta = CSCalcStaArc(s, cE, cN, E, N, offset);
    if (sta != NoValue) return sta;
    return CSCalcStaLine(s, E, N, offset);
}

int CSCalcStaCoordLine(const THSegment& s, double sta, double& E, double& N, double& dir) {
    if (!std::isfinite(sta)) return 0;
    double pE, pN;
    if (BackTangent(s, pE, pN)) {
        if (std::fabs(sta - s.StaS) <= TolStationEnd)
            sta = s.StaS;
        else if (std::fabs(sta - s.StaBC) <= TolStationEnd)
            sta = s.StaBC;
        if (s.StaS <= sta && sta <= s.StaBC) {
            const double m = CalcAzimuth(pE, pN, s.YBC, s.XBC);
            dir = NormalizeDir(m + Pi / 2.0);
            E = pE + (sta - s.StaS) * std::sin(m);
            N = pN + (sta - s.StaS) * std::cos(m);
            return 1;
        }
    }
    if (!ForwardTangent(s, pE, pN)) return 0;
    if (std::fabs(sta - s.StaEC) <= TolStationEnd)
        sta = s.StaEC;
    else if (std::fabs(sta - s.StaE) <= TolStationEnd)
        sta = s.StaE;
    if (s.StaEC <= sta && sta <= s.StaE) {
        const double m = CalcAzimuth(s.YEC, s.XEC, pE, pN);
        dir = NormalizeDir(m + Pi / 2.0);
        E = s.YEC + (sta - s.StaEC) * std::sin(m);
        N = s.XEC + (sta - s.StaEC) * std::cos(m);
        return 1;
    }
    return 0;
}

int CSCalcStaCoordArc(const THSegment& s, double cE, double cN, bool continueOutside, double sta, double& E,
                      double& N, double& dir) {
    if (!std::isfinite(sta) || s.RadiusCS == 0.0 || !std::isfinite(s.RadiusCS)) return 0;
    if (std::fabs(sta - s.StaBC) <= TolStationEnd)
        sta = s.StaBC;
    else if (std::fabs(sta - s.StaEC) <= TolStationEnd)
        sta = s.StaEC;
    const bool inside = s.StaBC <= sta && sta <= s.StaEC;
    if (!inside && !continueOutside) return 0;
    // The signed radius turns the azimuth up on a clockwise reference.
    const double e = CalcAzimuth(cE, cN, s.YBC, s.XBC) + (sta - s.StaBC) / s.RadiusCS;
    const double r = std::fabs(s.RadiusCS);
    double pE = cE + r * std::sin(e), pN = cN + r * std::cos(e);
    if (std::fabs(sta - s.StaBC) < TolBoundary) {
        pE = s.YBC;
        pN = s.XBC;
    } else if (std::fabs(sta - s.StaEC) < TolBoundary) {
        pE = s.YEC;
        pN = s.XEC;
    }
    if (!std::isfinite(pE) || !std::isfinite(pN)) return 0;
    E = pE;
    N = pN;
    // The right-hand normal points to the centre of a right-hand curve, away from it otherwise.
    dir = NormalizeDir(s.RadiusCS > 0.0 ? e + Pi : e);
    return inside ? 1 : 0;
}

int CSCalcStaCoordRef(const THSegment& s, double cE, double cN, bool continueOutside, double sta, double& E,
                      double& N, double& dir, double& E2, double& N2) {
    double pE, pN, d, qE, qN;
    const double r = std::fabs(s.RadiusCS);
    if (CSCalcStaCoordArc(s, cE, cN, continueOutside, sta, pE, pN, d) == 1) {
        qE = cE;
        qN = cN;
    } else if (CSCalcStaCoordLine(s, sta, pE, pN, d) == 1) {
        qE = pE - r * std::sin(d); // |RadiusCS| to the left of the reference point
        qN = pN - r * std::cos(d);
    } else {
        return 0;
    }
    const double b = CalcAzimuth(qE, qN, pE, pN);
    E = qE + 2.0 * r * std::sin(b);
    N = qN + 2.0 * r * std::cos(b);
    dir = d;
    E2 = qE;
    N2 = qN;
    return 1;
}

void PrintCSRecordEnd(const THSegment& s, TRecordWriter& w) {
    w.StaMult(s);
    w.LineEnd();
    w.Num(s.RadiusCS);
    w.Num(s.StaBC);
    w.Num(s.XBC);
    w.Num(s.YBC);
    w.Num(s.StaEC);
    w.Num(s.XEC);
    w.Num(s.YEC);
    w.Num(s.XIP);
    w.Num(s.YIP);
}

void ReadCSRecordEnd(THSegment& s, TRecordReader& r, double& mult) {
    r.Num(mult);
    r.SkipLineEnd();
    r.Num(s.RadiusCS);
    r.Num(s.StaBC);
    r.Num(s.XBC);
    r.Num(s.YBC);
    r.Num(s.StaEC);
    r.Num(s.XEC);
    r.Num(s.YEC);
    r.Num(s.XIP);
    r.Num(s.YIP);
}

void PrintCSTransitionRecord(const THSegment& s, std::ostream& os, int precision) {
    TRecordWriter w(os, precision);
    PrintRecordStart(s, w);
    PrintTransitionValues(s, w);
    PrintCSRecordEnd(s, w);
}

void SetCSStaMult(THSegment& s, double mult, bool readMult) {
    if (readMult) {
        s.IOStaMult = (mult != 0.0 && std::isfinite(mult)) ? mult : 1.0;
        s.IOStaMultSet = 1;
    } else {
        s.IOStaMult = 1.0;
    }
}

} // namespace roadcore
