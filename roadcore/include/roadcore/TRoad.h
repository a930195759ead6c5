#pragma once
// TRoad: the road object. One alignment with its horizontal elements (HSeg), vertical elements
// (VSeg), cross-slope sections per side (XSlopeL, XSlopeR), a station list, the scratch point
// lists that the point listings fill and the concentric-arc text lines.
//
// The main program reads and writes members of TRoad and of the records below directly, through
// this one declaration: the order and types of the public data members are fixed. Private
// members may only be appended after them.
//
// Units and conventions: stations, lengths, coordinates and elevations in m; angles in rad; a
// plane point is passed easting first, then northing; an offset is positive to the right of the
// direction of increasing station; dir is the azimuth of the right-hand normal (tangent + pi/2).
// Queries answer NoValue (Constants.h) when there is no value.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "roadcore/CXSlopeSeg.h"
#include "roadcore/Export.h"
#include "roadcore/ReadProgress.h"
#include "roadcore/THSegment.h"
#include "roadcore/TVSegment.h"

namespace platform {
struct TSaveResult;
}

namespace roadcore {

// A point of the plan listings: (northing, easting) first, as the element records store them.
struct ROADCORE_API TStaPnt {
    double PtN = 0.0;   // northing
    double PtE = 0.0;   // easting
    double PtZ = 0.0;   // profile elevation; 0 when the profile gives none
    double PtDir = 0.0; // azimuth of the right-hand normal, rad
    double PtSta = 0.0; // station
    double PtOff = 0.0; // offset from the centre line (the road's listings store 0)
    int SegIndex = -1;  // index of the horizontal element in HSeg
    int SegKind = -1;   // station-point kind number 0 to 10 (the value of its THKind)
};

// A vertex of the profile listing (station, elevation, element index, code), also used by the
// main program for drawn polylines (x, y, z, bulge).
struct ROADCORE_API TPolyVertex {
    double Vx = 0.0;
    double Vy = 0.0;
    double Vz = 0.0;
    double Vw = 0.0;
};

// A vertical IP row of the main program: station, elevation, curve length and two spare values.
struct ROADCORE_API DP4 {
    double DpSta = 0.0;
    double DpElev = 0.0;
    double DpLen = 0.0;
    double DpAux1 = 0.0;
    double DpAux2 = 0.0;
};

// One text line in code page 949: at most 259 bytes and a terminating NUL.
struct ROADCORE_API TAddStr {
    static constexpr int Size = 260;
    char Text[Size] = {};
};

class ROADCORE_API TRoad {
public:
    // ---- data members: order and types are part of the interface ----
    int nH;                              // number of horizontal elements (= HSeg.size())
    int nV;                              // number of vertical elements (= VSeg.size())
    int nSta;                            // number of stations in StaList
    std::vector<THSegment*> HSeg;        // horizontal elements in the order added; owned
    std::vector<TVSegment*> VSeg;        // vertical elements in the order added; owned
    std::vector<double> StaList;         // ascending, no two stations within 0.001
    std::vector<TPolyVertex> TmpPolyVtx; // profile point listing
    std::vector<DP4> TmpDP4;             // scratch list that nothing fills
    std::vector<TStaPnt> TmpStaPnt;      // plan point listing
    std::vector<TAddStr> CSArcList;      // concentric-arc text lines (CP949)
    TStaPnt CurStaPnt;                   // point of the last successful single-point listing
    double AuxValue1;                    // spare value written by the main program only
    double AuxValue2;                    // second spare value
    double BeginSta;                     // start station of the first horizontal element
    double EndSta;                       // end station of the last horizontal element
    double ElevMin;                      // lowest profile elevation
    double ElevMax;                      // highest profile elevation
    double LengthH;                      // sum of the horizontal elements' station lengths
    double LengthV;                      // sum of the vertical elements' station lengths
    double StaInterval;                  // step of the station list, m (20.0)
    bool HasCS;                          // a concentric-circle element was added or read
    bool Valid;                          // the plan can be queried (false after a failed listing)
    int nXL;                             // number of left cross-slope sections
    int nXR;                             // number of right cross-slope sections
    double XSlopeMargin;                 // how far beyond a section's edge heights are given (1.0)
    std::vector<CXSlopeSeg*> XSlopeL;    // left sections (negative offsets), ascending; owned
    std::vector<CXSlopeSeg*> XSlopeR;    // right sections (offset 0 and positive); owned

