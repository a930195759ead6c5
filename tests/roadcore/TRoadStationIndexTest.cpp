// The road's point-to-station query answers exactly as asking every element in list order does
// (nearest element, the earlier on equal distances, NoValue when none answers), whatever look-up
// it uses to find the candidates. The reference asks every element here, at run time, so that it
// follows any change of the elements' own station searches. The centre-line point query answers
// as the element itself does, after members were written in place too.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "LookupIndex.h"
#include "PoseAlong.h"
#include "roadcore/Constants.h"
#include "roadcore/THLine.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

// Every element asked, first to last; a later answer replaces the earlier only when strictly
// nearer.
double ScanStation(TRoad& road, double E, double N, double& off, int& seg) {
    if (road.nH <= 0) return -1.0;
    double best = NoValue, bestOff = 0.0;
    int bestSeg = -1;
    for (int i = 0; i < road.nH; ++i) {
        double o = 0.0;
        const double s = road.HSeg[i]->CalcSta(E, N, o);
        if (s == NoValue) continue;
        if (bestSeg < 0 || std::fabs(o) < std::fabs(bestOff)) {
            best = s;
            bestOff = o;
            bestSeg = i;
        }
    }
    if (bestSeg < 0) return NoValue;
    off = bestOff;
    seg = bestSeg;
    return best;
}

using pose::TPose;

// The pose after L metres along a heading function of the distance.
TPose Integrate(const TPose& p, double L, const std::function<double(double)>& heading) {
    return pose::Integrate(p, L, heading, 2000);
}

// A plan of every plain kind laid one after another: straights, a break in the stationing,
// clothoids around a circle, two transitions meeting with nothing between them, an egg-shaped
// part, a cubic parabola, a sine transition and a subway transition (the entering kinds laid
// from their start and ended at their own end point), turning both ways.
class PlanBuilder {
public:
    explicit PlanBuilder(TRoad& road) : Road(road) {}

    void Line(double L) {
        const TPose q{P.E + L * std::sin(P.az), P.N + L * std::cos(P.az), P.az};
        ASSERT_TRUE(Road.AddLine(Sta, P.E, P.N, Sta + L, q.E, q.N, -1));
        Next(L, q);
    }
    void Circle(double R, double L) {
        const TPose q = Integrate(P, L, [&](double o) { return P.az + o / R; });
        ASSERT_TRUE(Road.AddCircle(Sta, P.E, P.N, Sta + L, q.E, q.N, R, -1));
        Next(L, q);
    }
    void LeavingClothoid(double R, double A) {
        const double L = A * A / std::fabs(R), sg = R > 0 ? 1.0 : -1.0;
        const TPose q = Integrate(P, L, [&](double o) { return P.az + sg * (L * o - o * o / 2) / (A * A); });
        ASSERT_TRUE(Road.AddClothoid(Sta, P.E, P.N, Sta + L, q.E, q.N, R, A, q.az, 0));
        Next(L, q);
    }
    // An entering clothoid whose end is integrated from its heading, as the leaving one's (added
    // once: a long road is laid without laying each element twice).
    void EnteringClothoid(double R, double A) {
        const double L = A * A / std::fabs(R), sg = R > 0 ? 1.0 : -1.0;
        const TPose q = Integrate(P, L, [&](double o) { return P.az + sg * o * o / (2 * A * A); });
        ASSERT_TRUE(Road.AddClothoid(Sta, P.E, P.N, Sta + L, q.E, q.N, R, A, P.az, 1));
        Next(L, q);
    }
    // An entering kind added through add(end E, end N), first with a provisional end, then again
    // with the end point its own curve gives.
    void Entering(double L, const std::function<bool(double, double)>& add) {
        ASSERT_TRUE(add(P.E + L * std::sin(P.az), P.N + L * std::cos(P.az)));
        THSegment* s = Road.HSeg.back();
        const double d = 0.001;
        double E, N, dir;
        ASSERT_EQ(s->CalcStaCoord(Sta + L - d, E, N, dir), 1);
        const double az = dir - Pi / 2;
        const TPose q{E + d * std::sin(az), N + d * std::cos(az), az};
        Road.HSeg.pop_back();
        delete s;
        Road.nH = static_cast<int>(Road.HSeg.size());
        Road.LookupsChanged();
        ASSERT_TRUE(add(q.E, q.N));
        Next(L, q);
    }
    void Gap(double g) { Sta += g; }
    void Jump(double dE, double dN, double az) { P = {P.E + dE, P.N + dN, az}; }

