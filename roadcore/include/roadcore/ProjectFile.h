#pragma once
// The project file (".zpf", also offered as ".rpf"): the layout, its encoder and its decoder,
// and the one place where its records become road elements. The road library's reader
// (TRoad::ReadZPF) and the main program's reader and writer both use it, each with its own
// rules of what to take.
//
// Layout (little-endian, packed, every field written and read one by one):
//   1  char[20] version tag "V1.0" (NUL-padded); after the tag's NUL the padding may hold the
//      laid-tables mark (LaidMarkAt): a signature, then which stored tables the stored road was
//      laid from (TablesLaid) and that byte's complement. A reader compares those tables with the
//      road. Padding without the whole mark, as every older writer leaves it (NUL or anything
//      else), compares nothing.
//   2  int32 plan element count, then the element records
//   3  int32 concentric-arc line count, then char[256] lines
//   4  int32 profile element count, then 52-byte vertical records
//   5  int32 IP row count n; when n > 0: int32 IP type, double start station, int32 column
//      count C, then n rows of char[50] name and C - 1 doubles
//   6  int32 VIP row count m, then m rows of char[50] name and three doubles
//   7  double cross-slope margin
//   8  int32 left plus right section count
//   9  int32 left section count, then sections (double Sta, int32 Count, Count x width, step, slope)
//  10  the right sections the same way
// Points are stored northing first (X = northing, Y = easting); angles in rad, grades in percent.
// Text fields are code page 949; the bytes after a field's NUL are written as NUL and ignored.
// An empty IP or VIP cell is stored as NoValue.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "roadcore/Export.h"
#include "roadcore/ReadProgress.h"

namespace roadcore {
class TRoad;
}

