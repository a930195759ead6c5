#pragma once
// THClothoid: the clothoid transition ("Clothoid") between a straight and a circle.
// ParamA is the parameter A (m); Radius the radius at the curved end; Azimuth the tangent at
// the zero-curvature end, which is the start when TransType is 1 (entering) and the end when
// it is 0 (leaving).

#include "roadcore/THCircle.h"

namespace roadcore {

class ROADCORE_API THClothoid : public THCircle {
public:
    THClothoid();
    // Stations (m), end points (E, N), radius R, parameter A, tangent azimuth Az (rad) at the
    // zero-curvature end, transType 1 entering / 0 leaving; Xc = Yc = 0; then SetIOStaMult.
    THClothoid(double staS, double E1, double N1, double staE, double E2, double N2, double R, double A,
               double Az, int transType);
    ~THClothoid() override;

    // IOStaMult = station length / (A^2 / |R|).
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double& offset) override;
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
    // Record shared by the clothoid, cubic and sine kinds.
    void PrintIt(std::ostream& os, int precision) const override;
    void ReadIt(std::istream& is, bool readMult) override;
};

} // namespace roadcore
