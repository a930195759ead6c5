/*
 * Reads northing and easting for a start and an end point, asks getAZM for the azimuth in radians,
 * and shows it in decimal degrees and in the packed form DEGToDMS gives. SetUpBorderlessForm wires
 * the two buttons, and the window can be dragged only from its caption strip.
 */
#include "FmAzim.h"

#include "BorderlessDialog.h"
#include "geocalc/geocalc.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"

TFAzim::TFAzim(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    SetUpBorderlessForm(
        this, owner, 263, 311, true,
        {{AdvGlowButton1, &TFAzim::AdvGlowButton1Click}, {AdvGlowButton2, &TFAzim::AdvGlowButton2Click}});
}

void TFAzim::AdvGlowButton1Click(QObject*) {
    double sn = 0.0, se = 0.0, en = 0.0, ee = 0.0;
    try {
        sn = StrToFloat(edtSN->text());
        se = StrToFloat(edtSE->text());
        en = StrToFloat(edtEN->text());
        ee = StrToFloat(edtEE->text());
    } catch (const EConvertError&) {
        MessageBoxA(nullptr, "숫자가 정확하지 않습니다", "입력 오류", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return;
    }
    // getAZM takes easting before northing for each point, so the values go in crossed over from
    // the order they were read; any unparseable field stops here before any result edit changes.
    const double degrees = RADToDEG(getAZM(se, sn, ee, en));
    edtAzimDeg->setText(FormatFloat(QStringLiteral("0.000000"), degrees));
    edtAzimDms->setText(FormatFloat(QStringLiteral("0.000000"), DEGToDMS(degrees, 0)));
}

void TFAzim::AdvGlowButton2Click(QObject*) {
    close();
}

void TFAzim::AdvPanel1MouseDown(Qt::MouseButton, int X, int Y) {
    // A press elsewhere on the panel does nothing.
    if (InCaptionStrip(X, Y, width())) StartCaptionDrag(this);
}
