// Overlay painting on an image: automatic intervals, grid, cross-section grid, scale bar, point
// symbols and texts. Expected pixels come from the drawing rules worked by hand.

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "OverlayPainter.h"

using platform::cad::TViewTransform;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr int W = 400, H = 300;

class TCanvas {
public:
    TCanvas() : Image(W, H, QImage::Format_RGB32) { Image.fill(Qt::white); }
    // Paints with a transform of `scale` pixels per metre and drawing (0, 0) at pixel (10, 290).
    template <class F> void Paint(double scale, F&& f) {
        ASSERT_TRUE(Transform.Set(scale, 0, 0, 10, 290));
        QPainter painter(&Image);
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        painter.setFont(font);
        TOverlayPainter overlay(painter, Transform, W, H);
        f(overlay, painter);
    }
    bool Ink(int x, int y) const { return Image.pixel(x, y) != qRgb(255, 255, 255); }
    int InkCount() const {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                n += Ink(x, y) ? 1 : 0;
        return n;
    }
    QRect InkBox() const {
        QRect box;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Ink(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
    QImage Image;
    TViewTransform Transform;
};

TEST(OverlayIntervals, RoundInterval) {
    // By the rule: rounded down to a multiple of the largest power of ten (10 ... 100000) below d.
    struct Case {
        double d, expected;
    } cases[] = {{347, 300}, {7, 7},       {0, 0},         {10, 10},         {11, 10},        {100, 100},
                 {101, 100}, {1001, 1000}, {99999, 90000}, {123456, 100000}, {250000, 200000}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundInterval(c.d), c.expected) << c.d;
}

TEST(OverlayIntervals, AutomaticGridSpacingFromHundredPixels) {
    struct Case {
        double metresPer100Pixels, expected;
    } cases[] = {{347, 300}, {7.9, 7}, {0.8, 0}, {2500, 2000}};
    for (const Case& c : cases) {
        TViewTransform t;
        ASSERT_TRUE(t.Set(100.0 / c.metresPer100Pixels, 0, 0, 0, 0));
        EXPECT_EQ(AutoInterval(t, 100), c.expected) << c.metresPer100Pixels;
    }
}

TEST(OverlayPaint, GridAutomaticSpacing) {
    {
        // 100 pixels cover 0.8 m: the automatic spacing is 0, too small to draw.
        TCanvas canvas;
        canvas.Paint(100 / 0.8, [](TOverlayPainter& o, QPainter&) { o.DrawGrid(0.0, 10.0); });
        EXPECT_EQ(canvas.InkCount(), 0);
    }
    // 100 pixels cover 347 m: lines every 300 m, x = 300 at pixel 10 + 300 * 100 / 347 = 96.
    TCanvas canvas;
    QPen before;
    canvas.Paint(100 / 347.0, [&](TOverlayPainter& o, QPainter& p) {
        p.setPen(QPen(Qt::red, 3));
        before = p.pen();
        o.DrawGrid(0.0, 10.0);
        EXPECT_EQ(p.pen(), before); // restored
    });
    int onLine = 0, between = 0;
    for (int y = 20; y < 280; ++y) {
        onLine += canvas.Ink(96, y) ? 1 : 0;
        between += canvas.Ink(150, y) ? 1 : 0;
    }
    EXPECT_GT(onLine, 60); // dotted
    // Between two vertical lines only the horizontal lines y = 300, 600 and 900 m cross.
    EXPECT_EQ(between, 3);
    // The horizontal line y = 300 m at pixel 290 - 86 = 204.
    int row = 0;
    for (int x = 40; x < 390; ++x)
        row += canvas.Ink(x, 204) ? 1 : 0;
    EXPECT_GT(row, 80);
}

TEST(OverlayPaint, ScaleBarLimits) {
    struct Case {
        double scale; // pixels per metre
        bool drawn;
    } cases[] = {{0.1, false}, // 50 m cover 5 pixels
                 {4.1, false}, // 50 m cover 205 pixels, more than half of 400
                 {2.0, true}}; // 100 pixels
    for (const Case& c : cases) {
        TCanvas canvas;
        canvas.Paint(c.scale, [](TOverlayPainter& o, QPainter&) { o.DrawScaleBar(50.0, 10.0); });
        EXPECT_EQ(canvas.InkCount() > 0, c.drawn) << c.scale;
        if (!c.drawn) continue;
        // Three boxes of 100 pixels from x = 50, rows H-50 .. H-45: black, outline, black.
        EXPECT_TRUE(canvas.Ink(60, H - 48));
        EXPECT_FALSE(canvas.Ink(200, H - 48));
        EXPECT_TRUE(canvas.Ink(150, H - 50)); // the outline's top edge
        EXPECT_TRUE(canvas.Ink(300, H - 48));
        EXPECT_FALSE(canvas.Ink(360, H - 48));
        // The label "50M" above the bar, from (50, H - 62).
        bool label = false;
        for (int y = H - 62; y < H - 50; ++y)
            for (int x = 50; x < 80; ++x)
                label = label || canvas.Ink(x, y);
        EXPECT_TRUE(label);
    }
}

TEST(OverlayPaint, CrossSectionGridSwitches) {
    struct Case {
        bool gridView;
        double stepX, stepY, scale;
        bool drawn;
    } cases[] = {
        {false, 1, 0.5, 20, false},      // a step below 1 switches it off
        {true, 1, 1, 20, false},         // the plan grid is on
        {false, 1, 1, 1, false},         // 1 m covers 1 pixel: below the pixel minimum
        {false, 1, 1, 1e-9, false},      // zoomed far out: skipped, not an endless loop
        {false, HUGE_VAL, 1, 20, false}, // a step that is not finite
        {false, 1, 1, 20, true},
    };
    for (const Case& c : cases) {
        TOverlaySettings s;
        s.GridView2XS = true;
        s.GridView = c.gridView;
        s.XSGridStepX = c.stepX;
        s.XSGridStepY = c.stepY;
        s.XSDivX = 1;
        s.XSDivY = 0;       // an empty setting: labels undivided
        s.XSDecimalsY = 12; // out of range: clamped
        TCanvas canvas;
        canvas.Paint(c.scale, [&](TOverlayPainter& o, QPainter&) { o.DrawXSGrid(s); });
        EXPECT_EQ(canvas.InkCount() > 0, c.drawn) << c.stepX << " " << c.stepY << " " << c.scale;
    }
}

// Grid labels stand right of their lines along the top edge and below them along the left edge;
// one that the view's edge would cut is left out. At 20 pixels per metre the line of 19 m lies
// at pixel 390, where "19" would run past the right edge at 400; the line of 0 m at pixel 290
// from the top would put its label past the bottom.
TEST(OverlayPaint, GridLabelsTheEdgeWouldCutAreLeftOut) {
    TOverlaySettings s;
    s.GridView2XS = true;
    s.XSGridStepX = 1;
    s.XSGridStepY = 1;
    s.XSDivX = 1;
    s.XSDivY = 1;
    TCanvas canvas;
    canvas.Paint(20.0, [&](TOverlayPainter& o, QPainter&) { o.DrawXSGrid(s); });
    int rightInk = 0, bottomInk = 0;
    for (int y = 0; y < 10; ++y) // above the grid line of 14 m at pixel row 10
        for (int x = W - 9; x < W; ++x)
            rightInk += canvas.Ink(x, y) ? 1 : 0;
    for (int y = H - 9; y < H; ++y)
        for (int x = 0; x < 9; ++x)
            bottomInk += canvas.Ink(x, y) ? 1 : 0;
    EXPECT_EQ(rightInk, 0);
    EXPECT_EQ(bottomInk, 0);
    // The labels that fit are drawn: "18" right of the line at pixel 370.
    int label18 = 0;
    for (int y = 2; y < 10; ++y)
        for (int x = 372; x < 388; ++x)
            label18 += canvas.Ink(x, y) ? 1 : 0;
    EXPECT_GT(label18, 0);
}

TEST(OverlayPaint, TextTwoIsShiftedInPixels) {
    // The same text as "TEXT" and as "TEXT2" with dx 2, dy -20: 2 pixels right and 20 up.
    TTmpEntity text, text2;
    text.Kind = "TEXT";
    text.TextValue = "12.345";
    text.AllocVertices(1);
    text.X[0] = 50;
    text.Y[0] = 50;
    text2 = text;
    text2.Kind = "TEXT2";
    text2.AllocVertices(2);
    text2.X = {50, 2};
    text2.Y = {50, -20};
    TCanvas a, b;
    a.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawTmpEntity(text); });
    b.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawTmpEntity(text2); });
    const QRect ra = a.InkBox(), rb = b.InkBox();
    ASSERT_FALSE(ra.isEmpty());
    EXPECT_EQ(rb.topLeft() - ra.topLeft(), QPoint(2, -20));
    EXPECT_EQ(rb.size(), ra.size());
    // "TEXT" has its top left corner at the pixel of its point: (10 + 100, 290 - 100).
    EXPECT_GE(ra.left(), 110);
    EXPECT_LE(ra.left(), 112);
    EXPECT_GE(ra.top(), 190);
    EXPECT_LE(ra.top(), 194);
}

