#pragma once
// Plane arithmetic, rounding and small solvers shared by the element classes and the road
// object, with the angle helpers of AngleArc.h. Internal to the library. Points are (E, N);
// azimuths in radians clockwise from north.

#include <cmath>
#include <initializer_list>
#include <string>

#include "roadcore/AngleArc.h"
#include "roadcore/Constants.h"

namespace roadcore {

// Distance between two points (inline: the element queries call it on their hot paths).
inline double Dist2P(double E1, double N1, double E2, double N2) {
    const double dE = E2 - E1;
    const double dN = N2 - N1;
    return std::sqrt(dE * dE + dN * dN);
}
// Sign of (P2 - P1) x (P3 - P1): +1 when P3 lies left of P1 -> P2, -1 right, 0 on the line.
int CalcSide(double E1, double N1, double E2, double N2, double E3, double N3);
// Turn of the path P1, P2, P3: +1 counter-clockwise, -1 clockwise; collinear: -1 when P3 is
// behind P1, +1 when beyond P2, 0 when on the segment P1P2.
int CalcCCW(double E1, double N1, double E2, double N2, double E3, double N3);
// Centre of the circle of radius |R| through both points: 1, or -1 (outputs untouched) when
// the chord is longer than 2|R|. With otherSide false a positive R puts the centre right of
// the chord P1 -> P2 (the arc of at most half a turn); otherSide picks the longer arc's centre.
int CircleCenter2P(double E1, double N1, double E2, double N2, double R, double& Ec, double& Nc,
                   bool otherSide);
// True when the segments cross properly (touching and collinear overlaps do not count).
bool SegmentsCross(double E1, double N1, double E2, double N2, double E3, double N3, double E4, double N4);
// 1 with the crossing point, 0 when the segments do not cross.
int IntersectSegments(double E1, double N1, double E2, double N2, double E3, double N3, double E4, double N4,
                      double& E, double& N);

// x rounded to n decimals (0 to 22; others, and values that are not finite, are given back),
// half away from zero, ties decided on the number as a person reads it: the shortest decimal
// text that reads back to x (1.005 to two decimals is 1.01, 300.7175 to three 300.718).
double RoundTo(double x, int n);
// x rounded to n decimals through its six-decimal fixed text (cut after n digits).
double RoundDecStr(double x, int n);

// Newton's method on the polynomial c[0] x^(count-1) + ... + c[count-1] from x0: true when two
// iterates differ by at most tolerance. False after maxIter steps, on a zero derivative or a
// value that is not finite. root gets the last iterate computed.
bool PolyNewton(int count, const double coefficients[], double x0, double tolerance, int maxIter,
                double& root);

// Solves the n x m system (rows a[i] of m values, right-hand side *b[i]) and writes *x[i].
// 1 solved; 0 when the system is not square, memory is short or the solution is not finite
// (nothing is written then).
int SolveLinear(const double* const a[], const double* const b[], double* const x[], int n, int m);

// True when every value is a finite number.
inline bool AllFinite(std::initializer_list<double> values) {
    // v - v is 0 for a finite v and NaN otherwise: one test for all, no branch for each.
    double zero = 0.0;
    for (double v : values)
        zero += v - v;
    return zero == 0.0;
}

// q = num / den when den is not 0 and the result is finite; false otherwise (q untouched).
bool DivideChecked(double num, double den, double& q);

} // namespace roadcore
