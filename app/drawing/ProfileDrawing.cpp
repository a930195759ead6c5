// The profile drawing: the road's grade lines and vertical curves as polylines with station ticks
// and labels at the element boundaries and curve middles, and the polygon of the VIP grid with
// the VIP names. Each drawing deletes the entities of its own layers and adds them anew;
// exceptions end it without a message (the commands around it carry the guards).

#include "ProfileDrawing.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/cad/CadImage.h"
#include "platform/cad/DrawingNavigator.h"
#include "platform/cad/ViewTransform.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"

namespace profiledrawing {

TProfileSettings ParseProfileSettings(const QString& gap, const QString& decimals,
                                      const QString& textHeight) {
    return plandrawing::ParsePlanSettings(gap, decimals, textHeight);
}

double LabelHeightAsPlan(double textHeight, double planScale, double profileScale) {
    if (!std::isfinite(planScale) || !std::isfinite(profileScale) || planScale <= 0.0 || profileScale <= 0.0)
        return textHeight;
    return textHeight * std::max(1.0, planScale / profileScale);
}

std::vector<TProfileRun> SplitProfileRuns(const std::vector<roadcore::TPolyVertex>& points) {
    std::vector<TProfileRun> runs;
    std::vector<roadcore::TPolyVertex> run;
    int prevIndex = 0, prevCode = 0;
    auto flush = [&] {
        runs.push_back({prevCode, run});
        const roadcore::TPolyVertex last = run.back();
        run.assign(1, last);
    };
    const std::size_t n = points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const roadcore::TPolyVertex& p = points[k];
        int code = static_cast<int>(p.Vw);
        if (code > 10000) code -= 10000;
        const int index = static_cast<int>(p.Vz);
        if (run.size() > 1 && (index != prevIndex || k + 1 == n)) flush();
        run.push_back({p.Vx, p.Vy, 0.0, 0.0});
        prevIndex = index;
        prevCode = code;
    }
    if (run.size() > 1) runs.push_back({prevCode, run});
    return runs;
}

std::vector<TProfileTick> ProfileTicks(roadcore::TRoad& road) {
    // m past a curve's start: the element type is asked just inside the element, where no
    // neighbour's end can answer.
    constexpr double InsideStart = 0.001;
    std::vector<TProfileTick> ticks;
    for (int j = 0; j < road.nV; ++j) {
        const roadcore::TVSegment* v = road.VSeg[static_cast<std::size_t>(j)];
        ticks.push_back({v->StaStart, v->ElevStart, 0});
        if (road.GetVSegType(v->StaStart + InsideStart) == 1) {
            const double mid = v->StaStart + (v->StaEnd - v->StaStart) * 0.5;
            const double h = road.CalcElev(mid);
            if (h != roadcore::NoValue) ticks.push_back({mid, h, ColorCurveMid});
        }
        if (j == road.nV - 1) ticks.push_back({v->StaEnd, v->ElevEnd, 0});
    }
    return ticks;
}

} // namespace profiledrawing

using namespace profiledrawing;

namespace {

TProfileSettings ReadProfileSettings(const TF1& form) {
    return ParseProfileSettings(form.ReadDisplayKey("GAP", "1"), form.ReadDisplayKey("FP_ele", "3"),
                                form.ReadDisplayKey("TH_ele", "5"));
}

// Pixels per drawing unit of a view fitted to box; 0 when either is empty.
double FittedScale(const TfPaintBox* view, const platform::cad::TFRect& box) {
    if (!view || !view->Navigator || box.Empty) return 0.0;
    platform::cad::TViewTransform fit;
    return fit.Fit(box, view->Navigator->width(), view->Navigator->height(), 0) ? fit.Scale() : 0.0;
}

// The height of the profile's texts for a profile spanning box: shown as large as the plan's
// labels (LabelHeightAsPlan), the station labels and the VIP names alike.
double ProfileTextHeight(const TProfileSettings& settings, const platform::cad::TFRect& box) {
    const platform::cad::TsgCADImage* plan = PlanView ? PlanView->GetCADImage() : nullptr;
    return LabelHeightAsPlan(settings.TextHeight, plan ? FittedScale(PlanView, plan->Extents()) : 0.0,
                             FittedScale(ProfileView, box));
}

} // namespace

