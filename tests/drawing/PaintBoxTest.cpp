// The drawing window: mouse messages, the drawing operations and their layer and colour rules,
// DXF saves, view state, overlays, closing and reset.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include <QJsonArray>

#include "DxfCheck.h"
#include "../platform/TempDir.h"
#include "fmPaintBox.h"
#include "platform/cad/CadToDxf.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/FileSave.h"
#include "platform/win/ScriptedResponder.h"

using namespace platform::cad;

namespace {

using TVertex = roadcore::TPolyVertex;

// Collects what the window sends to its TargetWnd, in order, so that tests can compare message
// kinds and texts.
class TRecorder : public TMessageTarget {
public:
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override {
        EXPECT_EQ(wParam, 0u);
        // lParam carries a pointer to the cursor text; the text is copied into Got, and every
        // message is expected to have a zero wParam.
        Got.push_back({msg, *reinterpret_cast<const QString*>(lParam)});
        return 0;
    }
    std::vector<std::pair<UINT, QString>> Got;
};

// The event gets both the local position and its global counterpart; sendEvent delivers it
// synchronously, so the window has handled it by the time Mouse returns.
void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A window over a program folder whose initial drawing holds one line on layer "_Base".
class PaintBoxFixture : public ::testing::Test {
protected:
    // The initial drawing must be written into Dir before the window is built, because the
    // constructor reads it from the folder it is given; show plus processEvents give Navigator its
    // 400-pixel width before any test converts coordinates.
    void SetUp() override {
        TsgCADImage init;
        auto line = std::make_unique<TsgDXFLine>();
        line->Layer = init.AddLayer("_Base", 0x8000);
        line->Point = {0, 0, 0};
        line->Point1 = {100, 50, 0};
        init.AddEntity(std::move(line));
        ASSERT_TRUE(TsgCADtoDXF(init).SaveToFile(Dir.File("Init.dll")));
        Box = std::make_unique<TfPaintBox>(nullptr, QString::fromStdString(Dir.Path()));
        Box->Tag = 1;
        Box->resize(400, 300);
        Box->show();
        QApplication::processEvents();
    }
    // TargetWnd is cleared first, since CloseRefusedWhileTargetSet shows the window refuses to
    // close while a target is set; Box may already be empty after a test has released it.
    void TearDown() override {
        if (Box) Box->TargetWnd = nullptr;
        Box.reset();
    }
    TTempDir Dir;
    std::unique_ptr<TfPaintBox> Box;
    // TearDown resets Box explicitly, so the window is gone before Target and Dir are destroyed in
    // reverse order of declaration.
    TRecorder Target;
};

// Left-button rectangle: the dragged rectangle fills the view afterwards.
TEST_F(PaintBoxFixture, RectangleZoom) {
    QWidget* view = Box->Navigator;
    double x0, y0, x1, y1;
    // Drawing coordinates of the two corners are taken before the drag changes the view.
    Box->ScreenToDrawing(100, 100, x0, y0);
    Box->ScreenToDrawing(300, 200, x1, y1);
    Mouse(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, QPoint(300, 200), Qt::NoButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, QPoint(300, 200), Qt::LeftButton, Qt::NoButton);
    // 200 x 100 pixels into 400 x 300: twice the scale, centred.
    double cx, cy, lx, ly;
    Box->ScreenToDrawing(200, 150, cx, cy);
    Box->ScreenToDrawing(0, 150, lx, ly);
    const double pixel = Box->PixelsToDrawingLen(1);
    EXPECT_NEAR(cx, (x0 + x1) / 2, 2 * pixel);
    EXPECT_NEAR(cy, (y0 + y1) / 2, 2 * pixel);
    EXPECT_NEAR(lx, x0, 2 * pixel);
    // A click without a drag does not zoom.
    const double scale = Box->Navigator->Transform().Scale();
    // A move of 2 by 1 pixels between press and release counts as a click, and the scale must not
    // change.
    Mouse(view, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, QPoint(52, 51), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Box->Navigator->Transform().Scale(), scale);
}

TEST_F(PaintBoxFixture, InitialDrawingIsRead) {
    TsgCADImage* image = Box->GetCADImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Count(), 1);
    ASSERT_NE(image->FindLayer("_Base"), nullptr);
    // The layer colour goes through the ACI palette when written, so it reads back as the nearest
    // ACI colour rather than 0x8000 itself.
    EXPECT_EQ(image->FindLayer("_Base")->Color, AciToColor(ColorToAci(0x8000)));
    EXPECT_EQ(Box->Navigator->width(), 400);
}

