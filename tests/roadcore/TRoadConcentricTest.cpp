// The road's concentric adders: what they store where, HasCS, refusals, and a plan text file
// of the four kinds written and read back. Reference as in THConcentricTest (hand calculation).

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "../platform/TempDir.h"
#include "RoadFileFixtures.h"
#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

const double StaEC = 1000 + 50 * Pi;

struct RoadDeleter {
    void operator()(TRoad* r) const { DeleteTRoad(r); }
};

TEST(TRoadConcentric, AddersStoreTheReferenceAndMarkThePlan) {
    std::unique_ptr<TRoad, RoadDeleter> road(CreateTRoad());
    EXPECT_FALSE(road->HasCS);
    ASSERT_TRUE(road->AddLineCS(950, 5, -50, 1000, 5, 0, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    EXPECT_TRUE(road->HasCS);
    ASSERT_TRUE(road->AddCircleCS(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    ASSERT_TRUE(road->AddCubicCS(StaEC, 100, 95, StaEC + 10, 110, 95, 120, 30, Pi / 2, 1, 100, 1000, 0, 0,
                                 StaEC, 100, 100, 0, 100));
    ASSERT_TRUE(road->AddClothoidCS(StaEC + 10, 110, 95, StaEC + 40, 140, 93.75, 120, 60, Pi / 2, 1, 100,
                                    1000, 0, 0, StaEC, 100, 100, 0, 100));
    ASSERT_EQ(road->nH, 4);
    const char* kinds[] = {"LineCS", "CircleCS", "CubicCS", "ClothoidCS"};
    for (int i = 0; i < 4; ++i) {
        const THSegment* s = road->HSeg[i];
        EXPECT_STREQ(s->TypeName, kinds[i]);
        EXPECT_EQ(s->RadiusCS, 100.0);
        EXPECT_EQ(s->StaBC, 1000.0);
        EXPECT_EQ(s->StaEC, StaEC);
        EXPECT_EQ(s->YEC, 100.0); // E_EC
        EXPECT_EQ(s->XEC, 100.0);
        EXPECT_EQ(s->YIP, 0.0);   // E_IP
        EXPECT_EQ(s->XIP, 100.0); // N_IP
        EXPECT_EQ(s->IOStaMultSet, 1);
    }
    EXPECT_NEAR(static_cast<const THCircleCS*>(road->HSeg[1])->RefYc, 100.0, 1e-9);
    EXPECT_NEAR(road->HSeg[0]->Yc, 100.0, 1e-9); // the line keeps the reference centre in Yc, Xc
    EXPECT_NEAR(road->HSeg[1]->Yc, 100.0, 1e-4); // the circle its own (concentric) centre
    EXPECT_EQ(road->GetIPType(), 9);             // the first element's kind: "LineCS" is not "Line"

    // Refused: too short, a start already taken, a value that is not finite. HasCS stays.
    EXPECT_FALSE(road->AddLineCS(2000, 0, 0, 2000.0005, 0, 1, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    EXPECT_FALSE(road->AddLineCS(950.0005, 0, 0, 960, 0, 1, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    EXPECT_FALSE(road->AddCircleCS(3000, 0, 0, 3010, 0, 10, 50, NAN, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    EXPECT_EQ(road->nH, 4);
    road->ClearN();
    EXPECT_FALSE(road->HasCS);
}

TEST(TRoadConcentric, PlanFileOfTheFourKindsReadsBack) {
    // The transitions agree with themselves, join tangent and end at their stations on the
    // reference (the straight beyond EC runs east along N 100 from station StaEC at E 100): the
    // reader refuses any other. Their ends are found on a first road, their stations from them.
    const auto build = [](TRoad& road, double cubicEnd, double clothoidEnd) {
        EXPECT_TRUE(road.AddLineCS(950, 5, -50, 1000, 5, 0, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
        EXPECT_TRUE(road.AddCircleCS(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
        roadtest::AddJoined(road, 10, 0, false,
                            [cubicEnd](TRoad& r, double e1, double n1, double e2, double n2, double turn) {
                                return r.AddCubicCS(StaEC, e1, n1, cubicEnd, e2, n2, 120, 30, Pi / 2 + turn, 1, 100,
                                                    1000, 0, 0, StaEC, 100, 100, 0, 100);
                            });
        roadtest::AddJoined(road, 30, -1.25, true,
                            [cubicEnd, clothoidEnd](TRoad& r, double e1, double n1, double e2, double n2, double turn) {
                                return r.AddClothoidCS(cubicEnd, e1, n1, clothoidEnd, e2, n2, 120, 60, Pi / 2 + turn,
                                                       0, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100);
                            });
    };
    std::unique_ptr<TRoad, RoadDeleter> first(CreateTRoad());
    build(*first, StaEC + 10, StaEC + 40);
    ASSERT_EQ(first->nH, 4);
    std::unique_ptr<TRoad, RoadDeleter> road(CreateTRoad());
    build(*road, StaEC + first->HSeg[2]->Y2 - 100.0, StaEC + first->HSeg[3]->Y2 - 100.0);
    road->AddCSArcList("arc line");
    TTempDir dir;
    const std::string path = dir.File("plan.rod");
    ASSERT_EQ(road->WriteLinear(path.c_str()), 1);
    std::unique_ptr<TRoad, RoadDeleter> back(CreateTRoad());
    std::string detail;
    ASSERT_TRUE(back->ReadLinear(path.c_str(), &detail)) << detail;
    ASSERT_EQ(back->nH, 4);
    EXPECT_TRUE(back->HasCS);
    for (int i = 0; i < 4; ++i) {
        const THSegment* a = road->HSeg[i];
        const THSegment* b = back->HSeg[i];
        SCOPED_TRACE(a->TypeName);
        EXPECT_STREQ(a->TypeName, b->TypeName);
        EXPECT_NEAR(a->StaS, b->StaS, 5e-5);
        EXPECT_NEAR(a->StaE, b->StaE, 5e-5);
        EXPECT_NEAR(a->Y2, b->Y2, 5e-5);
        EXPECT_NEAR(a->Radius, b->Radius, 5e-5);
        EXPECT_NEAR(a->ParamA, b->ParamA, 5e-5);
        EXPECT_EQ(a->TransType, b->TransType);
        EXPECT_NEAR(a->IOStaMult, b->IOStaMult, 5e-7);
        EXPECT_NEAR(a->RadiusCS, b->RadiusCS, 5e-5);
        EXPECT_NEAR(a->StaEC, b->StaEC, 5e-5);
        EXPECT_NEAR(a->YEC, b->YEC, 5e-5);
        EXPECT_NEAR(a->XIP, b->XIP, 5e-5);
        EXPECT_NEAR(a->Xc, b->Xc, 5e-5);
        EXPECT_NEAR(a->Yc, b->Yc, 5e-5);
    }
    EXPECT_NEAR(static_cast<const THCircleCS*>(back->HSeg[1])->RefYc, 100.0, 1e-9);
}

// The first and last points of a concentric road read from a plan file have their stations: the
// file keeps the station factor to six decimals (the circle's 100/95 as 1.052632), so the own
// station of the circle's end runs 0.06 mm past its end station. Mended: the concentric kinds
// took their own stations to 0.01 mm only, where the other kinds take a foot within 1 mm of an
// end as that end.
TEST(TRoadConcentric, EndsOfAPlanFileRoadHaveTheirStations) {
    std::unique_ptr<TRoad, RoadDeleter> road(CreateTRoad());
    ASSERT_TRUE(road->AddLineCS(950, 5, -50, 1000, 5, 0, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    ASSERT_TRUE(road->AddCircleCS(1000, 5, 0, StaEC, 100, 95, 95, 100, 1000, 0, 0, StaEC, 100, 100, 0, 100));
    for (const char* line : {"CS", "1000.0000", "1", "IP1,100.0000,0.0000,100.0000"})
        road->AddCSArcList(line);
    TTempDir dir;
    const std::string path = dir.File("plan.rod");
    ASSERT_EQ(road->WriteLinear(path.c_str()), 1);
    std::unique_ptr<TRoad, RoadDeleter> back(CreateTRoad());
    ASSERT_TRUE(back->ReadLinear(path.c_str()));
    ASSERT_EQ(back->nH, 2);
    back->CalcLength();
    const struct {
        const char* Case;
        double E, N, Sta;
        int Seg;
    } ends[] = {
        {"first point", 5, -50, 950, 0},
        {"last point", 100, 95, StaEC, 1},
    };
    for (const auto& k : ends) {
        SCOPED_TRACE(k.Case);
        double off = 1.0;
        int seg = -1;
        EXPECT_NEAR(back->CalcStation(k.E, k.N, off, seg), k.Sta, 0.001);
        EXPECT_EQ(seg, k.Seg);
        EXPECT_NEAR(off, 0.0, 0.001);
    }
}

} // namespace
