// The survey arithmetic the program imports: its own cases, and agreement with the road
// library's routines on the same inputs.

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <utility>

#include "Numeric.h"
#include "geocalc/geocalc.h"

namespace {

constexpr double Pi = 3.141592653589793;

// D.MMSS of an angle in degrees worked out on whole hundredths of a second (seconds to two
// decimals, carries into minutes and degrees), independently of the libraries' routines.
double PackedFromHundredths(double degrees) {
    const double hundredths = std::round(std::fabs(degrees) * 360000.0);
    const double D = std::floor(hundredths / 360000.0);
    const double M = std::floor((hundredths - D * 360000.0) / 6000.0);
    const double S = (hundredths - D * 360000.0 - M * 6000.0) / 100.0;
    return std::copysign(D + M / 100.0 + S / 10000.0, degrees);
}

TEST(Geocalc, AgreesWithTheRoadLibrary) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    std::uniform_real_distribution<double> angle(-720.0, 720.0);
    std::uniform_int_distribution<int> degrees(-720, 720), minutes(0, 59), hundredths(0, 5999);
    for (int i = 0; i < 2000; ++i) {
        const double E1 = coordinate(random), N1 = coordinate(random);
        const double E2 = coordinate(random), N2 = coordinate(random);
        EXPECT_NEAR(getAZM(E1, N1, E2, N2), roadcore::CalcAzimuth(E1, N1, E2, N2), 1e-13);
        EXPECT_NEAR(getDist(E1, N1, E2, N2), roadcore::Dist2P(E1, N1, E2, N2), 1e-9);
        // The packed angles and the rounding against values worked out here, not the same source.
        const double d = angle(random);
        EXPECT_NEAR(DEGToDMS(d, 0), PackedFromHundredths(d), 1e-9) << d;
        const int D = degrees(random), M = minutes(random), S = hundredths(random);
        const double sign = D < 0 ? -1.0 : 1.0;
        const double packed = sign * (std::abs(D) + M / 100.0 + S / 1000000.0);
        EXPECT_NEAR(DMSToDEG(packed), sign * (std::abs(D) + M / 60.0 + S / 360000.0), 1e-9) << packed;
        EXPECT_DOUBLE_EQ(Round(E1, 3), std::round(E1 * 1000.0) / 1000.0) << E1;
    }
    // Ties are decided on the number as a person reads it and go away from zero, as in the road
    // library: 1.005 and 2.675 are stored a hair below themselves and still go up.
    const struct {
        double X;
        int N;
        double Expected;
    } ties[] = {{1.0005, 3, 1.001}, {-1.0005, 3, -1.001}, {300.7175, 3, 300.718}, {2.675, 2, 2.68},
                {-2.675, 2, -2.68}, {1.005, 2, 1.01},     {-1.005, 2, -1.01},     {260.7175, 3, 260.718},
                {2.0005, 3, 2.001}};
    for (const auto& t : ties) {
        EXPECT_EQ(Round(t.X, t.N), t.Expected) << t.X;
        EXPECT_EQ(roadcore::RoundTo(t.X, t.N), t.Expected) << t.X;
    }
    // Axis directions and coincident points, exactly as the road library gives them.
    EXPECT_EQ(getAZM(0, 0, 0, 0), 0.0);
    EXPECT_EQ(getAZM(0, 0, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(getAZM(0, 0, 1, 0), Pi / 2);
    EXPECT_DOUBLE_EQ(getAZM(0, 0, 0, -1), Pi);
    EXPECT_DOUBLE_EQ(getAZM(0, 0, -1, 0), 3 * Pi / 2);
    // A hair west of north stays within one turn: [0, 2 pi).
    for (double dE : {-1e-17, -1e-16, -4e-16, -1e-300}) {
        const double a = getAZM(0, 0, dE, 1);
        EXPECT_GE(a, 0.0) << dE;
        EXPECT_LT(a, 2 * Pi) << dE;
    }
}

TEST(Geocalc, AngleConversions) {
    EXPECT_NEAR(DEGToDMS(30.5, 0), 30.3, 1e-12);
    EXPECT_NEAR(DMSToDEG(30.3), 30.5, 1e-12);
    EXPECT_NEAR(DMSToDEG(-30.3), -30.5, 1e-12);
    EXPECT_NEAR(DMSToRAD(-30.3), -30.5 * Pi / 180, 1e-12);
    EXPECT_NEAR(DMSToRAD(90.0), Pi / 2, 1e-15);
    EXPECT_NEAR(RADToDMS(Pi / 4), 45.0, 1e-12);
    EXPECT_NEAR(RADToDEG(Pi), 180.0, 1e-12);
    EXPECT_NEAR(DEGToRAD(180.0), Pi, 1e-15);
    struct Row {
        double azimuth, drawing;
    };
    const Row rows[] = {
        {0, Pi / 2}, {Pi / 2, 0}, {Pi, 3 * Pi / 2}, {3 * Pi / 2, Pi}, {7 * Pi / 4, 3 * Pi / 4}};
    for (const Row& r : rows)
        EXPECT_NEAR(AZMToMD(r.azimuth), r.drawing, 1e-15) << r.azimuth;
}

TEST(Geocalc, TurnsAndAngles) {
    // Along north, then: left, right, straight on.
    EXPECT_EQ(CCW2(0, 0, 0, 10, -5, 20), 1);
    EXPECT_EQ(CCW2(0, 0, 0, 10, 5, 20), -1);
    EXPECT_EQ(CCW2(0, 0, 0, 10, 0, 20), 0);
    EXPECT_LT(CCW(0, 0, 0, 10, 5, 20), 0);
    EXPECT_GT(CCW(0, 0, 0, 10, -5, 20), 0);
    EXPECT_EQ(CCW(0, 0, 0, 10, 0, 5), 0);
    EXPECT_NEAR(Angle3D(0, 10, 0, 0, 0, 0, 10, 0, 0), Pi / 2, 1e-15);
    EXPECT_NEAR(Angle3D(-1, 0, 0, 0, 0, 0, 1, 0, 0), Pi, 1e-15);
    EXPECT_EQ(Angle3D(0, 0, 0, 0, 0, 0, 1, 0, 0), 0.0);
}

TEST(Geocalc, LeftTrim) {
    struct Row {
        const char* input;
        const char* expected;
    };
    const Row rows[] = {
        {"\t Curve L=20", "Curve L=20"}, {"   ", ""}, {"", ""}, {"abc  ", "abc  "}, {" \t\tA", "A"}};
    for (const Row& r : rows) {
        char buffer[64];
        std::strcpy(buffer, r.input);
        EXPECT_EQ(LeftTrim(buffer), buffer);
        EXPECT_STREQ(buffer, r.expected) << '"' << r.input << '"';
    }
    EXPECT_EQ(LeftTrim(nullptr), nullptr);
}

TEST(Geocalc, ClothoidEndPoints) {
    // Reference: x = integral of cos(s^2 / 2A^2), y = integral of sin(s^2 / 2A^2) from 0 to L,
    // evaluated by composite Simpson with 200000 intervals (independent of the series).
    struct Row {
        double R, L, x, y, tolerance;
    };
    const Row rows[] = {
        {200, 50, 49.92193149366033, 2.0810093401773524, 1e-9},   // A 100, turn 0.125 rad
        {300, 75, 74.8828972404905, 3.121514010266029, 1e-9},     // A 150, turn 0.125 rad
        {100, 100, 97.528768820035, 16.37140473756993, 1e-5},     // A 100, turn 0.5 rad
        {-250, 160, 158.36934890071169, 16.94224218448976, 1e-6}, // A 200, left turn, 0.32 rad
        // Loop ramps, against tests/reference/clothoid_fresnel.py: A 100 at turns 1.0 rad and
        // pi/2, and R 50 over 150 m (1.5 rad).
        {70.710678118654752, 141.42135623730950, 127.91904447337526958, 43.878564027167309384, 1e-8},
        {56.418958354775628, 177.24538509055160, 138.23250607936970485, 77.679411348660244007, 1e-8},
        {50, 150, 119.58857960068561193, 63.776276443121444397, 1e-8},
    };
    for (const Row& r : rows) {
        double x = 0, y = 0;
        CalcBCCLocal(0, 0, 0, 1, r.R, r.L, x, y);
        EXPECT_NEAR(x, r.x, r.tolerance) << r.R << " " << r.L;
        EXPECT_NEAR(y, r.y, r.tolerance) << r.R << " " << r.L;
    }
    // Heading north from (100, 200): a right turn ends east of the tangent, a left one west.
    double E = 0, N = 0;
    CalcBCC(100, 200, 100, 300, 200, 50, E, N);
    EXPECT_NEAR(E, 100 + 2.0810093401773524, 1e-9);
    EXPECT_NEAR(N, 200 + 49.92193149366033, 1e-9);
    CalcBCC(100, 200, 100, 300, -200, 50, E, N);
    EXPECT_NEAR(E, 100 - 2.0810093401773524, 1e-9);
    // Heading east: the right turn bends south.
    CalcBCC(0, 0, 10, 0, 200, 50, E, N);
    EXPECT_NEAR(E, 49.92193149366033, 1e-9);
    EXPECT_NEAR(N, -2.0810093401773524, 1e-9);
    double x = 1, y = 1;
    CalcBCCLocal(0, 0, 0, 1, 0, 50, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(Geocalc, CubicParabola) {
    // X 60, R 300: length 60 + 60^3 / (40 * 300^2) = 60.06.
    EXPECT_NEAR(GetXFromRL(60.06, 300, 60.06), 60.0, 1e-9);
    EXPECT_NEAR(GetXFromRL(60.06, -300, 60.06), 60.0, 1e-9);
    // Station 30 lies at the root of x + x^5 / (40 * 300^2 * 60^2) = 30.
    const double x = getNewton3(1.5 * 60, 300, 60, 30);
    EXPECT_NEAR(x + std::pow(x, 5) / (40.0 * 300 * 300 * 60 * 60), 30.0, 1e-9);
    EXPECT_NEAR(x, 29.9981, 1e-4);
    // End point: x = X, y = X^2 / (6 R) = 2, right of a northward tangent.
    double E = 0, N = 0;
    CalcBCCCu(0, 0, 0, 100, 300, 60.06, 60, E, N);
    EXPECT_NEAR(E, 2.0, 1e-9);
    EXPECT_NEAR(N, 60.0, 1e-9);
    CalcBCCCu(0, 0, 0, 100, -300, 60.06, 60, E, N);
    EXPECT_NEAR(E, -2.0, 1e-9);
    // Degenerate inputs stay finite.
    EXPECT_EQ(GetXFromRL(50, 0, 50), 50);
    EXPECT_EQ(getNewton3(10, 300, 0, 50), 50);
}

} // namespace

namespace {

bool IsPlusZero(double v) {
    return v == 0.0 && !std::signbit(v);
}

} // namespace

TEST(Geocalc, ArgumentsThatAreNoNumbersAreRefused) {
    // Every result that a value which is no finite number (or that overflows) reaches is the
    // refusal GeoNoValue, never a plausible azimuth, point or start value, nor a NaN.
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(getAZM(bad, 0, 1, 1), GeoNoValue);
        EXPECT_EQ(getAZM(0, 0, 1, bad), GeoNoValue);
        EXPECT_EQ(getDist(0, bad, 1, 1), GeoNoValue);
        EXPECT_EQ(Angle3D(1, 0, 0, 0, 0, bad, 0, 1, 0), GeoNoValue);
        EXPECT_EQ(CCW2(0, 0, 0, 10, bad, 20), 0);
        EXPECT_EQ(CCW(0, 0, 0, 10, bad, 20), 0);
        EXPECT_EQ(DEGToDMS(bad, 0), GeoNoValue);
        EXPECT_EQ(DMSToDEG(bad), GeoNoValue);
        EXPECT_EQ(DMSToRAD(bad), GeoNoValue);
        EXPECT_EQ(DEGToRAD(bad), GeoNoValue);
        EXPECT_EQ(RADToDEG(bad), GeoNoValue);
        EXPECT_EQ(RADToDMS(bad), GeoNoValue);
        EXPECT_EQ(AZMToMD(bad), GeoNoValue);
        EXPECT_EQ(Round(bad, 3), GeoNoValue);
        EXPECT_EQ(getNewton3(bad, 300, 60, 60.06), GeoNoValue);
        EXPECT_EQ(getNewton3(60, 300, 60, bad), GeoNoValue);
        EXPECT_EQ(GetXFromRL(bad, 300, 60), GeoNoValue);
        EXPECT_EQ(GetXFromRL(60.06, bad, 60.06), GeoNoValue);
        double x = 1, y = 1;
        CalcBCCLocal(0, 0, 0, 1, bad, 50, x, y);
        EXPECT_EQ(x, GeoNoValue);
        EXPECT_EQ(y, GeoNoValue);
        CalcBCC(0, 0, 0, 1, 200, bad, x, y);
        EXPECT_EQ(x, GeoNoValue);
        EXPECT_EQ(y, GeoNoValue);
        CalcBCC(bad, 0, 0, 1, 200, 50, x, y);
        EXPECT_EQ(x, GeoNoValue);
        CalcBCCCu(0, 0, 0, 1, 300, 60.06, bad, x, y);
        EXPECT_EQ(x, GeoNoValue);
        EXPECT_EQ(y, GeoNoValue);
    }
    // Finite arguments whose result overflows.
    EXPECT_EQ(getDist(-1e308, 0, 1e308, 0), GeoNoValue);
    EXPECT_EQ(DEGToRAD(1e308), GeoNoValue);
    // A local point that is not finite (|R| L = 1, the series at a turn of 1e600): both plane
    // coordinates refused, whichever way the curve turns.
    double x = 1, y = 1;
    CalcBCCLocal(0, 0, 0, 1, 1e-300, 1e300, x, y);
    EXPECT_EQ(x, GeoNoValue);
    EXPECT_EQ(y, GeoNoValue);
    for (const double R : {1e-300, -1e-300}) {
        x = y = 1;
        CalcBCC(0, 0, 0, 1, R, 1e300, x, y);
        EXPECT_EQ(x, GeoNoValue) << R;
        EXPECT_EQ(y, GeoNoValue) << R;
    }
}

TEST(Geocalc, AnglesFromZeroAreNeverNegativeZero) {
    // A direction due north given with a negative zero easting difference, and drawing angles
    // that come to a whole turn: +0, the start of [0, 2 pi).
    EXPECT_TRUE(IsPlusZero(getAZM(0, 0, -0.0, 1)));
    EXPECT_TRUE(IsPlusZero(getAZM(5, 0, 5, 1)));
    for (int k = -3; k <= 3; ++k)
        EXPECT_TRUE(IsPlusZero(AZMToMD(Pi / 2 + k * 2 * Pi))) << k;
}
