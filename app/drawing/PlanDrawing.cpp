// The plan drawing: the road's elements as polylines coloured by kind with station ticks and
// labels at the element boundaries, the pavement edges, and the IP polygons of the IP grids.
// Each drawing deletes the entities of its own layers and adds them anew; exceptions end it
// without a message (the commands around it carry the guards).

#include "PlanDrawing.h"

#include <QProgressBar>
#include <algorithm>
#include <cmath>

#include "DisplayDecimals.h"
#include "Fm1.h"
#include "LongWork.h"
#include "fmPaintBox.h"
#include "geocalc/geocalc.h"
#include "platform/cad/CadColor.h"
#include "platform/cad/CadImage.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"

namespace plandrawing {

TPlanSettings ParsePlanSettings(const QString& gap, const QString& decimals, const QString& textHeight) {
    TPlanSettings s;
    const double g = StrToFloatLenient(gap);
    s.Gap = std::isfinite(g) && g > 0.0 ? std::max(g, MinDrawingGap) : 1.0;
    s.Decimals = DisplayDecimals(decimals);
    s.TextHeight = StrToFloatLenient(textHeight);
    return s;
}

double DrawingStep(double gap, double length, double totalLength) {
    double step = gap;
    if (std::isfinite(length) && length > 0.0) step = std::max(step, length / MaxPointsPerElement);
    if (std::isfinite(totalLength) && totalLength > 0.0) step = std::max(step, totalLength / MaxDrawnPoints);
    return step;
}

std::vector<double> PlanDrawingSteps(const roadcore::TRoad& road, double gap) {
    const int n = std::min<int>(road.nH, static_cast<int>(road.HSeg.size()));
    auto length = [&](int j) { return std::fabs(road.HSeg[j]->StaE - road.HSeg[j]->StaS); };
    double total = 0.0;
    for (int j = 0; j < n; ++j)
        total += length(j);
    std::vector<double> steps(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        steps[j] = DrawingStep(gap, length(j), total);
    return steps;
}

QString LayerOfKind(roadcore::THKind kind) {
    switch (kind) {
    case roadcore::THKind::Line:
    case roadcore::THKind::LineCS:
        return LayerSegLine;
    case roadcore::THKind::Circle:
    case roadcore::THKind::CircleCS:
        return LayerSegCircle;
    default:
        return LayerSegTrans;
    }
}

int ColorOfKind(roadcore::THKind kind) {
    switch (kind) {
    case roadcore::THKind::Line:
    case roadcore::THKind::LineCS:
        return ColorLine;
    case roadcore::THKind::Circle:
    case roadcore::THKind::CircleCS:
        return ColorCircle;
    default:
        return ColorTrans;
    }
}

void TPlanRunCutter::Add(const roadcore::TStaPnt& p) {
    // A run of a single vertex is not cut: it carries on into the next element's run.
    if (Run.Vertices.size() > 1 && p.SegIndex != PrevIndex) {
        Run.SegKind = PrevKind;
        Done(Run);
        Run.SegKind = roadcore::THKind::None;
        Run.Vertices.clear();
    }
    Run.Vertices.push_back({p.PtE, p.PtN, 0.0, 0.0});
    PrevIndex = p.SegIndex;
    PrevKind = static_cast<roadcore::THKind>(p.SegKind);
}

void TPlanRunCutter::Finish() {
    if (Run.Vertices.size() > 1) {
        Run.SegKind = PrevKind;
        Done(Run);
    }
    Run = TPlanRun();
    PrevIndex = -1;
    PrevKind = roadcore::THKind::None;
}

namespace {
// The dynamic property of the IP grid that holds the laid rows.
constexpr const char* LaidRowsProperty = "LaidIPRows";
} // namespace

std::vector<QStringList> IPPolygonRows(const platform::TAdvStringGrid& grid, bool throughEP) {
    std::vector<QStringList> rows;
    for (int i = 1; i < grid.RowCount(); ++i) {
        const QStringList row{grid.Cells(0, i), grid.Cells(1, i), grid.Cells(2, i)};
        if (std::any_of(row.begin(), row.end(),
                        [](const QString& cell) { return platform::CellEmpty(cell, platform::TBlanks::Two); }))
            break;
        rows.push_back(row);
        if (throughEP && row[0].compare(QLatin1String("EP"), Qt::CaseInsensitive) == 0) break;
    }
    return rows;
}

void KeepLaidIPRows(platform::TAdvStringGrid& ipGrid, const std::optional<std::vector<QStringList>>& rows) {
    if (!rows) {
        ipGrid.setProperty(LaidRowsProperty, QVariant());
        return;
    }
    QVariantList list;
    for (const QStringList& row : *rows)
        list << QVariant(row);
    ipGrid.setProperty(LaidRowsProperty, list);
}

std::optional<std::vector<QStringList>> LaidIPRows(const platform::TAdvStringGrid& ipGrid) {
    const QVariant kept = ipGrid.property(LaidRowsProperty);
    if (!kept.isValid()) return std::nullopt;
    std::vector<QStringList> rows;
    for (const QVariant& row : kept.toList())
        rows.push_back(row.toStringList());
    return rows;
}

} // namespace plandrawing

using namespace plandrawing;

namespace {

// The status-bar panel 3 (the progress panel) shows the text over its bar.
void SetPlanStatus(TF1& form, const QString& text) {
    QProgressBar* bar = form.AdvOfficeStatusBar1->Progress();
    if (!bar) return;
    bar->setFormat(text);
    bar->setTextVisible(!text.isEmpty());
}

TPlanSettings ReadPlanSettings(const TF1& form) {
    return ParsePlanSettings(form.ReadDisplayKey("GAP", "1"), form.ReadDisplayKey("FP_rod", "3"),
                             form.ReadDisplayKey("TH_rod", "5"));
}

// The box a left-aligned text at (x, y) would take.
platform::cad::TFRect TextBox(const QString& text, double x, double y, double height, double rotation) {
    platform::cad::TsgDXFText t;
    t.Text = text.toStdString();
    t.Point = {x, y, 0.0};
    t.Height = height;
    t.Rotation = rotation;
    return t.Box();
}

bool OverlapsAny(const platform::cad::TFRect& box, const std::vector<platform::cad::TFRect>& others) {
    for (const platform::cad::TFRect& o : others)
        if (!box.Empty && !o.Empty && box.Left < o.Right && o.Left < box.Right && box.Bottom < o.Top &&
            o.Bottom < box.Top)
            return true;
    return false;
}

// Boxes of the names at the ends of the IP polygon (BP and EP): the first and last texts of
// its layer. They stand where the first and last station ticks do, and a label drawn over them
// would leave neither readable. A label is moved off them by at most MaxLabelMoves text heights
// (names longer than that are drawn over).
std::vector<platform::cad::TFRect> EndNameBoxes(TfPaintBox& view) {
    std::vector<platform::cad::TFRect> boxes;
    const platform::cad::TsgCADImage* image = view.GetCADImage();
    if (!image) return boxes;
    const std::string layer = LayerIP.toStdString();
    const platform::cad::TsgDXFEntity *first = nullptr, *last = nullptr;
    for (int i = 0; i < image->Count(); ++i) {
        const platform::cad::TsgDXFEntity* entity = image->Entity(i);
        if (entity->Kind() != platform::cad::TEntityKind::Text || entity->LayerName() != layer) continue;
        if (!first) first = entity;
        last = entity;
    }
    if (first) boxes.push_back(first->Box());
    if (last && last != first) boxes.push_back(last->Box());
    return boxes;
}

// Most 0.00001 m nudges the ticks take, over the whole drawing, to find a computable point at an
// element end.
constexpr int MaxTickNudges = 100;
constexpr int MaxLabelMoves = 64;
constexpr double TickNudge = 0.00001;
// m: a gap in the stationing wider than this gets a break label "start[previous end]".
constexpr double StationBreak = 0.01;

} // namespace

void TF1::DrawPlanView() {
    if (ViewsCreated == 0 || !PlanView) return;
    // The elements go with the edges' layer; the edges the road holds are drawn again, so that
    // no apply of the alignment leaves the plan, or a DXF of it, without them.
    const bool fit = DrawPlanElements();
    DrawXSlopeEdgeLines();
    if (fit) PlanView->ZoomExtents();
}

bool TF1::DrawPlanElements() {
    try {
        for (const QString& layer : {LayerSeg, LayerSegLine, LayerSegCircle, LayerSegTrans, LayerXSlope})
            PlanView->DeleteDXFEntitiesOfLayer(layer);
        if (!Road || Road->nH == 0) return false;
        const TPlanSettings settings = ReadPlanSettings(*this);
        Road->CalcStaList();
        // The points go straight into the elements' polylines, each made once at its size: a
        // list of all of them (megabytes for a long road at a fine step) would be new memory to
        // fill and copy at every first drawing.
        struct TElementLine {
            roadcore::THKind Kind;
            std::vector<platform::cad::TsgDXFVertex> Vertices;
        };
        std::vector<TElementLine> lines;
        TPlanRunCutter cutter([&](TPlanRun& run) {
            std::vector<platform::cad::TsgDXFVertex> vertices;
            vertices.reserve(run.Vertices.size());
            for (const roadcore::TPolyVertex& v : run.Vertices)
                vertices.push_back({{v.Vx, v.Vy, 0.0}, 0.0});
            lines.push_back({run.SegKind, std::move(vertices)});
        });
        // The progress: the points half of the drawing, the ticks and labels the other half.
        const int elements = Road->nH;
        long long points = 0;
        const int count = Road->GetVtxH(PlanDrawingSteps(*Road, settings.Gap), [&](const roadcore::TStaPnt& p) {
            cutter.Add(p);
            if (++points % roadcore::ReadProgressEvery == 0) TLongWork::Step(std::max(p.SegIndex, 0), 2LL * elements);
        });
        cutter.Finish();
        Road->ClearTmpStaPnt();
        if (count < 2) return false;

        for (TElementLine& line : lines)
            PlanView->AddDXFPolyline(std::move(line.Vertices), ColorOfKind(line.Kind), 0,
                                     LayerOfKind(line.Kind));

        SetPlanStatus(*this, QString());
        const QString format = NumFormats[static_cast<std::size_t>(settings.Decimals)];
        int nudges = 0;
        auto failed = [&](double s) {
            SetPlanStatus(*this, QStringLiteral("[") + FormatFloat(QStringLiteral("0.000"), s) +
                                     QStringLiteral("] 선형 계산 이상!"));
        };
        const std::vector<platform::cad::TFRect> endNames = EndNameBoxes(*PlanView);
        // The plan is flat: ticks and labels stand at z 0 with the centre line and the IP polygon,
        // not at the profile's elevation, where a 3-D view would show them above the line.
        auto tick = [&](double e, double n, double dir, const QString& label, int color) {
            const double e1 = e + TickHalfLength * std::sin(dir), n1 = n + TickHalfLength * std::cos(dir);
            const double e2 = e - TickHalfLength * std::sin(dir), n2 = n - TickHalfLength * std::cos(dir);
            PlanView->AddDXFLine(0, 0, e1, n1, 0.0, e2, n2, 0.0, LayerSeg);
            const double rotation = RADToDEG(AZMToMD(dir));
            // A label over an end name moves out along its tick, a text height at a time, until
            // both can be read; the end stations are the labels users want most.
            double x = e1, y = n1;
            for (int k = 1; k <= MaxLabelMoves &&
                            OverlapsAny(TextBox(label, x, y, settings.TextHeight, rotation), endNames);
                 ++k) {
                x = e1 + k * settings.TextHeight * std::sin(dir);
                y = n1 + k * settings.TextHeight * std::cos(dir);
            }
            PlanView->AddDXFText(label, 0, x, y, 0.0, settings.TextHeight, rotation, 0, QStringLiteral("Tahoma"),
                                 color, 0, LayerSeg);
        };
        for (int l = 0; l < Road->nH; ++l) {
            if (l % roadcore::ReadProgressEvery == 0) TLongWork::Step(elements + l, 2LL * elements);
            roadcore::THSegment* seg = Road->HSeg[static_cast<std::size_t>(l)];
            double s = seg->StaS, e = 0, n = 0, dir = 0;
            while (seg->CalcStaCoord(s, e, n, dir) != 1) {
                s += TickNudge;
                if (++nudges > MaxTickNudges) {
                    failed(s);
                    return false;
                }
            }
            QString label = FormatFloat(format, seg->StaS);
            int color = 0;
            if (l >= 1) {
                const double prevEnd = Road->HSeg[static_cast<std::size_t>(l - 1)]->StaE;
                if (prevEnd + StationBreak < seg->StaS) {
                    label += QStringLiteral("[") + FormatFloat(format, prevEnd) + QStringLiteral("]");
                    color = 255;
                }
            }
            tick(e, n, dir, label, color);
        }
        roadcore::THSegment* last = Road->HSeg.back();
        double s = last->StaE, e = 0, n = 0, dir = 0;
        int tries = 0;
        while (last->CalcStaCoord(s, e, n, dir) != 1) {
            s -= TickNudge;
            if (++tries > MaxTickNudges) {
                failed(s);
                return false;
            }
        }
        tick(e, n, dir, FormatFloat(format, last->StaE), 0);
        return true;
    } catch (const std::exception& error) {
        ReportDrawingFailure(PlanView, {LayerSeg, LayerSegLine, LayerSegCircle, LayerSegTrans},
                             QStringLiteral("평면 선형"), error);
    }
    return false;
}

void TF1::DrawXSlopeEdges() {
    if (ViewsCreated == 0 || !PlanView) return;
    if (DrawXSlopeEdgeLines()) PlanView->ZoomExtents();
}

bool TF1::DrawXSlopeEdgeLines() {
    if (ViewsCreated == 0 || !PlanView) return false;
    try {
        PlanView->DeleteDXFEntitiesOfLayer(LayerXSlope);
        if (!Road || Road->nXL + Road->nXR == 0 || Road->nH == 0) return false;
        // The range of the left sections; with none on the left, that of the right ones.
        const std::vector<roadcore::CXSlopeSeg*>& sections = Road->nXL > 0 ? Road->XSlopeL : Road->XSlopeR;
        const double from = sections.front()->Sta, to = sections.back()->Sta;
        // A metre apart, or wider where the range would have more points than a drawing shows.
        Road->GetVtxH(DrawingStep(1.0, 0.0, to - from), from, to);
        const std::vector<roadcore::TStaPnt> points(Road->TmpStaPnt.begin(), Road->TmpStaPnt.end());
        Road->ClearTmpStaPnt();
        constexpr double EndNudge = 0.0001; // keeps the end stations inside the section range
        for (const bool left : {true, false}) {
            std::vector<roadcore::TPolyVertex> edge;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const roadcore::TStaPnt& p = points[i];
                double s = p.PtSta;
                if (i == 0) s += EndNudge;
                if (i + 1 == points.size()) s -= EndNudge;
                const double w = Road->CalcXSlopeDist(s, left, -1);
                if (w == roadcore::NoValue) {
                    edge.push_back({p.PtE, p.PtN, 0.0, 0.0});
                } else {
                    const double side = left ? -std::fabs(w) : w;
                    edge.push_back(
                        {p.PtE + std::sin(p.PtDir) * side, p.PtN + std::cos(p.PtDir) * side, 0.0, 0.0});
                }
            }
            if (edge.size() > 1) PlanView->AddDXFPolyline(edge, left ? 0 : 255, 0, LayerXSlope, false);
        }
        return true;
    } catch (const std::exception& error) {
        ReportDrawingFailure(PlanView, {LayerXSlope}, QStringLiteral("포장 끝선"), error);
    }
    return false;
}

