/*
 * Cubic parabola transition that also carries a CS reference: construction builds the THCubic
 * geometry, stores the reference, then fits the centre Yc, Xc that the arc and reference queries
 * read. Station and point queries go through the CS helpers, which take the THCubic curve as the
 * element's own geometry, and the record is read and written through the CS transition record
 * helpers.
 */
#include "roadcore/THCubicCS.h"

#include <cmath>

#include "ConcentricGeometry.h"
#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

THCubicCS::THCubicCS() : UseRef(true) {
    SetTypeName("CubicCS");
}

THCubicCS::THCubicCS(double staS, double E1, double N1, double staE, double E2, double N2, double R, double X,
                     double Az, int transType, double radiusCS, double staBC, double eBC, double nBC,
                     double staEC, double eEC, double nEC, double eIP, double nIP)
    : THCubic(staS, E1, N1, staE, E2, N2, R, X, Az, transType), UseRef(true) {
    SetTypeName("CubicCS");
    // Stored before SetIOStaMult so that the centre fitted there comes from this reference.
    SetCSReference(*this, radiusCS, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP);
    THCubicCS::SetIOStaMult();
}

THCubicCS::~THCubicCS() = default;

// Refits the centre first, then takes the station factor from the cubic's length as THCubic does.
void THCubicCS::SetIOStaMult() {
    CalcCenterArc(); // a reference that cannot be fitted keeps its previous centre
    THCubic::SetIOStaMult();
}

// Returns the helper's status unchanged; the centre it leaves in Yc, Xc is what the Arc and Ref
// queries below read.
int THCubicCS::CalcCenterArc() {
    return CSTransitionCenterArc(*this, false);
}

double THCubicCS::CalcStaLine(double E, double N, double& offset) {
    return CSCalcStaLine(*this, E, N, offset);
}

double THCubicCS::CalcStaArc(double E, double N, double& offset) {
    return CSCalcStaArc(*this, Yc, Xc, E, N, offset);
}

double THCubicCS::CalcStaRef(double E, double N, double& offset) {
    return CSCalcStaRef(*this, Yc, Xc, E, N, offset);
}

int THCubicCS::CalcStaCoordLine(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordLine(*this, sta, E, N, dir);
}

int THCubicCS::CalcStaCoordArc(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordArc(*this, Yc, Xc, false, sta, E, N, dir);
}

int THCubicCS::CalcStaCoordRef(double sta, double& E, double& N, double& dir, double& E2, double& N2) {
    return CSCalcStaCoordRef(*this, Yc, Xc, false, sta, E, N, dir, E2, N2);
}

double THCubicCS::CalcSta(double E, double N, double& offset) {
    return CSTransitionStation<THCubic>(*this, E, N, offset);
}

// The public point query goes through CSStationToPoint, while CalcStaCoord0 gives the cubic's own
// point for a station.
int THCubicCS::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    return CSStationToPoint(*this, sta, E, N, dir);
}

int THCubicCS::CalcStaCoord0(double sta, double& E, double& N, double& dir) {
    return CSTransitionPoint<THCubic>(*this, sta, E, N, dir);
}

int THCubicCS::IntersectALine(double E1, double N1, double E2, double N2, int& count, double* eastings,
                              double* northings) {
    return CSIntersectALine(*this, E1, N1, E2, N2, count, eastings, northings);
}

void THCubicCS::RecurseX(double E1, double N1, double E2, double N2, int& count, double* eastings,
                         double* northings, double s0, double s1) {
    CSRecurseX(*this, E1, N1, E2, N2, count, eastings, northings, s0, s1);
}

void THCubicCS::PrintIt(std::ostream& os, int precision) const {
    PrintCSTransitionRecord(*this, os, precision);
}

void THCubicCS::ReadIt(std::istream& is, bool readMult) {
    ReadCSTransitionRecord(*this, is, readMult);
}

} // namespace roadcore
