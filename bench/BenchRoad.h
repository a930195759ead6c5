#pragma once
// The plan of the road benchmarks: groups of a straight, an entering clothoid, a circle and a
// leaving clothoid, turning right and left in turn, each element's end computed from its
// heading function by Simpson's rule.

#include <cmath>
#include <cstdlib>
#include <functional>

#include "PoseAlong.h"
#include "roadcore/TRoad.h"

namespace benchroad {

using pose::TPose;

// A benchmark road is made of elements the road must take: one refused would time another road.
inline void MustLay(bool laid) {
    if (!laid) std::abort();
}

// The end pose after L metres along a heading function of the distance.
inline TPose Integrate(const TPose& p, double L, const std::function<double(double)>& heading) {
    return pose::Integrate(p, L, heading, 200);
}

// Adds `groups` groups from station 0 at (200000, 450000), azimuth 0.5 rad: a straight of
// lineL, clothoids of parameter A and length clothL (= A^2 / radius), a circle of arcL and
// radius radius, the first group turning right. Returns the end station.
inline double AddPlanGroups(roadcore::TRoad& road, int groups, double lineL, double clothL, double arcL,
                            double radius, double A) {
    TPose p{200000.0, 450000.0, 0.5};
    double sta = 0.0;
    for (int g = 0; g < groups; ++g) {
        const double R = g % 2 ? -radius : radius, sg = R > 0 ? 1.0 : -1.0;
        TPose q = Integrate(p, lineL, [&](double) { return p.az; });
        MustLay(road.AddLine(sta, p.E, p.N, sta + lineL, q.E, q.N, -1));
        sta += lineL;
        p = q;
        q = Integrate(p, clothL, [&](double o) { return p.az + sg * o * o / (2 * A * A); });
        MustLay(road.AddClothoid(sta, p.E, p.N, sta + clothL, q.E, q.N, R, A, p.az, 1));
        sta += clothL;
        p = q;
        q = Integrate(p, arcL, [&](double o) { return p.az + o / R; });
        MustLay(road.AddCircle(sta, p.E, p.N, sta + arcL, q.E, q.N, R, -1));
        sta += arcL;
        p = q;
        q = Integrate(p, clothL, [&](double o) { return p.az + sg * (clothL * o - o * o / 2) / (A * A); });
        MustLay(road.AddClothoid(sta, p.E, p.N, sta + clothL, q.E, q.N, R, A, q.az, 0));
        sta += clothL;
        p = q;
    }
    return sta;
}

// Adds `count` profile elements of `step` metres each from station 0 and elevation z: grade lines
// of grade g (%) and symmetric vertical curves in turn, each curve from g to -g, so that it ends
// at its start elevation and the grade changes sign after it.
inline void AddProfile(roadcore::TRoad& road, int count, double step, double z, double g) {
    for (int k = 0; k < count; ++k) {
        const double s0 = k * step, s1 = (k + 1) * step;
        if (k % 2 == 0) {
            MustLay(road.AddLineV(s0, z, s1, z + g * step / 100.0, g));
            z += g * step / 100.0;
        } else {
            MustLay(road.AddCurveV(s0, z, s1, z, g, -g));
            g = -g;
        }
    }
}

} // namespace benchroad
