// The road's reader of the project file, on fixtures laid out byte by byte from the file's
// layout (little-endian, packed): which parts each selector applies, how the stored members reach
// the adders (points northing first in the file, easting first in the adders), and files that
// are cut, malformed or refused, which change nothing.

#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "../platform/TempDir.h"
#include "RoadFileFixtures.h"
#include "RoadFiles.h"
#include "roadcore/Constants.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

using namespace roadcore;
using roadtest::Snapshot;
using roadtest::TBytes;

namespace {

// The circle of the fixture: from (E 1100, N 2000) heading east, turning right with radius 300
// over 100 m, so its centre is (E 1100, N 1700) and it turns 1/3 rad.
const double CircleEndE = 1100 + 300 * std::sin(1.0 / 3.0);
const double CircleEndN = 1700 + 300 * std::cos(1.0 / 3.0);

// Records of every plan kind, numbered as the file numbers them, or of the line and the circle
// alone (which agree with themselves and join; the others are each laid on their own).
// Stored azimuths of lines and circles, the circle's TransType and every factor (7.7) are
// values the reader must not pass on.
void PlanBlock(TBytes& b, bool everyKind) {
    const roadtest::TCSRef r;
    b.I32(everyKind ? 11 : 2);
    // 1 line: StaS, X1 (N), Y1 (E), StaE, X2, Y2, Azimuth, factor. The stored azimuth is the
    // chord's but for 1e-6 rad (0.1 mm at the end), so the road's own can be told from it.
    b.I32(1).F64s({0, 2000, 1000, 100, 2000, 1100, Pi / 2 + 1e-6, 7.7});
    // 2 circle: + Radius, TransType. Its stored azimuth is its chord's (half its turn right of
    // east) but for 1e-6 rad, as the line's.
    b.I32(2).F64s({100, 2000, 1100, 200, CircleEndN, CircleEndE, Pi / 2 + 1.0 / 6.0 + 1e-6, 300}).I32(5).F64(7.7);
    if (!everyKind) return;
    // 3 clothoid, 4 cubic, 6 sine: + Radius, TransType, ParamA. A^2/|R| = 22500/250 = 90 m.
    b.I32(3).F64s({200, 1900, 1200, 290, 1890, 1280, 0.5, -250}).I32(1).F64s({150, 7.7});
    b.I32(4).F64s({300, 1800, 1300, 360, 1790, 1360, 1.1, 300}).I32(0).F64s({60.125, 7.7});
    // 5 clothoid part: + Radius, TransType, ParamA, Radius2.
    b.I32(5).F64s({400, 1700, 1400, 460, 1690, 1460, 2.2, 200}).I32(1).F64s({150, 400, 7.7});
    b.I32(6).F64s({500, 1600, 1500, 560, 1590, 1560, 3.3, -350}).I32(0).F64s({70, 7.7});
    // 7 subway: + Radius, TransType, ParamA, SubSta, SubDirE, SubDirN, SubRadius.
    b.I32(7).F64s({600, 1500, 1600, 660, 1490, 1660, 4.4, 500}).I32(1).F64s({90, 620.5, 0.6, 0.8, 1500, 7.7});
    // The nine concentric values in member order: RadiusCS, XBC, YBC, XEC, YEC, YIP, XIP, StaBC, StaEC.
    auto ref = [&] { b.F64s({r.RadiusCS, r.NBC, r.EBC, r.NEC, r.EEC, r.EIP, r.NIP, r.StaBC, r.StaEC}); };
    // 8 CubicCS, 9 ClothoidCS: + Radius, TransType, ParamA, reference.
    b.I32(8).F64s({700, 2000, 1000, 760, 1998.5, 1060, 1.5707963267948966, 400}).I32(1).F64(60);
    ref();
    b.F64(7.7);
    b.I32(9).F64s({800, 2000, 1000, 860, 1998.5, 1060, 0.25, -420.5}).I32(0).F64(180.25);
    ref();
    b.F64(7.7);
    // 10 LineCS: reference only. 11 CircleCS: + Radius, TransType, reference.
    b.I32(10).F64s({900, 2000, 1000, 960, 1998.5, 1060, 9.9});
    ref();
    b.F64(7.7);
    b.I32(11).F64s({1000, 2000, 1000, 1060, 1998.5, 1060, 9.9, 380.75}).I32(3);
    ref();
    b.F64(7.7);
}

// The whole fixture file: every block, with the IP table of the cubic-parabola type (C = 5).
std::string Fixture(const std::string& tag = "V1.0", bool everyKind = false) {
    TBytes b;
    b.Text(tag, 20);
    PlanBlock(b, everyKind);
    // Arc lines: one short, one filling its 256 bytes without a NUL.
    b.I32(2).Text("CS", 256).Text(std::string(256, 'B'), 256);
    // Profile: a grade line and a curve.
    b.I32(2);
    b.I32(1).F64s({0, 100, 300, 106, 2, 0});
    b.I32(2).F64s({300, 106, 500, 106, 2, -2});
    // IP table: 2 rows, type 1, start station 12.5, 5 columns; a row is a name and 4 values,
    // one of them empty (NoValue).
    b.I32(2).I32(1).F64(12.5).I32(5);
    b.Text("BP", 50).F64s({1000, 2000, NoValue, NoValue});
    b.Text("EP", 50).F64s({1500, 2100, 0, 0});
    // VIP table: one row.
    b.I32(1).Text("VIP1", 50).F64s({0, 100, 0});
    // Margin, total, left sections (2), right sections (1).
    b.F64(1.5).I32(3);
    b.I32(2);
    b.F64(0).I32(2).F64s({3.5, 0, -2, 2.0, 0.15, -4});
    b.F64(100).I32(1).F64s({4.0, 0, -2.5});
    b.I32(1);
    b.F64(0).I32(1).F64s({3.0, 0, -2});
    return b.Data();
}

// A road with something in every part, for showing what a read keeps.
void FillOldRoad(TRoad& road) {
    ASSERT_TRUE(road.AddLine(5000, 0, 5000, 5100, 0, 5100, -1));
    ASSERT_TRUE(road.AddLineV(5000, 1, 5100, 2, 1));
    ASSERT_TRUE(road.AddXSlope(5000, 1, true));
    ASSERT_TRUE(road.AddXSlopeDist(5000, 0, -3, 7, 0, true));
    road.AddCSArcList("old");
    road.XSlopeMargin = 0.25;
    road.CalcLength();
}

void ExpectFixturePlan(const TRoad& road, bool everyKind = false) {
    const int count = everyKind ? 11 : 2;
    ASSERT_EQ(road.nH, count);
    const char* kinds[] = {"Line",        "Circle",  "Clothoid",   "Cubic",  "ClothoidPart", "Sine",
                           "ClothoidSub", "CubicCS", "ClothoidCS", "LineCS", "CircleCS"};
    for (int i = 0; i < count; ++i)
        EXPECT_STREQ(road.HSeg[i]->TypeName, kinds[i]) << i;
    const THSegment& line = *road.HSeg[0];
    EXPECT_EQ(line.Y1, 1000.0); // easting
    EXPECT_EQ(line.X1, 2000.0); // northing
    EXPECT_EQ(line.Y2, 1100.0);
    EXPECT_NEAR(line.Azimuth, Pi / 2, 1e-12); // the chord's, not the stored one
    EXPECT_NEAR(line.IOStaMult, 1.0, 1e-12);  // recomputed, not the stored 7.7
    const THSegment& circle = *road.HSeg[1];
    EXPECT_EQ(circle.Radius, 300.0);
    EXPECT_EQ(circle.TransType, 0); // the stored 5 is not passed on
    EXPECT_NEAR(circle.IOStaMult, 1.0, 1e-9);
    EXPECT_NEAR(circle.Xc, 1700, 1e-6);
    EXPECT_NEAR(circle.Yc, 1100, 1e-6);
    ASSERT_EQ(road.CSArcList.size(), 2u);
    EXPECT_STREQ(road.CSArcList[0].Text, "CS");
    EXPECT_EQ(std::string(road.CSArcList[1].Text), std::string(256, 'B'));
    if (!everyKind) return;
    const THSegment& clothoid = *road.HSeg[2];
    EXPECT_EQ(clothoid.Radius, -250.0);
    EXPECT_EQ(clothoid.ParamA, 150.0);
    EXPECT_EQ(clothoid.Azimuth, 0.5);
    EXPECT_EQ(clothoid.TransType, 1);
    EXPECT_NEAR(clothoid.IOStaMult, 1.0, 1e-12); // 90 m of stations over A^2/|R| = 90 m
    EXPECT_EQ(road.HSeg[3]->ParamA, 60.125);
    EXPECT_EQ(road.HSeg[3]->TransType, 0);
    EXPECT_EQ(road.HSeg[4]->Radius2, 400.0);
    EXPECT_EQ(road.HSeg[4]->Radius, 200.0);
    const THSegment& sub = *road.HSeg[6];
    EXPECT_EQ(sub.SubSta, 620.5);
    EXPECT_EQ(sub.SubDirE, 0.6);
    EXPECT_EQ(sub.SubDirN, 0.8);
    EXPECT_EQ(sub.SubRadius, 1500.0);
    EXPECT_EQ(sub.IOStaMult, 1.0);
    const roadtest::TCSRef r;
    for (int i = 7; i < 11; ++i) {
        const THSegment& cs = *road.HSeg[i];
        SCOPED_TRACE(cs.TypeName);
        EXPECT_EQ(cs.RadiusCS, r.RadiusCS);
        EXPECT_EQ(cs.XBC, r.NBC);
        EXPECT_EQ(cs.YBC, r.EBC);
        EXPECT_EQ(cs.XEC, r.NEC);
        EXPECT_EQ(cs.YEC, r.EEC);
        EXPECT_EQ(cs.XIP, r.NIP);
        EXPECT_EQ(cs.YIP, r.EIP);
        EXPECT_EQ(cs.StaBC, r.StaBC);
        EXPECT_EQ(cs.StaEC, r.StaEC);
        EXPECT_NE(cs.IOStaMult, 7.7);
    }
    EXPECT_EQ(road.HSeg[7]->ParamA, 60.0);
    EXPECT_EQ(road.HSeg[8]->Radius, -420.5);
    EXPECT_EQ(road.HSeg[10]->Radius, 380.75);
    EXPECT_EQ(road.HSeg[10]->TransType, 0);
    EXPECT_TRUE(road.HasCS);
    EXPECT_TRUE(road.Valid);
}

void ExpectFixtureProfile(const TRoad& road) {
    ASSERT_EQ(road.nV, 2);
    EXPECT_STREQ(road.VSeg[0]->TypeName, "Line");
    EXPECT_EQ(road.VSeg[0]->GradePct, 2.0);
    EXPECT_STREQ(road.VSeg[1]->TypeName, "Curve");
    EXPECT_EQ(road.VSeg[1]->StaEnd, 500.0);
    EXPECT_EQ(road.VSeg[1]->Grade2Pct, -2.0);
}

void ExpectFixtureSlopes(const TRoad& road) {
    EXPECT_EQ(road.XSlopeMargin, 1.5);
    ASSERT_EQ(road.nXL, 2);
    ASSERT_EQ(road.nXR, 1);
    const CXSlopeSeg& s = *road.XSlopeL[0];
    ASSERT_EQ(s.Count, 2);
    EXPECT_EQ(s.Width[1], 2.0);
    EXPECT_EQ(s.Step[1], 0.15);
    EXPECT_EQ(s.SlopePct[1], -4.0);
    EXPECT_EQ(road.XSlopeL[1]->Sta, 100.0);
    EXPECT_EQ(road.XSlopeR[0]->Width[0], 3.0);
}

// Every record kind goes to its adder with its values in the adder's order. The records of the
// fixture do not agree with themselves or join (each is laid on its own here), so the reader
// refuses the file they make.
TEST(ProjectFileReader, EveryRecordKindGoesToItsAdder) {
    projectfile::TProject file;
    ASSERT_EQ(projectfile::DecodeProject(Fixture("V1.0", true), file), projectfile::TDecodeResult::Ok);
    TRoad road;
    for (const projectfile::THRecord& h : file.Plan)
        ASSERT_TRUE(projectfile::AddPlanRecord(road, h)) << h.Kind;
    for (const std::string& line : file.ArcLines)
        road.AddCSArcList(line.c_str());
    ExpectFixturePlan(road, true);

    TRoad old;
    FillOldRoad(old);
    const std::string before = Snapshot(old);
    EXPECT_FALSE(ReadProjectData(old, Fixture("V1.0", true), -1));
    EXPECT_EQ(Snapshot(old), before);
}

TEST(ProjectFileReader, EverythingWithPartMinusOne) {
    TRoad road;
    FillOldRoad(road);
    ASSERT_TRUE(ReadProjectData(road, Fixture(), -1));
    ExpectFixturePlan(road);
    ExpectFixtureProfile(road);
    ExpectFixtureSlopes(road);
    // The lengths were recomputed.
    EXPECT_EQ(road.BeginSta, 0.0);
    EXPECT_EQ(road.EndSta, 200.0);
    EXPECT_NEAR(road.LengthV, 500.0, 1e-12);
}

TEST(ProjectFileReader, EachPartAlone) {
    const std::string file = Fixture();
    {
        SCOPED_TRACE("part 0: the plan and its arc lines");
        TRoad road;
        FillOldRoad(road);
        ASSERT_TRUE(ReadProjectData(road, file, 0));
        ExpectFixturePlan(road);
        EXPECT_EQ(road.nV, 1);
        EXPECT_EQ(road.nXL, 1);
        EXPECT_EQ(road.XSlopeMargin, 0.25);
        EXPECT_EQ(road.EndSta, 200.0);
    }
    {
        SCOPED_TRACE("part 1: the profile; plan, arc lines and margin stay");
        TRoad road;
        FillOldRoad(road);
        road.LengthH = -1; // shows that the lengths are recomputed
        ASSERT_TRUE(ReadProjectData(road, file, 1));
        ExpectFixtureProfile(road);
        EXPECT_EQ(road.nH, 1);
        ASSERT_EQ(road.CSArcList.size(), 1u);
        EXPECT_STREQ(road.CSArcList[0].Text, "old");
        EXPECT_EQ(road.XSlopeMargin, 0.25);
        EXPECT_EQ(road.nXL, 1);
        EXPECT_EQ(road.LengthH, 100.0);
    }
    {
        SCOPED_TRACE("part 10: margin and cross slopes");
        TRoad road;
        FillOldRoad(road);
        road.LengthV = -1; // not recomputed for the cross slopes
        ASSERT_TRUE(ReadProjectData(road, file, 10));
        ExpectFixtureSlopes(road);
        EXPECT_EQ(road.nH, 1);
        EXPECT_EQ(road.nV, 1);
        EXPECT_EQ(road.LengthV, -1.0);
    }
    for (int part : {5, 21, 22, 2}) {
        SCOPED_TRACE(part);
        TRoad road;
        FillOldRoad(road);
        const std::string before = Snapshot(road);
        EXPECT_TRUE(ReadProjectData(road, file, part));
        EXPECT_EQ(Snapshot(road), before);
    }
}

TEST(ProjectFileReader, TagAndEmptyBlocks) {
    {
        // The tag compares without regard to case; the bytes after its NUL carry nothing.
        TBytes b;
        b.Text(std::string("v1.0\0junk", 9), 20)
            .I32(0)
            .I32(0)
            .I32(0)
            .I32(0)
            .I32(0)
            .F64(1.0)
            .I32(0)
            .I32(0)
            .I32(0);
        TRoad road;
        FillOldRoad(road);
        ASSERT_TRUE(ReadProjectData(road, b.Data(), -1));
        // An empty plan is taken: the road's plan and arc lines are replaced by none.
        EXPECT_EQ(road.nH, 0);
        EXPECT_TRUE(road.CSArcList.empty());
        EXPECT_EQ(road.nV, 0);
        EXPECT_EQ(road.nXL + road.nXR, 0);
        EXPECT_EQ(road.XSlopeMargin, 1.0);
    }
    for (const std::string& tag :
         {std::string("V1.1"), std::string("V1.0 "), std::string(20, 'V'), std::string()}) {
        SCOPED_TRACE(tag);
        TRoad road;
        FillOldRoad(road);
        const std::string before = Snapshot(road);
        EXPECT_FALSE(ReadProjectData(road, Fixture(tag), -1));
        EXPECT_EQ(Snapshot(road), before);
    }
}

TEST(ProjectFileReader, CutOrMalformedFilesChangeNothing) {
    const std::string file = Fixture();
    // Cut anywhere: every prefix fails, and the road stays as it was.
    for (std::size_t n = 0; n < file.size(); ++n) {
        TRoad road;
        FillOldRoad(road);
        const std::string before = Snapshot(road);
        ASSERT_FALSE(ReadProjectData(road, file.substr(0, n), -1)) << n;
        ASSERT_EQ(Snapshot(road), before) << n;
    }

    struct TCase {
        const char* name;
        std::size_t offset; // where a field is overwritten
        TBytes value;
    };
    const std::size_t planCount = 20, firstValue = 28; // the line record's StaS
    std::vector<TCase> cases;
    cases.push_back({"negative element count", planCount, TBytes().I32(-1)});
    cases.push_back({"element count beyond the file", planCount, TBytes().I32(100000)});
    cases.push_back({"largest element count", planCount, TBytes().I32(0x7FFFFFFF)});
    cases.push_back({"a station that is no number", firstValue, TBytes().F64(std::nan(""))});
    cases.push_back({"an infinite coordinate", firstValue + 8, TBytes().F64(HUGE_VAL)});
    // Records that parse but that the road cannot lay: the whole file is refused.
    const std::size_t lineKind = 24, circleRadius = lineKind + 68 + 4 + 7 * 8;
    const std::size_t planBytes = 68 + 80; // the line and the circle
    const std::size_t profileKind = lineKind + planBytes + 4 + 2 * 256 + 4;
    cases.push_back({"a plan kind outside the layout", lineKind, TBytes().I32(42)});
    cases.push_back({"a circle radius below half its chord", circleRadius, TBytes().F64(1)});
    cases.push_back({"an element starting where another starts", lineKind + 68 + 4, TBytes().F64(0)});
    cases.push_back({"a vertical kind outside the layout", profileKind, TBytes().I32(3)});
    cases.push_back({"a grade line of no length", profileKind + 4 + 16, TBytes().F64(0)});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = file;
        bad.replace(c.offset, c.value.Size(), c.value.Data());
        TRoad road;
        FillOldRoad(road);
        const std::string before = Snapshot(road);
        EXPECT_FALSE(ReadProjectData(road, bad, -1));
        EXPECT_EQ(Snapshot(road), before);
        EXPECT_FALSE(ReadProjectData(road, bad, 10)); // whatever part is selected
        EXPECT_EQ(Snapshot(road), before);
    }
    // Bytes after the last block.
    TRoad road;
    FillOldRoad(road);
    const std::string before = Snapshot(road);
    EXPECT_FALSE(ReadProjectData(road, file + std::string(1, '\0'), -1));
    EXPECT_EQ(Snapshot(road), before);
}