    TRoad& Road;
    double Sta = 1000.0;
    TPose P{204500.0, 451200.0, 0.4};

private:
    void Next(double L, const TPose& q) {
        Sta += L;
        P = q;
    }
};

void LayEveryKind(TRoad& road) {
    PlanBuilder b(road);
    b.Line(100);
    b.Gap(10); // stations 1100 to 1110 belong to no element
    b.Entering(50, [&](double e, double n) {
        return road.AddClothoid(b.Sta, b.P.E, b.P.N, b.Sta + 50, e, n, 200, 100, b.P.az, 1);
    });
    b.Circle(200, 40);
    b.LeavingClothoid(200, 100);
    b.Line(60);
    // Two transitions meeting: entering to R -150, leaving from it at once.
    b.Entering(60, [&](double e, double n) {
        return road.AddClothoid(b.Sta, b.P.E, b.P.N, b.Sta + 60, e, n, -150, 95, b.P.az, 1);
    });
    b.LeavingClothoid(-150, 95);
    b.Line(40);
    b.Entering(100, [&](double e, double n) {
        return road.AddClothoidPart(b.Sta, b.P.E, b.P.N, b.Sta + 100, e, n, 50, 300, std::sqrt(6000.0),
                                    b.P.az, 1);
    });
    b.Jump(30, -40, 1.9);
    b.Entering(60, [&](double e, double n) {
        return road.AddCubic(b.Sta, b.P.E, b.P.N, b.Sta + 60, e, n, -300, 60, b.P.az, 1);
    });
    b.Gap(5);
    b.Jump(-20, 35, 2.6);
    b.Entering(70, [&](double e, double n) {
        return road.AddSine(b.Sta, b.P.E, b.P.N, b.Sta + 70, e, n, 250, 120, b.P.az, 1);
    });
    b.Jump(60, 10, 0.0);
    b.Entering(100, [&](double e, double n) {
        return road.AddSubwayClothoid(b.Sta, b.P.E, b.P.N, b.Sta + 100, e, n, 100, 100, b.P.az, 1,
                                      std::sin(b.P.az), std::cos(b.P.az), b.Sta + 100, 100);
    });
    b.Line(80);
    road.CalcLength();
}

// The four concentric kinds around one reference arc.
void LayConcentric(TRoad& road) {
    const double staEC = 1000 + 50 * Pi;
    ASSERT_TRUE(road.AddLineCS(950, 5, -50, 1000, 5, 0, 100, 1000, 0, 0, staEC, 100, 100, 0, 100));
    ASSERT_TRUE(road.AddCircleCS(1000, 5, 0, staEC, 100, 95, 95, 100, 1000, 0, 0, staEC, 100, 100, 0, 100));
    ASSERT_TRUE(road.AddCubicCS(staEC, 100, 95, staEC + 10, 110, 95, 120, 30, Pi / 2, 1, 100, 1000, 0, 0,
                                staEC, 100, 100, 0, 100));
    ASSERT_TRUE(road.AddClothoidCS(staEC + 10, 110, 95, staEC + 40, 140, 93.75, 120, 60, Pi / 2, 1, 100, 1000,
                                   0, 0, staEC, 100, 100, 0, 100));
    road.CalcLength();
}

// Points on the elements (their ends and joints included, and a hair beside them), near them
// (within 40 m of a random station) and anywhere within 3 km of the plan.
std::vector<std::pair<double, double>> QueryPoints(TRoad& road, unsigned seed) {
    std::vector<std::pair<double, double>> points;
    std::mt19937 rng(seed);
    for (int i = 0; i < road.nH; ++i) {
        const THSegment* s = road.HSeg[i];
        for (int k = 0; k <= 16; ++k) {
            double E, N, dir;
            if (road.HSeg[i]->CalcStaCoord(s->StaS + (s->StaE - s->StaS) * k / 16.0, E, N, dir) < 1) continue;
            for (double o : {0.0, 1e-5, -1e-4, 0.3, -7.0})
                points.emplace_back(E + o * std::sin(dir), N + o * std::cos(dir));
        }
    }
    std::uniform_real_distribution<double> sta(road.BeginSta - 20, road.EndSta + 20), off(-40.0, 40.0);
    for (int k = 0; k < 1000; ++k) {
        double E, N, Eo, No, Z, dir;
        if (road.CalcStaCoord(sta(rng), off(rng), E, N, Eo, No, Z, dir) >= 0) points.emplace_back(Eo, No);
    }
    double minE, maxE, minN, maxN;
    road.MinMax(minE, maxE, minN, maxN);
    std::uniform_real_distribution<double> e(minE - 3000, maxE + 3000), n(minN - 3000, maxN + 3000);
    for (int k = 0; k < 1000; ++k)
        points.emplace_back(e(rng), n(rng));
    return points;
}

