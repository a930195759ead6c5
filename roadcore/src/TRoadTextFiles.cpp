// The road's plan (".rod") and profile (".ele") text files.
//
// Both are CP949 text with CR LF line ends: a version line, the element count, then one text
// record per element as the element's PrintIt writes it (keyword line, data line or lines); the
// plan of a concentric alignment ends with its concentric-arc lines. The readers take LF alone
// as well, skip empty lines and lines beginning with '/' where they expect a version, count or
// keyword line, and cut every line to the format's length (the rest of a longer line is skipped,
// never read as a line of its own). Every data line holds exactly its kind's fields, each a
// whole number; the file holds exactly the records its count line gives and ends with its last
// line's line end.
//
// Reading is all or nothing: the whole file is parsed into new elements first, and the road's
// elements are replaced only when every record was read. A file that fails leaves the road as
// it was. Writing goes through the one atomic save, so a failed save keeps the old file; a road
// with a value the reader would refuse is not written at all.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <new>
#include <set>
#include <sstream>
#include <strings.h>

#include "ElementGeometry.h"
#include "Numeric.h"
#include "RecordFault.h"
#include "RecordFields.h"
#include "RecordNumbers.h"
#include "RoadFiles.h"
#include "roadcore/ReadProgress.h"
#include "platform/win/FileSave.h"
#include "platform/win/LineReader.h"
#include "platform/win/TextRule.h"
#include "roadcore/Constants.h"
#include "roadcore/ElementCheck.h"
#include "roadcore/FileLimits.h"
#include "roadcore/THCircle.h"
#include "roadcore/THCircleCS.h"
#include "roadcore/THClothoid.h"
#include "roadcore/THClothoidCS.h"
#include "roadcore/THClothoidPart.h"
#include "roadcore/THCubic.h"
#include "roadcore/THCubicCS.h"
#include "roadcore/THLine.h"
#include "roadcore/THLineCS.h"
#include "roadcore/THSine.h"
#include "roadcore/THSubwayClothoid.h"
#include "roadcore/TRoad.h"

namespace roadcore {

namespace {

constexpr const char* LineEnd = "\r\n";
constexpr const char* PlanVersionWritten = "Route V2.1";
constexpr const char* ProfileVersionWritten = "Route V2.0";
constexpr int PlanPrecision = 4; // decimals of the plan records

// A whole line equal to one of the words, without regard to case (ASCII words; a line with an
// embedded NUL never matches).
bool LineIs(const std::string& line, std::initializer_list<const char*> words) {
    if (line.find('\0') != std::string::npos) return false;
    for (const char* w : words)
        if (strcasecmp(line.c_str(), w) == 0) return true;
    return false;
}

std::istringstream ClassicStream(std::string text) {
    std::istringstream is(std::move(text));
    is.imbue(std::locale::classic());
    return is;
}

// The text's lines in order, keeping the number in the file (from 1) of the last one read, so
// that a refusal names the line.
class TNumberedLines {
public:
    explicit TNumberedLines(std::string text) : FIs(ClassicStream(std::move(text))) {}
    bool Next(std::string& line) {
        if (!std::getline(FIs, line)) return false;
        ++FNumber;
        return true;
    }
    // The next line that is neither empty nor begins with '/'; false at the end of the text.
    bool NextContent(std::string& line) {
        while (Next(line))
            if (!line.empty() && line[0] != '/') return true;
        return false;
    }
    int Number() const { return FNumber; }

private:
    std::istringstream FIs;
    int FNumber = 0;
};

// A refusal at the line last read: "N 번째 줄: what".
bool FaultAtLine(std::string* detail, const TNumberedLines& lines, const std::string& what) {
    TellFault(detail, std::to_string(lines.Number()) + " 번째 줄: " + what);
    return false;
}

// The text ended while the count line still promised records.
bool FaultCutShort(std::string* detail, int count, int found) {
    TellFault(detail, "요소 개수 줄에는 " + std::to_string(count) + " 개로 되어 있는데 파일이 " +
                          std::to_string(found) + " 개 요소 뒤에서 끝납니다");
    return false;
}

// The count line: its leading decimal number (blanks before it skipped, the rest of the line
// ignored), truncated to an integer. False when the line starts with no number or the number
// does not fit an int.
bool ParseCount(const std::string& line, int& count) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i < line.size() && line[i] == '+') ++i;
    double v = 0.0;
    const auto r = std::from_chars(line.data() + i, line.data() + line.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v)) return false;
    v = std::trunc(v);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    count = static_cast<int>(v);
    return true;
}

