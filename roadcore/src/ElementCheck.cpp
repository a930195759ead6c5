#include "roadcore/ElementCheck.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "ConcentricGeometry.h"
#include "ElementGeometry.h"
#include "Numeric.h"
#include "roadcore/AngleArc.h"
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

// How the element's own points at its end stations miss its stated ends: the larger miss as
// easting and northing (own point minus stated point), and the tangents there (rad); false when
// it answers no point there.
struct TEndMiss {
    double E = 0.0, N = 0.0;
    double Size() const { return std::hypot(E, N); }
};

template <class Query> bool EndMiss(THSegment& s, Query query, TEndMiss& miss, double& t1, double& t2) {
    double e1, n1, e2, n2;
    if (!PointNear(s, true, query, e1, n1, t1) || !PointNear(s, false, query, e2, n2, t2)) return false;
    const TEndMiss start{e1 - s.Y1, n1 - s.X1}, end{e2 - s.Y2, n2 - s.X2};
    miss = start.Size() >= end.Size() ? start : end;
    return true;
}

// What the written digits of an element explain: of its geometric length (m), of its end
// computed from the other end and its parameters (m: EndE and EndN along each axis, from the two
// points' own coordinates; EndMiss in any direction, from the parameters), and of its tangent at
// the start and at the end (rad). First-order propagation of the half units; the circle's by its
// own formula at the corners of the ranges, as it saturates near a semicircle.
struct TSpread {
    double Length = 0.0, EndE = 0.0, EndN = 0.0, EndMiss = 0.0, DirStart = 0.0, DirEnd = 0.0;
};

// Half the sweep of a circle of radius r over chord c (rad), the chord held to the diameter.
double HalfSweep(double c, double r) {
    return std::asin(std::fmin(std::fmax(c / (2.0 * r), 0.0), 1.0));
}

// How far the end points' coordinates move the chord between them: along it (its length) and
// across it (m). A coordinate moves its point along its own axis only.
struct TChordSpread {
    double Chord = 0.0, Along = 0.0, Across = 0.0;
    // rad: the turn of the chord's direction (a half turn when there is no chord).
    double Turn() const { return Across > 0.0 ? (Chord > 0.0 ? std::fmin(Across / Chord, Pi) : Pi) : 0.0; }
};

TChordSpread ChordSpread(const THSegment& s, const THPrecision& p) {
    TChordSpread c;
    const double dE = s.Y2 - s.Y1, dN = s.X2 - s.X1;
    c.Chord = std::hypot(dE, dN);
    const double e = p.E1 + p.E2, n = p.N1 + p.N2;
    if (!(c.Chord > 0.0)) {
        c.Along = c.Across = e + n;
        return c;
    }
    const double uE = std::fabs(dE) / c.Chord, uN = std::fabs(dN) / c.Chord;
    c.Along = uE * e + uN * n;
    c.Across = uN * e + uE * n;
    return c;
}

TSpread CircleSpread(const THSegment& s, double length, const THPrecision& p) {
    TSpread t;
    const TChordSpread cs = ChordSpread(s, p);
    const double chord = cs.Chord, r = std::fabs(s.Radius), dc = cs.Along;
    if (!(dc > 0.0) && !(cs.Across > 0.0) && !(p.Radius > 0.0)) return t;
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
    t.DirStart = t.DirEnd = cs.Turn() + dHalf;
    return t;
}

TSpread LineSpread(const THSegment& s, const THPrecision& p) {
    TSpread t;
    const TChordSpread cs = ChordSpread(s, p);
    t.Length = cs.Along;
    t.DirStart = t.DirEnd = cs.Turn();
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
    // The placed end and the stated end each move along their own axes.
    t.EndE = p.E1 + p.E2;
    t.EndN = p.N1 + p.N2;
    t.EndMiss = lever * (p.Azimuth + perA + perR);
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
    for (double* v : {&t.Length, &t.EndE, &t.EndN, &t.EndMiss, &t.DirStart, &t.DirEnd})
        if (!std::isfinite(*v)) *v = 0.0;
    return t;
}

