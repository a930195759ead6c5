// Writes the initial drawing of the drawing windows: an empty DXF drawing (layer "0" and the
// standard text style). Run by the build; the file is put beside the program as "Init.dll".

#include <cstdio>

#include "platform/cad/CadImage.h"
#include "platform/cad/CadToDxf.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const platform::cad::TsgCADImage empty;
    if (!platform::cad::TsgCADtoDXF(empty).SaveToFile(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
