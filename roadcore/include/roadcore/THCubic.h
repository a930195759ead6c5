#pragma once
// THCubic: the cubic-parabola transition ("Cubic"). ParamA is the abscissa length X (m) along
// the tangent at the zero-curvature end; the ordinate is y = -x^3 / (6 R X). Text record as
// THClothoid.

#include "roadcore/THClothoid.h"

namespace roadcore {

class ROADCORE_API THCubic : public THClothoid {
public:
    THCubic();
    // As THClothoid, with X (the abscissa length) in place of A; then THCubic's SetIOStaMult.
    THCubic(double staS, double E1, double N1, double staE, double E2, double N2, double R, double X,
            double Az, int transType);
    ~THCubic() override;

    // IOStaMult = station length / (X + X^3 / (40 R^2)).
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double& offset) override;
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
};

} // namespace roadcore
