/*
 * Three-page angle calculator: it converts one angle between D.MMSS, degrees and radians, gives
 * the azimuth of two points, and gives the angle at the middle of three points. Each page reads
 * its edits with StrToFloat, calls geocalc, and passes its three results to ShowAngles. ShowAngles
 * blanks any result that is not finite or equals GeoNoValue. Three close buttons, one per page,
 * share AdvGlowButton2Click.
 */
#include "FmCalcAng.h"

#include <cmath>

#include "BorderlessDialog.h"
#include "geocalc/geocalc.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"

namespace {

// The three results of one page in the general format; a result that geocalc refuses (an input
// too large for its unit) leaves its edit empty instead of showing a number.
void ShowAngles(QLineEdit* dms, double dmsValue, QLineEdit* deg, double degValue, QLineEdit* rad,
                double radValue) {
    const std::pair<QLineEdit*, double> results[] = {{dms, dmsValue}, {deg, degValue}, {rad, radValue}};
    for (const auto& [edit, value] : results)
        edit->setText(std::isfinite(value) && value != GeoNoValue ? FloatToStr(value) : QString());
}

} // namespace

TfCalcAng::TfCalcAng(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    SetUpBorderlessForm(this, owner, 356, 333, false,
                        {{AdvGlowButton4, &TfCalcAng::AdvGlowButton4Click},
                         {AdvGlowButton3, &TfCalcAng::AdvGlowButton3Click},
                         {AdvGlowButton1, &TfCalcAng::AdvGlowButton1Click},
                         {AdvGlowButton2, &TfCalcAng::AdvGlowButton2Click},
                         {AdvGlowButton5, &TfCalcAng::AdvGlowButton2Click},
                         {AdvGlowButton6, &TfCalcAng::AdvGlowButton2Click}});
    FormCreate();
}

void TfCalcAng::FormCreate() {
    // The dialog opens on the conversion page with the first radio item (DMS) chosen, so a first
    // click reads the input as D.MMSS unless the user picks another unit.
    pCalcAng->setCurrentWidget(pC1);
    rg11->SetItemIndex(0);
}

void TfCalcAng::AdvGlowButton4Click(QObject*) {
    double input = 0.0;
    try {
        input = StrToFloat(ed11->text());
    } catch (const EConvertError&) {
        return; // no number: nothing at all, no message
    }
    // Clearing all three first means an unmatched radio index (the default case) leaves them empty
    // instead of showing the previous result.
    eDMS->clear();
    eDEG->clear();
    eRAD->clear();
    // The chosen item names the unit of the input: that edit shows the input itself and geocalc
    // fills the other two, e.g. with DEG chosen, DEGToDMS and DEGToRAD produce the D.MMSS and
    // radian values.
    switch (rg11->ItemIndex()) {
    case 0: // DMS
        ShowAngles(eDMS, input, eDEG, DMSToDEG(input), eRAD, DMSToRAD(input));
        break;
    case 1: // DEG
        ShowAngles(eDMS, DEGToDMS(input, 0), eDEG, input, eRAD, DEGToRAD(input));
        break;
    case 2: // RAD
        ShowAngles(eDMS, RADToDMS(input), eDEG, RADToDEG(input), eRAD, input);
        break;
    default:
        break;
    }
}

void TfCalcAng::AdvGlowButton3Click(QObject*) {
    double n1 = 0.0, e1 = 0.0, n2 = 0.0, e2 = 0.0;
    try {
        n1 = StrToFloat(e2N1->text());
        e1 = StrToFloat(e2E1->text());
        n2 = StrToFloat(e2N2->text());
        e2 = StrToFloat(e2E2->text());
    } catch (const EConvertError&) {
        // Unlike the conversion page, a bad number here raises a top-most, task-modal message
        // before returning.
        MessageBoxA(nullptr, "숫자가 정확하지 않습니다", "입력 오류", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return;
    }
    // getAZM answers in radians, so the radian edit shows it unchanged and the degree and D.MMSS
    // values are derived from it.
    const double az = getAZM(e1, n1, e2, n2);
    const double degrees = RADToDEG(az);
    ShowAngles(eDMS2, DEGToDMS(degrees, 0), eDEG2, degrees, eRAD2, az);
}

void TfCalcAng::AdvGlowButton1Click(QObject*) {
    double n1 = 0.0, e1 = 0.0, n2 = 0.0, e2 = 0.0, n3 = 0.0, e3 = 0.0;
    try {
        n1 = StrToFloat(e3N1->text());
        e1 = StrToFloat(e3E1->text());
        n2 = StrToFloat(e3N2->text());
        e2 = StrToFloat(e3E2->text());
        n3 = StrToFloat(e3N3->text());
        e3 = StrToFloat(e3E3->text());
    } catch (const EConvertError&) {
        MessageBoxA(nullptr, "숫자가 정확하지 않습니다", "오류", MB_OK);
        return;
    }
    // The angle at the middle point between the directions to the first and third points.
    const double angle = Angle3D(e1, n1, 0.0, e2, n2, 0.0, e3, n3, 0.0);
    // Every point is given a zero height, so Angle3D yields the angle in plan only; it is
    // converted to degrees and then to D.MMSS as on the azimuth page.
    const double degrees = RADToDEG(angle);
    ShowAngles(eDMS3, DEGToDMS(degrees, 0), eDEG3, degrees, eRAD3, angle);
}

void TfCalcAng::AdvGlowButton2Click(QObject*) {
    close();
}

// Only a press inside the caption strip starts a window drag.
void TfCalcAng::AdvPanel1MouseDown(Qt::MouseButton, int X, int Y) {
    if (InCaptionStrip(X, Y, width())) StartCaptionDrag(this);
}
