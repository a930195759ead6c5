// What the road's adders take, its files hold and its opens take again: the adders apply the
// bounds the opens apply, an azimuth is kept in one turn, and the plan file's station factor is
// written finely enough that a long element's stations read back as they were.

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "../platform/TempDir.h"
#include "roadcore/CXSlopeSeg.h"
#include "roadcore/Constants.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/RoadValue.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

// The road saved as a project file, as the program's save writes it, and opened whole again into
// back.
bool ProjectReopens(const TRoad& road, const TTempDir& dir, std::string& detail, TRoad& back) {
    projectfile::TProject p;
    projectfile::ProjectFromRoad(&road, p, false);
    const std::string path = dir.File("round.zpf");
    tempfile::Write(path, projectfile::EncodeProject(p, road));
    return back.ReadZPF(path.c_str(), -1, &detail);
}
bool ProjectReopens(const TRoad& road, const TTempDir& dir, std::string& detail) {
    TRoad back;
    return ProjectReopens(road, dir, detail, back);
}

// A value laid by an adder into an element or a section (Lay), and whether a road holds it there
// (Held): a case that lays nothing but answers true is caught.
struct TAdderCase {
    const char* Name;
    std::function<bool(TRoad&, double)> Lay;
    std::function<bool(const TRoad&, double)> Held;
};

// Mended: the adders took stations, elevations, grades and widths of 1e20, and every open of what
// was then saved refused it ("도로에 쓸 수 없는 값 1e+20"). The adders now take exactly what the
// opens take (|v| <= MaxRoadCoord), so whatever they lay is saved and reopened.
TEST(TRoadAddersAndOpens, AddersTakeWhatTheOpensTake) {
    // lo(v): the lower end of a span of 100 m that reaches v, so that both ends lie within the
    // bounds exactly when v does.
    auto lo = [](double v) { return v < 0 ? v : v - 100; };
    const double arcE = 1000 * (1 - std::cos(0.01)), arcN = 1000 * std::sin(0.01); // R 1000 over 10 m
    const TAdderCase cases[] = {
        {"station", [lo](TRoad& r, double v) { return r.AddLine(lo(v), 0, 0, lo(v) + 100, 0, 100, -1); },
         [lo](const TRoad& r, double v) { return r.nH > 0 && r.HSeg[0]->StaS == lo(v); }},
        {"northing", [lo](TRoad& r, double v) { return r.AddLine(0, 0, lo(v), 100, 0, lo(v) + 100, -1); },
         [lo](const TRoad& r, double v) { return r.nH > 0 && r.HSeg[0]->X1 == lo(v); }},
        {"circle easting",
         [lo, arcE, arcN](TRoad& r, double v) { return r.AddCircle(0, lo(v), 0, 10, lo(v) + arcE, arcN, 1000, -1); },
         [lo](const TRoad& r, double v) { return r.nH > 0 && r.HSeg[0]->Y1 == lo(v); }},
        {"elevation", [](TRoad& r, double v) { return r.AddLineV(0, v, 100, v, 0); },
         [](const TRoad& r, double v) { return r.nV > 0 && r.VSeg[0]->ElevStart == v; }},
        {"profile station", [lo](TRoad& r, double v) { return r.AddLineV(lo(v), 0, lo(v) + 100, 0, 0); },
         [lo](const TRoad& r, double v) { return r.nV > 0 && r.VSeg[0]->StaStart == lo(v); }},
        {"curve grade", [](TRoad& r, double v) { return r.AddCurveV(0, 0, 200, 0, v, -v); },
         [](const TRoad& r, double v) { return r.nV > 0 && r.VSeg[0]->GradePct == v; }},
        {"section station", [](TRoad& r, double v) { return r.AddXSlope(v, 1, true); },
         [](const TRoad& r, double v) { return r.nXL > 0 && r.XSlopeL[0]->Sta == v; }},
        {"width",
         [](TRoad& r, double v) { return r.AddXSlope(0, 1, false) && r.AddXSlopeDist(0, 0, -2, v, 0, false); },
         [](const TRoad& r, double v) { return r.nXR > 0 && r.XSlopeR[0]->Width[0] == v; }},
        {"step",
         [](TRoad& r, double v) { return r.AddXSlope(0, 1, false) && r.AddXSlopeDist(0, v, -2, 3.5, 0, false); },
         [](const TRoad& r, double v) { return r.nXR > 0 && r.XSlopeR[0]->Step[0] == v; }},
        {"slope",
         [](TRoad& r, double v) { return r.AddXSlope(0, 1, true) && r.AddXSlopeDist(0, 0, v, 3.5, 0, true); },
         [](const TRoad& r, double v) { return r.nXL > 0 && r.XSlopeL[0]->SlopePct[0] == v; }},
    };
    const double values[] = {1e20, -1e20, 1.5e8, -2e8, 1e8, -99999999.5};
    TTempDir dir;
    int ran = 0;
    const int expected = static_cast<int>(std::size(cases) * std::size(values));
    for (const TAdderCase& c : cases)
        for (double v : values) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(v));
            TRoad road;
            const bool laid = c.Lay(road, v);
            EXPECT_EQ(laid, WithinRoad(v));
            EXPECT_EQ(c.Held(road, v), laid);
            if (laid) {
                // The rest of an ordinary road, so that every part of the project is there.
                if (road.nH == 0) {
                    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
                }
                if (road.nV == 0) {
                    ASSERT_TRUE(road.AddLineV(0, 0, 100, 1, 1));
                }
                std::string detail;
                TRoad back;
                EXPECT_TRUE(ProjectReopens(road, dir, detail, back)) << detail;
                EXPECT_TRUE(c.Held(back, v));
            }
            ++ran;
        }
    EXPECT_EQ(ran, expected);
}

