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
        Count = 0;
        PrefixMaxHi.clear();
        SuffixMinLo.clear();
        Buckets.clear();
    }

    // lo[i] > hi[i] (for instance +inf, -inf) marks an element that holds nothing.
    void Build(const std::vector<double>& lo, const std::vector<double>& hi) {
        const std::size_t n = lo.size();
        Count = static_cast<int>(n);
        // One bound past the last, +inf: the search steps without testing for the end.
        PrefixMaxHi.resize(n + 1);
        SuffixMinLo.resize(n);
        double m = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i)
            PrefixMaxHi[i] = m = std::max(m, hi[i]);
        PrefixMaxHi[n] = std::numeric_limits<double>::infinity();
        m = std::numeric_limits<double>::infinity();
        for (std::size_t i = n; i-- > 0;)
            SuffixMinLo[i] = m = std::min(m, lo[i]);
        BuildBuckets();
    }

    // Lowest and highest station any element can hold (+inf / -inf when none can).
    double LowestLo() const {
        return Count == 0 ? std::numeric_limits<double>::infinity() : SuffixMinLo.front();
    }
    double HighestHi() const {
        return Count == 0 ? -std::numeric_limits<double>::infinity() : PrefixMaxHi[Count - 1];
    }

    // Highest station any element before i can hold (-inf for i <= 0): a station above it is
    // held first by i whenever i holds it.
    double HighestBefore(int i) const {
        if (i <= 0 || Count == 0) return -std::numeric_limits<double>::infinity();
        return PrefixMaxHi[std::min(i, Count) - 1];
    }

    // First i for which holds(i) is true, -1 when none; holds is the exact rule.
    template <class Holds> int Find(double sta, Holds&& holds) const {
        if (std::isnan(sta)) return -1; // every comparison of the rules is false for NaN
        int i = FirstReaching(sta);
        // On a road the first candidate holds the station: asked at once, since an element that
        // holds it also lies within the bounds the loop tests.
        if (i < Count && holds(i)) [[likely]]
            return i;
        for (++i; i < Count; ++i) {
            if (SuffixMinLo[i] > sta) break;
            if (holds(i)) return i;
        }
        return -1;
    }

    // Widening of a bound for the rounding of the rules' own arithmetic (|sta - S| < tol and
    // S_next - gap are computed in doubles): far more than a few units in the last place.
    static double Slack(double x) { return 1e-9 + std::fabs(x) * 1e-12; }

private:
    // First i with PrefixMaxHi[i] >= sta (Count when none), sta no NaN. The answer lies from
    // the first bound of sta's bucket to the first of the next bucket; on a road a bucket holds
    // at most two bounds, and its entry gives the answer without a branch.
    int FirstReaching(double sta) const {
        if (Count == 0) return 0;
        const TBucket& e = Buckets[Bucket(sta)];
        if (e.Span > 2) [[unlikely]] {
            const auto first = PrefixMaxHi.begin() + e.First;
            return static_cast<int>(std::lower_bound(first, first + e.Span, sta) - PrefixMaxHi.begin());
        }
        return e.First + (e.Bound[0] < sta) + (e.Bound[1] < sta);
    }

    // Buckets of equal width over the bounds' range. Bucket() never decreases as its argument
    // rises, so every bound below the first of sta's bucket is below sta, and every bound from
    // the first of the next bucket on is above it: no edge arithmetic has to be exact.
    int Bucket(double x) const {
        const double t = (x - BucketBase) * BucketScale;
        const double c = t > 0.0 ? t : 0.0; // also for the NaN of an infinite x times 0
        return static_cast<int>(c < BucketTop ? c : BucketTop);
    }
    void BuildBuckets() {
        const int n = Count;
        int count = 1;
        BucketBase = 0.0;
        BucketScale = 0.0;
        if (n > 0) {
            const double lo = PrefixMaxHi[0], range = PrefixMaxHi[n - 1] - lo;
            const int wanted = BucketsPerBound * n;
            const double scale = wanted / range;
            if (std::isfinite(lo) && std::isfinite(range) && range > 0.0 && std::isfinite(scale)) {
                count = wanted;
                BucketBase = lo;
                BucketScale = scale;
            }
        }
        BucketTop = count - 1;
        Buckets.resize(static_cast<std::size_t>(count));
        const auto bound = [&](int i) {
            return i <= n ? PrefixMaxHi[i] : std::numeric_limits<double>::infinity();
        };
        int next = 0; // first bound in bucket b or above
        for (int b = 0; b < count; ++b) {
            const int first = next;
            while (next < n && Bucket(PrefixMaxHi[next]) <= b)
                ++next;
            Buckets[b] = TBucket{first, next - first, {bound(first), bound(first + 1)}};
        }
    }

    static constexpr int BucketsPerBound = 1;

    int Count = 0;
    std::vector<double> PrefixMaxHi; // Count bounds and +inf
    std::vector<double> SuffixMinLo;
    // Per bucket the first i whose bound lies in it or above, the number of bounds in it, and
    // the bounds of i and i + 1 (+inf past the last): one load gives the answer.
    struct TBucket {
        int First;
        int Span;
        double Bound[2];
    };
    std::vector<TBucket> Buckets;
    double BucketBase = 0.0, BucketScale = 0.0, BucketTop = 0.0;
};

} // namespace roadcore