// What of a miss the digits leave unexplained (m): each axis less what its coordinates explain,
// the rest less what the parameters explain in any direction.
double MissLeft(const TEndMiss& m, const TSpread& t) {
    const double left =
        std::hypot(std::fmax(0.0, std::fabs(m.E) - t.EndE), std::fmax(0.0, std::fabs(m.N) - t.EndN));
    return std::fmax(0.0, left - t.EndMiss);
}

// A miss is a disagreement only beyond TolConsistency and beyond what the digits explain (not
// their sum: a typo that moves the road by more than TolConsistency is still found wherever the
// digits explain less).
bool MissExplained(const TEndMiss& m, const TSpread& t) {
    return m.Size() <= TolConsistency || MissLeft(m, t) <= 0.0;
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

// The station on a concentric element's own reference (straight, arc of RadiusCS from BC to EC,
// straight) of the point (E, N): of the arc when the point lies within its sweep, else of the
// tangent it lies beyond BC or EC on (the line from the IP through BC or EC). Of several, the one
// nearest near; false when the reference gives none. It does not hang on the element's own
// stations, which the reference straights' extents are taken from.
bool ReferenceStation(const THSegment& s, double E, double N, double near, double& sta) {
    bool found = false;
    const auto take = [&](double v) {
        if (std::isfinite(v) && (!found || std::fabs(v - near) < std::fabs(sta - near))) sta = v;
        found = found || std::isfinite(v);
    };
    double cE, cN, offset;
    if (CSCenterArc(s, false, cE, cN) == 1) {
        const double v = CSCalcStaArc(s, cE, cN, E, N, offset);
        if (v != NoValue) take(v);
    }
    // Along the line from the IP through the tangent point, beyond it.
    const auto beyond = [&](double tE, double tN, double& t) {
        const double dE = tE - s.YIP, dN = tN - s.XIP, d = std::hypot(dE, dN);
        if (!(d > TolSameStation)) return false;
        t = ((E - tE) * dE + (N - tN) * dN) / d;
        return t >= -TolConsistency;
    };
    double t = 0.0;
    if (beyond(s.YBC, s.XBC, t)) take(s.StaBC - t);
    if (beyond(s.YEC, s.XEC, t)) take(s.StaEC + t);
    return found;
}

// A concentric element's stated ends answer their stations on its reference: the station's own
// digits and what its point's coordinates move it along the reference explain a difference.
THFault ReferenceFault(const THSegment& s, const THPrecision& p, double& size) {
    const struct {
        double E, N, Sta, Tol;
        THFault Fault;
    } ends[] = {{s.Y1, s.X1, s.StaS, p.StaS + p.E1 + p.N1, THFault::RefStationStart},
                {s.Y2, s.X2, s.StaE, p.StaE + p.E2 + p.N2, THFault::RefStationEnd}};
    for (const auto& end : ends) {
        double sta = 0.0;
        if (!ReferenceStation(s, end.E, end.N, end.Sta, sta)) {
            size = MaxRoadCoord;
            return end.Fault;
        }
        size = end.Sta - sta;
        if (!(std::fabs(size) <= std::fmax(TolConsistency, end.Tol))) return end.Fault;
    }
    size = 0.0;
    return THFault::None;
}

} // namespace

double StoredHalfUnit(double v, double floor) {
    if (!std::isfinite(v)) return floor;
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, v); // the shortest text that reads back
    if (r.ec != std::errc()) return floor;
    const std::string_view t(text, static_cast<std::size_t>(r.ptr - text));
    const std::size_t point = t.find('.'), exp = t.find_first_of("eE");
    int decimals = 0, exponent = 0;
    if (point != std::string_view::npos)
        decimals = static_cast<int>((exp == std::string_view::npos ? t.size() : exp) - point - 1);
    if (exp != std::string_view::npos) {
        const char* from = t.data() + exp + 1;
        if (from < t.data() + t.size() && *from == '+') ++from; // from_chars takes no plus sign
        std::from_chars(from, t.data() + t.size(), exponent);
    }
    if (point == std::string_view::npos && exponent <= 0) return floor; // a whole number
    const double h = 0.5 * std::pow(10.0, exponent - decimals);
    return std::isfinite(h) ? std::fmax(h, floor) : floor;
}