void ExpectSameAsScan(TRoad& road, const std::vector<std::pair<double, double>>& points, const char* what,
                      bool someRefused = true, int minAnswered = 500) {
    int answered = 0, refused = 0;
    for (const auto& [E, N] : points) {
        double off = -9, offScan = -9;
        int seg = -9, segScan = -9;
        const double sta = road.CalcStation(E, N, off, seg);
        const double staScan = ScanStation(road, E, N, offScan, segScan);
        ASSERT_EQ(std::memcmp(&sta, &staScan, sizeof sta), 0)
            << what << ": point (" << E << ", " << N << ") " << sta << " against " << staScan;
        ASSERT_EQ(std::memcmp(&off, &offScan, sizeof off), 0) << what << " " << E << " " << N;
        ASSERT_EQ(seg, segScan) << what << " " << E << " " << N;
        (sta == NoValue ? refused : answered)++;
    }
    // The points reach both outcomes, so both paths were compared.
    EXPECT_GT(answered, minAnswered) << what;
    if (someRefused) {
        EXPECT_GT(refused, 0) << what;
    }
}

TEST(TRoadStationIndex, AnswersAsAskingEveryElement) {
    TRoad road;
    LayEveryKind(road);
    ASSERT_EQ(road.nH, 13);
    ExpectSameAsScan(road, QueryPoints(road, 1), "every kind");

    // The road changes: an element appended past the end, then the plan laid again elsewhere.
    double E, N, dir;
    int seg;
    ASSERT_EQ(road.CalcStaCoord(road.EndSta, E, N, dir, seg), 1);
    ASSERT_TRUE(road.AddLine(road.EndSta, E, N, road.EndSta + 300, E + 300, N, -1));
    road.CalcLength();
    ExpectSameAsScan(road, QueryPoints(road, 2), "one element added");
    road.ClearN();
    PlanBuilder(road).Line(1); // nothing but a 1 m straight
    road.ClearN();
    LayEveryKind(road);
    ExpectSameAsScan(road, QueryPoints(road, 3), "laid again");
}

TEST(TRoadStationIndex, ElementsAppendedByAReaderAreSeen) {
    // A reader may fill HSeg directly: the look-up must notice the new elements, here the four
    // concentric kinds.
    TRoad road;
    LayEveryKind(road);
    const auto points = QueryPoints(road, 5);
    ExpectSameAsScan(road, points, "before");
    TRoad other;
    LayConcentric(other);
    for (THSegment* s : other.HSeg)
        road.HSeg.push_back(s);
    other.HSeg.clear();
    other.nH = 0;
    road.nH = static_cast<int>(road.HSeg.size());
    auto more = QueryPoints(road, 6);
    more.insert(more.end(), points.begin(), points.end());
    ExpectSameAsScan(road, more, "after");
}