TEST(OverlayPaint, PointSymbols) {
    const QPoint c(10 + 100, 290 - 100); // pixel of (50, 50) at 2 pixels per metre
    for (int code : {18, -1, 99}) {
        TCanvas canvas;
        canvas.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawPointSymbol(255, code, 10, 50, 50); });
        EXPECT_EQ(canvas.InkCount(), 1) << code;
        EXPECT_EQ(canvas.Image.pixel(c), qRgb(255, 0, 0)) << code;
    }
    {
        // Code 10 of size 9: a circle of radius 4.
        TCanvas canvas;
        canvas.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawPointSymbol(0, 10, 9, 50, 50); });
        for (QPoint p : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)})
            EXPECT_TRUE(canvas.Ink(c.x() + p.x(), c.y() + p.y())) << p.x() << "," << p.y();
        EXPECT_FALSE(canvas.Ink(c.x(), c.y()));
        const QRect box = canvas.InkBox();
        EXPECT_LE(box.width(), 10);
        EXPECT_LE(box.height(), 10);
    }
    // Every symbol stays within its box of size 12 (r = 6), with one pixel for the pen.
    for (int code = 0; code <= 17; ++code) {
        TCanvas canvas;
        canvas.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawPointSymbol(0, code, 12, 50, 50); });
        const QRect box = canvas.InkBox();
        ASSERT_FALSE(box.isEmpty()) << code;
        EXPECT_TRUE(QRect(c.x() - 7, c.y() - 7, 15, 15).contains(box)) << code;
        EXPECT_GE(box.width(), 10) << code;
    }
    // Filled and outlined circles differ at the centre.
    TCanvas filled;
    filled.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawPointSymbol(0, 14, 12, 50, 50); });
    EXPECT_TRUE(filled.Ink(c.x() + 2, c.y() + 2));
}

