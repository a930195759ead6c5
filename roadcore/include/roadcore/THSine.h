#pragma once
// THSine: the sine transition ("Sine"), curvature rising from 0 to 1/R along a half cosine
// wave over the abscissa length X = ParamA. Text record as THCubic.

#include "roadcore/THCubic.h"

namespace roadcore {

class ROADCORE_API THSine : public THCubic {
public:
    THSine();
    // As THCubic (X in place of A); keyword "Sine".
    THSine(double staS, double E1, double N1, double staE, double E2, double N2, double R, double X,
           double Az, int transType);
    ~THSine() override;

    // IOStaMult = station length / the sine transition's length at x = X.
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double& offset) override;
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
};

} // namespace roadcore
