#pragma once
// Spatial index over the plan's horizontal elements for "the element nearest to a point".
//
// Every element gets a box that holds all points it can give a foot point at, widened by a
// margin that covers the foot search's own tolerances. A point's distance to that box is then a
// lower bound of the offset any answer of the element can have. The search visits elements
// nearest box first and skips those whose bound exceeds the smallest offset found so far: such
// an element can neither be nearer nor tie. It never decides by itself: the caller asks the
// visited elements with their own station search and picks among the answers by its own rule.
//
// The boxes follow the list order (a tree over ranges of consecutive elements), because a road's
// consecutive elements lie next to each other.
//
// A box bounds nothing while no answer is found (a point beyond the road's ends, or in the
// corner outside a bend, that no element holds). So each node also bounds its elements' end
// normals: an element answers only for points between the normals at its ends, and a node all of
// whose elements have the point behind their start normals, or all ahead of their end normals,
// is skipped whatever the best answer so far. Only kinds whose station search tests exactly
// these normals take part, and only when they turn little, so that the normals bound the points
// they answer for; the margins are far wider than the searches' own tolerances.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace roadcore {

class THSegment;

class TPlanIndex {
public:
    bool Built() const { return IsBuilt; }
    void Clear();
    // Boxes of the first n elements of segs.
    void Build(const std::vector<THSegment*>& segs, int n);

