#pragma once
// Set-out of a rectangular structure at a station of the road: the centre-line point, the
// structure's centre and its four corners. The TF1 handlers of the coordinate pages
// (CoordPage.cpp) read the edits, call this, and write labels, the log and the marks.
//
// Points are (northing, easting) in m; azimuths in rad from north, clockwise; offsets positive
// to the right of the alignment's forward direction.

namespace roadcore {
class TRoad;
}

namespace setout {

struct TNE {
    double N = 0.0, E = 0.0;
};

// How the rotation angle places the structure.
enum TPlaceMethod {
    pmCrossing = 0, // "편각 회전": the angle is the crossing angle of the structure's axis with the
                    // alignment; the length sides stay parallel to the alignment
    pmCentre = 1    // "중심 회전": the angle turns the whole structure about its centre
};

struct TStructure {
    TNE S;          // centre-line point at the station
    TNE M;          // centre of the structure
    TNE A, B, C, D; // corners
};

// The structure at station sta with its centre d from the centre line (positive right), width W
// and length L (their magnitudes are used) and the rotation theta (rad). False when the road
// cannot set out the station (no element holds it).
bool PlaceStructure(roadcore::TRoad& road, double sta, double d, double W, double L, double theta,
                    TPlaceMethod method, TStructure& out);

} // namespace setout
