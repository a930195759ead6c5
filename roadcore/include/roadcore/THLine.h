#pragma once
// THLine: the straight element ("Line"). Azimuth is the direction from start to end.

#include "roadcore/THSegment.h"

namespace roadcore {

class ROADCORE_API THLine : public THSegment {
public:
    THLine();
    // Stations (m) and end points (E, N); Azimuth from the points, then SetIOStaMult.
    THLine(double staS, double E1, double N1, double staE, double E2, double N2);
    ~THLine() override;

    // IOStaMult = station length / distance of the end points (1.0 for coincident points).
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double& offset) override;
    // Outputs are written in both cases, extrapolating beyond the ends.
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
    void PrintIt(std::ostream& os, int precision) const override;
    void ReadIt(std::istream& is, bool readMult) override;
};

} // namespace roadcore