// The text as the element readers see it: the lines cut to maxLength, each ended by LF.
std::string CutLines(std::string_view text, std::size_t maxLength) {
    std::string joined;
    joined.reserve(text.size() + 1);
    platform::TLineReader reader(text);
    std::string line;
    while (reader.ReadLine(line, maxLength)) {
        joined += line;
        joined += '\n';
    }
    return joined;
}

bool MembersFinite(const THSegment& s) {
    return AllFinite({s.StaS,    s.StaE,      s.X1,       s.Y1,     s.X2,       s.Y2,     s.Azimuth,
                      s.Radius,  s.Xc,        s.Yc,       s.ParamA, s.Radius2,  s.SubSta, s.SubDirE,
                      s.SubDirN, s.SubRadius, s.RadiusCS, s.XBC,    s.YBC,      s.XEC,    s.YEC,
                      s.YIP,     s.XIP,       s.StaBC,    s.StaEC,  s.IOStaMult});
}

// The station factor of a record: a ratio of station length to geometric length, which stays
// near 1 (a break in the stationing is a gap between elements, not a factor). One outside
// [0.5, 2] - negative, tiny or huge - is a damaged record, not a road. A concentric element's
// own stations may follow its reference curve at any ratio of the radii: its factor need only
// be positive.
constexpr double MinStaMult = 0.5, MaxStaMult = 2.0;
bool PlausibleStaMult(const THSegment& s) {
    const double m = s.IOStaMult;
    if (IsConcentric(HSegKindOf(s))) return m > 0.0;
    return m >= MinStaMult && m <= MaxStaMult;
}

bool MembersFinite(const TVSegment& s) {
    return AllFinite({s.StaStart, s.StaEnd, s.ElevStart, s.ElevEnd, s.GradePct, s.Grade2Pct});
}

// Start stations of the elements kept so far: a new element is kept only when none lies within
// TolSameStation of its start (the adders' rule).
class TStartStations {
public:
    bool Near(double sta) const {
        for (auto it = FStarts.lower_bound(sta - TolSameStation);
             it != FStarts.end() && *it <= sta + TolSameStation; ++it)
            if (std::fabs(*it - sta) < TolSameStation) return true;
        return false;
    }
    void Add(double sta) { FStarts.insert(sta); }

private:
    std::multiset<double> FStarts;
};

// The data lines of each plan record, by station-point kind: the fields of the first line (the
// optional station factor at its end where the kind has one as its last value) and of the
// second line, if the kind has one. The transition kind is the one integer field.
struct TRecordShape {
    TLineFields First, Second;
};
const TRecordShape PlanRecordShapes[HSegKindCount] = {
    {{7, true, -1}, {}},          // Line: start values, azimuth
    {{9, true, -1}, {}},          // Circle: start values, radius, centre
    {{12, true, 11}, {}},         // Clothoid: start values, transition values
    {{13, true, 12}, {}},         // ClothoidPart: the two radii
    {{12, true, 11}, {}},         // Cubic
    {{12, false, 11}, {5}},       // ClothoidSub: factor and subway values on the second line
    {{12, true, 11}, {}},         // Sine
    {{13, false, 11}, {9}},       // CubicCS: factor, then the reference values
    {{13, false, 11}, {9}},       // ClothoidCS
    {{7, false, -1}, {9}},        // LineCS
    {{11, false, -1}, {9}},       // CircleCS: azimuth, radius, centre, factor
};
const TLineFields ProfileLineFields{5}, ProfileCurveFields{6};

// A record's data lines, each checked against its shape, and the stream the element reads them
// from as it takes them (LF ends, fields without blanks). One per file: its strings and stream
// are reused, as making them per record cost more than the element's reading.
class TRecordText {
public:
    TRecordText() { FIs.imbue(RecordNumberLocale()); }
    // factorGiven tells whether the first line's optional last field (the station factor) was
    // there. False when a line is missing or not of its shape, with *detail naming the line and
    // what is wrong.
    bool Read(TNumberedLines& is, std::initializer_list<const TLineFields*> shapes, bool& factorGiven,
              std::string* detail) {
        FText.clear();
        factorGiven = false;
        bool first = true;
        for (const TLineFields* shape : shapes) {
            if (shape->Count == 0) continue;
            bool given = false;
            if (!is.Next(FLine)) {
                TellFault(detail, std::to_string(is.Number()) + " 번째 줄 뒤에서 파일이 끝납니다: 요소의 자료 줄이 없습니다");
                return false;
            }
            std::string why;
            if (!CheckedFields(FLine, *shape, FFields, given, &why)) return FaultAtLine(detail, is, why);
            if (first) factorGiven = given;
            first = false;
            FText += FFields;
            FText += '\n';
        }
        FIs.str(FText);
        FIs.clear();
        return true;
    }
    const std::string& Text() const { return FText; }
    std::istream& Stream() { return FIs; }

private:
    std::string FLine, FFields, FText;
    std::istringstream FIs;
};

