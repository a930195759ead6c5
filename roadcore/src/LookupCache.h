#pragma once
// The road's look-up indexes (internal to the library): the road's sources share them.

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "ElementPoints.h"
#include "LookupIndex.h"
#include "PlanIndex.h"
#include "StationSet.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace roadcore {

// True when sta lies between element i's end station and the next element's start, and the two
// are at most TolConsistency apart: the element check takes such a step as the rounding of one
// station (no break), so the road answers its joint for every station in it.
inline bool InJointStep(const std::vector<THSegment*>& hseg, int n, int i, double sta) {
    if (i + 1 >= n) return false;
    const double end = hseg[i]->StaE, next = hseg[i + 1]->StaS;
    return end < sta && sta < next && next - end <= TolConsistency;
}

// The same for vertical element i and the next one.
inline bool InVJointStep(const std::vector<TVSegment*>& vseg, int n, int i, double sta) {
    if (i + 1 >= n) return false;
    const double end = vseg[i]->StaEnd, next = vseg[i + 1]->StaStart;
    return end < sta && sta < next && next - end <= TolConsistency;
}

// Look-up indexes over HSeg and VSeg. Each is stamped with what it was built from; a stamp
// that no longer matches the lists (another count, another array, other end elements or end
// stations) rebuilds it, and every operation of the road that changes the lists drops it.
struct TRoad::TLookupCache {
    struct TStamp {
        bool Built = false;
        int Count = 0;
        std::size_t Size = 0;
        const void* Data = nullptr;
        const void* Front = nullptr;
        const void* Back = nullptr;
        double FrontSta = 0.0;
        double BackSta = 0.0;
    };
    TFirstMatchIndex H, V;
    TStamp HStamp, VStamp;
    // Each index brought up to date with its own list only.
    static TLookupCache& ForH(TRoad& road) {
        TLookupCache& c = *road.Lookups;
        if (Same(c.HStamp, StampOf(road.nH, road.HSeg, &THSegment::StaS, &THSegment::StaE))) [[likely]]
            return c;
        return RebuildH(road);
    }
    static TLookupCache& RebuildH(TRoad& road);
    // GetSegIndex, inline for the station queries.
    static int FindH(TRoad& road, double sta) {
        const TLookupCache& c = ForH(road);
        const std::vector<THSegment*>& hseg = road.HSeg;
        const int n = road.nH;
        return c.H.Find(sta, [&](int i) {
            const THSegment* s = hseg[i];
            const double a = s->StaS, b = s->StaE;
            // Within TolBoundary of an end or between the ends: one branch, which a walk or a
            // search that finds its element takes every time.
            if ((std::fabs(sta - a) < TolBoundary) | (std::fabs(sta - b) < TolBoundary) |
                ((a <= sta) & (sta <= b)))
                return true;
            // In a gap of the stationing after element i (elements 0 to nH - 3 only), or in a
            // step of the stations at a joint so small that the check took it as continuous.
            return a <= sta && ((i < n - 2 && sta < hseg[i + 1]->StaS - TolGap) || InJointStep(hseg, n, i, sta));
        });
    }
    static TLookupCache& ForV(TRoad& road);
    TPlanLookup Plan; // follows HStamp; also dropped by CalcLength (element geometry changed)