namespace {

// percent: half a unit of the second decimal, to which reports print grades.
constexpr double PrintedGradeHalfUnit = 0.005;

// rad: half a unit of the last decimal of the packed D.MMSS text of an azimuth that reproduces
// it to 1e-9 (the degrees, minutes and seconds a table typed; a computed azimuth reads as far as
// the files write it, 0.01").
double StoredAzimuthHalfUnit(double azimuth) {
    constexpr double written = 0.005 / 3600.0 * RadPerDeg; // the files' six decimals of D.MMSS
    const double dms = RadToDms(azimuth);
    if (!std::isfinite(dms)) return written;
    constexpr double units[] = {600.0, 60.0, 10.0, 1.0}; // s: of the first four decimals
    // Whole degrees are a design's exact figure, as in the tables.
    if (std::fabs(std::round(dms) - dms) <= 1e-9) return written;
    for (int d = 1; d <= 4; ++d) {
        const double scale = std::pow(10.0, d);
        if (std::fabs(std::round(dms * scale) / scale - dms) <= 1e-9)
            return 0.5 * units[d - 1] / 3600.0 * RadPerDeg;
    }
    return written;
}

} // namespace

THPrecision WrittenPrecision() {
    THPrecision p;
    p.StaS = p.StaE = p.N1 = p.E1 = p.N2 = p.E2 = p.Radius = p.Param = WrittenHalfUnit;
    p.Azimuth = 0.005 / 3600.0 * RadPerDeg;
    return p;
}

TVPrecision WrittenProfilePrecision() {
    TVPrecision p;
    p.StaS = p.StaE = p.ElevS = p.ElevE = p.Grade1 = p.Grade2 = WrittenHalfUnit;
    return p;
}

THPrecision StoredPrecision(const THSegment& s) {
    THPrecision p;
    const auto h = [](double v) { return StoredHalfUnit(v, WrittenHalfUnit); };
    p.StaS = h(s.StaS);
    p.StaE = h(s.StaE);
    p.N1 = h(s.X1);
    p.E1 = h(s.Y1);
    p.N2 = h(s.X2);
    p.E2 = h(s.Y2);
    p.Radius = std::fmax(h(s.Radius), h(s.Radius2));
    p.Param = h(s.ParamA);
    p.Azimuth = StoredAzimuthHalfUnit(s.Azimuth);
    return p;
}