// What disagrees in the element read from a plan record ("" when it agrees with itself and joins
// the one kept before it). The factor a plain record states is checked with its stations; the
// concentric kinds and the subway transition follow their own station rule. check holds the own
// check of the element kept before on entry and this one's on return: the joint takes the end
// tangents they found.
std::string PlanRecordDisagreement(THSegment& seg, THKind kind, bool factorGiven, THSegment* previous,
                                   THElementCheck& check) {
    const bool ownRule = kind == THKind::ClothoidSub || IsConcentric(kind);
    const double factor = factorGiven && !ownRule ? seg.IOStaMult : NoStaFactor;
    // The record's values are known to the four decimals the file writes, as a table's cells to
    // theirs.
    const THPrecision precision = WrittenPrecision();
    const THElementCheck own = CheckHElement(seg, factor, precision);
    const THElementCheck c = own.Ok() && kind == THKind::Line ? CheckLineAzimuth(seg, seg.Azimuth) : own;
    if (!c.Ok()) return DescribeHElement(c);
    const THElementCheck before = check;
    check = own;
    if (previous == nullptr) return {};
    return DescribeHJoint(CheckHJoint(*previous, seg, precision, precision, &before, &own));
}

// What disagrees in a profile record ("" when nothing does), as for the plan.
std::string ProfileRecordDisagreement(const TVSegment& seg, int gradeDecimals, const TVSegment* previous) {
    const TVPrecision precision = WrittenProfilePrecision();
    const TVElementCheck c = CheckVElement(seg, gradeDecimals, precision);
    if (!c.Ok()) return DescribeVElement(c);
    if (previous == nullptr) return {};
    return DescribeVJoint(CheckVJoint(*previous, seg, precision, precision));
}

// The grade of a profile record is checked to the decimals it was written with: the fifth field.
int GradeDecimals(const std::string& record) {
    std::size_t at = 0;
    for (int comma = 0; comma < 4 && at != std::string::npos; ++comma)
        at = record.find(',', at == 0 ? 0 : at + 1);
    if (at == std::string::npos) return -1;
    const std::size_t end = record.find_first_of(",\n", at + 1);
    return DecimalsOf(std::string_view(record).substr(at + 1, end - at - 1));
}

// After the counted records only empty lines and comments may follow: anything else is a record
// the count line does not give, or damage.
bool OnlyCommentsLeft(TNumberedLines& is, int count, std::string* detail) {
    std::string line;
    if (!is.NextContent(line)) return true;
    return FaultAtLine(detail, is, "요소 개수 줄의 " + std::to_string(count) + " 개 요소 뒤에 내용이 더 있습니다");
}

// The version and count lines that open both kinds; false with *detail naming the line.
bool ReadHead(TNumberedLines& is, std::initializer_list<const char*> versions, int minCount, int& count,
              std::string* detail) {
    std::string line;
    if (!is.NextContent(line)) return FaultAtLine(detail, is, "파일 형식 줄(Route V2.x)이 없습니다");
    if (!LineIs(line, versions)) return FaultAtLine(detail, is, "파일 형식 줄(Route V2.x)이 아닙니다");
    if (!is.NextContent(line)) return FaultAtLine(detail, is, "요소 개수 줄이 없습니다");
    if (!ParseCount(line, count)) return FaultAtLine(detail, is, "요소 개수가 숫자가 아닙니다");
    if (count < minCount)
        return FaultAtLine(detail, is, "요소 개수는 " + std::to_string(minCount) + " 이상이어야 합니다");
    return true;
}

// A text file ends with its last line's line end; one that does not was cut inside that line.
bool EndsWithLineEnd(std::string_view text) {
    return !text.empty() && text.back() == '\n';
}