// The road keeps what its elements compute once for their points between queries. Any member of
// an element written in place (as the main program may), or another element put at an index, must
// give the element's own point at once, bit for bit. Every member of THSegment is edited, so that
// a member the road's kept points depend on but do not watch shows here.
TEST(TRoadStationIndex, CentreLinePointsFollowMembersWrittenInPlace) {
    TRoad road;
    LayEveryKind(road);
    struct Edit {
        const char* member;
        std::function<void(THSegment&)> apply;
    };
    // The layout is fixed (the program reads it directly): a member added shows in the size, and
    // must be added to the edits.
    static_assert(sizeof(THSegment) == 256, "every member of THSegment is edited below");
    const auto add = [](double THSegment::*m, double by) { return [m, by](THSegment& s) { s.*m += by; }; };
    const Edit edits[] = {
        {"TypeName", [](THSegment& s) { s.TypeName[0] = s.TypeName[0] == 'X' ? 'Y' : 'X'; }},
        {"StaS", [](THSegment& s) { s.StaS += 0.01 * (s.StaE - s.StaS); }},
        {"StaE", [](THSegment& s) { s.StaE -= 0.01 * (s.StaE - s.StaS); }},
        {"X1", add(&THSegment::X1, 0.25)},
        {"Y1", add(&THSegment::Y1, -0.25)},
        {"X2", add(&THSegment::X2, 0.5)},
        {"Y2", add(&THSegment::Y2, 0.5)},
        {"Azimuth", add(&THSegment::Azimuth, 0.01)},
        {"Radius", [](THSegment& s) { s.Radius *= 1.05; }},
        {"TransType", [](THSegment& s) { s.TransType = 1 - s.TransType; }},
        {"Xc", add(&THSegment::Xc, 0.3)},
        {"Yc", add(&THSegment::Yc, -0.3)},
        {"ParamA", [](THSegment& s) { s.ParamA *= 1.02; }},
        {"Radius2", [](THSegment& s) { s.Radius2 *= 1.03; }},
        {"SubSta", add(&THSegment::SubSta, 0.2)},
        {"SubDirE", add(&THSegment::SubDirE, 0.01)},
        {"SubDirN", add(&THSegment::SubDirN, -0.01)},
        {"SubRadius", [](THSegment& s) { s.SubRadius *= 1.04; }},
        {"RadiusCS", [](THSegment& s) { s.RadiusCS *= 1.04; }},
        {"XBC", add(&THSegment::XBC, 0.2)},
        {"YBC", add(&THSegment::YBC, -0.2)},
        {"XEC", add(&THSegment::XEC, 0.2)},
        {"YEC", add(&THSegment::YEC, 0.2)},
        {"YIP", add(&THSegment::YIP, 0.3)},
        {"XIP", add(&THSegment::XIP, -0.3)},
        {"StaBC", add(&THSegment::StaBC, 0.1)},
        {"StaEC", add(&THSegment::StaEC, -0.1)},
        {"IOStaMult", [](THSegment& s) { s.IOStaMult *= 1.001; }},
        {"IOStaMultSet", [](THSegment& s) { s.IOStaMultSet = 1 - s.IOStaMultSet; }},
        {"Radius to 0", [](THSegment& s) { s.Radius = 0.0; }},
    };
    auto expectOwn = [&](int i, double sta, const std::string& what) {
        double E = -9, N = -9, dir = -9, e = -9, n = -9, d = -9;
        int seg = -9;
        const int got = road.CalcStaCoord(sta, E, N, dir, seg);
        const int own = road.HSeg[i]->CalcStaCoord(sta, e, n, d);
        ASSERT_EQ(got, own) << what;
        if (own < 1) return;
        ASSERT_EQ(seg, i) << what;
        EXPECT_EQ(std::memcmp(&E, &e, sizeof E), 0) << what << ": " << E << " against " << e;
        EXPECT_EQ(std::memcmp(&N, &n, sizeof N), 0) << what << ": " << N << " against " << n;
        EXPECT_EQ(std::memcmp(&dir, &d, sizeof dir), 0) << what << ": " << dir << " against " << d;
    };
    for (int i = 0; i < road.nH; ++i) {
        THSegment& s = *road.HSeg[i];
        const double sta = s.StaS + 0.37 * (s.StaE - s.StaS);
        const std::string name = std::string(s.TypeName) + " " + std::to_string(i);
        for (const Edit& edit : edits) {
            THSegment kept = s; // the members only
            expectOwn(i, sta, name + " before " + edit.member);
            edit.apply(s);
            expectOwn(i, sta, name + " after " + edit.member);
            static_cast<THSegment&>(*road.HSeg[i]) = kept;
            expectOwn(i, sta, name + " restored " + edit.member);
        }
    }

    // Another element at an index: a line of the same points with another station factor, then
    // a line in place of a circle.
    int straight = 1;
    while (straight < road.nH && std::strcmp(road.HSeg[straight]->TypeName, "Line") != 0)
        ++straight;
    ASSERT_LT(straight, road.nH - 1);
    {
        const THSegment* l = road.HSeg[straight];
        const double at = l->StaS + 0.8 * (l->StaE - l->StaS);
        expectOwn(straight, at, "a line");
        THSegment* other = new THLine(l->StaS, l->Y1, l->X1, l->StaE, l->Y2, l->X2);
        other->IOStaMult = 1.01 * l->IOStaMult;
        delete road.HSeg[straight];
        road.HSeg[straight] = other;
        expectOwn(straight, at, "a line of another station factor in its place");
    }
    int circle = 0;
    while (circle < road.nH && std::strcmp(road.HSeg[circle]->TypeName, "Circle") != 0)
        ++circle;
    ASSERT_LT(circle, road.nH);
    const THSegment* c = road.HSeg[circle];
    const double sta = c->StaS + 0.5 * (c->StaE - c->StaS);
    expectOwn(circle, sta, "the circle");
    THSegment* line = new THLine(c->StaS, c->Y1, c->X1, c->StaE, c->Y2, c->X2);
    delete road.HSeg[circle];
    road.HSeg[circle] = line;
    expectOwn(circle, sta, "a line in its place");
}