    // Calls ask(i) for every element i that may answer nearer than (or as near as) the best
    // answer so far; ask returns the |offset| of the element's answer, +inf when it gives none.
    // first (when >= 0) is asked before any other. Elements without a box are always asked.
    template <class Ask> void Search(double E, double N, int first, Ask&& ask) const {
        double best = std::numeric_limits<double>::infinity();
        const auto lower = [&best](double a) {
            if (a < best) best = a; // a NaN leaves best as it was
        };
        const int n = static_cast<int>(Boxes.size());
        // The boxes are kept from the index's origin.
        const double pE = E - OriginE, pN = N - OriginN;
        // The last answer's element is asked first unless it cannot answer: a point off the road
        // is mostly beyond its end normals, and the tree then asks it if it may be nearest.
        if (first >= 0 && first < n) {
            if (Boxed[first] && Distance2(Boxes[first], pE, pN) > 0.0 &&
                BeyondEnds(EndTests[first], Boxes[first], pE, pN))
                first = -1;
            else
                lower(ask(first));
        }
        for (int i : Unboxed)
            if (i != first) lower(ask(i));
        if (Nodes.empty()) return;
        // Each entry keeps its node's squared distance, computed once when its parent ordered it.
        struct TEntry {
            int Node;
            double D2;
        };
        TEntry stack[64];
        int top = 0;
        stack[top++] = {0, Distance2(Nodes[0].Box, pE, pN)};
        while (top > 0) {
            const TEntry entry = stack[--top];
            const int at = entry.Node;
            const double d2 = entry.D2;
            if (!WithinAt(d2, best)) continue;
            const TNode& node = Nodes[at];
            // Near the road the boxes alone leave few elements: the normals are tested only for
            // a point outside the node's box while no answer, or only a far one, is known.
            if (d2 > 0.0 && best > FanTestFrom && BeyondNormals(Fans[at], E, N)) continue;
            if (node.Left < 0) {
                // A leaf's elements nearest box first too: asking a far one before the near one
                // would ask it in vain.
                double leafD2[MaxLeafSize];
                int leaf[MaxLeafSize];
                int m = 0;
                for (int i = node.Lo; i < node.Hi && m < MaxLeafSize; ++i) // a leaf holds at most Leaf
                    if (i != first && Boxed[i]) {
                        leafD2[m] = Distance2(Boxes[i], pE, pN);
                        leaf[m++] = i;
                    }
                while (m > 0) {
                    int k = 0;
                    for (int j = 1; j < m; ++j)
                        if (leafD2[j] < leafD2[k]) k = j;
                    if (!WithinAt(leafD2[k], best)) break;
                    const int i = leaf[k];
                    --m;
                    const double di = leafD2[k];
                    leafD2[k] = leafD2[m];
                    leaf[k] = leaf[m];
                    // Far from the road each element's own normals, as the fans' above.
                    if (di > 0.0 && best > FanTestFrom && BeyondEnds(EndTests[i], Boxes[i], pE, pN)) continue;
                    lower(ask(i));
                }
                continue;
            }
            // The nearer child is searched first: it is the likelier to lower the bound.
            const double l2 = Distance2(Nodes[node.Left].Box, pE, pN);
            const double r2 = Distance2(Nodes[node.Right].Box, pE, pN);
            if (Leaf == MaxLeafSize) { // a long road's
                if (WithinAt(l2, best)) Prefetch(node.Left, best > FanTestFrom);
                if (WithinAt(r2, best)) Prefetch(node.Right, best > FanTestFrom);
            }
            if (l2 <= r2) {
                stack[top++] = {node.Right, r2};
                stack[top++] = {node.Left, l2};
            } else {
                stack[top++] = {node.Left, l2};
                stack[top++] = {node.Right, r2};
            }
        }
    }

private:
    // Starts reading what a visit of node k reads (its fan when it is to be tested, its children's
    // boxes or a leaf's element boxes, and their end tests far from the road) while the search
    // goes on: deep in a long road's tree these come from memory, and one visit waiting for each
    // in turn was most of a far point's time. Where the index stays in the caches the fetches
    // only cost their instructions, so only a long road's search asks for them.
    // Always inlined: GCC 12 finds a call that only fetches free of effects and drops it whole.
    [[gnu::always_inline]] void Prefetch(int k, bool fan) const {
        const TNode& n = Nodes[k];
        if (fan) __builtin_prefetch(&Fans[k]);
        if (n.Left >= 0) {
            __builtin_prefetch(&Nodes[n.Left]);
            __builtin_prefetch(&Nodes[n.Right]);
        } else {
            PrefetchLines(&Boxes[n.Lo], &Boxes[n.Hi]);
            if (fan) PrefetchLines(&EndTests[n.Lo], &EndTests[n.Hi]);
        }
    }
    // Every cache line of the bytes from begin to end.
    [[gnu::always_inline]] static void PrefetchLines(const void* begin, const void* end) {
        const auto line = reinterpret_cast<std::uintptr_t>(begin) & ~std::uintptr_t{63};
        for (auto p = line; p < reinterpret_cast<std::uintptr_t>(end); p += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(p));
    }
    // A box while the index is built, in coordinates.
    struct TBox {
        double E0 = std::numeric_limits<double>::infinity(), N0 = std::numeric_limits<double>::infinity();
        double E1 = -std::numeric_limits<double>::infinity(), N1 = -std::numeric_limits<double>::infinity();
    };
    // A box as the search reads it: from the index's origin (OriginE, OriginN), in floats rounded
    // outward, so that it holds the box it stands for and a distance to it is still a lower
    // bound. Half the size, a leaf's boxes and a node take half the lines; from an origin at the
    // road, a float keeps a box to a few millimetres on a road of 100 km. A box of nothing keeps
    // +inf and -inf, which no point is within.
    struct TFloatBox {
        float E0 = std::numeric_limits<float>::infinity(), N0 = std::numeric_limits<float>::infinity();
        float E1 = -std::numeric_limits<float>::infinity(), N1 = -std::numeric_limits<float>::infinity();
    };
    TFloatBox Kept(const TBox& b) const;
    TBox Coordinates(const TFloatBox& b) const;
    // The end normals of one element, when it takes part in the fans (while the index is built).
    struct TEnds {
        bool Usable = false;
        double SE = 0.0, SN = 0.0, TE = 0.0, TN = 0.0; // start point and unit tangent
        double EE = 0.0, EN = 0.0, UE = 0.0, UN = 0.0; // end point and unit tangent
        double Margin = 0.0;
    };
    // The end normals of a node's elements: the start tangents T_i lie within the angle whose
    // cosine and sine are CosT, SinT of the unit vector (TE, TN), and (C - S_i) . T_i plus the
    // element's margin is at most KS for every start point S_i (C = (CE, CN)); the end tangents
    // U_i and end points likewise, with (C - E_i) . U_i minus the margin at least KE. Every S_i
    // and E_i lies within Reach of C.
    // A node's fan is computed from its elements up to ExactFanSize of them, above that from its
    // children's fans (a bound a little wider, but each element is visited once in all): the
    // children's angles grow by their means' angle from the node's, and their KS, KE and Reach by
    // the most their own hold can change on the way from their centres to the node's. Ends says
    // that every boxed element takes part; the sums of the unit tangents give the mean; KS and KE
    // are kept as computed (RawKS, RawKE) for the parent even where a wide fan disables them.
    // What the search reads of a fan; the rest is only for building the parents' fans.
    struct TNormals {
        bool Usable = false;
        double CE = 0.0, CN = 0.0, Reach = 0.0;
        double TE = 0.0, TN = 0.0, CosT = 1.0, SinT = 0.0, KS = 0.0;
        double UE = 0.0, UN = 0.0, CosU = 1.0, SinU = 0.0, KE = 0.0;
    };
    struct TFan : TNormals {
        bool Ends = false;
        double SumTE = 0.0, SumTN = 0.0, SumUE = 0.0, SumUN = 0.0, RawKS = 0.0, RawKE = 0.0;
    };
    // What the search reads of a fan, in one cache line: a search far from the road tests a fan
    // at nearly every node it visits, and the nodes deep in a long road's tree are read from
    // memory. All but the centre are floats, each rounded the way that widens the bound; their
    // rounding (a few parts in 1e8 of the fan's reach) is far inside the slack the test leaves.
    // A fan that tests nothing has KS = +inf and KE = -inf, which no point passes.
    struct alignas(64) TFanTest {
        double CE = 0.0, CN = 0.0;
        float Reach = 0.0f;
        float KS = std::numeric_limits<float>::infinity(), KE = -std::numeric_limits<float>::infinity();
        float TE = 0.0f, TN = 0.0f, CosT = 1.0f, SinT = 0.0f;
        float UE = 0.0f, UN = 0.0f, CosU = 1.0f, SinU = 0.0f;
    };
    static TFanTest TestOf(const TNormals& f);
    // A node's box and the elements it covers; its fan is kept apart (Fans, same index), read
    // only where the search tests it.
    struct alignas(32) TNode {
        TFloatBox Box;
        int Lo = 0, Hi = 0;        // elements Lo to Hi - 1
        int Left = -1, Right = -1; // children; -1 for a leaf
    };
    static constexpr int ExactFanSize = 32;
    // Most elements in a leaf: few where the whole index stays in the caches and each visit
    // costs its instructions, more on a long road, whose deep nodes come from memory and where
    // fewer, fuller nodes cost less than the extra boxes a leaf compares.
    static constexpr int SmallLeafSize = 8, MaxLeafSize = 16;
    static constexpr int LongRoad = 16384; // elements
    int Leaf = SmallLeafSize;
    // Largest q . v over the unit vectors v within the angle (cos c, sin s) of the unit vector
    // (uE, uN); len = |q|.
    static double MaxAlong(double qE, double qN, double len, double uE, double uN, double c, double s) {
        const double along = qE * uE + qN * uN;
        if (along >= len * c) return len; // q itself lies within the angle
        return along * c + std::fabs(qE * uN - qN * uE) * s;
    }
    // True when every element of the fan has (E, N) behind its start normal, or every one has it
    // ahead of its end normal, by more than the margins.
    static bool BeyondNormals(const TFanTest& f, double E, double N) {
        const double qE = E - f.CE, qN = N - f.CN;
        const double len = std::sqrt(qE * qE + qN * qN);
        // Room for tangents a little off those measured, growing with the distance from the ends.
        const double slack = NormalSlackPerMetre * (len + f.Reach);
        if (MaxAlong(qE, qN, len, f.TE, f.TN, f.CosT, f.SinT) + f.KS < -slack) return true;
        return -MaxAlong(-qE, -qN, len, f.UE, f.UN, f.CosU, f.SinU) + f.KE > slack;
    }
    static constexpr double NormalSlackPerMetre = 1e-3;
    // What the search reads of one element's end normals, as floats: far from the road a leaf
    // tests each of its elements, and at twice the size the tests of a leaf of a long road took
    // twice the lines from memory. The end points are kept from the lower corner of the
    // element's box (so a float holds them to a fraction of a millimetre); Margin holds the
    // element's own margin, the room for its chord (the slack a fan gives its reach) and twice
    // the rounding of its end points, rounded up. An element that takes no part has an infinite
    // margin, which no point passes.
    struct TEndTest {
        float SE = 0.0f, SN = 0.0f, EE = 0.0f, EN = 0.0f;
        float TE = 0.0f, TN = 0.0f, UE = 0.0f, UN = 0.0f;
        float Margin = std::numeric_limits<float>::infinity();
    };
    TEndTest TestOf(const TEnds& t, const TFloatBox& b) const;
    // The same test for one element's own ends (b its box, the point (pE, pN) from the origin),
    // with room for its tangents as wide as a fan's, and for their rounding.
    static bool BeyondEnds(const TEndTest& t, const TFloatBox& b, double pE0, double pN0) {
        const double pE = pE0 - b.E0, pN = pN0 - b.N0;
        const double sE = pE - t.SE, sN = pN - t.SN;
        if (sE * t.TE + sN * t.TN + t.Margin < -EndSlackPerMetre * std::sqrt(sE * sE + sN * sN)) return true;
        const double eE = pE - t.EE, eN = pN - t.EN;
        return eE * t.UE + eN * t.UN - t.Margin > EndSlackPerMetre * std::sqrt(eE * eE + eN * eN);
    }
    static constexpr double EndSlackPerMetre = NormalSlackPerMetre + 1e-6; // and the tangents' rounding
    static constexpr double FanTestFrom = 100.0; // m

