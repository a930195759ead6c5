// The application menu's and the tool bar's calculator commands: each opening creates a new,
// independent non-modal dialog owned by the main window, which frees itself when closed.

#include "Fm1.h"
#include "FmCalcAng.h"
#include "FmParamA.h"

#include <QAction>
#include <QToolButton>

void TF1::BindCalculators() {
    // Each command runs inside HandlerGuard, so an exception thrown by a handler stays within that
    // guard instead of leaving the slot.
    connect(pmAngle, &QAction::triggered, this, [this] { HandlerGuard([&] { pmAngleClick(pmAngle); }); });
    connect(pmParamA, &QAction::triggered, this, [this] { HandlerGuard([&] { pmParamAClick(pmParamA); }); });
    connect(pmParamX, &QAction::triggered, this, [this] { HandlerGuard([&] { pmParamXClick(pmParamX); }); });
    connect(AdvGlowButton29, &QToolButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton29Click(AdvGlowButton29); }); });
    connect(AdvGlowButton30, &QToolButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton30Click(AdvGlowButton30); }); });
    connect(AdvGlowButton31, &QToolButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton31Click(AdvGlowButton31); }); });
}

void TF1::pmAngleClick(QObject*) {
    auto* dialog = new TfCalcAng(this);
    dialog->show();
}

void TF1::pmParamAClick(QObject*) {
    auto* dialog = new TFParam(this);
    // The two parameter commands open the same dialog class and differ only in the ParamMode they
    // set before showing it.
    dialog->ParamMode = 0;
    dialog->show();
}

void TF1::pmParamXClick(QObject*) {
    auto* dialog = new TFParam(this);
    dialog->ParamMode = 1;
    dialog->show();
}

void TF1::AdvGlowButton29Click(QObject*) {
    // The tool buttons forward to the menu handlers and pass the menu action as the sender, so
    // both paths behave the same.
    pmParamAClick(pmParamA);
}

void TF1::AdvGlowButton30Click(QObject*) {
    pmParamXClick(pmParamX);
}

void TF1::AdvGlowButton31Click(QObject*) {
    pmAngleClick(pmAngle);
}
