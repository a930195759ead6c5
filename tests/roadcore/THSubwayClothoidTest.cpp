// The subway transition: A 100, R 200 (Lc = 50), stationed by abscissa. Reference points are
// the exact clothoid (Fresnel integrals, tests/reference/clothoid_fresnel.py) at the abscissa,
// rounded to millimetres: at abscissa 25 the ordinate is 0.26047 (clothoid length 25.0024), at
// abscissa 50 it is 2.09083 (length 50.0787).

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "FeetBeside.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

THSubwayClothoid Entering(double R) {
    THSubwayClothoid c(0, 0, 0, 50, R > 0 ? 2.091 : -2.091, 50, R, 100, 0, 1);
    c.SubDirE = 0;
    c.SubDirN = 1;
    c.SubSta = 50; // no circular part
    c.SubRadius = 0;
    c.SetIOStaMult();
    return c;
}

TEST(THSubwayClothoid, PointsRoundedToMillimetres) {
    struct Row {
        const char* name;
        double R, sta;
        int flag;
        double E, N;
    };
    const Row rows[] = {
        {"right, abscissa 25", 200, 25, 1, 0.260, 25.000},
        {"left mirrors to the west", -200, 25, 1, -0.260, 25.000},
        {"the end station gives the end point", 200, 50, 1, 2.091, 50},
        {"5e-6 beyond the end is the end", 200, 50.000005, 1, 2.091, 50},
        {"start", 200, 0, 1, 0, 0},
    };
    for (const Row& r : rows) {
        THSubwayClothoid c = Entering(r.R);
        EXPECT_EQ(c.IOStaMult, 1.0);
        double E = 99, N = 99, dir = 99;
        ASSERT_EQ(c.CalcStaCoord(r.sta, E, N, dir), r.flag) << r.name;
        EXPECT_NEAR(E, r.E, 1e-9) << r.name;
        EXPECT_NEAR(N, r.N, 1e-9) << r.name;
    }
}

TEST(THSubwayClothoid, StationsOutsideOrBadValuesWriteNothing) {
    struct Row {
        const char* name;
        double sta, subSta, A, R;
    };
    const Row rows[] = {
        {"1 mm beyond the end", 50.001, 50, 100, 200},
        {"before the start", -0.01, 50, 100, 200},
        {"SubSta beyond the element", 25, 60, 100, 200},
        {"SubSta before the element", 25, -1, 100, 200},
        {"no parameter", 25, 50, 0, 200},
        {"no radius", 25, 50, 100, 0},
    };
    for (const Row& r : rows) {
        THSubwayClothoid c = Entering(200);
        c.SubSta = r.subSta;
        c.ParamA = r.A;
        c.Radius = r.R;
        double E = 99, N = 99, dir = 99;
        EXPECT_EQ(c.CalcStaCoord(r.sta, E, N, dir), 0) << r.name;
        EXPECT_EQ(E, 99) << r.name;
        EXPECT_EQ(N, 99) << r.name;
        EXPECT_EQ(dir, 99) << r.name;
    }
}

TEST(THSubwayClothoid, StationOfPointsOnAndBesideTheCurve) {
    THSubwayClothoid c = Entering(200);
    // 49.95 lies on the last part, where the plain clothoid's foot runs past the stations (mended:
    // it gave NoValue there).
    for (double sta : {0.0, 10.0, 25.0, 40.0, 49.95, 50.0}) {
        double E, N, dir;
        ASSERT_EQ(c.CalcStaCoord(sta, E, N, dir), 1);
        for (double found : roadtest::ExpectFeetBeside(c, sta, E, N, dir, 0.0011))
            EXPECT_EQ(found, std::round(found * 1000) / 1000) << "rounded to the millimetre";
    }
    double off = 99;
    EXPECT_EQ(c.CalcSta(0.5, -1.0, off), NoValue); // behind the start normal
    EXPECT_EQ(off, 99);
    EXPECT_EQ(c.CalcSta(2.5, 51.0, off), NoValue); // ahead of the end normal
}

