#pragma once
// The subway IP type ("지하철") of the horizontal IP page: a railway alignment with, at every IP,
// a circular curve between two symmetric subway transitions (THSubwayClothoid). The IP table
// gives per row the IP (N, E), the design radius R, the IP's station, the transition length L,
// the outer offset A', the inner offset B, the track gauge D and optionally the intersection
// angle IA (D.MMSS); the reading derives the laid radius and transition from them, the pass lays
// the elements from the typed stations.
//
// Conventions: points are (easting E, northing N); azimuths are radians clockwise from north;
// u(az) = (sin az, cos az). Radii are signed, positive for a right (clockwise) turn. Lengths and
// stations in m. Rnd(x) is geocalc's Round(x, 3), the millimetre rounding of railway set-out
// sheets; every derived value is rounded so, as the printed IP report shows them.

#include <QString>
#include <vector>

#include "IPRecord.h"

namespace platform {
class TAdvStringGrid;
}
namespace roadcore {
class TRoad;
}

// One row of a subway IP table, BP to EP: 38 doubles with the curve group's (the IP report prints
// them).
struct tagIPSub : TIPCurveGroup {
    double N = 0.0;
    double E = 0.0;
    double R = 0.0;        // laid radius (derived), signed
    double LineLen = 0.0;  // straight before BTC; for the record after an IP: the straight after ETC
    double CL1 = 0.0;      // entering transition length (derived)
    double CL2 = 0.0;      // leaving transition length (derived, = CL1)
    double A2 = 0.0;       // leaving clothoid parameter (derived)
    double A1 = 0.0;       // entering clothoid parameter (derived, = A2)
    double StaBTC = 0.0;   // running station at BTC when the elements were laid; BP's and EP's: the
                           // stations where the road starts and ends
    double Rorg = 0.0;     // design radius as typed, signed like R
    double Cl1org = 0.0;   // transition length as typed
    double Cl2org = 0.0;   // the same value
    double AOuter = 0.0;   // outer offset A'
    double BInner = 0.0;   // inner offset B (carried for the report only)
    double Gauge = 0.0;    // track gauge D
    double IPSta = 0.0;    // station of the IP as typed
    double IA = 0.0;       // intersection angle D.MMSS, typed or computed
    double BTCSta = 0.0;   // station of BTC
    double BCStaOrg = 0.0; // station of BC of the design circle without transitions
    double BCSta = 0.0;
    double ECSta = 0.0;
    double ECStaOrg = 0.0; // station of EC of the design circle without transitions
    double ETCSta = 0.0;
    double CLCalc = 0.0; // derived transition length (= CL1)
    double Shift = 0.0;  // shift of the design circle (derived)
    double IAComputed = 0.0; // 1 when the pass took IA from the legs (the IA cell was empty)
    double Spare2 = 0.0;
};

using TIPSubList = std::vector<tagIPSub>;

namespace subway {

// The shift of a transition of length L on a circle of radius S: the clothoid series
// p = L^2/(24 S) (1 - L^2/(112 S^2) + L^4/(21120 S^4) - L^6/(6451200 S^6)).
double ShiftOf(double L, double S);

// Derives the laid curve of one row from its typed values (Rorg as a magnitude, Cl1org, AOuter,
// Gauge): R, CL1, CL2, CLCalc, A1, A2 and Shift. With Rorg 0 the derived fields are 0. False,
// with the record unchanged, when the typed values give no real curve (the laid transition's
// square root would be of a negative number: the outer offset leaves the laid circle outside the
// design circle).
[[nodiscard]] bool DeriveCurve(tagIPSub& rec);

// Signs R and Rorg of the records between BP and EP by the turn at each: positive at a clockwise
// turn (geocalc CCW negative), negative otherwise.
void SignRadii(TIPSubList& list);

// Reads grid rows bpRow to epRow (columns as the subway layout of the IP table) and appends one
// record per row to list: the number of records, or -1 after a message. A cell that is not a
// number names its row (" 번째 데이터에 이상이 있습니다.", caption "확인"); so does a row whose
// values give no real curve. With fault given, its text goes there instead of a message.
[[nodiscard]] int ReadSubwayIPGrid(const platform::TAdvStringGrid& grid, int bpRow, int epRow,
                                   TIPSubList& list, QString* fault = nullptr);

// An IP whose typed station is not the one its straight's length gives: the stations of the
// straight before its curve group hold an equation, or, where no straight is, the stations break
// between the groups. Row is the IP's record number plus one; Computed the station the IP has
// when the stations follow the geometry; Element the index of the laid element after the step
// (the straight, or the group's first element at a break).
struct TTypedStation {
    int Row = 0;
    double Typed = 0.0, Computed = 0.0;
    int Element = 0;
    bool Break = false;
};

// The one question of an apply about the typed stations (Korean, UTF-8 text of a YES/NO box).
QString TypedStationsQuestion(const std::vector<TTypedStation>& typed);

// The pass: lays the subway alignment of list from startSta and fills the computed fields of the
// records. The elements are laid into a road of their own; only when every IP computed do they
// replace the horizontal elements of road and the records of list take their values. Then the
// result is 1; a table of BP and EP alone lays the straight between them.
//
// A table that cannot be laid answers -1 with road and list untouched, ipCalcState 0 (otherwise
// 1) and message naming the IP by its record number plus one: "%d 번째 줄의 곡선을 계산할 수
// 없습니다." for an IP that cannot be computed (no radius, or IPs on one line), "%d 번째 줄의
// 데이터를 확인하시오" for a curve group that does not fit (a straight of negative length before
// BTC or after ETC, followed by the overlap in m, or by the tangent's and the leg's lengths when
// the overlap is longer than the leg; typed stations that would lay an element
// backwards or behind the one before, followed by the two stations where BTC lies behind) or an
// element the road refuses. The pass shows nothing itself. typed (when given) gets the IPs
// whose typed stations differ from their straights' lengths by more than TolConsistency, for the
// caller to ask about before the road is used.
[[nodiscard]] int CalcHAlignFromSubwayIP(roadcore::TRoad& road, TIPSubList& list, double startSta,
                                         int& ipCalcState, QString& message,
                                         std::vector<TTypedStation>* typed = nullptr);

} // namespace subway
