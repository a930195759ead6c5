// Painting the drawing's entities on an image: colours by layer or own, arcs of bulges, and text
// placement by justification and rotation. Pixel positions worked by hand from the transform
// px = 10 + 10 x, py = 290 - 10 y (10 pixels per drawing unit).

#include <QImage>
#include <cmath>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/cad/CadPainter.h"

using namespace platform::cad;

namespace {

constexpr int W = 400, H = 300;

struct TScene {
    TsgCADImage Image;
    TsgDXFLayer* Red = Image.AddLayer("_SegTrans", 255);
    int Style = Image.AddStyle("Tahoma", "Tahoma");
    QImage Picture{W, H, QImage::Format_RGB32};

    TsgDXFEntity* Add(std::unique_ptr<TsgDXFEntity> e) {
        TsgDXFEntity* added = Image.AddEntity(std::move(e));
        Image.Loads(added);
        return added;
    }
    void Paint() {
        Picture.fill(Qt::white);
        TViewTransform t;
        t.Set(10.0, 0, 0, 10, 290);
        QPainter painter(&Picture);
        TCadPainter(painter, t).Paint(Image, Picture.rect());
    }
    QRect InkBox() const {
        QRect box;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (Picture.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
        return box;
    }
    std::unique_ptr<TsgDXFText> Text(const char* value, int h, int v, double rotation = 0.0) {
        auto t = std::make_unique<TsgDXFText>();
        t->Layer = Image.FindLayer("0");
        t->Text = value;
        t->Height = 2.0; // 20 pixels of capital height
        t->HJustification = h;
        t->VJustification = v;
        t->Rotation = rotation;
        t->Point = t->Point1 = {20, 15, 0}; // pixel (210, 140)
        t->Style = Image.Style(Style);
        return t;
    }
};

TEST(CadPainter, ColoursByLayerOrOwn) {
    TScene s;
    auto onLayer = std::make_unique<TsgDXFLine>();
    onLayer->Layer = s.Red;
    onLayer->Point = {0, 0, 0};
    onLayer->Point1 = {10, 0, 0};
    s.Add(std::move(onLayer));
    auto own = std::make_unique<TsgDXFLine>();
    own->Layer = s.Image.FindLayer("0");
    own->Color = 0x00FF00;
    own->Point = {0, 5, 0};
    own->Point1 = {10, 5, 0};
    s.Add(std::move(own));
    s.Paint();
    EXPECT_EQ(s.Picture.pixel(60, 290), qRgb(255, 0, 0));
    EXPECT_EQ(s.Picture.pixel(60, 240), qRgb(0, 255, 0));
}

TEST(CadPainter, BulgeArcPassesItsMiddle) {
    // From (0, 10) to (20, 10) with bulge 1: a half circle of radius 10 about (10, 10),
    // counter-clockwise, so below the chord through (10, 0) at pixel (110, 290).
    TScene s;
    auto p = std::make_unique<TsgDXFPolyline>();
    p->Layer = s.Red;
    p->Vertices = {{{0, 10, 0}, 1.0}, {{20, 10, 0}, 0.0}};
    s.Add(std::move(p));
    s.Paint();
    const QRect box = s.InkBox();
    EXPECT_NEAR(box.bottom(), 290, 1);
    EXPECT_NEAR(box.top(), 190, 1);
    EXPECT_NEAR(box.left(), 10, 1);
    EXPECT_NEAR(box.right(), 210, 1);
    // Drawn as chords: the lowest point within a pixel of (110, 290).
    EXPECT_TRUE(s.Picture.pixel(110, 290) != qRgb(255, 255, 255) ||
                s.Picture.pixel(110, 289) != qRgb(255, 255, 255));
}

TEST(CadPainter, TextJustification) {
    struct Case {
        int h, v;
        double rotation;
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, 90}};
    std::vector<QRect> boxes;
    for (const Case& c : cases) {
        TScene s;
        s.Add(s.Text("EF", c.h, c.v, c.rotation));
        s.Paint();
        boxes.push_back(s.InkBox());
        ASSERT_FALSE(boxes.back().isEmpty());
    }
    const QRect& left = boxes[0];
    // Left baseline: the capitals stand on y = 140 from x = 210 upwards about 20 pixels.
    EXPECT_NEAR(left.left(), 210, 3);
    EXPECT_NEAR(left.bottom(), 139, 2);
    EXPECT_NEAR(left.height(), 20, 3);
    // Right: the text ends at the alignment point.
    EXPECT_NEAR(boxes[1].right(), 209, 3);
    EXPECT_NEAR(boxes[1].width(), left.width(), 1); // sub-pixel placement
    // Centre: the middle of the text at the point.
    EXPECT_NEAR(boxes[2].center().x(), 210, 3);
    // Top: the capitals hang from the point.
    EXPECT_NEAR(boxes[3].top(), 140, 2);
    // Rotated 90 degrees counter-clockwise: the text runs upwards from the point.
    EXPECT_GT(boxes[4].height(), boxes[4].width());
    EXPECT_NEAR(boxes[4].bottom(), 140, 3);
    EXPECT_NEAR(boxes[4].height(), left.width(), 2);
}

// A text's box (what the drawing's extents, and so a fit, count of it) holds all of it as it is
// painted: the station labels and IP names at the ends of a plan are not cut at the window edge.
TEST(CadPainter, APaintedTextStaysInItsBox) {
    struct Case {
        const char* Text;
        int h, v;
        double rotation;
    } cases[] = {{"574.237", 0, 0, 0},     {"0.000", 0, 0, -90},    {"BP", 0, 0, 0},   {"EP", 1, 0, 30},
                 {"IP12", 2, 0, 0},        {"0K+020.000", 0, 3, 0}, {"WMgy", 0, 0, 0}, {"1000.000[999.990]", 0, 0, 45},
                 {"기점 BP", 0, 0, 0}, {"종점", 2, 3, 120}};
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TScene s;
        auto text = s.Text(c.Text, c.h, c.v, c.rotation);
        text->Height = 1.0; // 10 pixels of capital height: the whole text within the picture
        const TFRect box = text->Box();
        s.Add(std::move(text));
        s.Paint();
        const QRect ink = s.InkBox();
        ASSERT_FALSE(ink.isEmpty());
        // The box in pixels (px = 10 + 10 x, py = 290 - 10 y), a pixel of antialiasing around it.
        const QRect pixels(QPoint(static_cast<int>(std::floor(10 + 10 * box.Left)) - 1,
                                  static_cast<int>(std::floor(290 - 10 * box.Top)) - 1),
                           QPoint(static_cast<int>(std::ceil(10 + 10 * box.Right)) + 1,
                                  static_cast<int>(std::ceil(290 - 10 * box.Bottom)) + 1));
        EXPECT_TRUE(pixels.contains(ink)) << "ink " << ink.left() << " " << ink.top() << " " << ink.right() << " "
                                          << ink.bottom() << ", box " << pixels.left() << " " << pixels.top() << " "
                                          << pixels.right() << " " << pixels.bottom();
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

TEST(CadPainter, TinyTextsAreSkipped) {
    TScene s;
    auto t = s.Text("EF", 0, 0);
    t->Height = 0.05; // half a pixel
    s.Add(std::move(t));
    s.Paint();
    EXPECT_TRUE(s.InkBox().isEmpty());
}

} // namespace