// A long random road of straights, clothoid pairs and arcs turning right and left in turn; with
// farTurning a few arcs turn more than half a turn and a few clothoid pairs turn far.
void LayRandomRoad(TRoad& road, bool farTurning) {
    PlanBuilder b(road);
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    double sg = 1.0;
    while (road.nH < 160) {
        sg = -sg;
        const double R = sg * (100.0 + 900.0 * u(rng));
        if (u(rng) < 0.3) b.Line(20.0 + 200.0 * u(rng));
        // Now and then a clothoid turning 1.75 to 2.25 rad.
        const double clothL =
            farTurning && u(rng) < 0.05 ? std::fabs(R) * (3.5 + u(rng)) : 30.0 + 120.0 * u(rng);
        const double A = std::sqrt(std::fabs(R) * clothL);
        const double L = A * A / std::fabs(R);
        b.Entering(L, [&](double e, double n) {
            return road.AddClothoid(b.Sta, b.P.E, b.P.N, b.Sta + L, e, n, R, A, b.P.az, 1);
        });
        // Mostly short arcs, now and then one of half a turn to nearly a whole one.
        const double turn = farTurning && u(rng) < 0.04 ? Pi * (1.0 + 0.9 * u(rng)) : 0.6 * u(rng);
        b.Circle(R, std::fabs(R) * turn + 1.0);
        b.LeavingClothoid(R, A);
    }
    road.CalcLength();
}

// Points that no element may hold: beyond both ends in every direction and within a cone about
// the end tangents, outside bends, and far to either side, up to 30 km away.
std::vector<std::pair<double, double>> FarPoints(TRoad& road) {
    std::vector<std::pair<double, double>> points;
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto around = [&](double sta, double reach, int count) {
        double E, N, dir;
        int seg;
        if (road.CalcStaCoord(sta, E, N, dir, seg) < 1) return;
        for (int k = 0; k < count; ++k) {
            const double a = 2.0 * Pi * u(rng), r = reach * u(rng) * u(rng);
            points.emplace_back(E + r * std::sin(a), N + r * std::cos(a));
        }
    };
    around(road.BeginSta, 30000.0, 200);
    around(road.EndSta, 30000.0, 200);
    for (bool atEnd : {false, true}) {
        double E, N, dir;
        int seg;
        if (road.CalcStaCoord(atEnd ? road.EndSta : road.BeginSta, E, N, dir, seg) < 1) continue;
        const double w = atEnd ? 1.0 : -1.0; // outwards along the tangent (-cos dir, sin dir)
        for (int k = 0; k < 200; ++k) {
            const double t = 3000.0 * u(rng) * u(rng), o = t * (u(rng) - 0.5);
            points.emplace_back(E - w * t * std::cos(dir) + o * std::sin(dir),
                                N + w * t * std::sin(dir) + o * std::cos(dir));
        }
    }
    for (int i = 0; i + 1 < road.nH; i += 3) // about the joints: the corners outside bends
        around(road.HSeg[i]->StaE, 300.0, 10);
    for (int k = 0; k < 400; ++k) { // to the side, 1 to 30 km
        double E, N, Eo, No, Z, dir;
        const double off = (u(rng) < 0.5 ? -1.0 : 1.0) * (1000.0 + 29000.0 * u(rng));
        if (road.CalcStaCoord(road.BeginSta + (road.EndSta - road.BeginSta) * u(rng), off, E, N, Eo, No, Z,
                              dir) >= 0)
            points.emplace_back(Eo, No);
    }
    return points;
}

