#pragma once
// Independent reference geometry for the element tests: the clothoid from its defining
// integrals (composite Simpson quadrature, not the library's series), the cubic parabola and
// the sine transition from their closed forms, lengths inverted by bisection.

#include <cmath>
#include <functional>

namespace reference {

constexpr double Pi = 3.141592653589793;

// Point at length s of the clothoid of parameter A from its origin: x = int_0^s cos(t^2/2A^2) dt,
// y = int_0^s sin(t^2/2A^2) dt (y towards the inside of the curve). Simpson with 4000 panels
// is exact to about 1e-12 m for the lengths used here.
inline void Fresnel(double s, double A, double& x, double& y) {
    const int n = 4000;
    const double h = s / n;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = i * h;
        const double a = t * t / (2.0 * A * A);
        const double wgt = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sx += wgt * std::cos(a);
        sy += wgt * std::sin(a);
    }
    x = sx * h / 3.0;
    y = sy * h / 3.0;
}

// Root of an increasing function f on [lo, hi] by bisection.
inline double Bisect(const std::function<double(double)>& f, double lo, double hi) {
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Cubic parabola (abscissa length X, signed radius R): ordinate, tangent turn and the length
// formula x + x^5/(40 R^2 X^2) the element is stationed by.
inline double CubicY(double x, double R, double X) {
    return -x * x * x / (6.0 * R * X);
}
inline double CubicTurn(double x, double R, double X) {
    return std::atan(x * x / (2.0 * R * X));
}
inline double CubicLength(double x, double R, double X) {
    return x + std::pow(x, 5) / (40.0 * R * R * X * X);
}

// Sine transition: closed forms of the ordinate, the turn and the length formula.
inline double SineY(double x, double R, double X) {
    return -(x * x / 4.0 - X * X / (2.0 * Pi * Pi) * (1.0 - std::cos(Pi * x / X))) / R;
}
inline double SineTurn(double x, double R, double X) {
    return std::atan(x / (2.0 * R) - X * std::sin(Pi * x / X) / (2.0 * Pi * R));
}
inline double SineLength(double x, double R, double X) {
    return x + x * x * x / (24.0 * R * R) -
           X * X / (4.0 * Pi * Pi * R * R) * (X * std::sin(Pi * x / X) / Pi - x * std::cos(Pi * x / X)) +
           X * X / (8.0 * Pi * Pi * R * R) * (x / 2.0 - X * std::sin(2.0 * Pi * x / X) / (4.0 * Pi));
}

// Angle difference brought into (-pi, pi].
inline double AngleDiff(double a, double b) {
    double d = std::fmod(a - b, 2.0 * Pi);
    if (d > Pi) d -= 2.0 * Pi;
    if (d <= -Pi) d += 2.0 * Pi;
    return d;
}

} // namespace reference