TEST(THSubwayClothoid, LeavingMirrorsEntering) {
    // Arriving heading south at the zero-curvature end (E 0, N 0), turning left; the abscissa runs
    // north from there. SubSta at the start: the circular branch meets only the start station.
    THSubwayClothoid c(100, 2.091, 50, 150, 0, 0, -200, 100, Pi, 0);
    c.SubDirE = 0;
    c.SubDirN = 1;
    c.SubSta = 100;
    c.SubRadius = 0;
    double E, N, dir;
    ASSERT_EQ(c.CalcStaCoord(125, E, N, dir), 1);
    EXPECT_NEAR(E, 0.260, 1e-9);
    EXPECT_NEAR(N, 25.000, 1e-9);
    ASSERT_EQ(c.CalcStaCoord(150, E, N, dir), 1);
    EXPECT_NEAR(dir, 3 * Pi / 2, 1e-12);
    ASSERT_EQ(c.CalcStaCoord(100, E, N, dir), 1);
    EXPECT_EQ(E, 2.091);
    double off;
    EXPECT_EQ(c.CalcStaCoord(130, E, N, dir), 1);
    EXPECT_NEAR(c.CalcSta(E + std::sin(dir), N + std::cos(dir), off), 130, 0.0011);
    EXPECT_NEAR(off, 1.0, 0.0011);
}

TEST(THSubwayClothoid, CircularPartBeyondSubSta) {
    // Beyond SubSta the abscissa follows the circle: at SubSta + d it is
    // m + (|R| + rest^3 / (6 |R| Lc)) sin(d / |SubRadius|), rounded (hand calculation below).
    THSubwayClothoid c = Entering(200);
    c.SubSta = 40;
    c.SubRadius = 200;
    double E, N, dir;
    ASSERT_EQ(c.CalcStaCoord(45, E, N, dir), 1);
    const double t = 40 + (200 + 125.0 / (6 * 200 * 50)) * std::sin(5.0 / 200);
    EXPECT_NEAR(N, std::round(t * 1000) / 1000, 1e-9);
}

TEST(THSubwayClothoid, TwoLineRecordRoundTrip) {
    THSubwayClothoid c = Entering(200);
    c.SubDirE = 0.12345678;
    c.SubDirN = 0.99235062;
    c.SubSta = 40.5;
    c.SubRadius = -210.25;
    std::ostringstream os;
    c.PrintIt(os, 4);
    EXPECT_EQ(os.str(),
              "ClothoidSub\r\n0.0000,0.0000,0.0000,50.0000,50.0000,2.0910,0.000000,200.0000,0.0000,0.0000,"
              "100.0000,1\r\n1.000000,0.12345678,0.99235062,40.5000,-210.2500");
    std::istringstream is(os.str().substr(13) + "\r\nLine\r\n");
    THSubwayClothoid r;
    r.ReadIt(is, true);
    EXPECT_EQ(r.StaE, 50.0);
    EXPECT_EQ(r.Y2, 2.091);
    EXPECT_EQ(r.ParamA, 100.0);
    EXPECT_EQ(r.TransType, 1);
    EXPECT_EQ(r.IOStaMult, 1.0);
    EXPECT_EQ(r.IOStaMultSet, 1);
    EXPECT_EQ(r.SubDirE, 0.12345678);
    EXPECT_EQ(r.SubDirN, 0.99235062);
    EXPECT_EQ(r.SubSta, 40.5);
    EXPECT_EQ(r.SubRadius, -210.25);
    std::string rest;
    is >> rest;
    EXPECT_EQ(rest, "Line");
}

