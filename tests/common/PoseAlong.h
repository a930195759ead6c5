#pragma once
// The end of a curve given by its heading: points along a plan laid from closed-form headings, by
// Simpson's rule, independent of the road's own element geometry.

#include <cmath>
#include <functional>

namespace pose {

struct TPose {
    double E, N, az; // easting, northing (m), azimuth (rad)
};

// The pose after L metres along a heading function of the distance, by Simpson's rule over
// `steps` intervals (an even number).
inline TPose Integrate(const TPose& p, double L, const std::function<double(double)>& heading, int steps) {
    const double h = L / steps;
    double sE = 0.0, sN = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sE += w * std::sin(heading(i * h));
        sN += w * std::cos(heading(i * h));
    }
    return {p.E + sE * h / 3.0, p.N + sN * h / 3.0, heading(L)};
}

} // namespace pose
