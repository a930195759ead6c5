// An open judges what a file stores as a table judges what was typed: every value known to half a
// unit of the decimals the file writes, a turn at a curve measured by how far it moves the road
// over the shorter element. Whatever the library writes of an exact road, it reads again.

#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "../platform/TempDir.h"
#include "roadcore/TRoad.h"

using namespace roadcore;

namespace {

constexpr double Pi = 3.141592653589793;

struct TPose {
    double Sta, E, N, Az; // m, m, m, rad from north clockwise
};

// Appends a straight of length d.
void Straight(TRoad& road, TPose& p, double d) {
    const TPose q{p.Sta + d, p.E + d * std::sin(p.Az), p.N + d * std::cos(p.Az), p.Az};
    ASSERT_TRUE(road.AddLine(p.Sta, p.E, p.N, q.Sta, q.E, q.N, -1));
    p = q;
}

// Appends an arc of radius R (positive turning right) sweeping phi rad.
void Arc(TRoad& road, TPose& p, double R, double phi) {
    const double side = R > 0.0 ? 1.0 : -1.0, chord = 2.0 * std::fabs(R) * std::sin(phi / 2.0);
    const double chordAz = p.Az + side * phi / 2.0;
    const TPose q{p.Sta + std::fabs(R) * phi, p.E + chord * std::sin(chordAz), p.N + chord * std::cos(chordAz),
                  p.Az + side * phi};
    ASSERT_TRUE(road.AddCircle(p.Sta, p.E, p.N, q.Sta, q.E, q.N, R, -1));
    p = q;
}

// Reverse curves R 500 with a short straight between them, written by WriteLinear and read back
// by ReadLinear in 72 orientations: the four-decimal ends of a straight of 0.1 m turn it by up to
// 1.4e-3 rad against the arcs' tangents, which moves the road 0.14 mm over that straight.
TEST(FileDigits, ReverseCurvesWithShortStraightsWrittenAreReadAgain) {
    TTempDir dir;
    const std::string path = dir.File("reverse.rod");
    const double straights[] = {0.1, 0.25, 0.5, 1.0};
    int cases = 0, read = 0;
    for (double s : straights)
        for (int k = 0; k < 72; ++k) {
            SCOPED_TRACE("straight " + std::to_string(s) + " m, heading " + std::to_string(k * 5) + " degrees");
            ++cases;
            TRoad road;
            TPose p{1234.5678, 312345.6789, 4151234.5678, (k * 5.0 + 0.3) * Pi / 180.0};
            Straight(road, p, 120.0);
            Arc(road, p, 500.0, 0.21);
            Straight(road, p, s);
            Arc(road, p, -500.0, 0.23);
            Straight(road, p, 150.0);
            ASSERT_EQ(road.WriteLinear(path.c_str()), 1);
            TRoad again;
            std::string detail;
            if (again.ReadLinear(path.c_str(), &detail) && again.nH == 5) ++read;
            else ADD_FAILURE() << detail;
        }
    EXPECT_EQ(cases, 4 * 72);
    EXPECT_EQ(read, cases);
}

} // namespace
