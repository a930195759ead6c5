/*
 * Gives a circular element a concentric reference, a second centre kept in RefYc (easting) and
 * RefXc (northing) apart from the circle's own Xc, Yc. Station and point conversions are handed to
 * the shared CS helpers, which take this reference centre. CalcSta and CalcStaCoord0 still start
 * from the plain circle's geometry. The reference is set first and its centre is then fitted, so
 * every path that changes the reference ends by calling CalcCenterArc.
 */
#include "roadcore/THCircleCS.h"

#include <cmath>

#include "ConcentricGeometry.h"
#include "ElementGeometry.h"
#include "ElementPoints.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

// Until CalcCenterArc succeeds, the reference centre stays at the origin.
THCircleCS::THCircleCS() : UseRef(true), RefYc(0.0), RefXc(0.0) {
    SetTypeName("CircleCS");
}

THCircleCS::THCircleCS(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                       double radiusCS, double staBC, double eBC, double nBC, double staEC, double eEC,
                       double nEC, double eIP, double nIP)
    : THCircle(staS, E1, N1, staE, E2, N2, R), UseRef(true), RefYc(0.0), RefXc(0.0) {
    SetTypeName("CircleCS");
    // The reference is stored before SetIOStaMult runs, so that CalcCenterArc fits the centre to
    // these values.
    SetCSReference(*this, radiusCS, staBC, eBC, nBC, staEC, eEC, nEC, eIP, nIP);
    // The call is qualified so that this class's version runs, which refits the reference centre
    // before the station factor is set.
    THCircleCS::SetIOStaMult();
}

THCircleCS::~THCircleCS() = default;

void THCircleCS::SetIOStaMult() {
    CalcCenterArc(); // a reference that cannot be fitted keeps its previous centre
    THCircle::SetIOStaMult();
}

// Returns 1 and stores the fitted centre, or returns -1 and leaves RefYc, RefXc unchanged when
// CSCenterArc does not return 1.
int THCircleCS::CalcCenterArc() {
    double e, n;
    if (CSCenterArc(*this, false, e, n) != 1) return -1;
    RefYc = e;
    RefXc = n;
    return 1;
}

double THCircleCS::CalcStaLine(double E, double N, double& offset) {
    return CSCalcStaLine(*this, E, N, offset);
}

double THCircleCS::CalcStaArc(double E, double N, double& offset) {
    return CSCalcStaArc(*this, RefYc, RefXc, E, N, offset);
}

double THCircleCS::CalcStaRef(double E, double N, double& offset) {
    return CSCalcStaRef(*this, RefYc, RefXc, E, N, offset);
}

int THCircleCS::CalcStaCoordLine(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordLine(*this, sta, E, N, dir);
}

int THCircleCS::CalcStaCoordArc(double sta, double& E, double& N, double& dir) {
    return CSCalcStaCoordArc(*this, RefYc, RefXc, false, sta, E, N, dir);
}

int THCircleCS::CalcStaCoordRef(double sta, double& E, double& N, double& dir, double& E2, double& N2) {
    return CSCalcStaCoordRef(*this, RefYc, RefXc, false, sta, E, N, dir, E2, N2);
}

// The station comes from the plain circle, is kept within the element's own range, and is then
// mapped to the reference. When the mapping gives NoValue, offset is left untouched.
double THCircleCS::CalcSta(double E, double N, double& offset) {
    double off;
    const double s = CSOwnRange(*this, THCircle::CalcSta(E, N, off));
    const double r = CSReferenceStation(*this, s);
    if (r != NoValue) offset = off; // the element's own offset, not the reference's
    return r;
}

int THCircleCS::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    return CSStationToPoint(*this, sta, E, N, dir);
}

// Gives the plain circle's point at a station, without the reference.
int THCircleCS::CalcStaCoord0(double sta, double& E, double& N, double& dir) {
    return THCircle::CalcStaCoord(sta, E, N, dir);
}

int THCircleCS::IntersectALine(double E1, double N1, double E2, double N2, int& count, double* eastings,
                               double* northings) {
    return CSIntersectALine(*this, E1, N1, E2, N2, count, eastings, northings);
}

void THCircleCS::RecurseX(double E1, double N1, double E2, double N2, int& count, double* eastings,
                          double* northings, double s0, double s1) {
    // Searching its own stations (UseRef clear), its point at a station is the circle's own
    // (THCircle::CalcStaCoord): what that point takes from the circle alone is made once for the
    // whole search.
    if (!UseRef && TCirclePoints::Computable(*this)) {
        const TCirclePoints own(*this);
        CSRecurseX(*this, own, E1, N1, E2, N2, count, eastings, northings, s0, s1);
        return;
    }
    // When UseRef is set, or when the circle's points cannot be computed, the search runs without
    // precomputed points.
    CSRecurseX(*this, E1, N1, E2, N2, count, eastings, northings, s0, s1);
}

// Writes the fields in the order ReadIt reads them: azimuth in DMS, then radius, Xc, Yc, then the
// CS tail.
void THCircleCS::PrintIt(std::ostream& os, int precision) const {
    TRecordWriter w(os, precision);
    PrintRecordStart(*this, w);
    w.Dms(Azimuth);
    w.Num(Radius);
    w.Num(Xc);
    w.Num(Yc);
    PrintCSRecordEnd(*this, w);
}

void THCircleCS::ReadIt(std::istream& is, bool readMult) {
    TRecordReader r(is);
    // mult starts from the current factor and passes through ReadCSRecordEnd to SetCSStaMult.
    // SetCSStaMult runs last, after the centre has been refitted.
    double mult = IOStaMult;
    ReadRecordStart(*this, r);
    r.Dms(Azimuth);
    r.Num(Radius);
    r.Num(Xc);
    r.Num(Yc);
    ReadCSRecordEnd(*this, r, mult);
    CalcCenterArc(); // the reference centre; the own centre Xc, Yc stands as read
    SetCSStaMult(*this, mult, readMult);
}

} // namespace roadcore