// The concentric-arc block announces its length: "CS", the reference start station, the count m
// of reference lines, then m lines. A block that holds fewer was cut, and its reference would
// lose IPs; lines after them are kept as they stand, as are lines that do not begin with "CS" or
// have no count where it stands (the road never interprets them). A concentric plan without any
// was cut before its block: the writer never leaves it out (TRoad::WriteLinear).
constexpr std::size_t ArcBlockHead = 3; // "CS", the start station, the count
bool ArcBlockComplete(const std::vector<std::string>& lines, std::string& fault) {
    if (lines.empty()) {
        fault = "동심원 기준선: \"CS\" 로 시작하는 기준선 블록이 없습니다 (잘린 파일일 수 있습니다)";
        return false;
    }
    if (lines.front() != "CS") return true;
    int count = -1;
    if (lines.size() >= ArcBlockHead && !ParseCount(lines[ArcBlockHead - 1], count)) return true;
    if (count >= 0 && lines.size() >= ArcBlockHead + static_cast<std::size_t>(count)) return true;
    fault = "동심원 기준선: 기준 IP " + (count >= 0 ? std::to_string(count) : std::string("?")) + " 줄 중 " +
            std::to_string(lines.size() > ArcBlockHead ? lines.size() - ArcBlockHead : 0) + " 줄이 있습니다";
    return false;
}

} // namespace

std::unique_ptr<THSegment> NewHSegOfKeyword(const std::string& keyword) {
    if (keyword.find('\0') != std::string::npos) return nullptr;
    const THSegKind* kind = FindHSegKind(keyword.c_str());
    if (kind == nullptr) return nullptr;
    switch (kind->Kind) {
    case THKind::Line:
        return std::make_unique<THLine>();
    case THKind::Circle:
        return std::make_unique<THCircle>();
    case THKind::Clothoid:
        return std::make_unique<THClothoid>();
    case THKind::ClothoidPart:
        return std::make_unique<THClothoidPart>();
    case THKind::Cubic:
        return std::make_unique<THCubic>();
    case THKind::ClothoidSub:
        return std::make_unique<THSubwayClothoid>();
    case THKind::Sine:
        return std::make_unique<THSine>();
    case THKind::CubicCS:
        return std::make_unique<THCubicCS>();
    case THKind::ClothoidCS:
        return std::make_unique<THClothoidCS>();
    case THKind::LineCS:
        return std::make_unique<THLineCS>();
    case THKind::CircleCS:
        return std::make_unique<THCircleCS>();
    default:
        return nullptr;
    }
}

bool ParsePlanText(std::string_view text, TPlanText& plan, std::string* detail, const TReadProgress& progress) {
    plan = TPlanText();
    TNumberedLines is(CutLines(text, PlanLineMax));
    std::string line;
    int count = 0;
    if (!ReadHead(is, {"Route V2.0", "Route V2.1"}, 1, count, detail)) return false;

    if (!EndsWithLineEnd(text)) {
        TellFault(detail, "마지막 줄에 줄 끝이 없습니다: 잘린 파일일 수 있습니다");
        return false;
    }

    TStartStations starts;
    TRecordText record;
    THElementCheck lastCheck;
    // Each record takes at least its keyword line, so the loop ends with the text.
    for (int i = 0; i < count; ++i) {
        ReportReadProgress(progress, i, count);
        if (!is.NextContent(line)) return FaultCutShort(detail, count, i);
        std::unique_ptr<THSegment> seg = NewHSegOfKeyword(line);
        // An unknown keyword has no known record length: stop here.
        if (!seg) return FaultAtLine(detail, is, "평면 요소의 종류 이름이 아닙니다");
        const THKind kind = HSegKindOf(*seg);
        const TRecordShape& shape = PlanRecordShapes[static_cast<int>(kind)];
        bool factorGiven = false;
        if (!record.Read(is, {&shape.First, &shape.Second}, factorGiven, detail)) return false;
        std::istream& rs = record.Stream();
        seg->ReadIt(rs, true);
        if (rs.fail() || !MembersFinite(*seg))
            return FaultAtLine(detail, is, "요소의 값을 유한한 수로 읽을 수 없습니다");
        if (!PlausibleStaMult(*seg)) return FaultAtLine(detail, is, "측점 계수가 허용 범위 밖입니다");
        if (kind == THKind::ClothoidPart && !EggRadiiInOrder(seg->Radius, seg->Radius2))
            return FaultAtLine(detail, is, "두 반지름의 순서가 맞지 않습니다");
        // No record is left out: one of no length is refused by the check, naming it.
        const std::string disagreement =
            starts.Near(seg->StaS)
                ? StartTakenText()
                : PlanRecordDisagreement(*seg, kind, factorGiven, plan.Segs.empty() ? nullptr : plan.Segs.back().get(),
                                         lastCheck);
        if (!disagreement.empty()) {
            TellFault(detail, PlanRecordFault(static_cast<std::size_t>(i) + 1, disagreement));
            return false;
        }
        starts.Add(seg->StaS);
        if (IsConcentric(kind)) plan.HasCS = true;
        plan.Segs.push_back(std::move(seg));
    }
    // The concentric-arc lines run to the end of the file, taken as they stand; an element's
    // keyword among them is a record beyond the count.
    if (plan.HasCS) {
        for (int i = 0; i < PlanArcLineMax && is.Next(line); ++i) {
            if (NewHSegOfKeyword(line))
                return FaultAtLine(detail, is, "요소 개수 줄의 " + std::to_string(count) + " 개보다 많은 요소가 있습니다");
            plan.ArcLines.push_back(line);
        }
        std::string fault;
        if (!ArcBlockComplete(plan.ArcLines, fault)) {
            TellFault(detail, fault);
            return false;
        }
    } else if (!OnlyCommentsLeft(is, count, detail)) {
        return false;
    }
    if (plan.Segs.empty()) TellFault(detail, "길이가 있는 평면 요소가 하나도 없습니다");
    return !plan.Segs.empty();
}

