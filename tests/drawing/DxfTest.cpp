// DXF writing and reading: the file is checked by an independent reader (ezdxf, run with Debian's
// /usr/bin/python3) and read back by our own reader.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "DxfCheck.h"
#include "../platform/TempDir.h"
#include "platform/cad/CadToDxf.h"
#include "platform/cad/DxfReader.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"

using namespace platform::cad;

namespace {

// A bulge is the tangent of a quarter of an arc's included angle, so tan(Pi / 8) below describes a
// quarter circle; the Ezdxf test compares it back to within 1e-12, which only holds if the writer
// keeps enough digits.
constexpr double Pi = 3.141592653589793;

// A drawing as the view drawings make it: element polylines with bulges on coloured layers, a
// station tick and Korean labels, and a text on layer "0" with its own colour.
struct TSample {
    // The image owns every entity passed to AddEntity; the order of the calls below fixes the
    // indices 0 to 5 that both writer tests read back.
    TsgCADImage image;
    TSample() {
        // AddLayer returns the layer that the entities point at, and its colour is the one the
        // written LAYER table carries.
        TsgDXFLayer* line = image.AddLayer("_SegLine", 0xFF0000); // blue
        TsgDXFLayer* circle = image.AddLayer("_SegCircle", 0x8000);
        TsgDXFLayer* seg = image.AddLayer("_Seg", 0);
        // clBtnFace is a system colour, not an RGB value; the Ezdxf test expects the writer to
        // turn it into ACI 7.
        TsgDXFLayer* ip = image.AddLayer("_IPARC", clBtnFace);
        // AddStyle returns an index; each text takes its style through image.Style(tahoma), so all
        // three texts share one style record.
        const int tahoma = image.AddStyle("Tahoma", "Tahoma");

        auto p1 = std::make_unique<TsgDXFPolyline>();
        p1->Layer = line;
        // Each vertex is {point, bulge}; a bulge of 0 makes the segment to the next vertex
        // straight.
        p1->Vertices = {{{0, 0, 0}, 0.0}, {{100, 0, 0}, 0.0}};
        image.AddEntity(std::move(p1));
        auto p2 = std::make_unique<TsgDXFPolyline>();
        p2->Layer = circle;
        // Bulges of opposite sign turn opposite ways, so the polyline has a left and a right arc;
        // the last vertex ends an open polyline, so its bulge has no segment to shape.
        p2->Vertices = {{{100, 0, 0}, std::tan(Pi / 8)}, {{150, 50, 0}, -0.25}, {{200, 50, 0}, 0.0}};
        image.AddEntity(std::move(p2));
        auto tick = std::make_unique<TsgDXFLine>();
        tick->Layer = seg;
        // A Z of 12.5 that is not zero checks that the line's third coordinate is written and not
        // dropped.
        tick->Point = {100, 5, 12.5};
        tick->Point1 = {100, -5, 12.5};
        image.AddEntity(std::move(tick));
        auto label = std::make_unique<TsgDXFText>();
        label->Layer = seg;
        label->Text = "측점 100.000";
        label->Point = {100, 5, 0};
        label->Height = 2.5;
        label->Rotation = -90.0;
        label->Style = image.Style(tahoma);
        image.AddEntity(std::move(label));
        auto name = std::make_unique<TsgDXFText>();
        name->Layer = ip;
        name->Text = "IP1 교점";
        // With justifications 1 and 2 the text is placed at Point1, its alignment point, and the
        // reader reports it as "align" rather than "insert".
        name->Point1 = {50, 60, 0};
        name->HJustification = 1;
        name->VJustification = 2;
        name->Height = 3.0;
        name->Style = image.Style(tahoma);
        image.AddEntity(std::move(name));
        auto own = std::make_unique<TsgDXFText>();
        own->Layer = image.FindLayer("0");
        // Only this entity has a colour of its own; the others are written by layer (code 256),
        // and the reader gives them back with no colour value.
        own->Color = 255; // red, its own colour on layer "0"
        own->Text = "BP";
        own->Point = {0, 0, 0};
        own->Height = 1.0;
        own->Style = image.Style(tahoma);
        image.AddEntity(std::move(own));
    }
};

// Checks that an R12 file is written with the Korean code page, so that ezdxf decodes the Korean
// texts as cp949, and that its audit finds nothing to report or repair.
TEST(DxfWriter, Ezdxf_ReadsR12WithCodePageNoAuditErrorAndEveryEntity) {
    TTempDir dir;
    TSample sample;
    const std::string path = dir.File("plan.dxf");
    ASSERT_TRUE(TsgCADtoDXF(sample.image).SaveToFile(path));

    const QJsonObject r = CheckWithEzdxf(path);
    EXPECT_EQ(r["version"].toString(), "AC1009");
    EXPECT_EQ(r["codepage"].toString(), "ANSI_949");
    EXPECT_EQ(r["encoding"].toString(), "cp949");
    EXPECT_TRUE(r["errors"].toArray().isEmpty())
        << QJsonDocument(r["errors"].toArray()).toJson().toStdString();
    EXPECT_TRUE(r["fixes"].toArray().isEmpty()) << QJsonDocument(r["fixes"].toArray()).toJson().toStdString();

    const QJsonObject layers = r["layers"].toObject();
    // Layer "0" is never added by the sample, so this colour comes from the image's own default
    // layer.
    EXPECT_EQ(layers["0"].toInt(), 7);
    EXPECT_EQ(layers["_SegLine"].toInt(), 5); // blue
    EXPECT_EQ(layers["_Seg"].toInt(), 7);     // black
    EXPECT_EQ(layers["_IPARC"].toInt(), 7);   // button face, nearest white
    EXPECT_EQ(r["styles"].toObject()["Tahoma"].toString(), "Tahoma");

    const QJsonArray e = r["entities"].toArray();
    // Entities come back in the order they were added; every index below relies on that.
    ASSERT_EQ(e.size(), 6);
    EXPECT_EQ(e[0].toObject()["type"].toString(), "POLYLINE");
    EXPECT_EQ(e[0].toObject()["layer"].toString(), "_SegLine");
    EXPECT_EQ(e[0].toObject()["color"].toInt(), 256); // by layer

    const QJsonObject arc = e[1].toObject();
    EXPECT_EQ(arc["layer"].toString(), "_SegCircle");
    EXPECT_FALSE(arc["closed"].toBool());
    const QJsonArray v = arc["vertices"].toArray();
    ASSERT_EQ(v.size(), 3);
    EXPECT_NEAR(v[0].toArray()[2].toDouble(), std::tan(Pi / 8), 1e-12);
    EXPECT_NEAR(v[1].toArray()[2].toDouble(), -0.25, 1e-12);
    EXPECT_DOUBLE_EQ(v[1].toArray()[0].toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(v[1].toArray()[1].toDouble(), 50.0);

    const QJsonObject tick = e[2].toObject();
    EXPECT_EQ(tick["type"].toString(), "LINE");
    EXPECT_EQ(tick["layer"].toString(), "_Seg");
    EXPECT_DOUBLE_EQ(tick["start"].toArray()[2].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(tick["end"].toArray()[1].toDouble(), -5.0);

    const QJsonObject label = e[3].toObject();
    EXPECT_EQ(label["text"].toString(), QStringLiteral("측점 100.000"));
    EXPECT_EQ(label["layer"].toString(), "_Seg");
    EXPECT_NEAR(label["rotation"].toDouble(), -90.0, 1e-9);
    EXPECT_DOUBLE_EQ(label["height"].toDouble(), 2.5);
    EXPECT_EQ(label["style"].toString(), "Tahoma");
    EXPECT_DOUBLE_EQ(label["insert"].toArray()[0].toDouble(), 100.0);

    const QJsonObject name = e[4].toObject();
    EXPECT_EQ(name["text"].toString(), QStringLiteral("IP1 교점"));
    EXPECT_EQ(name["halign"].toInt(), 1);
    EXPECT_EQ(name["valign"].toInt(), 2);
    EXPECT_DOUBLE_EQ(name["align"].toArray()[0].toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(name["align"].toArray()[1].toDouble(), 60.0);

    EXPECT_EQ(e[5].toObject()["layer"].toString(), "0");
    EXPECT_EQ(e[5].toObject()["color"].toInt(), 1); // its own red
}

TEST(DxfWriter, RoundTripThroughOurReader) {
    TTempDir dir;
    TSample sample;
    const std::string path = dir.File("plan.dxf");
    ASSERT_TRUE(TsgCADtoDXF(sample.image).SaveToFile(path));
    // ReadDxfFile returns null when it cannot read the file, so the check below stops the test
    // before any dereference.
    const std::unique_ptr<TsgCADImage> back = ReadDxfFile(path);
    ASSERT_TRUE(back);
    // Equal counts together with the per-index checks of kind and layer prove that the order of
    // entities survives the round trip.
    ASSERT_EQ(back->Count(), sample.image.Count());
    EXPECT_EQ(back->FindLayer("_SegLine")->Color, 0xFF0000);
    for (int i = 0; i < back->Count(); ++i) {
        EXPECT_EQ(back->Entity(i)->Kind(), sample.image.Entity(i)->Kind()) << i;
        EXPECT_EQ(back->Entity(i)->LayerName(), sample.image.Entity(i)->LayerName()) << i;
    }
    // The static_cast relies on entity 3 being the label, which the kind loop above has just
    // confirmed.
    const auto& label = static_cast<const TsgDXFText&>(*back->Entity(3));
    EXPECT_EQ(label.Text, "측점 100.000");
    EXPECT_NEAR(label.Rotation, -90.0, 1e-9);
    ASSERT_NE(label.Style, nullptr);
    EXPECT_EQ(label.Style->FontName, "Tahoma");
    const auto& arc = static_cast<const TsgDXFPolyline&>(*back->Entity(1));
    ASSERT_EQ(arc.Vertices.size(), 3u);
    // A tolerance of 1e-15 requires the bulge to pass through writer and reader practically
    // unchanged.
    EXPECT_NEAR(arc.Vertices[1].Bulge, -0.25, 1e-15);
    // An own colour comes back as the same TColor (255), while an entity drawn by layer comes back
    // with an empty optional.
    EXPECT_EQ(back->Entity(5)->Color, std::optional<TColor>(255));
    EXPECT_FALSE(back->Entity(0)->Color.has_value());
}

// The file is named Init.dll, like the window's initial drawing, since it is read back the same
// way; an empty image still writes and reads back its single layer "0".
TEST(DxfWriter, EmptyDrawingPassesAudit) {
    TTempDir dir;
    const std::string path = dir.File("Init.dll");
    ASSERT_TRUE(TsgCADtoDXF(TsgCADImage()).SaveToFile(path));
    const QJsonObject r = CheckWithEzdxf(path);
    EXPECT_TRUE(r["errors"].toArray().isEmpty());
    EXPECT_TRUE(r["fixes"].toArray().isEmpty());
    EXPECT_TRUE(r["entities"].toArray().isEmpty());
    const std::unique_ptr<TsgCADImage> back = ReadDxfFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Count(), 0);
    ASSERT_EQ(back->Layers().size(), 1u);
}

// Each character of "\r\n" becomes one space, so "a\r\nb" keeps its length; the emoji, which has
// no CP949 code, becomes a single "?".
TEST(DxfWriter, TextsThatWouldBreakTheFile) {
    // A line break would end the DXF value; a character without a CP949 code cannot be written.
    EXPECT_EQ(ToDxfText("a\r\nb"), "a  b");
    EXPECT_EQ(ToDxfText("x😀y"), "x?y");
    std::string cp949;
    ASSERT_TRUE(platform::Utf8ToCp949("한글", cp949));
    // Korean text must come out as exactly the bytes that Utf8ToCp949 gives.
    EXPECT_EQ(ToDxfText("한글"), cp949);
}

// Both saves below must fail and leave the earlier content "old" in place.
TEST(DxfWriter, FailuresAreReportedAndLeaveTheOldFile) {
    TTempDir dir;
    const std::string path = dir.File("old.dxf");
    ASSERT_TRUE(platform::SaveFileAtomically(path, "old"));
    // A value that is not finite is never written as a number.
    TsgCADImage bad;
    auto line = std::make_unique<TsgDXFLine>();
    // A single NaN coordinate makes the whole save return false.
    line->Point1 = {std::nan(""), 0, 0};
    bad.AddEntity(std::move(line));
    EXPECT_FALSE(TsgCADtoDXF(bad).SaveToFile(path));
    // A folder that does not exist.
    EXPECT_FALSE(TsgCADtoDXF(TsgCADImage()).SaveToFile(dir.File("missing/plan.dxf")));
    std::string content;
    ASSERT_TRUE(platform::ReadWholeFile(path, content));
    EXPECT_EQ(content, "old");
}

// Each case below must give null from ReadDxfFile rather than a drawing or a hang.
TEST(DxfReader, MissingOrForeignFile) {
    // Files that are no DXF: dxflib's own reading loop would never end on the long lines.
    TTempDir dir;
    EXPECT_EQ(ReadDxfFile(dir.File("none.dxf")), nullptr);
    const std::string longLine(5000, 'x');
    std::vector<std::pair<std::string, std::string>> cases;
    // The explicit length keeps the embedded zero bytes, which a plain string literal would cut
    // off.
    cases.emplace_back("binary.dll", std::string("\x7f"
                                                 "ELF\x02\x01\x01\0\0\0",
                                                 10));
    cases.back().second.append(longLine);
    // This case begins like a real DXF section and then has a 5000-character value line.
    cases.emplace_back("longline.dxf", "  0\r\nSECTION\r\n  1\r\n");
    cases.back().second.append(longLine).append("\r\n  0\r\nEOF\r\n");
    cases.emplace_back("text.dxf", "hello\nworld\n");
    cases.emplace_back("empty.dxf", "");
    for (const auto& [name, content] : cases) {
        const std::string path = dir.File(name);
        ASSERT_TRUE(platform::SaveFileAtomically(path, content));
        EXPECT_EQ(ReadDxfFile(path), nullptr) << name;
    }
    // A file cut short after its tables still gives a drawing (with what it holds).
    std::string whole;
    // BuildContent gives the text SaveToFile would write; cutting it just before "ENTITIES" keeps
    // the header and tables, and the reader must still return an image, with no entities.
    ASSERT_TRUE(TsgCADtoDXF(TsgCADImage()).BuildContent(whole));
    const std::string cut = dir.File("cut.dxf");
    ASSERT_TRUE(platform::SaveFileAtomically(cut, whole.substr(0, whole.find("ENTITIES"))));
    const std::unique_ptr<TsgCADImage> image = ReadDxfFile(cut);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Count(), 0);
}

} // namespace
