// Fuzz target of the DXF reader: any bytes as a DXF file, read as the drawing window reads its
// initial drawing (the drawing, then its extents). What is read has finite extents or none.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzTempFile.h"
#include "platform/cad/DxfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TFuzzTempFile temp("drawing.dxf");
    const std::string& path = temp.Path();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto image = platform::cad::ReadDxfFile(path);
    if (!image) return 0;
    image->GetExtents();
    const auto& e = image->Extents();
    if (!e.Empty &&
        !(std::isfinite(e.Left) && std::isfinite(e.Right) && std::isfinite(e.Top) && std::isfinite(e.Bottom)))
        std::abort();
    return 0;
}
