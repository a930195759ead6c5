#pragma once
// The plan of the road benchmarks: groups of a straight, an entering clothoid, a circle and a
// leaving clothoid, turning right and left in turn, each element's end computed from its
// heading function by Simpson's rule.

#include <cmath>
#include <functional>

#include "roadcore/TRoad.h"

namespace benchroad {

struct TPose {
    double E, N, az; // easting, northing (m), azimuth (rad)
};

// The end pose after L metres along a heading function of the distance, by Simpson's rule.
inline TPose Integrate(const TPose& p, double L, const std::function<double(double)>& heading) {
    const int n = 200;
    const double h = L / n;
    double sE = 0.0, sN = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sE += w * std::sin(heading(i * h));
        sN += w * std::cos(heading(i * h));
    }
    return {p.E + sE * h / 3.0, p.N + sN * h / 3.0, heading(L)};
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
        road.AddLine(sta, p.E, p.N, sta + lineL, q.E, q.N, -1);
        sta += lineL;
        p = q;
        q = Integrate(p, clothL, [&](double o) { return p.az + sg * o * o / (2 * A * A); });
        road.AddClothoid(sta, p.E, p.N, sta + clothL, q.E, q.N, R, A, p.az, 1);
        sta += clothL;
        p = q;
        q = Integrate(p, arcL, [&](double o) { return p.az + o / R; });
        road.AddCircle(sta, p.E, p.N, sta + arcL, q.E, q.N, R, -1);
        sta += arcL;
        p = q;
        q = Integrate(p, clothL, [&](double o) { return p.az + sg * (clothL * o - o * o / 2) / (A * A); });
        road.AddClothoid(sta, p.E, p.N, sta + clothL, q.E, q.N, R, A, q.az, 0);
        sta += clothL;
        p = q;
    }
    return sta;
}

} // namespace benchroad
