#pragma once
// THSegment: the base of the horizontal element family.
//
// A horizontal alignment is a chain of elements kept by the road in station order. Every kind
// shares one member layout (read directly by the program, so order and types are fixed) and
// one set of virtual operations in a fixed slot order:
//   0 destructor, 1 SetIOStaMult, 2 GetIOStaMult, 3 CalcSta, 4 CalcStaCoord, 5 PrintIt, 6 ReadIt.
//
// Conventions (see also Constants.h): points are stored northing first (X1 before Y1) but every
// operation takes and gives them easting first (E, N); azimuths are radians clockwise from north;
// a positive radius turns clockwise (right); offsets are positive to the right of the direction
// of increasing station. IOStaMult is the station length per metre of geometric length.
// No member ever holds a NaN or an infinity.

#include <cstdint>
#include <iosfwd>

#include "roadcore/Export.h"

namespace roadcore {

class ROADCORE_API THSegment {
public:
    char TypeName[24];         // NUL-terminated keyword of the kind ("" for the base)
    double StaS;               // start station, m
    double StaE;               // end station, m
    double X1;                 // start point northing
    double Y1;                 // start point easting
    double X2;                 // end point northing
    double Y2;                 // end point easting
    double Azimuth;            // tangent azimuth, rad (meaning per kind)
    double Radius;             // signed radius, m, positive turns right
    std::int32_t TransType;    // transitions: 1 entering, 0 leaving
    double Xc;                 // circle centre northing
    double Yc;                 // circle centre easting
    double ParamA;             // clothoid parameter A; cubic and sine: abscissa length X
    double Radius2;            // egg-shaped part: the second (flatter) radius
    double SubSta;             // subway transition: station where the abscissa turns circular
    double SubDirE;            // subway transition: abscissa direction, easting component
    double SubDirN;            // subway transition: abscissa direction, northing component
    double SubRadius;          // subway transition: radius of the circular part of the abscissa
    double RadiusCS;           // concentric kinds: signed radius of the reference arc
    double XBC;                // concentric kinds: reference BC northing
    double YBC;                // reference BC easting
    double XEC;                // reference EC northing
    double YEC;                // reference EC easting
    double YIP;                // reference IP easting (easting first, unlike the other points)
    double XIP;                // reference IP northing
    double StaBC;              // reference station of BC
    double StaEC;              // reference station of EC
    double IOStaMult;          // station length per unit of geometric length, 1.0 by default
    std::int32_t IOStaMultSet; // 1 once IOStaMult was computed or read

    // Every number 0, IOStaMult 1.0, TypeName "".
    THSegment();
    // Stations (m) and end points (E, N); every other member 0, IOStaMult 1.0.
    THSegment(double staS, double E1, double N1, double staE, double E2, double N2);

    // slot 0
    virtual ~THSegment();
    // slot 1: computes IOStaMult from the kind's geometric length; the base does nothing.
    virtual void SetIOStaMult();
    // slot 2
    virtual double GetIOStaMult() const;
    // slot 3: station of the foot of point (E, N) on this element, NoValue when the foot is not
    // on it (offset then untouched); offset m, positive right. The base returns 0.0.
    [[nodiscard]] virtual double CalcSta(double E, double N, double& offset);
    // slot 4: point (E, N) at station sta and dir, the azimuth of the right-hand normal
    // (tangent + pi/2) in [0, 2*pi). 1 when sta lies on the element, else 0. The base returns 0
    // and leaves the outputs alone.
    [[nodiscard]] virtual int CalcStaCoord(double sta, double& E, double& N, double& dir);
    // slot 5: keyword line, line end, data line (fixed notation, `precision` decimals), no
    // trailing line end. The base writes the line record.
    virtual void PrintIt(std::ostream& os, int precision) const;
    // slot 6: reads the data line (the keyword line has been consumed); with readMult the
    // optional trailing ",IOStaMult" is taken when present. The base reads the line record.
    virtual void ReadIt(std::istream& is, bool readMult);

protected:
    void SetTypeName(const char* keyword);
};

// The horizontal element kinds, valued as their station-point numbers (`SegKind` of a station
// point, 0 to 10); the four concentric kinds come last. None: a keyword that is none of them.
enum class THKind : int {
    None = -1,
    Line,
    Circle,
    Clothoid,
    ClothoidPart,
    Cubic,
    ClothoidSub,
    Sine,
    CubicCS,
    ClothoidCS,
    LineCS,
    CircleCS
};

// Kinds with a radius (every kind but the straights).
constexpr bool HasRadius(THKind k) {
    return k != THKind::None && k != THKind::Line && k != THKind::LineCS;
}
// Kinds that run from one curvature to another.
constexpr bool IsTransition(THKind k) {
    return k == THKind::Clothoid || k == THKind::ClothoidPart || k == THKind::Cubic ||
           k == THKind::ClothoidSub || k == THKind::Sine || k == THKind::CubicCS || k == THKind::ClothoidCS;
}
constexpr bool IsConcentric(THKind k) {
    return k >= THKind::CubicCS;
}

// The three numberings of the horizontal kinds, one row per keyword.
struct THSegKind {
    const char* Keyword; // TypeName of the kind
    THKind Kind;         // its station-point number is the enumerator's value
    int FileKind;        // project-file kind code, 1 to 11
    int IPTypeCode;      // GetIPType code, -1 for lines and circles
};

constexpr int HSegKindCount = 11;
ROADCORE_API extern const THSegKind HSegKinds[HSegKindCount];

// The row whose keyword equals typeName without regard to case; nullptr when none does.
ROADCORE_API const THSegKind* FindHSegKind(const char* typeName);
// The row of a project-file kind code; nullptr for a code outside 1 to 11.
ROADCORE_API const THSegKind* FindHSegKindOfFile(int fileKind);
// The kind of an element by its keyword, THKind::None when it is none of the eleven.
ROADCORE_API THKind HSegKindOf(const THSegment& s);

} // namespace roadcore
