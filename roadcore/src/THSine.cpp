#include "roadcore/THSine.h"

#include <cmath>

#include "ElementGeometry.h"
#include "Numeric.h"

namespace roadcore {

namespace {

// rad: the largest step angle whose sine and cosine RotateTaylor gives exactly to rounding.
constexpr double MaxTaylorStep = 0.05;
// rad^2: below this squared step angle RotateSmall's shorter series are exact to rounding
// (|d| < 0.0032 rad).
constexpr double MaxSmallStepSq = 1e-5;
// A sixth of the bound 2.04 / R^2 on |s'''| over 0 <= x <= X (R^2 divided out): the one-step
// abscissa's error is below this times d^3 / R^2.
constexpr double SineThirdDerivSixth = 0.34;
// m: the largest error of the one-step abscissa that is accepted without Newton's iteration.
constexpr double TolSineOneStep = 1e-9;

// sin and cos of a + d from those of a, for |d| < MaxTaylorStep (Taylor series of d; the first
// omitted terms are d^9/9! and d^10/10!, below 1e-18).
inline void RotateTaylor(double d, double& sn, double& cs) {
    const double dd = d * d;
    const double sd = d * (1.0 - dd * (1.0 / 6.0) * (1.0 - dd * (1.0 / 20.0) * (1.0 - dd * (1.0 / 42.0))));
    const double cd =
        1.0 - dd * 0.5 * (1.0 - dd * (1.0 / 12.0) * (1.0 - dd * (1.0 / 30.0) * (1.0 - dd * (1.0 / 56.0))));
    const double s1 = sn * cd + cs * sd;
    cs = cs * cd - sn * sd;
    sn = s1;
}

// The same with fewer terms when |d| < 0.0032 (the usual step of the one-step abscissa), where
// d^5/5! and d^6/6! are below 3e-15.
inline void RotateSmall(double d, double& sn, double& cs) {
    const double dd = d * d;
    if (dd < MaxSmallStepSq) {
        const double sd = d * (1.0 - dd * (1.0 / 6.0));
        const double cd = 1.0 - dd * 0.5 * (1.0 - dd * (1.0 / 12.0));
        const double s1 = sn * cd + cs * sd;
        cs = cs * cd - sn * sd;
        sn = s1;
        return;
    }
    RotateTaylor(d, sn, cs);
}

} // namespace

double SineFootNewton(double x0, double X, double Rs, double xp, double yp) {
    // With Rs = -R: y(x) = x^2/(4Rs) - X^2/(2pi^2 Rs) (1 - cos(pi x/X)),
    // y'(x) = (pi x - X sin(pi x/X)) / (2 pi Rs), y''(x) = (1 - cos(pi x/X)) / (2 Rs).
    // Foot condition f(x) = (x - xp) + y'(x) (y(x) - yp) = 0, f'(x) = 1 + y'^2 + y'' (y - yp).
    return NewtonIterate(x0, [&](double x, double& f, double& df) {
        const double a = Pi * x / X;
        const double sn = std::sin(a), cs = std::cos(a);
        const double y = x * x / (4.0 * Rs) - X * X / (TwoPiSq * Rs) * (1.0 - cs);
        const double dy = (Pi * x - X * sn) / (2.0 * Pi * Rs);
        const double ddy = (1.0 - cs) / (2.0 * Rs);
        f = (x - xp) + dy * (y - yp);
        df = 1.0 + dy * dy + ddy * (y - yp);
    });
}

double SineLengthToXTrig(double x0, double R, double X, double s, double& sn, double& cs) {
    // sin and cos of a = pi x / X are carried from one iterate to the next by the angle-addition
    // formulas, with Taylor series of the step angle d (exact to rounding for |d| < 0.05 rad:
    // the first omitted terms are d^9/9! and d^10/10!); a larger step evaluates them afresh.
    // The coefficients of s(x) and s'(x) come from two reciprocals, out of the loop.
    const double invX = 1.0 / X, invR2 = 1.0 / (R * R);
    const double k = Pi * invX;
    const double X2R2 = X * X * invR2;
    const double c3 = invR2 * (1.0 / 24.0);     // x^3
    const double cA = X2R2 * (1.0 / FourPiSq);  // (X sin/pi - x cos)
    const double cB = X2R2 * (1.0 / EightPiSq); // (x/2 - X sin 2a / 4pi), and sin^2 in s'
    const double d2 = invR2 * 0.125;            // x^2 in s'
    const double dS = X * invR2 * (0.25 / Pi);  // x sin in s'
    const double xOverPi = X * (1.0 / Pi), xOver4Pi = X * (0.25 / Pi);
    double x = x0;
    sn = std::sin(k * x);
    cs = std::cos(k * x);
    for (int i = 0; i < MaxIterations; ++i) {
        const double sin2a = 2.0 * sn * cs;
        const double g =
            x + x * x * x * c3 - cA * (xOverPi * sn - x * cs) + cB * (0.5 * x - xOver4Pi * sin2a) - s;
        const double dg = 1.0 + x * x * d2 - x * sn * dS + cB * sn * sn;
        double step;
        if (!DivideFast(g, dg, step)) return x;
        const double next = x - step;
        if (!std::isfinite(next)) return x;
        const double d = -k * step;
        if (std::fabs(d) < MaxTaylorStep) {
            RotateTaylor(d, sn, cs);
        } else {
            sn = std::sin(k * next);
            cs = std::cos(k * next);
        }
        if (std::fabs(next - x) <= TolBoundary) return next;
        x = next;
    }
    return x;
}

double SineLengthToXFast(double l, double R, double X, double invR, double invX, double& sn, double& cs) {
    // One step of Chebyshev's third-order method from the length itself:
    // x = l - g/g' - g'' g^2 / (2 g'^3) with g = s(l) - l, g' = s'(l) and
    // g'' = s''(l) = (1 - cos a)(l - X sin a / pi) / (4 R^2). Its error is below (|s'''| / 6) d^3,
    // d = g/g' the distance from l to the root, and |s'''| <= 2.04 / R^2 for 0 <= x <= X; the step
    // is taken when that bound is under 1e-9 m (for R = 300 m whenever d < 0.6 m), otherwise
    // Newton's iteration decides.
    const double k = Pi * invX;
    const double invR2 = invR * invR;
    sn = std::sin(k * l);
    cs = std::cos(k * l);
    const double X2R2 = X * X * invR2;
    const double g = l * l * l * invR2 * (1.0 / 24.0) -
                     X2R2 * (1.0 / FourPiSq) * (X * (1.0 / Pi) * sn - l * cs) +
                     X2R2 * (1.0 / EightPiSq) * (0.5 * l - X * (0.25 / Pi) * 2.0 * sn * cs);
    const double d1 =
        1.0 + l * l * invR2 * 0.125 - l * X * invR2 * (0.25 / Pi) * sn + X2R2 * (1.0 / EightPiSq) * sn * sn;
    const double d2 = (1.0 - cs) * (l - X * (1.0 / Pi) * sn) * invR2 * 0.25;
    const double inv1 = 1.0 / d1;
    const double d = g * inv1;
    if (!std::isfinite(d) || SineThirdDerivSixth * d * d * std::fabs(d) * invR2 > TolSineOneStep ||
        std::fabs(k * d) >= MaxTaylorStep)
        return SineLengthToXTrig(l, R, X, l, sn, cs);
    const double x = l - d - 0.5 * d2 * d * d * inv1;
    RotateSmall(k * (x - l), sn, cs);
    return x;
}

double SineLengthToX(double x0, double R, double X, double s) {
    double sn, cs;
    return SineLengthToXTrig(x0, R, X, s, sn, cs);
}

THSine::THSine() {
    SetTypeName("Sine");
}

THSine::THSine(double staS, double E1, double N1, double staE, double E2, double N2, double R, double X,
               double Az, int transType)
    : THCubic(staS, E1, N1, staE, E2, N2, R, X, Az, transType) {
    SetTypeName("Sine");
    // The cubic's constructor left the cubic parabola's ratio; this element has its own length.
    THSine::SetIOStaMult();
}

THSine::~THSine() = default;

void THSine::SetIOStaMult() {
    SetStaMultFromLength(*this, Radius == 0.0 || ParamA == 0.0 ? 0.0 : SineFullLength(Radius, ParamA));
}

int THSine::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    const double X = ParamA, R = Radius;
    if (!std::isfinite(sta) || X == 0.0 || R == 0.0) return 0;
    const bool entering = TransType == 1;
    const double w = entering ? 1.0 : -1.0;
    const bool inside = WellInside(*this, sta);
    const double c = inside ? sta : SnapStation(*this, sta);
    const double l = GeomDistance(*this, c, !entering);
    // From the length itself, which differs from the abscissa by centimetres: the root that
    // Newton's iteration from 1.1 X reaches, in one third-order step.
    double sn, cs;
    const double invRX = 1.0 / (R * X); // one division for both reciprocals
    const double invR = X * invRX;
    double x;
    if (!inside && c == (entering ? StaE : StaS)) {
        // At the curved end the abscissa is X itself, whatever the station factor (kept to six
        // decimals in a file) makes of the station length: its normal is the one CalcSta tests.
        x = X;
        sn = 0.0;
        cs = -1.0;
    } else {
        x = SineLengthToXFast(l, R, X, invR, R * invRX, sn, cs);
    }
    double e, n;
    if (inside || !EndPointAt(*this, c, e, n)) {
        const double y = -(0.25 * x * x - X * X * (1.0 / TwoPiSq) * (1.0 - cs)) * invR; // SineY
        FromLocal(entering ? Y1 : Y2, entering ? X1 : X2, w * std::sin(Azimuth), w * std::cos(Azimuth), x,
                  w * y, e, n);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
        if (!inside)
            KeepWithinEndNormals(
                *this, c,
                [&](bool atEnd) { return TransitionEndTangent(*this, std::atan(X / (2.0 * R)), atEnd); }, e,
                n);
    }
    E = e;
    N = n;
    const double turn = std::atan((0.5 * x - X * (0.5 / Pi) * sn) * invR); // SineTurn
    dir = NormalizeDir(Azimuth + w * turn + Pi / 2.0);
    return inside ? 1 : OnStations(*this, c);
}

double THSine::CalcSta(double E, double N, double& offset) {
    const double X = ParamA, R = Radius;
    if (X == 0.0 || R == 0.0 || !std::isfinite(X) || !std::isfinite(R)) return NoValue;
    // The tangent turns by atan(X / 2R) over the whole transition (SineTurn at x = X).
    double xp, yp;
    if (!TransitionLocalPoint(*this, std::atan(X / (2.0 * R)), true, E, N, xp, yp)) return NoValue;
    // From the point's own abscissa: the foot lies close to it on a transition this flat.
    const double xf = SineFootNewton(xp, X, -R, xp, yp);
    const double yf = SineY(xf, R, X);
    const double slope = -(xf / 2.0 - X * std::sin(Pi * xf / X) / (2.0 * Pi)) / R;
    const double off = SignedFootOffset(xf, yf, 1.0, slope, xp, yp);
    const double s = SineLength(xf, R, X) * IOStaMult;
    return FootAnswer(*this, TransType == 1 ? StaS + s : StaE - s, off, offset);
}

} // namespace roadcore
