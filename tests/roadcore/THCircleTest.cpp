// The circular arc: the worked examples (quarter and three-quarter turns of radius 100, hand
// calculation), centre placement, and the faults mended in the arc's station search.

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

const double QuarterArc = 157.07963267948966; // 100 * pi / 2

TEST(THCircle, CentreOfShortAndLongArcs) {
    struct Row {
        const char* name;
        double R, staE, cE, cN, mult;
    };
    // End points (E 0, N 0) and (E 100, N 100) throughout.
    const Row rows[] = {
        {"quarter turn right", 100, QuarterArc, 100, 0, 1.0},
        {"quarter turn left", -100, QuarterArc, 0, 100, 1.0},
        {"three quarters left: the long arc", -100, 3 * QuarterArc, 100, 0, 1.0},
        {"three quarters right: the long arc", 100, 3 * QuarterArc, 0, 100, 1.0},
        {"quarter turn stationed 10 % long", 100, 1.1 * QuarterArc, 100, 0, 1.1},
    };
    for (const Row& r : rows) {
        THCircle arc(0, 0, 0, r.staE, 100, 100, r.R);
        EXPECT_NEAR(arc.Yc, r.cE, 1e-9) << r.name;
        EXPECT_NEAR(arc.Xc, r.cN, 1e-9) << r.name;
        EXPECT_NEAR(arc.IOStaMult, r.mult, 1e-12) << r.name;
        EXPECT_EQ(arc.Azimuth, 0.0) << r.name;
    }
}

TEST(THCircle, QuarterTurnRightPointsAndStations) {
    THCircle arc(0, 0, 0, QuarterArc, 100, 100, 100);
    double E, N, dir;
    ASSERT_EQ(arc.CalcStaCoord(78.5398, E, N, dir), 1);
    // Azimuth 315 degrees from the centre (E 100, N 0); normal towards the centre, 135 degrees.
    EXPECT_NEAR(E, 100 - 70.71067811865476, 1e-4);
    EXPECT_NEAR(N, 70.71067811865476, 1e-4);
    EXPECT_NEAR(dir, 3 * Pi / 4, 1e-6);

    double off;
    EXPECT_NEAR(arc.CalcSta(29.29, 70.71, off), 78.5398, 0.01);
    EXPECT_NEAR(off, 0.0, 0.001);
    EXPECT_NEAR(arc.CalcSta(40, 60, off), 100 * std::atan2(60, 60), 1e-9); // 45 degrees travelled
    EXPECT_NEAR(off, 100 - std::hypot(60, 60), 1e-9);                      // nearer the centre: right
    EXPECT_EQ(arc.CalcSta(-10, -10, off), NoValue);
}

TEST(THCircle, QuarterTurnLeftHasNegativeOffsetsInside) {
    THCircle arc(0, 0, 0, QuarterArc, 100, 100, -100); // centre (E 0, N 100)
    double off;
    const double sta = arc.CalcSta(20, 80, off);
    EXPECT_NEAR(sta, 100 * Pi / 4, 1e-9);
    EXPECT_NEAR(off, -(100 - std::hypot(20, 20)), 1e-9);
}

TEST(THCircle, ThreeQuarterTurnReachesTheFarSide) {
    THCircle arc(0, 0, 0, 3 * QuarterArc, 100, 100, -100); // centre (E 100, N 0)
    double E, N, dir;
    ASSERT_EQ(arc.CalcStaCoord(1.5 * QuarterArc, E, N, dir), 1);
    // Half of the three quarters from polar angle 180 (west of the centre), counter-clockwise.
    EXPECT_NEAR(E, 100 + 70.71067811865476, 1e-9);
    EXPECT_NEAR(N, -70.71067811865476, 1e-9);
    double off;
    EXPECT_NEAR(arc.CalcSta(E, N, off), 1.5 * QuarterArc, 1e-9);
    EXPECT_NEAR(off, 0.0, 1e-9);
}

