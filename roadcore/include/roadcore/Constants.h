#pragma once
// Constants and tolerances shared by the road library and its callers.
//
// Abbreviations used throughout: Sta station (m along the alignment), Elev elevation (m),
// HA horizontal alignment, V vertical, CS concentric circle, IP intersection point,
// BC/EC begin and end of a circular curve, E easting, N northing.
// Conventions: points are passed easting first; azimuths are radians clockwise from north in
// [0, 2*pi); a positive radius turns clockwise (right); offsets are positive to the right.

namespace roadcore {

// "No value" answer of the station, elevation and cross-slope queries.
constexpr double NoValue = -2.2204460492503132e16;

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2.0 * Pi;
// rad per degree (pi / 180, the double nearest to it).
constexpr double RadPerDeg = Pi / 180.0;

// Single-precision machine epsilon (2^-23): added before the truncations of D.MMSS packing to
// absorb the representation error of doubles; also the width (m) within which an offset lies on
// the centre line and a distance across a cross-slope section lies on one of its breaks.
constexpr double SingleEps = 1.1920928955078125e-7;

// m: two stations are the same (station lists and text-file stations); an element this short
// in stations is degenerate and refused.
constexpr double TolSameStation = 0.001;
// m: two cross-slope stations are the same: the adder refuses a section this close to one the
// side has, and the look-up answers a station this close to a section with that section alone.
// One figure for both, so that no section the road holds is hidden by its neighbour.
constexpr double TolXSlopeStation = 0.001;
// m: a station lies on an element boundary; the last step at which the element geometry's
// Newton iterations stop, and the residual a clothoid foot must reach.
constexpr double TolBoundary = 0.0001;
// m: a station equals an element end; the step of the point list's search back from an
// element end for a station the plan answers.
constexpr double TolStationEnd = 0.00001;
// m: the station list walks its interval only when the interval exceeds this; a station in the
// stationing gap after an element belongs to it up to this distance before the next one starts.
constexpr double TolGap = 0.01;
// Iteration cap of the element geometry's Newton and fixed-point loops.
constexpr int MaxIterations = 10000;
// m: a chord up to 2 (|R| + TolHalfChord) long still fits a circle of radius |R| (a semicircle
// typed with four decimals); beyond it the circle has no centre.
constexpr double TolHalfChord = 0.001;
// A circle whose chord passes its centre closer than this fraction of its radius (a sweep within
// about 6 degrees of a half turn) takes its centre from its start point, start direction and
// radius when its start direction is known: there the end points' millimetres move the centre
// that the chord gives by centimetres (R 30 turning 179.5 degrees: 13 cm at mid-arc when taken
// as a semicircle).
constexpr double NearSemicircleRise = 0.05;
// rad: a point this close to an arc's end radius, outside it, still lies on the arc.
constexpr double TolArcAngle = 0.000001;
// m: a point this far beyond an element's end normal still lies on it (rounding of a point
// computed on the normal).
constexpr double TolOnNormal = 0.000001;
// m: a concentric-circle element answers its own stationing within this distance of its end
// stations (0.001 plus the single-precision epsilon 2^-23), the reference stationing beyond it.
constexpr double TolCSRefEnd = 0.0010001192092895508;
// Entries of the hit arrays that a concentric-circle element's IntersectALine fills.
constexpr int CSMaxHits = 2;
// m: a concentric-circle element's reference normal at the reference station found for a foot
// must meet the element within this distance of that foot, or the normal meets it elsewhere first
// and the foot has no reference station.
constexpr double TolCSRefFoot = 0.01;
// m: an element shorter than this in stations, or a line shorter than this, makes no crossing
// search on a concentric-circle element.
constexpr double TolCSSearchLength = 0.000001;
// Parts a station range is divided into at each level of the concentric-circle crossing search;
// a part that the line crosses is divided again until it is shorter than TolBoundary.
constexpr int CSSearchParts = 10;
// m: a crossing found this close to the one found before is the same crossing (the two parts
// that touch at a division point both report it).
constexpr double TolCSSameHit = 0.002;
// Iteration cap of the Newton search for the foot of a point on a vertical curve.
constexpr int MaxIterationsVFoot = 100;
// Most steps the station list's interval walk takes in each direction (bounds its size and time
// for a tiny interval or a far station range).
constexpr long MaxStaListWalk = 1000000;
// Most interior stations a point listing takes in one element (bounds the list's size and time
// for a far station range at a small interval; 1 km at 1 mm).
constexpr long MaxPointListWalk = 1000000;

// The plan listings: an interval below a millimetre is taken as one, and a listing that would
// pass this many interior points takes a longer interval instead, so that its size and time stay
// bounded and every element is still listed to its end.
constexpr double MinListInterval = 0.001;
constexpr double MaxListedPoints = 2000000.0;

// The consistency check of elements from outside data (ElementCheck.h).
// m: an element's computed end and its stated end, its station length and its geometric length
// times its station factor, its start and the end of the element before it agree within this.
constexpr double TolConsistency = 0.01;
// Half a unit of the fourth decimal: what the program's own texts (the tables' refill, the
// files' figures) leave of a value they round.
constexpr double WrittenHalfUnit = 0.00005;
// m: coordinates, stations and elevations a road can have lie within +-MaxRoadCoord.
constexpr double MaxRoadCoord = 1e8;
// m: radii and transition parameters a road can have lie below this.
constexpr double MaxRoadRadius = 1e6;
// The station factors (station length per metre of geometric length) the plan file allows.
constexpr double MinStaFactor = 0.5;
constexpr double MaxStaFactor = 2.0;
// rad: a turn at a joint beyond a right angle folds the road back on itself; no road has one,
// not even between two straights.
constexpr double MaxJointKink = Pi / 2.0;
// m: stations inside an element's ends where the check takes the element's own points (beyond
// the ends' snapping, TolStationEnd and TolBoundary).
constexpr double CheckInset = 0.0002;

} // namespace roadcore