void TF1::DrawProfileView() {
    if (ViewsCreated == 0 || !ProfileView) return;
    try {
        for (const QString& layer : {LayerVLine, LayerVCurve, LayerVSeg})
            ProfileView->DeleteDXFEntitiesOfLayer(layer);
        if (!Road || Road->nV == 0) return;
        const TProfileSettings settings = ReadProfileSettings(*this);
        // Only the vertical curves are walked at the step; grade lines give their ends.
        double longest = 0.0, curved = 0.0;
        for (int j = 0; j < Road->nV; ++j) {
            const roadcore::TVSegment* v = Road->VSeg[static_cast<std::size_t>(j)];
            if (strcasecmp(v->TypeName, "Line") == 0) continue;
            longest = std::max(longest, v->StaEnd - v->StaStart);
            curved += std::fabs(v->StaEnd - v->StaStart);
        }
        Road->GetVtxV(plandrawing::DrawingStep(settings.Gap, longest, curved));
        const std::vector<roadcore::TPolyVertex> points(Road->TmpPolyVtx.begin(), Road->TmpPolyVtx.end());
        Road->ClearTmpPolyVtx();
        if (points.size() < 2) return;

        for (const TProfileRun& run : SplitProfileRuns(points)) {
            if (run.Code == 0)
                ProfileView->AddDXFPolyline(run.Vertices, ColorVLine, 0, LayerVLine, false);
            else if (run.Code == 1)
                ProfileView->AddDXFPolyline(run.Vertices, ColorVCurve, 0, LayerVCurve, false);
        }

        const QString format = NumFormats[static_cast<std::size_t>(settings.Decimals)];
        platform::cad::TFRect profileBox;
        for (const roadcore::TPolyVertex& p : points)
            profileBox.Add(p.Vx, p.Vy);
        const double labelHeight = ProfileTextHeight(settings, profileBox);
        for (const TProfileTick& t : ProfileTicks(*Road)) {
            ProfileView->AddDXFLine(0, 0, t.Sta, t.Elev + TickHalfLength, 0.0, t.Sta, t.Elev - TickHalfLength,
                                    0.0, LayerVSeg);
            ProfileView->AddDXFText(FormatFloat(format, t.Sta), 0, t.Sta, t.Elev - TickHalfLength, 0.0,
                                    labelHeight, LabelRotation, 0, QStringLiteral("Tahoma"), t.LabelColor, 0,
                                    LayerVSeg);
        }
        ProfileView->ZoomExtents();
    } catch (const std::exception& error) {
        ReportDrawingFailure(ProfileView, {LayerVLine, LayerVCurve, LayerVSeg}, QStringLiteral("종단 선형"),
                             error);
    }
}

void TF1::DrawVIPPolygon() {
    if (ViewsCreated == 0 || !ProfileView) return;
    // A cell that is no number stops the drawing while the grid is read: the polygon drawn
    // before stays as it was.
    bool replacing = false;
    try {
        const TProfileSettings settings = ReadProfileSettings(*this);
        QStringList names;
        std::vector<roadcore::TPolyVertex> vertices;
        for (int i = 1; i < VGrid->RowCount(); ++i) {
            if (platform::CellEmpty(VGrid->Cells(0, i), platform::TBlanks::Two) ||
                platform::CellEmpty(VGrid->Cells(1, i), platform::TBlanks::Two) ||
                platform::CellEmpty(VGrid->Cells(2, i), platform::TBlanks::Two))
                break;
            names << VGrid->Cells(0, i);
            vertices.push_back({StrToFloat(VGrid->Cells(1, i)), StrToFloat(VGrid->Cells(2, i)), 0.0, 0.0});
        }
        if (vertices.size() < 2) return;
        replacing = true;
        ProfileView->DeleteDXFEntitiesOfLayer(LayerVIP);
        ProfileView->AddDXFPolyline(vertices, ColorVIP, 0, LayerVIP, false);
        // The polygon spans the profile's stations: its names come out as high as the labels.
        platform::cad::TFRect box;
        for (const roadcore::TPolyVertex& v : vertices)
            box.Add(v.Vx, v.Vy);
        const double nameHeight = ProfileTextHeight(settings, box);
        for (std::size_t i = 0; i < vertices.size(); ++i)
            ProfileView->AddDXFText(names[static_cast<int>(i)], 0, vertices[i].Vx, vertices[i].Vy, 0.0,
                                    nameHeight, 0.0, 0, QStringLiteral("Tahoma"), ColorVIP, 0, LayerVIP);
    } catch (const std::exception& error) {
        ReportDrawingFailure(replacing ? ProfileView : nullptr, {LayerVIP}, QStringLiteral("VIP"), error);
    }
}
