// Speed of painting a drawing window offscreen: 50,000 polyline vertices (every tenth segment an
// arc) and 1,000 texts, fitted into a 1280 x 800 view, with the grid, the scale bar and a few
// overlay symbols painted over them. Target: at most 30 ms a frame.

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

#include "OverlayPainter.h"
#include "platform/cad/CadImage.h"
#include "platform/cad/CadPainter.h"

using namespace platform::cad;

namespace {

constexpr int Width = 1280, Height = 800;

// 500 wavy polylines of 100 vertices across 1200 x 700 m, and 1000 labels of 10 m height.
std::unique_ptr<TsgCADImage> MakeDrawing() {
    auto image = std::make_unique<TsgCADImage>();
    TsgDXFLayer* lines = image->AddLayer("_SegLine", 0xFF0000);
    TsgDXFLayer* labels = image->AddLayer("_Seg", 0);
    const int style = image->AddStyle("Tahoma", "Tahoma");
    for (int k = 0; k < 500; ++k) {
        auto p = std::make_unique<TsgDXFPolyline>();
        p->Layer = lines;
        for (int i = 0; i < 100; ++i) {
            const double x = i * 12.0, y = k * 1.4 + 5.0 * std::sin(i * 0.3 + k);
            p->Vertices.push_back({{x, y, 0.0}, i % 10 == 0 ? 0.2 : 0.0});
        }
        image->Loads(image->AddEntity(std::move(p)));
    }
    for (int k = 0; k < 1000; ++k) {
        auto t = std::make_unique<TsgDXFText>();
        t->Layer = labels;
        t->Text = k % 2 ? "측점 " + std::to_string(k * 20) + ".000" : std::to_string(k * 20) + ".000";
        t->Point = {(k % 40) * 30.0, (k / 40) * 28.0, 0.0};
        t->Height = 10.0;
        t->Rotation = (k % 4) * -30.0;
        t->Style = image->Style(style);
        image->Loads(image->AddEntity(std::move(t)));
    }
    image->GetExtents();
    return image;
}

void BM_PaintDrawingWindow(benchmark::State& state) {
    const std::unique_ptr<TsgCADImage> image = MakeDrawing();
    TViewTransform transform;
    transform.Fit(image->Extents(), Width, Height, 10);
    QImage frame(Width, Height, QImage::Format_ARGB32_Premultiplied);
    TOverlaySettings settings;
    settings.GridView = true;
    settings.ScaleBarView = true;
    settings.ScaleLength = 0.0;
    std::vector<std::unique_ptr<TTmpEntity>> marks;
    for (int i = 0; i < 20; ++i) {
        auto e = std::make_unique<TTmpEntity>();
        e->Kind = "PT";
        e->TextValue = QString::number(i % 18);
        e->Size = 10;
        e->Color = 255;
        e->AllocVertices(1);
        e->X[0] = i * 50.0;
        e->Y[0] = 300.0;
        marks.push_back(std::move(e));
    }
    for (auto _ : state) {
        frame.fill(Qt::white);
        QPainter painter(&frame);
        TCadPainter(painter, transform).Paint(*image, frame.rect());
        TOverlayPainter(painter, transform, Width, Height).Paint(settings, marks);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["vertices"] = 50000;
    state.counters["texts"] = 1000;
}
BENCHMARK(BM_PaintDrawingWindow)->Unit(benchmark::kMillisecond);

} // namespace
