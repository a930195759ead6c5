#include "roadcore/AngleArc.h"

#include <cmath>

#include "Numeric.h"

namespace roadcore {

double NormalizeAzimuth(double angle) {
    if (!std::isfinite(angle)) return angle;
    double a = std::fmod(angle, TwoPi);
    if (a < 0.0) a += TwoPi;
    if (a >= TwoPi || a == 0.0) a = 0.0; // a tiny negative can round up to a full turn; no -0
    return a;
}

double CalcAzimuth(double E1, double N1, double E2, double N2) {
    const double dE = E2 - E1;
    const double dN = N2 - N1;
    if (dN == 0.0) {
        if (dE == 0.0) return 0.0;
        return dE > 0.0 ? Pi / 2.0 : 3.0 * Pi / 2.0;
    }
    if (dE == 0.0) return dN > 0.0 ? 0.0 : Pi;
    const double t = std::atan(std::fabs(dE) / std::fabs(dN));
    // A direction a hair west of north: 2 pi - t rounds to 2 pi itself, which is north, 0.
    if (dN > 0.0) return dE > 0.0 ? t : (TwoPi - t < TwoPi ? TwoPi - t : 0.0);
    return dE > 0.0 ? Pi - t : Pi + t;
}

double AzimuthToMath(double azimuth) {
    if (!std::isfinite(azimuth)) return azimuth;
    double a = std::fmod(Pi / 2.0 - azimuth, TwoPi);
    if (a < 0.0) a += TwoPi;
    return a >= TwoPi ? 0.0 : a + 0.0; // fmod of a negative whole turn is -0: +0
}

double VecAngle3D(double x1, double y1, double z1, double xv, double yv, double zv, double x2, double y2,
                  double z2) {
    const double ux = x1 - xv, uy = y1 - yv, uz = z1 - zv;
    const double wx = x2 - xv, wy = y2 - yv, wz = z2 - zv;
    const double m = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(wx * wx + wy * wy + wz * wz);
    if (m == 0.0) return 0.0;
    const double t = (ux * wx + uy * wy + uz * wz) / m;
    // Rounding can put the cosine a hair outside [-1, 1]; a cosine that is no number gives 0.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, t)));
}

double DegToDms(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    const double sign = degrees < 0.0 ? -1.0 : 1.0;
    const double d = std::fabs(degrees);
    double D = std::trunc(d + SingleEps);
    const double m = (d - D) * 60.0;
    double M = std::trunc(m + SingleEps);
    const double s = (m - M) * 60.0;
    double S = std::trunc(s + SingleEps);
    double f = RoundDecStr(s - S, 2);
    if (f >= 1.0) {
        f -= 1.0;
        S += 1.0;
    }
    if (S > 59.0) {
        S -= 60.0;
        M += 1.0;
    }
    if (M > 59.0) {
        M -= 60.0;
        D += 1.0;
    }
    const double packed = D + M * 0.01 + (S + f) * 0.0001;
    return packed == 0.0 ? 0.0 : sign * packed; // a negative angle that rounds to nothing is +0
}

double RadToDms(double radians) {
    return DegToDms(radians * (1.0 / Pi) * 180.0);
}

double DmsToDeg(double dms) {
    if (!std::isfinite(dms)) return dms;
    // Packed angles of either sign (set-out and calculator pages pass negative ones).
    if (dms < 0.0) return -DmsToDeg(-dms);
    const double D = std::trunc(dms + SingleEps);
    const double b = (dms - D) * 100.0;
    const double M = std::trunc(b + SingleEps);
    return D + M / 60.0 + ((b - M) * 100.0) / 3600.0;
}

} // namespace roadcore
