/*
 * Gives a clothoid transition a concentric reference. Unlike the circle, it keeps no separate
 * reference centre: the element's own Yc, Xc serve as that centre and are fitted by
 * CSTransitionCenterArc. Conversions go to the shared CS helpers with the transition flag set.
 * Own-geometry station and point lookups run through templates instantiated with THClothoid.
 * Reading and writing records is handed to the CS transition record helpers.
 */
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
    // The reference is set first, so the centre is fitted to it before the base class derives the
    // station factor.
    THClothoidCS::SetIOStaMult();
}

THClothoidCS::~THClothoidCS() = default;

void THClothoidCS::SetIOStaMult() {
    CalcCenterArc(); // a reference that cannot be fitted keeps its previous centre
    THClothoid::SetIOStaMult();
}

// Returns the helper's result unchanged. When the fit fails, the centre keeps its previous value.
int THClothoidCS::CalcCenterArc() {
    return CSTransitionCenterArc(*this, true);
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
    // Passes true here, where THCircleCS passes false.
    return CSCalcStaCoordArc(*this, Yc, Xc, true, sta, E, N, dir);
}

int THClothoidCS::CalcStaCoordRef(double sta, double& E, double& N, double& dir, double& E2, double& N2) {
    return CSCalcStaCoordRef(*this, Yc, Xc, true, sta, E, N, dir, E2, N2);
}

double THClothoidCS::CalcSta(double E, double N, double& offset) {
    // The station comes from the THClothoid geometry through the shared transition template.
    return CSTransitionStation<THClothoid>(*this, E, N, offset);
}

int THClothoidCS::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    return CSStationToPoint(*this, sta, E, N, dir);
}

int THClothoidCS::CalcStaCoord0(double sta, double& E, double& N, double& dir) {
    // Unlike THCircleCS, this does not call the base class directly. It goes through the
    // transition template.
    return CSTransitionPoint<THClothoid>(*this, sta, E, N, dir);
}

int THClothoidCS::IntersectALine(double E1, double N1, double E2, double N2, int& count, double* eastings,
                                 double* northings) {
    return CSIntersectALine(*this, E1, N1, E2, N2, count, eastings, northings);
}

void THClothoidCS::RecurseX(double E1, double N1, double E2, double N2, int& count, double* eastings,
                            double* northings, double s0, double s1) {
    // There is no precomputed-points shortcut here, and UseRef is not consulted.
    CSRecurseX(*this, E1, N1, E2, N2, count, eastings, northings, s0, s1);
}

void THClothoidCS::PrintIt(std::ostream& os, int precision) const {
    PrintCSTransitionRecord(*this, os, precision);
}

void THClothoidCS::ReadIt(std::istream& is, bool readMult) {
    ReadCSTransitionRecord(*this, is, readMult);
}

} // namespace roadcore
