// The concentric-circle kinds: construction, reference centre and records (hand calculation and
// a sample record of the plan text file), the reference geometry of a right-hand arc
// of radius 100 with both tangents, and the stationing through that reference.
//
// Reference used throughout (hand calculation): RadiusCS 100, BC (E 0, N 0) at 1000, EC (E 100,
// N 100) at 1000 + 50 pi, IP (E 0, N 100), centre (E 100, N 0). With StaS 950 and StaE 1200 the
// back tangent starts at P0 (E 0, N -50) and the forward tangent ends at P1 (E 142.9204, N 100).

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

#include "ElementReference.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

const double StaEC = 1000 + 50 * Pi; // 1157.0796

// A line element carrying the reference (its own geometry does not matter for the reference).
THLineCS Reference(double staS = 950, double staE = 1200) {
    return THLineCS(staS, 0, -50, staE, 142.9204, 100, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
}

TEST(THConcentric, ConstructionAndReferenceCentre) {
    THCubicCS empty;
    EXPECT_STREQ(empty.TypeName, "CubicCS");
    EXPECT_EQ(empty.RadiusCS, 0.0);
    EXPECT_EQ(empty.StaEC, 0.0);
    EXPECT_EQ(empty.IOStaMult, 1.0);
    EXPECT_TRUE(empty.UseRef);
    THCircleCS emptyCircle;
    EXPECT_EQ(emptyCircle.RefXc, 0.0);
    EXPECT_STREQ(THLineCS().TypeName, "LineCS");
    EXPECT_STREQ(THClothoidCS().TypeName, "ClothoidCS");

    THLineCS line(0, 0, 0, 110, 0, 100, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    EXPECT_EQ(line.Azimuth, 0.0);
    EXPECT_NEAR(line.IOStaMult, 1.1, 1e-12);
    EXPECT_EQ(line.YBC, 0.0);
    EXPECT_EQ(line.YEC, 100.0);
    EXPECT_EQ(line.XIP, 100.0); // IP northing
    EXPECT_EQ(line.YIP, 0.0);

    // The centre away from the IP; with the IP on the other side, the other centre.
    struct Row {
        const char* name;
        double ipE, ipN, cE, cN;
    };
    const Row rows[] = {{"IP north-west", 0, 100, 100, 0}, {"IP south-east", 100, 0, 0, 100}};
    for (const Row& r : rows) {
        THLineCS l(0, 0, 0, 10, 0, 10, 100, 1000, 0, 0, StaEC, 100, 100, r.ipE, r.ipN);
        EXPECT_NEAR(l.Yc, r.cE, 1e-9) << r.name;
        EXPECT_NEAR(l.Xc, r.cN, 1e-9) << r.name;
        THCircleCS c(0, 0, 0, 10, 10, 0, 50, 100, 1000, 0, 0, StaEC, 100, 100, r.ipE, r.ipN);
        EXPECT_NEAR(c.RefYc, r.cE, 1e-9) << r.name;
        EXPECT_NEAR(c.RefXc, r.cN, 1e-9) << r.name;
        THCubicCS q(0, 0, 0, 60.06, 2, 60, 300, 60, 0, 1, 100, 1000, 0, 0, StaEC, 100, 100, r.ipE, r.ipN);
        EXPECT_NEAR(q.Yc, r.cE, 1e-9) << r.name;
        EXPECT_NEAR(q.Xc, r.cN, 1e-9) << r.name;
    }
    // The clothoid kind chooses by the arc length: a quarter turn or three quarters.
    THClothoidCS quarter(0, 0, 0, 50, 2, 50, 200, 100, 0, 1, 100, 1000, 0, 0, 1157.08, 100, 100, 0, 100);
    EXPECT_NEAR(quarter.Yc, 100, 1e-9);
    EXPECT_NEAR(quarter.Xc, 0, 1e-9);
    THClothoidCS three(0, 0, 0, 50, 2, 50, 200, 100, 0, 1, 100, 1000, 0, 0, 1471.24, 100, 100, 0, 100);
    EXPECT_NEAR(three.Yc, 0, 1e-9);
    EXPECT_NEAR(three.Xc, 100, 1e-9);
    // No circle of radius 40 through points 141 m apart: the centre stays 0.
    THLineCS none(0, 0, 0, 10, 0, 10, 40, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    EXPECT_EQ(none.CalcCenterArc(), -1);
    EXPECT_EQ(none.Xc, 0.0);
    EXPECT_EQ(none.Yc, 0.0);
}

TEST(THConcentric, CubicRecordAsWrittenAndReadBack) {
    THCubicCS c;
    c.StaS = 100;
    c.Y1 = 1000;
    c.X1 = 2000;
    c.StaE = 160;
    c.Y2 = 1060;
    c.X2 = 1998.5;
    c.Azimuth = 1.5707963267948966;
    c.Radius = 400;
    c.Xc = 1602;
    c.Yc = 1060;
    c.ParamA = 60;
    c.TransType = 1;
    c.IOStaMult = 0.999438;
    c.RadiusCS = 396.5;
    c.StaBC = 160;
    c.YBC = 1060;
    c.XBC = 1998.5;
    c.StaEC = 260;
    c.YEC = 1158.9432;
    c.XEC = 1985.9564;
    c.YIP = 1110.2667;
    c.XIP = 1998.5;
    std::ostringstream os;
    c.PrintIt(os, 4);
    EXPECT_EQ(os.str(),
              "CubicCS\r\n"
              "100.0000,2000.0000,1000.0000,160.0000,1998.5000,1060.0000,90.000000,400.0000,1602.0000,"
              "1060.0000,60.0000,1,0.999438\r\n"
              "396.5000,160.0000,1998.5000,1060.0000,260.0000,1985.9564,1158.9432,1998.5000,1110.2667");

    const std::string data = os.str().substr(9);
    {
        std::istringstream is(data);
        THCubicCS r;
        r.ReadIt(is, true);
        EXPECT_FALSE(is.fail());
        EXPECT_EQ(r.StaE, 160.0);
        EXPECT_EQ(r.Y2, 1060.0);
        EXPECT_NEAR(r.Azimuth, Pi / 2, 1e-12);
        EXPECT_EQ(r.ParamA, 60.0);
        EXPECT_EQ(r.IOStaMult, 0.999438);
        EXPECT_EQ(r.IOStaMultSet, 1);
        EXPECT_EQ(r.Xc, 1602.0); // the centre read stands
        EXPECT_EQ(r.Yc, 1060.0);
        EXPECT_EQ(r.RadiusCS, 396.5);
        EXPECT_EQ(r.YEC, 1158.9432);
        EXPECT_EQ(r.XIP, 1998.5);
        EXPECT_EQ(r.YIP, 1110.2667);
        EXPECT_EQ(r.StaEC, 260.0);
    }
    {
        std::istringstream is(data);
        THCubicCS r;
        r.ReadIt(is, false);
        EXPECT_EQ(r.IOStaMult, 1.0);
    }
}

TEST(THConcentric, RecordsComputeMissingCentres) {
    // A cubic record whose centre is 0.0000, 0.0000 gets the reference centre on reading; one
    // with (0.0000, 0.0001) keeps it.
    const std::string ref = "100.0000,1000.0000,0.0000,0.0000,1157.0796,100.0000,100.0000,100.0000,0.0000";
    for (const char* centre : {"0.0000,0.0000", "0.0000,0.0001"}) {
        std::istringstream is(std::string("0,0,0,60.06,60,2,0.000000,300,") + centre + ",60,1,1.000000\r\n" +
                              ref);
        THCubicCS r;
        r.ReadIt(is, true);
        if (std::string(centre) == "0.0000,0.0000") {
            EXPECT_NEAR(r.Yc, 100.0, 1e-9);
            EXPECT_NEAR(r.Xc, 0.0, 1e-9);
        } else {
            EXPECT_EQ(r.Yc, 0.0001);
            EXPECT_EQ(r.Xc, 0.0);
        }
    }
    // A circle record keeps its own centre and recomputes the reference centre.
    THCircleCS c(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    std::ostringstream os;
    c.PrintIt(os, 4);
    std::istringstream is(os.str().substr(10));
    THCircleCS r;
    r.ReadIt(is, true);
    EXPECT_NEAR(r.Yc, 100.0, 1e-4);
    EXPECT_NEAR(r.Xc, 0.0, 1e-4);
    EXPECT_NEAR(r.RefYc, 100.0, 1e-9);
    EXPECT_NEAR(r.RefXc, 0.0, 1e-9);
    EXPECT_NEAR(r.Azimuth, c.Azimuth, 1e-7);
    // The line record holds no azimuth; it is recomputed from the points.
    THLineCS l(1000, 5, 0, 1100, 5, 100, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    std::ostringstream ol;
    l.PrintIt(ol, 4);
    std::istringstream il(ol.str().substr(8));
    THLineCS rl;
    rl.ReadIt(il, true);
    EXPECT_EQ(rl.Azimuth, 0.0);
    EXPECT_NEAR(rl.Yc, 100.0, 1e-9);
    EXPECT_EQ(rl.StaEC, 1157.0796);
}

TEST(THConcentric, ReferenceStationsOfPoints) {
    THLineCS e = Reference();
    struct Row {
        const char* name;
        double E, N;
        int which; // 0 line, 1 arc, 2 ref
        double sta, offset;
    };
    const Row rows[] = {
        {"back tangent", 5, -20, 0, 980.0, 5.0},
        {"back tangent by ref", 5, -20, 2, 980.0, 5.0},
        {"arc outside", 10, 50, 1, 1050.7099, -2.9563},
        {"arc by ref", 10, 50, 2, 1050.7099, -2.9563},
        {"forward tangent", 120, 97, 2, StaEC + 20, 3.0},
        {"on the normal at BC: the arc takes it", 5, 0, 2, 1000.0, 5.0},
        {"beyond P1", 200, 100, 0, NoValue, 0},
        {"beyond P1 by arc", 200, 100, 1, NoValue, 0},
        {"beyond P1 by ref", 200, 100, 2, NoValue, 0},
    };
    for (const Row& r : rows) {
        double off = 777;
        const double sta = r.which == 0   ? e.CalcStaLine(r.E, r.N, off)
                           : r.which == 1 ? e.CalcStaArc(r.E, r.N, off)
                                          : e.CalcStaRef(r.E, r.N, off);
        if (r.sta == NoValue) {
            EXPECT_EQ(sta, NoValue) << r.name;
            EXPECT_EQ(off, 777) << r.name;
        } else {
            EXPECT_NEAR(sta, r.sta, 5e-5) << r.name;
            EXPECT_NEAR(off, r.offset, 5e-5) << r.name;
        }
    }
    // A back tangent of 0.0005 is no part.
    THLineCS shortBack = Reference(999.9995);
    double off;
    EXPECT_EQ(shortBack.CalcStaLine(3, -0.0002, off), NoValue);
    double E, N, dir;
    EXPECT_EQ(shortBack.CalcStaCoordLine(999.9997, E, N, dir), 0);
}

TEST(THConcentric, ReferencePointsAndNormals) {
    THLineCS e = Reference();
    double E, N, dir, E2, N2;
    ASSERT_EQ(e.CalcStaCoordArc(1078.5398, E, N, dir), 1);
    EXPECT_NEAR(E, 29.2893, 5e-5);
    EXPECT_NEAR(N, 70.7107, 5e-5);
    EXPECT_NEAR(dir, 3 * Pi / 4, 1e-6);
    ASSERT_EQ(e.CalcStaCoordRef(1078.5398, E, N, dir, E2, N2), 1);
    EXPECT_NEAR(E, -41.4214, 1e-4); // 200 m out: the rounded station moves it by 3e-5
    EXPECT_NEAR(N, 141.4214, 1e-4);
    EXPECT_NEAR(E2, 100, 1e-9);
    EXPECT_NEAR(N2, 0, 1e-9);

    ASSERT_EQ(e.CalcStaCoordLine(980, E, N, dir), 1);
    EXPECT_NEAR(E, 0, 1e-9);
    EXPECT_NEAR(N, -20, 1e-9);
    EXPECT_NEAR(dir, Pi / 2, 1e-12);
    ASSERT_EQ(e.CalcStaCoordRef(980, E, N, dir, E2, N2), 1);
    EXPECT_NEAR(E, 100, 1e-9);
    EXPECT_NEAR(N, -20, 1e-9);
    EXPECT_NEAR(E2, -100, 1e-9);
    EXPECT_NEAR(N2, -20, 1e-9);

    ASSERT_EQ(e.CalcStaCoordLine(1180, E, N, dir), 1);
    EXPECT_NEAR(E, 122.9204, 1e-4);
    EXPECT_NEAR(N, 100, 1e-9);
    EXPECT_NEAR(dir, Pi, 1e-12);

    E = N = dir = 7;
    EXPECT_EQ(e.CalcStaCoordLine(940, E, N, dir), 0);
    EXPECT_EQ(e.CalcStaCoordArc(1200, E, N, dir), 0);
    EXPECT_EQ(E, 7);
    ASSERT_EQ(e.CalcStaCoordArc(1157.07964, E, N, dir), 1);
    EXPECT_EQ(E, 100.0);
    EXPECT_EQ(N, 100.0);

    // The clothoid kind computes the reference circle's continuation all the same.
    THClothoidCS c(950, 0, -50, 1200, 2, -20, 200, 100, 0, 1, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    E = N = 7;
    EXPECT_EQ(c.CalcStaCoordArc(StaEC + 50 * Pi, E, N, dir), 0);
    EXPECT_NEAR(E, 200, 1e-9); // half a turn round the centre from BC
    EXPECT_NEAR(N, 0, 1e-9);
}

// Mended: a point beside BC of a reference arc whose polar range passes angle 0 was stationed a
// whole turn on.
TEST(THConcentric, ArcStationDoesNotWrapAFullTurn) {
    const double h = 70.71067811865476;
    // Clockwise round (0, 0) from polar angle 45 to -45 degrees; the tangents meet at (141.42, 0).
    THLineCS e(1000, 0, 0, 1100, 0, 0, 100, 1000, h, h, 1000 + 50 * Pi, h, -h, 2 * h, 0);
    ASSERT_NEAR(e.Yc, 0, 1e-9);
    ASSERT_NEAR(e.Xc, 0, 1e-9);
    const double a = Pi / 4 + 1e-7; // 1e-7 rad before BC
    double off;
    EXPECT_NEAR(e.CalcStaArc(103 * std::cos(a), 103 * std::sin(a), off), 1000.0, 1e-4);
    EXPECT_NEAR(off, -3.0, 1e-9);
}

// --- stationing through the reference ---------------------------------------------------------

// A chord inside the reference arc: from (E 5, N 0) at 1000 to (E 100, N 95) at StaEC.
THLineCS Chord() {
    return THLineCS(1000, 5, 0, StaEC, 100, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
}

TEST(THConcentric, ChordPointsFromTheReference) {
    THLineCS e = Chord();
    EXPECT_NEAR(e.IOStaMult, StaEC - 1000 == 0 ? 1 : (50 * Pi) / (95 * std::sqrt(2.0)), 1e-12);
    // A quarter of the 90-degree arc on: the radial line at polar angle 157.5 degrees meets the
    // chord N = E - 5 at t = 95 / (cos 22.5 + sin 22.5) from the centre.
    const double t = 95 / (std::cos(Pi / 8) + std::sin(Pi / 8));
    const double pE = 100 - t * std::cos(Pi / 8), pN = t * std::sin(Pi / 8);
    double E, N, dir;
    ASSERT_EQ(e.CalcStaCoord(1000 + 12.5 * Pi, E, N, dir), 1);
    EXPECT_NEAR(E, pE, 1e-4);
    EXPECT_NEAR(N, pN, 1e-4);
    EXPECT_NEAR(dir, 3 * Pi / 4, 1e-12);
    EXPECT_TRUE(e.UseRef);
    // Own stationing: 39.2699 / 1.16918 along the chord.
    const double own = 12.5 * Pi / e.IOStaMult / std::sqrt(2.0);
    ASSERT_EQ(e.CalcStaCoord0(1000 + 12.5 * Pi, E, N, dir), 1);
    EXPECT_NEAR(E, 5 + own, 1e-9);
    EXPECT_NEAR(N, own, 1e-9);

    // One metre to the right of the point found: the reference station, the own offset.
    double off;
    EXPECT_NEAR(e.CalcSta(pE + std::sqrt(0.5), pN - std::sqrt(0.5), off), 1000 + 12.5 * Pi, 1e-4);
    EXPECT_NEAR(off, 1.0, 1e-9);
    // Own stations with UseRef off: the point's own station is 1046.0076.
    e.UseRef = false;
    EXPECT_NEAR(e.CalcSta(pE, pN, off), 1000 + (pN * std::sqrt(2.0)) * e.IOStaMult, 1e-9);
    EXPECT_NEAR(e.CalcSta(pE, pN, off), 1046.0076, 1e-3);
    e.UseRef = true;

    // Within the margin the own stationing answers; exactly at the start the start point.
    ASSERT_EQ(e.CalcStaCoord(1000.001, E, N, dir), 1);
    EXPECT_NEAR(E, 5 + 0.001 / e.IOStaMult / std::sqrt(2.0), 1e-9);
    ASSERT_EQ(e.CalcStaCoord(1000, E, N, dir), 1);
    EXPECT_EQ(E, 5.0);
    EXPECT_EQ(N, 0.0);
}

TEST(THConcentric, IntersectALine) {
    THLineCS e = Chord();
    e.UseRef = false;
    int count = 0;
    double es[CSMaxHits] = {}, ns[CSMaxHits] = {};
    EXPECT_EQ(e.IntersectALine(0, 50, 100, 50, count, es, ns), 1);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(es[0], 55, 1e-4);
    EXPECT_NEAR(ns[0], 50, 1e-4);
    count = 0;
    es[0] = ns[0] = 7;
    EXPECT_EQ(e.IntersectALine(0, 200, 100, 200, count, es, ns), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(es[0], 7);
    // Values that are not finite make no search.
    EXPECT_EQ(e.IntersectALine(NAN, 50, 100, 50, count, es, ns), 0);
    EXPECT_EQ(e.IntersectALine(0, 50, INFINITY, 50, count, es, ns), 0);
}

TEST(THConcentric, ConcentricCircleStationsAgree) {
    // Radius 95 round the reference centre: both stationings give the same point.
    THCircleCS c(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    for (double sta : {1010.0, 1078.5398, 1150.0}) {
        double E1, N1, d1, E2, N2, d2;
        ASSERT_EQ(c.CalcStaCoord(sta, E1, N1, d1), 1) << sta;
        c.UseRef = false;
        ASSERT_EQ(c.CalcStaCoord(sta, E2, N2, d2), 1) << sta;
        c.UseRef = true;
        EXPECT_NEAR(E1, E2, 1e-4) << sta;
        EXPECT_NEAR(N1, N2, 1e-4) << sta;
        // And the point expected on the circle: polar angle 180 - (sta - 1000) / 100 rad.
        const double a = Pi - (sta - 1000) / 100;
        EXPECT_NEAR(E1, 100 + 95 * std::cos(a), 1e-4) << sta;
        EXPECT_NEAR(N1, 95 * std::sin(a), 1e-4) << sta;
    }
}

TEST(THConcentric, NormalMissingTheElement) {
    // A line 150 m west of the reference: the normal segments (2 x 100 m) never reach it.
    THLineCS far(1000, -150, 0, StaEC, -150, 100, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    double E = 7, N = 7, dir = 7;
    EXPECT_EQ(far.CalcStaCoord(1078.5398, E, N, dir), 0);
    EXPECT_EQ(E, 7);
    EXPECT_TRUE(far.UseRef);
    double off = 7;
    EXPECT_EQ(far.CalcSta(-150, 50, off), NoValue);
}

// An alignment parallel to the reference, 5 m inside it, with an element of every kind: the
// point at a reference station comes back at that station (to 1 mm), also at the ends and
// within the own-stationing margin.
TEST(THConcentric, ParallelAlignmentRoundTrips) {
    // A clothoid (A 60, R 120, 30 m) leaving the parallel at (E 5, N -30) northwards, and a cubic
    // parabola (X 30, R 120) leaving the forward parallel at (E 110, N 95) eastwards, both turning
    // right; their end points from the Fresnel integrals and the closed form, their stations
    // those of the reference tangents beside their ends.
    double cx, cy;
    reference::Fresnel(30, 60, cx, cy);
    const double cubicDrop = 30.0 * 30 * 30 / (6 * 120 * 30); // -y(X) = X^2 / 6R
    std::unique_ptr<THSegment> elems[] = {
        std::make_unique<THClothoidCS>(970, 5, -30, 970 + cx, 5 + cy, -30 + cx, 120, 60, 0, 1, 100, 1000, 0,
                                       0, StaEC, 100, 100, 0, 100),
        std::make_unique<THCubicCS>(StaEC + 10, 110, 95, StaEC + 40, 140, 95 - cubicDrop, 120, 30, Pi / 2, 1,
                                    100, 1000, 0, 0, StaEC, 100, 100, 0, 100),
        // Back tangent, 5 m to the right: stations 950 to 1000.
        std::make_unique<THLineCS>(950, 5, -50, 1000, 5, 0, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100),
        // The concentric circle.
        std::make_unique<THCircleCS>(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0,
                                     100),
        // Forward tangent.
        std::make_unique<THLineCS>(StaEC, 100, 95, 1200, 142.9204, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0,
                                   100),
    };
    for (const auto& p : elems) {
        THSegment& e = *p;
        SCOPED_TRACE(e.TypeName);
        const double span = e.StaE - e.StaS;
        for (double d : {0.0, 0.0005, 0.001, 0.0010002, 0.0011, 0.25 * span, 0.5 * span, 0.9 * span,
                         span - 0.0011, span - 0.0005, span}) {
            const double sta = e.StaS + d;
            double E, N, dir;
            ASSERT_EQ(e.CalcStaCoord(sta, E, N, dir), 1) << sta;
            double off = 99;
            EXPECT_NEAR(e.CalcSta(E, N, off), sta, 0.001) << sta;
            EXPECT_NEAR(off, 0.0, 0.001) << sta;
            EXPECT_NEAR(e.CalcSta(E + 2 * std::sin(dir), N + 2 * std::cos(dir), off), sta, 0.001) << sta;
            EXPECT_NEAR(off, 2.0, 0.001) << sta;
        }
    }
}

} // namespace

namespace {

// Stations that divide the element evenly put the crossing exactly on a division point of the
// search (found lost twice: a touching crossing, and a crossing in the last-bit gap between two
// parts). Every fortieth of the concentric circle must be found.
TEST(THConcentric, EvenlyDividingStationsAreFound) {
    THCircleCS c(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
    for (int k = 1; k < 40; ++k) {
        const double sta = 1000 + (StaEC - 1000) * k / 40.0;
        double E, N, dir;
        ASSERT_EQ(c.CalcStaCoord(sta, E, N, dir), 1) << k;
        const double a = Pi - (sta - 1000) / 100;
        EXPECT_NEAR(E, 100 + 95 * std::cos(a), 1e-4) << k;
        EXPECT_NEAR(N, 95 * std::sin(a), 1e-4) << k;
    }
}

} // namespace