    TRoad();
    ~TRoad();
    TRoad(const TRoad&) = delete;
    TRoad& operator=(const TRoad&) = delete;

    // ---- clearing ----
    // Deletes every horizontal element; HasCS false, Valid true.
    void ClearN();
    // Deletes every vertical element.
    void ClearVN();
    void ClearTmpPolyVtx();
    void ClearTmpDP4();
    void ClearTmpStaPnt();
    void ClearCSArcList();
    void ClearVector(std::vector<TPolyVertex>& list);
    void ClearVector(std::vector<DP4>& list);
    void ClearVector(std::vector<TStaPnt>& list);

    // ---- concentric-arc lines ----
    // Appends a copy of the NUL-terminated CP949 line; a line longer than 259 bytes is cut to
    // at most 259 bytes without splitting a two-byte character. A null pointer adds nothing.
    void AddCSArcList(const char* line);
    // 0 <= i < count: copies line i with its NUL into dst (at least 260 bytes) and returns 1.
    // Otherwise (also for i < 0) copies nothing and returns the count.
    [[nodiscard]] int GetCSArcList(int i, char* dst);

    // ---- horizontal adders ----
    // Each takes the start station, start point (E, N), end station and end point, then the
    // values of its kind. False, adding nothing, when the station length is below 0.001, an
    // element already starts within 0.001 of staS, a value is not finite or lies beyond the
    // bounds every open applies (stations, points and reference values within +-MaxRoadCoord,
    // radii and parameters of magnitude below MaxRoadRadius), or pos > nH.
    // pos < 0 appends; 0 <= pos <= nH inserts before element pos. An azimuth Az is kept in
    // [0, 2*pi), whatever turn it was given in.
    [[nodiscard]] bool AddLine(double staS, double E1, double N1, double staE, double E2, double N2, int pos);
    [[nodiscard]] bool AddCircle(double staS, double E1, double N1, double staE, double E2, double N2,
                                 double R, int pos);
    // R signed radius at the curved end, A the clothoid parameter (cubic and sine: the abscissa
    // length X), Az the tangent azimuth at the zero-curvature end, transType 1 entering, 0 leaving.
    [[nodiscard]] bool AddClothoid(double staS, double E1, double N1, double staE, double E2, double N2,
                                   double R, double A, double Az, int transType);
    [[nodiscard]] bool AddCubic(double staS, double E1, double N1, double staE, double E2, double N2,
                                double R, double A, double Az, int transType);
    [[nodiscard]] bool AddSine(double staS, double E1, double N1, double staE, double E2, double N2, double R,
                               double A, double Az, int transType);
    [[nodiscard]] bool AddClothoidPart(double staS, double E1, double N1, double staE, double E2, double N2,
                                       double R, double R2, double A, double Az, int transType);
    [[nodiscard]] bool AddSubwayClothoid(double staS, double E1, double N1, double staE, double E2, double N2,
                                         double R, double A, double Az, int transType, double subDirE,
                                         double subDirN, double subSta, double subRadius);
    // Concentric-circle elements: after their own values the nine reference values RadiusCS,
    // StaBC, E_BC, N_BC, StaEC, E_EC, N_EC, E_IP, N_IP. They append and set HasCS.
    [[nodiscard]] bool AddCubicCS(double staS, double E1, double N1, double staE, double E2, double N2,
                                  double R, double A, double Az, int transType, double radiusCS, double staBC,
                                  double eBC, double nBC, double staEC, double eEC, double nEC, double eIP,
                                  double nIP);
    [[nodiscard]] bool AddClothoidCS(double staS, double E1, double N1, double staE, double E2, double N2,
                                     double R, double A, double Az, int transType, double radiusCS,
                                     double staBC, double eBC, double nBC, double staEC, double eEC,
                                     double nEC, double eIP, double nIP);
    [[nodiscard]] bool AddLineCS(double staS, double E1, double N1, double staE, double E2, double N2,
                                 double radiusCS, double staBC, double eBC, double nBC, double staEC,
                                 double eEC, double nEC, double eIP, double nIP);
    [[nodiscard]] bool AddCircleCS(double staS, double E1, double N1, double staE, double E2, double N2,
                                   double R, double radiusCS, double staBC, double eBC, double nBC,
                                   double staEC, double eEC, double nEC, double eIP, double nIP);