bool ParseProfileText(std::string_view text, TProfileText& profile, std::string* detail,
                      const TReadProgress& progress) {
    profile = TProfileText();
    TNumberedLines is(CutLines(text, ProfileLineMax));
    std::string line;
    int count = 0;
    if (!ReadHead(is, {"Route V2.0", "Route V2.1", "Route V2.2"}, 0, count, detail)) return false;

    if (!EndsWithLineEnd(text)) {
        TellFault(detail, "마지막 줄에 줄 끝이 없습니다: 잘린 파일일 수 있습니다");
        return false;
    }

    TStartStations starts;
    TRecordText record;
    for (int i = 0; i < count; ++i) {
        ReportReadProgress(progress, i, count);
        if (!is.NextContent(line)) return FaultCutShort(detail, count, i);
        std::unique_ptr<TVSegment> seg;
        const TLineFields* shape = nullptr;
        if (LineIs(line, {"Line"})) {
            seg = std::make_unique<TVLine>();
            shape = &ProfileLineFields;
        } else if (LineIs(line, {"Curve"})) {
            seg = std::make_unique<TVCurve>();
            shape = &ProfileCurveFields;
        } else {
            return FaultAtLine(detail, is, "종단 요소의 종류 이름(Line, Curve)이 아닙니다");
        }
        bool unused = false;
        if (!record.Read(is, {shape}, unused, detail)) return false;
        const int gradeDecimals = GradeDecimals(record.Text());
        std::istream& rs = record.Stream();
        seg->ReadIt(rs);
        if (rs.fail() || !MembersFinite(*seg))
            return FaultAtLine(detail, is, "요소의 값을 유한한 수로 읽을 수 없습니다");
        // The record agrees with itself and starts where the one before it ends; none is left out.
        const std::string disagreement =
            starts.Near(seg->StaStart)
                ? StartTakenText()
                : ProfileRecordDisagreement(*seg, gradeDecimals,
                                            profile.Segs.empty() ? nullptr : profile.Segs.back().get());
        if (!disagreement.empty()) {
            TellFault(detail, ProfileRecordFault(static_cast<std::size_t>(i) + 1, disagreement));
            return false;
        }
        // A grade line states its grade twice. Its ends, to 4 decimals each, give it far finer than
        // its grade's own 4 decimals once it is longer than a few metres (over 3 km the grade's half
        // unit moves the far end 1.5 mm): the line runs through its stored ends.
        if (dynamic_cast<TVLine*>(seg.get()) && seg->StaEnd > seg->StaStart)
            seg->GradePct = (seg->ElevEnd - seg->ElevStart) / (seg->StaEnd - seg->StaStart) * 100.0;
        starts.Add(seg->StaStart);
        profile.Segs.push_back(std::move(seg));
    }
    return OnlyCommentsLeft(is, count, detail);
}

