#pragma once
// The centre-line points of the line, circle and clothoid split into what depends on the element
// alone (made once) and what depends on the station. Their CalcStaCoord is the two together,
// and a listing that asks one element for many stations makes the first part once: the same
// arithmetic in the same order, so the points are the same to the last bit.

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

private:
    const THSegment& S;
    bool Entering;
    double W, Sg, HE, HN;
};

} // namespace roadcore
