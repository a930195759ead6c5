#pragma once
// Points of the clothoid (Euler spiral) of parameter A at length s from its zero-curvature
// origin: x along the tangent there, y across it towards the curve's inside (both magnitudes
// for s >= 0). The road library's transitions, the survey library's transition points and the
// IP computations all lay their clothoids with this one function, so that a point one of them
// computes is found again by the others. Header only: the survey library compiles it without
// linking the road library.
//
// The coordinates are the Fresnel integrals x = int_0^s cos(t^2/2A^2) dt and
// y = int_0^s sin(t^2/2A^2) dt, as series in the tangent turn tau = s^2 / 2A^2:
//   x = s sum_k (-1)^k tau^(2k) / ((4k+1) (2k)!)
//   y = s sum_k (-1)^k tau^(2k+1) / ((4k+3) (2k+1)!)
// Where four terms of each are exact to 1e-9 m (the first omitted term, s tau^8 / 685440, is
// below that; y's, s tau^9 / 6894720, is smaller still for the turns this applies to) they are
// evaluated exactly as they always were, in w = (s/A)^4 = 4 tau^2, so that stored roads keep
// their points to the last bit. Beyond that the series runs on until its terms no longer
// change the sums: for the turns of loop ramps (tau of 1 to 2 rad) that is 8 to 12 terms. The
// terms grow to about e^tau / sqrt(2 pi tau) before they fall, so the sums keep about
// 1e-16 e^tau of their relative accuracy: 1e-12 at two turns, 1e-9 m at 100 m long and
// three and a half turns.

#include <cmath>

namespace roadcore {

struct TClothoidPoint {
    double x, y; // abscissa and ordinate (magnitudes, y towards the curve's inside)
};

// The reciprocals of the long series' divisors for its first terms: four divisions a term,
// one after another, made it the slowest part of a far-turning clothoid's queries.
struct TClothoidSeriesReciprocals {
    static constexpr int Terms = 64;
    double Odd[Terms];   // 1 / (2k + 1)
    double Even[Terms];  // 1 / (2k + 2)
    double XTerm[Terms]; // 1 / (4k + 1)
    double YTerm[Terms]; // 1 / (4k + 3)
    constexpr TClothoidSeriesReciprocals() : Odd(), Even(), XTerm(), YTerm() {
        for (int k = 0; k < Terms; ++k) {
            Odd[k] = 1.0 / (2.0 * k + 1.0);
            Even[k] = 1.0 / (2.0 * k + 2.0);
            XTerm[k] = 1.0 / (4.0 * k + 1.0);
            YTerm[k] = 1.0 / (4.0 * k + 3.0);
        }
    }
};
inline constexpr TClothoidSeriesReciprocals ClothoidSeriesReciprocals{};

// The series beyond four terms, in tau; s may be negative (x and y then change sign).
inline TClothoidPoint ClothoidXYLong(double s, double tau) {
    const TClothoidSeriesReciprocals& r = ClothoidSeriesReciprocals;
    constexpr int Tabled = TClothoidSeriesReciprocals::Terms;
    double x = 0.0, y = 0.0;
    double t = 1.0; // (-1)^k tau^(2k) / (2k)!
    // One term: t's next value, u = (-1)^k tau^(2k+1) / (2k+1)!, added to the sums.
    const auto tabledTerm = [&](int k) {
        const double u = t * tau * r.Odd[k];
        x += t * r.XTerm[k];
        y += u * r.YTerm[k];
        t = -u * tau * r.Even[k];
    };
    // Up to the largest term (k <= tau / 2) no term ends the series: these are summed without the
    // test. (The loops below are one loop split where its tests change; each term is computed
    // exactly as there, so the sums are the same to the last bit.)
    int k = 0;
    for (; k < Tabled && !(2.0 * k > tau); ++k)
        tabledTerm(k);
    // Past it, a term that changes neither sum ends the series.
    for (; k < Tabled; ++k) {
        const double u = t * tau * r.Odd[k];
        const double nx = x + t * r.XTerm[k], ny = y + u * r.YTerm[k];
        if (nx == x && ny == y) return {s * x, s * y};
        x = nx;
        y = ny;
        t = -u * tau * r.Even[k];
    }
    for (; k < 1000; ++k) {
        const double u = t * tau / (2.0 * k + 1.0);
        const double nx = x + t / (4.0 * k + 1.0), ny = y + u / (4.0 * k + 3.0);
        if (2.0 * k > tau && nx == x && ny == y) break;
        x = nx;
        y = ny;
        t = -u * tau / (2.0 * k + 2.0);
    }
    return {s * x, s * y};
}

// (The four-term coefficients are written as products with reciprocals: a division by a
// constant is not turned into a product by the compiler, and the series sit on the hot path of
// every query.)
inline TClothoidPoint ClothoidXY(double s, double A) {
    const double q = s / A;
    const double q2 = q * q;
    const double w = q2 * q2;
    // s tau^8 / 685440 <= 1e-9 with tau^8 = w^4 / 256; a turn above 2 rad never takes this path.
    const double w2 = w * w;
    if (std::fabs(s) * (w2 * w2) <= 1e-9 * 256.0 * 685440.0 && q2 <= 4.0) {
        const double x = s * (1.0 - w * (1.0 / 40.0) + w * w * (1.0 / 3456.0) - w * w * w * (1.0 / 599040.0));
        const double y = s * q2 * (1.0 / 6.0) *
                         (1.0 - w * (1.0 / 56.0) + w * w * (1.0 / 7040.0) - w * w * w * (1.0 / 1612800.0));
        return {x, y};
    }
    return ClothoidXYLong(s, 0.5 * q2);
}

} // namespace roadcore