bool ReadPlanText(TRoad& road, std::string_view text, std::string* detail, const TReadProgress& progress) {
    TPlanText plan;
    try {
        if (!ParsePlanText(text, plan, detail, progress)) return false;
        road.HSeg.reserve(plan.Segs.size() + road.HSeg.size());
        road.CSArcList.reserve(plan.ArcLines.size());
    } catch (const std::exception&) {
        return false; // out of memory: nothing was changed
    }
    road.ClearN();
    road.ClearCSArcList();
    double length = 0.0;
    for (auto& s : plan.Segs) {
        length += s->StaE - s->StaS;
        road.HSeg.push_back(s.release());
    }
    road.nH = static_cast<int>(road.HSeg.size());
    road.HasCS = plan.HasCS;
    road.Valid = true;
    for (const std::string& l : plan.ArcLines)
        road.AddCSArcList(l.c_str());
    road.BeginSta = road.HSeg.front()->StaS;
    road.EndSta = road.HSeg.back()->StaE;
    road.LengthH = length;
    road.LookupsChanged();
    return true;
}

bool ReadProfileText(TRoad& road, std::string_view text, std::string* detail, const TReadProgress& progress) {
    TProfileText profile;
    try {
        if (!ParseProfileText(text, profile, detail, progress)) return false;
        road.VSeg.reserve(profile.Segs.size() + road.VSeg.size());
    } catch (const std::exception&) {
        return false;
    }
    road.ClearVN();
    double length = 0.0;
    for (auto& s : profile.Segs) {
        length += s->StaEnd - s->StaStart;
        road.VSeg.push_back(s.release());
    }
    road.nV = static_cast<int>(road.VSeg.size());
    road.LengthV = length;
    road.LookupsChanged();
    return true;
}

std::string PlanTextOf(const TRoad& road) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << PlanVersionWritten << LineEnd << road.nH << LineEnd;
    for (const THSegment* s : road.HSeg) {
        s->PrintIt(os, PlanPrecision);
        os << LineEnd;
    }
    if (road.HasCS)
        for (const TAddStr& l : road.CSArcList)
            os.write(l.Text, static_cast<std::streamsize>(strnlen(l.Text, TAddStr::Size))) << LineEnd;
    return os.str();
}

std::string ProfileTextOf(const TRoad& road) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << ProfileVersionWritten << LineEnd << road.nV << LineEnd;
    for (TVSegment* s : road.VSeg) {
        s->PrintIt(os);
        os << LineEnd;
    }
    return os.str();
}

namespace {

// m: no road has a station, coordinate or elevation farther from zero than this (a million
// kilometres). Values far beyond it come out in fixed notation longer than the readers take a
// line, so the file could not be read back; the writers refuse every road that passes the bound.
constexpr double FarthestRoadValue = 1e9;

bool WithinRoad(std::initializer_list<double> values) {
    for (double v : values)
        if (!(std::fabs(v) <= FarthestRoadValue)) return false;
    return true;
}

// The last three characters are "zpf" without regard to case: a project file.
bool IsProjectPath(const char* path) {
    const std::size_t n = std::strlen(path);
    return n >= 3 && strcasecmp(path + n - 3, "zpf") == 0;
}

} // namespace

std::size_t PlanOrProfileFileLimit(const char* path) {
    return path && IsProjectPath(path) ? MaxProjectFileBytes : MaxRoadTextFileBytes;
}

