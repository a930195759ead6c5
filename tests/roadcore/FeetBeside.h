#pragma once
// The station of points on an element and 1 m either side of it: a point on the normal through
// the element's point at a station stands at that station, with its distance along the normal as
// offset (positive to the right).

#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "roadcore/THSegment.h"

namespace roadtest {

// (E, N): the element's point at sta; dir: its right-hand normal. Expects CalcSta of the point
// and of the points 1 m right and 1 m left of it to give sta and offsets 0, +1, -1 within tol;
// returns the three stations found, in that order.
inline std::array<double, 3> ExpectFeetBeside(roadcore::THSegment& element, double sta, double E, double N,
                                              double dir, double tol) {
    std::array<double, 3> found{};
    const double sides[] = {0.0, 1.0, -1.0};
    for (int i = 0; i < 3; ++i) {
        const double side = sides[i];
        double off = 99;
        found[i] = element.CalcSta(E + side * std::sin(dir), N + side * std::cos(dir), off);
        EXPECT_NEAR(found[i], sta, tol) << "station " << sta << " side " << side;
        EXPECT_NEAR(off, side, tol) << "station " << sta << " side " << side;
    }
    return found;
}

} // namespace roadtest
