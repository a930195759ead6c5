#include "roadcore/CXSlopeSeg.h"

#include <cmath>
#include <cstddef>

#include "roadcore/Constants.h"

namespace roadcore {

CXSlopeSeg::CXSlopeSeg() : Sta(NoValue), Count(0), Width(nullptr), Step(nullptr), SlopePct(nullptr) {}

CXSlopeSeg::~CXSlopeSeg() {
    Release();
    Sta = NoValue;
}

// The three arrays share one block, Width at its start: a section is two heap blocks, not four,
// which every pass over the sections (save, drawing, copies) reads faster.
void CXSlopeSeg::Release() {
    delete[] Width;
    Width = Step = SlopePct = nullptr;
    Count = 0;
}

void CXSlopeSeg::SetCount(int n) {
    if (n <= 0) return;
    // Allocate first, so a failed allocation leaves the section as it was.
    const auto pieces = static_cast<std::size_t>(n);
    double* block = new double[3 * pieces]();
    Release();
    Width = block;
    Step = block + pieces;
    SlopePct = block + 2 * pieces;
    Count = n;
}

double CXSlopeSeg::CalcElevAt(double x) {
    if (Count < 1) return NoValue;
    double xs = 0.0, zs = 0.0;
    double xeLast = 0.0, zeLast = 0.0;
    for (int k = 0; k < Count; ++k) {
        xeLast = xs + Width[k];
        zeLast = zs + Width[k] * SlopePct[k] / 100.0 + Step[k];
        xs = xeLast;
        zs = zeLast;
    }
    if (x > xeLast) return zeLast; // the outermost height continues level
    xs = 0.0;
    zs = 0.0;
    for (int k = 0; k < Count; ++k) {
        const double xe = xs + Width[k];
        const double ze = zs + Width[k] * SlopePct[k] / 100.0 + Step[k];
        if (std::fabs(xs - x) < SingleEps) return zs;
        if (std::fabs(xe - x) < SingleEps) return ze; // the step included
        if (xs < x && x < xe) return zs + SlopePct[k] / 100.0 * (x - xs);
        xs = xe;
        zs = ze;
    }
    return 0.0;
}

double CXSlopeSeg::CalcWidthTo(int k) {
    if (Count < 1 || k >= Count) return NoValue;
    double sum = 0.0;
    for (int i = 0; i < Count; ++i) {
        sum += Width[i];
        if (k > 0 && i == k) return sum;
    }
    return sum;
}

} // namespace roadcore
