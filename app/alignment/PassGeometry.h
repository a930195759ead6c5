#pragma once
// What the IP passes share (the clothoid and cubic-parabola types in IPGeometry.cpp, the subway
// type in SubwayIP.cpp): small plane helpers, the corner at an IP, the tangent lengths of an
// asymmetric curve group and the refusal that ends a pass.
//
// Conventions as in IPGeometry.h: points (easting E, northing N), azimuths in radians clockwise
// from north, u(az) = (sin az, cos az), lengths in m.

#include <QString>
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>

#include "IPGeometry.h"
#include "geocalc/geocalc.h"
#include "roadcore/AngleArc.h"
#include "roadcore/Constants.h"

namespace ipcalc {

// The point at dist from p along the azimuth.
inline TIPPoint Along(TIPPoint p, double dist, double azimuth) {
    return {p.E + dist * std::sin(azimuth), p.N + dist * std::cos(azimuth)};
}

// Writes a point into a record's easting and northing fields.
inline void PutPoint(TIPPoint p, double& e, double& n) {
    e = p.E;
    n = p.N;
}

inline double Dist(TIPPoint a, TIPPoint b) {
    return std::hypot(b.E - a.E, b.N - a.N);
}

// Azimuth from a to b.
inline double Azm(TIPPoint a, TIPPoint b) {
    return roadcore::Atan2Azimuth(a.E, a.N, b.E, b.N);
}

// Turn at i of the path b, i, f: +1 left (counter-clockwise), -1 right, 0 straight on.
inline int Turn(TIPPoint b, TIPPoint i, TIPPoint f) {
    return CCW2(b.E, b.N, i.E, i.N, f.E, f.N);
}

// The corner at an IP I between its legs B -> I and I -> F.
struct TCorner {
    double Az1 = 0.0, Az2 = 0.0; // leg azimuths
    double IA = 0.0;             // intersection angle, in [0, pi]
    int Dir = 0;                 // Turn(B, I, F)
    // A radius signed for the turn: positive to the right.
    double Signed(double R) const { return -Dir * std::fabs(R); }
};
inline TCorner Corner(TIPPoint B, TIPPoint I, TIPPoint F) {
    const double az1 = Azm(B, I), az2 = Azm(I, F);
    return {az1, az2, roadcore::AngleBetween(az1, az2), Turn(B, I, F)};
}

// Finite numbers, none of them geocalc's refusal.
inline bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::isfinite(v) && v != GeoNoValue; });
}
inline bool Finite(std::initializer_list<TIPPoint> points) {
    return std::all_of(points.begin(), points.end(), [](TIPPoint p) { return Finite({p.E, p.N}); });
}

// The tangent lengths of a curve group of radius r (magnitude) at a corner of intersection angle
// ia, with transitions whose curved ends lie at (x, y) along and across their start tangents and
// turn the tangent by tau. With the shifts p = y + r cos tau - r and the shifted-centre
// abscissas m = x - r sin tau, the classic formulas of the asymmetric group:
//   TL1 = m1 + (r + p1) tan(IA/2) + (p2 - p1) / sin IA
//   TL2 = m2 + (r + p1) tan(IA/2) - (p2 - p1) / tan IA
// (equal to the textbook m1 + (r + p2)/sin IA - (r + p1)/tan IA and its mirror). Not finite
// when ia is 0 or pi; the callers check.
struct TTangents {
    double TL1 = 0.0, TL2 = 0.0;
};
inline TTangents AsymmetricTangents(double r, double x1, double y1, double tau1, double x2, double y2,
                                    double tau2, double ia) {
    const double p1 = y1 + r * std::cos(tau1) - r;
    const double p2 = y2 + r * std::cos(tau2) - r;
    const double m1 = x1 - r * std::sin(tau1);
    const double m2 = x2 - r * std::sin(tau2);
    return {m1 + (r + p1) * std::tan(ia / 2.0) + (p2 - p1) / std::sin(ia),
            m2 + (r + p1) * std::tan(ia / 2.0) - (p2 - p1) / std::tan(ia)};
}

// m: how far a curve may overlap the next along a leg (a point lie behind another) before the
// table counts as not fitting, for IPs typed to the millimetre or finer. Those move a tangent
// point by up to 1.4 mm each, so two curves that share one tangent point may overlap by nearly
// 3 mm; the shared point is then taken once (no straight is laid back over the overlap).
constexpr double TolOverlap = 0.003;

// m: the overlap allowed where IPs are typed coarser: each of the two tangent points moves
// sqrt(2) half units of the coarsest coordinate typed around them (pointTol), and never less
// than TolOverlap.
inline double OverlapTol(double pointTol) {
    return std::fmax(TolOverlap, 2.0 * std::sqrt(2.0) * pointTol);
}

// True when the legs B -> I and I -> F reverse: they turn by more than a right angle and the far
// end of the shorter leg lies within TolOverlap of the other leg's line, so that the deflection
// is 180 degrees within what IPs typed to the millimetre explain. The road would fold back over
// itself there, with or without a curve. Legs of no length are left to the passes' own checks.
inline bool LegsReverse(const TCorner& c, TIPPoint B, TIPPoint I, TIPPoint F) {
    const double shorter = std::min(Dist(B, I), Dist(I, F));
    return c.IA > roadcore::Pi / 2.0 && shorter > TolOverlap && shorter * std::sin(c.IA) <= TolOverlap;
}

// A table that cannot be laid: the message names the row or the IP. The passes throw it from
// anywhere in their computing and laying.
struct TRefusal {
    QString Message;
};

// Runs a pass over its work copy of a table: the refusal's message, or "IP 자료에 이상이 있습니다.!"
// for any other failure; empty when the whole table was laid.
template <class FRun> QString RunPass(FRun run) {
    try {
        run();
    } catch (const TRefusal& refusal) {
        return refusal.Message;
    } catch (const std::exception&) {
        return QStringLiteral("IP 자료에 이상이 있습니다.!");
    }
    return {};
}

// The refusal of an IP whose legs reverse (LegsReverse): head, the pass's words naming the IP or
// its row, then why; ia in rad.
TRefusal Reversal(const QString& head, double ia);

} // namespace ipcalc