TEST(TRoadStationIndex, PointsFarFromTheRoadAnswerAsAskingEveryElement) {
    for (bool farTurning : {false, true}) {
        TRoad road;
        LayRandomRoad(road, farTurning);
        const auto points = FarPoints(road);
        // A far-turning element holds most points far from the road.
        ExpectSameAsScan(road, points, farTurning ? "far-turning elements" : "elements turning little",
                         !farTurning);
    }
}

// A road long enough that its index is built with fuller leaves answers as the scan too, near the
// road and far from it (a sample of points: each is asked of all its elements).
TEST(TRoadStationIndex, AVeryLongRoadAnswersAsAskingEveryElement) {
    TRoad road;
    {
        PlanBuilder b(road);
        std::mt19937 rng(2025);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        double sg = 1.0;
        while (road.nH < 16400) {
            sg = -sg;
            const double R = sg * (100.0 + 900.0 * u(rng)), A = std::sqrt(std::fabs(R) * (30.0 + 120.0 * u(rng)));
            if (u(rng) < 0.3) b.Line(20.0 + 200.0 * u(rng));
            b.EnteringClothoid(R, A);
            b.Circle(R, std::fabs(R) * 0.6 * u(rng) + 1.0);
            b.LeavingClothoid(R, A);
        }
        road.CalcLength();
    }
    // FarPoints lists the 800 points about the ends first, then those about the joints and to
    // the sides.
    const auto far = FarPoints(road);
    std::vector<std::pair<double, double>> points;
    for (std::size_t k = 0; k < far.size(); k += k < 800 ? 10 : far.size() / 60)
        points.push_back(far[k]);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    while (points.size() < 200) {
        double E, N, Eo, No, Z, dir;
        const double sta = road.BeginSta + (road.EndSta - road.BeginSta) * u(rng);
        if (road.CalcStaCoord(sta, 40.0 * (u(rng) - 0.5), E, N, Eo, No, Z, dir) >= 0) points.emplace_back(Eo, No);
    }
    ExpectSameAsScan(road, points, "a very long road", false, 120);
}

// The element that holds a station, as GetSegIndex documents it, asked of every element first to
// last: within TolBoundary of its start or end, between them, (all but the last two) in the gap
// before the next one's start, short of it by more than TolGap, or (all but the last) in a step of
// at most TolConsistency between its end and the next one's start.
int ScanSegIndex(const TRoad& road, double sta) {
    for (int i = 0; i < road.nH; ++i) {
        const double a = road.HSeg[i]->StaS, b = road.HSeg[i]->StaE;
        if (std::fabs(sta - a) < TolBoundary || std::fabs(sta - b) < TolBoundary || (a <= sta && sta <= b))
            return i;
        if (i < road.nH - 2 && a <= sta && sta < road.HSeg[i + 1]->StaS - TolGap) return i;
        if (i + 1 < road.nH && a <= sta && b < sta && sta < road.HSeg[i + 1]->StaS &&
            road.HSeg[i + 1]->StaS - b <= TolConsistency)
            return i;
    }
    return -1;
}

