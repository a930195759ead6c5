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

#include <cmath>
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
        const int n = static_cast<int>(Boxes.size());
        if (first >= 0 && first < n) best = std::fmin(best, ask(first));
        for (int i : Unboxed)
            if (i != first) best = std::fmin(best, ask(i));
        if (Nodes.empty()) return;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const TNode& node = Nodes[stack[--top]];
            if (!Within(node.Box, E, N, best)) continue;
            if (node.Left < 0) {
                for (int i = node.Lo; i < node.Hi; ++i)
                    if (i != first && Boxed[i] && Within(Boxes[i], E, N, best))
                        best = std::fmin(best, ask(i));
                continue;
            }
            // The nearer child is searched first: it is the likelier to lower the bound.
            const TNode& l = Nodes[node.Left];
            const TNode& r = Nodes[node.Right];
            const bool leftFirst = Distance2(l.Box, E, N) <= Distance2(r.Box, E, N);
            stack[top++] = leftFirst ? node.Right : node.Left;
            stack[top++] = leftFirst ? node.Left : node.Right;
        }
    }

private:
    struct TBox {
        double E0 = std::numeric_limits<double>::infinity(), N0 = std::numeric_limits<double>::infinity();
        double E1 = -std::numeric_limits<double>::infinity(), N1 = -std::numeric_limits<double>::infinity();
    };
    struct TNode {
        TBox Box;
        int Lo = 0, Hi = 0;        // elements Lo to Hi - 1
        int Left = -1, Right = -1; // children; -1 for a leaf
    };

    static double Distance2(const TBox& b, double E, double N) {
        const double dE = std::fmax(std::fmax(b.E0 - E, E - b.E1), 0.0);
        const double dN = std::fmax(std::fmax(b.N0 - N, N - b.N1), 0.0);
        return dE * dE + dN * dN;
    }
    // False only when every point of the box is farther than best from (E, N). The squares are
    // compared with a little room for their rounding: visiting one box too many costs a query,
    // skipping one too many would change the answer.
    static bool Within(const TBox& b, double E, double N, double best) {
        return !(Distance2(b, E, N) > best * best * (1.0 + 1e-9) + 1e-9);
    }
    int BuildNode(int lo, int hi, int depth);

    bool IsBuilt = false;
    std::vector<TBox> Boxes;
    std::vector<char> Boxed; // 0 for an element whose box could not be computed
    std::vector<int> Unboxed;
    std::vector<TNode> Nodes;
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