    // ---- vertical adders (append; false when shorter than 0.001, a vertical element already
    // starts within 0.001 of staS, or a value is not finite or beyond +-MaxRoadCoord) ----
    [[nodiscard]] bool AddLineV(double staS, double elevS, double staE, double elevE, double gradePct);
    [[nodiscard]] bool AddCurveV(double staS, double elevS, double staE, double elevE, double g1Pct,
                                 double g2Pct);

    // ---- station list ----
    // New count, or -1 when a station within 0.001 is listed (or sta is not finite).
    [[nodiscard]] int AddSta(double sta);
    // Removes the first station within 0.001: the new count; 1 when there is none.
    [[nodiscard]] int DelSta(double sta);
    // Rebuilds the list from the element ends and the multiples of |StaInterval| that an
    // element holds; returns the count.
    int CalcStaList();

    // ---- lengths and look-ups ----
    // Recomputes BeginSta, EndSta, LengthH, LengthV, ElevMin, ElevMax; returns nH.
    int CalcLength();
    [[nodiscard]] bool IsExistSeg(double sta);
    [[nodiscard]] bool IsExistSegV(double sta);
    // Index of the horizontal element that holds sta (the first in list order: within 0.0001
    // of its start or end, between them, or in a gap after it), -1 when none. A step of at most
    // TolConsistency from its end station to the next element's start (a joint the element check
    // takes as continuous) belongs to it, and the point queries answer the joint there.
    [[nodiscard]] int GetSegIndex(double sta);
    // The same on the vertical elements (no gap rule but the joint's step, where the elevation
    // queries answer the joint's).
    [[nodiscard]] int GetSegIndexV(double sta);
    // -1 no vertical element holds sta, 0 a grade line holds it, 1 a vertical curve.
    [[nodiscard]] int GetVSegType(double sta);
    // Length along the plan from its start to sta (gaps in the stationing do not count).
    // Without elements: 0. A station between the first start and the last end that no element
    // holds: NoValue.
    [[nodiscard]] double GetLength(double sta);
    [[nodiscard]] double GetLengthV(double sta);
    [[nodiscard]] double CalcStaDiff(double sta1, double sta2);
    // Extremes of the element end points; outputs untouched without elements.
    void MinMax(double& minE, double& maxE, double& minN, double& maxN);
    // Extremes of the vertical elements' end elevations, also into ElevMin and ElevMax;
    // outputs untouched without elements.
    void MinMaxV(double& zMin, double& zMax);
    // IP type of the plan from its first transition or concentric element, -1 for lines and
    // circles only.
    [[nodiscard]] int GetIPType();

