// The angle module (AngleArc.h): azimuths, normalisation, the angle at a vertex, packed D.MMSS
// angles, and the sign of a zero angle. Expected values are hand calculations.

#include <cmath>
#include <gtest/gtest.h>

#include "LocaleGuard.h"
#include "roadcore/AngleArc.h"

using namespace roadcore;

namespace {

TEST(AngleArc, AzimuthByQuadrant) {
    struct Row {
        const char* name;
        double dE, dN, expected;
    };
    const Row rows[] = {
        {"north", 0, 5, 0},
        {"east", 5, 0, Pi / 2},
        {"south", 0, -5, Pi},
        {"west", -5, 0, 3 * Pi / 2},
        {"same point", 0, 0, 0},
        {"north-east", 2, 2, Pi / 4},
        {"south-east", 2, -2, 3 * Pi / 4},
        {"south-west", -2, -2, 5 * Pi / 4},
        {"north-west", -2, 2, 7 * Pi / 4},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(CalcAzimuth(100, 200, 100 + r.dE, 200 + r.dN), r.expected, 1e-15) << r.name;
    // A hair west of north stays within one turn: [0, 2 pi).
    for (double dE : {-1e-17, -1e-16, -4e-16, -1e-300}) {
        const double a = CalcAzimuth(0, 0, dE, 1);
        EXPECT_GE(a, 0.0) << dE;
        EXPECT_LT(a, TwoPi) << dE;
    }
}

TEST(AngleArc, AngleAtVertex) {
    EXPECT_NEAR(VecAngle3D(1, 0, 0, 0, 0, 0, 0, 1, 0), Pi / 2, 1e-15);
    EXPECT_NEAR(VecAngle3D(1, 0, 0, 0, 0, 0, -3, 0, 0), Pi, 1e-15);
    EXPECT_EQ(VecAngle3D(0, 0, 0, 0, 0, 0, 1, 1, 0), 0.0);
    // Nearly parallel vectors whose normalised dot product rounds above 1 still give a number.
    EXPECT_TRUE(std::isfinite(VecAngle3D(1e8, 1, 0, 0, 0, 0, 1e8, 1 + 1e-9, 0)));
}

TEST(AngleArc, PackedDegreesMinutesSeconds) {
    struct Row {
        const char* name;
        double degrees, dms;
    };
    const Row toDms[] = {
        {"half degree", 12.5, 12.3},
        {"seconds carry into degrees", 0.999999, 1.0},
        {"carry to a full turn", 359.9999999, 360.0},
        {"negative keeps its sign", -12.5, -12.3},
        {"minutes and seconds", 12.5125, 12.3045},
        {"thirty and a half", 30.5, 30.3},
    };
    for (const Row& r : toDms)
        EXPECT_NEAR(DegToDms(r.degrees), r.dms, 1e-12) << r.name;
    EXPECT_NEAR(RadToDms(Pi / 4), 45.0, 1e-12);

    const Row toDeg[] = {
        {"minutes and seconds", 12.5125, 12.3045},
        {"negative value", -30.5, -30.3},
        {"thirty minutes", 30.5, 30.3},
    };
    for (const Row& r : toDeg)
        EXPECT_NEAR(DmsToDeg(r.dms), r.degrees, 1e-9) << r.name;
    EXPECT_TRUE(std::isnan(DmsToDeg(std::nan(""))));
    EXPECT_TRUE(std::isinf(DegToDms(INFINITY)));
}

TEST(AngleArc, PackedAnglesIgnoreADecimalCommaLocale) {
    TCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_NEAR(DegToDms(12.5125), 12.3045, 1e-12);
    EXPECT_NEAR(DegToDms(0.999999), 1.0, 1e-12);
    EXPECT_NEAR(DmsToDeg(DegToDms(123.4567)), 123.4567, 1.5e-6); // seconds carry two decimals
}

TEST(AngleArc, Normalisation) {
    EXPECT_NEAR(NormalizeAzimuth(-0.1), TwoPi - 0.1, 1e-15);
    EXPECT_NEAR(NormalizeAzimuth(7.0), 7.0 - TwoPi, 1e-15);
    EXPECT_NEAR(NormalizeAzimuth(1e6 * TwoPi + 1.0), 1.0, 1e-8);
    EXPECT_EQ(NormalizeAzimuth(-1e-18), 0.0); // not a full turn
    EXPECT_TRUE(std::isinf(NormalizeAzimuth(INFINITY)));
    for (double a : {-0.1, 0.0, 1.0, 7.0, -7.0, 13.0, -1e-18})
        EXPECT_DOUBLE_EQ(NormalizeDir(a), NormalizeAzimuth(a)) << a;
}

// A zero angle is +0, never -0, whatever the sign of the input or of a tiny negative that rounds
// to nothing: a -0 would be written and shown as "-0" and would flip a sign test downstream.
TEST(AngleArc, ZeroAnglesArePositiveZero) {
    const struct {
        const char* Case;
        double Value;
    } rows[] = {
        {"normalised -0", NormalizeAzimuth(-0.0)},
        {"normalised minus a full turn", NormalizeAzimuth(-TwoPi)},
        {"inner-path normalised -0", NormalizeDir(-0.0)},
        {"azimuth due north, easting difference -0", Atan2Azimuth(0.0, 0.0, -0.0, 1.0)},
        {"azimuth of coincident points", CalcAzimuth(0.0, 0.0, -0.0, 0.0)},
        {"polar angle due east, northing difference -0", Polar(0.0, 0.0, 1.0, -0.0)},
        {"angle between equal directions", AngleBetween(1.0, 1.0)},
        {"drawing angle of east", AzimuthToMath(Pi / 2)},
        {"D.MMSS of -0", DegToDms(-0.0)},
        {"D.MMSS of a tiny negative angle", DegToDms(-1e-9)},
        {"D.MMSS of a tiny negative angle in radians", RadToDms(-1e-12)},
        {"degrees of -0 D.MMSS", DmsToDeg(-0.0)},
        {"angle at a vertex of parallel vectors", VecAngle3D(1, 0, 0, 0, 0, 0, 2, 0, 0)},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.Value, 0.0) << r.Case;
        EXPECT_FALSE(std::signbit(r.Value)) << r.Case;
    }
}

} // namespace
