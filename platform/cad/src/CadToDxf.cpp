/*
 * Writes a CAD image as an R12 ASCII DXF whose strings are CP949. BuildContent drives dxflib's
 * DL_Dxf against an in-memory writer and emits, in order, the header with code page and extents,
 * the tables, an empty blocks section and the entities. If any real value is not finite, the
 * writer is marked failed and the whole build is refused. SaveToFile writes the content
 * atomically, then reads the file back and compares it byte for byte. ToDxfText prepares every
 * name and text for output.
 */
#include "platform/cad/CadToDxf.h"

#include <cerrno>
#include <charconv>
#include <cmath>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"

namespace platform::cad {
namespace {

constexpr double Pi = 3.141592653589793;

// A dxflib writer that collects the file in memory. DL_Dxf writes through DL_WriterA&, whose
// value output is virtual; the file stream of the base stays closed (it is given no name).
class TMemoryDxfWriter final : public DL_WriterA {
public:
    // The empty name leaves the base class's file stream unopened, so all output goes through Put
    // into FContent.
    TMemoryDxfWriter() : DL_WriterA("", DL_VERSION_R12) {}

    void dxfReal(int gc, double value) const override {
        // DXF can't hold NaN or infinity. The flag makes BuildContent refuse the whole result, and
        // 0 is written only so that code and value lines stay paired.
        if (!std::isfinite(value)) {
            FFailed = true;
            value = 0.0;
        }
        char text[64];
        // With no format given, to_chars writes the shortest text that reads back to the same
        // double; for example 0.1 becomes "0.1".
        const auto result = std::to_chars(text, text + sizeof text, value);
        Put(gc, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
    }
    void dxfInt(int gc, int value) const override { Put(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        char text[16];
        // Going through unsigned prints a negative value as its two's-complement hex rather than
        // with a minus sign; for example 255 gives "ff", which is uppercased below to "FF".
        const auto result = std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16);
        std::string hex(text, result.ptr);
        for (char& c : hex)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Put(gc, hex);
    }
    void dxfString(int gc, const char* value) const override { Put(gc, value ? value : ""); }
    void dxfString(int gc, const std::string& value) const override { Put(gc, value); }

    const std::string& Content() const { return FContent; }
    bool Failed() const { return FFailed; }

private:
    // Group code right-aligned in three places, then the value; CR LF line ends.
    void Put(int gc, std::string_view value) const {
        const std::string code = std::to_string(gc);
        // For example, code 8 becomes "  8", 10 becomes " 10", and 100 stays "100".
        if (code.size() < 3) FContent.append(3 - code.size(), ' ');
        FContent += code;
        FContent += "\r\n";
        FContent += value;
        FContent += "\r\n";
    }

    // Both fields are mutable because dxflib calls every output method through const overrides.
    mutable std::string FContent;
    mutable bool FFailed = false;
};

DL_Attributes Attributes(const TsgDXFEntity& entity) {
    const int color = entity.Color ? ColorToAci(*entity.Color) : 256; // 256: BYLAYER, omitted in R12
    // Every entity gets linetype BYLAYER and scale 1.0. Its layer name goes through the same
    // conversion as the LAYER table, so the two names match.
    return DL_Attributes(ToDxfText(entity.LayerName()), color, 0, "BYLAYER", 1.0);
}

// Appends the CP949 bytes of one UTF-8 character, or '?' when it has none.
void AppendCharacter(std::string_view utf8Char, std::string& out) {
    std::string bytes;
    if (platform::Utf8ToCp949(utf8Char, bytes))
        out += bytes;
    else
        out += '?';
}

} // namespace

// Control characters (below 0x20, and DEL) become spaces first, so a value can't break the
// one-value-per-line layout. The whole string is converted in one call. Only if that fails is it
// split into UTF-8 characters, so that only the characters that can't be converted become '?'.
std::string ToDxfText(const std::string& utf8) {
    std::string clean = utf8;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    std::string out;
    if (platform::Utf8ToCp949(clean, out)) return out;
    out.clear();
    for (std::size_t i = 0; i < clean.size();) {
        const unsigned char lead = static_cast<unsigned char>(clean[i]);
        // The lead byte gives the sequence length; for example, a lead from 0xE0 to 0xEF gives 3
        // bytes. A stray continuation byte (0x80 to 0xBF) is taken alone and becomes '?'.
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut short by the end of the string is taken only as far as the string goes.
        n = std::min(n, clean.size() - i);
        AppendCharacter(std::string_view(clean).substr(i, n), out);
        i += n;
    }
    return out;
}

// Returns false and leaves out untouched when any real value written was not finite.
bool TsgCADtoDXF::BuildContent(std::string& out) const {
    DL_Dxf dxf;
    // DL_Dxf takes its output version from out(); with no file name it opens nothing and
    // returns null, but the version is set for the calls below.
    if (DL_WriterA* unused = dxf.out("", DL_VERSION_R12)) delete unused;
    TMemoryDxfWriter w;

    dxf.writeHeader(w);
    // The code page variable declares the CP949 encoding that ToDxfText produces.
    w.dxfString(9, "$DWGCODEPAGE");
    w.dxfString(3, "ANSI_949");
    const TsgCADImage& image = FImage;
    // The union of every entity's box. With no entities it stays Empty, and the extent variables
    // are left out.
    const TFRect extents = [&] {
        TFRect r;
        for (int i = 0; i < image.Count(); ++i)
            r.Add(image.Entity(i)->Box());
        return r;
    }();
    if (!extents.Empty) {
        w.dxfString(9, "$EXTMIN");
        w.dxfReal(10, extents.Left);
        w.dxfReal(20, extents.Bottom);
        w.dxfReal(30, 0.0);
        w.dxfString(9, "$EXTMAX");
        w.dxfReal(10, extents.Right);
        w.dxfReal(20, extents.Top);
        w.dxfReal(30, 0.0);
    }
    w.sectionEnd();

    w.sectionTables();
    dxf.writeVPort(w);
    // A single linetype, CONTINUOUS, which every layer written below refers to.
    w.tableLinetypes(1);
    dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    w.tableEnd();
    // The count in each table header matches the number of records written after it.
    w.tableLayers(static_cast<int>(image.Layers().size()));
    for (const auto& layer : image.Layers())
        dxf.writeLayer(w, DL_LayerData(ToDxfText(layer->Name), 0),
                       DL_Attributes("", ColorToAci(layer->Color), 0, "CONTINUOUS", 1.0));
    w.tableEnd();
    w.tableStyle(image.StyleCount());
    for (int i = 0; i < image.StyleCount(); ++i) {
        const TsgDXFStyle* style = image.Style(i);
        dxf.writeStyle(w, DL_StyleData(ToDxfText(style->Name), 0, 0.0, 1.0, 0.0, 0, 2.5,
                                       ToDxfText(style->FontName), ""));
    }
    w.tableEnd();
    dxf.writeView(w);
    dxf.writeUcs(w);
    w.tableAppid(1);
    dxf.writeAppid(w, "ACAD");
    w.tableEnd();
    dxf.writeDimStyle(w, 1, 1, 1, 1, 1); // closes its own table
    w.sectionEnd();

    // The BLOCKS section is written empty, so block contents are not exported.
    w.sectionBlocks();
    w.sectionEnd();

    w.sectionEntities();
    for (int i = 0; i < image.Count(); ++i) {
        const TsgDXFEntity* e = image.Entity(i);
        // Only lines, texts and polylines are written; an entity of any other kind produces no
        // output.
        switch (e->Kind()) {
        case TEntityKind::Line: {
            const auto& l = static_cast<const TsgDXFLine&>(*e);
            dxf.writeLine(w, DL_LineData(l.Point.X, l.Point.Y, l.Point.Z, l.Point1.X, l.Point1.Y, l.Point1.Z),
                          Attributes(*e));
            break;
        }
        case TEntityKind::Text: {
            const auto& t = static_cast<const TsgDXFText&>(*e);
            const TFPoint& a = t.AnchorPoint();
            const std::string style = t.Style ? t.Style->Name : "STANDARD";
            // dxflib takes the rotation in radians and writes degrees.
            dxf.writeText(w,
                          DL_TextData(a.X, a.Y, a.Z, a.X, a.Y, a.Z, t.Height, 1.0, 0, t.HJustification,
                                      t.VJustification, ToDxfText(t.Text), ToDxfText(style),
                                      t.Rotation * Pi / 180.0),
                          Attributes(*e));
            break;
        }
        case TEntityKind::Polyline: {
            const auto& p = static_cast<const TsgDXFPolyline&>(*e);
            // Flag 1 marks a closed polyline. Its VERTEX records follow, ended by
            // writePolylineEnd.
            dxf.writePolyline(w, DL_PolylineData(static_cast<int>(p.Vertices.size()), 0, 0, p.Closed ? 1 : 0),
                              Attributes(*e));
            for (const TsgDXFVertex& v : p.Vertices)
                dxf.writeVertex(w, DL_VertexData(v.Point.X, v.Point.Y, v.Point.Z, v.Bulge));
            dxf.writePolylineEnd(w);
            break;
        }
        }
    }
    w.sectionEnd();
    w.dxfEOF();
    // Non-finite values show up only while they are written, so the check waits until the whole
    // document is built.
    if (w.Failed()) return false;
    out = w.Content();
    return true;
}

platform::TSaveResult TsgCADtoDXF::SaveToFile(const std::string& path) const {
    std::string content;
    if (!BuildContent(content))
        return platform::ContentFault(
            "도면에 수가 아니거나 너무 큰 좌표가 있습니다.\n선형을 확인한 뒤 다시 저장해 주세요.");
    // If the atomic write fails, its own result is returned unchanged.
    if (platform::TSaveResult saved = platform::SaveFileAtomically(path, content); !saved) return saved;
    std::string written;
    // Reading the file back catches a file that was saved but doesn't hold exactly the content. A
    // read failure and a mismatch both report EIO for the path.
    if (!platform::ReadWholeFile(path, written) || written != content) return platform::SaveFailed(EIO, path);
    return {};
}

} // namespace platform::cad
