#include "roadcore/THClothoidPart.h"

#include <cmath>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "SegmentRecord.h"

namespace roadcore {

namespace {

// The part as a piece of its whole clothoid: v the clothoid length from the origin to the
// Radius2 end, C the length to the Radius end, e the tangent at the origin (in the direction
// of travel), (oE, oN) the origin, (hE, hN) the heading of the local frame (x into the element).
struct TPartFrame {
    bool entering;
    double w, sg, A2, v, C, e, oE, oN, hE, hN;
};

// The geometric length of the part, |A^2/R - A^2/R2|, and the clothoid length v from the origin
// to the Radius2 end, A^2/|R2|: both from the parameters alone, so that stations stretched over
// the piece (IOStaMult not 1) do not move it along its clothoid. False for equal radii (no
// piece) or a radius or parameter of 0.
bool PieceLengths(const THSegment& s, double& length, double& v) {
    const double A = s.ParamA, R = s.Radius, R2 = s.Radius2;
    if (A == 0.0 || R == 0.0 || R2 == 0.0 || R2 == R) return false;
    const double A2 = A * A;
    length = std::fabs(A2 / R - A2 / R2);
    v = A2 / std::fabs(R2);
    return std::isfinite(length) && std::isfinite(v);
}

// False when the part cannot be evaluated: no parameter or radius, or equal radii (the piece
// would start infinitely far along its clothoid).
bool MakeFrame(const THSegment& s, TPartFrame& f) {
    const double A = s.ParamA, R = s.Radius, R2 = s.Radius2;
    if (A == 0.0 || R == 0.0 || !std::isfinite(A) || !std::isfinite(R) || !std::isfinite(R2)) return false;
    double length, v;
    if (!PieceLengths(s, length, v)) return false;
    f.entering = s.TransType == 1;
    f.w = f.entering ? 1.0 : -1.0;
    f.sg = TurnSign(R);
    f.A2 = A * A;
    f.v = v;
    f.C = f.v + length;
    // The tangent turns by q^2 / 2A^2 at length q, the same clothoid the points come from.
    const double turnV = f.sg * f.v * f.v / (2.0 * f.A2);
    f.e = f.entering ? s.Azimuth - turnV : s.Azimuth + turnV;
    f.hE = f.w * std::sin(f.e);
    f.hN = f.w * std::cos(f.e);
    // The Radius2 end lies at length v from the origin.
    const TClothoidPoint p = ClothoidXY(f.v, A);
    double dE, dN;
    FromLocal(0.0, 0.0, f.hE, f.hN, p.x, -f.sg * f.w * p.y, dE, dN);
    f.oE = (f.entering ? s.Y1 : s.Y2) - dE;
    f.oN = (f.entering ? s.X1 : s.X2) - dN;
    return std::isfinite(f.oE) && std::isfinite(f.oN) && std::isfinite(f.e);
}

// Azimuth of the tangent at the start (atEnd false) or the end: the Radius2 end has Azimuth; the
// Radius end lies at length v + (geometric length) from the origin.
double EndTangent(const THSegment& s, const TPartFrame& f, bool atEnd) {
    if (atEnd == f.entering) {
        const double qEnd = f.v + (s.StaE - s.StaS) / UsableStaMult(s);
        const double turnEnd = f.sg * qEnd * qEnd / (2.0 * f.A2);
        return f.entering ? f.e + turnEnd : f.e - turnEnd;
    }
    return s.Azimuth;
}

} // namespace

THClothoidPart::THClothoidPart() {
    SetTypeName("ClothoidPart");
    THClothoidPart::SetIOStaMult();
}

THClothoidPart::THClothoidPart(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                               double R2, double A, double Az, int transType)
    : THClothoid() {
    SetEnds(*this, staS, E1, N1, staE, E2, N2);
    SetTypeName("ClothoidPart");
    SetTransition(*this, R, A, Az, transType);
    Radius2 = FiniteOr0(R2);
    THClothoidPart::SetIOStaMult();
}

THClothoidPart::~THClothoidPart() = default;

void THClothoidPart::SetIOStaMult() {
    if (Radius == 0.0 || ParamA == 0.0) {
        SetStaMultFromLength(*this, 0.0);
        return;
    }
    // Equal radii (or no flatter radius) leave no piece: an arithmetic failure (ratio 1.0,
    // IOStaMultSet kept).
    double length, v;
    if (!PieceLengths(*this, length, v)) {
        IOStaMult = 1.0;
        return;
    }
    SetStaMultFromLength(*this, length);
}

int THClothoidPart::CalcStaCoord(double sta, double& E, double& N, double& dir) {
    TPartFrame f;
    if (!std::isfinite(sta) || !MakeFrame(*this, f)) return 0;
    const bool inside = WellInside(*this, sta);
    const double c = inside ? sta : SnapStation(*this, sta);
    const double q = f.v + GeomDistance(*this, c, !f.entering);
    double e, n;
    if (inside || !EndPointAt(*this, c, e, n)) {
        const TClothoidPoint p = ClothoidXY(q, ParamA);
        FromLocal(f.oE, f.oN, f.hE, f.hN, p.x, -f.sg * f.w * p.y, e, n);
        if (!std::isfinite(e) || !std::isfinite(n)) return 0;
        if (!inside)
            KeepWithinEndNormals(
                *this, c, [&](bool atEnd) { return EndTangent(*this, f, atEnd); }, e, n);
    }
    E = e;
    N = n;
    dir = NormalizeDir(f.e + f.w * f.sg * q * q / (2.0 * f.A2) + Pi / 2.0);
    return inside ? 1 : OnStations(*this, c);
}

double THClothoidPart::CalcSta(double E, double N, double& offset) {
    TPartFrame f;
    if (!MakeFrame(*this, f)) return NoValue;
    const double m = UsableStaMult(*this);
    const double qEnd = f.v + (StaE - StaS) / m;

    double xp, yLeft;
    ToLocal(f.oE, f.oN, f.hE, f.hN, E, N, xp, yLeft);
    const double yp = f.w * yLeft;
    const int side = Radius > 0.0 ? -1 : 1;
    // The Radius2 end lies at length v, the other at v + the geometric length.
    // The Radius2 end (length v) is the start when entering.
    const auto beyond = [&](bool atV) {
        const bool atEnd = atV != f.entering;
        return BeyondEndNormal(*this, EndTangent(*this, f, atEnd), atEnd, E, N);
    };
    TFootKind kind;
    const double s = ClothoidFoot(f.v, qEnd, ParamA, xp, yp, side, TFootEndTest(beyond), kind);
    // A foot between the ends is the answer; one beyond an end only for a point that does not lie
    // beyond that end's normal (the normals of a part turning far cross over the curve); without a
    // foot, only a point between both.
    const bool atEnd = (s > 0.5 * (f.v + qEnd)) == f.entering; // the Radius end when entering
    if (kind == TFootKind::BeyondEnd && BeyondEndNormal(*this, EndTangent(*this, f, atEnd), atEnd, E, N))
        return NoValue;
    if (kind == TFootKind::None &&
        OutsideEndNormals(*this, EndTangent(*this, f, false), EndTangent(*this, f, true), E, N))
        return NoValue;
    const TClothoidPoint p = ClothoidXY(s, ParamA);
    const double xf = p.x, yf = side * p.y;
    const double tau = s * s / (2.0 * f.A2);
    const double off = SignedFootOffset(xf, yf, std::cos(tau), side * std::sin(tau), xp, yp);
    // The clothoid length from the Radius2 end, turned into stations with the element's factor
    // like every other kind (so that CalcStaCoord and CalcSta agree when it is not 1).
    return FootAnswer(*this, f.entering ? StaS + (s - f.v) * m : StaE - (s - f.v) * m, off, offset);
}

void THClothoidPart::PrintIt(std::ostream& os, int precision) const {
    TRecordWriter w(os, precision);
    PrintRecordStart(*this, w);
    w.Dms(Azimuth);
    w.Num(Radius);
    w.Num(Radius2);
    w.Num(Xc);
    w.Num(Yc);
    w.Num(ParamA);
    w.Int(TransType);
    w.StaMult(*this);
}

void THClothoidPart::ReadIt(std::istream& is, bool readMult) {
    TRecordReader r(is);
    ReadRecordStart(*this, r);
    r.Dms(Azimuth);
    r.Num(Radius);
    r.Num(Radius2);
    r.Num(Xc);
    r.Num(Yc);
    r.Num(ParamA);
    r.Int(TransType);
    if (readMult) ReadOptionalStaMult(is, *this);
}

} // namespace roadcore
