// Azimuths, turns and angle conversions.

#include <cmath>

#include "Numeric.h"
#include "geocalc/geocalc.h"
#include "roadcore/AngleArc.h"

// Azimuths, conversions, rounding, turns and vertex angles are the road library's own (compiled in).
using roadcore::Pi;

double getAZM(double E1, double N1, double E2, double N2) {
    return roadcore::Atan2Azimuth(E1, N1, E2, N2);
}

double getDist(double E1, double N1, double E2, double N2) {
    return std::hypot(E2 - E1, N2 - N1);
}

int CCW2(double Eb, double Nb, double Ei, double Ni, double Ef, double Nf) {
    const double cross = (Ei - Eb) * (Nf - Ni) - (Ni - Nb) * (Ef - Ei);
    return cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
}

int CCW(double E1, double N1, double E2, double N2, double E3, double N3) {
    return roadcore::CalcCCW(E1, N1, E2, N2, E3, N3);
}

double Angle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
               double z3) {
    return roadcore::VecAngle3D(x1, y1, z1, x2, y2, z2, x3, y3, z3);
}

double DEGToDMS(double degrees, int) {
    return roadcore::DegToDms(degrees);
}

double DMSToDEG(double dms) {
    return roadcore::DmsToDeg(dms);
}

double DMSToRAD(double dms) {
    return DEGToRAD(DMSToDEG(dms));
}
double DEGToRAD(double degrees) {
    return degrees * Pi / 180.0;
}
double RADToDEG(double radians) {
    return radians * 180.0 / Pi;
}
double RADToDMS(double radians) {
    return DEGToDMS(RADToDEG(radians), 0);
}

double AZMToMD(double azimuth) {
    return roadcore::AzimuthToMath(azimuth);
}

double Round(double x, int n) {
    return roadcore::RoundTo(x, n);
}

char* LeftTrim(char* text) {
    if (!text) return text;
    char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (p != text) {
        char* q = text;
        while ((*q++ = *p++) != '\0') {
        }
    }
    return text;
}
