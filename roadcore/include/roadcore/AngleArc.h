#pragma once
// Angles and arcs: directions, azimuths, the angle at a vertex, packed D.MMSS angles and the
// station search along a circular arc: the library's, the program's drawing and IP passes use
// them too. geocalc links the same objects behind its own interface, exporting none of them.
// Points are (E, N); azimuths are radians clockwise from north, polar and drawing
// angles radians counter-clockwise from east.

#include <cmath>

#include "roadcore/Constants.h"
#include "roadcore/Export.h"

namespace roadcore {

// A zero angle is +0, never -0, whatever the sign of the input or of a tiny negative that rounds
// to nothing: every operation below answers +0 for it, so that no angle is written or shown as
// "-0" and no sign test downstream flips on it.

// Angle brought into [0, 2*pi); a value that is not finite is returned as it is, never looped on.
ROADCORE_API double NormalizeAzimuth(double angle);

// The same, with the common cases (already in range, or one turn off) spared the fmod: for the
// element queries' inner paths.
inline double NormalizeDir(double a) {
    if (a > 0.0 && a < TwoPi) return a;
    if (a == 0.0) return 0.0;
    if (a < 0.0 && a >= -TwoPi) {
        a += TwoPi;
        return a >= TwoPi ? 0.0 : a; // a tiny negative rounds up to a full turn
    }
    if (a >= TwoPi && a < 2.0 * TwoPi) return a - TwoPi;
    return NormalizeAzimuth(a);
}

// Azimuth from point 1 to point 2 in [0, 2*pi); 0 when the points coincide.
ROADCORE_API double CalcAzimuth(double E1, double N1, double E2, double N2);

// The same azimuth through atan2. It can differ from CalcAzimuth in the last bit or two, so each
// keeps its callers and their results: the elements use CalcAzimuth, geocalc's getAZM and the
// program's IP passes this one.
inline double Atan2Azimuth(double E1, double N1, double E2, double N2) {
    const double a = std::atan2(E2 - E1, N2 - N1); // (-pi, pi], 0 for coincident points
    if (a > 0.0) return a;
    if (a == 0.0) return 0.0;
    // A direction a hair west of north: a + 2 pi rounds to 2 pi itself, which is north, 0.
    return a + TwoPi < TwoPi ? a + TwoPi : 0.0;
}

// The angle in [0, pi] between two directions, the shorter way round: the intersection angle of
// two tangent azimuths, the turn between two element ends. Directions within a turn of each
// other (azimuths in [0, 2*pi)) are spared the fmod, which would not change their difference.
inline double AngleBetween(double a, double b) {
    double d = b - a;
    if (!(std::fabs(d) < TwoPi)) d = std::fmod(d, TwoPi);
    if (d > Pi) d -= TwoPi;
    if (d < -Pi) d += TwoPi;
    return std::fabs(d);
}

// Drawing angle of an azimuth: pi/2 - azimuth in [0, 2*pi).
ROADCORE_API double AzimuthToMath(double azimuth);

// Polar angle of (E, N) about the centre (cE, cN), counter-clockwise from east, in [0, 2*pi).
inline double Polar(double cE, double cN, double E, double N) {
    double a = std::atan2(N - cN, E - cE);
    if (a < 0.0) a += TwoPi;
    return a >= TwoPi || a == 0.0 ? 0.0 : a;
}

// Angle in [0, pi] at vertex V between the directions to points 1 and 2; 0 for a zero vector or
// when the angle cannot be computed.
ROADCORE_API double VecAngle3D(double x1, double y1, double z1, double xv, double yv, double zv, double x2,
                               double y2, double z2);

// Degrees to packed D.MMSS (seconds to two decimals, carries into minutes and degrees).
ROADCORE_API double DegToDms(double degrees);
// Radians to D.MMSS, through radians * (1/pi) * 180 in this order: the element table's azimuth
// texts have always been made so (180/pi as one factor can differ in the last bit).
ROADCORE_API double RadToDms(double radians);
// Packed D.MMSS to degrees; the sign of the value is kept.
ROADCORE_API double DmsToDeg(double dms);

// Angle (rad) in [0, 2*pi) swept about the centre (cE, cN) from the radius through (sE, sN) to
// the one through (E, N), in the direction of travel (clockwise or not).
// The same from the polar angles tS of the start radius and o of the point's.
inline double ArcAngleFromPolar(double tS, double o, bool clockwise) {
    // The polar angle decreases along a clockwise arc; both angles in [0, 2*pi).
    const double v = clockwise ? tS - o : o - tS;
    return v < 0.0 ? v + TwoPi : v;
}
inline double ArcAngle(double cE, double cN, double sE, double sN, bool clockwise, double E, double N) {
    return ArcAngleFromPolar(Polar(cE, cN, sE, sN), Polar(cE, cN, E, N), clockwise);
}

// Angle (rad) swept about the centre (cE, cN) from the arc's start point (sE, sN) to the radius
// through (E, N), in the direction of travel (clockwise or not): true with it when that radius
// meets the arc, which ends at (eE, eN); false beyond its end by more than tol. A point just
// before the start radius sweeps almost a full turn: within tol it is the start itself (0),
// never a point one turn further on.
inline bool ArcSweep(double cE, double cN, double sE, double sN, double eE, double eN, bool clockwise,
                     double E, double N, double& swept, double tol = TolArcAngle);

// ArcSweep with a tolerance that costs something to compute: tolAt() gives it, a value from
// minTol to maxTol, and is asked only for a point where the tolerance decides (near the start
// radius or beyond the end one), not for the usual point well on the arc.
template <class Tol>
inline bool ArcSweepWithin(double cE, double cN, double sE, double sN, double eE, double eN, bool clockwise,
                           double E, double N, double& swept, double minTol, double maxTol, Tol&& tolAt) {
    const double tS = Polar(cE, cN, sE, sN); // one polar angle of the start for both
    double v = ArcAngleFromPolar(tS, Polar(cE, cN, E, N), clockwise);
    const double span = ArcAngleFromPolar(tS, Polar(cE, cN, eE, eN), clockwise);
    if (v >= TwoPi - maxTol || v > span + minTol) {
        // Beyond the end and short of the start by more than any tolerance: no need to ask it.
        if (v > span + maxTol && v < TwoPi - maxTol) return false;
        const double tol = tolAt();
        if (v >= TwoPi - tol) v = 0.0;
        if (v > span + tol) return false;
    }
    swept = v;
    return true;
}

inline bool ArcSweep(double cE, double cN, double sE, double sN, double eE, double eN, bool clockwise,
                     double E, double N, double& swept, double tol) {
    return ArcSweepWithin(cE, cN, sE, sN, eE, eN, clockwise, E, N, swept, tol, tol, [tol] { return tol; });
}

} // namespace roadcore
