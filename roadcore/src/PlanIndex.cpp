#include "PlanIndex.h"

#include <algorithm>
#include <cmath>
#include <strings.h>
#include <typeinfo>

#include "ElementGeometry.h"
#include "ElementPoints.h"
#include "roadcore/AngleArc.h"
#include "roadcore/Constants.h"
#include "roadcore/THCircle.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THClothoidPart.h"
#include "roadcore/THCubic.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLine.h"
#include "roadcore/THLineCS.h"
#include "roadcore/THSegment.h"
#include "roadcore/THSine.h"

namespace roadcore {

namespace {

constexpr double SampleSpacing = 5.0; // m between the points a box is built from
constexpr int MaxSamples = 4000;
// Room for the foot searches' own tolerances (end normals, clamps at the ends, millimetre
// rounding): far more than any of them.
constexpr double FootMargin = 0.5;
// A subway transition stations by marching from a plain clothoid's estimate; its foot may lie a
// little off its own points where it turns far.
constexpr double SubwayMarginPerLength = 0.05;

// Most an element may turn and still bound its answers by its end normals: a circle's normals
// stop bounding its points beyond half a turn, and a far-turning clothoid's foot is searched
// before its normals are tested.
constexpr double MaxTurnForNormals = Pi / 2.0;
// Widest angle between the tangents of a node whose normals are tested together: beyond it the
// bound says little.
constexpr double MaxFanAngle = 1.2;
// How far an arc's range test may reach beyond its end radii, per metre of radius: its angle
// tolerance, with room to spare.
constexpr double ArcMarginPerRadius = 1e-3;

// The kinds whose station search refuses every point beyond the normals at its end points,
// computed as the points themselves are. Concentric kinds search on their own plain curve and
// the subway transition marches; they are always asked.
bool EndNormalsBound(const std::type_info& t) {
    return t == typeid(THLine) || t == typeid(THCircle) || t == typeid(THClothoid) ||
           t == typeid(THClothoidPart) || t == typeid(THCubic) || t == typeid(THSine);
}

// The point of a concentric element's own plain curve, which its station search uses.
int OwnCurvePoint(THSegment* seg, double sta, double& E, double& N, double& dir) {
    if (auto* s = dynamic_cast<THCubicCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THClothoidCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THLineCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    if (auto* s = dynamic_cast<THCircleCS*>(seg)) return s->CalcStaCoord0(sta, E, N, dir);
    return -1; // not a concentric kind
}
// The kinds whose station search uses a curve of their own besides their points (no class derives
// from them).
bool Concentric(const std::type_info& t) {
    return t == typeid(THCubicCS) || t == typeid(THClothoidCS) || t == typeid(THLineCS) ||
           t == typeid(THCircleCS);
}

// The box of every point the element gives between its end stations, by sampling, each
// stretch between samples widened by how far a curve turning as its ends do can leave its
// chord. False when the element gives no point at a sample (then it has no box).
template <class PointAt>
bool AddCurve(PointAt pointAt, double s0, double s1, double& E0, double& N0, double& E1, double& N1,
              double& margin, double& turn) {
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
            const double a = AngleBetween(pDir, dir);
            margin = std::max(margin, std::min(2.0 * h * a, h));
            turn += a;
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
    OriginE = OriginN = 0.0;
    Boxes.clear();
    Boxed.clear();
    Unboxed.clear();
    Nodes.clear();
    Fans.clear();
    EndTests.clear();
}

void TPlanIndex::Build(const std::vector<THSegment*>& segs, int n) {
    Clear();
    n = std::clamp(n, 0, static_cast<int>(segs.size()));
    std::vector<TBox> boxes(n);
    Boxed.assign(n, 0);
    std::vector<TEnds> ends(n);
    for (int i = 0; i < n; ++i) {
        THSegment* seg = segs[i];
        const double s0 = seg->StaS, s1 = seg->StaE;
        TBox& b = boxes[i];
        double margin = 0.0, turn = 0.0;
        const std::type_info& kind = typeid(*seg);
        // The element's own points, what depends on the element alone made once for all samples.
        const TElementPoints points(seg);
        bool ok = std::isfinite(s0) && std::isfinite(s1) &&
                  AddCurve([&](double s, double& e, double& no, double& d) { return points.At(s, e, no, d); },
                           s0, s1, b.E0, b.N0, b.E1, b.N1, margin, turn);
        if (ok && Concentric(kind))
            ok = AddCurve([&](double s, double& e2, double& n2,
                              double& d2) { return OwnCurvePoint(seg, s, e2, n2, d2); },
                          s0, s1, b.E0, b.N0, b.E1, b.N1, margin, turn);
        if (!ok) {
            Unboxed.push_back(i);
            continue;
        }
        // A clothoid searched in more than one piece may answer beyond its end normals (room is
        // left for the error of the turn measured from samples).
        const double maxTurn = kind == typeid(THClothoid) || kind == typeid(THClothoidPart)
                                   ? 0.9 * MaxFootPieceTurn
                                   : MaxTurnForNormals;
        if (EndNormalsBound(kind) && turn <= maxTurn && s0 < s1) {
            TEnds& t = ends[i];
            double dS = 0.0, dE = 0.0;
            // dir is the right-hand normal: the tangent is (-cos dir, sin dir).
            t.Usable = points.At(s0, t.SE, t.SN, dS) >= 1 && points.At(s1, t.EE, t.EN, dE) >= 1;
            t.TE = -std::cos(dS);
            t.TN = std::sin(dS);
            t.UE = -std::cos(dE);
            t.UN = std::sin(dE);
            t.Margin = FootMargin;
            if (kind == typeid(THCircle)) t.Margin += ArcMarginPerRadius * std::fabs(seg->Radius);
            t.Usable = t.Usable && std::isfinite(t.Margin);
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
    // The origin at the lower corner of the road's boxes: the boxes are kept from it.
    TBox all;
    for (int i = 0; i < n; ++i)
        if (Boxed[i]) {
            all.E0 = std::min(all.E0, boxes[i].E0);
            all.N0 = std::min(all.N0, boxes[i].N0);
        }
    if (std::isfinite(all.E0) && std::isfinite(all.N0)) {
        OriginE = all.E0;
        OriginN = all.N0;
    }
    Boxes.resize(n);
    for (int i = 0; i < n; ++i)
        if (Boxed[i]) Boxes[i] = Kept(boxes[i]);
    if (n > 0) {
        Leaf = n >= LongRoad ? MaxLeafSize : SmallLeafSize;
        Nodes.reserve(static_cast<std::size_t>(2 * n / Leaf + 2));
        BuildNode(0, n, 0);
        std::vector<TFan> fans(Nodes.size());
        Fans.resize(Nodes.size());
        // Children follow their parent in the list: from the last node back, every child's fan is
        // ready before its parent's.
        for (std::size_t k = Nodes.size(); k-- > 0;) {
            const TNode& node = Nodes[k];
            fans[k] = node.Left < 0 || node.Hi - node.Lo <= ExactFanSize
                          ? MakeFan(ends, node.Lo, node.Hi, Coordinates(node.Box))
                          : MergeFans(fans[node.Left], fans[node.Right], Coordinates(node.Box));
            Fans[k] = TestOf(fans[k]);
        }
        EndTests.resize(n);
        for (int i = 0; i < n; ++i)
            if (Boxed[i]) EndTests[i] = TestOf(ends[i], Boxes[i]);
    }
    IsBuilt = true;
}

int TPlanIndex::BuildNode(int lo, int hi, int depth) {
    const int index = static_cast<int>(Nodes.size());
    Nodes.push_back(TNode{});
    TNode node;
    node.Lo = lo;
    node.Hi = hi;
    // Halving reaches Leaf long before the depth limit (n < 2^31), so no leaf holds more.
    if (hi - lo <= Leaf || depth >= 60) {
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
        const TFloatBox& l = Nodes[node.Left].Box;
        const TFloatBox& r = Nodes[node.Right].Box;
        node.Box = {std::min(l.E0, r.E0), std::min(l.N0, r.N0), std::max(l.E1, r.E1), std::max(l.N1, r.N1)};
    }
    Nodes[index] = node;
    return index;
}

TPlanIndex::TFan TPlanIndex::MakeFan(const std::vector<TEnds>& ends, int lo, int hi, const TBox& box) const {
    TFan f;
    if (!(box.E0 <= box.E1 && box.N0 <= box.N1)) return f; // no element with a box
    f.CE = 0.5 * (box.E0 + box.E1);
    f.CN = 0.5 * (box.N0 + box.N1);
    for (int i = lo; i < hi; ++i) {
        if (!Boxed[i]) continue; // asked apart from the tree
        const TEnds& t = ends[i];
        if (!t.Usable) return f;
        f.SumTE += t.TE;
        f.SumTN += t.TN;
        f.SumUE += t.UE;
        f.SumUN += t.UN;
    }
    if (!MeanFromSums(f)) return f;
    double reach2 = 0.0;
    for (int i = lo; i < hi; ++i) {
        if (!Boxed[i]) continue;
        const TEnds& t = ends[i];
        f.CosT = std::min(f.CosT, t.TE * f.TE + t.TN * f.TN);
        f.CosU = std::min(f.CosU, t.UE * f.UE + t.UN * f.UN);
        const double sE = f.CE - t.SE, sN = f.CN - t.SN, eE = f.CE - t.EE, eN = f.CN - t.EN;
        f.RawKS = std::max(f.RawKS, sE * t.TE + sN * t.TN + t.Margin);
        f.RawKE = std::min(f.RawKE, eE * t.UE + eN * t.UN - t.Margin);
        reach2 = std::max({reach2, sE * sE + sN * sN, eE * eE + eN * eN});
    }
    f.Reach = std::sqrt(reach2);
    f.Ends = true;
    FinishFan(f);
    return f;
}

namespace {

// Cosine of the widest angle from the unit vector (mE, mN) of the unit vectors within the angle
// (cos c, sin s) of the unit vector (uE, uN): the angle between the two vectors plus that angle,
// -1 beyond a half turn.
double WidenedCos(double mE, double mN, double uE, double uN, double c, double s) {
    const double cosA = std::clamp(mE * uE + mN * uN, -1.0, 1.0), sinA = std::fabs(mE * uN - mN * uE);
    const double cosSum = cosA * c - sinA * s, sinSum = sinA * c + cosA * s;
    return sinSum < 0.0 ? -1.0 : std::clamp(cosSum, -1.0, 1.0);
}

// v as a float rounded up or down: never on the narrow side of the double it stands for.
float FloatUp(double v) {
    const float r = static_cast<float>(v);
    return r < v ? std::nextafter(r, std::numeric_limits<float>::infinity()) : r;
}
float FloatDown(double v) {
    const float r = static_cast<float>(v);
    return r > v ? std::nextafter(r, -std::numeric_limits<float>::infinity()) : r;
}

} // namespace

TPlanIndex::TFan TPlanIndex::MergeFans(const TFan& l, const TFan& r, const TBox& box) const {
    TFan f;
    if (!(box.E0 <= box.E1 && box.N0 <= box.N1)) return f;
    f.CE = 0.5 * (box.E0 + box.E1);
    f.CN = 0.5 * (box.N0 + box.N1);
    // A child without a fan (an element without usable ends, or none boxed): the parent has none.
    if (!l.Ends || !r.Ends) return f;
    f.SumTE = l.SumTE + r.SumTE;
    f.SumTN = l.SumTN + r.SumTN;
    f.SumUE = l.SumUE + r.SumUE;
    f.SumUN = l.SumUN + r.SumUN;
    if (!MeanFromSums(f)) return f;
    for (const TFan* c : {&l, &r}) {
        f.CosT = std::min(f.CosT, WidenedCos(f.TE, f.TN, c->TE, c->TN, c->CosT, c->SinT));
        f.CosU = std::min(f.CosU, WidenedCos(f.UE, f.UN, c->UE, c->UN, c->CosU, c->SinU));
        // (C - S_i) . T_i = (C - C_c) . T_i + (C_c - S_i) . T_i, and T_i lies within the child's angle.
        const double qE = f.CE - c->CE, qN = f.CN - c->CN, len = std::hypot(qE, qN);
        f.RawKS = std::max(f.RawKS, MaxAlong(qE, qN, len, c->TE, c->TN, c->CosT, c->SinT) + c->RawKS);
        f.RawKE = std::min(f.RawKE, -MaxAlong(-qE, -qN, len, c->UE, c->UN, c->CosU, c->SinU) + c->RawKE);
        f.Reach = std::max(f.Reach, len + c->Reach);
    }
    f.Ends = true;
    FinishFan(f);
    return f;
}

TPlanIndex::TFanTest TPlanIndex::TestOf(const TNormals& f) {
    TFanTest t;
    if (!f.Usable) return t;
    const auto up = FloatUp;
    const auto down = FloatDown;
    t.CE = f.CE;
    t.CN = f.CN;
    t.Reach = up(f.Reach);
    t.KS = up(f.KS);
    t.KE = down(f.KE);
    t.TE = static_cast<float>(f.TE);
    t.TN = static_cast<float>(f.TN);
    t.CosT = down(f.CosT);
    t.SinT = up(f.SinT);
    t.UE = static_cast<float>(f.UE);
    t.UN = static_cast<float>(f.UN);
    t.CosU = down(f.CosU);
    t.SinU = up(f.SinU);
    return t;
}

bool TPlanIndex::MeanFromSums(TFan& f) {
    const double lt = std::hypot(f.SumTE, f.SumTN), lu = std::hypot(f.SumUE, f.SumUN);
    if (!(lt > 0.0 && lu > 0.0)) return false;
    f.TE = f.SumTE / lt;
    f.TN = f.SumTN / lt;
    f.UE = f.SumUE / lu;
    f.UN = f.SumUN / lu;
    f.RawKS = -std::numeric_limits<double>::infinity();
    f.RawKE = std::numeric_limits<double>::infinity();
    return true;
}

void TPlanIndex::FinishFan(TFan& f) {
    // A wide fan tests nothing: its side of the test can never reject.
    static const double cosMax = std::cos(MaxFanAngle);
    f.KS = f.CosT < cosMax ? std::numeric_limits<double>::infinity() : f.RawKS;
    f.KE = f.CosU < cosMax ? -std::numeric_limits<double>::infinity() : f.RawKE;
    f.SinT = std::sqrt(std::max(0.0, 1.0 - f.CosT * f.CosT));
    f.SinU = std::sqrt(std::max(0.0, 1.0 - f.CosU * f.CosU));
    f.Usable = std::isfinite(f.KS) || std::isfinite(f.KE);
}

TPlanIndex::TFloatBox TPlanIndex::Kept(const TBox& b) const {
    return {FloatDown(b.E0 - OriginE), FloatDown(b.N0 - OriginN), FloatUp(b.E1 - OriginE), FloatUp(b.N1 - OriginN)};
}

TPlanIndex::TBox TPlanIndex::Coordinates(const TFloatBox& b) const {
    return {OriginE + b.E0, OriginN + b.N0, OriginE + b.E1, OriginN + b.N1};
}

TPlanIndex::TEndTest TPlanIndex::TestOf(const TEnds& t, const TFloatBox& b) const {
    TEndTest r;
    if (!t.Usable) return r;
    // The end points as the search reaches them: from the origin, then from the box's corner.
    const double sE = (t.SE - OriginE) - b.E0, sN = (t.SN - OriginN) - b.N0;
    const double eE = (t.EE - OriginE) - b.E0, eN = (t.EN - OriginN) - b.N0;
    r.SE = static_cast<float>(sE);
    r.SN = static_cast<float>(sN);
    r.EE = static_cast<float>(eE);
    r.EN = static_cast<float>(eN);
    r.TE = static_cast<float>(t.TE);
    r.TN = static_cast<float>(t.TN);
    r.UE = static_cast<float>(t.UE);
    r.UN = static_cast<float>(t.UN);
    // How far the points kept are from the points.
    const double roundS = std::fabs(r.SE - sE) + std::fabs(r.SN - sN);
    const double roundE = std::fabs(r.EE - eE) + std::fabs(r.EN - eN);
    const double chord = std::hypot(t.EE - t.SE, t.EN - t.SN);
    // 1e-6 m more for the subtractions in double, here and in the search (a few 1e-11 m).
    r.Margin = FloatUp(t.Margin + NormalSlackPerMetre * chord + 2.0 * std::max(roundS, roundE) + 1e-6);
    return r;
}

} // namespace roadcore
