#pragma once
// The state an apply may change, as one text: the road's horizontal and vertical elements, its
// cross slopes and concentric-arc lines, the alignment pages' tables, the drawings' entity
// counts and the IP computation state. A refused apply must leave it as it was, so the tests compare the texts before and
// after (a difference shows as a readable diff).

#include <QString>
#include <QStringList>
#include <string>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/cad/CadImage.h"
#include "platform/grid/AdvStringGrid.h"
#include "roadcore/CXSlopeSeg.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

inline std::string AlignmentState(const TF1& window, const roadcore::TRoad* road) {
    QStringList out;
    auto num = [](double v) { return QString::number(v, 'g', 17); };
    if (road) {
        for (const roadcore::THSegment* s : road->HSeg)
            out << QStringLiteral("H %1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(QString::fromLatin1(s->TypeName), num(s->StaS), num(s->StaE), num(s->X1),
                            num(s->Y1), num(s->X2), num(s->Y2), num(s->Radius), num(s->ParamA));
        for (const roadcore::TVSegment* v : road->VSeg)
            out << QStringLiteral("V %1 %2 %3 %4 %5 %6")
                       .arg(QString::fromLatin1(v->TypeName), num(v->StaStart), num(v->ElevStart),
                            num(v->StaEnd), num(v->ElevEnd), num(v->GradePct));
        for (const auto* side : {&road->XSlopeL, &road->XSlopeR})
            for (const roadcore::CXSlopeSeg* x : *side) {
                QString line = QStringLiteral("X %1 %2").arg(num(x->Sta)).arg(x->Count);
                for (int k = 0; k < x->Count; ++k)
                    line += QLatin1Char(' ') + num(x->Width[k]) + QLatin1Char('/') + num(x->SlopePct[k]);
                out << line;
            }
        for (const roadcore::TAddStr& line : road->CSArcList)
            out << QStringLiteral("A ") + QString::fromLatin1(line.Text);
        out << QStringLiteral("margin %1").arg(num(road->XSlopeMargin));
    }
    for (const platform::TAdvStringGrid* grid :
         {window.HIPGrid, window.GridHA, window.ArcGrid2, window.VGrid, window.LGrid, window.GridXS}) {
        out << QStringLiteral("grid %1 %2x%3")
                   .arg(grid->objectName())
                   .arg(grid->RowCount())
                   .arg(grid->ColCount());
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->ColCount(); ++c)
                cells << grid->Cells(c, r);
            out << cells.join(QLatin1Char('|'));
        }
    }
    for (const TfPaintBox* view : {PlanView, ProfileView, XSectionView})
        if (view) out << QStringLiteral("entities %1").arg(view->GetCADImage()->Count());
    // The IP page's save and report format follow it.
    out << QStringLiteral("IPCalcState %1").arg(window.IPCalcState());
    return out.join(QLatin1Char('\n')).toStdString();
}

// The state without the IP table, which holds what the user typed.
inline std::string WithoutIPTable(const std::string& state) {
    return state.substr(0, state.find("grid HIPGrid")) + state.substr(state.find("grid GridHA"));
}
