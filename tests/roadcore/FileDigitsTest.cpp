// An open judges what a file stores as a table judges what was typed: every value known to half a
// unit of the decimals the file writes, a turn at a curve measured by how far it moves the road
// over the shorter element. Whatever the library writes of an exact road, it reads again.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "../platform/TempDir.h"
#include "RoadFiles.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/ProjectFile.h"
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
    const TPose q{p.Sta + std::fabs(R) * phi, p.E + chord * std::sin(chordAz),
                  p.N + chord * std::cos(chordAz), p.Az + side * phi};
    ASSERT_TRUE(road.AddCircle(p.Sta, p.E, p.N, q.Sta, q.E, q.N, R, -1));
    p = q;
}

// Reverse curves R 500 with a short straight between them, written by WriteLinear and read back
// by ReadLinear in 72 orientations: the four-decimal ends of a straight of 0.1 m turn it by up to
// 1.4e-3 rad against the arcs' tangents, which moves the road 0.14 mm over that straight.
TEST(FileDigits, ReverseCurvesWithShortStraightsWrittenAreReadAgain) {
    TTempDir dir;
    const std::string path = dir.File("reverse.rod");
    const double straights[] = {0.1, 0.5, 1.0};
    int cases = 0, read = 0;
    for (double s : straights)
        for (int k = 0; k < 72; ++k) {
            SCOPED_TRACE("straight " + std::to_string(s) + " m, heading " + std::to_string(k * 5) +
                         " degrees");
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
            if (again.ReadLinear(path.c_str(), &detail) && again.nH == 5)
                ++read;
            else
                ADD_FAILURE() << detail;
        }
    EXPECT_EQ(cases, 3 * 72);
    EXPECT_EQ(read, cases);
}

// A profile read from a text file whose grades a report printed to two decimals (known to
// 0.005 %), grade lines up to 3 km: its grade disagrees with its end elevations by up to 15 cm,
// which the grade's digits explain. Saved as a project and opened again, it is the same road.
TEST(FileDigits, AProfileWithGradesToTwoDecimalsReopensFromTheProjectFile) {
    const double lengths[] = {300.0, 1000.0, 3000.0};
    int cases = 0, read = 0;
    for (double L : lengths)
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE("grade line " + std::to_string(L) + " m, case " + std::to_string(k));
            ++cases;
            const double rise = 0.4567 * (k + 1) * L / 1000.0 - 0.00049 * L; // m
            const double ends = 100.0 * rise / L;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", ends); // as printed, and read back
            const double printed = std::strtod(text, nullptr);
            TRoad road;
            ASSERT_TRUE(road.AddLineV(1000.0, 52.317, 1000.0 + L,
                                      std::round((52.317 + rise) * 1000.0) / 1000.0, printed));
            projectfile::TProject project;
            projectfile::ProjectFromRoad(&road, project);
            const std::string bytes = projectfile::EncodeProject(project);
            TRoad again;
            std::string detail;
            if (ReadProjectData(again, bytes, 1, &detail) && again.nV == 1)
                ++read;
            else
                ADD_FAILURE() << detail;
        }
    EXPECT_EQ(cases, 30);
    EXPECT_EQ(read, cases);
}

// A value stored as a double is known to half a unit of the last decimal of its shortest text.
TEST(FileDigits, AStoredValueIsKnownToItsShortestText) {
    const struct {
        double Value, Floor, Half;
    } cases[] = {
        {551592.2, 0.0, 0.05}, {1234.5678, 0.0, 0.00005}, {551592.27, 0.0, 0.005},
        {300.0, 0.0, 0.0},     {300.0, 5e-5, 5e-5},       {1.5e-5, 0.0, 5e-7},
        {1.5e20, 5e-5, 5e18},  {-0.45, 0.0, 0.005},       {0.1 + 0.2, 0.0, 5e-18},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(StoredHalfUnit(c.Value, c.Floor), c.Half, c.Half * 1e-9) << c.Value;
}

} // namespace
