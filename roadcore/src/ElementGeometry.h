#pragma once
// Geometry shared by the horizontal element kinds: station reduction, angle normalisation,
// end-normal range tests, the local frame of a transition and the transition curves' series
// and iterations. Internal to the library.
//
// Local frames of a transition: origin at the zero-curvature end (an egg-shaped part: the
// clothoid's own origin), x along the heading h, which is the tangent there for an entering
// transition and its reverse for a leaving one, so that x always runs into the element.
// ToLocal/FromLocal measure y to the left of h. The transition kinds pass on to their foot
// iterations the ordinate w * yLeft (w = +1 entering, -1 leaving), which is positive to the
// left of the direction of travel in both cases.

#include <cmath>

#include "Numeric.h"
#include "roadcore/ClothoidSeries.h"
#include "roadcore/Constants.h"
#include "roadcore/THSegment.h"

namespace roadcore {

// An argument that is not finite is stored as 0, so that no element ever holds a NaN or an
// infinity (a zero radius or parameter then makes the element answer "not computable").
inline double FiniteOr0(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// Stations and end points of an element (points easting first, stored northing first).
inline void SetEnds(THSegment& s, double staS, double E1, double N1, double staE, double E2, double N2) {
    s.StaS = FiniteOr0(staS);
    s.StaE = FiniteOr0(staE);
    s.X1 = FiniteOr0(N1);
    s.Y1 = FiniteOr0(E1);
    s.X2 = FiniteOr0(N2);
    s.Y2 = FiniteOr0(E2);
}

// The values of a transition of the clothoid family (each stored as 0 when not finite: A is
// the clothoid parameter or the abscissa length X); such an element has no centre, Xc = Yc = 0.
inline void SetTransition(THSegment& s, double R, double A, double Az, int transType) {
    s.Radius = FiniteOr0(R);
    s.ParamA = FiniteOr0(A);
    s.Azimuth = FiniteOr0(Az);
    s.TransType = transType;
    s.Xc = s.Yc = 0.0;
}

// The station factor from the element's geometric length: (StaE - StaS) / length and
// IOStaMultSet 1; 1.0 when the length is 0 (or a value it is built from is, as the caller
// decides). A ratio of 0 (no station length), which every station query would divide by, is
// 1.0 too. A length or ratio that is not finite - an arithmetic failure, detected here rather
// than trapped - gives 1.0 and leaves IOStaMultSet as it was.
inline void SetStaMultFromLength(THSegment& s, double length) {
    if (!std::isfinite(length)) {
        s.IOStaMult = 1.0;
        return;
    }
    if (length == 0.0) {
        s.IOStaMult = 1.0;
        s.IOStaMultSet = 1;
        return;
    }
    const double m = (s.StaE - s.StaS) / length;
    if (!std::isfinite(m)) {
        s.IOStaMult = 1.0;
        return;
    }
    s.IOStaMult = m == 0.0 ? 1.0 : m;
    s.IOStaMultSet = 1;
}

// The element's IOStaMult as a usable divisor: 1.0 when it is 0 or not finite.
inline double UsableStaMult(const THSegment& s) {
    const double m = s.IOStaMult;
    return (m != 0.0 && std::isfinite(m)) ? m : 1.0;
}

// std::fmin and std::fmax of two numbers (b never NaN), inlined instead of called from the hot
// paths: the SSE minimum and maximum that the library's own come down to for numbers (a when it
// is strictly less, or greater, else b), so the results are the same to the last bit, zeros'
// signs included.
inline double MinOf(double a, double b) {
    return a < b ? a : b;
}
inline double MaxOf(double a, double b) {
    return a > b ? a : b;
}

// A station within TolStationEnd of an end station is that end station.
inline double SnapStation(const THSegment& s, double sta) {
    if (std::fabs(sta - s.StaS) <= TolStationEnd) return s.StaS;
    if (std::fabs(sta - s.StaE) <= TolStationEnd) return s.StaE;
    return sta;
}

// The end point of the element when station c lies within TolStationEnd of an end station
// (the start checked first): true with (E, N) the stored end point, so that neighbours meet
// exactly whatever the curve's series give there. False, (E, N) untouched, elsewhere.
inline bool EndPointAt(const THSegment& s, double c, double& E, double& N) {
    if (std::fabs(c - s.StaS) < TolStationEnd) {
        E = s.Y1;
        N = s.X1;
        return true;
    }
    if (std::fabs(c - s.StaE) < TolStationEnd) {
        E = s.Y2;
        N = s.X2;
        return true;
    }
    return false;
}

// CalcStaCoord's answer for station c: 1 on [StaS, StaE], 0 off it.
inline int OnStations(const THSegment& s, double c) {
    return (s.StaS <= c && c <= s.StaE) ? 1 : 0;
}

// A foot's station brought into the element's stations: false when it lies more than tol
// outside them; otherwise true with sta clamped to them (Newton's last step may leave the foot
// of a point on an end normal a rounding error outside).
inline bool ClampToStations(const THSegment& s, double& sta, double tol = TolStationEnd) {
    const double lo = MinOf(s.StaS, s.StaE), hi = MaxOf(s.StaS, s.StaE);
    if (!(sta >= lo - tol && sta <= hi + tol)) return false; // also a station that is no number
    sta = MinOf(MaxOf(sta, lo), hi);
    return true;
}

// m: how far past an end of a transition the foot of a point inside the element's end normals
// may fall and still be that end. The stored end points carry four decimals (the element table,
// the IP page's apply and the plan file keep no more), so the curve's own end lies up to 0.07 mm
// from the stored one, and the length series of the cubic and sine transitions add their own
// error; such a point belongs to the end station, not to no station at all.
constexpr double TolFootEnd = 0.001;

// Geometric distance (m) of station sta from the start (fromEnd false) or from the end (true):
// the station distance divided by IOStaMult. Whether a station lies on the element, and whether
// it is an end, is decided on the station itself, so that an element whose stations are
// stretched (IOStaMult not 1) answers its end point and end direction at its end station and
// nowhere else.
inline double GeomDistance(const THSegment& s, double sta, bool fromEnd) {
    const double d = fromEnd ? s.StaE - sta : sta - s.StaS;
    if (s.IOStaMult == 1.0) return d; // the usual case spares a division on the hot path
    return d / UsableStaMult(s);
}

// rad: how far the end normal of an element read back from a file may turn from the direction of
// the point set out on it (its azimuth kept to 0.01", its station factor to six decimals, its
// points to four): a point that far out along the normal still lies on it within this angle times
// its distance.
constexpr double TolNormalAngle = 0.000001;

// m: how far from the normal through (E0, N0) with tangent (tE, tN) the point (E, N) may lie
// and still be on it: TolOnNormal, plus TolNormalAngle for every metre that the point lies
// along the normal, since a normal whose direction is off by an angle misses a point that far
// out by that angle times the distance.
inline double NormalTolerance(double E0, double N0, double tE, double tN, double E, double N) {
    return TolOnNormal + TolNormalAngle * std::fabs((E - E0) * tN - (N - N0) * tE);
}
// True when point (E, N) lies behind the normal through (E0, N0) of a curve whose tangent there
// has unit vector (tE, tN); a point on the normal (within NormalTolerance) is not behind it.
inline bool BehindNormal(double E0, double N0, double tE, double tN, double E, double N) {
    return (E - E0) * tE + (N - N0) * tN < -NormalTolerance(E0, N0, tE, tN, E, N);
}
// True when the point lies ahead of that normal; a point on the normal is not ahead of it.
inline bool AheadOfNormal(double E0, double N0, double tE, double tN, double E, double N) {
    return (E - E0) * tE + (N - N0) * tN > NormalTolerance(E0, N0, tE, tN, E, N);
}
// True when (E, N) lies outside the element's end normals: behind the normal at the start point,
// where the tangent has azimuth tS, or ahead of the one at the end point (tangent azimuth tE).
inline bool OutsideEndNormals(const THSegment& s, double tS, double tE, double E, double N) {
    return BehindNormal(s.Y1, s.X1, std::sin(tS), std::cos(tS), E, N) ||
           AheadOfNormal(s.Y2, s.X2, std::sin(tE), std::cos(tE), E, N);
}

// m: within this station distance of an end station (and not at it), CalcStaCoord checks that its
// point does not lie beyond that end's normal. The station factor of an element read from a file
// carries six decimals, so the geometric distance it gives may run past the curve's end by up to
// 5e-7 of the element's length (0.5 mm on a kilometre), and the stored end point carries four.
constexpr double TolEndReach = 0.01;

// True when station sta lies TolEndReach or more inside both end stations: no end applies there
// (SnapStation and EndPointAt leave the station and the point alone, KeepWithinEndNormals does
// nothing) and the station lies on the element. The points take it first, sparing those tests
// for the usual station.
inline bool WellInside(const THSegment& s, double sta) {
    return sta - s.StaS >= TolEndReach && s.StaE - sta >= TolEndReach;
}

// The point (E, N) that an element gives at station c moved back onto the end normal it lies
// beyond by up to TolFootEnd, along that end's tangent, so that the element's own CalcSta (which
// tests the same normals) takes it. Farther beyond, the stored end point is not this curve's end
// (an element laid to find its end point) and the point stays as computed. tangentAt(atEnd) gives
// the azimuth of the tangent at the start (false) or at the end (true), as that CalcSta takes it;
// it is asked only within TolEndReach of an end.
template <class Tangent>
inline void KeepWithinEndNormals(const THSegment& s, double c, Tangent&& tangentAt, double& E, double& N) {
    if (!(c >= s.StaS && c <= s.StaE)) return; // off the element: the point as computed
    if (s.StaE - c < TolEndReach) {
        const double t = tangentAt(true), tE = std::sin(t), tN = std::cos(t);
        const double ahead = (E - s.Y2) * tE + (N - s.X2) * tN;
        if (ahead > 0.0 && ahead <= TolFootEnd) {
            E -= ahead * tE;
            N -= ahead * tN;
        }
    }
    if (c - s.StaS < TolEndReach) {
        const double t = tangentAt(false), tE = std::sin(t), tN = std::cos(t);
        const double behind = (E - s.Y1) * tE + (N - s.X1) * tN;
        if (behind < 0.0 && behind >= -TolFootEnd) {
            E -= behind * tE;
            N -= behind * tN;
        }
    }
}

// Azimuth of the tangent at the start (atEnd false) or end of a transition of the clothoid
// family whose tangent has Azimuth at its zero-curvature end and turns by turnEnd (signed like
// the radius) over the element.
inline double TransitionEndTangent(const THSegment& s, double turnEnd, bool atEnd) {
    if (s.TransType == 1) return atEnd ? s.Azimuth + turnEnd : s.Azimuth;
    return atEnd ? s.Azimuth : s.Azimuth - turnEnd;
}

// Distance from the foot (xf, yf) to the point (xp, yp) in a transition's local frame (y to the
// left of travel), negative when the point lies left of the curve. The side is taken against the
// curve's tangent (tx, ty) at the foot (towards increasing x), not against the chord from the
// frame's origin, which has no direction when the foot is the zero-curvature end itself.
inline double SignedFootOffset(double xf, double yf, double tx, double ty, double xp, double yp) {
    const double d = std::hypot(xp - xf, yp - yf);
    return tx * (yp - yf) - ty * (xp - xf) > 0.0 ? -d : d;
}

// DivideChecked (Numeric.h) for the iterations' inner loops, where a call per step shows.
inline bool DivideFast(double num, double den, double& q) {
    if (den == 0.0) return false;
    const double r = num / den;
    if (!std::isfinite(r)) return false;
    q = r;
    return true;
}

// Newton's method from x0 for the series' feet and lengths: fdf(x, f, df) gives the function and
// its derivative at x. Stops at a step of TolBoundary (returning the new iterate) or after
// MaxIterations; a flat or overflowing step, or a next iterate that is not finite, returns the
// last finite iterate. Always inlined: each caller is the function of one series, and a call
// per solve with the series behind a closure cost the hot queries several per cent.
template <class F> [[gnu::always_inline]] inline double NewtonIterate(double x0, F&& fdf) {
    bool ranOut;
    return NewtonIterate(x0, fdf, MaxIterations, ranOut);
}
// The same stopping after maxIterations steps, with ranOut true when that is why it stopped (the
// iteration goes on exactly as it would have when called again from the value returned).
template <class F>
[[gnu::always_inline]] inline double NewtonIterate(double x0, F&& fdf, int maxIterations, bool& ranOut) {
    ranOut = false;
    double x = x0;
    for (int i = 0; i < maxIterations; ++i) {
        double f, df;
        fdf(x, f, df);
        double step;
        if (!DivideFast(f, df, step)) return x;
        const double next = x - step;
        if (!std::isfinite(next)) return x;
        if (std::fabs(next - x) <= TolBoundary) return next;
        x = next;
    }
    ranOut = true;
    return x;
}

// Half chord (m) accepted beyond |R| as touching, by TolHalfChord.
bool HalfChordFits(double halfChord, double R);
// A circle element whose chord passes its centre closer than NearSemicircleRise |R| (or runs
// longer than its diameter): its end points place its centre poorly.
bool NearSemicircle(const THSegment& s);
// The centre |Radius| from the start point along the normal of startAzimuth on the turning side
// (right for a positive radius).
void CircleCenterFromStart(const THSegment& s, double startAzimuth, double& Ec, double& Nc);
// The sweep (rad, [0, 2 pi)) of the arc from its start to its end about (Ec, Nc) in its turning
// direction; false when the end point does not lie on that circle (within TolConsistency).
bool ArcSweepAbout(const THSegment& s, double Ec, double Nc, double& sweep);
// Centre of the circle of radius |R| through both points, as CircleCenter2P, but a chord up to
// 2 (|R| + TolHalfChord) long counts as a diameter (centre at its midpoint). -1 when longer.
int CircleCenterTouching(double E1, double N1, double E2, double N2, double R, double& Ec, double& Nc,
                         bool otherSide);

// The radii of an egg-shaped part as the tables give them: R the sharper one, at the curved end,
// and R2 the flatter one, both turning the same way. A part given otherwise is laid metres off
// its stored end point, so the adder and the plan reader refuse it.
inline bool EggRadiiInOrder(double R, double R2) {
    return (R > 0.0 && R2 > R) || (R < 0.0 && R2 < R);
}

// Sign of a radius as used for turns: +1 right (clockwise), -1 left.
inline double TurnSign(double R) {
    return R > 0.0 ? 1.0 : -1.0;
}

// ---------------------------------------------------------------------------------------------
// Clothoid (Euler spiral) of parameter A, lengths s from its zero-curvature origin: the points
// come from ClothoidXY (roadcore/ClothoidSeries.h), the tangent turns by tau = s^2 / 2A^2.

// Length s of the clothoid (parameter A) whose series point is the foot of the perpendicular
// from the local point (xp, yp) (yp to the left); side is -1 for a right-turning curve (whose
// ordinates are negative) and +1 otherwise. Newton's method from s0 on the normal condition
// (x(s) - xp) cos(tau) + (y(s) - yp) sin(tau) = 0, which has no pole at any turn; stops at a
// step of TolBoundary or after MaxIterations, and on a flat or non-finite step returns the last
// finite iterate.
double ClothoidFootNewton(double s0, double A, double xp, double yp, int side);
// The normal condition of the foot of the local point (xp, yp) at length s, with the curve
// bending towards positive y: f(s) = (x(s) - xp) cos tau + (y(s) - yp) sin tau, the distance of
// the curve point ahead of the point along the tangent, and its derivative df, which is
// x' cos tau + y' sin tau = 1 on the exact curve plus the turn's part
// tau' ((y - yp) cos tau - (x - xp) sin tau) with tau' = s / A^2 (invA2 = 1 / A^2). With the curve
// point less the point (dx, dy) and the tangent's sine and cosine there (sn, cs).
struct TFootValues {
    double f, df, dx, dy, sn, cs;
};
inline TFootValues FootValues(double s, double A, double invA2, double xp, double yp) {
    const TClothoidPoint p = ClothoidXY(s, A);
    const double tau = 0.5 * s * s * invA2;
    const double sn = std::sin(tau), cs = std::cos(tau);
    const double dx = p.x - xp, dy = p.y - yp;
    return {dx * cs + dy * sn, 1.0 + s * invA2 * (dy * cs - dx * sn), dx, dy, sn, cs};
}
// FootValues at s = 0 (either zero), without the series and the sine: there the series gives
// (s, s * 0) and the tangent's sine and cosine are +0 and 1, so these are the same values.
inline TFootValues FootValuesAtOrigin(double s, double invA2, double xp, double yp) {
    const double sn = 0.0, cs = 1.0;
    const double dx = s - xp, dy = s * 0.0 - yp;
    return {dx * cs + dy * sn, 1.0 + s * invA2 * (dy * cs - dx * sn), dx, dy, sn, cs};
}
// m: the allowance for rounding (and the series' own error, below 1e-9 m) in the bound below.
constexpr double TolOsculatingReach = 0.000001;
// True when every point of the curve at or beyond length hi - TolFootEnd lies farther than
// sqrt(d2) from the point whose condition's values at hi > 0 are v: past hi the curvature only
// grows, so the curve stays within its osculating circle at hi (radius A^2 / hi, its centre on the
// left normal; the osculating circles of such a curve are nested), and within TolFootEnd of that
// circle before hi. ClothoidFoot leaves out the root from that end where it holds for the
// bracketed foot's distance.
bool CurvePastEndFartherThan(const TFootValues& v, double hi, double invA2, double d2);

// rad: the most a piece of a clothoid searched for a bracketed foot turns. Over a turn this small
// the distance from a point near the curve has at most one minimum between the piece's ends; a
// clothoid turning farther may pass the point's normal more than once. A clothoid searched in one
// piece answers only for points between its end normals (the plan index relies on it).
constexpr double MaxFootPieceTurn = 1.0;

// What ClothoidFoot found: a foot between the ends, one beyond an end (the caller tests that
// end's normal), or none (the caller tests both end normals).
enum class TFootKind { Between, BeyondEnd, None };
// The caller's end-normal test for ClothoidFoot: called with true for the end at length lo and
// false for the one at hi, true when the caller refuses every foot beyond that end for the point
// (it lies beyond that end's normal). Holds a reference to the callable it was made from.
class TFootEndTest {
public:
    // The test of a caller that takes a foot beyond an end whatever the point.
    TFootEndTest() = default;
    template <class F>
    explicit TFootEndTest(const F& f)
        : Context(&f), Call([](const void* c, bool atLo) { return (*static_cast<const F*>(c))(atLo); }) {}
    bool operator()(bool atLo) const { return Call != nullptr && Call(Context, atLo); }

private:
    const void* Context = nullptr;
    bool (*Call)(const void*, bool) = nullptr;
};
// The foot's length on the element's lengths [lo, hi]: the nearest to the point of the roots that
// the normal condition brackets in pieces of [lo, hi] turning at most MaxFootPieceTurn, found
// by Newton steps kept inside the bracket, or of Newton's roots from an end where the distance is
// least at or beyond that end (settled at or beyond it). Without either: the end where the
// condition is nearer zero (kind None). The roots from an end are not sought where they could
// only give what the caller refuses (beyond tells which ends those are): no root was bracketed,
// and the point lies so far beyond the end that no root within TolFootEnd inside it can be the
// point's foot; the answer is then the same (None, which the caller refuses too).
double ClothoidFoot(double lo, double hi, double A, double xp, double yp, int side,
                    const TFootEndTest& beyond, TFootKind& kind);

// ---------------------------------------------------------------------------------------------
// Cubic parabola of abscissa length X reaching radius R (signed): y = -x^3 / (6 R X).
//
// Length: the first two terms of the arc-length series int sqrt(1 + y'^2) dx,
//   s(x) = x + x^5 / (40 R^2 X^2);
// the omitted term is -x^9 / (1152 R^4 X^4), below 1 mm at x = X while X^5 / (1152 R^4) < 0.001
// (X = 60 m with R >= 162 m; X = 120 m with R >= 384 m).
inline double CubicY(double x, double R, double X) {
    return -x * x * x / (6.0 * R * X);
}
inline double CubicLength(double x, double R, double X) {
    const double x2 = x * x;
    return x + x2 * x2 * x / (40.0 * R * R * X * X);
}
// Tangent turn at x (signed like R).
inline double CubicTurn(double x, double R, double X) {
    return std::atan(x * x / (2.0 * R * X));
}

// Abscissa of the foot of the local point (xp, yp) on y = a x^3: Newton's method from x0 on
// x/(3a) + a x^5 - xp/(3a) - yp x^2 = 0; stops at a step of TolBoundary or after MaxIterations.
double CubicFootNewton(double x0, double a, double xp, double yp);
// Abscissa whose cubic-parabola length is s: Newton's method from x0; stops at a step of
// TolBoundary or after MaxIterations.
double CubicLengthToX(double x0, double R, double X, double s);

// ---------------------------------------------------------------------------------------------
// Sine transition of abscissa length X reaching radius R (signed): the curvature rises from 0
// to 1/R along a half cosine wave,
//   y(x) = -(x^2/4 - X^2/(2 pi^2) (1 - cos(pi x / X))) / R
//   tau(x) = atan(x/(2R) - X sin(pi x/X) / (2 pi R))
// Length: the first two terms of the arc-length series int sqrt(1 + y'^2) dx,
//   s(x) = x + x^3/(24R^2) - X^2/(4pi^2R^2) (X sin(pi x/X)/pi - x cos(pi x/X))
//            + X^2/(8pi^2R^2) (x/2 - X sin(2pi x/X)/(4pi));
// the omitted term is below X^5 / (128 R^4): under 1 mm for X = 60 m with R >= 280 m and for
// X = 100 m with R >= 530 m.
constexpr double TwoPiSq = 19.739208802178716;     // 2 pi^2
constexpr double FourPiSq = 39.47841760435743;     // 4 pi^2
constexpr double EightPiSq = 78.95683520871486;    // 8 pi^2
constexpr double SixteenPiSq = 157.91367041742973; // 16 pi^2

inline double SineY(double x, double R, double X) {
    return -(x * x / 4.0 - X * X / TwoPiSq * (1.0 - std::cos(Pi * x / X))) / R;
}
inline double SineTurn(double x, double R, double X) {
    return std::atan(x / (2.0 * R) - X * std::sin(Pi * x / X) / (2.0 * Pi * R));
}
inline double SineLength(double x, double R, double X) {
    const double a = Pi * x / X;
    const double R2 = R * R;
    return x + x * x * x / (24.0 * R2) - X * X / (FourPiSq * R2) * (X * std::sin(a) / Pi - x * std::cos(a)) +
           X * X / (EightPiSq * R2) * (x / 2.0 - X * std::sin(2.0 * a) / (4.0 * Pi));
}
// The length at x = X: X + X^3/(24R^2) - X^3/(4pi^2R^2) + X^3/(16pi^2R^2).
inline double SineFullLength(double R, double X) {
    const double c = X * X * X / (R * R);
    return X + c / 24.0 - c / FourPiSq + c / SixteenPiSq;
}

// Abscissa of the foot of the local point (xp, yp) on the sine transition written with the
// signed radius Rs = -R: Newton's method from x0 on the foot condition
// (x - xp) + y'(x) (y(x) - yp) = 0, which has no pole (start from the point's own abscissa);
// stops at a step of TolBoundary or after MaxIterations.
double SineFootNewton(double x0, double X, double Rs, double xp, double yp);
// Abscissa whose sine-transition length is s: Newton's method from x0; stops at a step of
// TolBoundary or after MaxIterations.
double SineLengthToX(double x0, double R, double X, double s);
// The same, also giving sin and cos of pi x / X at the abscissa returned.
double SineLengthToXTrig(double x0, double R, double X, double s, double& sn, double& cs);
// The abscissa whose length is l, from l by one third-order step when that is exact to 1e-9 m
// (else by SineLengthToXTrig), with sin and cos of pi x / X. invR = 1/R, invX = 1/X.
double SineLengthToXFast(double l, double R, double X, double invR, double invX, double& sn, double& cs);

// Station and offset of point (E, N) on the clothoid transition described by seg's members
// (THClothoid::CalcSta), with the station factor mult. With testRange, NoValue for a point whose
// foot lies beyond an end and that lies beyond the normal at that end (the normals of a clothoid
// turning far cross over the curve), or that has no foot and lies beyond either end normal; a foot
// outside the stations is NoValue, or with clampFoot the nearer end station.
double ClothoidStation(const THSegment& seg, double E, double N, double& offset, double mult, bool testRange,
                       bool clampFoot);

// ---------------------------------------------------------------------------------------------
// Local coordinates of point (E, N) in the frame at (E0, N0) with heading h given by its unit
// vector (hE, hN) = (sin h, cos h): xp along h, yp to the left of h.
inline void ToLocal(double E0, double N0, double hE, double hN, double E, double N, double& xp, double& yp) {
    const double dE = E - E0, dN = N - N0;
    xp = dE * hE + dN * hN;
    yp = dN * hE - dE * hN;
}
// The point at (x, yLeft) in that frame (yLeft to the left of h).
inline void FromLocal(double E0, double N0, double hE, double hN, double x, double yLeft, double& E,
                      double& N) {
    E = E0 + x * hE - yLeft * hN;
    N = N0 + x * hN + yLeft * hE;
}

// True when (E, N) lies beyond the normal at the end (atEnd) or the start of the element, where
// the tangent has azimuth t: ahead of the end's, behind the start's.
inline bool BeyondEndNormal(const THSegment& s, double t, bool atEnd, double E, double N) {
    return atEnd ? AheadOfNormal(s.Y2, s.X2, std::sin(t), std::cos(t), E, N)
                 : BehindNormal(s.Y1, s.X1, std::sin(t), std::cos(t), E, N);
}

// The local point of (E, N) for a transition of the clothoid family (TransType 1 entering), whose
// tangent has Azimuth at its zero-curvature end and turns by turnEnd (signed like the radius)
// over the element: xp along that tangent into the element, yp to the left of the direction of
// travel. With testRange, false (xp, yp untouched) when the point lies beyond the end normals.
inline bool TransitionLocalPoint(const THSegment& s, double turnEnd, bool testRange, double E, double N,
                                 double& xp, double& yp) {
    const bool entering = s.TransType == 1;
    const double w = entering ? 1.0 : -1.0;
    // The tangent at the zero-curvature end is Azimuth itself: its sine and cosine serve both the
    // range test and the frame. The other end's is turned by turnEnd.
    const double sAz = std::sin(s.Azimuth), cAz = std::cos(s.Azimuth);
    if (testRange) {
        // The zero-curvature end's normal first: a point beyond it spares the other's tangent.
        if (entering ? BehindNormal(s.Y1, s.X1, sAz, cAz, E, N) : AheadOfNormal(s.Y2, s.X2, sAz, cAz, E, N))
            return false;
        const double tO = TransitionEndTangent(s, turnEnd, entering);
        const double sO = std::sin(tO), cO = std::cos(tO);
        if (entering ? AheadOfNormal(s.Y2, s.X2, sO, cO, E, N) : BehindNormal(s.Y1, s.X1, sO, cO, E, N))
            return false;
    }
    double yLeft;
    ToLocal(entering ? s.Y1 : s.Y2, entering ? s.X1 : s.X2, w * sAz, w * cAz, E, N, xp, yLeft);
    yp = w * yLeft;
    return true;
}

// CalcSta's answer for a foot at station sta with offset off, for a point inside the element's
// end normals: NoValue when either is not finite or the station lies more than TolFootEnd beyond
// the element; otherwise the station clamped to the element's, with offset set.
inline double FootAnswer(const THSegment& s, double sta, double off, double& offset) {
    if (!std::isfinite(sta) || !std::isfinite(off)) return NoValue;
    if (!ClampToStations(s, sta, TolFootEnd)) return NoValue;
    offset = off;
    return sta;
}

} // namespace roadcore
