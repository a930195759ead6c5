#pragma once
// Fixtures of the road's file tests: a road holding one element of every horizontal kind, a
// comparison of elements to the decimals the plan text file writes, a snapshot of everything a
// reader may change (to show that a failed read changed nothing), and a byte writer for project
// files laid out field by field.

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "RoadFiles.h"
#include "platform/win/Cp949.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLineCS.h"
#include "roadcore/TRoad.h"

namespace roadtest {

// The reference curve of the concentric elements: the worked example of the CubicCS record
// (radius 396.5, BC at station 160, EC at 260).
struct TCSRef {
    double RadiusCS = 396.5, StaBC = 160, EBC = 1060, NBC = 1998.5, StaEC = 260, EEC = 1158.9432,
           NEC = 1985.9564, EIP = 1110.2667, NIP = 1998.5;
};

// One element of every kind, kind k (station-point numbering) starting at 100 k, 60 m long,
// with values that need all four decimals. The concentric elements are appended directly (as
// the plan reader does) and set HasCS; three concentric-arc lines, one with Korean text.
inline void FillRoadOfEveryKind(roadcore::TRoad& road) {
    using namespace roadcore;
    auto pts = [](int k, double& e1, double& n1, double& e2, double& n2) {
        e1 = 1000.12345 + 10 * k;
        n1 = 2000.6789 - 3 * k;
        e2 = e1 + 50.4321;
        n2 = n1 + 10.9876;
    };
    double e1, n1, e2, n2;
    pts(0, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddLine(0, e1, n1, 60, e2, n2, -1));
    pts(1, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddCircle(100, e1, n1, 160, e2, n2, 150.5, -1));
    pts(2, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddClothoid(200, e1, n1, 260, e2, n2, -250.25, 120.5, 0.7, 1));
    pts(3, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddClothoidPart(300, e1, n1, 360, e2, n2, 200, 400, 150, 2.2, 1));
    pts(4, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddCubic(400, e1, n1, 460, e2, n2, 300, 60.125, 1.1, 0));
    pts(5, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddSubwayClothoid(500, e1, n1, 560, e2, n2, 500, 90, 4.4, 1, 0.12345678, 0.98765432,
                                       620.5, 1500.25));
    pts(6, e1, n1, e2, n2);
    ASSERT_TRUE(road.AddSine(600, e1, n1, 660, e2, n2, -350, 70, 3.3, 0));
    const TCSRef r;
    pts(7, e1, n1, e2, n2);
    road.HSeg.push_back(new THCubicCS(700, e1, n1, 760, e2, n2, 400, 60, 1.5707963267948966, 1, r.RadiusCS,
                                      r.StaBC, r.EBC, r.NBC, r.StaEC, r.EEC, r.NEC, r.EIP, r.NIP));
    pts(8, e1, n1, e2, n2);
    road.HSeg.push_back(new THClothoidCS(800, e1, n1, 860, e2, n2, -420.5, 180.25, 0.25, 0, r.RadiusCS,
                                         r.StaBC, r.EBC, r.NBC, r.StaEC, r.EEC, r.NEC, r.EIP, r.NIP));
    pts(9, e1, n1, e2, n2);
    road.HSeg.push_back(new THLineCS(900, e1, n1, 960, e2, n2, r.RadiusCS, r.StaBC, r.EBC, r.NBC, r.StaEC,
                                     r.EEC, r.NEC, r.EIP, r.NIP));
    pts(10, e1, n1, e2, n2);
    road.HSeg.push_back(new THCircleCS(1000, e1, n1, 1060, e2, n2, 380.75, r.RadiusCS, r.StaBC, r.EBC, r.NBC,
                                       r.StaEC, r.EEC, r.NEC, r.EIP, r.NIP));
    road.nH = static_cast<int>(road.HSeg.size());
    road.HasCS = true;
    road.LookupsChanged();
    std::string korean;
    ASSERT_TRUE(platform::Utf8ToCp949("교점1,1998.5000,1110.2667,396.5000", korean));
    road.AddCSArcList("CS");
    road.AddCSArcList("160.0000");
    road.AddCSArcList(korean.c_str());
}

// The element b read back from a's record: equal to the decimals written (4 for lengths, 6 for
// the factor and D.MMSS, 8 for the subway direction), with the members the reader recomputes.
inline void ExpectSameToWrittenPrecision(const roadcore::THSegment& a, const roadcore::THSegment& b) {
    using namespace roadcore;
    SCOPED_TRACE(a.TypeName);
    EXPECT_STREQ(a.TypeName, b.TypeName);
    const double d4 = 0.5e-4 + 1e-9; // half the last written decimal, and the doubles' own error
    for (auto m : {&THSegment::StaS,    &THSegment::StaE,   &THSegment::X1,        &THSegment::Y1,
                   &THSegment::X2,      &THSegment::Y2,     &THSegment::Radius,    &THSegment::ParamA,
                   &THSegment::Radius2, &THSegment::SubSta, &THSegment::SubRadius, &THSegment::RadiusCS,
                   &THSegment::XBC,     &THSegment::YBC,    &THSegment::XEC,       &THSegment::YEC,
                   &THSegment::YIP,     &THSegment::XIP,    &THSegment::StaBC,     &THSegment::StaEC})
        EXPECT_NEAR(a.*m, b.*m, d4);
    EXPECT_NEAR(a.SubDirE, b.SubDirE, 0.5e-8 + 1e-12);
    EXPECT_NEAR(a.SubDirN, b.SubDirN, 0.5e-8 + 1e-12);
    EXPECT_NEAR(a.IOStaMult, b.IOStaMult, 0.5e-6 + 1e-12);
    EXPECT_EQ(a.TransType, b.TransType);
    const std::string kind = a.TypeName;
    if (kind == "Circle") {
        EXPECT_EQ(b.Azimuth, 0.0); // not in the circle's record
    } else if (kind == "LineCS") {
        // Recomputed from the end points read: 50 m apart, each to 0.00005 m.
        EXPECT_NEAR(a.Azimuth, b.Azimuth, 2e-6);
    } else {
        // D.MMSS with 6 decimals: to 0.005 seconds of arc.
        EXPECT_NEAR(a.Azimuth, b.Azimuth, 0.005 / 3600 * 3.141592653589793 / 180 + 1e-12);
    }
    // The reference centre of the concentric line is recomputed from the values read.
    const double dc = kind == "LineCS" ? 1e-3 : d4;
    EXPECT_NEAR(a.Xc, b.Xc, dc);
    EXPECT_NEAR(a.Yc, b.Yc, dc);
}

// Everything the road's readers can change, as text.
inline std::string Snapshot(const roadcore::TRoad& road) {
    std::ostringstream os;
    const bool hasCS = road.HasCS;
    os << roadcore::PlanTextOf(road) << "|" << roadcore::ProfileTextOf(road) << "|" << hasCS << road.Valid
       << "|" << road.nH << "," << road.nV << "," << road.nXL << "," << road.nXR << "|" << road.XSlopeMargin
       << "|" << road.BeginSta << "," << road.EndSta << "," << road.LengthH << "," << road.LengthV << "|";
    for (const roadcore::TAddStr& l : road.CSArcList)
        os << l.Text << "/";
    for (const auto* side : {&road.XSlopeL, &road.XSlopeR})
        for (const roadcore::CXSlopeSeg* s : *side) {
            os << s->Sta << ":" << s->Count;
            for (int k = 0; k < s->Count; ++k)
                os << "," << s->Width[k] << "," << s->Step[k] << "," << s->SlopePct[k];
            os << ";";
        }
    return os.str();
}

// Project files laid out field by field.
using filebytes::TBytes;

} // namespace roadtest