TVPrecision StoredPrecision(const TVSegment& s) {
    TVPrecision p;
    const auto h = [](double v) { return StoredHalfUnit(v, WrittenHalfUnit); };
    p.StaS = h(s.StaStart);
    p.StaE = h(s.StaEnd);
    p.ElevS = h(s.ElevStart);
    p.ElevE = h(s.ElevEnd);
    // A grade that reads back with at most two decimals ("0", "2", "-0.45") may be one a report
    // printed so ("0.00", "2.00"): the trailing zeros a double cannot keep are given back.
    const auto grade = [](double g) {
        const double exact = StoredHalfUnit(g, 0.0);
        return exact == 0.0 || exact >= PrintedGradeHalfUnit ? std::fmax(exact, PrintedGradeHalfUnit)
                                                             : std::fmax(exact, WrittenHalfUnit);
    };
    p.Grade1 = grade(s.GradePct);
    p.Grade2 = grade(s.Grade2Pct);
    return p;
}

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
    TEndMiss miss;
    const auto own = [&s](double sta, double& E, double& N, double& dir) { return s.CalcStaCoord(sta, E, N, dir); };
    double t1 = 0.0, t2 = 0.0;
    if (!EndMiss(s, own, miss, t1, t2)) return Fault(c, THFault::EndPoint, Dist2P(s.Y1, s.X1, s.Y2, s.X2));
    // The own query is the joint check's: its tangents are kept for it.
    c.EndTangents = true;
    c.TangentStart = t1;
    c.TangentEnd = t2;
    if (!MissExplained(miss, spread)) return Fault(c, THFault::EndPoint, miss.Size());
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
        if (!MissExplained(miss, spread)) return Fault(c, THFault::EndPoint, miss.Size());
    }

    if (IsConcentric(k)) {
        double size = 0.0;
        if (const THFault f = ReferenceFault(s, precision, size); f != THFault::None)
            return Fault(c, f, size);
    }
    if (OwnStationRule(k)) {
        c.GeomLength = NoValue;
        return c;
    }
    c.GeomLength = GeomLength(s, k, c.StaLength / (factor != NoStaFactor ? factor : 1.0), fits, shortBy);
    if (!fits) return Fault(c, THFault::Radius, shortBy);
    if (!(c.GeomLength >= TolSameStation) || !std::isfinite(c.GeomLength))
        return Fault(c, THFault::StationLength, c.StaLength - c.GeomLength);
    // The station length is stated twice, by the stations and by the geometry: it is known to the
    // finer of the two, and a difference only the coarser stations explain names their cell.
    const double stations = precision.StaS + precision.StaE;
    const double scale = factor != NoStaFactor ? factor : 1.0;
    const double lengthTol = std::fmax(TolConsistency, TwoStatements(stations, spread.Length * scale));
    const double diff =
        factor != NoStaFactor ? c.StaLength - c.GeomLength * factor : c.StaLength - c.GeomLength;
    if (std::fabs(diff) > lengthTol && std::fabs(diff) <= stations + spread.Length * scale &&
        stations > spread.Length * scale)
        c.Coarse = precision.StaS >= precision.StaE ? THValue::StaS : THValue::StaE;
    if (factor != NoStaFactor) {
        if (!(std::fabs(diff) <= lengthTol)) return Fault(c, THFault::StationLength, diff);
        c.Equation = std::fabs(c.StaLength - c.GeomLength) > lengthTol;
        c.Coarse = THValue::None;
        return c;
    }
    if (std::fabs(diff) > lengthTol) {
        // A curved element's stations are its length: a station equation stands at a joint. A
        // radius typed ten times too large, or a station that makes the arc the longer one,
        // leaves only this difference.
        if (HasRadius(k)) return Fault(c, THFault::StationLength, diff);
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
    return Gap <= TolConsistency || GapLeft <= 0.0;
}
bool THJointCheck::Ok() const {
    return Joins() && !KinkAtCurve() && Kink <= MaxJointKink && std::fabs(RadiusStep) <= TolConsistency;
}
bool THJointCheck::StationBreak() const {
    return std::fabs(StationStep) > std::fmax(TolConsistency, StepTol);
}
bool THJointCheck::Kinked() const {
    return Kink > DirTol && Kink * (Curved ? Shorter : Span) > TolConsistency;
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
    const double lp = previous.StaE - previous.StaS, ln = next.StaE - next.StaS;
    j.Span = std::fmax(lp, ln);
    j.Shorter = std::fmin(lp, ln);
    if (!std::isfinite(j.Span)) j.Span = MaxRoadCoord;
    if (!std::isfinite(j.Shorter)) j.Shorter = MaxRoadCoord;
    const THPrecision& pp = previousPrecision;
    const THPrecision& pn = nextPrecision;
    // The joint's point is stated twice, by the end before and by this start: each axis is known
    // to the finer of its two statements. What that leaves, and what only the coarser cell could
    // explain, names that cell.
    const double gE = std::fabs(next.Y1 - previous.Y2), gN = std::fabs(next.X1 - previous.X2);
    const double leftE = std::fmax(0.0, gE - TwoStatements(pp.E2, pn.E1));
    const double leftN = std::fmax(0.0, gN - TwoStatements(pp.N2, pn.N1));
    j.GapLeft = std::isfinite(leftE) && std::isfinite(leftN) ? std::hypot(leftE, leftN) : MaxRoadCoord;
    j.StepTol = TwoStatements(pp.StaE, pn.StaS);
    const auto coarser = [&j](double before, double here, THValue beforeCell, THValue hereCell) {
        j.CoarseBefore = before > here;
        j.Coarse = j.CoarseBefore ? beforeCell : hereCell;
    };
    if (!j.Joins()) {
        // Only when both statements' own half units together would explain the gap.
        if (gE <= pp.E2 + pn.E1 && gN <= pp.N2 + pn.N1) {
            if (leftN >= leftE)
                coarser(pp.N2, pn.N1, THValue::N2, THValue::N1);
            else
                coarser(pp.E2, pn.E1, THValue::E2, THValue::E1);
        }
    } else if (j.StationBreak() && std::fabs(j.StationStep) <= pp.StaE + pn.StaS) {
        coarser(pp.StaE, pn.StaS, THValue::StaE, THValue::StaS);
    }
    const bool digits = pp.E1 + pp.N1 + pp.E2 + pp.N2 + pn.E1 + pn.N1 + pn.E2 + pn.N2 + pp.Radius +
                            pn.Radius + pp.Param + pn.Param + pp.Azimuth + pn.Azimuth >
                        0.0;
    if (digits) {
        const double before = JointSpread(previous, pp).DirEnd, after = JointSpread(next, pn).DirStart;
        // At a curve the tangent is stated twice, by both elements; between two straights the
        // turn is an IP's, and each direction carries its own digits.
        j.DirTol = j.Curved ? TwoStatements(before, after) : before + after;
    }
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
    case THFault::RefStationStart:
        if (c.Size >= MaxRoadCoord) return "시작점에 기준 선형의 측점이 없습니다";
        return Format("시작 측점이 시작점의 기준 선형 측점과 %.3f m 다릅니다", c.Size);
    case THFault::RefStationEnd:
        if (c.Size >= MaxRoadCoord) return "끝점에 기준 선형의 측점이 없습니다";
        return Format("끝 측점이 끝점의 기준 선형 측점과 %.3f m 다릅니다", c.Size);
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
        // Each elevation, each grade over half the length, the mean grade over each station.
        const double tol =
            std::fmax(TolConsistency, p.ElevS + p.ElevE + (p.Grade1 + p.Grade2) / 200.0 * L +
                                          std::fabs(s.GradePct + s.Grade2Pct) / 200.0 * (p.StaS + p.StaE));
        if (!(std::fabs(diff) <= tol)) return {TVFault::CurveEnd, diff};
        return c;
    }
    if (gradeDecimals >= 0) {
        // Half a unit of the stated grade's last decimal, plus what the end elevations and the
        // stations can move the grade of the end points (percent).
        // The grade of the ends is stated twice: the elevations and stations lay the road, the
        // grade cell checks them. Its own digits excuse it whole; theirs excuse no more than 1 cm
        // over the line or the grade's own half unit, so that a coarse end elevation (a free end
        // has no neighbour to disagree with) borrows nothing from a finer grade.
        const double ends = 100.0 * (s.ElevEnd - s.ElevStart) / L;
        const double grade = std::fmax(0.5 * std::pow(10.0, -gradeDecimals), p.Grade1);
        const double points = 100.0 * (p.ElevS + p.ElevE) / L + std::fabs(ends) * (p.StaS + p.StaE) / L;
        const double tol = grade + std::fmin(points, std::fmax(grade, 100.0 * TolConsistency / L)) + 1e-9;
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
    // The joint's station and elevation are each stated twice: known to the finer statement.
    j.StepTol = TwoStatements(pp.StaE, pn.StaS);
    j.ElevTol = TwoStatements(pp.ElevE, pn.ElevS);
    j.StationStep = next.StaStart - previous.StaEnd;
    j.ElevStep = next.ElevStart - previous.ElevEnd;
    if (!std::isfinite(j.StationStep)) j.StationStep = MaxRoadCoord;
    if (!std::isfinite(j.ElevStep)) j.ElevStep = MaxRoadCoord;
    // A step only the coarser statement explains.
    if (std::fabs(j.StationStep) > std::fmax(TolConsistency, j.StepTol) &&
        std::fabs(j.StationStep) <= pp.StaE + pn.StaS)
        j.CoarseBefore = pp.StaE > pn.StaS, j.Coarse = j.CoarseBefore ? TVValue::StaE : TVValue::StaS;
    else if (std::fabs(j.ElevStep) > std::fmax(TolConsistency, j.ElevTol) &&
             std::fabs(j.ElevStep) <= pp.ElevE + pn.ElevS)
        j.CoarseBefore = pp.ElevE > pn.ElevS, j.Coarse = j.CoarseBefore ? TVValue::ElevE : TVValue::ElevS;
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
