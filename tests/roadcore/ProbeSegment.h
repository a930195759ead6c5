#pragma once
// A stand-in horizontal element for the road's own tests: a straight heading north at easting
// E0 whose station equals its northing. It answers only for stations (and feet) within its own
// stations, and records which station it was last asked, so the road's choice of element can be
// seen apart from any real element geometry.

#include <cstring>

#include "roadcore/Constants.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"

namespace roadtest {

class TProbeSegment : public roadcore::THSegment {
public:
    TProbeSegment(double staS, double staE, double e0) : THSegment(staS, e0, staS, staE, e0, staE), E0(e0) {
        std::strcpy(TypeName, "Line");
    }
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override {
        ++Asked;
        LastSta = sta;
        if (!(StaS <= sta && sta <= StaE)) return 0;
        E = E0;
        N = sta;
        dir = roadcore::Pi / 2.0; // normal of a north heading points east
        return 1;
    }
    double CalcSta(double E, double N, double& offset) override {
        if (!(StaS <= N && N <= StaE)) return roadcore::NoValue;
        offset = E - E0; // east is right of a north heading
        return N;
    }
    double E0;
    int Asked = 0;
    double LastSta = 0.0;
};

// Appends probes directly, as a file reader of the road may do; the road must notice.
inline TProbeSegment* AddProbe(roadcore::TRoad& road, double staS, double staE, double e0 = 0.0) {
    auto* p = new TProbeSegment(staS, staE, e0);
    road.HSeg.push_back(p);
    road.nH = static_cast<int>(road.HSeg.size());
    return p;
}

} // namespace roadtest
