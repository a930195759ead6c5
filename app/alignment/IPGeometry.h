#pragma once
// The horizontal alignment from a chain of IPs: the six corner routines and the pass that walks
// the IP records and lays the elements (straights, arcs, clothoid and cubic-parabola transitions,
// egg-shaped clothoid parts) into the road.
//
// Conventions: points are (easting E, northing N); azimuths are radians clockwise from north;
// u(az) = (sin az, cos az) is the unit vector of an azimuth. The turn direction dir is geocalc's
// CCW2 at the IP: +1 left (counter-clockwise), -1 right, 0 straight on. Signed radii are positive
// for a right (clockwise) turn, the road's convention. Lengths in m.
//
// Every corner routine computes all its values first and writes its outputs only when all of
// them are finite (a division by zero, as for a transition at an IP whose neighbours lie on one
// line, answers false and leaves the outputs but Dir untouched).

#include <QString>

#include "IPRecord.h"

namespace roadcore {
class TRoad;
}

namespace ipcalc {

struct TIPPoint {
    double E = 0.0;
    double N = 0.0;
};

// Circular curve at I between the legs B -> I and I -> F.
struct TSimpleCurve {
    double CL = 0.0; // arc length |R| * IA
    double T = 0.0;  // tangent length |R| * tan(IA / 2)
    int Dir = 0;
    TIPPoint BC, EC;
};
[[nodiscard]] bool CalcSimpleCurveAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, TSimpleCurve& out);

// Transition, arc, transition at I (clothoids A1 and A2, or cubic parabolas of abscissas X1, X2).
struct TTransitionGroup {
    TIPPoint BTC, BC, EC, ETC;
    double Az1 = 0.0, Az2 = 0.0; // tangent azimuths of the legs B -> I and I -> F
    int Dir = 0;
    double S1 = 0.0;  // straight from B to BTC
    double S2 = 0.0;  // straight from ETC to F
    double L1 = 0.0;  // entering transition length
    double L2 = 0.0;  // leaving transition length
    double Lc = 0.0;  // arc length (negative when the transitions turn more than the corner)
    double TL1 = 0.0; // tangent length I -> BTC
    double TL2 = 0.0; // tangent length I -> ETC
};
[[nodiscard]] bool CalcClothoidAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, double A1, double A2,
                                    TTransitionGroup& out);
[[nodiscard]] bool CalcCubicAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, double X1, double X2,
                                 TTransitionGroup& out);

// A leaving transition that starts at EC, the end of the previous IP's arc, and ends on the leg
// I -> F.
struct TLeavingTransition {
    TIPPoint ETC;
    double L = 0.0; // transition length
    int Dir = 0;
    double Az2 = 0.0;
};
[[nodiscard]] bool CalcClothoidFromArc(TIPPoint B, TIPPoint I, TIPPoint F, double R, double A2, TIPPoint EC,
                                       TLeavingTransition& out);
[[nodiscard]] bool CalcCubicFromArc(TIPPoint B, TIPPoint I, TIPPoint F, double R, double X, TIPPoint EC,
                                    TLeavingTransition& out);

// The magnitude of TEggPart::Dir that marks a leaving part; its sign is the turn.
constexpr int EggLeavingDir = 11;

// The part of one clothoid of parameter A between its points of radius |R| (on the leg B -> I,
// tangent to it) and |R2| (on the leg I -> F, tangent to it).
struct TEggPart {
    TIPPoint Start, End;
    double Length = 0.0; // |A^2/|R| - A^2/|R2||
    double Az = 0.0;     // tangent azimuth at the flatter end: az2 for a leaving part, az1 entering
    // dir, or +-EggLeavingDir for a leaving part (|R| < |R2|: the curvature decreases along the
    // station)
    int Dir = 0;
    TIPPoint Origin;        // the clothoid's zero-curvature point
    double DistStart = 0.0; // |B Start|
    double DistEnd = 0.0;   // |End F|
};
[[nodiscard]] bool CalcEggCurveAtIP(TIPPoint B, TIPPoint I, TIPPoint F, double R, double R2, double A,
                                    TEggPart& out);

// The pass: lays the elements of every IP of list (read by the IP page) from startSta and fills
// the computed fields of the records. The elements are laid into a road of their own; only when
// the whole table computed do they replace the horizontal elements of road, and the records of
// list take their computed values. Then the result is 1.
//
// A table that cannot be laid answers -1 with road and list untouched and message naming the
// IP: a start station or a row value no road can have, a corner whose routine fails, a curve
// group that does not fit between its IPs (the transitions need more tangent than there is, they
// turn more than the corner, a straight would run backwards along its leg, or the curve runs
// past the next IP, each by more than the typed digits of the IPs explain, at least 3 mm; the
// message gives the overlap in m, or the curve's and the leg's lengths when the overlap is longer
// than the leg), an egg-shaped part that does not turn what its corner turns, an element the road
// refuses, a road that breaks the element table's element and joint rules (ElementCheck.h: a
// kink beyond a right angle at an IP without a radius), or a table that lays no element at all
// (BP on EP; EP is named). A simple curve whose arc would be shorter than the road's smallest
// element is laid as the straight through its IP. Every element starts where the one before
// ends; no straight of TolOverlap or less is laid.
//
// ipCalcState: 1 once the pass has begun, 2 when it laid an egg-shaped part; 0 again when the
// table was refused (the road then holds nothing computed from it).
[[nodiscard]] int CalcHAlignFromIP(roadcore::TRoad& road, TIPList& list, double startSta, int& ipCalcState,
                                   QString& message);

// Replaces the road's horizontal elements (deleted) by those laid in a scratch road (left
// empty), with the scratch road's HasCS: the step that makes a whole-table computation all or
// nothing.
void ReplaceHorizontalElements(roadcore::TRoad& road, roadcore::TRoad& laid);

// Exchanges the horizontal elements (and HasCS) of two roads: how an apply keeps the road's plan
// aside and puts it back when the new one is refused.
void SwapHorizontalElements(roadcore::TRoad& a, roadcore::TRoad& b);

} // namespace ipcalc