TEST(ProjectFileReader, RefusedCrossSlopeChangesNothing) {
    // Two left sections at the same station (within 0.00001): the road refuses the second, and
    // the read fails as a whole (the plan and profile are not applied either).
    TBytes b;
    b.Text("V1.0", 20);
    b.I32(1).I32(1).F64s({0, 0, 0, 10, 10, 0, 0, 1});
    b.I32(0).I32(0).I32(0).I32(0);
    b.F64(2.0).I32(2);
    b.I32(2).F64(50).I32(0).F64(50.000001).I32(0);
    b.I32(0);
    TRoad road;
    FillOldRoad(road);
    const std::string before = Snapshot(road);
    EXPECT_FALSE(ReadProjectData(road, b.Data(), -1));
    EXPECT_EQ(Snapshot(road), before);
    EXPECT_FALSE(ReadProjectData(road, b.Data(), 10));
    EXPECT_EQ(Snapshot(road), before);
    // The plan alone does not meet the refusal.
    EXPECT_TRUE(ReadProjectData(road, b.Data(), 0));
    EXPECT_EQ(road.nH, 1);
}

TEST(ProjectFileReader, ThroughThePaths) {
    TTempDir dir;
    const std::string path = dir.File("Project.ZPF");
    tempfile::Write(path, Fixture());
    TRoad road;
    FillOldRoad(road);
    ASSERT_TRUE(road.ReadLinear(path.c_str())); // upper-case ZPF: the plan part
    ExpectFixturePlan(road);
    EXPECT_EQ(road.nV, 1);
    ASSERT_TRUE(road.ReadElevation(path.c_str()));
    ExpectFixtureProfile(road);
    EXPECT_EQ(road.nXL, 1);
    ASSERT_TRUE(road.ReadXSlope(path.c_str()));
    ExpectFixtureSlopes(road);
    ASSERT_TRUE(road.ReadZPF(path.c_str(), -1));
    EXPECT_FALSE(road.ReadZPF(dir.File("missing.zpf").c_str(), -1));
    EXPECT_FALSE(road.ReadXSlope(dir.File("missing.zpf").c_str()));
    EXPECT_FALSE(road.ReadZPF(nullptr, -1));
}

} // namespace
