#pragma once
// The consistency check of elements that come from outside data: a table row, a file record, an
// element a pass computed from typed IPs. Form is not enough: a table or a file states every
// element's ends as well as its parameters, and every element starts where the one before ends,
// so an element is laid only when these agree (within TolConsistency, 1 cm).
//
// How a caller uses it (one element at a time, before anything of the road changes):
//
//   1. Build the element as usual (new THClothoid(...), ReadIt, a scratch road's adder), but lay
//      nothing into the real road yet.
//   2. THElementCheck c = CheckHElement(seg, factor, precision);
//        factor: the station factor the source stores (the plan file does), or NoStaFactor when
//        it states none (a table).
//        precision: how finely the source wrote the element's values (THPrecision); every
//        check allows what these half units explain, carried through the element's geometry,
//        where that exceeds TolConsistency. Exact (all 0) when not given. (Not their sum: a typo
//        that moves the road by more than TolConsistency is still found wherever the digits
//        explain less.)
//      !c.Ok(): refuse the whole apply or open. The message names the row or record and the
//        figure: DescribeHElement(c) gives the Korean text (UTF-8) with the size in m, e.g.
//        "3 번째 줄: " + DescribeHElement(c).
//      c.Equation: the element's stations differ from its geometric length (a station equation
//        inside the element, factor c.Factor(), within MinStaFactor..MaxStaFactor). With no
//        factor stated only a straight has one: a curved element's stations are its length (a
//        station equation stands at a joint), so a difference is a StationLength fault.
//        Legitimate; a table asks once per apply before laying one that was typed (not one the
//        road already holds); a file that stores the factor is read without a question.
//   3. For every element after the first: THJointCheck j = CheckHJoint(previous, seg,
//      previousPrecision, precision);
//      !j.Ok(): refuse (DescribeHJoint(j)): the start lies j.Gap m from where the element
//        before ends, more than the written digits explain (!j.Joins()); or the tangent turns
//        there where either element is curved (a transition, circle, egg, cubic or sine meets its
//        neighbours tangent by construction, so a kink there is a flipped direction or a wrong
//        radius); or it turns by more than MaxJointKink; or a transition's stated radius is not
//        the radius of the circle it meets.
//      j.StationBreak(): the positions join but the stations jump by j.StationStep m (the plan
//        labels it "150.000[100.000]"). Legitimate; a table asks as for an equation.
//      j.Kinked(): the tangent turns by j.Kink rad at the joint, more than the written digits
//        explain of the two end tangents (j.DirTol) and enough to move the road by more than
//        TolConsistency: along the longer of two straights, or at a curve over the shorter
//        element (what setting the turn right would move). Between two straights it is an IP
//        without a curve, legitimate; but it is also all that a moved straight end leaves, so a
//        table asks before laying one that was typed, as for a break; a file that stores it is
//        read without a question.
//   4. The profile: CheckVElement(seg, gradeDecimals) for every row, CheckVJoint(previous, seg)
//      for every row after the first; there is no legitimate break in a profile, so anything but
//      Ok() is refused (DescribeVElement, DescribeVJoint).
//
// The kinds whose stations follow their own rule answer for it: a concentric kind's stations
// are reference stations and a subway transition's are abscissae, so for them the element's
// own points at its stations must meet its stated ends, and GeomLength is NoValue. A concentric
// kind's stated ends must also answer its stations on its reference (RefStationStart,
// RefStationEnd): nothing else asks a road's free ends (the first start, the last end).

#include <string>

#include "roadcore/Constants.h"
#include "roadcore/Export.h"

