// The sine transition: the worked example X 60, R 300. Its length 60 + 0.1 - 0.0608 + 0.0152
// is the closed form s(X) = X + X^3/(24R^2) - X^3/(4pi^2R^2) + X^3/(16pi^2R^2) (60.0544054673609
// to 15 digits); its end ordinate -(900 - 3600/pi^2)/300 = -1.7841457962919. Both printed by
// tests/reference/sine_transition.py (mpmath).

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "FeetBeside.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

const double Len = 60.054405467360948;
const double EndE = 1.7841457962919467; // east of the tangent for a right turn

TEST(THSine, LengthEndPointAndDirection) {
    THSine s(0, 0, 0, Len, EndE, 60, 300, 60, 0, 1);
    EXPECT_STREQ(s.TypeName, "Sine");
    EXPECT_NEAR(s.IOStaMult, 1.0, 1e-12); // its own length, not the cubic parabola's
    double E, N, dir;
    // Just short of the end station, computed from the curve rather than taken from the end point.
    ASSERT_EQ(s.CalcStaCoord(Len - 1e-4, E, N, dir), 1);
    EXPECT_NEAR(N, 60.0, 2e-4);
    EXPECT_NEAR(E, EndE, 2e-5);
    EXPECT_NEAR(dir, Pi / 2 + std::atan(0.1), 1e-5);
    // The curvature starts at 0: the first metre hardly leaves the tangent (y ~ x^4 pi^2 / (48 R X^2)).
    ASSERT_EQ(s.CalcStaCoord(1, E, N, dir), 1);
    EXPECT_NEAR(E, Pi * Pi / (48.0 * 300 * 3600), 1e-9);
}

// Mended: Newton's method on a function with a pole at x = 0 found no foot in the first metres
// of the transition (this point gave NoValue).
TEST(THSine, FootNearTheStart) {
    THSine s(0, 0, 0, Len, EndE, 60, 300, 60, 0, 1);
    struct Row {
        const char* name;
        double E, N, sta, off;
    };
    const Row rows[] = {
        {"1.5 m right at 0.2", 1.5, 0.2, 0.2, 1.5},
        {"1.5 m left at 0.2", -1.5, 0.2, 0.2, -1.5},
        {"on the start normal", 2.0, 0.0, 0.0, 2.0},
        {"3 m right at 2.5", 3.0, 2.5, 2.5, 3.0},
    };
    for (const Row& r : rows) {
        double off = 99;
        EXPECT_NEAR(s.CalcSta(r.E, r.N, off), r.sta, 1e-4) << r.name;
        EXPECT_NEAR(off, r.off, 1e-4) << r.name;
    }
}

TEST(THSine, StationOfPointsOnAndBesideTheCurve) {
    THSine s(0, 0, 0, Len, EndE, 60, 300, 60, 0, 1);
    for (double sta : {10.0, 30.0, 55.0}) {
        double E, N, dir;
        ASSERT_EQ(s.CalcStaCoord(sta, E, N, dir), 1);
        roadtest::ExpectFeetBeside(s, sta, E, N, dir, 1e-4);
    }
}

TEST(THSine, SineWritesTheCubicRecord) {
    THSine s(0, 0, 0, Len, EndE, 60, 300, 60, 0, 1);
    std::ostringstream os;
    s.PrintIt(os, 4);
    const std::string text = os.str();
    ASSERT_EQ(text.rfind("Sine\r\n", 0), 0u);
    const std::string data = text.substr(6);
    EXPECT_EQ(std::count(data.begin(), data.end(), ','), 12); // thirteen values
    EXPECT_EQ(
        data,
        "0.0000,0.0000,0.0000,60.0544,60.0000,1.7841,0.000000,300.0000,0.0000,0.0000,60.0000,1,1.000000");
}

} // namespace

#include "ElementGeometry.h"

namespace {

// The one-step abscissa of the point query against Newton's iteration from 1.1 X (the iteration
// it stands in for), on gentle and sharp transitions; the sharp ones fall back to the iteration.
TEST(THSine, FastAbscissaAgreesWithNewton) {
    struct Row {
        double X, R;
    };
    const Row rows[] = {{60, 300}, {60, -300}, {120, 250}, {40, 60}, {100, 50}};
    for (const Row& r : rows) {
        for (double f : {0.0, 0.1, 0.5, 0.9, 1.0, 1.05}) {
            const double l = f * roadcore::SineFullLength(r.R, r.X);
            double sn, cs;
            const double fast = roadcore::SineLengthToXFast(l, r.R, r.X, 1 / r.R, 1 / r.X, sn, cs);
            const double newton = roadcore::SineLengthToX(1.1 * r.X, r.R, r.X, l);
            EXPECT_NEAR(fast, newton, 1e-9) << r.X << " " << r.R << " " << f;
            EXPECT_NEAR(roadcore::SineLength(newton, r.R, r.X), l, 1e-9);
            EXPECT_NEAR(sn, std::sin(Pi * fast / r.X), 1e-14);
            EXPECT_NEAR(cs, std::cos(Pi * fast / r.X), 1e-14);
        }
    }
}

} // namespace
