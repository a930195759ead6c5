// Elements read back from the plan text file carry their stations and points to four decimals
// and their station factor to six: the points the road gives beside and at their ends must still
// be stationed back to where they were set out, by the element that gave them.

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "roadcore/AngleArc.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

enum class TKind { Line, Circle, Cubic, Sine };

struct TEnd {
    const char* name;
    TKind kind;
    double R, X; // signed radius; abscissa length of the transitions, length of the line
    int type;    // 1 entering, 0 leaving
};

bool Add(TRoad& road, TKind k, double staS, double E1, double N1, double staE, double E2, double N2, double R,
         double X, double az, int type) {
    return k == TKind::Cubic ? road.AddCubic(staS, E1, N1, staE, E2, N2, R, X, az, type)
                             : road.AddSine(staS, E1, N1, staE, E2, N2, R, X, az, type);
}

double Round4(double v) {
    return std::round(v * 1e4) / 1e4;
}

// One element of the kind starting at (E0, N0) with tangent azimuth az, stations from 1000, its
// far end where its own curve puts it, every value rounded as the element table keeps it; then
// written to a plan file and read back into back.
void LayAndReadBack(const TEnd& c, double az, TRoad& back) {
    const double E0 = 210000.0 + 137.0 * az, N0 = 450000.0 - 71.0 * az;
    TRoad road;
    if (c.kind == TKind::Line) {
        ASSERT_TRUE(road.AddLine(1000, E0, N0, Round4(1000 + c.X), Round4(E0 + c.X * std::sin(az)),
                                 Round4(N0 + c.X * std::cos(az)), -1));
    } else if (c.kind == TKind::Circle) {
        // Three quarters of the way round: the station factor's six decimals turn the end
        // direction most on a long, tight arc.
        const double r = std::fabs(c.R), sweep = 1.5 * Pi, sg = c.R > 0 ? 1.0 : -1.0;
        const double cE = E0 + sg * r * std::cos(az), cN = N0 - sg * r * std::sin(az);
        const double a0 = std::atan2(E0 - cE, N0 - cN) + sg * sweep;
        ASSERT_TRUE(road.AddCircle(1000, E0, N0, Round4(1000 + r * sweep), Round4(cE + r * std::sin(a0)),
                                   Round4(cN + r * std::cos(a0)), c.R, -1));
    } else {
        // The far end where the element's own curve puts it (stations equal to its length, so
        // that its factor is 1 exactly), on from 0.1 mm before it along the tangent: a curve this
        // flat is straight over 0.1 mm to 1e-10 m.
        const double L =
            c.kind == TKind::Cubic
                ? c.X + std::pow(c.X, 5) / (40 * c.R * c.R * c.X * c.X)
                : c.X + std::pow(c.X, 3) / (c.R * c.R) * (1 / 24.0 - 1 / (4 * Pi * Pi) + 1 / (16 * Pi * Pi));
        TRoad geo;
        ASSERT_TRUE(Add(geo, c.kind, 0, E0, N0, L, E0, N0, c.R, c.X, az, 1));
        double E, N, dir;
        ASSERT_EQ(geo.HSeg[0]->CalcStaCoord(L - 1e-4, E, N, dir), 1);
        E += 1e-4 * std::sin(dir - Pi / 2);
        N += 1e-4 * std::cos(dir - Pi / 2);
        const double staE = Round4(1000 + L);
        if (c.type == 1)
            ASSERT_TRUE(Add(road, c.kind, 1000, E0, N0, staE, Round4(E), Round4(N), c.R, c.X, az, 1));
        else // the same curve travelled back: it turns the other way and ends heading az + pi
            ASSERT_TRUE(Add(road, c.kind, 1000, Round4(E), Round4(N), staE, E0, N0, -c.R, c.X,
                            NormalizeAzimuth(az + Pi), 0));
    }
    const std::string path = ::testing::TempDir() + "read_plan_stationing.txt";
    ASSERT_EQ(road.WriteLinear(path.c_str()), 1);
    ASSERT_TRUE(back.ReadLinear(path.c_str()));
    ASSERT_EQ(back.nH, 1);
}