namespace roadcore {

class THSegment;
class TVSegment;

// "No station factor stated" for CheckHElement.
constexpr double NoStaFactor = 0.0;

// How finely a source states an element: half a unit of the last decimal each value was written
// with (a table's cell "1234.567" is known to 0.0005), 0 for a value known exactly (computed by
// the program, or a whole number of a design: R 300, A 150). Each value's half unit excuses only
// its own share of a disagreement: a coordinate moves its point along its own axis only, and a
// figure stated twice (a joint's point by the row before and the row after, a curve's station
// length by its stations and by its geometry, the tangent at a curve by both elements) is known
// to the finer of its two statements (TwoStatements).
struct THPrecision {
    double StaS = 0.0, StaE = 0.0; // m, the start and end stations
    double N1 = 0.0, E1 = 0.0;     // m, the start point's northing and easting
    double N2 = 0.0, E2 = 0.0;     // m, the end point's
    double Radius = 0.0;           // m, the radius (both radii of the egg-shaped kind)
    double Param = 0.0;            // m, the transition parameter (clothoid A, cubic and sine length X)
    double Azimuth = 0.0;          // rad, the tangent azimuth at the straight end of a transition
};

// What two statements of one figure, known to a and b, explain of their difference: each its
// own half unit, but the coarser no more than the finer's, so that a coarse value borrows nothing
// from a fine one.
constexpr double TwoStatements(double a, double b) {
    return 2.0 * (a < b ? a : b);
}

// The half unit of the last decimal of v as a person reads it back: its shortest decimal text
// ("551592.2" 0.05, "1234.5678" 0.00005), never below floor; floor for a whole number.
ROADCORE_API double StoredHalfUnit(double v, double floor);

// What the program's text files state: every value with four decimals (WrittenHalfUnit), the
// azimuths' D.MMSS with six (0.005"). A text file states its decimals, so its values are held to
// them: a round design value ("-0.5000") is not taken as a coarse one.
ROADCORE_API THPrecision WrittenPrecision();

// How finely a project file states an element it stores. It stores doubles, which hold what a
// table typed (a cell "551592.2" is stored as the double of that text) or what the program
// computed, and say nothing of the digits. Each value is held to half a unit of the last decimal
// of its shortest text, and never finer than WrittenHalfUnit, the four-decimal refill that the
// tables show of every road and lay again without a word. So the open of a saved road allows
// what the apply of its typed table allowed (the digits the apply read are the digits the double
// reads back as, trailing zeros aside), and a value the program computed (seventeen significant
// digits) is held to the refill's.
ROADCORE_API THPrecision StoredPrecision(const THSegment& s);

// A cell of an element's row whose coarser digits are the only thing that could explain a
// disagreement (the finer statement of the same figure does not).
enum class THValue { None, StaS, StaE, N1, E1, N2, E2 };

// What disagrees in one horizontal element.
enum class THFault {
    None,          // the element agrees with itself
    Value,         // a value no road can have (Size: the value)
    Stations,      // the end station is not above the start station (Size: end minus start)
    Radius,        // no circle of the radius joins the end points (Size: half chord minus |R|)
    EndPoint,      // the point computed from the start and the parameters misses the stated one
                   // (Size: distance, m)
    StationLength, // station length against geometric length times the stored factor (Size: m)
    StationFactor, // station length per geometric length outside the allowed range (Size: factor)
    // A concentric kind's start or end station against the station its stated point has on the
    // element's reference (Size: stated minus the reference's, m; MaxRoadCoord when it has none)
    RefStationStart,
    RefStationEnd
};

struct ROADCORE_API THElementCheck {
    THFault Fault = THFault::None;
    double Size = 0.0;
    double StaLength = 0.0;  // m, StaE - StaS
    double GeomLength = 0.0; // m; NoValue for the kinds with their own station rule
    bool Equation = false;   // the stations hold an equation (see above)
    // rad: the tangent azimuths of the element's own points at its start and end, as the end
    // check found them (EndTangents false when it found none); the joint check takes them
    // instead of asking the element again.
    bool EndTangents = false;
    double TangentStart = 0.0, TangentEnd = 0.0;
    // A StationLength fault that the coarser of the stations' and the geometry's digits alone
    // could explain: the station cell that is coarser (None otherwise).
    THValue Coarse = THValue::None;

    bool Ok() const { return Fault == THFault::None; }
    // Station length per metre of geometric length; 1 for the kinds with their own rule.
    double Factor() const;
};

// The element on its own. Non-const: the element's own point queries are non-const, though they
// change nothing.
ROADCORE_API THElementCheck CheckHElement(THSegment& seg, double factor = NoStaFactor,
                                          const THPrecision& precision = {});

// A straight whose record also states its azimuth (the plan file and the project file do): the
// stated azimuth must meet the direction of its points. EndPoint, with the distance from the
// stated end to the point the stated azimuth reaches at the straight's length from its start,
// when that exceeds TolConsistency. Only this shows a moved free end of a road (the first
// straight's start, the last one's end): a straight agrees with itself wherever its ends lie, and
// there is no neighbour on that side. A circle's record in the project file states its chord's
// azimuth (as the road's adder sets it), which is checked the same way against its chord.
ROADCORE_API THElementCheck CheckLineAzimuth(const THSegment& line, double azimuth);

struct ROADCORE_API THJointCheck {
    double Gap = 0.0;         // m, from the end point of the element before to this start
    double StationStep = 0.0; // m, this start station minus the end station before
    double Kink = 0.0;        // rad, turn of the tangent at the joint, 0 to pi
    double Span = 0.0;        // m, the longer station length of the two elements
    double Shorter = 0.0;     // m, the shorter station length of the two elements
    bool Curved = false;      // a curved element on either side
    // What the written digits explain (0 for exact values). GapLeft: m of the gap that the
    // coordinates' half units do not explain, each axis on its own and each point known to the
    // finer of its two statements (0 when they explain it all). StepTol: m of the station step.
    // DirTol: rad of the two end tangents together (at a curve, the finer of the two).
    double GapLeft = 0.0;
    double StepTol = 0.0;
    double DirTol = 0.0;
    double RadiusStep = 0.0;  // m, a transition's stated radius where it meets a circle minus the
                              // circle's, sign included; 0 where no transition meets a circle
    // The cell whose coarser digits alone could explain a gap or a station step beyond
    // TolConsistency, and whether it is the element before's (its end) or this one's (its start).
    THValue Coarse = THValue::None;
    bool CoarseBefore = false;

