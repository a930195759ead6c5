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
    double x = 0.0, y = 0.0;
    double t = 1.0; // (-1)^k tau^(2k) / (2k)!
    for (int k = 0; k < 1000; ++k) {
        const bool tabled = k < TClothoidSeriesReciprocals::Terms;
        // (-1)^k tau^(2k+1) / (2k+1)!
        const double u = tabled ? t * tau * r.Odd[k] : t * tau / (2.0 * k + 1.0);
        const double dx = tabled ? t * r.XTerm[k] : t / (4.0 * k + 1.0);
        const double dy = tabled ? u * r.YTerm[k] : u / (4.0 * k + 3.0);
        const double nx = x + dx, ny = y + dy;
        // Past the largest term (k > tau / 2), a term that changes neither sum ends the series.
        if (2.0 * k > tau && nx == x && ny == y) break;
        x = nx;
        y = ny;
        t = tabled ? -u * tau * r.Even[k] : -u * tau / (2.0 * k + 2.0);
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
