// Fuzz target of the profile text reader: any bytes as a ".ele" file, read, written again and
// read back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RoadFiles.h"
#include "roadcore/TRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    roadcore::TRoad road;
    if (roadcore::ReadProfileText(road, text)) {
        const std::string again = roadcore::ProfileTextOf(road);
        roadcore::TRoad back;
        // Only the writer's run over what was read is wanted here, not the second answer.
        static_cast<void>(roadcore::ReadProfileText(back, again));
    }
    return 0;
}