// The cases show that only a left-button move counts as a drag, that middle presses report as
// clicks, and that a release adds no message.
TEST_F(PaintBoxFixture, MessageKindPerButton) {
    Box->TargetWnd = &Target;
    QWidget* view = Box->Navigator;
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        std::vector<UINT> expected;
    } cases[] = {
        {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {WM_VIEW_MOUSEMOVE}},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {WM_VIEW_DRAG}},
        {QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {WM_VIEW_MOUSEMOVE}},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {WM_VIEW_CLICK}},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {WM_VIEW_CLICK}},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {WM_VIEW_RCLICK}},
        // Qt gives the second press of a double click only as a double-click event: the click
        // is still reported, after the double click.
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {WM_VIEW_DBLCLICK, WM_VIEW_CLICK}},
    };
    for (const Case& c : cases) {
        Target.Got.clear();
        Mouse(view, c.type, QPoint(20, 30), c.button, c.buttons);
        // Releasing after each press means the next case starts with no button held.
        if (c.type == QEvent::MouseButtonPress || c.type == QEvent::MouseButtonDblClick)
            Mouse(view, QEvent::MouseButtonRelease, QPoint(20, 30), c.button, Qt::NoButton);
        std::vector<UINT> got;
        for (const auto& m : Target.Got)
            got.push_back(m.first);
        EXPECT_EQ(got, c.expected) << static_cast<int>(c.type) << " " << c.button;
    }
    // The numeric values of the messages are pinned here, so changing one of them makes this test
    // fail.
    EXPECT_EQ(WM_VIEW_MOUSEMOVE, 2128u);
    EXPECT_EQ(WM_VIEW_CLICK, 2129u);
    EXPECT_EQ(WM_VIEW_DBLCLICK, 2130u);
    EXPECT_EQ(WM_VIEW_DRAG, 2138u);
    EXPECT_EQ(WM_VIEW_RCLICK, 2153u);
}