namespace {

// What the open's own parse and check refuse in a text a save is about to write: "" when the
// open takes it.
std::string PlanTextRefusal(const std::string& text) {
    TPlanText parsed;
    std::string why;
    if (ParsePlanText(text, parsed, &why)) return {};
    return why.empty() ? "평면 선형 파일을 다시 읽을 수 없습니다" : why;
}

std::string ProfileTextRefusal(const std::string& text) {
    TProfileText parsed;
    std::string why;
    if (ParseProfileText(text, parsed, &why)) return {};
    return why.empty() ? "종단 선형 파일을 다시 읽을 수 없습니다" : why;
}

// Saves the text that text() builds, when there is something to save (any, else none is the
// cause), every value of it is within a road (finite) and its open takes it (refusal(text) is
// "": else nothing is written and the refusal is the cause); the answer in *result when given, 1
// when saved.
template <class TText>
int SaveRoadText(const char* path, bool any, bool finite, const char* none, TText text,
                 std::string (*refusal)(const std::string&), platform::TSaveResult* result) {
    platform::TSaveResult r;
    if (path == nullptr)
        r = platform::SaveFailed(ENOENT);
    else if (!any)
        r = platform::ContentFault(none);
    else if (!finite)
        r = platform::ContentFault(
            "선형에 수가 아니거나 너무 큰 값이 있어 저장할 수 없습니다.\n표를 고쳐 다시 적용한 뒤 "
            "저장해 주세요.");
    else
        try {
            const std::string content = text();
            std::string why = refusal(content);
            r = why.empty() ? platform::SaveFileAtomically(path, content) : platform::ContentFault(why);
        } catch (const std::bad_alloc&) {
            r = platform::ContentFault("메모리가 부족합니다.\n다른 프로그램을 닫은 뒤 다시 저장해 주세요.");
        } catch (const std::exception& e) {
            r = platform::ContentFault(std::string("저장할 내용을 만들지 못했습니다 (") + e.what() + ").");
        }
    if (result) *result = r;
    return r ? 1 : 0;
}

} // namespace

std::string TRoad::PlanFileRefusal() const {
    if (nH <= 0) return {};
    try {
        return PlanTextRefusal(PlanTextOf(*this));
    } catch (const std::exception&) {
        return {}; // out of memory: the write fails on its own
    }
}

std::string TRoad::ProfileFileRefusal() const {
    if (nV <= 0) return {};
    try {
        return ProfileTextRefusal(ProfileTextOf(*this));
    } catch (const std::exception&) {
        return {};
    }
}

int TRoad::WriteLinear(const char* path, platform::TSaveResult* result) {
    bool finite = true;
    for (const THSegment* s : HSeg)
        finite = finite && WithinRoad({s->StaS, s->StaE, s->X1, s->Y1, s->X2, s->Y2});
    // Without its reference lines a concentric plan would read back as one cut before them.
    if (path && nH > 0 && finite && HasCS && CSArcList.empty()) {
        const platform::TSaveResult r = platform::ContentFault(
            "동심원 선형에 기준선(CS)이 없어 저장하면 잘린 파일로 읽힙니다.\n기준 IP 를 입력해 다시 "
            "적용한 뒤 저장해 주세요.");
        if (result) *result = r;
        return 0;
    }
    return SaveRoadText(
        path, nH > 0, finite, "평면 선형이 없습니다.", [&] { return PlanTextOf(*this); }, PlanTextRefusal,
        result);
}

int TRoad::WriteElevation(const char* path, platform::TSaveResult* result) {
    bool finite = true;
    for (const TVSegment* s : VSeg)
        finite = finite && WithinRoad({s->StaStart, s->StaEnd, s->ElevStart, s->ElevEnd});
    return SaveRoadText(
        path, nV > 0, finite, "종단 선형이 없습니다.", [&] { return ProfileTextOf(*this); },
        ProfileTextRefusal, result);
}

bool TRoad::ReadLinear(const char* path, std::string* detail, const TReadProgress& progress) {
    if (path == nullptr) return false;
    if (IsProjectPath(path)) return ReadZPF(path, 0, detail, progress);
    std::string text;
    try {
        if (!platform::ReadWholeFile(path, text, MaxRoadTextFileBytes)) return false;
        std::string fault;
        bool ended = true;
        if (!platform::TextByTheRule(std::string(std::move(text)), text, fault, &ended)) {
            TellFault(detail, fault);
            return false;
        }
        // The concentric-arc lines run to the end of the file with no count: without its line end
        // the last of them may have been cut.
        TPlanText plan;
        if (!ended && ParsePlanText(text, plan) && plan.HasCS) {
            TellFault(detail, "마지막 줄에 줄 끝이 없습니다: 동심원 기준선이 잘린 파일일 수 있습니다.");
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return ReadPlanText(*this, text, detail, progress);
}

bool TRoad::ReadElevation(const char* path, std::string* detail, const TReadProgress& progress) {
    if (path == nullptr) return false;
    if (IsProjectPath(path)) return ReadZPF(path, 1, detail, progress);
    std::string text;
    try {
        if (!platform::ReadWholeFile(path, text, MaxRoadTextFileBytes)) return false;
        std::string fault;
        if (!platform::TextByTheRule(std::string(std::move(text)), text, fault)) {
            TellFault(detail, fault);
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return ReadProfileText(*this, text, detail, progress);
}

} // namespace roadcore