    // The points of the elements that the station queries answer from, each kept while it is
    // made for the element now at its index (TElementPoints::MadeFor): a table of at most
    // MaxKeptPoints entries, element k in entry k modulo the size. A listing asks one element
    // for many stations in turn and makes its points once. Random stations on a long road seldom
    // ask an element twice: making its points would cost more than computing the one point, so
    // they are made only for the element asked twice running (LastAsked), and the element answers
    // by itself before.
    std::vector<std::optional<TElementPoints>> Points;
    int LastAsked = -1;
    static constexpr std::size_t MaxKeptPoints = 64;
    // The kept points of element k, nullptr when the element is to answer by itself.
    static const TElementPoints* PointsOf(TRoad& road, int k) {
        TLookupCache& c = *road.Lookups;
        std::vector<std::optional<TElementPoints>>& points = c.Points;
        if (points.empty()) {
            std::size_t size = 1;
            while (size < road.HSeg.size() && size < MaxKeptPoints)
                size *= 2;
            points.resize(size);
        }
        std::optional<TElementPoints>& p = points[static_cast<std::size_t>(k) & (points.size() - 1)];
        THSegment* seg = road.HSeg[k];
        if (p && p->MadeFor(seg)) [[likely]]
            return &*p;
        if (c.LastAsked != k) {
            c.LastAsked = k;
            return nullptr;
        }
        p.emplace(seg);
        return &*p;
    }

    template <class Seg>
    static TStamp StampOf(int count, const std::vector<Seg*>& list, double Seg::*start, double Seg::*end) {
        TStamp s;
        s.Built = true;
        s.Count = count;
        s.Size = list.size();
        s.Data = list.data();
        if (!list.empty()) {
            s.Front = list.front();
            s.Back = list.back();
            s.FrontSta = list.front()->*start;
            s.BackSta = list.back()->*end;
        }
        return s;
    }
    static bool Same(const TStamp& a, const TStamp& b) {
        return a.Built && b.Built && a.Count == b.Count && a.Size == b.Size && a.Data == b.Data &&
               a.Front == b.Front && a.Back == b.Back &&
               std::memcmp(&a.FrontSta, &b.FrontSta, sizeof(double)) == 0 &&
               std::memcmp(&a.BackSta, &b.BackSta, sizeof(double)) == 0;
    }

    // The start stations that the adders test a new entry against, one set per list. Unlike the
    // indexes above they are not dropped when an adder adds: the adder enters its own entry, so
    // that building a list costs n log n instead of n^2. Any other change of a list shows in
    // its stamp and rebuilds the set at its next use.
    struct TStarts {
        TStationSet Set;
        TStamp Stamp;

        template <class Seg> static TStamp StampOf(const std::vector<Seg*>& list, double Seg::*sta) {
            return TLookupCache::StampOf(static_cast<int>(list.size()), list, sta, sta);
        }
        // Brought up to date with the list.
        template <class Seg> const TStationSet& For(const std::vector<Seg*>& list, double Seg::*sta) {
            const TStamp now = StampOf(list, sta);
            if (!Same(Stamp, now)) {
                Set.Clear();
                for (std::size_t i = 0; i < list.size(); ++i)
                    Set.Insert(list[i]->*sta, static_cast<int>(i));
                Stamp = now;
            }
            return Set;
        }
        // After an adder put entry `position` into a list whose stamp was `before`: entered when
        // the set held the list as it was, else left to be rebuilt.
        template <class Seg>
        void Added(const TStamp& before, const std::vector<Seg*>& list, double Seg::*sta, int position) {
            if (!Same(Stamp, before)) return;
            Set.Insert(list[position]->*sta, position);
            Stamp = StampOf(list, sta);
        }
    };
    struct TAdderStarts {
        TStarts H, V, XL, XR;
    };
    TAdderStarts Starts;

    // What an adder's addition changes: every index but the adders' own start sets.
    static void AddedByAdder(TRoad& road) {
        TAdderStarts kept = std::move(road.Lookups->Starts);
        *road.Lookups = TLookupCache();
        road.Lookups->Starts = std::move(kept);
    }
    // The vertical adders' appending, which keeps the start set up to date.
    static void AppendV(TRoad& road, TVSegment* seg);
    // The cross-slope sections' duplicate look-up: the position of the first section of a side
    // within TolStationEnd of sta (-1 when none), and the appending that keeps it up to date.
    static int FindXSlope(TRoad& road, double sta, bool left);
    static void AppendXSlope(TRoad& road, CXSlopeSeg* section, bool left);
};

} // namespace roadcore
