#include "Numeric.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <new>
#include <vector>

namespace roadcore {

int CalcSide(double E1, double N1, double E2, double N2, double E3, double N3) {
    const double g = E2 * N3 - E3 * N2 - E1 * N3 + E3 * N1 + E1 * N2 - E2 * N1;
    return g > 0.0 ? 1 : (g < 0.0 ? -1 : 0);
}

int CalcCCW(double E1, double N1, double E2, double N2, double E3, double N3) {
    const double dx1 = E2 - E1, dy1 = N2 - N1;
    const double dx2 = E3 - E1, dy2 = N3 - N1;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0.0 || dy1 * dy2 < 0.0) return -1;
    if (dx2 * dx2 + dy2 * dy2 > dx1 * dx1 + dy1 * dy1) return 1;
    return 0;
}

int CircleCenter2P(double E1, double N1, double E2, double N2, double R, double& Ec, double& Nc,
                   bool otherSide) {
    const double g = R * R - ((E1 - E2) * (E1 - E2) + (N1 - N2) * (N1 - N2)) / 4.0;
    if (!(g >= 0.0)) return -1; // also refuses a NaN
    const double h = std::sqrt(g);
    const double s = R > 0.0 ? 1.0 : -1.0;
    const double a = CalcAzimuth(E1, N1, E2, N2);
    const double angle = otherSide ? a - s * Pi / 2.0 : a + s * Pi / 2.0;
    Ec = (E1 + E2) / 2.0 + h * std::sin(angle);
    Nc = (N1 + N2) / 2.0 + h * std::cos(angle);
    return 1;
}

bool SegmentsCross(double E1, double N1, double E2, double N2, double E3, double N3, double E4, double N4) {
    return CalcCCW(E1, N1, E2, N2, E3, N3) * CalcCCW(E1, N1, E2, N2, E4, N4) < 0 &&
           CalcCCW(E3, N3, E4, N4, E1, N1) * CalcCCW(E3, N3, E4, N4, E2, N2) < 0;
}

int IntersectSegments(double E1, double N1, double E2, double N2, double E3, double N3, double E4, double N4,
                      double& E, double& N) {
    if (!SegmentsCross(E1, N1, E2, N2, E3, N3, E4, N4)) return 0;
    const double dx1 = E2 - E1;
    const double dx2 = E4 - E3;
    if (dx1 == 0.0 && dx2 == 0.0) return 0;
    if (dx1 == 0.0) {
        E = E1;
        N = N3 + (N4 - N3) / dx2 * (E1 - E3);
        return 1;
    }
    if (dx2 == 0.0) {
        E = E3;
        N = N1 + (N2 - N1) / dx1 * (E3 - E1);
        return 1;
    }
    const double k1 = (N2 - N1) / dx1;
    const double k2 = (N4 - N3) / dx2;
    if (k1 == k2) return 0;
    E = (N3 + E1 * k1 - E3 * k2 - N1) / (k1 - k2);
    N = N1 + k1 * (E - E1);
    return 1;
}

namespace {

// Units of 10^-n at and beyond which a double has too few fraction bits for a tie to be told
// from its neighbours (2^40: a hundredth of a unit); such products are rounded as computed.
constexpr double RoundTextLimit = 1099511627776.0;
// Products closer to a tie than this many units in their last place are decided on the text.
// A unit is taken as p * DBL_EPSILON, never less than the true one: a wider guard only sends more
// products to the text, which decides them alike, and costs a multiplication instead of a call.
constexpr double TieGuardUlps = 64.0;
// 10^n for n in [0, 22], all exact in a double.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// True when the shortest decimal text that reads back to ax (not negative) has a digit of 5 or
// more in decimal place n + 1: the tie or above, as a person reads the number.
bool TextRoundsUp(double ax, int n) {
    char text[128];
    const auto printed = std::to_chars(text, text + sizeof text, ax, std::chars_format::fixed);
    if (printed.ec != std::errc()) return false;
    for (const char* p = text; p < printed.ptr; ++p)
        if (*p == '.') return p + 1 + n < printed.ptr && p[1 + n] >= '5';
    return false; // no decimals: a whole number, no tie
}

} // namespace