// Mended: a transition's azimuth of 7.0 rad was kept as it was given; the plan file wrote it as
// 401 degrees and its open refused the file ("값 7"). The adder keeps it in [0, 2 pi): the same
// element as 7 - 2 pi, written and read back.
TEST(TRoadAddersAndOpens, AnAzimuthIsKeptInOneTurn) {
    // A clothoid A 100 to R 250 entering from its straight end at (1000, 2000). Its end point is
    // the point at length 40 of the same spiral run on to R 125 (the spiral is A's alone; the
    // element's end station answers its stored end).
    const double A = 100, R = 250, L = A * A / R;
    const double turns[] = {7.0, -0.5, 7.0 - TwoPi, 4 * TwoPi + 1.0};
    TTempDir dir;
    for (double az : turns) {
        SCOPED_TRACE(az);
        TRoad probe;
        ASSERT_TRUE(probe.AddClothoid(0, 1000, 2000, 2 * L, 1000, 2000, R / 2, A, az, 1));
        double E = 0, N = 0, dir2 = 0;
        int seg = -1;
        ASSERT_EQ(probe.CalcStaCoord(L, E, N, dir2, seg), 1);
        const double inTurn = std::fmod(std::fmod(az, TwoPi) + TwoPi, TwoPi);

        TRoad road;
        ASSERT_TRUE(road.AddClothoid(0, 1000, 2000, L, E, N, R, A, az, 1));
        EXPECT_NEAR(road.HSeg[0]->Azimuth, inTurn, 1e-12);
        const std::string path = dir.File("turn.rod");
        ASSERT_EQ(road.WriteLinear(path.c_str()), 1);
        TRoad back;
        std::string detail;
        ASSERT_TRUE(back.ReadLinear(path.c_str(), &detail)) << detail;
        EXPECT_NEAR(back.HSeg[0]->Azimuth, inTurn, 1e-6);
        std::string zpf;
        EXPECT_TRUE(ProjectReopens(road, dir, zpf)) << zpf;
    }
}

// Mended: the plan file wrote the station factor with six decimals, so on arcs of 3 to 6 km whose
// stations differ from their length by a few millimetres (stations typed to the millimetre) the
// reopened stations drifted by up to 2.5 mm at the far end. Arcs R 2000 turning 1.5 to 3 rad, with
// station lengths 2.4 mm over the arc length: the reopened end point answers its stored station,
// and the stored station its end point, within 0.01 mm.
TEST(TRoadAddersAndOpens, StationFactorReadsBackOnLongArcs) {
    const double R = 2000;
    const double sweeps[] = {1.5, 2.0, 2.5, 3.0};
    TTempDir dir;
    for (double sweep : sweeps) {
        SCOPED_TRACE(sweep);
        // Heading north from the origin and turning right: centre (R, 0).
        const double E2 = R - R * std::cos(sweep), N2 = R * std::sin(sweep);
        const double staE = R * sweep + 0.0024;
        TRoad road;
        ASSERT_TRUE(road.AddLine(-100, 0, -100, 0, 0, 0, -1));
        ASSERT_TRUE(road.AddCircle(0, 0, 0, staE, E2, N2, R, -1));
        const std::string path = dir.File("arc.rod");
        ASSERT_EQ(road.WriteLinear(path.c_str()), 1);
        TRoad back;
        std::string detail;
        ASSERT_TRUE(back.ReadLinear(path.c_str(), &detail)) << detail;
        double off = 0, E = 0, N = 0, dir2 = 0;
        int seg = -1;
        // A point 0.1 m short of the end, on the arc: its station is the stored one less the
        // stations 0.1 m of arc holds.
        const double back01 = sweep - 0.1 / R;
        const double Eb = R - R * std::cos(back01), Nb = R * std::sin(back01);
        EXPECT_NEAR(back.CalcStation(Eb, Nb, off, seg), staE - 0.1 * staE / (R * sweep), 1e-5);
        ASSERT_EQ(back.CalcStaCoord(staE - 0.1 * staE / (R * sweep), E, N, dir2, seg), 1);
        EXPECT_NEAR(std::hypot(E - Eb, N - Nb), 0.0, 1e-5);
    }
}

} // namespace
