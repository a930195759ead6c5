#pragma once
// The main window of the benchmarks that drive a page: shown offscreen with the initial drawing
// from the build and its configuration in a folder of the caller's, and freed with the views
// and road it made.

#include <QString>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "roadcore/TRoad.h"

namespace benchwindow {

inline TF1* Open(const QString& configDir) {
    auto* form = new TF1();
    F1 = form;
    form->ProgramDir = QStringLiteral(RIVO_PROGRAM_DIR);
    form->ConfigPath = configDir + QStringLiteral("/Rivo.cfg");
    form->show();
    return form;
}

inline void Close(TF1* form) {
    if (Road) roadcore::DeleteTRoad(Road);
    Road = nullptr;
    for (TfPaintBox** view : {&PlanView, &ProfileView, &XSectionView}) {
        if (!*view) continue;
        (*view)->TargetWnd = nullptr;
        delete *view;
        *view = nullptr;
    }
    ViewsCreated = 0;
    FormShownOnce = 0;
    delete form;
    F1 = nullptr;
}

} // namespace benchwindow
