// Shows a drawing window with a small plan (element polylines with arcs, station ticks and Korean
// labels, an IP polygon), the grid, the scale bar, the north arrow and every overlay symbol, and
// saves a picture of it. Run by scripts/drawing-screenshot, under Xvfb or offscreen.

#include <QApplication>
#include <QPixmap>
#include <cmath>
#include <cstdio>

#include "fmPaintBox.h"

namespace {

using TVertex = roadcore::TPolyVertex;

// A cross section stretched 2 times in height, with its own grid labelled in the section's values
// (offsets in metres, heights divided by the stretch with two decimals) and the overlay marks.
bool CrossSectionPicture(const char* path) {
    TfPaintBox box;
    box.Tag = 3;
    box.resize(700, 400);
    const double pieces[][4] = {{0, 0, -3.5, -0.07}, {-3.5, -0.07, -7.0, -0.14}, {-7.0, -0.14, -9.0, 0.86},
                                {0, 0, 3.5, -0.07},  {3.5, -0.07, 6.0, -0.12},   {6.0, -0.12, 9.0, -1.62}};
    const double stretch = 2.0;
    for (const auto& p : pieces) {
        box.AddDXFLine(255, 0, p[0], p[1] * stretch, 0, p[2], p[3] * stretch, 0, "_XSLOPE");
        box.AddTmpPoint(6, 0, p[2], p[3] * stretch, 8, "_XSLOPE2", "");
        const double slope = (p[3] - p[1]) / (p[2] - p[0]) * 100;
        box.AddTmpText2(QString::number(slope, 'f', 3) + "%", 2, (p[0] + p[2]) / 2,
                        (p[1] + p[3]) / 2 * stretch, -20, 0x800000, "_XSLOPE2", "");
    }
    box.AddTmpPoint(17, 255, 0, 0, 12, "_XSLOPE2", "");
    box.AddTmpText(QStringLiteral("EL. 102.345"), 255, 0.3, 1.2, "_XSLOPE2", "");
    box.GridView2XS = true;
    box.XSGridStepX = 1;
    box.XSGridStepY = 1;
    box.XSDivX = 1;
    box.XSDivY = stretch;
    box.XSDecimalsX = 0;
    box.XSDecimalsY = 2;
    box.show();
    QApplication::processEvents();
    box.ZoomExtents();
    QApplication::processEvents();
    return box.grab().save(QString::fromLocal8Bit(path));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <plan picture.png> [<cross-section picture.png>]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    TfPaintBox box;
    box.Tag = 1;
    box.resize(900, 600);
    box.setWindowTitle(QStringLiteral("평면"));

    // A straight, a curve of radius 200 m turning left, and a straight again (bulge = tan(theta/4)).
    const double theta = 0.6, r = 200.0;
    const double ex = 300 + r * std::sin(theta), ey = r * (1 - std::cos(theta));
    box.AddDXFPolyline(std::vector<TVertex>{{0, 0, 0, 0}, {300, 0, 0, 0}}, 0xFF0000, 0, "_SegLine", false);
    box.AddDXFPolyline(std::vector<TVertex>{{300, 0, 0, std::tan(theta / 4)}, {ex, ey, 0, 0}}, 0x8000, 0,
                       "_SegCircle", false);
    box.AddDXFPolyline(
        std::vector<TVertex>{{ex, ey, 0, 0}, {ex + 250 * std::cos(theta), ey + 250 * std::sin(theta), 0, 0}},
        255, 0, "_SegTrans", false);
    const double stations[][4] = {{0, 0, 0, 0}, {300, 0, 0, 300}, {ex, ey, theta, 300 + r * theta}};
    for (const auto& s : stations) {
        const double nx = -std::sin(s[2]), ny = std::cos(s[2]); // left normal
        box.AddDXFLine(0, 0, s[0] + 5 * nx, s[1] + 5 * ny, 0, s[0] - 5 * nx, s[1] - 5 * ny, 0, "_Seg");
        box.AddDXFText(QStringLiteral("측점 %1").arg(s[3], 0, 'f', 3), 0, s[0] - 5 * nx, s[1] - 5 * ny, 0,
                       8.0, s[2] * 180 / 3.141592653589793 - 90, 0, "Tahoma", 0, 0, "_Seg");
    }
    box.AddDXFPolyline(std::vector<TVertex>{{0, 0, 0, 0},
                                            {330, 0, 0, 0},
                                            {ex + 250 * std::cos(theta), ey + 250 * std::sin(theta), 0, 0}},
                       15780518, 0, "_IP", false);
    box.AddDXFText(QStringLiteral("IP1"), 1, 330, 8, 0, 10.0, 0, 0, "Tahoma", 15780518, 0, "_IP");
    box.AddDXFText(QStringLiteral("BP"), 0, 0, -20, 0, 10.0, 0, 0, "Tahoma", 0x0080FF, 0, "");

    // The eighteen point symbols along a row, with their codes.
    for (int code = 0; code < 18; ++code) {
        const double x = 20 + code * 30.0, y = 120;
        box.AddTmpPoint(code, code % 2 ? 255 : 0xC00000, x, y, 12, "_CALC", "");
        box.AddTmpText2(QString::number(code), -4, x, y, 10, 0, "_CALC", "");
    }
    box.AddTmpLine(255, 0, 300, 0, 330, 0, "_CALC", "");
    box.AddTmpText(QStringLiteral("M"), 0, 330, 0, "_CALC", "");

    box.SetGridView(true);
    box.SetScaleBarView(true);
    box.SetScaleLength(0);
    box.show();
    box.SetNorthView(true);
    QApplication::processEvents();
    box.ZoomExtents();
    QApplication::processEvents();
    const QPixmap picture = box.grab();
    if (!picture.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc == 3 && !CrossSectionPicture(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