// A transition that turns far (half a radian and more): its stations are abscissae, metres short
// of the clothoid lengths, and the points on and beside it are stationed back to the millimetre.
TEST(THSubwayClothoid, TransitionsThatTurnFarAreStationedBack) {
    struct Row {
        const char* name;
        double R, A, L;
    };
    const Row rows[] = {
        {"R 100, A 100 over 100 m of abscissa", 100, 100, 100},
        {"the same turning left", -100, 100, 100},
        {"R 80, A 100 over 110 m", 80, 100, 110},
    };
    for (const Row& r : rows) {
        // The curve's own end, rounded to millimetres as the element rounds its points.
        THSubwayClothoid probe(0, 0, 0, r.L + 1, 0, 0, r.R, r.A, 0, 1);
        probe.SubDirE = 0;
        probe.SubDirN = 1;
        probe.SubSta = r.L + 1;
        probe.SubRadius = 100;
        double Ee, Ne, dir;
        ASSERT_EQ(probe.CalcStaCoord(r.L, Ee, Ne, dir), 1) << r.name;
        TRoad road;
        ASSERT_TRUE(road.AddSubwayClothoid(0, 0, 0, r.L, Ee, Ne, r.R, r.A, 0, 1, 0, 1, r.L, 100)) << r.name;
        for (int i = 0; i <= 25; ++i) {
            const double sta = i == 25 ? 0.96 * r.L : r.L * i / 24.0;
            double E, N;
            int seg;
            ASSERT_EQ(road.CalcStaCoord(sta, E, N, dir, seg), 1) << r.name << " " << sta;
            for (double side : {0.0, 1.5, -1.5}) {
                double off = 99;
                const double found =
                    road.CalcStation(E + side * std::sin(dir), N + side * std::cos(dir), off, seg);
                EXPECT_NEAR(found, sta, 0.0011) << r.name << " station " << sta << " side " << side;
                EXPECT_NEAR(off, side, 0.0021) << r.name << " station " << sta << " side " << side;
            }
        }
    }
}

// Points set out at whole millimetres of station, on the curve and beside it, come back at that
// station: the march's answer is refined to a tenth of a millimetre before it is rounded, also
// where the element holds its circular part and where the abscissa runs off the grid axes (so
// that the rounding of the points falls along the curve too).
TEST(THSubwayClothoid, StationedBackToTheMillimetre) {
    struct Row {
        const char* name;
        double R, A, L, dirE, dirN, subSta, subRadius;
    };
    const Row rows[] = {
        {"R 100, A 100 over 100 m", 100, 100, 100, 0, 1, 100, 100},
        {"R 100, A 100, abscissa north-east", -100, 100, 100, 0.6, 0.8, 100, 100},
        {"R 100 with its circular part from 70 m", 100, 100, 100, 0, 1, 70, 100},
        {"R 200, A 150, circular part from 80 m", 200, 150, 112.5, 0, 1, 80, 200},
    };
    for (const Row& r : rows) {
        const double az = std::atan2(r.dirE, r.dirN);
        THSubwayClothoid probe(0, 0, 0, r.L + 1, 0, 0, r.R, r.A, az, 1);
        probe.SubDirE = r.dirE;
        probe.SubDirN = r.dirN;
        probe.SubSta = r.subSta;
        probe.SubRadius = r.subRadius;
        double Ee, Ne, dir;
        ASSERT_EQ(probe.CalcStaCoord(r.L, Ee, Ne, dir), 1) << r.name;
        THSubwayClothoid c(0, 0, 0, r.L, Ee, Ne, r.R, r.A, az, 1);
        c.SubDirE = r.dirE;
        c.SubDirN = r.dirN;
        c.SubSta = r.subSta;
        c.SubRadius = r.subRadius;
        int wrong = 0;
        std::string where;
        for (int i = 0; i <= 100; ++i) {
            const double sta = std::round(r.L * i / 100 * 1000) / 1000;
            double E, N;
            ASSERT_EQ(c.CalcStaCoord(sta, E, N, dir), 1) << r.name << " " << sta;
            for (double side : {0.0, 1.5, -1.5}) {
                double off = 99;
                const double found = c.CalcSta(E + side * std::sin(dir), N + side * std::cos(dir), off);
                if (std::fabs(found - sta) > 1e-4 || std::fabs(off - side) > 0.0011) {
                    ++wrong;
                    where = "station " + std::to_string(sta) + " side " + std::to_string(side) + ": " +
                            std::to_string(found) + ", offset " + std::to_string(off);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << r.name << ", e.g. " << where;
    }
}

} // namespace
