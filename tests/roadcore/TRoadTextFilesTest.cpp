// The plan (".rod") and profile (".ele") text files: round trips with every element kind, the
// reading rules (comments, case, count line, discarded records, line lengths), and failures,
// which leave the road exactly as it was.

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "../platform/TempDir.h"
#include "LocaleGuard.h"
#include "RoadFileFixtures.h"
#include "RoadFiles.h"
#include "platform/win/SaveFailure.h"
#include "roadcore/TRoad.h"

using namespace roadcore;
using roadtest::Snapshot;

namespace {

// A line record of a straight from station s to e (its easting equals the station), with the
// optional factor.
std::string LineRecord(double s, double e, bool withMult = true) {
    std::ostringstream os;
    os.setf(std::ios::fixed);
    os.precision(4);
    os << "Line\r\n" << s << ",0.0000," << s << ',' << e << ",0.0000," << e << ",90.000000"; // due east
    if (withMult) os << ",1.000000";
    os << "\r\n";
    return os.str();
}

// A road of every plain kind and a concentric road, each written and read back: the same
// elements to the decimals written, the same file again.
TEST(PlanTextFile, RoundTripOfEveryKind) {
    TTempDir dir;
    TRoad plain, concentric;
    roadtest::FillRoadOfEveryKind(plain);
    roadtest::FillConcentricRoad(concentric);
    const struct {
        TRoad* Road;
        int Count;
        double Begin, End, Length;
    } cases[] = {{&plain, 7, 0, 420, 420}, {&concentric, 2, 950, 1000 + 50 * Pi, 50 + 50 * Pi}};
    for (const auto& c : cases) {
        TRoad& road = *c.Road;
        SCOPED_TRACE(road.HasCS);
        const std::string path = dir.File("every.rod");
        ASSERT_EQ(road.WriteLinear(path.c_str()), 1);

        const std::string text = tempfile::Read(path);
        EXPECT_EQ(text.rfind("Route V2.1\r\n" + std::to_string(c.Count) + "\r\n", 0), 0u);
        // Every line, the last included, ends with CR LF; no LF stands alone.
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                EXPECT_EQ(text[i - 1], '\r') << i;
            }

        TRoad back;
        ASSERT_TRUE(back.ReadLinear(path.c_str()));
        ASSERT_EQ(back.nH, c.Count);
        for (int i = 0; i < c.Count; ++i)
            roadtest::ExpectSameToWrittenPrecision(*road.HSeg[i], *back.HSeg[i]);
        EXPECT_EQ(back.HasCS, road.HasCS);
        EXPECT_TRUE(back.Valid);
        ASSERT_EQ(back.CSArcList.size(), road.HasCS ? 3u : 0u);
        for (std::size_t i = 0; i < back.CSArcList.size(); ++i)
            EXPECT_STREQ(back.CSArcList[i].Text, road.CSArcList[i].Text);
        EXPECT_EQ(back.BeginSta, c.Begin);
        EXPECT_NEAR(back.EndSta, c.End, 5e-5);
        EXPECT_NEAR(back.LengthH, c.Length, 5e-5);

        // What was read writes the same file again.
        const std::string again = dir.File("again.rod");
        ASSERT_EQ(back.WriteLinear(again.c_str()), 1);
        EXPECT_EQ(tempfile::Read(again), text);
    }
}

