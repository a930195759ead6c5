// Azimuths, turns and angle conversions.

#include <cmath>

#include "Numeric.h"
#include "Refusal.h"
#include "geocalc/geocalc.h"
#include "roadcore/AngleArc.h"

// Azimuths, conversions, rounding, turns and vertex angles are the road library's own (compiled in).
using geocalc::AllFinite;
using geocalc::Checked;
using roadcore::Pi;

double getAZM(double E1, double N1, double E2, double N2) {
    if (!AllFinite({E1, N1, E2, N2})) return GeoNoValue;
    return Checked(roadcore::Atan2Azimuth(E1, N1, E2, N2));
}

double getDist(double E1, double N1, double E2, double N2) {
    if (!AllFinite({E1, N1, E2, N2})) return GeoNoValue;
    return Checked(std::hypot(E2 - E1, N2 - N1));
}

int CCW2(double Eb, double Nb, double Ei, double Ni, double Ef, double Nf) {
    if (!AllFinite({Eb, Nb, Ei, Ni, Ef, Nf})) return 0;
    const double cross = (Ei - Eb) * (Nf - Ni) - (Ni - Nb) * (Ef - Ei);
    return cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0); // an overflowing cross product: 0
}

// An int cannot hold GeoNoValue, so non-finite arguments give 0, the same answer as a straight
// turn.
int CCW(double E1, double N1, double E2, double N2, double E3, double N3) {
    if (!AllFinite({E1, N1, E2, N2, E3, N3})) return 0;
    return roadcore::CalcCCW(E1, N1, E2, N2, E3, N3);
}

double Angle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
               double z3) {
    if (!AllFinite({x1, y1, z1, x2, y2, z2, x3, y3, z3})) return GeoNoValue;
    return Checked(roadcore::VecAngle3D(x1, y1, z1, x2, y2, z2, x3, y3, z3));
}

// The mode argument is ignored.
double DEGToDMS(double degrees, int) {
    return Checked(roadcore::DegToDms(degrees));
}

double DMSToDEG(double dms) {
    return Checked(roadcore::DmsToDeg(dms));
}

// DMSToDEG's refusal is checked before converting, so that GeoNoValue is passed on unchanged
// instead of being scaled into a finite number that looks like a real angle.
double DMSToRAD(double dms) {
    const double degrees = DMSToDEG(dms);
    return degrees == GeoNoValue ? GeoNoValue : DEGToRAD(degrees);
}
double DEGToRAD(double degrees) {
    return Checked(degrees * Pi / 180.0);
}
double RADToDEG(double radians) {
    return Checked(radians * 180.0 / Pi);
}
// The same guard as in DMSToRAD: a refused degree value is not handed on to DEGToDMS.
double RADToDMS(double radians) {
    const double degrees = RADToDEG(radians);
    return degrees == GeoNoValue ? GeoNoValue : DEGToDMS(degrees, 0);
}

double AZMToMD(double azimuth) {
    return Checked(roadcore::AzimuthToMath(azimuth));
}

double Round(double x, int n) {
    return Checked(roadcore::RoundTo(x, n));
}

char* LeftTrim(char* text) {
    if (!text) return text;
    char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // The copy moves each character forward, the source always ahead of the destination, and it
    // stops after copying the terminating NUL. Example: "  ab" becomes "ab".
    if (p != text) {
        char* q = text;
        while ((*q++ = *p++) != '\0') {
        }
    }
    return text;
}
