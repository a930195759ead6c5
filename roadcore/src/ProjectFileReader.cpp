// The road's reader of the program's project file (".zpf"), one part at a time.
//
// The file is little-endian and packed: a 20-byte version tag "V1.0", the plan (element
// records), the concentric-arc lines (256-byte fields), the profile (vertical records), the IP
// and VIP tables of the program's grids (checked, and passed over here), the cross-slope margin, the
// cross-slope total and the left and right cross-slope sections. Points are stored northing
// first; the adders take them easting first.
//
// The whole file is decoded first by the project file's codec (roadcore/ProjectFile.h), every
// count checked against the bytes left; then every element, and the selected cross slopes, are
// built in a scratch road through the adders, and the road takes the selected parts over only
// when nothing was refused. A file that fails changes nothing.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <strings.h>

#include "RoadFiles.h"
#include "platform/win/FileSave.h"
#include "roadcore/FileLimits.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

namespace roadcore {

bool ApplyProject(TRoad& road, const projectfile::TProject& file, int part, std::string* detail,
                  const TReadProgress& progress) {
    const bool plan = part <= 0;
    const bool profile = part < 0 || part == 1;
    const bool slopes = part < 0 || part == 10;

    // Every plan and profile record goes through the adders and the element check, whatever
    // part is selected: one the road refuses or that disagrees makes the file damaged.
    TRoad scratch;
    if (!projectfile::AddPlanRecords(scratch, file.Plan, detail, progress)) return false;
    for (const std::string& line : file.ArcLines)
        scratch.AddCSArcList(line.c_str());
    if (!projectfile::AddProfileRecords(scratch, file.Profile, detail, progress)) return false;
    if (slopes) {
        for (bool left : {true, false}) {
            for (const projectfile::TSection& s : left ? file.Left : file.Right) {
                const int count = static_cast<int>(s.Width.size());
                if (!scratch.AddXSlope(s.Sta, count, left)) return false;
                for (int k = 0; k < count; ++k)
                    if (!scratch.AddXSlopeDist(s.Sta, s.Step[k], s.SlopePct[k], s.Width[k], k, left))
                        return false;
            }
        }
    }

    // Everything was accepted: the road takes the parts over from the scratch road.
    if (plan) projectfile::TakePlan(road, scratch);
    if (profile) projectfile::TakeProfile(road, scratch);
    if (slopes) {
        road.XSlopeMargin = file.Margin;
        road.ClearXSlope();
        road.XSlopeL.swap(scratch.XSlopeL);
        road.XSlopeR.swap(scratch.XSlopeR);
        road.nXL = static_cast<int>(road.XSlopeL.size());
        road.nXR = static_cast<int>(road.XSlopeR.size());
        scratch.nXL = scratch.nXR = 0;
    }
    return true;
}

bool ReadProjectData(TRoad& road, std::string_view data, int part, std::string* detail,
                     const TReadProgress& progress) {
    try {
        projectfile::TProject file;
        if (projectfile::DecodeProject(data, file, 10, detail) != projectfile::TDecodeResult::Ok) return false;
        return ApplyProject(road, file, part, detail, progress);
    } catch (const std::exception&) {
        return false; // out of memory while decoding or staging: the road is unchanged
    }
}

bool TRoad::ReadZPF(const char* path, int part, std::string* detail, const TReadProgress& progress) {
    if (path == nullptr) return false;
    std::string data;
    try {
        if (!platform::ReadWholeFile(path, data, MaxProjectFileBytes)) return false;
    } catch (const std::exception&) {
        return false;
    }
    return ReadProjectData(*this, data, part, detail, progress);
}

bool TRoad::ReadXSlope(const char* path) {
    return ReadZPF(path, 10);
}

} // namespace roadcore
