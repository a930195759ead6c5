#pragma once
// The transition-parameter calculator: from a length and the circle radius, the clothoid
// parameter A (ParamMode 0) or the cubic parabola's end abscissa X (ParamMode 1). A borderless,
// non-modal dialog on top of other windows; each opening is a new one, freed when closed.

#include <QDialog>

#include "ui_FmParamA.h"

class TFParam : public QDialog, public Ui::FParam {
    Q_OBJECT
public:
    explicit TFParam(QWidget* owner = nullptr);

    // 0: clothoid parameter A; 1: cubic-parabola parameter X. The opener sets it before showing.
    int ParamMode = 0;

    void FormCreate();
    void FormShow();
    void AdvGlowButton1Click(QObject* Sender); // "계 산"
    void AdvGlowButton2Click(QObject* Sender); // "닫 기"
    void AdvPanel1MouseDown(Qt::MouseButton Button, int X, int Y);

protected:
    void showEvent(QShowEvent* event) override;
};
