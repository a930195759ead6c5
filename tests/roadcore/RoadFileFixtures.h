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
#include "roadcore/Constants.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLineCS.h"
#include "roadcore/TRoad.h"

namespace roadtest {

// The point of an element at its start or end station as its own geometry gives it: taken just
// inside (an end station answers the stored end) and carried back along the tangent.
inline void OwnEnd(roadcore::THSegment& s, bool atStart, double& E, double& N) {
    const double inset = 1e-4;
    double dir = 0.0;
    ASSERT_EQ(s.CalcStaCoord(atStart ? s.StaS + inset : s.StaE - inset, E, N, dir), 1) << s.TypeName;
    const double t = dir - roadcore::Pi / 2.0, back = (atStart ? -inset : inset) / s.IOStaMult;
    E += back * std::sin(t);
    N += back * std::cos(t);
}

// The tangent azimuth (rad) of an element at its start or end, as its own geometry gives it.
inline double OwnTangent(roadcore::THSegment& s, bool atStart) {
    const double inset = 1e-4;
    double E = 0, N = 0, dir = 0;
    EXPECT_EQ(s.CalcStaCoord(atStart ? s.StaS + inset : s.StaE - inset, E, N, dir), 1) << s.TypeName;
    return dir - roadcore::Pi / 2.0;
}

// Adds an element through add(road, E1, N1, E2, N2, turn) so that it starts where the road's last
// element ends (or at E0, N0), leaves along the tangent the road ends with (a curve meets its
// neighbours tangent) and agrees with itself: the chord of the first try (dE, dN) and the
// element's own azimuths are turned by turn (rad, clockwise) about its start; laid from its
// start, it takes the end its own geometry gives; laid back from its end (a leaving transition),
// it is moved whole so that its own start meets.
template <class Add>
void AddJoined(roadcore::TRoad& road, double dE, double dN, bool fromEnd, Add add, double E0 = 1000.12345,
               double N0 = 2000.6789) {
    const double E1 = road.nH > 0 ? road.HSeg.back()->Y2 : E0, N1 = road.nH > 0 ? road.HSeg.back()->X2 : N0;
    double turn = 0.0;
    if (road.nH > 0) {
        roadcore::TRoad first;
        ASSERT_TRUE(add(first, E1, N1, E1 + dE, N1 + dN, 0.0));
        turn = OwnTangent(*road.HSeg.back(), false) - OwnTangent(*first.HSeg.back(), true);
    }
    const double c = std::cos(turn), s = std::sin(turn);
    const double tE = dE * c + dN * s, tN = dN * c - dE * s;
    roadcore::TRoad trial;
    ASSERT_TRUE(add(trial, E1, N1, E1 + tE, N1 + tN, turn));
    double E = 0, N = 0;
    OwnEnd(*trial.HSeg.back(), fromEnd, E, N);
    if (fromEnd) {
        ASSERT_TRUE(add(road, E1, N1, E1 + tE + (E1 - E), N1 + tN + (N1 - N), turn));
    } else {
        ASSERT_TRUE(add(road, E1, N1, E, N, turn));
    }
}

// A road of one element of every plain kind (line, circle, clothoid, egg-shaped part, cubic
// parabola, sine, subway transition), each 60 m of stations from 0, each agreeing with itself and
// starting where the one before ends, with values that need all four decimals.
inline void FillRoadOfEveryKind(roadcore::TRoad& road) {
    using roadcore::TRoad;
    using T = TRoad;
    AddJoined(road, 50.4321, 10.9876, false, [](T& r, double e1, double n1, double e2, double n2, double) {
        return r.AddLine(0, e1, n1, 60, e2, n2, -1);
    });
    AddJoined(road, 50.4321, 10.9876, false, [](T& r, double e1, double n1, double e2, double n2, double) {
        return r.AddCircle(60, e1, n1, 120, e2, n2, 150.5, -1);
    });
    AddJoined(road, 50, 10, false, [](T& r, double e1, double n1, double e2, double n2, double turn) {
        return r.AddClothoid(120, e1, n1, 180, e2, n2, -250.25, 120.5, 0.7 + turn, 1);
    });
    AddJoined(road, 50, 10, false, [](T& r, double e1, double n1, double e2, double n2, double turn) {
        return r.AddClothoidPart(180, e1, n1, 240, e2, n2, 200, 400, 150, 2.2 + turn, 1);
    });
    AddJoined(road, 50, 10, true, [](T& r, double e1, double n1, double e2, double n2, double turn) {
        return r.AddCubic(240, e1, n1, 300, e2, n2, 300, 60.125, 1.1 + turn, 0);
    });
    AddJoined(road, 50, 10, true, [](T& r, double e1, double n1, double e2, double n2, double turn) {
        return r.AddSine(300, e1, n1, 360, e2, n2, -350, 59.5, 3.3 + turn, 0);
    });
    AddJoined(road, 50, 10, false, [](T& r, double e1, double n1, double e2, double n2, double turn) {
        // Its abscissae run along the start tangent (azimuth 4.4 rad turned) from the design BC
        // at 390.
        const double a = 4.4 + turn;
        return r.AddSubwayClothoid(360, e1, n1, 420, e2, n2, 500, 173.2051, a, 1, std::sin(a), std::cos(a), 390,
                                   500.25);
    });
    road.CalcLength();
}

// The reference curve of the concentric elements: the worked example of the CubicCS record
// (radius 396.5, BC at station 160, EC at 260).
struct TCSRef {
    double RadiusCS = 396.5, StaBC = 160, EBC = 1060, NBC = 1998.5, StaEC = 260, EEC = 1158.9432,
           NEC = 1985.9564, EIP = 1110.2667, NIP = 1998.5;
};

// A concentric road: a straight and a circle 5 m inside the reference curve BC (E 0, N 0) at
// station 1000, heading north, radius 100 to the right, so EC (E 100, N 100) at 1000 + 50 pi;
// three concentric-arc lines, one with Korean text.
inline void FillConcentricRoad(roadcore::TRoad& road) {
    const double staEC = 1000 + 50 * roadcore::Pi;
    ASSERT_TRUE(road.AddLineCS(950, 5, -50, 1000, 5, 0, 100, 1000, 0, 0, staEC, 100, 100, 0, 100));
    ASSERT_TRUE(road.AddCircleCS(1000, 5, 0, staEC, 100, 95, 95, 100, 1000, 0, 0, staEC, 100, 100, 0, 100));
    std::string korean;
    ASSERT_TRUE(platform::Utf8ToCp949("교점1,100.0000,0.0000,100.0000", korean));
    road.AddCSArcList("CS");
    road.AddCSArcList("1000.0000");
    road.AddCSArcList(korean.c_str());
    road.CalcLength();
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