TEST(OverlayPaint, KindsOnlyPainted) {
    // At 2 pixels per metre with (0, 0) at pixel (10, 290): (20, 15) is pixel (50, 260).
    struct Case {
        const char* kind;
        std::vector<double> x, y;
        QRect expected; // the ink box, within a pixel
    } cases[] = {
        {"CIRCLE", {20, 5}, {15, 0}, QRect(40, 250, 21, 21)},     // radius 5 m = 10 pixels
        {"ARC", {20, 5, 0}, {15, 0, 90}, QRect(50, 250, 11, 11)}, // 0 to 90 degrees: upper right
        {"POLYLINE", {0, 20, 40}, {0, 15, 0}, QRect(10, 260, 81, 31)},
        {"SOLID", {20, 30, 30, 20}, {15, 15, 25, 25}, QRect(50, 240, 21, 21)},
        {"ELLIPSE", {10, 30, 20}, {15, 15, 20}, QRect(30, 250, 41, 21)}, // semi-axes 10 and 5 m
        {"ARRORWF", {0, 40, 10}, {15, 15, 20}, QRect(10, 255, 81, 11)},  // head 10 px wide, 20 long
    };
    for (const Case& c : cases) {
        TTmpEntity e;
        e.Kind = c.kind;
        e.AllocVertices(static_cast<int>(c.x.size()));
        e.X = c.x;
        e.Y = c.y;
        TCanvas canvas;
        canvas.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawTmpEntity(e); });
        const QRect box = canvas.InkBox();
        EXPECT_NEAR(box.left(), c.expected.left(), 1) << c.kind;
        EXPECT_NEAR(box.top(), c.expected.top(), 1) << c.kind;
        EXPECT_NEAR(box.right(), c.expected.right(), 1) << c.kind;
        EXPECT_NEAR(box.bottom(), c.expected.bottom(), 1) << c.kind;
        // Too few vertices for the kind: nothing, and no read past the arrays.
        e.AllocVertices(1);
        TCanvas empty;
        empty.Paint(2.0, [&](TOverlayPainter& o, QPainter&) { o.DrawTmpEntity(e); });
        EXPECT_EQ(empty.InkCount(), 0) << c.kind;
    }
}

TEST(OverlayAngles, Helpers) {
    struct Case {
        double dx, dy, angle;
    } cases[] = {{1, 0, 0},      {0, 1, Pi / 2},      {-1, 0, Pi},          {0, -1, 3 * Pi / 2},
                 {1, 1, Pi / 4}, {-1, 1, 3 * Pi / 4}, {-1, -1, 5 * Pi / 4}, {1, -1, 7 * Pi / 4},
                 {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(DirectionAngle(5, 5, 5 + c.dx, 5 + c.dy), c.angle, 1e-12);
    EXPECT_NEAR(AzmToMathAngle(0), Pi / 2, 1e-12);
    EXPECT_NEAR(AzmToMathAngle(Pi / 2), 0, 1e-12);
    EXPECT_NEAR(AzmToMathAngle(Pi), 3 * Pi / 2, 1e-12);
    EXPECT_NEAR(VertexAngle3D(1, 0, 0, 0, 0, 0, 0, 0, 1), Pi / 2, 1e-12);
    EXPECT_NEAR(VertexAngle3D(1, 0, 0, 0, 0, 0, -2, 0, 0), Pi, 1e-12);
    EXPECT_EQ(VertexAngle3D(0, 0, 0, 0, 0, 0, 1, 0, 0), 0.0);
}

} // namespace
