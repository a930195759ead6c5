// The CAD layer without a window: colours, the drawing database, bulge arcs and the view transform.

#include <cmath>
#include <gtest/gtest.h>

#include "platform/cad/CadColor.h"
#include "platform/cad/CadImage.h"
#include "platform/cad/ViewTransform.h"

using namespace platform::cad;

namespace {

constexpr double Pi = 3.141592653589793;

TEST(CadColor, ClassLibraryValuesToRgbAndAci) {
    // Expected RGB by hand from 0x00BBGGRR; ACI by the standard palette: 1 red, 2 yellow, 3 green,
    // 4 cyan, 5 blue, 6 magenta, 7 black/white.
    struct Case {
        TColor color;
        std::uint32_t rgb;
        int aci;
    } cases[] = {
        {255, 0xFF0000, 1},
        {0x00FFFF, 0xFFFF00, 2},
        {0x00FF00, 0x00FF00, 3},
        {0xFFFF00, 0x00FFFF, 4},
        {0xFF0000, 0x0000FF, 5},
        {0xFF00FF, 0xFF00FF, 6},
        {clBlack, 0x000000, 7},
        {clWhite, 0xFFFFFF, 7},
        // System colour: Windows' default button face, nearest to white, so index 7.
        {clBtnFace, 0xF0F0F0, 7},
        // The older marker form of the same system colour.
        {static_cast<TColor>(0x8000000Fu), 0xF0F0F0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToRgb(c.color), c.rgb) << std::hex << c.color;
        EXPECT_EQ(ColorToAci(c.color), c.aci) << std::hex << c.color;
    }
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(15780518));
    EXPECT_EQ(AciToColor(1), 255);
    EXPECT_EQ(AciToColor(5), 0xFF0000);
    EXPECT_EQ(AciToColor(7), clBlack);
    EXPECT_EQ(AciToColor(-1), 255); // a layer switched off keeps its colour
    EXPECT_EQ(AciToColor(256), clBlack);
}

TEST(CadImage, NewDrawingHasLayerZeroAndCaseSensitiveLookUp) {
    TsgCADImage image;
    ASSERT_EQ(image.Layers().size(), 1u);
    EXPECT_EQ(image.Layers()[0]->Name, "0");
    image.AddLayer("_Seg", 255);
    EXPECT_NE(image.FindLayer("_Seg"), nullptr);
    EXPECT_EQ(image.FindLayer("_seg"), nullptr);
    EXPECT_EQ(image.FindLayer("_SegLine"), nullptr);
    image.GetExtents();
    EXPECT_TRUE(image.Extents().Empty);
}

TEST(CadImage, BulgeArcs) {
    // Closed forms: bulge = tan(theta / 4); a bulge of 1 is a half circle over the chord.
    struct Case {
        double x1, y1, x2, y2, bulge, cx, cy, r, sweep;
    } cases[] = {
        {0, 0, 2, 0, 1.0, 1, 0, 1, Pi},                    // counter-clockwise, below the chord
        {0, 0, 2, 0, -1.0, 1, 0, 1, -Pi},                  // clockwise, above
        {1, 0, 0, 1, std::tan(Pi / 8), 0, 0, 1, Pi / 2},   // quarter circle about the origin
        {0, 1, 1, 0, -std::tan(Pi / 8), 0, 0, 1, -Pi / 2}, // the same, clockwise
    };
    for (const Case& c : cases) {
        TBulgeArc arc;
        ASSERT_TRUE(BulgeToArc(c.x1, c.y1, c.x2, c.y2, c.bulge, arc));
        EXPECT_NEAR(arc.CX, c.cx, 1e-12);
        EXPECT_NEAR(arc.CY, c.cy, 1e-12);
        EXPECT_NEAR(arc.Radius, c.r, 1e-12);
        EXPECT_NEAR(arc.Sweep, c.sweep, 1e-12);
        // The arc starts at the first point.
        EXPECT_NEAR(arc.CX + arc.Radius * std::cos(arc.StartAngle), c.x1, 1e-12);
        EXPECT_NEAR(arc.CY + arc.Radius * std::sin(arc.StartAngle), c.y1, 1e-12);
    }
    TBulgeArc arc;
    EXPECT_FALSE(BulgeToArc(0, 0, 1, 0, 0.0, arc));
    EXPECT_FALSE(BulgeToArc(1, 1, 1, 1, 1.0, arc));

    // The box of a half circle below the chord reaches y = -1.
    TsgDXFPolyline p;
    p.Vertices = {{{0, 0, 0}, 1.0}, {{2, 0, 0}, 0.0}};
    const TFRect box = p.Box();
    EXPECT_NEAR(box.Bottom, -1.0, 1e-12);
    EXPECT_NEAR(box.Top, 0.0, 1e-12);
    EXPECT_NEAR(box.Left, 0.0, 1e-12);
    EXPECT_NEAR(box.Right, 2.0, 1e-12);
}

TEST(ViewTransform, PixelClampingAndInvalidChanges) {
    EXPECT_EQ(PixelToInt(1e300), static_cast<int>(PixelLimit));
    EXPECT_EQ(PixelToInt(-1e300), -static_cast<int>(PixelLimit));
    EXPECT_EQ(PixelToInt(std::nan("")), -static_cast<int>(PixelLimit));
    EXPECT_EQ(PixelToInt(2.5), 3);
    EXPECT_EQ(PixelTruncToInt(-2.7), -2);

    TViewTransform t;
    ASSERT_TRUE(t.Set(2.0, 10.0, 20.0, 100.0, 50.0));
    // A drawing point very far away still gives a defined pixel.
    const QPoint far = t.GetPoint(1e200, -1e200);
    EXPECT_EQ(far.x(), static_cast<int>(PixelLimit));
    EXPECT_EQ(far.y(), static_cast<int>(PixelLimit));
    const TViewTransform before = t;
    for (double factor : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(t.ScaleAbout(factor, 10, 10));
        EXPECT_EQ(t.Scale(), before.Scale());
        EXPECT_EQ(t.OffsetX(), before.OffsetX());
    }
    EXPECT_FALSE(t.Fit(TFRect(), 100, 100, 0));
}

TEST(ViewTransform, FitCentresAndYPointsUp) {
    TViewTransform t;
    TFRect box;
    box.Add(0, 0);
    box.Add(200, 100);
    ASSERT_TRUE(t.Fit(box, 420, 220, 10)); // 400 x 200 pixels inside the margin: scale 2
    EXPECT_DOUBLE_EQ(t.Scale(), 2.0);
    EXPECT_EQ(t.GetPoint(0, 0), QPoint(10, 210));     // bottom left
    EXPECT_EQ(t.GetPoint(200, 100), QPoint(410, 10)); // top right
    // A box of a single point keeps the scale and centres it.
    TFRect point;
    point.Add(5, 5);
    ASSERT_TRUE(t.Fit(point, 420, 220, 10));
    EXPECT_DOUBLE_EQ(t.Scale(), 2.0);
    EXPECT_EQ(t.GetPoint(5, 5), QPoint(210, 110));
}

} // namespace