    // ---- station, coordinate and elevation queries ----
    // Centre-line point (E, N) and dir at sta: 1, or 0 (see the source for what is written).
    [[nodiscard]] int CalcStaCoord(double sta, double& E, double& N, double& dir, int& seg);
    // Centre-line point, the point at offset off (Eo, No), profile elevation Z and dir: the
    // index of the answering element, -1 on failure.
    [[nodiscard]] int CalcStaCoord(double sta, double off, double& E, double& N, double& Eo, double& No,
                                   double& Z, double& dir);
    // As the offset form without Valid and range tests: 1, or -1.
    [[nodiscard]] int SetOut(double sta, double off, double& E, double& N, double& Eo, double& No, int& seg);
    // Station of the point's foot on the nearest element (the earlier on equal distance), with
    // its offset and element; NoValue when no element holds the foot, -1.0 without elements.
    [[nodiscard]] double CalcStation(double E, double N, double& off, int& seg);
    // CalcStation plus the foot point (Ef, Nf); NoValue when there is none.
    [[nodiscard]] double Stationing(double E, double N, double& Ef, double& Nf, double& off, int& seg);
    // Profile elevation at sta, NoValue when none.
    [[nodiscard]] double CalcElev(double sta);
    // Profile elevation plus the cross-slope height at offset off, NoValue when none.
    [[nodiscard]] double CalcElev(double sta, double off);
    // Station reached by running dist along the alignment from sta, across breaks in the
    // stationing; NoValue when it leaves the alignment.
    [[nodiscard]] double CalcStaByOffset(double sta, double dist);
    [[nodiscard]] bool CalcVStation(double sta, double elev, double& sta2, double& dist);
    [[nodiscard]] bool CalcHSta(double sta, double dist, double& sta2, double& dz);

    // ---- cross slopes ----
    // The adders refuse a station, step, slope or width that is not finite or lies beyond
    // +-MaxRoadCoord.
    [[nodiscard]] bool AddXSlope(double sta, int pieces, bool left);
    [[nodiscard]] bool AddXSlopeDist(double sta, double step, double slopePct, double width, int piece,
                                     bool left);
    [[nodiscard]] bool GetXSlopeIdx(double sta, int& i, int& iNext, bool left);
    [[nodiscard]] double CalcXSlopeElev(double sta, double off);
    [[nodiscard]] double CalcXSlopeDist(double sta, bool left, int piece);
    void ClearXSlope();

    // ---- point lists (TmpStaPnt, TmpPolyVtx, CurStaPnt) ----
    // interval: station step in m; a value that is not finite or not above 0 is taken as 1.
    // Interior stations are the multiples of interval counted from station 0.
    // Whole plan: element by element, start, interior multiples (and left cross-slope
    // stations), end. Sets Valid; a concentric element whose start cannot be computed shows a
    // message, clears Valid and answers 0. Returns the number of points.
    int GetVtxH(double interval);
    // The same with an interval of its own for each element: intervals[j] for element j (one not
    // above 0 or not finite is 1, one below 0.001 is 0.001; a missing one is 1). The listing is
    // not capped: the caller bounds the intervals.
    int GetVtxH(const std::vector<double>& intervals);
    // The same, each point handed to `point` in listing order instead of kept: TmpStaPnt is left
    // empty, so a drawing takes the points without the list's memory. Returns the number of
    // points handed; 0 where GetVtxH answers 0 (the points handed before then are no listing).
    int GetVtxH(const std::vector<double>& intervals, const std::function<void(const TStaPnt&)>& point);
    // From staFrom to staTo (clamped to the plan); 0 while Valid is false or when the range
    // does not meet the plan.
    int GetVtxH2(double interval, double staFrom, double staTo);
    int GetVtxH(double interval, double staFrom, double staTo);
    // Profile vertices (station, elevation, element index, code 0 grade line, 1 curve, 10001
    // the middle of a curve). Returns the number of vertices.
    int GetVtxV(double interval);
    // One plan point into CurStaPnt: 1, or 0 (CurStaPnt unchanged).
    [[nodiscard]] int GetStaPnt(double sta);

