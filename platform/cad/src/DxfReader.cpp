/*
 * Reads an ASCII DXF file into a TsgCADImage. ReadDxfFile loads the whole file and refuses it
 * unless IsAsciiDxf passes. It then feeds the text through dxflib into TDxfBuilder, whose
 * callbacks turn layers, text styles, lines, texts and polylines into image objects, decoding
 * their strings from CP949. Block contents are skipped and entities with non-finite numbers are
 * dropped: lines and texts at once, polylines in Finish after parsing. A failed read, a parse
 * failure or an exception gives null.
 */
#include "platform/cad/DxfReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"

namespace platform::cad {
namespace {

constexpr double Pi = 3.141592653589793;

std::string Decode(const std::string& raw) {
    std::string utf8;
    // A string that doesn't decode as CP949 is kept as its raw bytes.
    return platform::Cp949ToUtf8(raw, utf8) ? utf8 : raw;
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

class TDxfBuilder final : public DL_CreationAdapter {
public:
    explicit TDxfBuilder(TsgCADImage& image) : FImage(image) {}

    // A repeated layer name takes the later colour instead of being added twice. The colour comes
    // from the attributes dxflib holds for the current record.
    void addLayer(const DL_LayerData& data) override {
        const std::string name = Decode(data.name);
        const TColor color = AciToColor(attributes.getColor());
        if (TsgDXFLayer* layer = FImage.FindLayer(name))
            layer->Color = color;
        else
            FImage.AddLayer(name, color);
    }

    void addTextStyle(const DL_StyleData& data) override {
        const std::string name = Decode(data.name);
        // A repeated style name only updates its font.
        if (TsgDXFStyle* style = FImage.FindStyle(name))
            style->FontName = Decode(data.primaryFontFile);
        else
            FImage.AddStyle(name, Decode(data.primaryFontFile));
    }

    // Entities between addBlock and endBlock belong to block definitions and are ignored.
    void addBlock(const DL_BlockData&) override { FInBlock = true; }
    void endBlock() override { FInBlock = false; }

    void addLine(const DL_LineData& d) override {
        // Any other entity ends a polyline whose SEQEND was missing, so later VERTEX records can't
        // attach to it.
        FPolyline = nullptr;
        if (FInBlock || !Finite({d.x1, d.y1, d.z1, d.x2, d.y2, d.z2})) return;
        auto line = std::make_unique<TsgDXFLine>();
        line->Point = {d.x1, d.y1, d.z1};
        line->Point1 = {d.x2, d.y2, d.z2};
        Add(std::move(line));
    }

    void addText(const DL_TextData& d) override {
        FPolyline = nullptr;
        if (FInBlock || !Finite({d.ipx, d.ipy, d.ipz, d.apx, d.apy, d.apz, d.height, d.angle})) return;
        auto text = std::make_unique<TsgDXFText>();
        text->Point = {d.ipx, d.ipy, d.ipz};
        text->Point1 = {d.apx, d.apy, d.apz};
        text->Height = d.height;
        text->Rotation = d.angle * 180.0 / Pi; // dxflib gives radians
        text->HJustification = d.hJustification;
        text->VJustification = d.vJustification;
        text->Text = Decode(d.text);
        // This is null when no style of that name has been read before this text.
        text->Style = FImage.FindStyle(Decode(d.style));
        Add(std::move(text));
    }

    void addPolyline(const DL_PolylineData& d) override {
        FPolyline = nullptr;
        if (FInBlock) return;
        auto polyline = std::make_unique<TsgDXFPolyline>();
        polyline->Closed = (d.flags & 1) != 0;
        // FPolyline points at the entity the image now holds, so the VERTEX records that follow
        // append to it.
        FPolyline = static_cast<TsgDXFPolyline*>(Add(std::move(polyline)));
    }

    void addVertex(const DL_VertexData& d) override {
        if (!FPolyline) return;
        if (!Finite({d.x, d.y, d.z, d.bulge})) {
            // The polyline is only marked here, because FPolyline still points at it; Finish
            // removes it. A polyline with several bad vertices is listed several times, which find
            // tolerates.
            FBadPolylines.push_back(FPolyline);
            return;
        }
        FPolyline->Vertices.push_back({{d.x, d.y, d.z}, d.bulge});
    }

    void endSequence() override { FPolyline = nullptr; }

    // Removes polylines that had a vertex that is not finite, and prepares every entity.
    void Finish() {
        // The loop runs backwards, so removing entity i doesn't shift the indices still to be
        // visited.
        for (int i = FImage.Count() - 1; i >= 0; --i) {
            TsgDXFEntity* e = FImage.Entity(i);
            if (std::find(FBadPolylines.begin(), FBadPolylines.end(), e) != FBadPolylines.end())
                FImage.RemoveEntity(i);
            else
                FImage.Loads(e);
        }
    }

private:
    TsgDXFEntity* Add(std::unique_ptr<TsgDXFEntity> entity) {
        const DL_Attributes attrib = getAttributes();
        const std::string layerName = Decode(attrib.getLayer());
        // An entity with no layer name goes on layer "0".
        TsgDXFLayer* layer = FImage.FindLayer(layerName.empty() ? "0" : layerName);
        // For example, an entity on "WALL" when the table had no WALL creates that layer in black.
        if (!layer) layer = FImage.AddLayer(layerName, clBlack); // DXF lets entities name new layers
        entity->Layer = layer;
        const int color = attrib.getColor();
        if (color != 256 && color != 0) entity->Color = AciToColor(color); // 256 BYLAYER, 0 BYBLOCK
        entity->LineWeight = 0;
        return FImage.AddEntity(std::move(entity));
    }

    TsgCADImage& FImage;
    bool FInBlock = false;
    TsgDXFPolyline* FPolyline = nullptr;
    std::vector<TsgDXFEntity*> FBadPolylines;
};

// dxflib reads line by line into a fixed buffer; a longer line leaves its stream failed but not
// at its end, and its reading loop then never ends (a binary file does this). So the file is
// checked first: text without NUL bytes, every line well within the buffer, and every group-code
// line an integer.
bool IsAsciiDxf(const std::string& content) {
    // Empty content or any NUL byte means the file is not ASCII DXF.
    if (content.empty() || content.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Lines alternate between group code (even index, counting from 0) and value (odd index).
    for (std::size_t index = 0; start < content.size(); ++index) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string_view line(content.data() + start, end - start);
        // With a buffer of N, a line of N-2 characters is accepted and one of N-1 is refused.
        if (line.size() + 2 > DL_DXF_MAXLINE) return false;
        if (index % 2 == 0) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
            // One leading minus is allowed: "  -1\r" passes, while "1.5" and a blank line fail.
            if (!line.empty() && line.front() == '-') line.remove_prefix(1);
            if (line.empty() || line.find_first_not_of("0123456789") != std::string_view::npos) return false;
        }
        // A last line without a newline is still checked, and a trailing newline ends the loop
        // without producing an extra empty line.
        start = end + 1;
    }
    return true;
}

} // namespace

std::unique_ptr<TsgCADImage> ReadDxfFile(const std::string& path) {
    std::string content;
    // The whole file is read first so it can be checked before dxflib sees any of it.
    if (!platform::ReadWholeFile(path, content) || !IsAsciiDxf(content)) return nullptr;
    std::istringstream stream(content);
    auto image = std::make_unique<TsgCADImage>();
    TDxfBuilder builder(*image);
    DL_Dxf dxf;
    try {
        // dxflib allocates by the counts the file states (vertices of a polyline, ...).
        if (!dxf.in(stream, &builder)) return nullptr;
    } catch (const std::exception&) {
        // An exception from dxflib, such as a failed allocation, makes the file count as
        // unreadable instead of escaping the call.
        return nullptr;
    }
    // Finish runs after parsing, so each polyline has all its vertices before bad ones are
    // dropped.
    builder.Finish();
    // Extents are computed after removal, so dropped polylines don't widen them.
    image->GetExtents();
    return image;
}

} // namespace platform::cad
