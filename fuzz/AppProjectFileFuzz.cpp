// Fuzz target of the main program's project-file codec: any bytes decoded up to every part's
// last block; what decodes must encode again to bytes that decode to the same project, and its
// plan and profile records must go through the road's adders without harm.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzRoad.h"
#include "roadcore/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int part : {-1, 0, 1, 21, 22}) {
        projectfile::TProject p;
        if (projectfile::DecodeProject(bytes, p, projectfile::LastBlockOfPart(part)) !=
            projectfile::TDecodeResult::Ok)
            continue;
        if (part < 0) {
            // Round trip: the encoding of what was decoded decodes to the same encoding.
            const std::string once = projectfile::EncodeProject(p);
            projectfile::TProject again;
            if (projectfile::DecodeProject(once, again) != projectfile::TDecodeResult::Ok) std::abort();
            if (projectfile::EncodeProject(again) != once) std::abort();
        }
        LayRecords(p.Plan, p.Profile);
    }
    return 0;
}
