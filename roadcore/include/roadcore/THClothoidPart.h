#pragma once
// THClothoidPart: the egg-shaped transition ("ClothoidPart"), a piece of a clothoid of
// parameter A between the flatter radius Radius2 and the radius Radius. Azimuth is the
// tangent at the Radius2 end, which is the start when TransType is 1 and the end when 0.

#include "roadcore/THClothoid.h"

namespace roadcore {

class ROADCORE_API THClothoidPart : public THClothoid {
public:
    // All values 0; ends by calling SetIOStaMult (IOStaMult 1.0, IOStaMultSet 1).
    THClothoidPart();
    // Stations (m), end points (E, N), radius R, second radius R2, parameter A, tangent
    // azimuth Az (rad) at the R2 end, transType 1 entering / 0 leaving; then SetIOStaMult.
    THClothoidPart(double staS, double E1, double N1, double staE, double E2, double N2, double R, double R2,
                   double A, double Az, int transType);
    ~THClothoidPart() override;

    // IOStaMult = station length / (|A^2 / R| - |L R / (R2 - R)|), L the station length.
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double& offset) override;
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
    void PrintIt(std::ostream& os, int precision) const override;
    void ReadIt(std::istream& is, bool readMult) override;
};

} // namespace roadcore