    // (pE, pN), from the origin, is finite: plain comparisons give what fmax would, without its
    // call.
    static double Distance2(const TFloatBox& b, double pE, double pN) {
        const double dE = Larger(Larger(b.E0 - pE, pE - b.E1), 0.0);
        const double dN = Larger(Larger(b.N0 - pN, pN - b.N1), 0.0);
        return dE * dE + dN * dN;
    }
    static double Larger(double a, double b) { return a > b ? a : b; }
    // False only when every point of a box at squared distance d2 is farther than best. The
    // squares are compared with a little room for their rounding: visiting one box too many
    // costs a query, skipping one too many would change the answer.
    static bool WithinAt(double d2, double best) { return !(d2 > best * best * (1.0 + 1e-9) + 1e-9); }
    int BuildNode(int lo, int hi, int depth);
    TFan MakeFan(const std::vector<TEnds>& ends, int lo, int hi, const TBox& box) const;
    TFan MergeFans(const TFan& l, const TFan& r, const TBox& box) const;
    // The mean tangents from the fan's summed unit tangents, and its bounds set to be tightened;
    // false when a sum has no direction (the fan then tests nothing).
    static bool MeanFromSums(TFan& f);
    static void FinishFan(TFan& f);

    bool IsBuilt = false;
    double OriginE = 0.0, OriginN = 0.0;
    std::vector<TFloatBox> Boxes;
    std::vector<char> Boxed; // 0 for an element whose box could not be computed
    std::vector<int> Unboxed;
    std::vector<TNode> Nodes;
    std::vector<TFanTest> Fans;
    std::vector<TEndTest> EndTests;
};

} // namespace roadcore

#include "roadcore/TRoad.h"

namespace roadcore {

// The road's point-to-station look-up: the index and the element of the last answer (asked
// first next time: the mouse moves a little between queries).
struct TRoad::TPlanLookup {
    TPlanIndex Index;
    int LastSeg = -1;

    void Clear() {
        Index.Clear();
        LastSeg = -1;
    }
};

} // namespace roadcore