double RoundTo(double x, int n) {
    if (!std::isfinite(x) || n < 0 || n > 22) return x;
    const double scale = PowersOfTen[n];
    const double p = std::fabs(x) * scale;
    if (p >= RoundTextLimit) return std::copysign(std::round(p), x) / scale;
    const double whole = std::floor(p);
    const double fraction = p - whole;
    // The product is within a few units in its last place of the value the user reads; away
    // from a tie it decides as that value would, at a tie the shortest text decides (1.005 is
    // stored a hair below itself, yet reads as a tie and goes up to 1.01).
    const double guard = TieGuardUlps * DBL_EPSILON * p;
    const bool up = std::fabs(fraction - 0.5) > guard ? fraction > 0.5 : TextRoundsUp(std::fabs(x), n);
    return std::copysign((up ? whole + 1.0 : whole) / scale, x);
}

double RoundDecStr(double x, int n) {
    const double v = x + 0.5 * std::pow(10.0, -n);
    if (!std::isfinite(v)) return x;
    char text[400];
    // Fixed notation with six decimals, independent of the process locale.
    const auto printed = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6);
    if (printed.ec != std::errc()) return x;
    const char* end = printed.ptr;
    for (const char* p = text; p < end; ++p) {
        if (*p == '.') {
            const char* cut = p + (n > 0 ? 1 + n : 0);
            if (cut < end) end = cut;
            break;
        }
    }
    double result = 0.0;
    const char* begin = text;
    if (std::from_chars(begin, end, result).ec != std::errc()) return x;
    return result;
}

bool PolyNewton(int count, const double coefficients[], double x0, double tolerance, int maxIter,
                double& root) {
    if (count < 2) return false;
    double x = x0;
    for (int iteration = 0;;) {
        double p = 0.0, dp = 0.0;
        for (int j = 0; j < count; ++j) {
            const int power = count - 1 - j;
            p += coefficients[j] * std::pow(x, power);
            if (power > 0) dp += power * coefficients[j] * std::pow(x, power - 1);
        }
        double step = 0.0;
        if (!DivideChecked(p, dp, step)) return false; // flat polynomial: no Newton step
        const double next = x - step;
        root = next;
        if (!std::isfinite(next)) return false;
        if (std::fabs(next - x) <= tolerance) return true;
        if (++iteration >= maxIter) return false;
        x = next;
    }
}

namespace {

// A zero pivot (a singular matrix) is replaced by this tiny value, so that the elimination never
// divides by zero; SolveLinear refuses a solution that then comes out not finite.
constexpr double TinyPivot = 1e-20;

// Crout's LU decomposition with implicit partial pivoting, in place; perm records the row swaps.
void LUDecomp(std::vector<std::vector<double>>& a, std::vector<int>& perm) {
    const int n = static_cast<int>(a.size());
    std::vector<double> scale(n, 0.0);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            big = std::max(big, std::fabs(a[i][j]));
        scale[i] = big > 0.0 ? 1.0 / big : 0.0; // an all-zero row never pivots
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double merit = scale[i] * std::fabs(sum);
            if (merit >= big) { // of equal merits the later row wins
                big = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            std::swap(a[pivot], a[j]);
            scale[pivot] = scale[j];
        }
        perm[j] = pivot;
        if (a[j][j] == 0.0) a[j][j] = TinyPivot;
        for (int i = j + 1; i < n; ++i)
            a[i][j] /= a[j][j];
    }
}

void LUBackSub(const std::vector<std::vector<double>>& a, const std::vector<int>& perm,
               std::vector<double>& b) {
    const int n = static_cast<int>(a.size());
    int first = -1; // first non-zero right-hand value
    for (int i = 0; i < n; ++i) {
        const int p = perm[i];
        double sum = b[p];
        b[p] = b[i];
        if (first >= 0) {
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

} // namespace

int SolveLinear(const double* const a[], const double* const b[], double* const x[], int n, int m) {
    if (n <= 0 || m != n) return 0;
    try {
        std::vector<std::vector<double>> lu(n, std::vector<double>(n));
        std::vector<double> rhs(n);
        std::vector<int> perm(n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                lu[i][j] = a[i][j];
            rhs[i] = *b[i];
        }
        LUDecomp(lu, perm);
        LUBackSub(lu, perm, rhs);
        for (double v : rhs)
            if (!std::isfinite(v)) return 0;
        for (int i = 0; i < n; ++i)
            *x[i] = rhs[i];
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

bool DivideChecked(double num, double den, double& q) {
    if (den == 0.0) return false;
    const double r = num / den;
    if (!std::isfinite(r)) return false;
    q = r;
    return true;
}

} // namespace roadcore
