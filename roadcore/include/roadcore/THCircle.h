#pragma once
// THCircle: the circular arc ("Circle"). Radius signed, positive clockwise; Xc, Yc the centre
// (northing, easting), placed by SetIOStaMult. An arc may be longer than half a turn: the
// station length decides which of the two circles through the end points is meant, unless the
// start direction is known (SetIOStaMultFromStart).

#include "roadcore/THSegment.h"

namespace roadcore {

class ROADCORE_API THCircle : public THSegment {
public:
    THCircle();
    // Stations (m), end points (E, N), signed radius R (m); Azimuth 0; then SetIOStaMult.
    THCircle(double staS, double E1, double N1, double staE, double E2, double N2, double R);
    ~THCircle() override;

    // Places the centre (CalcCenter), then IOStaMult = station length / arc length.
    void SetIOStaMult() override;
    // As SetIOStaMult, for an arc that leaves its start along startAzimuth (rad, the end tangent
    // of the element before it): a near-semicircle (NearSemicircleRise) whose end lies on the
    // circle so placed (within TolConsistency) takes its centre from its start point, that
    // direction and its radius, and turns by the sweep that centre gives.
    void SetIOStaMultFromStart(double startAzimuth);
    double CalcSta(double E, double N, double& offset) override;
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
    void PrintIt(std::ostream& os, int precision) const override;
    void ReadIt(std::istream& is, bool readMult) override;

    // Centre of the arc into Xc, Yc: 1, or -1 (centre untouched) when no circle of radius
    // |Radius| passes through both end points.
    int CalcCenter();

private:
    void PlaceAndSetStaMult(const double* startAzimuth);
};

} // namespace roadcore
