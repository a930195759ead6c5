#pragma once
// The road's file readers, split into parsing (a whole file held in memory, nothing applied) and
// applying (only after the whole file was parsed). Internal to the library; the fuzz targets
// and the tests call the parsers on bytes directly.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "roadcore/ReadProgress.h"
#include "roadcore/THSegment.h"
#include "roadcore/TVSegment.h"

namespace projectfile {
struct TProject;
}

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
// missing record or a record line that is not exactly its kind's whole-number fields, a record
// beyond the count, a value that is not finite, or a text whose last line has no line end; and
// for a record that disagrees with itself or with the one before it, when *detail (if given)
// names the record and what disagrees.
// progress, when given, is told how many of the counted records were read.
[[nodiscard]] bool ParsePlanText(std::string_view text, TPlanText& plan, std::string* detail = nullptr,
                                 const TReadProgress& progress = {});

struct TProfileText {
    std::vector<std::unique_ptr<TVSegment>> Segs;
};
[[nodiscard]] bool ParseProfileText(std::string_view text, TProfileText& profile, std::string* detail = nullptr,
                                    const TReadProgress& progress = {});

// The plan and profile texts of the road's elements (CR LF line ends).
std::string PlanTextOf(const TRoad& road);
std::string ProfileTextOf(const TRoad& road);

// Applies the selected part (as TRoad::ReadZPF) of a decoded project file to the road: every
// element and the selected sections are first added to a scratch road, and only when all are
// accepted does the road take the selected parts over. False (road unchanged) otherwise, with
// *detail (if given) naming a record that disagrees.
[[nodiscard]] bool ApplyProject(TRoad& road, const projectfile::TProject& file, int part, std::string* detail = nullptr,
                                const TReadProgress& progress = {});

// The readers on bytes in memory, applying as the path readers do.
[[nodiscard]] bool ReadPlanText(TRoad& road, std::string_view text, std::string* detail = nullptr,
                                const TReadProgress& progress = {});
[[nodiscard]] bool ReadProfileText(TRoad& road, std::string_view text, std::string* detail = nullptr,
                                   const TReadProgress& progress = {});
[[nodiscard]] bool ReadProjectData(TRoad& road, std::string_view data, int part, std::string* detail = nullptr,
                                   const TReadProgress& progress = {});

} // namespace roadcore