// Near-semicircles: a straight north from (0, 0) to (0, 100), an arc of radius R turning right by
// the sweep, a straight of 100 m on along its end tangent. The arc's centre is (R, 100) and its
// point at sweep fraction f lies at azimuth 270 deg + f sweep from it (closed form). Mended: an
// arc within about a degree of a half turn was laid as an exact semicircle, its centre at the
// chord's midpoint (R 30 turning 179.5 deg: 0.131 m off at mid-arc), and half of the plan files
// written with such arcs were refused when reopened. The road laid and the road reopened both
// hold the true arc to 0.1 mm.
TEST(PlanTextFile, NearSemicirclesAreLaidAndReopenedAsTheyAre) {
    int ran = 0;
    for (const double R : {30.0, 1950.0})
        for (const double degrees : {179.0, 179.5, 179.9, 180.5, 181.0}) {
            SCOPED_TRACE(::testing::Message() << "R " << R << ", " << degrees << " deg");
            const double sweep = degrees * Pi / 180.0;
            auto onArc = [&](double f, double& E, double& N) {
                const double a = 1.5 * Pi + f * sweep;
                E = R + R * std::sin(a);
                N = 100.0 + R * std::cos(a);
            };
            double e2, n2;
            onArc(1.0, e2, n2);
            TRoad road;
            ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
            ASSERT_TRUE(road.AddCircle(100, 0, 100, 100 + R * sweep, e2, n2, R, -1));
            const double sta2 = 100 + R * sweep;
            ASSERT_TRUE(road.AddLine(sta2, e2, n2, sta2 + 100, e2 + 100 * std::sin(sweep),
                                     n2 + 100 * std::cos(sweep), -1));
            road.CalcLength();

            TTempDir dir;
            const std::string path = dir.File("plan.rod");
            ASSERT_EQ(road.WriteLinear(path.c_str()), 1);
            TRoad back;
            std::string detail;
            ASSERT_TRUE(back.ReadLinear(path.c_str(), &detail)) << detail;
            ASSERT_EQ(back.nH, 3);
            for (TRoad* r : {&road, &back})
                for (const double f : {0.1, 0.25, 0.5, 0.75, 0.9}) {
                    double E, N, dir2, eTrue, nTrue;
                    int seg = -1;
                    ASSERT_EQ(r->CalcStaCoord(100 + f * R * sweep, E, N, dir2, seg), 1);
                    onArc(f, eTrue, nTrue);
                    EXPECT_NEAR(E, eTrue, 1e-4) << (r == &road ? "laid" : "reopened") << ", f " << f;
                    EXPECT_NEAR(N, nTrue, 1e-4) << (r == &road ? "laid" : "reopened") << ", f " << f;
                }
            ++ran;
        }
    EXPECT_EQ(ran, 10);
}

TEST(PlanTextFile, ArcLinesOnlyForAConcentricAlignment) {
    TTempDir dir;
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 10, 0, 10, -1));
    road.AddCSArcList("CS");
    ASSERT_EQ(road.WriteLinear(dir.File("a.rod").c_str()), 1);
    // A straight heading north: northing first, azimuth 0 as D.MMSS, factor 1; no arc lines.
    EXPECT_EQ(tempfile::Read(dir.File("a.rod")),
              "Route V2.1\r\n1\r\nLine\r\n0.0000,0.0000,0.0000,10.0000,10.0000,0.0000,0.000000,1.000000\r\n");
    // Reading a plan without concentric elements empties the road's arc lines.
    TRoad other;
    other.AddCSArcList("old");
    ASSERT_TRUE(other.ReadLinear(dir.File("a.rod").c_str()));
    EXPECT_TRUE(other.CSArcList.empty());
    EXPECT_FALSE(other.HasCS);
}