void TF1::DrawIPPolygon() {
    if (ViewsCreated == 0 || !PlanView) return;
    // A cell that is no number stops the drawing while the grid is read: the polygon drawn
    // before stays as it was.
    bool replacing = false;
    try {
        const TPlanSettings settings = ReadPlanSettings(*this);
        struct TNamedVertices {
            QStringList Names;
            std::vector<roadcore::TPolyVertex> Vertices;
        };
        auto collect = [&](const std::vector<QStringList>& rows) {
            TNamedVertices v;
            for (const QStringList& row : rows) {
                v.Names << row[0];
                v.Vertices.push_back({StrToFloat(row[2]), StrToFloat(row[1]), 0.0, 0.0});
            }
            return v;
        };
        // The polygon of the table that was laid, not of one that a refused apply left typed.
        const TNamedVertices ips = collect(LaidIPRows(*HIPGrid).value_or(IPPolygonRows(*HIPGrid)));
        TNamedVertices refs;
        if (ips.Vertices.size() >= 2) refs = collect(IPPolygonRows(*ArcGrid, false));
        replacing = true;
        PlanView->DeleteDXFEntitiesOfLayer(LayerIP);
        PlanView->DeleteDXFEntitiesOfLayer(LayerIPArc);
        const int refColor = static_cast<int>(platform::cad::clBtnFace);
        if (ips.Vertices.size() > 1) PlanView->AddDXFPolyline(ips.Vertices, ColorIP, 0, LayerIP, false);
        if (refs.Vertices.size() > 1) PlanView->AddDXFPolyline(refs.Vertices, refColor, 0, LayerIPArc, false);
        auto names = [&](const TNamedVertices& v, int color, const QString& layer) {
            for (std::size_t i = 0; i < v.Vertices.size(); ++i)
                PlanView->AddDXFText(v.Names[static_cast<int>(i)], 0, v.Vertices[i].Vx, v.Vertices[i].Vy, 0.0,
                                     settings.TextHeight, 0.0, 0, QStringLiteral("Tahoma"), color, 0, layer);
        };
        names(ips, ColorIP, LayerIP);
        names(refs, refColor, LayerIPArc);
    } catch (const std::exception& error) {
        ReportDrawingFailure(replacing ? PlanView : nullptr, {LayerIP, LayerIPArc}, QStringLiteral("IP"),
                             error);
    }
}

void TF1::ReportDrawingFailure(TfPaintBox* view, std::initializer_list<QString> layers,
                               const QString& drawing, const std::exception& error) {
    if (view)
        for (const QString& layer : layers)
            view->DeleteDXFEntitiesOfLayer(layer);
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString why = own ? own->Message() : QString::fromUtf8(error.what());
    const QString text = drawing + QStringLiteral(" 도면을 그리지 못했습니다.\n") + why;
    MessageBoxA(nullptr, text.toUtf8().constData(), "주의",
                MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_TASKMODAL);
}