const TEnd Ends[] = {
    {"line 1234.5679 m", TKind::Line, 0, 1234.56789, 1},
    {"cubic X 100 R 300 entering", TKind::Cubic, 300, 100, 1},
    {"cubic X 100 R -300 entering", TKind::Cubic, -300, 100, 1},
    {"cubic X 80 R 250 leaving", TKind::Cubic, 250, 80, 0},
    {"sine X 100 R 300 entering", TKind::Sine, 300, 100, 1},
    {"sine X 90 R -400 leaving", TKind::Sine, -400, 90, 0},
    {"circle R 20", TKind::Circle, 20, 0, 1},
    {"circle R -35", TKind::Circle, -35, 0, 1},
    {"circle R 60", TKind::Circle, 60, 0, 1},
};

// Calls check(c, az, road) with every element of Ends, laid at twelve headings and read back.
template <class Check> void ForEachReadBack(Check&& check) {
    for (const TEnd& c : Ends)
        for (int h = 0; h < 12; ++h) {
            const double az = 0.1 + h * TwoPi / 12;
            TRoad road;
            LayAndReadBack(c, az, road);
            if (::testing::Test::HasFatalFailure()) return;
            check(c, az, road);
        }
}

TEST(TRoadReadPlanStationing, PointsBesideTheEndsKeepTheirStation) {
    // Set out at an end station and up to 15 m to either side (inside a circle's radius), the
    // point is stationed at that end station with that offset (to the 0.2 mm that the four
    // decimals of the end station and of the end point, which the curve no longer meets exactly,
    // leave): the element's end normal is the one CalcStaCoord gave the point on.
    ForEachReadBack([](const TEnd& c, double az, TRoad& road) {
        const THSegment& s = *road.HSeg[0];
        const double r = c.kind == TKind::Circle ? std::fabs(c.R) : 1e9;
        for (double sta : {s.StaS, s.StaE})
            for (double off : {-15.0, -10.0, -2.5, 2.5, 10.0, 15.0}) {
                if (std::fabs(off) >= r - 2) continue;
                double E, N, Eo, No, o = 0;
                int seg = -1;
                ASSERT_EQ(road.SetOut(sta, off, E, N, Eo, No, seg), 1);
                const double got = road.CalcStation(Eo, No, o, seg);
                EXPECT_NEAR(got, sta, 2e-4) << c.name << " az " << az << " sta " << sta << " off " << off;
                EXPECT_NEAR(o, off, 2e-4) << c.name << " az " << az << " sta " << sta << " off " << off;
            }
    });
}

TEST(TRoadReadPlanStationing, PointsInTheLastTenthOfAMillimetreStayOnTheElement) {
    // Between the snap to the end point (0.01 mm) and 0.1 mm from either end, the point the road
    // gives is stationed back by the same element to that station: it does not lie beyond the
    // element's end normal, where only a far element (or none) would hold it.
    ForEachReadBack([](const TEnd& c, double az, TRoad& road) {
        const THSegment& s = *road.HSeg[0];
        for (double d : {1.5e-5, 3e-5, 5e-5, 7e-5, 9.5e-5})
            for (double sta : {s.StaS + d, s.StaE - d}) {
                double E, N, dir, off = 0;
                int seg = -1;
                ASSERT_EQ(road.CalcStaCoord(sta, E, N, dir, seg), 1);
                EXPECT_NEAR(road.CalcStation(E, N, off, seg), sta, 1e-4)
                    << c.name << " az " << az << " sta " << sta;
                EXPECT_NEAR(off, 0.0, 1e-4) << c.name << " az " << az << " sta " << sta;
            }
    });
}

} // namespace
