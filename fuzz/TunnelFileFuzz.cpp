// Fuzz target of the tunnel project file's decoder: any bytes. What decodes has grids of their
// layouts with as many cells as their counts say, a station interval the station list can use,
// and records the road's adders may be handed without harm.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzRoad.h"
#include "TunnelFile.h"
#include "roadcore/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tunnelfile::TTunnelProject p;
    if (tunnelfile::DecodeTunnelProject(std::string_view(reinterpret_cast<const char*>(data), size), p) !=
        tunnelfile::TDecodeResult::Ok)
        return 0;
    if (!(p.H3 >= tunnelfile::MinStaInterval)) std::abort();
    if (p.HasTail) {
        if (projectfile::IPColumnsOfType(p.IPType) != p.IP.Cols) std::abort();
        for (const tunnelfile::TGrid* g : {&p.IP, &p.Arc, &p.VIP, &p.Ref})
            if (g->Rows < 0 || static_cast<std::size_t>(g->Rows) * g->Cols != g->Cells.size()) std::abort();
    }
    LayRecords(p.Plan, p.Profile);
    return 0;
}
