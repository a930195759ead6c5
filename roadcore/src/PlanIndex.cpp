#include "PlanIndex.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "roadcore/AngleArc.h"
#include "roadcore/Constants.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLineCS.h"
#include "roadcore/THSegment.h"

namespace roadcore {

namespace {

constexpr double SampleSpacing = 5.0; // m between the points a box is built from
constexpr int MaxSamples = 4000;
constexpr int LeafSize = 2;
// Room for the foot searches' own tolerances (end normals, clamps at the ends, millimetre
// rounding): far more than any of them.
constexpr double FootMargin = 0.5;
// A subway transition stations by marching from a plain clothoid's estimate; its foot may lie a
// little off its own points where it turns far.
constexpr double SubwayMarginPerLength = 0.05;

// The point of a concentric element's own plain curve, which its station search uses.
int OwnCurvePoint(THSegment* seg, double sta, double& E, double& N, double& dir) {
    if (auto* s = dynamic_cast<THCubicCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THClothoidCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THLineCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THCircleCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    return -1; // not a concentric kind
}

// The box of every point the element gives between its end stations, by sampling, each
// stretch between samples widened by how far a curve turning as its ends do can leave its
// chord. False when the element gives no point at a sample (then it has no box).
template <class PointAt>
bool AddCurve(PointAt pointAt, double s0, double s1, double& E0, double& N0, double& E1, double& N1,
              double& margin) {
    const double len = std::fabs(s1 - s0);
    const int n = static_cast<int>(std::clamp(std::ceil(len / SampleSpacing), 2.0, double(MaxSamples)));
    double pE = 0.0, pN = 0.0, pDir = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double s = k == n ? s1 : s0 + (s1 - s0) * k / n;
        double e = 0.0, no = 0.0, dir = 0.0;
        if (pointAt(s, e, no, dir) < 1 || !std::isfinite(e) || !std::isfinite(no) || !std::isfinite(dir))
            return false;
        E0 = std::min(E0, e);
        E1 = std::max(E1, e);
        N0 = std::min(N0, no);
        N1 = std::max(N1, no);
        if (k > 0) {
            const double h = std::hypot(e - pE, no - pN);
            margin = std::max(margin, std::min(2.0 * h * AngleBetween(pDir, dir), h));
        }
        pE = e;
        pN = no;
        pDir = dir;
    }
    return true;
}

} // namespace

void TPlanIndex::Clear() {
    IsBuilt = false;
    Boxes.clear();
    Boxed.clear();
    Unboxed.clear();
    Nodes.clear();
}

void TPlanIndex::Build(const std::vector<THSegment*>& segs, int n) {
    Clear();
    n = std::clamp(n, 0, static_cast<int>(segs.size()));
    Boxes.resize(n);
    Boxed.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        THSegment* seg = segs[i];
        const double s0 = seg->StaS, s1 = seg->StaE;
        TBox& b = Boxes[i];
        double margin = 0.0;
        bool ok = std::isfinite(s0) && std::isfinite(s1) &&
                  AddCurve([&](double s, double& e, double& no,
                               double& d) { return seg->CalcStaCoord(s, e, no, d); },
                           s0, s1, b.E0, b.N0, b.E1, b.N1, margin);
        double e, no, d;
        if (ok && OwnCurvePoint(seg, s0, e, no, d) >= 0)
            ok = AddCurve([&](double s, double& e2, double& n2,
                              double& d2) { return OwnCurvePoint(seg, s, e2, n2, d2); },
                          s0, s1, b.E0, b.N0, b.E1, b.N1, margin);
        if (!ok) {
            Unboxed.push_back(i);
            continue;
        }
        margin += FootMargin;
        if (strcasecmp(seg->TypeName, "ClothoidSub") == 0)
            margin += SubwayMarginPerLength * std::fabs(s1 - s0);
        b.E0 -= margin;
        b.N0 -= margin;
        b.E1 += margin;
        b.N1 += margin;
        Boxed[i] = 1;
    }
    if (n > 0) {
        Nodes.reserve(static_cast<std::size_t>(2 * n / LeafSize + 2));
        BuildNode(0, n, 0);
    }
    IsBuilt = true;
}

int TPlanIndex::BuildNode(int lo, int hi, int depth) {
    const int index = static_cast<int>(Nodes.size());
    Nodes.push_back(TNode{});
    TNode node;
    node.Lo = lo;
    node.Hi = hi;
    if (hi - lo <= LeafSize || depth >= 60) {
        for (int i = lo; i < hi; ++i) {
            if (!Boxed[i]) continue;
            node.Box.E0 = std::min(node.Box.E0, Boxes[i].E0);
            node.Box.N0 = std::min(node.Box.N0, Boxes[i].N0);
            node.Box.E1 = std::max(node.Box.E1, Boxes[i].E1);
            node.Box.N1 = std::max(node.Box.N1, Boxes[i].N1);
        }
    } else {
        const int mid = lo + (hi - lo) / 2;
        node.Left = BuildNode(lo, mid, depth + 1);
        node.Right = BuildNode(mid, hi, depth + 1);
        const TBox& l = Nodes[node.Left].Box;
        const TBox& r = Nodes[node.Right].Box;
        node.Box = {std::min(l.E0, r.E0), std::min(l.N0, r.N0), std::max(l.E1, r.E1), std::max(l.N1, r.N1)};
    }
    Nodes[index] = node;
    return index;
}

} // namespace roadcore
