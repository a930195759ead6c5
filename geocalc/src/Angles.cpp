// Azimuths, turns and angle conversions.

#include <charconv>
#include <cmath>

#include "geocalc/geocalc.h"

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2.0 * Pi;
// Single-precision epsilon (2^-23) added before truncations to absorb the binary representation
// error of packed angles such as 12.3045.
constexpr double SingleEps = 1.1920928955078125e-7;

// Seconds fraction rounded to two decimals by cutting the fixed text of s + 0.005, so that a
// value such as 59.9964 s carries exactly as the packed text would show it.
double RoundSecondsFraction(double f) {
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, f + 0.005, std::chars_format::fixed, 6);
    if (printed.ec != std::errc()) return f;
    const char* end = printed.ptr;
    for (const char* p = text; p < end; ++p)
        if (*p == '.') {
            if (p + 3 < end) end = p + 3;
            break;
        }
    double r = f;
    std::from_chars(text, end, r);
    return r;
}

} // namespace

double getAZM(double E1, double N1, double E2, double N2) {
    const double a = std::atan2(E2 - E1, N2 - N1); // (-pi, pi], 0 for coincident points
    if (a >= 0.0) return a;
    // A direction a hair west of north: a + 2 pi rounds to 2 pi itself, which is north, 0.
    return a + TwoPi < TwoPi ? a + TwoPi : 0.0;
}

double getDist(double E1, double N1, double E2, double N2) { return std::hypot(E2 - E1, N2 - N1); }

int CCW2(double Eb, double Nb, double Ei, double Ni, double Ef, double Nf) {
    const double cross = (Ei - Eb) * (Nf - Ni) - (Ni - Nb) * (Ef - Ei);
    return cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
}

int CCW(double E1, double N1, double E2, double N2, double E3, double N3) {
    const double dx1 = E2 - E1, dy1 = N2 - N1;
    const double dx2 = E3 - E1, dy2 = N3 - N1;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0.0 || dy1 * dy2 < 0.0) return -1;
    if (dx2 * dx2 + dy2 * dy2 > dx1 * dx1 + dy1 * dy1) return 1;
    return 0;
}

double Angle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3) {
    const double ux = x1 - x2, uy = y1 - y2, uz = z1 - z2;
    const double wx = x3 - x2, wy = y3 - y2, wz = z3 - z2;
    const double m = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(wx * wx + wy * wy + wz * wz);
    if (m == 0.0) return 0.0;
    const double t = (ux * wx + uy * wy + uz * wz) / m;
    return std::acos(std::fmax(-1.0, std::fmin(1.0, t)));
}

double DEGToDMS(double degrees, int) {
    if (!std::isfinite(degrees)) return degrees;
    const double sign = degrees < 0.0 ? -1.0 : 1.0;
    const double d = std::fabs(degrees);
    double D = std::trunc(d + SingleEps);
    const double m = (d - D) * 60.0;
    double M = std::trunc(m + SingleEps);
    const double s = (m - M) * 60.0;
    double S = std::trunc(s + SingleEps);
    double f = RoundSecondsFraction(s - S);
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
    return sign * (D + M * 0.01 + (S + f) * 0.0001);
}

double DMSToDEG(double dms) {
    if (!std::isfinite(dms)) return dms;
    if (dms < 0.0) return -DMSToDEG(-dms);
    const double D = std::trunc(dms + SingleEps);
    const double b = (dms - D) * 100.0;
    const double M = std::trunc(b + SingleEps);
    return D + M / 60.0 + ((b - M) * 100.0) / 3600.0;
}

double DMSToRAD(double dms) { return DEGToRAD(DMSToDEG(dms)); }
double DEGToRAD(double degrees) { return degrees * Pi / 180.0; }
double RADToDEG(double radians) { return radians * 180.0 / Pi; }
double RADToDMS(double radians) { return DEGToDMS(RADToDEG(radians), 0); }

double AZMToMD(double azimuth) {
    if (!std::isfinite(azimuth)) return azimuth;
    double a = std::fmod(Pi / 2.0 - azimuth, TwoPi);
    if (a < 0.0) a += TwoPi;
    return a >= TwoPi ? 0.0 : a;
}

double Round(double x, int n) {
    if (!std::isfinite(x) || n < 0 || n > 22) return x;
    const double scale = std::pow(10.0, n);
    const double p = x * scale;
    if (std::fabs(p) >= 4503599627370496.0) return x; // 2^52: no fraction left to round
    // Half away from zero on the product as computed in double: typed ties round away from zero.
    return std::round(p) / scale;
}

char* LeftTrim(char* text) {
    if (!text) return text;
    char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (p != text) {
        char* q = text;
        while ((*q++ = *p++) != '\0') {
        }
    }
    return text;
}
