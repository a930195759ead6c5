#pragma once
// Survey arithmetic for the main program: plain calls, arguments by value, outputs through
// double references. Points are (easting, northing); angles are radians unless the name says
// DEG (degrees) or DMS (packed degrees-minutes-seconds D.MMSS in one double); azimuths are
// clockwise from north.

#define GEOCALC_API __attribute__((visibility("default")))

// The answer of every function below to an argument that is not a finite number, or when its
// result would not be one: no value (the road library's NoValue), never a plausible azimuth,
// point or start value. The turn functions CCW and CCW2 answer 0 then.
constexpr double GeoNoValue = -2.2204460492503132e16;

// Azimuth from point 1 to point 2 in [0, 2*pi); 0 for coincident points.
GEOCALC_API double getAZM(double E1, double N1, double E2, double N2);
// Plane distance.
GEOCALC_API double getDist(double E1, double N1, double E2, double N2);
// Turn at I on the way B -> I -> F: +1 to the left (counter-clockwise), -1 to the right, 0 straight.
GEOCALC_API int CCW2(double Eb, double Nb, double Ei, double Ni, double Ef, double Nf);
// Classic ccw of three points: +1 counter-clockwise, -1 clockwise (negative: a right turn at the
// middle point); collinear: -1 when point 3 is behind point 1, +1 beyond point 2, 0 between.
GEOCALC_API int CCW(double E1, double N1, double E2, double N2, double E3, double N3);
// Angle in [0, pi] at the middle point between the directions to points 1 and 3; 0 when the
// middle point coincides with one of them.
GEOCALC_API double Angle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                           double z3);

// Degrees to D.MMSS; seconds rounded to two decimals with carries. mode must be 0 (the only form).
GEOCALC_API double DEGToDMS(double degrees, int mode);
// D.MMSS to degrees or radians; the sign of the value is kept.
GEOCALC_API double DMSToDEG(double dms);
GEOCALC_API double DMSToRAD(double dms);
GEOCALC_API double DEGToRAD(double degrees);
GEOCALC_API double RADToDEG(double radians);
GEOCALC_API double RADToDMS(double radians);
// Drawing angle (counter-clockwise from the x axis) of an azimuth: pi/2 - azimuth in [0, 2*pi).
GEOCALC_API double AZMToMD(double azimuth);
// x rounded to n decimals, half away from zero, ties decided on the shortest decimal text that
// reads back to x (the number as typed: 2.675 to two decimals is 2.68).
GEOCALC_API double Round(double x, int n);
// Moves the text that follows leading blanks and tabs to the front of the same buffer and
// returns the buffer; null stays null.
GEOCALC_API char* LeftTrim(char* text);

// Local point at length L of a clothoid with zero curvature at P1, heading toward P2, reaching
// radius |R| at L (A^2 = |R| * L): x along the start tangent, y across it, both not negative.
// A zero radius or length gives (0, 0): there is no transition to lay. Refused (GeoNoValue): both
// outputs GeoNoValue, as for the two functions below.
GEOCALC_API void CalcBCCLocal(double E1, double N1, double E2, double N2, double R, double L, double& x, double& y);
// The same point in plane coordinates, turning clockwise for R > 0 and counter-clockwise otherwise.
GEOCALC_API void CalcBCC(double E1, double N1, double E2, double N2, double R, double L, double& E, double& N);
// Plane point at length L of the cubic parabola y = x^3 / (6 |R| X) from P1 toward P2 (end
// abscissa X), turning clockwise for R > 0; with L = X + X^3 / (40 R^2) that is the end point.
// A zero R or X degenerates to the tangent (the point at distance L along it).
GEOCALC_API void CalcBCCCu(double E1, double N1, double E2, double N2, double R, double L, double X, double& E,
                           double& N);
// Abscissa x at which that cubic parabola's length x + x^5 / (40 R^2 X^2) equals L, by Newton's
// method from x0. A zero R or X gives L.
GEOCALC_API double getNewton3(double x0, double R, double X, double L);
// End abscissa X of a cubic parabola of length L ending at radius R: the root of
// X + X^3 / (40 R^2) = L by Newton's method from x0 (callers pass L). A zero R gives L.
GEOCALC_API double GetXFromRL(double L, double R, double x0);
