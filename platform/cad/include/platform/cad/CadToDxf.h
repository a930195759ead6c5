#pragma once
// Writes a CAD drawing as an R12 (AC1009) DXF file with dxflib: header with $DWGCODEPAGE
// ANSI_949, the layer and text-style tables, and the entities (LINE, TEXT, POLYLINE with VERTEX
// and SEQEND). Texts, layer and style names are written in code page 949; a character that code
// page lacks becomes '?', and a control character (a line break would end the DXF value) a blank.
// Colours become the nearest AutoCAD colour index; an entity without a colour of its own is
// BYLAYER. R12 has no line weight, so none is written.
//
// The file is built in memory and written with the program's one file writer (temporary file,
// renamed over the target); the written file is read back and compared, because dxflib reports no
// write errors of its own.

#include <string>

#include "platform/cad/CadImage.h"
#include "platform/win/SaveFailure.h"

namespace platform::cad {

class TsgCADtoDXF {
public:
    explicit TsgCADtoDXF(const TsgCADImage& image) : FImage(image) {}

    // The DXF text; false (out unspecified) when a coordinate, height or angle is not finite.
    bool BuildContent(std::string& out) const;
    // Writes the file under exactly this name; the save's answer: a drawing value that is not
    // finite, the writer's cause, or a file that does not read back as written (the old file,
    // if any, is then left as it was).
    platform::TSaveResult SaveToFile(const std::string& path) const;

private:
    const TsgCADImage& FImage;
};

// A UTF-8 text as a DXF value in code page 949 (see above).
std::string ToDxfText(const std::string& utf8);

} // namespace platform::cad
