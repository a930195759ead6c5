#include "roadcore/THClothoidCS.h"

#include <cmath>

#include "ConcentricGeometry.h"
#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

THClothoidCS::THClothoidCS() : UseRef(true) {
    SetTypeName("ClothoidCS");
}

THClothoidCS::THClothoidCS(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                           double A, double Az, int transType, double radiusCS, double staBC, double eBC,
                           double nBC, double staEC, double eEC, double nEC, double eIP, double nIP)
    : THClothoid(staS, E1, N1, staE, E2, N2, R, A, Az, transType), UseRef(true) {
    SetTypeName("ClothoidCS");
    SetCSReference(*this, radiusCS, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP);
    THClothoidCS::SetIOStaMult();
}

THClothoidCS::~THClothoidCS() = default;

void THClothoidCS::SetIOStaMult() {
    CalcCenterArc(); // a reference that cannot be fitted keeps its previous centre
    THClothoid::SetIOStaMult();
}

int THClothoidCS::CalcCenterArc() {
    double e, n;
    if (CSCenterArc(*this, true, e, n) != 1) return -1;
    Yc = e;
    Xc = n;
    return 1;
}

double THClothoidCS::CalcStaLine(double E, double N, double& offset) {
    return CSCalcStaLine(*this, E, N, offset);
}

double THClothoidCS::CalcStaArc(double E, double N, double& offset) {
    return CSCalcStaArc(*this, Yc, Xc, E, N, offset);
}

double THClothoidCS::CalcStaRef(double E, double N, double& offset) {
    return CSCalcStaRef(*this, Yc, Xc, E, N, offset);
}

int THClothoidCS::CalcStaCoordLine(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordLine(*this, sta, E, N, dir);
}

int THClothoidCS::CalcStaCoordArc(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordArc(*this, Yc, Xc, true, sta, E, N, dir);
}

int THClothoidCS::CalcStaCoordRef(double sta, double& E, double& N, double& dir, double& E2, double& N2) {
    return CSCalcStaCoordRef(*this, Yc, Xc, true, sta, E, N, dir, E2, N2);
}

double THClothoidCS::CalcSta(double E, double N, double& offset) {
    double off;
    const double s = THClothoid::CalcSta(E, N, off);
    const double r = CSReferenceStation(*this, s);
    if (r != NoValue) offset = off; // the element's own offset, not the reference's
    return r;
}

int THClothoidCS::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    return CSStationToPoint(*this, sta, E, N, dir);
}

int THClothoidCS::CalcStaCoord0(double sta, double& E, double& N, double& dir) {
    // The clothoid's point and direction, without its range test: 1 whenever it can be evaluated.
    if (!std::isfinite(sta) || ParamA == 0.0 || Radius == 0.0) return 0;
    double e = NAN, n = NAN, d = NAN;
    THClothoid::CalcStaCoord(sta, e, n, d);
    if (!std::isfinite(e) || !std::isfinite(n)) return 0;
    E = e;
    N = n;
    dir = d;
    return 1;
}

int THClothoidCS::IntersectALine(double E1, double N1, double E2, double N2, int& count, double* eastings,
                                 double* northings) {
    return CSIntersectALine(*this, E1, N1, E2, N2, count, eastings, northings);
}

void THClothoidCS::RecurseX(double E1, double N1, double E2, double N2, int& count, double* eastings,
                            double* northings, double s0, double s1) {
    CSRecurseX(*this, E1, N1, E2, N2, count, eastings, northings, s0, s1);
}

void THClothoidCS::PrintIt(std::ostream& os, int precision) const {
    TRecordWriter w(os, precision);
    PrintRecordStart(*this, w);
    PrintTransitionValues(*this, w);
    PrintCSRecordEnd(*this, w);
}

void THClothoidCS::ReadIt(std::istream& is, bool readMult) {
    TRecordReader r(is);
    double mult = IOStaMult;
    ReadRecordStart(*this, r);
    ReadTransitionValues(*this, r);
    ReadCSRecordEnd(*this, r, mult);
    // A record without a reference centre (both within 0.0001 of 0) gets it computed.
    if (std::fabs(Xc) < TolBoundary && std::fabs(Yc) < TolBoundary) CalcCenterArc();
    SetCSStaMult(*this, mult, readMult);
}

} // namespace roadcore
