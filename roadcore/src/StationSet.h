#pragma once
// The stations of a list's entries, ordered, for "the first entry within tol of a station" in
// logarithmic time. The adders ask it before every addition; a plain scan made building a road
// of n elements cost n^2.
//
// Each station is kept with the entry's position in its list; entries that are no number or
// infinite are left out, since |s - sta| < tol holds for none of them.

#include <cmath>
#include <map>

namespace roadcore {

class TStationSet {
public:
    void Clear() { Entries.clear(); }
    void Insert(double sta, int position) {
        if (std::isfinite(sta)) Entries.emplace(sta, position);
    }
    // Lowest position among the entries with |s - sta| < tol (tol > 0), -1 when none. Only
    // entries in a range twice as wide are looked at, which holds every one that can pass
    // whatever the rounding of sta +- tol.
    int FirstWithin(double sta, double tol) const {
        if (!std::isfinite(sta)) return -1;
        int first = -1;
        for (auto it = Entries.lower_bound(sta - 2.0 * tol); it != Entries.end() && it->first <= sta + 2.0 * tol;
             ++it)
            if (std::fabs(it->first - sta) < tol && (first < 0 || it->second < first)) first = it->second;
        return first;
    }

private:
    std::multimap<double, int> Entries;
};

} // namespace roadcore
