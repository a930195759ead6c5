#pragma once
// THSubwayClothoid: the railway transition of the subway IP type ("ClothoidSub"). Its points
// come from a clothoid series in the tangent angle (degrees), rounded to millimetres; stations
// are abscissae along SubDirE/SubDirN, and beyond SubSta the abscissa follows a circle of
// radius |SubRadius|. IOStaMult is always 1.0. The road's adder stores the four Sub values.

#include "roadcore/THClothoid.h"

namespace roadcore {

class ROADCORE_API THSubwayClothoid : public THClothoid {
public:
    THSubwayClothoid();
    // As THClothoid; keyword "ClothoidSub".
    THSubwayClothoid(double staS, double E1, double N1, double staE, double E2, double N2, double R, double A,
                     double Az, int transType);
    ~THSubwayClothoid() override;

    // IOStaMult 1.0 always.
    void SetIOStaMult() override;
    // Station and offset rounded to millimetres, found by marching from the plain clothoid's
    // estimate; NoValue when the point lies beyond an end normal.
    double CalcSta(double E, double N, double& offset) override;
    // 0 with the outputs untouched when sta, or SubSta, lies outside [StaS, StaE] or A is 0.
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
    // Two data lines: the clothoid values, then IOStaMult, SubDirE, SubDirN, SubSta, SubRadius.
    void PrintIt(std::ostream& os, int precision) const override;
    void ReadIt(std::istream& is, bool readMult) override;

    // The plain clothoid's CalcSta on this element's members: the first estimate of CalcSta.
    double CalcClothSta(double E, double N, double& offset);
};

} // namespace roadcore
