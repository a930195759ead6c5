#pragma once
// The centre-line points of the line, circle and clothoid split into what depends on the element
// alone (made once) and what depends on the station. Their CalcStaCoord is the two together,
// and a listing that asks one element for many stations makes the first part once: the same
// arithmetic in the same order, so the points are the same to the last bit.

#include <array>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <variant>

#include "roadcore/THSegment.h"

namespace roadcore {

class TLinePoints {
public:
    explicit TLinePoints(const THSegment& s);
    // THLine::CalcStaCoord at sta.
    int At(double sta, double& E, double& N, double& dir) const;

private:
    const THSegment& S;
    double A, UE, UN, Length;
};

class TCirclePoints {
public:
    // Only for a circle whose geometry is computable (THCircle::CalcStaCoord answers 0 otherwise).
    explicit TCirclePoints(const THSegment& s);
    static bool Computable(const THSegment& s);
    int At(double sta, double& E, double& N, double& dir) const;

private:
    const THSegment& S;
    double R, DE0, DN0, A0, UE, UN;
};

class TClothoidPoints {
public:
    // Only for a clothoid with parameter and radius (THClothoid::CalcStaCoord answers 0 otherwise).
    explicit TClothoidPoints(const THSegment& s);
    static bool Computable(const THSegment& s) { return s.ParamA != 0.0 && s.Radius != 0.0; }
    int At(double sta, double& E, double& N, double& dir) const;
    // The same, inlined where it is defined (THClothoid::CalcStaCoord).
    inline int PointAt(double sta, double& E, double& N, double& dir) const;

private:
    const THSegment& S;
    bool Entering;
    double W, Sg, HE, HN;
};

// One element's points for many stations: a line, circle or clothoid (of exactly those classes)
// makes what depends on the element alone once, any other element answers through its own
// CalcStaCoord. The points are the element's own to the last bit.
class TElementPoints {
public:
    explicit TElementPoints(THSegment* seg);
    int At(double sta, double& E, double& N, double& dir) const {
        switch (Part.index()) {
        case 1:
            return std::get<1>(Part).At(sta, E, N, dir);
        case 2:
            return std::get<2>(Part).At(sta, E, N, dir);
        case 3:
            return std::get<3>(Part).At(sta, E, N, dir);
        default:
            return Seg->CalcStaCoord(sta, E, N, dir);
        }
    }
    // For keeping it between queries: seg is the element it was made for, still of the same
    // class, and, when a part was made from its members, every byte of its members is as it was
    // then (a member written in place, or another element at the same address, makes it anew).
    // The whole of the members is compared, not the ones the parts read today: a part that comes
    // to read another member cannot keep a stale point.
    bool MadeFor(const THSegment* seg) const {
        if (seg != Seg || &typeid(*seg) != Type) return false;
        return Part.index() == 0 || std::memcmp(From.data(), static_cast<const void*>(seg), sizeof(THSegment)) == 0;
    }

private:
    THSegment* Seg;
    const std::type_info* Type;
    // The element's object representation when its part was made. The kinds with a part (exactly
    // THLine, THCircle and THClothoid) add no member to THSegment's.
    std::array<unsigned char, sizeof(THSegment)> From;
    std::variant<std::monostate, TLinePoints, TCirclePoints, TClothoidPoints> Part;
};

} // namespace roadcore
