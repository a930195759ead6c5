#include "roadcore/THCubic.h"

#include <cmath>

#include "ElementGeometry.h"
#include "Numeric.h"

namespace roadcore {

double CubicFootNewton(double x0, double a, double xp, double yp) {
    // The foot condition (x - xp) + y'(x) (y(x) - yp) = 0 for y = a x^3, divided by 3a.
    return NewtonIterate(x0, [&](double x, double& f, double& df) {
        const double x2 = x * x;
        f = x / (3.0 * a) + a * x2 * x2 * x - xp / (3.0 * a) - yp * x2;
        df = 1.0 / (3.0 * a) + 5.0 * a * x2 * x2 - 2.0 * yp * x;
    });
}

double CubicLengthToX(double x0, double R, double X, double s) {
    const double k = 40.0 * R * R * X * X;
    return NewtonIterate(x0, [&](double x, double& g, double& dg) {
        const double x2 = x * x;
        g = x + x2 * x2 * x / k - s;
        dg = 1.0 + x2 * x2 / (8.0 * R * R * X * X);
    });
}

THCubic::THCubic() {
    SetTypeName("Cubic");
}

THCubic::THCubic(double staS, double E1, double N1, double staE, double E2, double N2, double R, double X,
                 double Az, int transType)
    : THClothoid() {
    SetEnds(*this, staS, E1, N1, staE, E2, N2);
    SetTypeName("Cubic");
    SetTransition(*this, R, X, Az, transType);
    THCubic::SetIOStaMult();
}

THCubic::~THCubic() = default;

void THCubic::SetIOStaMult() {
    SetStaMultFromLength(*this, Radius == 0.0 || ParamA == 0.0 ? 0.0 : CubicLength(ParamA, Radius, ParamA));
}

int THCubic::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    const double X = ParamA, R = Radius;
    if (!std::isfinite(sta) || X == 0.0 || R == 0.0) return 0;
    const bool entering = TransType == 1;
    const double w = entering ? 1.0 : -1.0;
    const bool inside = WellInside(*this, sta);
    const double c = inside ? sta : SnapStation(*this, sta);
    const double l = GeomDistance(*this, c, !entering);
    // At the curved end the abscissa is X itself, whatever the station factor (kept to six
    // decimals in a file) makes of the station length: its normal is then the one that CalcSta
    // tests. Elsewhere Newton from the length itself, which differs from the abscissa by
    // centimetres: the same root as from 1.1 X, in fewer steps.
    const double x = !inside && c == (entering ? StaE : StaS) ? X : CubicLengthToX(l, R, X, l);
    double e, n;
    if (inside || !EndPointAt(*this, c, e, n)) {
        // The ordinate carries the turn's sign (negative for a right turn, i.e. to the right of an
        // entering transition's heading).
        FromLocal(entering ? Y1 : Y2, entering ? X1 : X2, w * std::sin(Azimuth), w * std::cos(Azimuth), x,
                  w * CubicY(x, R, X), e, n);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
        if (!inside)
            KeepWithinEndNormals(
                *this, c,
                [&](bool atEnd) { return TransitionEndTangent(*this, std::atan(X / (2.0 * R)), atEnd); }, e,
                n);
    }
    E = e;
    N = n;
    dir = NormalizeDir(Azimuth + w * CubicTurn(x, R, X) + Pi / 2.0);
    return inside ? 1 : OnStations(*this, c);
}

double THCubic::CalcSta(double E, double N, double& offset) {
    const double X = ParamA, R = Radius;
    if (X == 0.0 || R == 0.0 || !std::isfinite(X) || !std::isfinite(R)) return NoValue;
    double xp, yp; // yp to the left of the direction of travel, like the ordinate
    if (!TransitionLocalPoint(*this, std::atan(X / (2.0 * R)), true, E, N, xp, yp)) return NoValue;
    const double xf = CubicFootNewton(1.5 * X, -1.0 / (6.0 * X * R), xp, yp);
    const double yf = CubicY(xf, R, X);
    const double off = SignedFootOffset(xf, yf, 1.0, -xf * xf / (2.0 * R * X), xp, yp);
    const double s = CubicLength(xf, R, X) * IOStaMult;
    return FootAnswer(*this, TransType == 1 ? StaS + s : StaE - s, off, offset);
}

} // namespace roadcore