TEST(ProfileTextFile, RoundTrip) {
    TTempDir dir;
    TRoad road;
    // A grade line of 2.0123 % over 120.75 m (rises 2.4299 m), then a curve to -1.5432 % over
    // 80.5 m (rises (2.0123 - 1.5432) / 200 * 80.5 = 0.1888 m).
    ASSERT_TRUE(road.AddLineV(-20.5, 101.2345, 100.25, 103.6644, 2.0123));
    ASSERT_TRUE(road.AddCurveV(100.25, 103.6644, 180.75, 103.8532, 2.0123, -1.5432));
    const std::string path = dir.File("p.ele");
    ASSERT_EQ(road.WriteElevation(path.c_str()), 1);
    const std::string text = tempfile::Read(path);
    EXPECT_EQ(text, "Route V2.0\r\n2\r\nLine\r\n-20.5000,101.2345,100.2500,103.6644,2.0123\r\n"
                    "Curve\r\n100.2500,103.6644,180.7500,103.8532,2.0123,-1.5432\r\n");

    TRoad back;
    EXPECT_TRUE(back.AddLineV(0, 0, 5, 5, 100)); // replaced
    ASSERT_TRUE(back.ReadElevation(path.c_str()));
    ASSERT_EQ(back.nV, 2);
    for (int i = 0; i < 2; ++i) {
        const TVSegment& a = *road.VSeg[i];
        const TVSegment& b = *back.VSeg[i];
        EXPECT_STREQ(a.TypeName, b.TypeName);
        for (auto m : {&TVSegment::StaStart, &TVSegment::StaEnd, &TVSegment::ElevStart, &TVSegment::ElevEnd,
                       &TVSegment::GradePct, &TVSegment::Grade2Pct})
            EXPECT_NEAR(a.*m, b.*m, 0.5e-4 + 1e-9);
    }
    EXPECT_NEAR(back.LengthV, 201.25, 1e-9);
}

// A grade line states its grade twice: by its ends and by its grade, each to 4 decimals. Over
// 3 km the grade's half unit (0.00005 %) moves the far end 1.5 mm; the ends' own, 0.05 mm. The
// line read back runs through its stored ends, so the reopened profile lies where the laid one
// did, within what the stored elevations explain, at every station.
TEST(ProfileTextFile, ALongGradeLineReadBackRunsThroughItsEnds) {
    TTempDir dir;
    TRoad road;
    const double grade = 1.23456789; // % (the stored 1.2346 is 0.96 mm high after 3 km)
    ASSERT_TRUE(road.AddLineV(1000, 100, 4000, 100 + 30 * grade, grade));
    ASSERT_TRUE(road.AddCurveV(4000, 100 + 30 * grade, 4200, 100 + 30 * grade + (grade - 2.0) * 1.0, grade, -2.0));
    const std::string path = dir.File("long.ele");
    ASSERT_EQ(road.WriteElevation(path.c_str()), 1);
    TRoad back;
    ASSERT_TRUE(back.ReadElevation(path.c_str()));
    ASSERT_EQ(back.nV, 2);
    for (double sta = 1000; sta <= 4000; sta += 100)
        EXPECT_NEAR(back.CalcElev(sta), road.CalcElev(sta), 0.5e-4 + 1e-9) << sta;
    EXPECT_NEAR(back.VSeg[0]->GradePct, grade, 0.5e-4);
}

TEST(TextFiles, WrittenWithADecimalPointUnderACommaLocale) {
    TCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 10.5, 0, 10.5, -1));
    ASSERT_TRUE(road.AddLineV(0, 1.5, 10.5, 2.5, 9.5238));
    EXPECT_NE(PlanTextOf(road).find("10.5000"), std::string::npos);
    EXPECT_NE(ProfileTextOf(road).find("1.5000"), std::string::npos);
    TRoad back;
    ASSERT_TRUE(ReadPlanText(back, PlanTextOf(road)));
    EXPECT_EQ(back.HSeg[0]->StaE, 10.5);
}