    // The start lies on the end before (a kink or a break may still stand there).
    bool Joins() const;
    // Joins, and no kink at a curve, no kink beyond MaxJointKink, no radius step.
    bool Ok() const;
    bool StationBreak() const;
    // The turn is more than the digits explain (DirTol) and moves the road by more than
    // TolConsistency: between two straights along the longer, at a curve over the shorter
    // element (what setting the turn right would move).
    bool Kinked() const;
    bool KinkAtCurve() const;
};

// previousCheck and nextCheck, when given, are the elements' own checks as they stand: their end
// tangents are used where they found them.
ROADCORE_API THJointCheck CheckHJoint(THSegment& previous, THSegment& next, const THPrecision& previousPrecision = {},
                                      const THPrecision& nextPrecision = {},
                                      const THElementCheck* previousCheck = nullptr,
                                      const THElementCheck* nextCheck = nullptr);

// The Korean text of what disagrees, with its size ("" when nothing does), UTF-8.
ROADCORE_API std::string DescribeHElement(const THElementCheck& c);
ROADCORE_API std::string DescribeHJoint(const THJointCheck& j);

// ---- the profile

enum class TVFault {
    None,
    Value,    // a value no road can have (Size: the value)
    Stations, // the end station is not above the start station (Size: end minus start)
    Grade,    // the stated grade against the grade of the end points (Size: difference, %)
    CurveEnd  // a curve's end elevation against start + (g1 + g2) / 2 * L (Size: m)
};

struct ROADCORE_API TVElementCheck {
    TVFault Fault = TVFault::None;
    double Size = 0.0;
    bool Ok() const { return Fault == TVFault::None; }
};

// How finely a profile row states its values: half a unit of the last decimal of each (m, m,
// percent). Without a statement the elevations count as written with four decimals, as the
// program writes them, and the rest as exact.
struct TVPrecision {
    double StaS = 0.0, StaE = 0.0;
    double ElevS = WrittenHalfUnit, ElevE = WrittenHalfUnit;
    double Grade1 = 0.0, Grade2 = 0.0; // the grade line's grade, a curve's two grades
};

// What the profile text file states (WrittenPrecision): every value with four decimals.
ROADCORE_API TVPrecision WrittenProfilePrecision();

// A profile element a project file stores, held as StoredPrecision holds the plan's; a grade that
// reads back with at most two decimals is held to the two decimals reports print grades with
// (the double of "2.00" reads "2").
ROADCORE_API TVPrecision StoredPrecision(const TVSegment& s);

// gradeDecimals: the decimals the grade line's grade was stated with (its cell's text), which
// it must meet to half a unit of the last one, together with what the precision of its stations
// and elevations explains of the grade of its ends; below 0 when no grade was stated. A curve's
// end elevation must meet its start plus (g1 + g2) / 2 * L within TolConsistency, or what the
// precision explains where that is more.
ROADCORE_API TVElementCheck CheckVElement(const TVSegment& seg, int gradeDecimals, const TVPrecision& precision = {});

// A cell of a profile row (see THValue).
enum class TVValue { None, StaS, StaE, ElevS, ElevE };

struct ROADCORE_API TVJointCheck {
    double StationStep = 0.0; // m, this start station minus the end station before
    double ElevStep = 0.0;    // m, this start elevation minus the end elevation before
    double StepTol = 0.0;     // m of the station step that the digits explain (allowed above TolConsistency)
    double ElevTol = 0.0;     // the same of the elevation step
    // The cell whose coarser digits alone could explain the step, the element before's or this one's.
    TVValue Coarse = TVValue::None;
    bool CoarseBefore = false;
    bool Ok() const;
};

ROADCORE_API TVJointCheck CheckVJoint(const TVSegment& previous, const TVSegment& next,
                                      const TVPrecision& previousPrecision = {}, const TVPrecision& nextPrecision = {});

ROADCORE_API std::string DescribeVElement(const TVElementCheck& c);
ROADCORE_API std::string DescribeVJoint(const TVJointCheck& j);

} // namespace roadcore
