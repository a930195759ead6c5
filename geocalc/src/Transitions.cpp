// Clothoid and cubic-parabola transition points for the IP computations.

#include <cmath>

#include "Refusal.h"
#include "geocalc/geocalc.h"
#include "roadcore/AngleArc.h"
#include "roadcore/ClothoidSeries.h"

namespace {

constexpr double Pi = 3.141592653589793;
// Newton stop for the abscissa iterations (m); far below the millimetre the coordinates carry.
constexpr double NewtonTolerance = 1e-10;
constexpr int NewtonMaxIterations = 10000;

// Lays the local point (x along P1 -> P2, y across it) off to the right for R > 0; both outputs
// GeoNoValue when either is not finite. The arguments are finite (the callers refuse the rest),
// so the azimuth is getAZM's without its checks or the call through the exported symbol.
inline void ToPlane(double E1, double N1, double E2, double N2, double R, double x, double y, double& E, double& N) {
    const double az = roadcore::Atan2Azimuth(E1, N1, E2, N2);
    const double across = R > 0.0 ? az + Pi / 2.0 : az - Pi / 2.0;
    E = E1 + x * std::sin(az) + y * std::sin(across);
    N = N1 + x * std::cos(az) + y * std::cos(across);
    if (!std::isfinite(E) || !std::isfinite(N)) E = N = GeoNoValue;
}

// The local point of CalcBCCLocal for finite arguments, not yet checked.
inline void ClothoidLocal(double R, double L, double& x, double& y) {
    const double r = std::fabs(R);
    if (r == 0.0 || L == 0.0 || !std::isfinite(r * L)) {
        x = 0.0;
        y = 0.0;
        return;
    }
    // The road library's clothoid with A^2 = |R| L at the length L, so that the IP computations
    // lay exactly the points its transitions give.
    const roadcore::TClothoidPoint p = roadcore::ClothoidXY(L, std::sqrt(r * std::fabs(L)));
    x = p.x;
    y = std::fabs(p.y); // not negative, whatever the sign of L
}

} // namespace

using geocalc::AllFinite;

void CalcBCCLocal(double E1, double N1, double E2, double N2, double R, double L, double& x, double& y) {
    if (!AllFinite({E1, N1, E2, N2, R, L})) {
        x = y = GeoNoValue;
        return;
    }
    ClothoidLocal(R, L, x, y);
    if (!std::isfinite(x) || !std::isfinite(y)) x = y = GeoNoValue;
}

void CalcBCC(double E1, double N1, double E2, double N2, double R, double L, double& E, double& N) {
    if (!AllFinite({E1, N1, E2, N2, R, L})) {
        E = N = GeoNoValue;
        return;
    }
    double x = 0.0, y = 0.0;
    ClothoidLocal(R, L, x, y);
    // A local point that is not finite makes E or N not finite (infinity times zero is NaN), and
    // ToPlane refuses that.
    ToPlane(E1, N1, E2, N2, R, x, y, E, N);
}

double getNewton3(double x0, double R, double X, double L) {
    if (!AllFinite({x0, R, X, L})) return GeoNoValue;
    const double k = 40.0 * R * R * X * X; // length x + x^5 / k
    if (k == 0.0 || !std::isfinite(k) || !std::isfinite(x0)) return L;
    double x = x0;
    for (int i = 0; i < NewtonMaxIterations; ++i) {
        const double g = x + std::pow(x, 5) / k - L;
        const double dg = 1.0 + 5.0 * std::pow(x, 4) / k; // never below 1
        const double next = x - g / dg;
        if (!std::isfinite(next)) return x;
        if (std::fabs(next - x) <= NewtonTolerance) return next;
        x = next;
    }
    return x;
}

void CalcBCCCu(double E1, double N1, double E2, double N2, double R, double L, double X, double& E,
               double& N) {
    if (!AllFinite({E1, N1, E2, N2, R, L, X})) {
        E = N = GeoNoValue;
        return;
    }
    double x = L, y = 0.0;
    if (R != 0.0 && X != 0.0) {
        x = getNewton3(1.5 * X, R, X, L);
        y = x * x * x / (6.0 * std::fabs(R) * std::fabs(X));
    }
    ToPlane(E1, N1, E2, N2, R, x, y, E, N);
}

double GetXFromRL(double L, double R, double x0) {
    if (!AllFinite({L, R, x0})) return GeoNoValue;
    const double k = 40.0 * R * R; // length X + X^3 / k
    if (k == 0.0 || !std::isfinite(k) || !std::isfinite(x0)) return L;
    double X = x0;
    for (int i = 0; i < NewtonMaxIterations; ++i) {
        const double g = X + X * X * X / k - L;
        const double dg = 1.0 + 3.0 * X * X / k;
        const double next = X - g / dg;
        if (!std::isfinite(next)) return X;
        if (std::fabs(next - X) <= NewtonTolerance) return next;
        X = next;
    }
    return X;
}
