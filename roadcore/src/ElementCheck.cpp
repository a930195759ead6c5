#include "roadcore/ElementCheck.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "roadcore/RoadValue.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THCubic.h"
#include "roadcore/THSegment.h"
#include "roadcore/TVSegment.h"

namespace roadcore {

namespace {

// Stations that are not lengths: reference stations, or the subway transition's abscissae.
bool OwnStationRule(THKind k) {
    return k == THKind::ClothoidSub || IsConcentric(k);
}

// A radius or parameter that must be given: positive magnitude below MaxRoadRadius.
bool UsableRadius(double v) {
    return std::isfinite(v) && v != 0.0 && std::fabs(v) < MaxRoadRadius;
}

// The first value no road can have, or false when all are usable.
bool BadValue(const THSegment& s, THKind k, double& bad) {
    auto test = [&bad](bool ok, double v) {
        if (!ok) bad = std::isfinite(v) ? v : 0.0;
        return !ok;
    };
    for (double v : {s.StaS, s.StaE, s.X1, s.Y1, s.X2, s.Y2})
        if (test(WithinRoad(v), v)) return true;
    if (HasRadius(k) && test(UsableRadius(s.Radius), s.Radius)) return true;
    if (k == THKind::ClothoidPart && test(UsableRadius(s.Radius2), s.Radius2)) return true;
    if (IsTransition(k)) {
        if (test(UsableRadius(s.ParamA) && s.ParamA > 0.0, s.ParamA)) return true;
        if (test(std::isfinite(s.Azimuth) && std::fabs(s.Azimuth) < TwoPi, s.Azimuth)) return true;
    }
    if (k == THKind::ClothoidSub) {
        for (double v : {s.SubSta, s.SubDirE, s.SubDirN})
            if (test(WithinRoad(v), v)) return true;
        if (test(std::isfinite(s.SubRadius) && std::fabs(s.SubRadius) < MaxRoadRadius, s.SubRadius)) return true;
    }
    if (IsConcentric(k)) {
        if (test(UsableRadius(s.RadiusCS), s.RadiusCS)) return true;
        for (double v : {s.StaBC, s.StaEC, s.XBC, s.YBC, s.XEC, s.YEC, s.XIP, s.YIP})
            if (test(WithinRoad(v), v)) return true;
    }
    return false;
}

// Geometric length of a circle through the end points: the arc of at most half a turn unless
// the longer one fits the stations better (as the element places its centre). False when no
// circle of the radius joins the points; short then holds half the chord minus |R|.
bool ArcLength(const THSegment& s, double staLength, double& length, double& shortBy) {
    double e, n;
    if (CircleCenterTouching(s.Y1, s.X1, s.Y2, s.X2, s.Radius, e, n, false) != 1) {
        shortBy = Dist2P(s.Y1, s.X1, s.Y2, s.X2) / 2.0 - std::fabs(s.Radius);
        return false;
    }
    const double r = std::fabs(s.Radius);
    // A near-semicircle's end points place its centre poorly: its own centre, placed from its
    // start direction (or stored with it), gives its sweep when its end lies on that circle.
    double sweep = 0.0;
    if (NearSemicircle(s) && ArcSweepAbout(s, s.Yc, s.Xc, sweep)) {
        length = sweep * r;
        return true;
    }
    const double b = VecAngle3D(s.Y1, s.X1, 0.0, e, n, 0.0, s.Y2, s.X2, 0.0) * r;
    const double longer = TwoPi * r - b;
    length = std::fabs(staLength - longer) < std::fabs(staLength - b) ? longer : b;
    return true;
}

// Geometric length of the kinds whose stations are lengths.
double GeomLength(const THSegment& s, THKind k, double staLength, bool& fits, double& shortBy) {
    fits = true;
    switch (k) {
    case THKind::Line:
        return Dist2P(s.Y1, s.X1, s.Y2, s.X2);
    case THKind::Circle: {
        double length = 0.0;
        fits = ArcLength(s, staLength, length, shortBy);
        return length;
    }
    case THKind::Clothoid:
        return s.ParamA * s.ParamA / std::fabs(s.Radius);
    case THKind::ClothoidPart:
        return std::fabs(s.ParamA * s.ParamA / s.Radius - s.ParamA * s.ParamA / s.Radius2);
    case THKind::Cubic:
        return CubicLength(s.ParamA, s.Radius, s.ParamA);
    case THKind::Sine:
        return SineFullLength(s.Radius, s.ParamA);
    default:
        return 0.0;
    }
}

// The element's point at its start or end by query, taken CheckInset inside (the ends answer
// their stored points) and carried back along the tangent; false when it answers none.
template <class Query> bool PointNear(THSegment& s, bool atStart, Query query, double& E, double& N, double& t) {
    const double sta = atStart ? s.StaS + CheckInset : s.StaE - CheckInset;
    double dir = 0.0;
    if (query(sta, E, N, dir) != 1 || !std::isfinite(E) || !std::isfinite(N)) return false;
    t = dir - Pi / 2.0;
    // Back along the tangent to the end itself (the curve bends away by a few 1e-11 m there).
    const double back = (atStart ? -CheckInset : CheckInset) / UsableStaMult(s);
    E += back * std::sin(t);
    N += back * std::cos(t);
    return std::isfinite(E) && std::isfinite(N);
}

// How far the element's own points at its end stations miss its stated ends, and the tangents
// there (rad); false when it answers no point there.
template <class Query> bool EndMiss(THSegment& s, Query query, double& miss, double& t1, double& t2) {
    double e1, n1, e2, n2;
    if (!PointNear(s, true, query, e1, n1, t1) || !PointNear(s, false, query, e2, n2, t2)) return false;
    miss = std::fmax(Dist2P(e1, n1, s.Y1, s.X1), Dist2P(e2, n2, s.Y2, s.X2));
    return true;
}

// What the written digits of an element explain: of its geometric length (m), of its end
// computed from the other end and its parameters (m), and of its tangent at the start and at the
// end (rad). First-order propagation of the half units; the circle's by its own formula at the
// corners of the ranges, as it saturates near a semicircle.
struct TSpread {
    double Length = 0.0, EndMiss = 0.0, DirStart = 0.0, DirEnd = 0.0;
};

// Half the sweep of a circle of radius r over chord c (rad), the chord held to the diameter.
double HalfSweep(double c, double r) {
    return std::asin(std::fmin(std::fmax(c / (2.0 * r), 0.0), 1.0));
}

TSpread CircleSpread(const THSegment& s, double length, const THPrecision& p) {
    TSpread t;
    const double chord = Dist2P(s.Y1, s.X1, s.Y2, s.X2), r = std::fabs(s.Radius);
    // Each end point moves up to sqrt(2) half units; the chord by both.
    const double dc = 2.0 * std::sqrt(2.0) * p.Point;
    if (!(dc > 0.0) && !(p.Radius > 0.0)) return t;
    const double half = HalfSweep(chord, r);
    const bool major = length > 2.0 * half * r * (1.0 + 1e-12);
    double dHalf = 0.0, dLength = 0.0;
    for (double c : {chord - dc, chord + dc})
        for (double rr : {r - p.Radius, r + p.Radius}) {
            if (!(rr > 0.0)) continue;
            const double h = HalfSweep(std::fmax(c, 0.0), rr);
            const double l = major ? (TwoPi - 2.0 * h) * rr : 2.0 * h * rr;
            dHalf = std::fmax(dHalf, std::fabs(h - half));
            dLength = std::fmax(dLength, std::fabs(l - length));
        }
    t.Length = dLength;
    // The end tangents turn with the chord's direction and with half the sweep.
    const double dChordDir = chord > 0.0 ? std::fmin(dc / chord, Pi) : Pi;
    t.DirStart = t.DirEnd = dChordDir + dHalf;
    return t;
}

TSpread LineSpread(const THSegment& s, const THPrecision& p) {
    TSpread t;
    const double dc = 2.0 * std::sqrt(2.0) * p.Point, chord = Dist2P(s.Y1, s.X1, s.Y2, s.X2);
    t.Length = dc;
    t.DirStart = t.DirEnd = dc > 0.0 ? (chord > 0.0 ? std::fmin(dc / chord, Pi) : Pi) : 0.0;
    return t;
}

// A transition placed at its straight end from that point, its azimuth, A (or X) and R: its
// length goes as A^2 / R (a clothoid; the cubic and sine less), every point scales with A about
// the placed end and turns with the azimuth about it, and the end tangent turns by L / 2R.
TSpread TransitionSpread(const THSegment& s, THKind k, double length, const THPrecision& p) {
    TSpread t;
    const double A = std::fabs(s.ParamA);
    double r = std::fabs(s.Radius);
    double perR = p.Radius / r; // relative spread of the curvature at the curved end
    if (k == THKind::ClothoidPart) {
        r = std::fmin(r, std::fabs(s.Radius2));
        perR += p.Radius / std::fabs(s.Radius2);
    }
    // The egg-shaped kind hangs on the clothoid from its origin to the sharper end.
    const double lever = k == THKind::ClothoidPart ? A * A / r : length;
    const double perA = A > 0.0 ? 2.0 * p.Param / A : 0.0;
    t.Length = length * perA + lever * perR;
    t.EndMiss = 2.0 * std::sqrt(2.0) * p.Point + lever * (p.Azimuth + perA + perR);
    const double curved = p.Azimuth + lever / (2.0 * r) * (perA + 2.0 * perR);
    const bool entering = s.TransType == 1;
    t.DirStart = k == THKind::ClothoidPart || !entering ? curved : p.Azimuth;
    t.DirEnd = k == THKind::ClothoidPart || entering ? curved : p.Azimuth;
    return t;
}

TSpread Spread(const THSegment& s, THKind k, double length, const THPrecision& p) {
    if (!std::isfinite(length) || length == NoValue) length = s.StaE - s.StaS;
    TSpread t;
    if (!HasRadius(k))
        t = LineSpread(s, p);
    else if (!IsTransition(k))
        t = CircleSpread(s, length, p);
    else
        t = TransitionSpread(s, k, length, p);
    // A spread that is no number allows nothing beyond TolConsistency.
    for (double* v : {&t.Length, &t.EndMiss, &t.DirStart, &t.DirEnd})
        if (!std::isfinite(*v)) *v = 0.0;
    return t;
}

THElementCheck Fault(THElementCheck c, THFault f, double size) {
    c.Fault = f;
    c.Size = size;
    return c;
}

std::string Format(const char* pattern, double v) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// Tangent azimuth at an end of the element (its own query), or false.
bool EndTangent(THSegment& s, bool atStart, double& t) {
    double e, n;
    return PointNear(s, atStart, [&s](double sta, double& E, double& N, double& dir) {
        return s.CalcStaCoord(sta, E, N, dir);
    }, e, n, t);
}

// The radius a plain transition states for its curved end: an entering one ends at it, a leaving
// one starts at it; an egg-shaped part has one at each end (which one is which is not stored, so
// the one nearer the circle's counts). False when the element has no curved end on that side.
bool TransitionRadiusAt(const THSegment& s, THKind k, bool atStart, double circleRadius, double& radius) {
    if (k == THKind::ClothoidPart) {
        radius = std::fabs(s.Radius - circleRadius) <= std::fabs(s.Radius2 - circleRadius) ? s.Radius : s.Radius2;
        return true;
    }
    if (k != THKind::Clothoid && k != THKind::Cubic && k != THKind::Sine) return false;
    radius = s.Radius;
    return atStart ? s.TransType != 1 : s.TransType == 1;
}

// m: a transition's stated radius where it meets a circle minus the circle's, sign included (a
// turn to the other side is a difference of twice the radius); 0 where no transition meets a
// circle.
double RadiusStep(const THSegment& previous, THKind kp, const THSegment& next, THKind kn) {
    double r = 0.0;
    if (kn == THKind::Circle && TransitionRadiusAt(previous, kp, false, next.Radius, r)) return r - next.Radius;
    if (kp == THKind::Circle && TransitionRadiusAt(next, kn, true, previous.Radius, r)) return r - previous.Radius;
    return 0.0;
}

} // namespace

double THElementCheck::Factor() const {
    if (!(GeomLength > 0.0) || GeomLength == NoValue) return 1.0;
    return StaLength / GeomLength;
}

THElementCheck CheckHElement(THSegment& s, double factor, const THPrecision& precision) {
    THElementCheck c;
    const THKind k = HSegKindOf(s);
    double bad = 0.0;
    if (k == THKind::None) return Fault(c, THFault::Value, 0.0);
    if (BadValue(s, k, bad)) return Fault(c, THFault::Value, bad);
    c.StaLength = s.StaE - s.StaS;
    if (!(c.StaLength >= TolSameStation)) return Fault(c, THFault::Stations, c.StaLength);
    if (factor != NoStaFactor && !(factor >= MinStaFactor && factor <= MaxStaFactor))
        return Fault(c, THFault::StationFactor, factor);

    // Circles first: without a centre there is no arc to compare.
    double shortBy = 0.0;
    bool fits = true;
    if (HasRadius(k) && !IsTransition(k)) {
        double e, n;
        if (CircleCenterTouching(s.Y1, s.X1, s.Y2, s.X2, s.Radius, e, n, false) != 1)
            return Fault(c, THFault::Radius, Dist2P(s.Y1, s.X1, s.Y2, s.X2) / 2.0 - std::fabs(s.Radius));
    }

    // The end computed from the start (or, for a leaving transition, the start from the end).
    const TSpread spread =
        Spread(s, k, OwnStationRule(k) ? NoValue : GeomLength(s, k, c.StaLength, fits, shortBy), precision);
    const double endTol = std::fmax(TolConsistency, spread.EndMiss);
    double miss = 0.0;
    const auto own = [&s](double sta, double& E, double& N, double& dir) { return s.CalcStaCoord(sta, E, N, dir); };
    double t1 = 0.0, t2 = 0.0;
    if (!EndMiss(s, own, miss, t1, t2)) return Fault(c, THFault::EndPoint, Dist2P(s.Y1, s.X1, s.Y2, s.X2));
    // The own query is the joint check's: its tangents are kept for it.
    c.EndTangents = true;
    c.TangentStart = t1;
    c.TangentEnd = t2;
    if (miss > endTol) return Fault(c, THFault::EndPoint, miss);
    // A concentric transition's own points answer its reference stations; its shape is its
    // plain kind's.
    if (k == THKind::ClothoidCS || k == THKind::CubicCS) {
        const bool ok = k == THKind::ClothoidCS
                            ? EndMiss(s, [&s](double sta, double& E, double& N, double& dir) {
                                  return static_cast<THClothoid&>(s).THClothoid::CalcStaCoord(sta, E, N, dir);
                              }, miss, t1, t2)
                            : EndMiss(s, [&s](double sta, double& E, double& N, double& dir) {
                                  return static_cast<THCubic&>(s).THCubic::CalcStaCoord(sta, E, N, dir);
                              }, miss, t1, t2);
        if (!ok) return Fault(c, THFault::EndPoint, Dist2P(s.Y1, s.X1, s.Y2, s.X2));
        if (miss > endTol) return Fault(c, THFault::EndPoint, miss);
    }

    if (OwnStationRule(k)) {
        c.GeomLength = NoValue;
        return c;
    }
    c.GeomLength = GeomLength(s, k, c.StaLength / (factor != NoStaFactor ? factor : 1.0), fits, shortBy);
    if (!fits) return Fault(c, THFault::Radius, shortBy);
    if (!(c.GeomLength >= TolSameStation) || !std::isfinite(c.GeomLength))
        return Fault(c, THFault::StationLength, c.StaLength - c.GeomLength);
    // Both stations and the geometric length carry their digits' spread.
    const double lengthTol = std::fmax(TolConsistency, 2.0 * precision.Station + spread.Length);
    if (factor != NoStaFactor) {
        const double diff = c.StaLength - c.GeomLength * factor;
        if (!(std::fabs(diff) <= std::fmax(TolConsistency, 2.0 * precision.Station + spread.Length * factor)))
            return Fault(c, THFault::StationLength, diff);
        c.Equation = std::fabs(c.StaLength - c.GeomLength) > lengthTol;
        return c;
    }
    if (std::fabs(c.StaLength - c.GeomLength) > lengthTol) {
        // A curved element's stations are its length: a station equation stands at a joint. A
        // radius typed ten times too large, or a station that makes the arc the longer one,
        // leaves only this difference.
        if (HasRadius(k)) return Fault(c, THFault::StationLength, c.StaLength - c.GeomLength);
        const double f = c.Factor();
        if (!(f >= MinStaFactor && f <= MaxStaFactor)) return Fault(c, THFault::StationFactor, f);
        c.Equation = true;
    }
    return c;
}

THElementCheck CheckLineAzimuth(const THSegment& s, double azimuth) {
    THElementCheck c;
    c.StaLength = s.StaE - s.StaS;
    const double dE = s.Y2 - s.Y1, dN = s.X2 - s.X1;
    const double length = std::hypot(dE, dN);
    c.GeomLength = length;
    const double miss = std::hypot(dE - length * std::sin(azimuth), dN - length * std::cos(azimuth));
    if (!(miss <= TolConsistency)) return Fault(c, THFault::EndPoint, std::isfinite(miss) ? miss : MaxRoadCoord);
    return c;
}

bool THJointCheck::Joins() const {
    return Gap <= std::fmax(TolConsistency, GapTol);
}
bool THJointCheck::Ok() const {
    return Joins() && !KinkAtCurve() && Kink <= MaxJointKink && std::fabs(RadiusStep) <= TolConsistency;
}
bool THJointCheck::StationBreak() const {
    return std::fabs(StationStep) > std::fmax(TolConsistency, StepTol);
}
bool THJointCheck::Kinked() const {
    return Kink > DirTol && Kink * Span > TolConsistency;
}
bool THJointCheck::KinkAtCurve() const {
    return Curved && Kinked();
}

namespace {

// The spread of an element's digits for a joint; none for an element no check would pass.
TSpread JointSpread(THSegment& s, const THPrecision& p) {
    const THKind k = HSegKindOf(s);
    double bad = 0.0, shortBy = 0.0;
    bool fits = true;
    if (k == THKind::None || BadValue(s, k, bad)) return {};
    const double length = OwnStationRule(k) ? NoValue : GeomLength(s, k, s.StaE - s.StaS, fits, shortBy);
    return Spread(s, k, fits ? length : NoValue, p);
}

} // namespace

THJointCheck CheckHJoint(THSegment& previous, THSegment& next, const THPrecision& previousPrecision,
                         const THPrecision& nextPrecision, const THElementCheck* previousCheck,
                         const THElementCheck* nextCheck) {
    THJointCheck j;
    j.Gap = Dist2P(previous.Y2, previous.X2, next.Y1, next.X1);
    if (!std::isfinite(j.Gap)) j.Gap = MaxRoadCoord;
    j.StationStep = next.StaS - previous.StaE;
    if (!std::isfinite(j.StationStep)) j.StationStep = MaxRoadCoord;
    const THKind kp = HSegKindOf(previous), kn = HSegKindOf(next);
    j.Curved = HasRadius(kp) || HasRadius(kn);
    j.Span = std::fmax(previous.StaE - previous.StaS, next.StaE - next.StaS);
    if (!std::isfinite(j.Span)) j.Span = MaxRoadCoord;
    // Each end point moves up to sqrt(2) half units of its coordinates.
    j.GapTol = std::sqrt(2.0) * (previousPrecision.Point + nextPrecision.Point);
    j.StepTol = previousPrecision.Station + nextPrecision.Station;
    if (previousPrecision.Point + nextPrecision.Point + previousPrecision.Radius + nextPrecision.Radius +
            previousPrecision.Param + nextPrecision.Param + previousPrecision.Azimuth + nextPrecision.Azimuth >
        0.0)
        j.DirTol = JointSpread(previous, previousPrecision).DirEnd + JointSpread(next, nextPrecision).DirStart;
    j.RadiusStep = RadiusStep(previous, kp, next, kn);
    double t1, t2;
    const bool t1Known = previousCheck && previousCheck->EndTangents;
    const bool t2Known = nextCheck && nextCheck->EndTangents;
    if (t1Known) t1 = previousCheck->TangentEnd;
    if (t2Known) t2 = nextCheck->TangentStart;
    if ((t1Known || EndTangent(previous, false, t1)) && (t2Known || EndTangent(next, true, t2))) {
        const double d = std::remainder(t2 - t1, TwoPi);
        j.Kink = std::isfinite(d) ? std::fabs(d) : 0.0;
    }
    return j;
}

std::string DescribeHElement(const THElementCheck& c) {
    switch (c.Fault) {
    case THFault::None:
        return {};
    case THFault::Value:
        return DescribeRoadValue(c.Size);
    case THFault::Stations:
        return Format("끝 측점이 시작 측점보다 크지 않습니다 (%.3f m)", c.Size);
    case THFault::Radius:
        return Format("반지름이 두 끝점을 잇기에 %.3f m 모자랍니다", c.Size);
    case THFault::EndPoint:
        return Format("시작점과 제원으로 계산한 끝점이 입력된 끝점과 %.3f m 다릅니다", c.Size);
    case THFault::StationLength:
        return Format("측점 길이가 요소 길이와 %.3f m 다릅니다", c.Size);
    case THFault::StationFactor:
        return Format("측점 길이와 요소 길이의 비 %.4f 가 허용 범위(0.5 ~ 2)를 벗어납니다", c.Size);
    }
    return {};
}

std::string DescribeHJoint(const THJointCheck& j) {
    if (!j.Joins()) return Format("시작점이 앞 요소의 끝점과 %.3f m 떨어져 있습니다", j.Gap);
    if (!j.Ok() && std::fabs(j.RadiusStep) > TolConsistency)
        return Format("앞 요소와 만나는 끝의 반지름이 %.3f m 다릅니다", j.RadiusStep);
    if (!j.Ok()) return Format("앞 요소의 끝 방향과 %.4f° 꺾여 있습니다", j.Kink / RadPerDeg);
    return {};
}

// ---------------------------------------------------------------------------------------------
// The profile

TVElementCheck CheckVElement(const TVSegment& s, int gradeDecimals, const TVPrecision& p) {
    TVElementCheck c;
    for (double v : {s.StaStart, s.StaEnd, s.ElevStart, s.ElevEnd, s.GradePct, s.Grade2Pct})
        if (!WithinRoad(v)) return {TVFault::Value, std::isfinite(v) ? v : 0.0};
    const double L = s.StaEnd - s.StaStart;
    if (!(L >= TolSameStation)) return {TVFault::Stations, L};
    const bool curve = s.TypeName[0] == 'C' || s.TypeName[0] == 'c';
    if (curve) {
        const double expected = s.ElevStart + (s.GradePct + s.Grade2Pct) / 200.0 * L;
        const double diff = s.ElevEnd - expected;
        // Both elevations, both grades over the length, the mean grade over both stations.
        const double tol = std::fmax(TolConsistency, 2.0 * p.Elevation + p.Grade / 100.0 * L +
                                                         std::fabs(s.GradePct + s.Grade2Pct) / 200.0 * 2.0 * p.Station);
        if (!(std::fabs(diff) <= tol)) return {TVFault::CurveEnd, diff};
        return c;
    }
    if (gradeDecimals >= 0) {
        // Half a unit of the stated grade's last decimal, plus what the end elevations and the
        // stations can move the grade of the end points (percent).
        const double ends = 100.0 * (s.ElevEnd - s.ElevStart) / L;
        const double tol = 0.5 * std::pow(10.0, -gradeDecimals) + 100.0 * 2.0 * p.Elevation / L +
                           std::fabs(ends) * 2.0 * p.Station / L + 1e-9;
        const double diff = s.GradePct - ends;
        if (!(std::fabs(diff) <= tol)) return {TVFault::Grade, diff};
    }
    return c;
}

bool TVJointCheck::Ok() const {
    return std::fabs(StationStep) <= std::fmax(TolConsistency, StepTol) &&
           std::fabs(ElevStep) <= std::fmax(TolConsistency, ElevTol);
}

TVJointCheck CheckVJoint(const TVSegment& previous, const TVSegment& next, const TVPrecision& pp,
                         const TVPrecision& pn) {
    TVJointCheck j;
    j.StepTol = pp.Station + pn.Station;
    j.ElevTol = pp.Elevation + pn.Elevation;
    j.StationStep = next.StaStart - previous.StaEnd;
    j.ElevStep = next.ElevStart - previous.ElevEnd;
    if (!std::isfinite(j.StationStep)) j.StationStep = MaxRoadCoord;
    if (!std::isfinite(j.ElevStep)) j.ElevStep = MaxRoadCoord;
    return j;
}

std::string DescribeVElement(const TVElementCheck& c) {
    switch (c.Fault) {
    case TVFault::None:
        return {};
    case TVFault::Value:
        return DescribeRoadValue(c.Size);
    case TVFault::Stations:
        return Format("끝 측점이 시작 측점보다 크지 않습니다 (%.3f m)", c.Size);
    case TVFault::Grade:
        return Format("경사가 두 끝점의 경사와 %.4f %% 다릅니다", c.Size);
    case TVFault::CurveEnd:
        return Format("끝 표고가 시작 표고와 두 경사로 계산한 표고와 %.3f m 다릅니다", c.Size);
    }
    return {};
}

std::string DescribeVJoint(const TVJointCheck& j) {
    if (std::fabs(j.StationStep) > std::fmax(TolConsistency, j.StepTol))
        return Format("시작 측점이 앞 요소의 끝 측점과 %.3f m 다릅니다", j.StationStep);
    if (std::fabs(j.ElevStep) > std::fmax(TolConsistency, j.ElevTol))
        return Format("시작 표고가 앞 요소의 끝 표고와 %.3f m 다릅니다", j.ElevStep);
    return {};
}

} // namespace roadcore
