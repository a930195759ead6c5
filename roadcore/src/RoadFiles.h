#pragma once
// The road's file readers, split into parsing (a whole file held in memory, nothing applied) and
// applying (only after the whole file was parsed). Internal to the library; the fuzz targets
// and the tests call the parsers on bytes directly.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "roadcore/THSegment.h"
#include "roadcore/TVSegment.h"

namespace roadcore {

class TRoad;

// Longest line of the plan and of the profile text file; the rest of a longer line is skipped.
constexpr std::size_t PlanLineMax = 255;
constexpr std::size_t ProfileLineMax = 127;
// Most concentric-arc lines the plan text file's tail gives.
constexpr int PlanArcLineMax = 10001;

// A new default-constructed element of the kind that keyword names (without regard to case);
// nullptr for a keyword that names no class.
std::unique_ptr<THSegment> NewHSegOfKeyword(const std::string& keyword);

// A plan text file after parsing: the elements to keep, in file order (the too short ones and
// those starting where a kept one starts already left out) and the concentric-arc tail.
struct TPlanText {
    std::vector<std::unique_ptr<THSegment>> Segs;
    bool HasCS = false;
    std::vector<std::string> ArcLines;
};
// False for a wrong version line, a count that is no positive number, an unknown keyword, a
// malformed or missing record, or a value that is not finite.
bool ParsePlanText(std::string_view text, TPlanText& plan);

struct TProfileText {
    std::vector<std::unique_ptr<TVSegment>> Segs;
};
bool ParseProfileText(std::string_view text, TProfileText& profile);

// The plan and profile texts of the road's elements (CR LF line ends).
std::string PlanTextOf(const TRoad& road);
std::string ProfileTextOf(const TRoad& road);

// A project file after parsing (the layout of the program's project writer).
struct TProjectFile {
    // One plan record: the file's kind code and its fields by name (those the kind lacks 0).
    struct THRecord {
        int Kind = 0;
        double StaS = 0, X1 = 0, Y1 = 0, StaE = 0, X2 = 0, Y2 = 0, Azimuth = 0;
        double Radius = 0, ParamA = 0, Radius2 = 0;
        int TransType = 0;
        double SubSta = 0, SubDirE = 0, SubDirN = 0, SubRadius = 0;
        double RadiusCS = 0, XBC = 0, YBC = 0, XEC = 0, YEC = 0, YIP = 0, XIP = 0, StaBC = 0, StaEC = 0;
        double StaMult = 0; // read and not used: the adders compute the factor anew
    };
    struct TVRecord {
        int Kind = 0;
        double StaStart = 0, ElevStart = 0, StaEnd = 0, ElevEnd = 0, GradePct = 0, Grade2Pct = 0;
    };
    struct TSection {
        double Sta = 0;
        int Count = 0;
        std::vector<double> Width, Step, SlopePct;
    };
    std::vector<THRecord> Plan;
    std::vector<std::string> ArcLines;
    std::vector<TVRecord> Profile;
    double Margin = 1.0;
    std::vector<TSection> Left, Right;
};
// False for another version tag, a file that ends before its last block, a negative count, a
// count larger than the bytes left, or a value of the plan, profile or cross slopes that is
// not finite. The IP and VIP tables are checked for length only (the road passes over them).
bool ParseProjectFile(std::string_view data, TProjectFile& file);

// Applies the selected part (as TRoad::ReadZPF) of a parsed project file to the road: every
// element and section is first added to a scratch road, and only when the cross slopes are all
// accepted does the road take them over. False (road unchanged) when a section is refused.
bool ApplyProjectFile(TRoad& road, const TProjectFile& file, int part);

// The readers on bytes in memory, applying as the path readers do.
bool ReadPlanText(TRoad& road, std::string_view text);
bool ReadProfileText(TRoad& road, std::string_view text);
bool ReadProjectData(TRoad& road, std::string_view data, int part);

} // namespace roadcore
