// The plane arithmetic, rounding and small solvers shared by the element classes (the angles are
// AngleArcTest's). Expected values are hand calculations unless a row says otherwise.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "LocaleGuard.h"
#include "Numeric.h"

using namespace roadcore;

namespace {

TEST(Numeric, DistanceOfTwoPoints) {
    EXPECT_DOUBLE_EQ(Dist2P(1, 1, 4, 5), 5.0);
}

TEST(Numeric, SideAndTurn) {
    // Path (0,0) -> (10,0), third point varies.
    struct Row {
        const char* name;
        double E3, N3;
        int side, ccw;
    };
    const Row rows[] = {
        {"left", 5, 3, 1, 1},          {"right", 5, -3, -1, -1},     {"equal to second", 10, 0, 0, 0},
        {"beyond second", 15, 0, 0, 1}, {"behind first", -1, 0, 0, -1}, {"on the segment", 4, 0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CalcSide(0, 0, 10, 0, r.E3, r.N3), r.side) << r.name;
        EXPECT_EQ(CalcCCW(0, 0, 10, 0, r.E3, r.N3), r.ccw) << r.name;
    }
}

TEST(Numeric, CircleCentreThroughTwoPoints) {
    // Chord from (0,0) due north to (0,10).
    struct Row {
        const char* name;
        double R;
        bool otherSide;
        double Ec, Nc;
    };
    const double h = std::sqrt(75.0);
    const Row rows[] = {
        {"clockwise short arc: centre right", 10, false, h, 5},
        {"clockwise long arc: centre left", 10, true, -h, 5},
        {"counter-clockwise short arc: centre left", -10, false, -h, 5},
        {"half circle", 5, false, 0, 5},
    };
    for (const Row& r : rows) {
        double Ec = 0, Nc = 0;
        ASSERT_EQ(CircleCenter2P(0, 0, 0, 10, r.R, Ec, Nc, r.otherSide), 1) << r.name;
        EXPECT_NEAR(Ec, r.Ec, 1e-12) << r.name;
        EXPECT_NEAR(Nc, r.Nc, 1e-12) << r.name;
    }
    double Ec = 123, Nc = 456;
    EXPECT_EQ(CircleCenter2P(0, 0, 0, 10, 4.9, Ec, Nc, false), -1);
    EXPECT_EQ(Ec, 123);
    EXPECT_EQ(Nc, 456);
}

TEST(Numeric, SegmentCrossings) {
    struct Row {
        const char* name;
        double p[8];
        int result;
        double E, N;
    };
    const Row rows[] = {
        {"proper cross", {0, 0, 2, 2, 0, 2, 2, 0}, 1, 1, 1},
        {"first vertical", {0, -2, 0, 2, -1, 0, 1, 2}, 1, 0, 1},
        {"second vertical", {-1, 0, 1, 2, 0, -2, 0, 2}, 1, 0, 1},
        {"shared end point", {0, 0, 1, 1, 1, 1, 2, 0}, 0, 0, 0},
        {"parallel", {0, 0, 1, 1, 0, 1, 1, 2}, 0, 0, 0},
        {"collinear overlap", {0, 0, 2, 0, 1, 0, 3, 0}, 0, 0, 0},
        {"end on the other segment", {0, 0, 2, 0, 1, 0, 1, 5}, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const double* p = r.p;
        EXPECT_EQ(SegmentsCross(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), r.result == 1) << r.name;
        double E = 0, N = 0;
        EXPECT_EQ(IntersectSegments(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], E, N), r.result) << r.name;
        if (r.result == 1) {
            EXPECT_NEAR(E, r.E, 1e-12) << r.name;
            EXPECT_NEAR(N, r.N, 1e-12) << r.name;
        }
    }
}

TEST(Numeric, RoundingHalfAwayFromZero) {
    struct Row {
        const char* name;
        double x;
        int n;
        double expected;
    };
    const Row rows[] = {
        {"up", 2.0006, 3, 2.001},
        {"negative rounds away from zero", -2.0006, 3, -2.001},
        {"negative whole value unchanged", -3.0, 3, -3.0},
        {"negative four decimals", -1.2346, 3, -1.235},
        // Ties are decided on the number as a person reads it, the shortest decimal text that
        // reads back to the same double, not on its binary value (1.0005, 300.7175, 2.675 and
        // 1.005 are stored a hair below themselves; 1.005 * 100 gives 100.49999999999999).
        {"typed tie stored just below", 1.0005, 3, 1.001},
        {"typed tie, negative", -1.0005, 3, -1.001},
        {"R 300 plus half the standard gauge", 300.7175, 3, 300.718},
        {"typed tie to two decimals", 2.675, 2, 2.68},
        {"typed tie to two decimals, negative", -2.675, 2, -2.68},
        {"tie whose product lies below it", 1.005, 2, 1.01},
        {"tie whose product lies below it, negative", -1.005, 2, -1.01},
        {"R 260 plus half the standard gauge", 260.7175, 3, 260.718},
        {"the sum 260 + 1.435 / 2 as computed", 260.0 + 1.435 / 2.0, 3, 260.718},
        {"the sum 4096 + 1.435 / 2 as computed", 4096.0 + 1.435 / 2.0, 3, 4096.718},
        {"the sum 4193 + 1.435 / 2 as computed", 4193.0 + 1.435 / 2.0, 3, 4193.718},
        {"just below a tie as read", 1.0049999999, 2, 1.0},
        {"stored just above the tie", 2.0005, 3, 2.001},
        {"exact tie goes away from zero", 0.125, 2, 0.13},
        {"exact negative tie", -0.125, 2, -0.13},
        {"UTM northing beyond 32 bits", 4512345.67851, 3, 4512345.679},
        {"beyond 2^31 millimetres", 3000000000.0004, 3, 3000000000.0},
        {"no decimals", 2.5, 0, 3.0},
    };
    for (const Row& r : rows) EXPECT_EQ(RoundTo(r.x, r.n), r.expected) << r.name;
    EXPECT_TRUE(std::isnan(RoundTo(std::nan(""), 3)));
}

// Every tie typed with two decimals below 100 and with four below 10 (a.bc5, a.bcde5) rounds
// away from zero to the number read from the text rounded up by hand (k units of 10^-d then the
// digit 5 gives k + 1 units).
TEST(Numeric, EveryTypedTieRoundsAwayFromZero) {
    for (const int d : {2, 4}) {
        const int unit = d == 2 ? 100 : 10000;
        const int wholes = d == 2 ? 100 : 10;
        int wrong = 0;
        for (int k = 0; k < wholes * unit; ++k) {
            char tie[32], rounded[32];
            std::snprintf(tie, sizeof tie, "%d.%0*d5", k / unit, d, k % unit);
            std::snprintf(rounded, sizeof rounded, "%d.%0*d", (k + 1) / unit, d, (k + 1) % unit);
            const double x = std::strtod(tie, nullptr), expected = std::strtod(rounded, nullptr);
            if ((RoundTo(x, d) != expected || RoundTo(-x, d) != -expected) && ++wrong <= 5)
                ADD_FAILURE() << tie << " gives " << RoundTo(x, d) << ", not " << rounded;
        }
        EXPECT_EQ(wrong, 0) << d << " decimals";
    }
}

TEST(Numeric, RoundThroughText) {
    {
        TCommaLocale comma;
        if (comma.Active()) {
            EXPECT_DOUBLE_EQ(RoundDecStr(1.23456, 2), 1.23);
        }
    }
    EXPECT_DOUBLE_EQ(RoundDecStr(0.9964, 2), 1.0);
    EXPECT_DOUBLE_EQ(RoundDecStr(0.994, 2), 0.99);
    EXPECT_DOUBLE_EQ(RoundDecStr(7.6, 0), 8.0);
}

TEST(Numeric, PolynomialNewton) {
    const double square[] = {1, 0, -4}; // x^2 - 4
    double root = 0;
    EXPECT_TRUE(PolyNewton(3, square, 3.0, 1e-4, 100, root));
    EXPECT_NEAR(root, 2.0, 1e-4);
    // A zero derivative at the start gives no step: false, never a NaN root.
    root = 42;
    EXPECT_FALSE(PolyNewton(3, square, 0.0, 1e-4, 100, root));
    EXPECT_EQ(root, 42);
    // No real root: the iteration wanders and gives up after maxIter steps.
    const double noRoot[] = {1, 0, 4};
    EXPECT_FALSE(PolyNewton(3, noRoot, 3.0, 1e-12, 50, root));
    EXPECT_TRUE(std::isfinite(root));
}

TEST(Numeric, LinearSolve) {
    // Parabola y = s^2 + s + 1 through stations 0, 1 and 2: rows [s^2, s, 1].
    const double r0[] = {0, 0, 1}, r1[] = {1, 1, 1}, r2[] = {4, 2, 1};
    const double* a[] = {r0, r1, r2};
    const double y0 = 1, y1 = 3, y2 = 7;
    const double* b[] = {&y0, &y1, &y2};
    double c0 = 0, c1 = 0, c2 = 0;
    double* x[] = {&c0, &c1, &c2};
    ASSERT_EQ(SolveLinear(a, b, x, 3, 3), 1);
    EXPECT_NEAR(c0, 1, 1e-12);
    EXPECT_NEAR(c1, 1, 1e-12);
    EXPECT_NEAR(c2, 1, 1e-12);

    // A zero in the first pivot position needs a row swap.
    const double p0[] = {0, 1, 1}, p1[] = {1, 0, 1}, p2[] = {1, 1, 0};
    const double* pa[] = {p0, p1, p2};
    const double two = 2;
    const double* pb[] = {&two, &two, &two};
    ASSERT_EQ(SolveLinear(pa, pb, x, 3, 3), 1);
    EXPECT_NEAR(c0, 1, 1e-12);
    EXPECT_NEAR(c1, 1, 1e-12);
    EXPECT_NEAR(c2, 1, 1e-12);

    // Not square: refused, nothing written.
    c0 = c1 = c2 = -7;
    EXPECT_EQ(SolveLinear(a, b, x, 3, 2), 0);
    EXPECT_EQ(c0, -7);
}

TEST(Numeric, CheckedDivision) {
    double q = 5;
    EXPECT_FALSE(DivideChecked(1, 0, q));
    EXPECT_FALSE(DivideChecked(1e308, 1e-308, q));
    EXPECT_EQ(q, 5);
    EXPECT_TRUE(DivideChecked(1, 4, q));
    EXPECT_EQ(q, 0.25);
}

} // namespace