TEST(PlanTextFile, ReadingRules) {
    struct TCase {
        const char* name;
        std::string text;
        int nH; // elements read; -1: the read fails
    };
    const std::string two = LineRecord(0, 10) + LineRecord(10, 20);
    const std::vector<TCase> cases = {
        {"comments and empty lines before version and count",
         "/ note\r\n\r\nRoute V2.1\r\n/ c\r\n2\r\n" + two, 2},
        {"comment lines between records",
         "Route V2.1\r\n2\r\n" + LineRecord(0, 10) + "/ x\r\n\r\n" + LineRecord(10, 20), 2},
        {"version in lower case", "route v2.1\r\n2\r\n" + two, 2},
        {"version 2.0", "Route V2.0\r\n2\r\n" + two, 2},
        {"keyword in upper case", "Route V2.1\r\n1\r\nLINE\r\n0,0,0,10,10,0,0\r\n", 1},
        {"LF line ends", "Route V2.1\n2\nLine\n0,0,0,10,10,0,0\nLine\n10,10,0,20,20,0,0\n", 2},
        {"count 3.9 reads three", "Route V2.1\r\n3.9\r\n" + two + LineRecord(20, 30), 3},
        {"count with text after the number", "Route V2.1\r\n2 elements\r\n" + two, 2},
        // No record is left out: one the road cannot take refuses the file.
        {"element of 0.0005 m",
         "Route V2.1\r\n3\r\n" + LineRecord(0, 10) + LineRecord(10, 10.0005) + LineRecord(10.0005, 20), -1},
        {"element starting where another starts",
         "Route V2.1\r\n3\r\n" + LineRecord(0, 10) + LineRecord(0.0005, 15) + LineRecord(10, 20), -1},
        {"records without the factor",
         "Route V2.1\r\n2\r\n" + LineRecord(0, 10, false) + LineRecord(10, 20, false), 2},
        // Every record line holds exactly its kind's fields, each a whole number text.
        {"junk after a record on its line", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10,10,0,0,1.0 junk\r\n", -1},
        {"a field too many", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10,10,0,0,1.0,1.0\r\n", -1},
        {"two fields merged by a lost comma", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10.010.0,0,0,1.0\r\n", -1},
        {"a letter inside a number", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10.0p0,10,0,0\r\n", -1},
        {"an empty field", "Route V2.1\r\n1\r\nLine\r\n0,0,,10,10,0,0\r\n", -1},
        {"blanks around the fields", "Route V2.1\r\n1\r\nLine\r\n0, 0,0,10,10,0,0 \r\n", 1},
        // Well formed but at odds with itself or its neighbour: the element check refuses it.
        {"a point for a comma, shifting the fields",
         "Route V2.1\r\n1\r\nLine\r\n0,0,0.10,10,0,0,1.0\r\n", -1},
        {"a field dropped, shifting the fields", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10,0,0,1.0\r\n", -1},
        {"a station factor that the stations do not have",
         "Route V2.1\r\n1\r\nLine\r\n0,0,0,10,10,0,0,1.500000\r\n", -1},
        {"a clothoid end 5 cm off its parameters",
         "Route V2.1\r\n1\r\nClothoid\r\n0,0,0,50,49.9719,2.0810,0.000000,200,0,0,100,1,1.000000\r\n", -1},
        // A straight north whose end lies east of it: the stated azimuth reaches 5 cm (refused)
        // or 5 mm (read) beside its end.
        {"a straight 5 cm off its azimuth", "Route V2.1\r\n1\r\nLine\r\n0,0,0,100,100,0.05,0.000000,1.000000\r\n", -1},
        {"a straight 5 mm off its azimuth", "Route V2.1\r\n1\r\nLine\r\n0,0,0,100,100,0.005,0.000000,1.000000\r\n", 1},
        {"a gap of 5 cm between two records", "Route V2.1\r\n2\r\n" + LineRecord(0, 10) + LineRecord(10.05, 20), -1},
        {"a transition kind that is no whole number",
         "Route V2.1\r\n1\r\nClothoid\r\n0,0,0,50,49.9219,2.0810,0.000000,200,0,0,100,1.5,1.000000\r\n", -1},
        {"the subway record's second line missing a field",
         "Route V2.1\r\n1\r\nClothoidSub\r\n0,0,0,50,50,2.091,0.000000,200,0,0,100,1\r\n"
         "1.000000,0.00000000,1.00000000,50\r\n",
         -1},
        // The count line gives the number of records: one beyond it is a damaged file.
        {"a record beyond the count", "Route V2.1\r\n1\r\n" + two, -1},
        {"comments after the last record", "Route V2.1\r\n2\r\n" + two + "/ end\r\n\r\n", 2},
        // The file ends with its last line's line end: without it the last line may be cut.
        {"the last record without its line end", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10,10,0,0,1.00", -1},
        // A long comment line is cut, its rest skipped: the text beyond 255 characters never
        // becomes a line (here a keyword) of its own.
        {"long comment line", "Route V2.1\r\n1\r\n/" + std::string(254, 'x') + "Line\r\n" + LineRecord(0, 10),
         1},
        {"Route V2.2 is no plan version", "Route V2.2\r\n2\r\n" + two, -1},
        {"version with a trailing blank", "Route V2.1 \r\n2\r\n" + two, -1},
        {"count 0", "Route V2.1\r\n0\r\n", -1},
        {"count that is no number", "Route V2.1\r\nmany\r\n" + two, -1},
        {"negative count", "Route V2.1\r\n-2\r\n" + two, -1},
        {"count larger than the records", "Route V2.1\r\n3\r\n" + two, -1},
        {"unknown keyword",
         "Route V2.1\r\n3\r\n" + two + "Spiral\r\n0,0,0,10,10,0,0\r\n" + LineRecord(30, 40), -1},
        {"keyword with a trailing blank", "Route V2.1\r\n1\r\nLine \r\n0,0,0,10,10,0,0\r\n", -1},
        {"malformed number", "Route V2.1\r\n1\r\nLine\r\n0,0,x,10,10,0,0\r\n", -1},
        {"record cut short at the end", "Route V2.1\r\n1\r\nLine\r\n0,0,0,10\r\n", -1},
        {"number out of range", "Route V2.1\r\n1\r\nLine\r\n0,0,0,1e999,10,0,0\r\n", -1},
        {"every record left out", "Route V2.1\r\n1\r\n" + LineRecord(5, 5.0002), -1},
        // A station factor is a ratio near 1; one that is not is a damaged record.
        {"negative station factor", "Route V2.1\r\n1\r\nLine\r\n0,0,0,100,100,0,0,-1.000000\r\n", -1},
        {"tiny station factor", "Route V2.1\r\n1\r\nLine\r\n0,0,0,100,100,0,0,1e-300\r\n", -1},
        {"huge station factor", "Route V2.1\r\n1\r\nLine\r\n0,0,0,100,100,0,0,1e300\r\n", -1},
        {"station factor 2.5 on a transition",
         "Route V2.1\r\n1\r\nClothoid\r\n0,0,0,50,49.9219,2.0810,0.000000,200,0,0,100,1,2.500000\r\n", -1},
        {"station factor 0.4 on a subway transition",
         "Route V2.1\r\n1\r\nClothoidSub\r\n0,0,0,50,50,2.091,0.000000,200,0,0,100,1\r\n"
         "0.400000,0.00000000,1.00000000,50,0\r\n",
         -1},
        // An egg-shaped part's R is its sharper radius and R2 the flatter one, turning alike.
        {"egg-shaped part with its radii in order",
         "Route V2.1\r\n1\r\nClothoidPart\r\n0,0,0,100,85.2252,40.2433,0.000000,50,300,0,0,77.4597,1\r\n", 1},
        {"egg-shaped part whose R is flatter than R2",
         "Route V2.1\r\n1\r\nClothoidPart\r\n0,0,0,100,85.2252,40.2433,0.000000,300,50,0,0,77.4597,1\r\n",
         -1},
        {"egg-shaped part whose radii turn opposite ways",
         "Route V2.1\r\n1\r\nClothoidPart\r\n0,0,0,100,85.2252,40.2433,0.000000,50,-300,0,0,77.4597,1\r\n",
         -1},
        {"empty file", "", -1},
        {"version only", "Route V2.1\r\n", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The road holds a plan, a profile and arc lines beforehand.
        TRoad road;
        ASSERT_TRUE(road.AddLine(500, 0, 500, 600, 0, 600, -1));
        ASSERT_TRUE(road.AddLineV(0, 1, 10, 2, 10));
        road.AddCSArcList("kept");
        road.CalcLength();
        const std::string before = Snapshot(road);
        const bool ok = ReadPlanText(road, c.text);
        if (c.nH < 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Snapshot(road), before); // all or nothing
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(road.nH, c.nH);
            EXPECT_EQ(road.nV, 1); // the profile is not the plan reader's
            EXPECT_TRUE(road.CSArcList.empty());
            for (const THSegment* s : road.HSeg)
                EXPECT_EQ(s->IOStaMult, 1.0);
        }
    }
}

TEST(PlanTextFile, ConcentricArcTail) {
    // The tail runs to the end of the file, empty lines and comment lines included; a line
    // longer than 255 characters is cut.
    TRoad road;
    roadtest::FillConcentricRoad(road);
    std::string text = PlanTextOf(road);
    text += "\r\n/ not a comment here\r\n" + std::string(300, 'A') + "\r\nlast\r\n";
    TRoad back;
    ASSERT_TRUE(ReadPlanText(back, text));
    ASSERT_EQ(back.CSArcList.size(), 3u + 4u);
    EXPECT_STREQ(back.CSArcList[3].Text, "");
    EXPECT_STREQ(back.CSArcList[4].Text, "/ not a comment here");
    EXPECT_EQ(std::string(back.CSArcList[5].Text), std::string(255, 'A'));
    EXPECT_STREQ(back.CSArcList[6].Text, "last");

    // Cut inside its last arc line (the line end missing): refused, the road unchanged. Another
    // element's record among the arc lines is one beyond the count.
    const std::string before = Snapshot(back);
    EXPECT_FALSE(ReadPlanText(back, text.substr(0, text.size() - 3)));
    // Cut just before its "CS" line, after a whole last record: a concentric plan without its
    // reference block is refused, naming the block.
    std::string detail;
    EXPECT_FALSE(ReadPlanText(back, text.substr(0, text.find("\r\nCS\r\n") + 2), &detail));
    EXPECT_EQ(detail, "동심원 기준선: \"CS\" 로 시작하는 기준선 블록이 없습니다 (잘린 파일일 수 있습니다)");
    EXPECT_FALSE(ReadPlanText(back, text + "LineCS\r\n0,0,0,10,10,0,1.000000\r\n1,2,3,4,5,6,7,8,9\r\n"));
    EXPECT_EQ(Snapshot(back), before);
}

// A concentric plan file as written, cut after every byte: each cut is refused with the reason,
// the road unchanged (the file ends with its arc block, whose last line end shows it whole).
TEST(PlanTextFile, EveryCutOfAConcentricPlanIsRefused) {
    TRoad road;
    roadtest::FillConcentricRoad(road);
    TTempDir dir;
    const std::string whole = dir.File("whole.rod"), cut = dir.File("cut.rod");
    ASSERT_EQ(road.WriteLinear(whole.c_str()), 1);
    const std::string text = tempfile::Read(whole);
    TRoad back;
    ASSERT_TRUE(back.ReadLinear(whole.c_str()));
    const std::string before = Snapshot(back);
    std::size_t refused = 0;
    for (std::size_t n = 0; n < text.size(); ++n) {
        SCOPED_TRACE(n);
        tempfile::Write(cut, text.substr(0, n));
        std::string detail;
        if (!back.ReadLinear(cut.c_str(), &detail)) ++refused;
        EXPECT_EQ(Snapshot(back), before);
    }
    EXPECT_EQ(refused, text.size());
}

TEST(ProfileTextFile, ReadingRules) {
    struct TCase {
        const char* name;
        std::string text;
        int nV;
    };
    const std::string line = "Line\r\n0.0000,10.0000,100.0000,12.0000,2.0000\r\n";
    const std::string curve = "Curve\r\n100.0000,12.0000,160.0000,12.0000,2.0000,-2.0000\r\n";
    const std::vector<TCase> cases = {
        {"V2.0", "Route V2.0\r\n2\r\n" + line + curve, 2},
        {"V2.1", "Route V2.1\r\n2\r\n" + line + curve, 2},
        {"V2.2 and comments", "/c\r\n\r\nroute v2.2\r\n/c\r\n2\r\n" + line + "/c\r\n" + curve, 2},
        {"count 0 gives an empty profile", "Route V2.0\r\n0\r\n", 0},
        {"short element refused", "Route V2.0\r\n2\r\n" + line + "Line\r\n5,1,5.0009,1,0\r\n", -1},
        {"long comment line is cut, not split",
         "Route V2.0\r\n1\r\n/" + std::string(126, 'x') + "Curve\r\n" + line, 1},
        {"V2.3", "Route V2.3\r\n2\r\n" + line + curve, -1},
        {"unknown keyword", "Route V2.0\r\n2\r\n" + line + "Parabola\r\n1,2,3,4,5\r\n", -1},
        {"count larger than the records", "Route V2.0\r\n3\r\n" + line + curve, -1},
        {"malformed number", "Route V2.0\r\n1\r\nLine\r\n0,1,?,2,3\r\n", -1},
        {"a field too many", "Route V2.0\r\n1\r\nLine\r\n0,10,100,12,2,0\r\n", -1},
        {"a field missing", "Route V2.0\r\n1\r\nCurve\r\n0,10,100,12,2\r\n", -1},
        {"two fields merged", "Route V2.0\r\n1\r\nLine\r\n0,10,100.012,2\r\n", -1},
        {"a letter inside a number", "Route V2.0\r\n1\r\nLine\r\n0,10,100,1p2,2\r\n", -1},
        {"a record beyond the count", "Route V2.0\r\n1\r\n" + line + curve, -1},
        {"the last record without its line end", "Route V2.0\r\n1\r\nLine\r\n0,10,100,12,2", -1},
        {"negative count", "Route V2.0\r\n-1\r\n", -1},
        {"empty file", "", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRoad road;
        ASSERT_TRUE(road.AddLineV(500, 1, 600, 2, 1));
        ASSERT_TRUE(road.AddLine(0, 0, 0, 10, 0, 10, -1));
        road.CalcLength();
        const std::string before = Snapshot(road);
        const bool ok = ReadProfileText(road, c.text);
        if (c.nV < 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Snapshot(road), before);
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(road.nV, c.nV);
            EXPECT_EQ(road.nH, 1);
        }
    }
}

TEST(TextFiles, WritersReportWhatHappened) {
    TTempDir dir;
    TRoad empty;
    // Nothing to write: 0, and no file.
    EXPECT_EQ(empty.WriteLinear(dir.File("e.rod").c_str()), 0);
    EXPECT_EQ(empty.WriteElevation(dir.File("e.ele").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("e.rod")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("e.ele")));

    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 10, 0, 10, -1));
    ASSERT_TRUE(road.AddLineV(0, 1, 10, 2, 10));
    // A folder that does not exist: 0.
    EXPECT_EQ(road.WriteLinear(dir.File("none/a.rod").c_str()), 0);
    EXPECT_EQ(road.WriteElevation(dir.File("none/a.ele").c_str()), 0);
    // A target that cannot be replaced (a folder of that name): 0, and it stays.
    std::filesystem::create_directory(dir.File("taken.rod"));
    EXPECT_EQ(road.WriteLinear(dir.File("taken.rod").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.rod")));
    // Replacing an existing file.
    tempfile::Write(dir.File("old.ele"), "old");
    EXPECT_EQ(road.WriteElevation(dir.File("old.ele").c_str()), 1);
    EXPECT_EQ(tempfile::Read(dir.File("old.ele")).rfind("Route V2.0\r\n1\r\n", 0), 0u);
    EXPECT_EQ(road.WriteLinear(nullptr), 0);

    // A concentric plan without its reference lines would read back as a cut one: not written.
    TRoad concentric;
    roadtest::FillConcentricRoad(concentric);
    concentric.ClearCSArcList();
    EXPECT_EQ(concentric.WriteLinear(dir.File("cs.rod").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("cs.rod")));
}

TEST(TextFiles, ReadersOfMissingFiles) {
    TTempDir dir;
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 10, 0, 10, -1));
    EXPECT_FALSE(road.ReadLinear(dir.File("missing.rod").c_str()));
    EXPECT_FALSE(road.ReadElevation(dir.File("missing.ele").c_str()));
    EXPECT_FALSE(road.ReadLinear(nullptr));
    EXPECT_EQ(road.nH, 1);
}

// A save never writes what its open refuses. A road built through the adders, which take a
// second straight 5 cm beside the first one's end and a grade line 0.5 m above the one before
// it, is not written: no file where there was none, the old file and its backup byte for byte
// where there were, and the refusal names the element. The same road without the gap is written.
TEST(TextFiles, ASaveNeverWritesWhatItsOpenRefuses) {
    TTempDir dir;
    for (const bool gap : {true, false}) {
        SCOPED_TRACE(gap ? "gap" : "no gap");
        const double off = gap ? 0.05 : 0.0, rise = gap ? 0.5 : 0.0;
        TRoad road;
        ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 100, 0, -1));
        ASSERT_TRUE(road.AddLine(100, 100, off, 200, 200, off, -1));
        ASSERT_TRUE(road.AddLineV(0, 100, 100, 101, 1.0));
        ASSERT_TRUE(road.AddLineV(100, 101 + rise, 200, 102 + rise, 1.0));
        road.CalcLength();
        EXPECT_EQ(road.PlanFileRefusal().empty(), !gap) << road.PlanFileRefusal();
        EXPECT_EQ(road.ProfileFileRefusal().empty(), !gap) << road.ProfileFileRefusal();

        const struct {
            const char* Name;
            std::function<int(const char*, platform::TSaveResult*)> Write;
            const char* Named;
        } files[] = {
            {"plan.rod", [&](const char* p, platform::TSaveResult* r) { return road.WriteLinear(p, r); }, "평면 선형 2 번째 요소"},
            {"profile.ele", [&](const char* p, platform::TSaveResult* r) { return road.WriteElevation(p, r); }, "종단 선형 2 번째 요소"},
        };
        for (const auto& f : files) {
            SCOPED_TRACE(f.Name);
            const std::string fresh = dir.File(std::string("new-") + f.Name), old = dir.File(f.Name);
            const std::string bak = old.substr(0, old.rfind('.')) + ".bak";
            tempfile::Write(old, "old\r\n");
            tempfile::Write(bak, "older\r\n");
            platform::TSaveResult result;
            EXPECT_EQ(f.Write(fresh.c_str(), &result), gap ? 0 : 1);
            EXPECT_EQ(std::filesystem::exists(fresh), !gap);
            EXPECT_EQ(f.Write(old.c_str(), &result), gap ? 0 : 1);
            EXPECT_EQ(result.Cause, gap ? platform::TSaveCause::Content : platform::TSaveCause::None);
            EXPECT_EQ(result.Text.find(f.Named) != std::string::npos, gap) << result.Text;
            if (gap) {
                EXPECT_EQ(tempfile::Read(old), "old\r\n");
                EXPECT_EQ(tempfile::Read(bak), "older\r\n");
            }
        }
    }
}

} // namespace
