#include "SetOut.h"

#include <cmath>

#include "geocalc/geocalc.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace setout {

namespace {

// p + len * dir(az), dir(az) the unit vector (cos az, sin az) in (N, E).
TNE Along(const TNE& p, double len, double az) {
    return {p.N + len * std::cos(az), p.E + len * std::sin(az)};
}

} // namespace

bool PlaceStructure(roadcore::TRoad& road, double sta, double d, double W, double L, double theta,
                    TPlaceMethod method, TStructure& out) {
    W = std::fabs(W);
    L = std::fabs(L);
    TNE P, Q;
    int seg = -1;
    if (road.SetOut(sta, d, P.E, P.N, Q.E, Q.N, seg) == -1) return false;
    // The right-hand normal, taken from the two set-out points; on the centre line a second
    // point one metre to the right gives it.
    double n = 0.0;
    if (d > 0) {
        n = getAZM(P.E, P.N, Q.E, Q.N);
    } else if (d < 0) {
        n = getAZM(Q.E, Q.N, P.E, P.N);
    } else {
        TNE P1, R;
        if (road.SetOut(sta, 1.0, P1.E, P1.N, R.E, R.N, seg) == -1) return false;
        n = getAZM(P.E, P.N, R.E, R.N);
    }
    const double f = n - roadcore::Pi / 2; // forward tangent
    const double a = f + theta;            // the structure's axis
    out.S = P;
    TNE P1, P2;
    if (method == pmCrossing) {
        const double sigma = d >= 0 ? 1.0 : -1.0;
        P1 = Along(P, d - sigma * W / 2, a); // the end nearer the alignment
        P2 = Along(P, d + sigma * W / 2, a);
        out.M = {(P1.N + P2.N) / 2, (P1.E + P2.E) / 2};
        out.A = Along(P1, L / 2, f);
        out.B = Along(P1, -L / 2, f);
        out.C = Along(P2, -L / 2, f);
        out.D = Along(P2, L / 2, f);
    } else {
        out.M = Q;
        P1 = Along(Q, W / 2, a);
        P2 = Along(Q, -W / 2, a);
        // The azimuth of the axis from P1 to P2 is a + pi. It is taken from the road's direction,
        // not from the two points: with a width of 0 they coincide and have no azimuth.
        const double b = a + roadcore::Pi;
        out.A = Along(P2, L / 2, b + roadcore::Pi / 2);
        out.B = Along(P2, L / 2, b - roadcore::Pi / 2);
        out.C = Along(P1, L / 2, b - roadcore::Pi / 2);
        out.D = Along(P1, L / 2, b + roadcore::Pi / 2);
    }
    return true;
}

} // namespace setout
