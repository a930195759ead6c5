// The adders refuse an entry whose station another entry of the same list already has (within
// 0.001 for elements, 0.00001 for cross-slope sections), and AddXSlopeDist fills the first such
// section in list order, whatever order the entries came in and however the lists were changed
// between additions. The reference is a plain scan of the lists, done here.

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

template <class Seg> bool ScanHas(const std::vector<Seg*>& list, double Seg::*sta, double s, double tol) {
    for (const Seg* e : list)
        if (std::fabs(e->*sta - s) < tol) return true;
    return false;
}

int ScanFirstSection(const std::vector<CXSlopeSeg*>& side, double s) {
    for (std::size_t k = 0; k < side.size(); ++k)
        if (std::fabs(side[k]->Sta - s) < TolXSlopeStation) return static_cast<int>(k);
    return -1;
}

// Candidate stations: fresh ones, and ones a little inside and outside the tolerance of a
// station already used (both sides, so the boundary is crossed from below and above).
class StationDraw {
public:
    StationDraw(unsigned seed, double tol) : Rng(seed), Tol(tol) {}
    double Next() {
        std::uniform_int_distribution<int> pick(0, 5);
        if (Used.empty() || pick(Rng) == 0) {
            std::uniform_real_distribution<double> fresh(-5000.0, 50000.0);
            const double s = std::round(fresh(Rng) * 1000.0) / 1000.0;
            Used.push_back(s);
            return s;
        }
        std::uniform_int_distribution<std::size_t> which(0, Used.size() - 1);
        const double nudge[] = {0.0, 0.4 * Tol, -0.9 * Tol, 1.1 * Tol, -1.5 * Tol};
        std::uniform_int_distribution<int> n(0, 4);
        return Used[which(Rng)] + nudge[n(Rng)];
    }
    std::mt19937 Rng;

private:
    double Tol;
    std::vector<double> Used;
};

TEST(TRoadDuplicateStation, ElementAddersRefuseAsAScanOfTheListsDoes) {
    TRoad road;
    StationDraw draw(7, TolSameStation);
    std::uniform_int_distribution<int> action(0, 9);
    int refused = 0, added = 0;
    for (int k = 0; k < 3000; ++k) {
        const double s = draw.Next();
        const int a = action(draw.Rng);
        if (a == 0 && road.nH > 0) {
            // A reader or the main program changing the list itself, telling the road.
            delete road.HSeg.back();
            road.HSeg.pop_back();
            road.nH = static_cast<int>(road.HSeg.size());
            road.LookupsChanged();
            continue;
        }
        if (a == 1 && road.nH > 0) {
            // ... or not telling it: the last element's start moved.
            road.HSeg.back()->StaS = s;
            continue;
        }
        const bool expected = !ScanHas(road.HSeg, &THSegment::StaS, s, TolSameStation);
        // Appended, or inserted at a random place (the stations need not ascend).
        std::uniform_int_distribution<int> pos(-1, road.nH);
        const int at = a <= 4 ? -1 : pos(draw.Rng);
        const bool ok = road.AddLine(s, 0, 0, s + 10, 0, 10, at);
        ASSERT_EQ(ok, expected) << "element at " << s << ", step " << k;
        (ok ? added : refused)++;

        const double v = draw.Next();
        const bool expectedV = !ScanHas(road.VSeg, &TVSegment::StaStart, v, TolSameStation);
        ASSERT_EQ(road.AddCurveV(v, 100, v + 20, 100, 1, -1), expectedV)
            << "vertical at " << v << ", step " << k;
    }
    EXPECT_GT(refused, 300);
    EXPECT_GT(added, 300);
}

TEST(TRoadDuplicateStation, SectionsAreFoundAsAScanOfTheSidesFindsThem) {
    TRoad road;
    StationDraw draw(11, TolXSlopeStation);
    std::uniform_int_distribution<int> action(0, 19);
    int filled = 0;
    for (int k = 0; k < 3000; ++k) {
        const double s = draw.Next();
        const bool left = k % 3 != 0;
        std::vector<CXSlopeSeg*>& side = left ? road.XSlopeL : road.XSlopeR;
        const int a = action(draw.Rng);
        if (a == 0) {
            // The table apply lays the sections on another road and swaps them in.
            TRoad laid;
            for (const CXSlopeSeg* x : side)
                // The second of two within the tolerance is refused: either answer is wanted here.
                static_cast<void>(laid.AddXSlope(x->Sta, 2, left));
            side.swap(left ? laid.XSlopeL : laid.XSlopeR);
            continue;
        }
        if (a == 1 && !side.empty()) {
            // Two sections within the tolerance (possible only by writing the list itself): the
            // first in list order is the one filled.
            side.back()->Sta = s;
            continue;
        }
        const int first = ScanFirstSection(side, s);
        if (a < 8) {
            ASSERT_EQ(road.AddXSlope(s, 2, left), first < 0) << "section at " << s << ", step " << k;
            continue;
        }
        const bool ok = road.AddXSlopeDist(s, 0.0, -2.0, 1.0 + k, 1, left);
        ASSERT_EQ(ok, first >= 0) << "piece at " << s << ", step " << k;
        if (ok) {
            EXPECT_EQ(side[first]->Width[1], 1.0 + k);
            ++filled;
        }
    }
    EXPECT_GT(filled, 200);
    road.ClearXSlope();
    EXPECT_TRUE(road.AddXSlope(0.0, 1, true)) << "nothing is left after clearing";
}

} // namespace
