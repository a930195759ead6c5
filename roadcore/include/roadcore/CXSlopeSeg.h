#pragma once
// One cross-slope section: the cross section of one side of the road at a station, described
// outward from the centre line as a row of pieces. Piece k has a horizontal width (m), a slope
// in percent (positive rises outward) and a vertical step (m) at its outer end. Heights are
// relative to the centre-line point. The main program reads the members directly, so their
// order and types are fixed.

#include "roadcore/Export.h"

namespace roadcore {

class ROADCORE_API CXSlopeSeg {
public:
    double Sta;       // station of the section (m); NoValue until set
    int Count;        // number of pieces; 0 until set
    double* Width;    // Count widths (m), piece 0 next to the centre line
    double* Step;     // Count steps (m) at the outer end of each piece
    double* SlopePct; // Count slopes (%)

    CXSlopeSeg();
    ~CXSlopeSeg();
    // The section owns its arrays, one block that Width starts: only SetCount and the destructor
    // replace or free them. No copies.
    CXSlopeSeg(const CXSlopeSeg&) = delete;
    CXSlopeSeg& operator=(const CXSlopeSeg&) = delete;

    // n > 0: Count = n and three arrays of n zeros (any earlier arrays are freed). n <= 0:
    // nothing changes.
    void SetCount(int n);
    // Height (m) at distance x >= 0 from the centre line: along the pieces, a step counting at
    // the outer end of its piece; level beyond the last piece; 0 for x < 0; NoValue without
    // pieces.
    double CalcElevAt(double x);
    // Width (m) from the centre line to the outer end of piece k; the total width for k <= 0;
    // NoValue without pieces or for k >= Count.
    double CalcWidthTo(int k);

private:
    void Release();
};

} // namespace roadcore
