#include "FmParamA.h"

#include <QShowEvent>
#include <cmath>

#include "BorderlessDialog.h"
#include "geocalc/geocalc.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"

namespace {

void ReportBadNumber() {
    MessageBoxA(nullptr, "숫자가 틀립니다", "입력 오류", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

} // namespace

TFParam::TFParam(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    SetUpBorderlessForm(
        this, owner, 241, 191, true,
        {{AdvGlowButton1, &TFParam::AdvGlowButton1Click}, {AdvGlowButton2, &TFParam::AdvGlowButton2Click}});
    FormCreate();
}

void TFParam::FormCreate() {
    ParamMode = 0;
}

void TFParam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) HandlerGuard([&] { FormShow(); });
}

void TFParam::FormShow() {
    if (ParamMode == 0) {
        setWindowTitle(QStringLiteral("크로소이드 파라메타"));
        Label1->setText(QStringLiteral("크로소이드길이"));
    } else if (ParamMode == 1) {
        setWindowTitle(QStringLiteral("3차포물선 파라메타"));
        Label1->setText(QStringLiteral("3차포물선길이"));
    }
}

void TFParam::AdvGlowButton1Click(QObject*) {
    if (platform::CellEmpty(edtCL->text()) || platform::CellEmpty(edtR->text())) return;
    double length = 0.0, radius = 0.0;
    try {
        length = StrToFloat(edtCL->text());
        radius = StrToFloat(edtR->text());
    } catch (const EConvertError&) {
        ReportBadNumber();
        return;
    }
    // A radius of 0 is no curve: no transition joins it, and the cubic would answer X = L.
    if (radius == 0.0) {
        ReportBadNumber();
        return;
    }
    double result = 0.0;
    if (ParamMode == 0)
        result = std::sqrt(std::fabs(length * radius)); // A^2 = L R; the radius's sign does not matter
    else if (ParamMode == 1)
        result = GetXFromRL(length, radius, length); // X + X^3 / (40 R^2) = L, from X = L
    else
        return;
    // Numbers so large that their product overflows give no parameter: reported as the input
    // they are, never shown as "INF" or as geocalc's refusal.
    if (!std::isfinite(result) || result == GeoNoValue) {
        ReportBadNumber();
        return;
    }
    edtParam->setText(FormatFloat(QStringLiteral("0.0000"), result));
}

void TFParam::AdvGlowButton2Click(QObject*) {
    close();
}

void TFParam::AdvPanel1MouseDown(Qt::MouseButton, int X, int Y) {
    if (InCaptionStrip(X, Y, width())) StartCaptionDrag(this);
}
