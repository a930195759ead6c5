/*
 * Straight element with a CS reference: its own geometry is THLine's, its centre Yc, Xc is fitted
 * from the reference, and station queries map the line's own station through that reference. Its
 * record has no azimuth field, so reading recomputes the azimuth from the end points and refits
 * the centre before the station factor is set.
 */
#include "roadcore/THLineCS.h"

#include <cmath>

#include "ConcentricGeometry.h"
#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

THLineCS::THLineCS() : UseRef(true) {
    SetTypeName("LineCS");
}

THLineCS::THLineCS(double staS, double E1, double N1, double staE, double E2, double N2, double radiusCS,
                   double staBC, double eBC, double nBC, double staEC, double eEC, double nEC, double eIP,
                   double nIP)
    : THLine(staS, E1, N1, staE, E2, N2), UseRef(true) {
    SetTypeName("LineCS");
    SetCSReference(*this, radiusCS, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP);
    Azimuth = CalcAzimuth(Y1, X1, Y2, X2);
    THLineCS::SetIOStaMult();
}

THLineCS::~THLineCS() = default;

void THLineCS::SetIOStaMult() {
    CalcCenterArc(); // a reference that cannot be fitted keeps its previous centre
    THLine::SetIOStaMult();
}

// On any status other than 1, returns -1 and leaves Yc, Xc as they were; otherwise stores the
// fitted easting in Yc and the northing in Xc, the Y-for-east, X-for-north order of the segment
// fields.
int THLineCS::CalcCenterArc() {
    double e, n;
    if (CSCenterArc(*this, false, e, n) != 1) return -1;
    Yc = e;
    Xc = n;
    return 1;
}

double THLineCS::CalcStaLine(double E, double N, double& offset) {
    return CSCalcStaLine(*this, E, N, offset);
}

double THLineCS::CalcStaArc(double E, double N, double& offset) {
    return CSCalcStaArc(*this, Yc, Xc, E, N, offset);
}

double THLineCS::CalcStaRef(double E, double N, double& offset) {
    return CSCalcStaRef(*this, Yc, Xc, E, N, offset);
}

int THLineCS::CalcStaCoordLine(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordLine(*this, sta, E, N, dir);
}

int THLineCS::CalcStaCoordArc(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordArc(*this, Yc, Xc, false, sta, E, N, dir);
}

int THLineCS::CalcStaCoordRef(double sta, double& E, double& N, double& dir, double& E2, double& N2) {
    return CSCalcStaCoordRef(*this, Yc, Xc, false, sta, E, N, dir, E2, N2);
}

// When the mapped station is NoValue, the caller's offset is left as it was.
double THLineCS::CalcSta(double E, double N, double& offset) {
    double off;
    const double s = CSOwnRange(*this, THLine::CalcSta(E, N, off));
    const double r = CSReferenceStation(*this, s);
    if (r != NoValue) offset = off; // the element's own offset, not the reference's
    return r;
}

int THLineCS::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    return CSStationToPoint(*this, sta, E, N, dir);
}

int THLineCS::CalcStaCoord0(double sta, double& E, double& N, double& dir) {
    // The line's own point, without the reference mapping that CalcStaCoord applies.
    return THLine::CalcStaCoord(sta, E, N, dir);
}

int THLineCS::IntersectALine(double E1, double N1, double E2, double N2, int& count, double* eastings,
                             double* northings) {
    return CSIntersectALine(*this, E1, N1, E2, N2, count, eastings, northings);
}

void THLineCS::RecurseX(double E1, double N1, double E2, double N2, int& count, double* eastings,
                        double* northings, double s0, double s1) {
    CSRecurseX(*this, E1, N1, E2, N2, count, eastings, northings, s0, s1);
}

void THLineCS::PrintIt(std::ostream& os, int precision) const {
    TRecordWriter w(os, precision);
    PrintRecordStart(*this, w);
    PrintCSRecordEnd(*this, w);
}

void THLineCS::ReadIt(std::istream& is, bool readMult) {
    TRecordReader r(is);
    // Seeded with the factor in memory before ReadCSRecordEnd may replace it.
    double mult = IOStaMult;
    ReadRecordStart(*this, r);
    ReadCSRecordEnd(*this, r, mult);
    // The record carries no azimuth, so it comes from the end points just read; the centre is then
    // refitted from the newly read reference values.
    Azimuth = CalcAzimuth(Y1, X1, Y2, X2);
    CalcCenterArc();
    SetCSStaMult(*this, mult, readMult);
}

} // namespace roadcore
