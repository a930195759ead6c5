#pragma once
// Vertical elements of the profile: grade lines and parabolic vertical curves.
//
// The profile lives in the plane of station (first coordinate, m) and elevation (second
// coordinate, m), with equal units on both axes. Grades are in percent, positive rising with the
// station. The main program reads the members directly, so their order and types, and the order
// of the virtual operations, are fixed and must not change.

#include <iosfwd>

#include "roadcore/Export.h"

namespace roadcore {

// Base of the vertical elements; a plain TVSegment answers nothing useful (elevation 0, no foot
// point) and is never created by the library itself.
class ROADCORE_API TVSegment {
public:
    char TypeName[16]; // keyword: "" here, "Line" or "Curve"; the road tests the first letter
    double StaStart;   // m
    double StaEnd;     // m
    double ElevStart;  // m
    double ElevEnd;    // m
    double GradePct;   // % (a curve: the grade at its start)
    double Grade2Pct;  // % (a curve: the grade at its end; 0 for a grade line)

    TVSegment();
    TVSegment(double staStart, double elevStart, double staEnd, double elevEnd);
    TVSegment(const TVSegment&) = default;
    TVSegment& operator=(const TVSegment&) = default;
    virtual ~TVSegment();

    // Elevation at sta in m. The kinds answer NoValue outside [StaStart, StaEnd]; the base 0.0.
    virtual double CalcElev(double sta);
    // Text record: keyword, a line end, then the values separated by "," with 4 decimals and
    // no line end after the last one (the file writer adds it).
    virtual void PrintIt(std::ostream& os);
    // Reads the values of the text record (the keyword line has been read by the caller). A
    // malformed number leaves the stream failed.
    virtual void ReadIt(std::istream& is);
    // Binary record: TypeName in a 20-byte NUL-padded field, then the values as little-endian
    // 64-bit doubles. ReadBin reads only the doubles (the caller has read the name).
    virtual void PrintBin(std::ostream& os);
    virtual void ReadBin(std::istream& is);
    // Foot of the profile point (sta, elev) on this element: sta2 its station and dist the
    // distance along the normal, positive above the profile. False when the point lies beyond
    // the normals at the element's ends or the element cannot answer.
    [[nodiscard]] virtual bool CalcVSta(double sta, double elev, double& sta2, double& dist);
    // Goes dist (m) along the profile's upward normal at sta: sta2 the station reached and dz the
    // height of the reached point above the profile at sta2. False when sta or sta2 has no
    // elevation on this element.
    [[nodiscard]] virtual bool CalcHSta(double sta, double dist, double& sta2, double& dz);

protected:
    void SetTypeName(const char* name);
};

// Grade line: elevation ElevStart + (sta - StaStart) * GradePct / 100.
class ROADCORE_API TVLine : public TVSegment {
public:
    TVLine();
    TVLine(double staStart, double elevStart, double staEnd, double elevEnd, double gradePct);

    double CalcElev(double sta) override;
    void PrintIt(std::ostream& os) override;
    void ReadIt(std::istream& is) override;
    void PrintBin(std::ostream& os) override;
    void ReadBin(std::istream& is) override;
    bool CalcVSta(double sta, double elev, double& sta2, double& dist) override;
    bool CalcHSta(double sta, double dist, double& sta2, double& dz) override;
};

// Parabolic vertical curve whose grade changes linearly from GradePct at StaStart to Grade2Pct
// at StaEnd: elevation ElevStart + x*g1/100 - (g1 - g2) * x^2 / (200 L), x = sta - StaStart,
// L = StaEnd - StaStart.
class ROADCORE_API TVCurve : public TVSegment {
public:
    TVCurve();
    TVCurve(double staStart, double elevStart, double staEnd, double elevEnd, double gradePct,
            double grade2Pct);

    double CalcElev(double sta) override;
    void PrintIt(std::ostream& os) override;
    void ReadIt(std::istream& is) override;
    void PrintBin(std::ostream& os) override;
    void ReadBin(std::istream& is) override;
    bool CalcVSta(double sta, double elev, double& sta2, double& dist) override;
    bool CalcHSta(double sta, double dist, double& sta2, double& dz) override;

    // Coefficients of elev = a*s^2 + b*s + c in absolute stations s, through the start, middle
    // and end points. False when they cannot be computed (a, b, c untouched then).
    bool CalcVCurve(double& a, double& b, double& c);

private:
    // The parabola's elevation at sta without the range test (it continues past the ends).
    double ParabolaElev(double sta) const;
};

} // namespace roadcore