// Mended: a point beside the start of an arc whose polar range passes angle 0 was given the
// station one full turn on (1628.32 instead of 1000).
TEST(THCircle, PointBesideTheStartIsNotAFullTurnOn) {
    const double h = 70.71067811865476; // 100 / sqrt(2)
    // Clockwise around the centre (0, 0) from polar angle 45 to -45 degrees.
    THCircle arc(1000, h, h, 1000 + QuarterArc, h, -h, 100);
    ASSERT_NEAR(arc.Yc, 0.0, 1e-9);
    ASSERT_NEAR(arc.Xc, 0.0, 1e-9);
    struct Row {
        const char* name;
        double polarDeg, dist, sta, offset;
    };
    const double eps = 1e-7 * 180 / Pi; // 1e-7 rad, inside the arc's angular tolerance
    const Row rows[] = {
        {"3 m outside at the start", 45, 103, 1000, -3},
        {"3 m outside, 1e-7 rad before the start", 45 + eps, 103, 1000, -3},
        {"3 m inside, 1e-7 rad before the start", 45 + eps, 97, 1000, 3},
        {"on the arc at polar angle 0", 0, 100, 1000 + QuarterArc / 2, 0},
        {"past the end by 1e-7 rad", -45 - eps, 100, 1000 + QuarterArc + 1e-5, 0},
    };
    for (const Row& r : rows) {
        const double a = r.polarDeg * Pi / 180;
        double off;
        EXPECT_NEAR(arc.CalcSta(r.dist * std::cos(a), r.dist * std::sin(a), off), r.sta, 1e-4) << r.name;
        EXPECT_NEAR(off, r.offset, 1e-9) << r.name;
    }
    double off;
    EXPECT_EQ(arc.CalcSta(103 * std::cos(Pi / 4 + 1e-4), 103 * std::sin(Pi / 4 + 1e-4), off), NoValue);
}

// Mended: a semicircle whose chord, typed with four decimals, is a little longer than 2|R|
// failed to get a centre and was computed about the origin.
TEST(THCircle, SemicircleWithARoundedChordAndAnArcThatCannotClose) {
    // Chord 200.0001 with radius 100: 0.1 mm longer than the diameter, as four decimals give it.
    THCircle semi(0, 0, 0, 100 * Pi, 200.0001, 0, 100);
    EXPECT_NEAR(semi.Yc, 100.00005, 1e-9);
    EXPECT_NEAR(semi.Xc, 0.0, 1e-9);
    EXPECT_NEAR(semi.IOStaMult, 1.0, 1e-12); // half a turn of radius 100 stationed 100 pi
    double E, N, dir;
    ASSERT_EQ(semi.CalcStaCoord(50 * Pi, E, N, dir), 1);
    EXPECT_NEAR(E, 100.00005, 1e-4); // the top of the half circle, north of the centre
    EXPECT_NEAR(N, 100, 1e-4);

    // Chord 201 with radius 100: no circle; ratio 1.0, the centre left where it was, and the
    // element answers "not on it" rather than computing about (0, 0).
    THCircle none(0, 0, 0, 100 * Pi, 201, 0, 100);
    EXPECT_EQ(none.IOStaMult, 1.0);
    EXPECT_EQ(none.IOStaMultSet, 1);
    EXPECT_EQ(none.CalcCenter(), -1);
    EXPECT_EQ(none.Xc, 0.0);
    EXPECT_EQ(none.Yc, 0.0);
    E = N = dir = 5;
    EXPECT_EQ(none.CalcStaCoord(10, E, N, dir), 0);
    EXPECT_EQ(E, 5);
    double off = 5;
    EXPECT_EQ(none.CalcSta(100, 10, off), NoValue);
    EXPECT_EQ(off, 5);
}

// A semicircle of R 300 whose ends are stored to four decimals, the chord then a hair shorter or
// longer than the diameter, in many directions: its points stay on the exact half circle.
TEST(THCircle, SemicirclesWithRoundedEndsStayInPlace) {
    const auto round4 = [](double v) { return std::round(v * 1e4) / 1e4; };
    double worst = 0.0;
    for (int i = 0; i < 40; ++i)
        for (double R : {300.0, -300.0}) {
            const double az = 0.157 * i + 0.01; // start tangent
            const double sg = R > 0 ? 1.0 : -1.0;
            const double E0 = 203456.78912 + 13.1 * i, N0 = 451234.56789 - 7.3 * i;
            // Centre to the right of the tangent for a right turn, to the left otherwise.
            const double cE = E0 + 300 * std::sin(az + sg * Pi / 2),
                         cN = N0 + 300 * std::cos(az + sg * Pi / 2);
            THCircle arc(0, round4(E0), round4(N0), 300 * Pi, round4(2 * cE - E0), round4(2 * cN - N0), R);
            for (double f : {0.25, 0.5, 0.75}) {
                double E, N, dir;
                ASSERT_EQ(arc.CalcStaCoord(f * 300 * Pi, E, N, dir), 1);
                // The exact point: the start turned about the centre by f half turns.
                const double a = std::atan2(E0 - cE, N0 - cN) + sg * f * Pi;
                worst =
                    std::max(worst, std::hypot(E - (cE + 300 * std::sin(a)), N - (cN + 300 * std::cos(a))));
            }
        }
    EXPECT_LT(worst, 2e-4);
}

TEST(THCircle, ZeroRadiusIsNotComputable) {
    THCircle arc(0, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(arc.IOStaMult, 1.0);
    double E = 5, N = 5, dir = 5, off = 5;
    EXPECT_EQ(arc.CalcStaCoord(5, E, N, dir), 0);
    EXPECT_EQ(E, 5);
    EXPECT_EQ(arc.CalcSta(5, 0, off), NoValue);
}

} // namespace
