// The cross-section drawing: the pieces of both sides of the road at one station as red lines,
// with the centre mark, the centre-line elevation, the slope of each piece and a mark at its
// outer end as overlays. Each call replaces the previous section; exceptions end it without a
// message (the commands around it carry the guards).

#include "XSectionDrawing.h"

#include <QFontMetrics>
#include <algorithm>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"

namespace xsdrawing {

void MapXSPoint(double& vx, double& vy, double shiftX, double shiftY, double originX, double originZ,
                double scaleX, double scaleY, double x, double z) {
    vx = (x - originX) * scaleX + shiftX;
    vy = (z - originZ) * scaleY + shiftY;
}

std::vector<roadcore::DP4> SectionPieces(const roadcore::CXSlopeSeg& section) {
    std::vector<roadcore::DP4> pieces;
    double xs = 0.0, zs = 0.0;
    for (int k = 0; k < section.Count; ++k) {
        const double xe = xs + section.Width[k];
        const double ze = zs + section.Width[k] * section.SlopePct[k] * 0.01 + section.Step[k];
        pieces.push_back({xs, zs, xe, ze, 0.0});
        xs = xe;
        zs = ze;
    }
    return pieces;
}

std::vector<TXSPiece> SidePieces(roadcore::TRoad& road, double station, bool left, double scaleY) {
    std::vector<TXSPiece> out;
    int i = -1, iNext = -1;
    if (!road.GetXSlopeIdx(station, i, iNext, left)) return out;
    const std::vector<roadcore::CXSlopeSeg*>& sections = left ? road.XSlopeL : road.XSlopeR;
    const double side = left ? -1.0 : 1.0;
    auto piece = [&](double xs, double zs, double xe, double ze, const QString& slope) {
        TXSPiece p;
        MapXSPoint(p.X1, p.Y1, 0.0, 0.0, 0.0, 0.0, 1.0, scaleY, xs, zs);
        MapXSPoint(p.X2, p.Y2, 0.0, 0.0, 0.0, 0.0, 1.0, scaleY, xe, ze);
        p.X1 *= side;
        p.X2 *= side;
        p.Slope = slope;
        out.push_back(p);
    };
    const roadcore::CXSlopeSeg& s = *sections[static_cast<std::size_t>(i)];
    const std::vector<roadcore::DP4> a = SectionPieces(s);
    if (iNext < 0) {
        for (std::size_t k = 0; k < a.size(); ++k)
            piece(a[k].DpSta, a[k].DpElev, a[k].DpLen, a[k].DpAux1, FloatToStr(s.SlopePct[k]));
        return out;
    }
    const roadcore::CXSlopeSeg& n = *sections[static_cast<std::size_t>(iNext)];
    const std::vector<roadcore::DP4> b = SectionPieces(n);
    // GetXSlopeIdx gives iNext only for s.Sta < station < n.Sta: the divisor is above 0.
    const double t = (station - s.Sta) / (n.Sta - s.Sta);
    auto lerp = [t](double u, double v) { return u + (v - u) * t; };
    // A section read from a file may have fewer pieces than the one before: only pieces with a
    // partner are drawn.
    const std::size_t paired = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < paired; ++k) {
        const double run = a[k].DpLen - a[k].DpSta;
        const double slope = run == 0.0 ? 0.0 : 100.0 * (a[k].DpAux1 - a[k].DpElev) / run;
        piece(lerp(a[k].DpSta, b[k].DpSta), lerp(a[k].DpElev, b[k].DpElev), lerp(a[k].DpLen, b[k].DpLen),
              lerp(a[k].DpAux1, b[k].DpAux1), FormatFloat(QStringLiteral("0.0"), slope));
    }
    return out;
}

} // namespace xsdrawing

using namespace xsdrawing;

void TF1::DrawCrossSection(double station) {
    if (ViewsCreated == 0 || !XSectionView) return;
    try {
        if (!Road || Road->nXL + Road->nXR == 0) return;
        XSectionView->DeleteDXFEntitiesOfLayer(LayerXSlope);
        XSectionView->DeleteTmpEntities(KeyXSlope2);
        // The overlay texts stand right of and below their points (the centre elevation above the
        // centre): the fit leaves them that room inside the window.
        const QFontMetrics metrics = XSectionView->Navigator->fontMetrics();
        int textWidth = 0;
        for (const bool left : {true, false}) {
            const std::vector<TXSPiece> pieces = SidePieces(*Road, station, left, XSScaleY);
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const TXSPiece& p = pieces[k];
                if (k == 0) {
                    XSectionView->AddTmpPoint(CentreSymbol, ColorMark, p.X1, p.Y1, CentreSymbolSize,
                                              KeyXSlope2, KeyXSlope2);
                    const double z = Road->nV > 0 ? Road->CalcElev(station) : roadcore::NoValue;
                    if (z != roadcore::NoValue)
                        XSectionView->AddTmpText2(FormatFloat(NumFormats[3], z), CentreTextDx, p.X1, p.Y1,
                                                  CentreTextDy, ColorText, KeyXSlope2, KeyXSlope2);
                }
                XSectionView->AddTmpText(p.Slope, ColorText, p.X2, p.Y2, KeyXSlope2, KeyXSlope2);
                textWidth = std::max(textWidth, metrics.horizontalAdvance(p.Slope));
                XSectionView->AddTmpPoint(EndSymbol, ColorMark, p.X2, p.Y2, EndSymbolSize, KeyXSlope2,
                                          KeyXSlope2);
                XSectionView->AddDXFLine(ColorPiece, 0, p.X1, p.Y1, 0.0, p.X2, p.Y2, 0.0, LayerXSlope);
            }
        }
        const int textHeight = metrics.height();
        XSectionView->ZoomExtents(QMargins(OverlayRoom, -CentreTextDy + OverlayRoom, textWidth + OverlayRoom,
                                           textHeight + OverlayRoom));
    } catch (const std::exception& error) {
        XSectionView->DeleteTmpEntities(KeyXSlope2);
        ReportDrawingFailure(XSectionView, {LayerXSlope}, QStringLiteral("횡단"), error);
    }
}
