#pragma once
// Everything of a project the main window holds, as texts: the road's elements and cross slopes,
// the input grids and edits of the pages, and the entities of the plan and profile drawings.
// Two equal snapshots mean that nothing a user can see or save has changed; a refused file
// must leave the snapshot as it was.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/cad/CadImage.h"
#include "roadcore/TRoad.h"

inline QStringList WindowState(TF1& w) {
    QStringList out;
    auto num = [](double v) { return QString::number(v, 'g', 17); };
    if (!Road) {
        out << QStringLiteral("no road");
    } else {
        const roadcore::TRoad& r = *Road;
        out << QStringLiteral("road") << QString::number(r.nH) << QString::number(r.nV)
            << QString::number(r.nXL) << QString::number(r.nXR) << num(r.XSlopeMargin) << num(r.AuxValue1)
            << num(r.AuxValue2) << num(r.StaInterval) << QString::number(r.HasCS);
        for (const roadcore::THSegment* s : r.HSeg)
            out << QString::fromLatin1(s->TypeName) << num(s->StaS) << num(s->StaE) << num(s->X1)
                << num(s->Y1) << num(s->X2) << num(s->Y2) << num(s->Radius) << num(s->ParamA);
        for (const roadcore::TVSegment* v : r.VSeg)
            out << QString::fromLatin1(v->TypeName) << num(v->StaStart) << num(v->ElevStart) << num(v->StaEnd)
                << num(v->ElevEnd);
        for (const auto* side : {&r.XSlopeL, &r.XSlopeR})
            for (const roadcore::CXSlopeSeg* s : *side) {
                out << num(s->Sta);
                for (int k = 0; k < s->Count; ++k)
                    out << num(s->Width[k]) << num(s->Step[k]) << num(s->SlopePct[k]);
            }
        for (const roadcore::TAddStr& l : r.CSArcList)
            out << QString::fromLatin1(l.Text);
    }
    for (const platform::TAdvStringGrid* g :
         {w.HIPGrid, w.ArcGrid, w.ArcGrid2, w.GridHA, w.VGrid, w.LGrid, w.GridXS}) {
        out << QStringLiteral("grid %1x%2").arg(g->ColCount()).arg(g->RowCount());
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                out << g->Cells(c, r);
    }
    out << w.edIPSSta->text() << w.edIPArcSSta->text() << w.edIPArcSSta2->text() << w.edXSlopeMargin->text()
        << QString::number(w.cbIPType->currentIndex()) << w.cbIPType->property("Tag").toString()
        << QString::number(w.IPCalcState()) << QString::number(w.cbArcGrid2->isChecked());
    for (TfPaintBox* view : {PlanView, ProfileView}) {
        if (!view || !view->GetCADImage()) continue;
        const platform::cad::TsgCADImage* image = view->GetCADImage();
        out << QStringLiteral("drawing %1").arg(image->Count());
        for (int i = 0; i < image->Count(); ++i)
            out << QString::fromStdString(image->Entity(i)->LayerName());
        out << QString::number(view->TmpEntities.size());
    }
    return out;
}