    // ---- text files and the project file (paths native, NUL-terminated) ----
    // Plan text file ("Route V2.1"): 1 when written, 0 without horizontal elements, for a
    // concentric plan without its reference lines (it would read back as a file cut before them),
    // or when the save failed (the old file is then kept). *result (when given) is set to the
    // save's answer: its cause and what to do when it failed. A save never writes what its open
    // refuses: a plan whose text the reader would refuse (PlanFileRefusal) is not written, no file
    // or backup is touched, and the result's content fault names the element and why.
    [[nodiscard]] int WriteLinear(const char* path, platform::TSaveResult* result = nullptr);
    // What the plan (profile) text file's open would refuse in the text WriteLinear
    // (WriteElevation) writes of this road: the element record and what disagrees, in Korean
    // (UTF-8); "" when the open takes it, or when there is nothing to write.
    [[nodiscard]] std::string PlanFileRefusal() const;
    [[nodiscard]] std::string ProfileFileRefusal() const;
    // Plan text file, or the plan part of a project file when the path ends in "zpf" (any
    // case). All or nothing: false leaves the road as it was. A file refused because an element
    // record disagrees with itself or with the one before it also sets *detail (when given) to
    // the record's number and what disagrees, in Korean (UTF-8); other refusals leave it alone.
    // progress, when given, is told how far the records are read.
    [[nodiscard]] bool ReadLinear(const char* path, std::string* detail = nullptr,
                                  const TReadProgress& progress = {});
    // Profile text file ("Route V2.0"): 1 when written, 0 otherwise (*result as WriteLinear's,
    // refused as WriteLinear).
    [[nodiscard]] int WriteElevation(const char* path, platform::TSaveResult* result = nullptr);
    [[nodiscard]] bool ReadElevation(const char* path, std::string* detail = nullptr,
                                     const TReadProgress& progress = {});
    // Project file: part < 0 everything, 0 the plan with its concentric-arc lines, 1 the
    // profile, 10 the cross slopes; another value applies nothing. The whole file is checked
    // first; false (a missing, short or malformed file, another version tag, a section the
    // road refuses) leaves the road as it was.
    [[nodiscard]] bool ReadZPF(const char* path, int part, std::string* detail = nullptr,
                               const TReadProgress& progress = {});
    // The cross slopes of a project file: ReadZPF(path, 10).
    [[nodiscard]] bool ReadXSlope(const char* path);

    // For the library's own operations that change HSeg or VSeg other than through the adders
    // and clear operations above: drops the look-up indexes so they are rebuilt on next use.
    void LookupsChanged();

private:
    struct TLookupCache;
    std::unique_ptr<TLookupCache> Lookups; // look-up indexes over HSeg and VSeg, built on demand

    // The checks of every horizontal adder, made before its element is constructed: places
    // (stations, points, azimuths, reference values) within +-MaxRoadCoord, sizes (radii,
    // parameters) of magnitude below MaxRoadRadius, as the element check of every open.
    [[nodiscard]] bool AcceptHSeg(double staS, double staE, int pos, std::initializer_list<double> places,
                                  std::initializer_list<double> sizes = {});
    // The tangent azimuth t (rad) at the end of the last element when that end lies within
    // TolConsistency of (E, N); false otherwise.
    [[nodiscard]] bool EndTangentAt(double E, double N, double& t);
    [[nodiscard]] bool AddHSeg(THSegment* seg, int pos);
    TLookupCache& Cache();
    // For walks along the road: the highest station an element before j can hold (the look-up
    // gives j for any station above it that j holds), and the vertical look-up of a walk, which
    // keeps the element of the previous station (hint, -1 at first) and the highest station the
    // elements before it hold (heldBefore) between calls.
    double HeldBefore(int j);
    int GetSegIndexVFrom(double sta, int& hint, double& heldBefore);
    // The profile elevation at sta when the vertical look-up found element k (NoValue for k < 0).
    double ElevOfHolder(int k, double sta);
    struct TPlanLookup;
    TPlanLookup& PlanLookup(); // built on demand, like the other look-ups
    // The whole-plan listing of GetVtxH with the interval of each element, into TmpStaPnt or,
    // when given, to `point`.
    int ListPlanPoints(const std::function<double(int element)>& intervalOf,
                       const std::function<void(const TStaPnt&)>& point = nullptr);
};

// The exported factory: a new, empty road; and its deletion (null allowed).
ROADCORE_API TRoad* CreateTRoad();
ROADCORE_API void DeleteTRoad(TRoad* road);

} // namespace roadcore