TEST_F(PaintBoxFixture, CursorTextAndDoubleClickRepeat) {
    Box->TargetWnd = &Target;
    // Before any move or press a double click sends an empty text.
    Box->sgPaintBoxDblClick();
    ASSERT_EQ(Target.Got.size(), 1u);
    EXPECT_EQ(Target.Got[0].first, WM_VIEW_DBLCLICK);
    EXPECT_EQ(Target.Got[0].second, QString());

    TViewTransform t;
    // At 1 pixel per metre with drawing (1234.5678, 890.1234) at pixel (100, 50), a move to (100,
    // 50) lands exactly on that point, and the text rounds it to three decimals: 1234.568 and
    // 890.123.
    ASSERT_TRUE(t.Set(1.0, 1234.5678, 890.1234, 100, 50));
    Box->Navigator->SetTransform(t);
    Mouse(Box->Navigator, QEvent::MouseMove, QPoint(100, 50), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(Target.Got.size(), 2u);
    EXPECT_EQ(Target.Got[1].second, QStringLiteral("1234.568,890.123,1"));
    EXPECT_EQ(Box->CursorText, QStringLiteral("1234.568,890.123,1"));
    // A later double click resends the last cursor text, without a move of its own.
    Box->sgPaintBoxDblClick();
    EXPECT_EQ(Target.Got.back(), std::make_pair(WM_VIEW_DBLCLICK, QStringLiteral("1234.568,890.123,1")));
}

TEST_F(PaintBoxFixture, NoMessagesWithoutDrawing) {
    Box->TargetWnd = &Target;
    // With the picture removed, the mouse handlers, the double click and the adders do nothing,
    // DrawingToScreen leaves its outputs unchanged, and a length converts to 0 pixels.
    Box->Navigator->SetPicture(nullptr);
    ASSERT_EQ(Box->GetCADImage(), nullptr);
    Box->sgPaintBoxMouseMove(Qt::NoButton, 5, 5);
    Box->sgPaintBoxMouseDown(Qt::LeftButton, 5, 5);
    Box->sgPaintBoxDblClick();
    Box->AddDXFLine(0, 0, 0, 0, 0, 1, 1, 0, "_Seg");
    double px = -7, py = -7;
    Box->DrawingToScreen(1, 1, px, py);
    EXPECT_TRUE(Target.Got.empty());
    EXPECT_EQ(px, -7); // left untouched
    EXPECT_EQ(Box->DrawingLenToPixels(10), 0.0);
}

TEST_F(PaintBoxFixture, LayerColourOfFirstUseAndLayerZero) {
    TsgCADImage* image = Box->GetCADImage();
    // The first entity on a new layer fixes the layer's colour; the second line's 0x0000FF is
    // dropped, and it shows the layer's colour by having none of its own.
    Box->AddDXFLine(0xFF0000, 0, 0, 0, 0, 10, 0, 0, "_SegLine");
    Box->AddDXFLine(0x0000FF, 0, 0, 1, 0, 10, 1, 0, "_SegLine");
    ASSERT_NE(image->FindLayer("_SegLine"), nullptr);
    EXPECT_EQ(image->FindLayer("_SegLine")->Color, 0xFF0000);
    const TsgDXFEntity* second = image->Entity(image->Count() - 1);
    EXPECT_FALSE(second->Color.has_value());
    EXPECT_EQ(second->DisplayColor(), 0xFF0000);
    EXPECT_EQ(second->LineWeight, 0);

    // An empty layer name puts the text on layer "0", where it keeps the colour it was given, as
    // the entity's own colour.
    Box->AddDXFText("BP", 0, 1, 2, 0, 2.5, 0, 0, "Tahoma", 255, 0, "");
    const TsgDXFEntity* text = image->Entity(image->Count() - 1);
    EXPECT_EQ(text->LayerName(), "0");
    EXPECT_EQ(text->Color, std::optional<int>(255));

    // Layer "0" named explicitly: the entity carries its own colour as well.
    Box->AddDXFLine(0x00FF00, 0, 0, 0, 0, 1, 1, 0, "0");
    EXPECT_EQ(image->Entity(image->Count() - 1)->Color, std::optional<int>(0x00FF00));
}

TEST_F(PaintBoxFixture, TextPlacementAndStyles) {
    TsgCADImage* image = Box->GetCADImage();
    const int stylesBefore = image->StyleCount();
    // When both justifications (the second and the eighth argument) are 0, the text stays at Point
    // with its Z; a non-zero one moves it to the alignment point Point1.
    Box->AddDXFText("A", 0, 10, 20, 3, 2.5, 45, 0, "Tahoma", 0, 0, "_Seg");
    Box->AddDXFText("B", 1, 30, 40, 0, 2.5, 0, 0, "Tahoma", 0, 0, "_Seg");
    Box->AddDXFText("C", 0, 50, 60, 0, 2.5, 0, 3, "Tahoma", 0, 0, "_Seg");
    const auto& a = static_cast<const TsgDXFText&>(*image->Entity(image->Count() - 3));
    const auto& b = static_cast<const TsgDXFText&>(*image->Entity(image->Count() - 2));
    const auto& c = static_cast<const TsgDXFText&>(*image->Entity(image->Count() - 1));
    EXPECT_FALSE(a.UsesAlignmentPoint());
    EXPECT_EQ(a.Point.X, 10);
    EXPECT_EQ(a.Point.Z, 3);
    EXPECT_EQ(a.Rotation, 45);
    EXPECT_TRUE(b.UsesAlignmentPoint());
    EXPECT_EQ(b.Point1.X, 30);
    EXPECT_EQ(b.Point1.Y, 40);
    EXPECT_EQ(b.HJustification, 1);
    EXPECT_EQ(c.Point1.Y, 60);
    EXPECT_EQ(c.VJustification, 3);
    // One style "Tahoma" added on first use, then found by its font name.
    EXPECT_EQ(image->StyleCount(), stylesBefore + 1);
    ASSERT_NE(a.Style, nullptr);
    EXPECT_EQ(a.Style->FontName, "Tahoma");
    EXPECT_EQ(a.Style, c.Style);
    // A second request for the same font returns the index of the style that already exists.
    EXPECT_EQ(Box->FindOrAddTextStyle("Tahoma"), stylesBefore);
}

TEST_F(PaintBoxFixture, PolylineFromVertexRecords) {
    TsgCADImage* image = Box->GetCADImage();
    const std::vector<TVertex> v = {{0, 0, 7, 0.5}, {10, 0, 8, 0}, {10, 10, 9, 0}};
    // The last argument decides heights: false writes every Z as 0, true keeps each vertex's Z;
    // the bulges are kept either way.
    Box->AddDXFPolyline(v, 255, 0, "_SegTrans", false);
    Box->AddDXFPolyline(v, 255, 0, "_SegTrans", true);
    const auto& flat = static_cast<const TsgDXFPolyline&>(*image->Entity(image->Count() - 2));
    const auto& raised = static_cast<const TsgDXFPolyline&>(*image->Entity(image->Count() - 1));
    ASSERT_EQ(flat.Vertices.size(), 3u);
    EXPECT_FALSE(flat.Closed);
    EXPECT_EQ(flat.Vertices[0].Point.Z, 0.0);
    EXPECT_EQ(flat.Vertices[0].Bulge, 0.5);
    EXPECT_EQ(raised.Vertices[2].Point.Z, 9.0);
    // A vertex that is not finite is not stored.
    const int count = image->Count();
    // A single non-finite coordinate drops the whole polyline, so the entity count is unchanged.
    Box->AddDXFPolyline(std::vector<TVertex>{{0, 0, 0, 0}, {NAN, 1, 0, 0}}, 255, 0, "_SegTrans", false);
    EXPECT_EQ(image->Count(), count);
}

TEST_F(PaintBoxFixture, DeleteByLayerIsExactAndCaseSensitive) {
    TsgCADImage* image = Box->GetCADImage();
    Box->AddDXFLine(0, 0, 0, 0, 0, 1, 0, 0, "_Seg");
    Box->AddDXFLine(0, 0, 0, 0, 0, 2, 0, 0, "_SegLine");
    Box->AddDXFLine(0, 0, 0, 0, 0, 3, 0, 0, "_Seg");
    Box->AddDXFLine(0, 0, 0, 0, 0, 4, 0, 0, "_seg");
    // Only an exact, case-sensitive match is removed: "_SegLine" and "_seg" stay, and so does the
    // layer record of "_Seg".
    Box->DeleteDXFEntitiesOfLayer("_Seg");
    ASSERT_EQ(image->Count(), 3); // the initial line and the two others
    EXPECT_EQ(image->Entity(1)->LayerName(), "_SegLine");
    EXPECT_EQ(image->Entity(2)->LayerName(), "_seg");
    EXPECT_NE(image->FindLayer("_Seg"), nullptr); // the layer stays
}

TEST_F(PaintBoxFixture, SaveDrawingAsNaming) {
    Box->AddDXFLine(0, 0, 0, 0, 0, 1, 0, 0, "_Seg");
    namespace fs = std::filesystem;
    struct Case {
        const char* given;
        const char* written;
    } cases[] = {
        {"plan", "plan.DXF"},
        {"profile.dwg", "profile.DXF"},
        {"lower.dxf", "lower.dxf"}, // already right: no second file "lower.DXF"
        {"Mixed.DxF", "Mixed.DxF"},
    };
    for (const Case& c : cases) {
        // With type 1 the name gets ".DXF" unless it already ends in ".dxf" in any letter case;
        // another extension such as ".dwg" is replaced.
        Box->SaveDrawingAs(QString::fromStdString(Dir.File(c.given)), 1);
        EXPECT_TRUE(fs::exists(Dir.File(c.written))) << c.given;
    }
    EXPECT_FALSE(fs::exists(Dir.File("lower.DXF")));
    EXPECT_FALSE(fs::exists(Dir.File("Mixed.DXF")));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Dir.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    // The five files are Init.dll and one per case, which proves no case wrote a second file.
    EXPECT_EQ(files, 5); // Init.dll and the four
    // Another type writes nothing; a failed write reaches the caller.
    Box->SaveDrawingAs(QString::fromStdString(Dir.File("other")), 2);
    EXPECT_FALSE(fs::exists(Dir.File("other.DXF")));
    EXPECT_THROW(Box->SaveDrawingAs(QString::fromStdString(Dir.File("missing/plan")), 1), Exception);
}

// The entities are, in order, the initial line, the polyline, the tick, the label, the reference
// polygon and "BP", which gives the indices 0 to 5 used below.
TEST_F(PaintBoxFixture, DrawingOfTheAddersPassesEzdxf) {
    // As the plan drawing makes it: a transition polyline with an arc, a tick and a Korean label,
    // the reference polygon in the system colour clBtnFace, a text on layer "0".
    const std::vector<TVertex> arc = {{0, 0, 0, 0.25}, {40, 10, 0, 0}, {80, 0, 0, 0}};
    Box->AddDXFPolyline(arc, 255, 0, "_SegTrans", false);
    Box->AddDXFLine(0, 0, 40, 5, 0, 40, -5, 0, "_Seg");
    Box->AddDXFText(QStringLiteral("측점 40.000"), 0, 40, 5, 0, 2.5, 90, 0, "Tahoma", 255, 0, "_Seg");
    Box->AddDXFPolyline(std::vector<TVertex>{{0, 20, 0, 0}, {80, 20, 0, 0}}, clBtnFace, 0, "_IPARC", false);
    Box->AddDXFText("BP", 0, 0, 0, 0, 2.5, 0, 0, "Tahoma", 0xFF0000, 0, "");
    const std::string path = Dir.File("plan");
    Box->SaveDrawingAs(QString::fromStdString(path), 1);

    // SaveDrawingAs appended ".DXF" to the name it was given.
    const QJsonObject r = CheckWithEzdxf(path + ".DXF");
    EXPECT_TRUE(r["errors"].toArray().isEmpty());
    EXPECT_TRUE(r["fixes"].toArray().isEmpty());
    const QJsonObject layers = r["layers"].toObject();
    EXPECT_EQ(layers["_SegTrans"].toInt(), 1); // red
    EXPECT_EQ(layers["_Seg"].toInt(), 7);      // black: the tick came first
    EXPECT_EQ(layers["_IPARC"].toInt(), 7);
    const QJsonArray e = r["entities"].toArray();
    ASSERT_EQ(e.size(), 6); // the initial drawing's line and the five
    EXPECT_EQ(e[0].toObject()["layer"].toString(), "_Base");
    EXPECT_EQ(e[1].toObject()["vertices"].toArray()[0].toArray()[2].toDouble(), 0.25);
    const QJsonObject label = e[3].toObject();
    EXPECT_EQ(label["text"].toString(), QStringLiteral("측점 40.000"));
    EXPECT_EQ(label["color"].toInt(), 256); // by layer, although 255 was passed
    EXPECT_EQ(label["style"].toString(), "Tahoma");
    EXPECT_EQ(e[5].toObject()["layer"].toString(), "0");
    EXPECT_EQ(e[5].toObject()["color"].toInt(), 5); // its own blue
}

TEST_F(PaintBoxFixture, SaveDxfReportsOutcome) {
    // The responder records each message box instead of showing it, so both outcomes can be read
    // back in order: success for a.dxf, then failure for a folder that does not exist.
    platform::TScriptedResponder responder;
    Box->SaveDXF(QString::fromStdString(Dir.File("a.dxf")));
    Box->SaveDXF(QString::fromStdString(Dir.File("missing/a.dxf")));
    ASSERT_EQ(responder.Shown().size(), 2u);
    EXPECT_EQ(responder.Shown()[0].Text, "DXF 저장 완료");
    EXPECT_EQ(responder.Shown()[0].Caption, "주의");
    EXPECT_EQ(responder.Shown()[0].Flags & (MB_TOPMOST | MB_TASKMODAL), MB_TOPMOST | MB_TASKMODAL);
    EXPECT_EQ(responder.Shown()[1].Text, "DXF 저장 실패");
    EXPECT_TRUE(std::filesystem::exists(Dir.File("a.dxf")));
}

// Drawing to pixel and back is the identity to a pixel.
void ExpectRoundTrip(const TfPaintBox& box, const char* when) {
    for (QPoint p : {QPoint(0, 0), QPoint(37, 211), QPoint(399, 299), QPoint(200, 150)}) {
        double x, y, px, py;
        box.ScreenToDrawing(p.x(), p.y(), x, y);
        box.DrawingToScreen(x, y, px, py);
        EXPECT_EQ(px, p.x()) << when;
        EXPECT_EQ(py, p.y()) << when;
    }
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 50.0}, {-12.3, 45.6}}) {
        double px, py, x2, y2;
        box.DrawingToScreen(x, y, px, py);
        box.ScreenToDrawing(px, py, x2, y2);
        const double pixel = box.PixelsToDrawingLen(1);
        EXPECT_NEAR(x2, x, pixel) << when;
        EXPECT_NEAR(y2, y, pixel) << when;
    }
}