// The station look-up answers as the scan on random roads whose stations break and overlap, at
// the stations where its bounds and buckets have their edges: every element's ends, TolBoundary
// and TolGap from them, a few units in the last place either side, and random stations.
TEST(TRoadStationIndex, SegIndexAnswersAsTheScanOnBrokenAndOverlappingStations) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int asked = 0, held = 0, unheld = 0;
    for (int roadNo = 0; roadNo < 40; ++roadNo) {
        TRoad road;
        const int n = 1 + static_cast<int>(u(rng) * (roadNo < 20 ? 12 : 200));
        double sta = roadNo % 3 == 0 ? 0.0 : 1000.0 * u(rng) - 500.0, E = 200000.0;
        for (int k = 0; k < n; ++k) {
            // Mostly joined, else a break, an overlap, an element of no length or a hair off.
            const double r = u(rng);
            if (r < 0.15)
                sta += 50.0 * u(rng);
            else if (r < 0.3)
                sta -= 80.0 * u(rng);
            else if (r < 0.4)
                sta += (u(rng) < 0.5 ? -1.0 : 1.0) * TolBoundary * (0.5 + u(rng));
            else if (r < 0.45)
                sta += TolGap * (0.5 + u(rng));
            const double len = r > 0.97 ? 0.0 : (u(rng) < 0.1 ? 0.001 : 100.0 * u(rng));
            road.HSeg.push_back(new THLine(sta, E, 450000.0, sta + len, E + len, 450000.0));
            E += len;
            sta += len;
        }
        road.nH = static_cast<int>(road.HSeg.size());
        std::vector<double> stations;
        for (const THSegment* s : road.HSeg)
            for (double x : {s->StaS, s->StaE})
                for (double d : {0.0, TolBoundary, -TolBoundary, TolGap, -TolGap})
                    for (int ulps : {-2, -1, 0, 1, 2}) {
                        double y = x + d;
                        for (int k = 0; k < std::abs(ulps); ++k)
                            y = std::nextafter(y, ulps < 0 ? -INFINITY : INFINITY);
                        stations.push_back(y);
                    }
        const double lo = road.HSeg.front()->StaS - 100.0, hi = sta + 100.0;
        for (int k = 0; k < 1000; ++k)
            stations.push_back(lo + (hi - lo) * u(rng));
        for (double x : stations) {
            const int want = ScanSegIndex(road, x);
            ASSERT_EQ(road.GetSegIndex(x), want) << "road " << roadNo << " of " << n << " at " << x;
            ++asked;
            (want >= 0 ? held : unheld)++;
        }
    }
    // Both answers were asked for often, at every road.
    EXPECT_GT(asked, 60000);
    EXPECT_GT(held, 30000);
    EXPECT_GT(unheld, 5000);
}

// The index under the look-up, on the bounds themselves: element i holds exactly [lo_i, hi_i],
// laid as a road's stations are (joined, broken, overlapping, of no length, holding nothing), and
// it is asked at every bound, a unit in the last place either side, the edges of its buckets
// and random stations. The first element that holds the station is the answer.
TEST(TRoadStationIndex, FirstMatchIndexAnswersAsTheScanAtItsBounds) {
    std::mt19937 rng(57);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int asked = 0, held = 0;
    for (int setNo = 0; setNo < 200; ++setNo) {
        const int n = 1 + static_cast<int>(u(rng) * (setNo < 100 ? 8 : 300));
        std::vector<double> lo(n), hi(n);
        double sta = 1000.0 * u(rng) - 500.0;
        for (int i = 0; i < n; ++i) {
            const double r = u(rng);
            if (r < 0.2)
                sta += 30.0 * u(rng);
            else if (r < 0.4)
                sta -= 60.0 * u(rng);
            const double len = r > 0.95 ? 0.0 : 50.0 * u(rng);
            lo[i] = sta;
            hi[i] = sta + len;
            if (r > 0.98) { // lo above hi: holds nothing
                lo[i] = sta + 1.0;
                hi[i] = sta - 1.0;
            }
            sta += len;
        }
        TFirstMatchIndex index;
        index.Build(lo, hi);
        std::vector<double> stations;
        for (int i = 0; i < n; ++i)
            for (double x : {lo[i], hi[i]}) {
                stations.push_back(x);
                stations.push_back(std::nextafter(x, -INFINITY));
                stations.push_back(std::nextafter(x, INFINITY));
            }
        const double first = *std::min_element(lo.begin(), lo.end()),
                     last = *std::max_element(hi.begin(), hi.end());
        for (int k = 0; k <= 4 * n; ++k) // about the buckets' edges: the range in equal steps
            stations.push_back(first + (last - first) * k / (4.0 * n));
        for (int k = 0; k < 200; ++k)
            stations.push_back(first - 10.0 + (last - first + 20.0) * u(rng));
        for (double x : stations) {
            const auto holds = [&](int i) { return lo[i] <= x && x <= hi[i]; };
            int want = -1;
            for (int i = 0; i < n && want < 0; ++i)
                if (holds(i)) want = i;
            ASSERT_EQ(index.Find(x, holds), want) << "set " << setNo << " of " << n << " at " << x;
            ++asked;
            held += want >= 0;
        }
    }
    EXPECT_GT(asked, 100000);
    EXPECT_GT(held, asked / 2);
    EXPECT_LT(held, asked);
}

} // namespace
