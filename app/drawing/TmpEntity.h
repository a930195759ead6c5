#pragma once
// An overlay entity of a drawing window: a mark painted in window pixels over the drawing at
// every paint and never saved with it. The window's list owns its entities.

#include <QString>
#include <vector>

#include "platform/cad/CadColor.h"

struct TTmpEntity {
    // "PT", "LINE", "TEXT", "TEXT2" (made by the window's add operations) or one of the kinds
    // only painted: "BMP", "CIRCLE", "ARC", "ELLIPSE", "POLYLINE", "SOLID", "ARRORW", "ARRORWF".
    QString Kind;
    QString LayerName;
    // "TEXT"/"TEXT2": the text; "PT": the symbol code as decimal text; "BMP": the bitmap file.
    QString TextValue;
    // What DeleteTmpEntities matches: the caller's key, or LayerName when the key was empty.
    QString GroupKey;
    // Vertices in drawing coordinates ("TEXT2": vertex 1 is a shift in pixels).
    std::vector<double> X, Y;
    int VertexCount = 0;
    platform::cad::TColor Color = 0;
    int Size = 0; // "PT": symbol size in pixels; "LINE": the caller's extra value

    // Makes n vertices, all (0, 0).
    void AllocVertices(int n) {
        VertexCount = n > 0 ? n : 0;
        X.assign(static_cast<std::size_t>(VertexCount), 0.0);
        Y.assign(static_cast<std::size_t>(VertexCount), 0.0);
    }
};