TEST_F(PaintBoxFixture, ConversionsThroughZoomPanFitAndRestore) {
    QWidget* view = Box->Navigator;
    Box->ZoomExtents();
    ExpectRoundTrip(*Box, "fit");
    // The initial line (0,0)-(100,50) fills the width less the margins.
    EXPECT_NEAR(Box->DrawingLenToPixels(100), 380, 1);

    double x0, y0;
    Box->ScreenToDrawing(120, 80, x0, y0);
    // An angle delta of 120 is one notch forward; the drawing point under the cursor at (120, 80)
    // must stay under it.
    QWheelEvent wheel(QPointF(120, 80), QPointF(view->mapToGlobal(QPoint(120, 80))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    double x1, y1;
    Box->ScreenToDrawing(120, 80, x1, y1);
    EXPECT_NEAR(x1, x0, Box->PixelsToDrawingLen(1)); // zoom about the cursor
    EXPECT_NEAR(y1, y0, Box->PixelsToDrawingLen(1));
    ExpectRoundTrip(*Box, "wheel");

    // A middle-button drag of (30, -10) pans the view, so the point that was under (120, 80) now
    // lies under (150, 70).
    Mouse(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
    Mouse(view, QEvent::MouseMove, QPoint(130, 90), Qt::NoButton, Qt::MiddleButton);
    Mouse(view, QEvent::MouseButtonRelease, QPoint(130, 90), Qt::MiddleButton, Qt::NoButton);
    double x2, y2;
    Box->ScreenToDrawing(150, 70, x2, y2);
    EXPECT_NEAR(x2, x1, Box->PixelsToDrawingLen(1)); // (120, 80) moved by (30, -10)
    EXPECT_NEAR(y2, y1, Box->PixelsToDrawingLen(1));
    ExpectRoundTrip(*Box, "pan");

    // Docking into a panel half as wide: the drawing at the centre stays at the centre and the
    // same drawing width stays in view.
    double cx, cy;
    Box->ScreenToDrawing(200, 150, cx, cy);
    const double span = Box->PixelsToDrawingLen(400);
    // SaveViewState records the centre pixel and the client width; after resizing to 200 pixels,
    // RestoreViewState puts the old centre point at the new centre (100, 150) and halves the
    // scale, so 200 pixels cover the old 400-pixel span to within 1%.
    Box->SaveViewState();
    EXPECT_EQ(Box->SavedCenter, QPoint(200, 150));
    EXPECT_EQ(Box->SavedClientWidth, 400.0);
    Box->resize(200, 300);
    QApplication::processEvents();
    ASSERT_EQ(Box->Navigator->width(), 200);
    Box->RestoreViewState();
    double ncx, ncy;
    Box->ScreenToDrawing(100, 150, ncx, ncy);
    EXPECT_NEAR(ncx, cx, 2 * Box->PixelsToDrawingLen(1));
    EXPECT_NEAR(ncy, cy, 2 * Box->PixelsToDrawingLen(1));
    EXPECT_NEAR(Box->PixelsToDrawingLen(200), span, span * 0.01);
    ExpectRoundTrip(*Box, "restore");
}

TEST_F(PaintBoxFixture, RestoreWithoutSavedWidthOnlyMoves) {
    const double scale = Box->Navigator->Transform().Scale();
    // With no saved width, RestoreViewState keeps the scale and only moves the view.
    ASSERT_EQ(Box->SavedClientWidth, 0.0);
    Box->RestoreViewState();
    EXPECT_EQ(Box->Navigator->Transform().Scale(), scale);
    // A collapsed pane (width 0 now) does not collapse the scale either.
    Box->SaveViewState();
    Box->resize(0, 300);
    QApplication::processEvents();
    // A saved width with a current width of 0 also leaves the scale unchanged, instead of
    // shrinking it to nothing.
    Box->RestoreViewState();
    EXPECT_EQ(Box->Navigator->Transform().Scale(), scale);
}

TEST_F(PaintBoxFixture, OverlayGroups) {
    // The last argument is the group key; when it is empty, the name before it is used as the key,
    // and a point stores its symbol code as text.
    Box->AddTmpPoint(14, 255, 1, 2, 10, "_CALC", "");
    Box->AddTmpText2("0.000", 2, 0, 0, -20, 0, "_XSLOPE2", "");
    Box->AddTmpLine(255, 0, 0, 0, 5, 5, "_CALC", "_CALC");
    Box->AddTmpText("M", 0, 3, 3, "_XSLOPE2", "");
    Box->AddTmpText("X", 0, 3, 3, "_XSLOPE2", "_OTHER");
    ASSERT_EQ(Box->TmpEntities.size(), 5u);
    const TTmpEntity& pt = *Box->TmpEntities[0];
    EXPECT_EQ(pt.Kind, "PT");
    EXPECT_EQ(pt.GroupKey, "_CALC"); // the name stands in for an empty key
    EXPECT_EQ(pt.TextValue, "14");
    EXPECT_EQ(pt.Size, 10);
    EXPECT_EQ(pt.VertexCount, 1);
    const TTmpEntity& t2 = *Box->TmpEntities[1];
    EXPECT_EQ(t2.Kind, "TEXT2");
    // TEXT2 keeps its pixel shift (dx 2, dy -20) in a second vertex.
    EXPECT_EQ(t2.X[1], 2.0);
    EXPECT_EQ(t2.Y[1], -20.0);

    // Deletion matches the group key, so "_CALC" removes the point and the line, and "X", whose
    // key is "_OTHER", stays.
    Box->DeleteTmpEntities("_CALC");
    ASSERT_EQ(Box->TmpEntities.size(), 3u);
    EXPECT_EQ(Box->TmpEntities[0]->TextValue, "0.000");
    EXPECT_EQ(Box->TmpEntities[1]->TextValue, "M");
    EXPECT_EQ(Box->TmpEntities[2]->GroupKey, "_OTHER");
    Box->DeleteTmpEntities("_xslope2"); // case-sensitive
    EXPECT_EQ(Box->TmpEntities.size(), 3u);
    // "ALL" removes every overlay entity, whatever its key; on an empty list it does nothing.
    Box->DeleteTmpEntities("ALL");
    EXPECT_TRUE(Box->TmpEntities.empty());
    Box->DeleteTmpEntities("ALL"); // empty list: nothing happens
    EXPECT_TRUE(Box->TmpEntities.empty());
}

TEST_F(PaintBoxFixture, ResetReturnsToTheInitialDrawing) {
    Box->AddDXFLine(0, 0, 0, 0, 0, 1, 0, 0, "_SegLine");
    Box->AddDXFText("x", 0, 0, 0, 0, 1, 0, 0, "Tahoma", 0, 0, "_Seg");
    Box->AddTmpPoint(1, 0, 0, 0, 5, "_CALC", "");
    // Reset reloads the initial drawing, which drops the layers added since, such as "_SegLine",
    // and clears the overlay entities.
    Box->ResetDrawing();
    TsgCADImage* image = Box->GetCADImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Count(), 1);
    EXPECT_EQ(image->Entity(0)->LayerName(), "_Base");
    EXPECT_EQ(image->FindLayer("_SegLine"), nullptr);
    EXPECT_TRUE(Box->TmpEntities.empty());
}

TEST_F(PaintBoxFixture, CloseRefusedWhileTargetSet) {
    Box->TargetWnd = &Target;
    // With a target set, close is refused and the window keeps its view.
    EXPECT_FALSE(Box->close());
    EXPECT_TRUE(Box->isVisible());
    EXPECT_NE(Box->Navigator, nullptr);
    Box->TargetWnd = nullptr;
    Box->AddTmpPoint(1, 0, 0, 0, 5, "_CALC", "");
    // Without a target, closing clears the view, the overlay entities and the drawing; the window
    // then deletes itself, so the fixture releases its pointer and processes the deferred delete
    // so that the deletion happens within the test.
    EXPECT_TRUE(Box->close());
    EXPECT_EQ(Box->Navigator, nullptr);
    EXPECT_TRUE(Box->TmpEntities.empty());
    EXPECT_EQ(Box->GetCADImage(), nullptr);
    Box.release(); // it frees itself
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PaintBoxFixture, NorthArrowSwitch) {
    // The north arrow is hidden at first; when shown, it is 37 by 57 pixels and sits past x = 300
    // in the 400-pixel window.
    ASSERT_NE(Box->ImgN, nullptr);
    EXPECT_FALSE(Box->ImgN->isVisible());
    Box->SetNorthView(true);
    EXPECT_TRUE(Box->GetNorthView());
    EXPECT_TRUE(Box->ImgN->isVisible());
    EXPECT_EQ(Box->ImgN->size(), QSize(37, 57));
    EXPECT_GT(Box->ImgN->x(), 300); // near the top right corner
    Box->SetNorthView(false);
    EXPECT_FALSE(Box->ImgN->isVisible());
}

TEST(PaintBox, MissingInitialDrawingLeavesEmptyDrawing) {
    TTempDir dir;
    // With no Init.dll in the folder, the drawing is empty with only layer "0", and the adders
    // still work on it.
    TfPaintBox box(nullptr, QString::fromStdString(dir.Path()));
    TsgCADImage* image = box.GetCADImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Count(), 0);
    ASSERT_EQ(image->Layers().size(), 1u);
    EXPECT_EQ(image->Layers()[0]->Name, "0");
    box.AddDXFLine(0xFF0000, 0, 0, 0, 0, 1, 1, 0, "_SegLine");
    EXPECT_EQ(image->Count(), 1);
}

TEST(PaintBox, UnreadableInitialDrawingLeavesEmptyDrawing) {
    TTempDir dir;
    // A file of bytes that is not a DXF gives the same empty drawing, with its single layer, as a
    // missing one.
    std::string bytes("MZ\x90\0\x03", 5);
    bytes.append(4000, '\xff');
    ASSERT_TRUE(platform::SaveFileAtomically(dir.File("Init.dll"), bytes));
    TfPaintBox box(nullptr, QString::fromStdString(dir.Path()));
    ASSERT_NE(box.GetCADImage(), nullptr);
    EXPECT_EQ(box.GetCADImage()->Count(), 0);
    EXPECT_EQ(box.GetCADImage()->Layers().size(), 1u);
}

TEST(PaintBox, BuildPutsInitialDrawingBesideProgram) {
    // The build writes Init.dll into the program's folder; our reader takes it as an empty drawing.
    const std::string path = RIVO_PROGRAM_DIR "/Init.dll";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    TfPaintBox box(nullptr, QStringLiteral(RIVO_PROGRAM_DIR));
    ASSERT_NE(box.GetCADImage(), nullptr);
    EXPECT_EQ(box.GetCADImage()->Count(), 0);
}

} // namespace
