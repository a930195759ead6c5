#pragma once
// Index for "the first element, in list order, that holds a station" when each element holds
// stations only inside a known interval [Lo, Hi] (conservative bounds). It never decides by
// itself: it only skips elements that cannot hold the station, and the caller's exact test
// decides among the rest, in list order. So the answer is that of a plain first-to-last scan,
// whatever the order or overlap of the elements; on a road whose elements follow each other it
// tests one or two elements instead of all of them.
//
// PrefixMaxHi[i] = max(Hi[0..i]) rises with i: the elements before the first i with
// PrefixMaxHi[i] >= sta all end below sta. SuffixMinLo[i] = min(Lo[i..n-1]) rises with i too:
// once it exceeds sta no later element can hold sta.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace roadcore {

class TFirstMatchIndex {
public:
    void Clear() {
        PrefixMaxHi.clear();
        SuffixMinLo.clear();
    }

    // lo[i] > hi[i] (for instance +inf, -inf) marks an element that holds nothing.
    void Build(const std::vector<double>& lo, const std::vector<double>& hi) {
        const std::size_t n = lo.size();
        PrefixMaxHi.resize(n);
        SuffixMinLo.resize(n);
        double m = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i)
            PrefixMaxHi[i] = m = std::max(m, hi[i]);
        m = std::numeric_limits<double>::infinity();
        for (std::size_t i = n; i-- > 0;)
            SuffixMinLo[i] = m = std::min(m, lo[i]);
    }

    // Lowest and highest station any element can hold (+inf / -inf when none can).
    double LowestLo() const {
        return SuffixMinLo.empty() ? std::numeric_limits<double>::infinity() : SuffixMinLo.front();
    }
    double HighestHi() const {
        return PrefixMaxHi.empty() ? -std::numeric_limits<double>::infinity() : PrefixMaxHi.back();
    }

    // Highest station any element before i can hold (-inf for i <= 0): a station above it is
    // held first by i whenever i holds it.
    double HighestBefore(int i) const {
        if (i <= 0 || PrefixMaxHi.empty()) return -std::numeric_limits<double>::infinity();
        return PrefixMaxHi[std::min<std::size_t>(static_cast<std::size_t>(i), PrefixMaxHi.size()) - 1];
    }

    // First i for which holds(i) is true, -1 when none; holds is the exact rule.
    template <class Holds> int Find(double sta, Holds&& holds) const {
        if (std::isnan(sta)) return -1; // every comparison of the rules is false for NaN
        const int n = static_cast<int>(PrefixMaxHi.size());
        for (int i = FirstReaching(sta); i < n; ++i) {
            if (SuffixMinLo[i] > sta) break;
            if (holds(i)) return i;
        }
        return -1;
    }

    // Widening of a bound for the rounding of the rules' own arithmetic (|sta - S| < tol and
    // S_next - gap are computed in doubles): far more than a few units in the last place.
    static double Slack(double x) { return 1e-9 + std::fabs(x) * 1e-12; }

private:
    // First i with PrefixMaxHi[i] >= sta (n when none): searched from where sta would lie if the
    // bounds rose evenly, as a road's stations nearly do, widening the step until it brackets.
    int FirstReaching(double sta) const {
        const int n = static_cast<int>(PrefixMaxHi.size());
        if (n == 0) return 0;
        const double lo = PrefixMaxHi.front(), hi = PrefixMaxHi.back();
        if (!(sta > lo)) return 0;
        if (sta > hi) return n;
        // Here PrefixMaxHi[0] < sta <= PrefixMaxHi[n - 1]: the answer lies in 1 .. n - 1.
        int guess = 1;
        const double t = (sta - lo) / (hi - lo) * (n - 1);
        if (t >= 1.0) guess = t < n - 1 ? static_cast<int>(t) : n - 1;
        int a, b; // PrefixMaxHi[a] < sta <= PrefixMaxHi[b]
        if (PrefixMaxHi[guess] >= sta) {
            b = guess;
            int step = 1;
            a = b - step;
            while (a > 0 && PrefixMaxHi[a] >= sta) {
                b = a;
                step *= 2;
                a = std::max(0, b - step);
            }
        } else {
            a = guess;
            int step = 1;
            b = a + step;
            while (b < n - 1 && PrefixMaxHi[b] < sta) {
                a = b;
                step *= 2;
                b = std::min(n - 1, a + step);
            }
        }
        return static_cast<int>(std::lower_bound(PrefixMaxHi.begin() + a, PrefixMaxHi.begin() + b + 1, sta) -
                                PrefixMaxHi.begin());
    }

    std::vector<double> PrefixMaxHi;
    std::vector<double> SuffixMinLo;
};

} // namespace roadcore
