#pragma once
// Reads a DXF file into a CAD drawing with dxflib: the layer and text-style tables and the
// entities of the kinds the drawing holds (LINE, TEXT, POLYLINE and LWPOLYLINE); other entities
// and the contents of blocks are skipped. Texts and names are decoded from code page 949 (the
// code page the program writes); a value that is not valid CP949 is kept as it stands.

#include <memory>
#include <string>

#include "platform/cad/CadImage.h"

namespace platform::cad {

// The drawing, or null when the file cannot be read or is no ASCII DXF file (binary content, a
// line too long for dxflib, a group code that is no integer). An entity with a value that is not
// finite is skipped.
std::unique_ptr<TsgCADImage> ReadDxfFile(const std::string& path);

} // namespace platform::cad
