// The road's cross-slope sections: adding, finding, heights and widths. The left side belongs to
// negative offsets, the right side to offset 0 and positive ones; within a side the sections
// are in the order added, which the callers make ascending by station.

#include <cmath>
#include <memory>

#include "LookupCache.h"
#include "Numeric.h"
#include "roadcore/Constants.h"
#include "roadcore/RoadValue.h"
#include "roadcore/TRoad.h"

namespace roadcore {

namespace {

// The piece of a section that holds distance a from the centre line, as (xs, zs, xe, ze): the
// first piece whose outer end lies beyond a, or the last piece when a is at or beyond the edge.
struct TPiece {
    double xs, zs, xe, ze;
};

TPiece PieceAt(const CXSlopeSeg& s, double a) {
    TPiece p{0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < s.Count; ++k) {
        p.xe = p.xs + s.Width[k];
        p.ze = p.zs + s.Width[k] * s.SlopePct[k] / 100.0 + s.Step[k];
        if (a < p.xe || k == s.Count - 1) break;
        p.xs = p.xe;
        p.zs = p.ze;
    }
    return p;
}

} // namespace

bool TRoad::AddXSlope(double sta, int pieces, bool left) {
    // A station no road holds would be saved into a file that no open takes (as for every value
    // of a section, the bounds of the cross-slope table).
    if (!WithinRoad(sta) || TLookupCache::FindXSlope(*this, sta, left) >= 0) return false;
    auto s = std::make_unique<CXSlopeSeg>(); // freed if allocating its pieces or its place fails
    s->Sta = sta;
    s->SetCount(pieces);
    TLookupCache::AppendXSlope(*this, s.get(), left);
    s.release();
    return true;
}

bool TRoad::AddXSlopeDist(double sta, double step, double slopePct, double width, int piece, bool left) {
    const int k = TLookupCache::FindXSlope(*this, sta, left);
    if (k < 0) return false;
    CXSlopeSeg* s = (left ? XSlopeL : XSlopeR)[k];
    if (piece < 0 || piece >= s->Count) return false;
    if (!WithinRoad(step) || !WithinRoad(slopePct) || !WithinRoad(width)) return false;
    s->Width[piece] = width;
    s->Step[piece] = step;
    s->SlopePct[piece] = slopePct;
    return true;
}

bool TRoad::GetXSlopeIdx(double sta, int& i, int& iNext, bool left) {
    const std::vector<CXSlopeSeg*>& side = left ? XSlopeL : XSlopeR;
    const int n = static_cast<int>(side.size());
    i = -1;
    iNext = -1;
    if (n == 1) {
        if (std::fabs(sta - side[0]->Sta) < TolXSlopeStation) i = 0;
    } else {
        for (int k = 0; k + 1 < n; ++k) {
            if (k == 0 && std::fabs(sta - side[0]->Sta) < TolXSlopeStation) {
                i = 0;
                break;
            }
            if (std::fabs(sta - side[k + 1]->Sta) < TolXSlopeStation) {
                i = k + 1;
                break;
            }
            if (side[k]->Sta < sta && sta < side[k + 1]->Sta) {
                i = k;
                iNext = k + 1;
                break;
            }
        }
    }
    return i >= 0;
}

double TRoad::CalcXSlopeElev(double sta, double off) {
    const bool left = off < 0.0;
    const std::vector<CXSlopeSeg*>& side = left ? XSlopeL : XSlopeR;
    const double a = std::fabs(off);
    int i = -1, iNext = -1;
    if (!GetXSlopeIdx(sta, i, iNext, left)) return NoValue;
    CXSlopeSeg& s0 = *side[i];
    if (iNext < 0) {
        const double w = s0.CalcWidthTo(-1);
        if (w == NoValue || a > w + XSlopeMargin) return NoValue;
        return s0.CalcElevAt(a);
    }
    CXSlopeSeg& s1 = *side[iNext];
    // A section without pieces gives no shape to interpolate.
    if (s0.Count < 1 || s1.Count < 1) return NoValue;
    const TPiece p0 = PieceAt(s0, a), p1 = PieceAt(s1, a);
    const double t = (sta - s0.Sta) / (s1.Sta - s0.Sta);
    const double xs = p0.xs + (p1.xs - p0.xs) * t;
    const double zs = p0.zs + (p1.zs - p0.zs) * t;
    const double xe = p0.xe + (p1.xe - p0.xe) * t;
    const double ze = p0.ze + (p1.ze - p0.ze) * t;
    if (xe + XSlopeMargin < a) return NoValue;
    if (std::fabs(a - xs) < TolSameStation) return zs;
    if (std::fabs(a - xe) < TolSameStation) return ze;
    // Beyond the outer edge the outer height holds, as at a section's own station: the last
    // piece's own line, steep when the piece is narrow and carries a step, is not carried on.
    if (a > xe) return ze;
    // A piece of width 0 (a bare step) has no line from its inner to its outer height.
    double q = 0.0;
    if (!DivideChecked(a - xs, xe - xs, q)) return ze;
    return zs + (ze - zs) * q;
}

double TRoad::CalcXSlopeDist(double sta, bool left, int piece) {
    const std::vector<CXSlopeSeg*>& side = left ? XSlopeL : XSlopeR;
    int i = -1, iNext = -1;
    if (!GetXSlopeIdx(sta, i, iNext, left)) return NoValue;
    double w = side[i]->CalcWidthTo(piece);
    if (iNext >= 0) {
        const double w1 = side[iNext]->CalcWidthTo(piece);
        if (w == NoValue || w1 == NoValue) return NoValue;
        w = w + (w1 - w) * (sta - side[i]->Sta) / (side[iNext]->Sta - side[i]->Sta);
    }
    if (w == NoValue) return NoValue;
    return left ? -w : w;
}

void TRoad::ClearXSlope() {
    for (CXSlopeSeg* s : XSlopeL)
        delete s;
    for (CXSlopeSeg* s : XSlopeR)
        delete s;
    XSlopeL.clear();
    XSlopeR.clear();
    nXL = nXR = 0;
}

} // namespace roadcore
