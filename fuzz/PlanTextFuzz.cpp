// Fuzz target of the plan text reader: any bytes as a ".rod" file. A plan that was read is
// written again and read back, so the element records' writers see every value a reader can
// produce. The reader must never crash, hang or read outside its input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RoadFiles.h"
#include "roadcore/TRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    roadcore::TRoad road;
    road.AddCSArcList("kept unless a plan is read");
    if (roadcore::ReadPlanText(road, text)) {
        const std::string again = roadcore::PlanTextOf(road);
        roadcore::TRoad back;
        // Only the writer's run over what was read is wanted here, not the second answer.
        static_cast<void>(roadcore::ReadPlanText(back, again));
    }
    return 0;
}
