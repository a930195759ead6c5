// The cubic-parabola transition: the worked example X 60, R 300 (hand calculation; the
// abscissa of station 30 is the root of x + x^5 / (40 * 300^2 * 60^2) = 30, found to 30 digits
// by tests/reference/cubic_parabola.py).

#include <cmath>
#include <gtest/gtest.h>

#include "FeetBeside.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

const double Len = 60.06;                    // 60 + 60^5 / (40 * 300^2 * 60^2)
const double EndE = 60.0 * 60 * 60 / 108000; // -y(60) = 2: east of the tangent
const double X30 = 29.998125585681283;       // abscissa of length 30

TEST(THCubic, EnteringRightFromTheWorkedExample) {
    THCubic c(0, 0, 0, Len, EndE, 60, 300, 60, 0, 1);
    EXPECT_NEAR(c.IOStaMult, 1.0, 1e-12);
    double E, N, dir;
    ASSERT_EQ(c.CalcStaCoord(Len, E, N, dir), 1);
    EXPECT_EQ(E, EndE);
    EXPECT_EQ(N, 60.0);
    EXPECT_NEAR(dir, Pi / 2 + std::atan(0.1), 1e-9);
    ASSERT_EQ(c.CalcStaCoord(30, E, N, dir), 1);
    EXPECT_NEAR(N, X30, 1e-8);
    EXPECT_NEAR(E, X30 * X30 * X30 / 108000, 1e-9);
    EXPECT_NEAR(dir, Pi / 2 + std::atan(X30 * X30 / 36000), 1e-9);
    roadtest::ExpectFeetBeside(c, 30.0, E, N, dir, 1e-4);
}

TEST(THCubic, LeavingMirrorsEntering) {
    // Run backwards from (E 2, N 60) to the zero-curvature end (E 0, N 0), heading south there.
    THCubic c(0, EndE, 60, Len, 0, 0, -300, 60, Pi, 0);
    double E, N, dir;
    ASSERT_EQ(c.CalcStaCoord(Len, E, N, dir), 1);
    EXPECT_NEAR(dir, Pi + Pi / 2, 1e-12);
    ASSERT_EQ(c.CalcStaCoord(Len - 30, E, N, dir), 1);
    EXPECT_NEAR(N, X30, 1e-8);
    EXPECT_NEAR(E, X30 * X30 * X30 / 108000, 1e-9);
    double off;
    EXPECT_NEAR(c.CalcSta(E, N, off), Len - 30, 1e-4);
}

TEST(THCubic, LengthToAbscissaAndZeroParameters) {
    // Far outside the element the length iteration still ends with a finite abscissa.
    THCubic c(0, 0, 0, Len, EndE, 60, 300, 60, 0, 1);
    double E = 0, N = 0, dir = 0;
    EXPECT_EQ(c.CalcStaCoord(5000, E, N, dir), 0);
    EXPECT_TRUE(std::isfinite(E) && std::isfinite(N) && std::isfinite(dir));
    for (double R : {0.0, 300.0}) {
        THCubic z(0, 0, 0, Len, EndE, 60, R, R == 0 ? 60 : 0, 0, 1);
        EXPECT_EQ(z.IOStaMult, 1.0);
        E = N = dir = 3;
        EXPECT_EQ(z.CalcStaCoord(10, E, N, dir), 0);
        EXPECT_EQ(E, 3);
        double off = 3;
        EXPECT_EQ(z.CalcSta(0.1, 10, off), NoValue);
        EXPECT_EQ(off, 3);
    }
}

} // namespace
