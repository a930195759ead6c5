#pragma once
// THCircleCS: a concentric-circle element ("CircleCS"), a circular arc (Xc, Yc are its own centre; the
// reference arc's centre is RefXc, RefYc), stationed by a reference curve: the station of a point is
// the reference station where the reference's normal through it meets the reference. The nine
// reference values are RadiusCS (signed, positive clockwise), StaBC, BC, StaEC, EC and the reference
// IP; constructors take each point easting first (E_BC, N_BC, ...), the members store XBC = N_BC, YBC
// = E_BC and so on.

#include "roadcore/THCircle.h"

namespace roadcore {

class ROADCORE_API THCircleCS : public THCircle {
public:
    bool UseRef;  // reference stationing on (true except inside CalcStaCoord's own search)
    double RefYc; // easting of the reference arc's centre
    double RefXc; // northing of the reference arc's centre

    // All values 0, UseRef true.
    THCircleCS();
    // Stations, end points (E, N), own signed radius R, then the reference values RadiusCS, StaBC, E_BC,
    // N_BC, StaEC, E_EC, N_EC, E_IP, N_IP; then SetIOStaMult.
    THCircleCS(double staS, double E1, double N1, double staE, double E2, double N2, double R,
               double radiusCS, double staBC, double eBC, double nBC, double staEC, double eEC, double nEC,
               double eIP, double nIP);
    ~THCircleCS() override;

    // The reference arc's centre (CalcCenterArc), then the plain kind's station factor.
    void SetIOStaMult() override;

    // ---- the reference (a circular arc BC-EC of another alignment with its two tangents; the
    // element's StaS and StaE are reference stations) ----
    // Centre of the reference arc: 1, or -1 (centre untouched) when no circle of radius
    // |RadiusCS| passes through BC and EC.
    int CalcCenterArc();
    // Reference station of point (E, N) on a tangent part (back tangent first), offset positive
    // right; NoValue (offset untouched) when neither part takes the point.
    double CalcStaLine(double E, double N, double& offset);
    // Reference station of the point on the arc; NoValue (offset untouched) off the arc.
    double CalcStaArc(double E, double N, double& offset);
    // The arc first, then the tangent parts.
    double CalcStaRef(double E, double N, double& offset);
    // Reference point and right-hand normal azimuth at sta on a tangent part: 1, or 0 (outputs
    // untouched) when sta lies on neither part.
    int CalcStaCoordLine(double sta, double& E, double& N, double& dir);
    // The same on the arc: 0 outside [StaBC, StaEC], outputs untouched.
    int CalcStaCoordArc(double sta, double& E, double& N, double& dir);
    // The reference normal at sta as the segment from (E, N), |RadiusCS| beyond the reference
    // point, to (E2, N2), the arc's centre or the point |RadiusCS| left of a tangent; dir the
    // reference's normal azimuth. 0 when sta lies on no part.
    int CalcStaCoordRef(double sta, double& E, double& N, double& dir, double& E2, double& N2);

    // ---- stationing ----
    // Reference station of point (E, N) (own station while UseRef is false), offset the
    // element's own, positive right; NoValue when the point has none.
    double CalcSta(double E, double N, double& offset) override;
    // Point at reference station sta (own station while UseRef is false, and within
    // TolCSRefEnd of an end): where the reference normal at sta meets the element. 0 when
    // there is none (outputs untouched).
    int CalcStaCoord(double sta, double& E, double& N, double& dir) override;
    // The point at a station of the own stationing (as THCircle::CalcStaCoord, 0 included).
    int CalcStaCoord0(double sta, double& E, double& N, double& dir);
    // Where the segment A-B meets the element (own stationing; UseRef must be false): the hits,
    // in order of own station, go to eastings/northings, which hold CSMaxHits entries; count
    // must be 0 on entry. Returns the hit count, 0 when the segment does not cross the chord.
    int IntersectALine(double E1, double N1, double E2, double N2, int& count, double* eastings,
                       double* northings);
    // Adds the hits between own stations s0 and s1 by ten-way subdivision.
    void RecurseX(double E1, double N1, double E2, double N2, int& count, double* eastings, double* northings,
                  double s0, double s1);

    // ---- records: keyword, own values (with IOStaMult), reference values on a third line ----
    void PrintIt(std::ostream& os, int precision) const override;
    void ReadIt(std::istream& is, bool readMult) override;
};

} // namespace roadcore