namespace projectfile {

constexpr std::size_t VersionField = 20;
// Bytes: the least a plan record takes (kind, seven doubles, the factor) and a vertical record;
// the tunnel project file holds the same records.
constexpr std::size_t PlanRecordMin = 68;
constexpr std::size_t VRecordSize = 52;
constexpr std::size_t ArcLineField = 256;
constexpr std::size_t NameField = 50;
constexpr const char* VersionTag = "V1.0";
// The laid-tables mark in the version field's padding: LaidSignature at LaidMarkAt, the
// TablesLaid byte at TablesLaidByte and its complement after it. The signature holds bytes no
// text has (C1 controls and DEL), so a padding left by chance or by a text cannot hold it; a
// mark whose complement or unused bits do not fit is no mark.
constexpr std::size_t LaidMarkAt = 5;
constexpr char LaidSignature[] = {'\x7F', 'R', 'i', 'v', 'o', '\x9D', 'L', 'T'};
constexpr std::size_t TablesLaidByte = LaidMarkAt + sizeof LaidSignature;
static_assert(TablesLaidByte + 2 <= VersionField);
// TablesLaid bits: the stored plan was laid from the stored IP table, the profile from the VIP
// table, and neither was changed since.
constexpr std::uint8_t IPTableLaid = 1;
constexpr std::uint8_t VIPTableLaid = 2;

// One element record: the file's kind code (1 Line ... 11 CircleCS) and the members it carries;
// those its kind does not carry stay 0.
struct THRecord {
    std::int32_t Kind = 0;
    double StaS = 0, X1 = 0, Y1 = 0, StaE = 0, X2 = 0, Y2 = 0, Azimuth = 0;
    double Radius = 0;
    std::int32_t TransType = 0;
    double ParamA = 0, Radius2 = 0;
    double SubSta = 0, SubDirE = 0, SubDirN = 0, SubRadius = 0;
    double RadiusCS = 0, XBC = 0, YBC = 0, XEC = 0, YEC = 0, YIP = 0, XIP = 0, StaBC = 0, StaEC = 0;
    double StaMult = 1.0; // written from the element; read and dropped (the road computes it anew)
};

// One vertical record: kind 1 grade line, 2 parabolic curve.
struct TVRecord {
    std::int32_t Kind = 0;
    double StaStart = 0, ElevStart = 0, StaEnd = 0, ElevEnd = 0, GradePct = 0, Grade2Pct = 0;
};

// A row of the IP or VIP table: the name (CP949, at most 49 bytes) and the cells after it.
struct TTableRow {
    std::string Name;
    std::vector<double> Values;
};

struct TIPTable {
    std::int32_t Type = 0;    // item index of the IP type combo box
    double StartSta = 0.0;    // start station
    std::int32_t Columns = 0; // the grid's column count C; every row holds C - 1 values
    std::vector<TTableRow> Rows;
};

struct TSection {
    double Sta = 0.0;
    std::vector<double> Width, Step, SlopePct; // one entry per piece, outward
};

struct TProject {
    std::uint8_t TablesLaid = 0; // IPTableLaid | VIPTableLaid
    std::vector<THRecord> Plan;
    std::vector<std::string> ArcLines; // CP949, at most 255 bytes each
    std::vector<TVRecord> Profile;
    TIPTable IP;
    std::vector<TTableRow> VIP; // three values each: station, elevation, curve length
    double Margin = 1.0;
    std::int32_t Total = 0; // the file's left plus right count (only asked about, never trusted)
    std::vector<TSection> Left, Right;
};

// The bytes of a project. Names longer than 49 bytes and arc lines longer than 255 are cut
// without splitting a two-byte character. An IP row whose value count is not C - 1 is written
// with its values padded by NoValue or cut to C - 1.
ROADCORE_API std::string EncodeProject(const TProject& project);
// The same with the cross slopes written from the road's sections (project.Left and .Right are
// not looked at): a save need not copy tens of thousands of sections first.
ROADCORE_API std::string EncodeProject(const TProject& project, const roadcore::TRoad& slopes);

enum class TDecodeResult {
    Ok,
    WrongVersion, // the tag field is not "V1.0" (any case) with a NUL inside the field
    Malformed     // the file ends early or goes on after its last block, a count is negative or
                  // larger than the bytes left, a value is not finite, a record's kind is none of
                  // the layout's, or the IP table's type or column count is not one of the page's
};

// The TablesLaid a version field (its 20 bytes) holds: 0 unless its padding holds the whole mark.
ROADCORE_API std::uint8_t LaidMark(std::string_view versionField);
// Rewrites the mark of encoded project bytes to laid (NUL padding for 0).
ROADCORE_API void SetLaidMark(std::string& bytes, std::uint8_t laid);

// The IP page's column count for an IP type (0 clothoid 7, 1 cubic 5, 2 subway 10); 0 for
// another type.
ROADCORE_API int IPColumnsOfType(int type);

// The last block a part selector needs: plan 0 -> 3, profile 1 -> 4, IP table 21 -> 5, VIP
// table 22 -> 6, anything else -> 10.
ROADCORE_API int LastBlockOfPart(int part);

// Decodes the blocks 1 to lastBlock (the rest of the file is not looked at; with 10, the whole
// file must be used). project is complete only with Ok; Malformed sets *detail (when given) to
// the byte offset and the block or record where the file goes wrong and what is wrong, in Korean.
[[nodiscard]] ROADCORE_API TDecodeResult DecodeProject(std::string_view data, TProject& project,
                                                       int lastBlock = 10, std::string* detail = nullptr);

class TByteReader;
// One element record and one vertical record as the file stores them (the tunnel project file
// holds the same records): false when the data ends first, a value is not finite or the kind is
// none of the layout's.
[[nodiscard]] ROADCORE_API bool ReadPlanRecord(TByteReader& r, THRecord& h);
[[nodiscard]] ROADCORE_API bool ReadVRecord(TByteReader& r, TVRecord& v);

// The road's share of a project: plan, arc lines (only when a concentric element was written),
// profile, margin and cross slopes. A null road counts as an empty new one (margin 1.0).
// Without withSections, Left and Right stay empty (for EncodeProject with the road's sections).
ROADCORE_API void ProjectFromRoad(const roadcore::TRoad* road, TProject& project, bool withSections = true);

// Adds one decoded plan record to the road through its adder: false, adding nothing, when the
// adder refuses it, when a circle's radius is below half its chord, or for a kind outside 1 to
// 11. A reader fails the whole file then.
[[nodiscard]] ROADCORE_API bool AddPlanRecord(roadcore::TRoad& road, const THRecord& h);
// The same for a vertical record (kind 1 grade line, 2 curve).
[[nodiscard]] ROADCORE_API bool AddProfileRecord(roadcore::TRoad& road, const TVRecord& v);

// Adds the plan records in file order, each through its adder and the element check: the
// element agrees with itself (its computed end meets the stored one; its stations follow its
// geometric length, or, where they hold a station equation, the factor the record stores) and
// starts where the element before it ends. False at the first record that does not (what was
// added stays in road): a reader fails the whole file then. A swapped kind or a damaged value
// thus refuses the file rather than laying another road. A record that disagrees also sets
// *detail (when given) to its number in the file and what disagrees, in Korean (UTF-8).
// progress, when given, is told how many records were added.
ROADCORE_API bool AddPlanRecords(roadcore::TRoad& road, const std::vector<THRecord>& plan,
                                 std::string* detail = nullptr, const roadcore::TReadProgress& progress = {});
// The same for the profile: every record agrees with itself (a grade line's stored grade meets
// its end elevation within 1 cm; a curve's end elevation its grades) and starts where the one
// before ends.
ROADCORE_API bool AddProfileRecords(roadcore::TRoad& road, const std::vector<TVRecord>& profile,
                                    std::string* detail = nullptr, const roadcore::TReadProgress& progress = {});

// The road takes over the plan (elements, concentric flag and arc lines) or the profile that a
// reader built on a scratch road, and recomputes its lengths; the scratch road's part is left
// empty. A reader builds on a scratch road so that a file that fails changes nothing.
// Why an IP or VIP row's name (UTF-8) cannot be stored as the file holds it: a character without
// a code page 949 form, more code page 949 bytes than the name field holds (NameField - 1: 49
// letters or 24 Hangul syllables), or a control character (a tab or a line break would break the
// table files' lines). Checked at the apply, so that no table is laid that a save would cut.
enum class TNameFault { None, NoCp949Form, TooLong, ControlCharacter };
ROADCORE_API TNameFault NameFault(std::string_view utf8);

ROADCORE_API void TakePlan(roadcore::TRoad& road, roadcore::TRoad& from);
ROADCORE_API void TakeProfile(roadcore::TRoad& road, roadcore::TRoad& from);

} // namespace projectfile
