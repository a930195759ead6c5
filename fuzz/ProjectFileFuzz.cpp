// Fuzz target of the project-file reader: any bytes as a ".zpf" file, read with every part
// selector into a road that already holds a plan, a profile and cross slopes (so that replacing
// them is exercised as well).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RoadFiles.h"
#include "roadcore/TRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int part : {-1, 0, 1, 10}) {
        roadcore::TRoad road;
        if (!road.AddLine(1000, 0, 1000, 1100, 0, 1100, -1) || !road.AddLineV(1000, 1, 1100, 2, 1) ||
            !road.AddXSlope(1000, 1, true))
            std::abort(); // the road the input would replace could not be made
        road.AddCSArcList("old");
        // Read or refused, either answer will do: the reader must only never do harm.
        static_cast<void>(roadcore::ReadProjectData(road, bytes, part));
    }
    return 0;
}
