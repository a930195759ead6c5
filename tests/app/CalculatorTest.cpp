// The calculator dialogs: azimuth of two points, the angle calculator's three pages, the
// transition parameter, their input errors, the caption strip, and their opening from the main
// window's menu and tool bar.

#include <QAction>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "AppFixture.h"
#include "BorderlessDialog.h"
#include "Enabled.h"
#include "FmAzim.h"
#include "FmCalcAng.h"
#include "FmParamA.h"
#include "platform/vcl/SysUtils.h"

namespace {

using platform::TRequestKind;

constexpr double Pi = 3.14159265358979323846;

struct CalculatorFixture : ::testing::Test {
    platform::TScriptedResponder Responder;
};

TEST_F(CalculatorFixture, AzimuthOfTwoPoints) {
    // Hand values: east of the start is 90 degrees, south 180; N 3, E 1 gives atan(1/3) =
    // 18.434948823 degrees = 18 deg 26 min 5.8158 s, packed 18.260582 (seconds to two decimals).
    const struct {
        const char *SN, *SE, *EN, *EE, *Deg, *Dms;
    } cases[] = {
        {"0", "0", "0", "10", "90.000000", "90.000000"},
        {"10", "0", "0", "0", "180.000000", "180.000000"},
        {"0", "0", "3", "1", "18.434949", "18.260582"},
        {"100", "200", "100", "190", "270.000000", "270.000000"},
    };
    QPointer<TFAzim> d = new TFAzim();
    for (const auto& k : cases) {
        d->edtSN->setText(k.SN);
        d->edtSE->setText(k.SE);
        d->edtEN->setText(k.EN);
        d->edtEE->setText(k.EE);
        d->AdvGlowButton1->click();
        EXPECT_EQ(d->edtAzimDeg->text(), k.Deg) << k.EN << " " << k.EE;
        EXPECT_EQ(d->edtAzimDms->text(), k.Dms) << k.EN << " " << k.EE;
    }
    EXPECT_TRUE(Responder.Shown().empty());

    // Input that is no number: the message, and the results stay.
    d->edtEE->setText("1O");
    d->AdvGlowButton1->click();
    ASSERT_EQ(Responder.Shown().size(), 1u);
    EXPECT_EQ(Responder.Shown()[0].Text, "숫자가 정확하지 않습니다");
    EXPECT_EQ(Responder.Shown()[0].Caption, "입력 오류");
    EXPECT_EQ(Responder.Shown()[0].Flags, MB_OK | MB_TOPMOST | MB_TASKMODAL);
    EXPECT_EQ(d->edtAzimDeg->text(), "270.000000");

    d->AdvGlowButton2->click(); // "닫 기" frees it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

TEST_F(CalculatorFixture, AngleConversionByUnit) {
    // 30.3 D.MMSS = 30.5 degrees = 30.5 pi / 180 rad; pi / 6 rad = 30 degrees = 30.0000 D.MMSS.
    const struct {
        int Unit; // 0 DMS, 1 DEG, 2 RAD
        const char* Input;
        double Dms, Deg, Rad;
    } cases[] = {
        {0, "30.3", 30.3, 30.5, 30.5 * Pi / 180},
        {1, "30.5", 30.3, 30.5, 30.5 * Pi / 180},
        {2, "0.5235987755982988", 30.0, 30.0, Pi / 6},
        {1, "-45.25", -45.15, -45.25, -45.25 * Pi / 180},
    };
    auto* d = new TfCalcAng();
    EXPECT_EQ(d->rg11->ItemIndex(), 0);
    for (const auto& k : cases) {
        d->rg11->SetItemIndex(k.Unit);
        d->ed11->setText(k.Input);
        d->AdvGlowButton4->click();
        // The input goes unchanged into the field of its own unit.
        QLineEdit* own[] = {d->eDMS, d->eDEG, d->eRAD};
        EXPECT_EQ(own[k.Unit]->text(), FloatToStr(StrToFloat(k.Input))) << k.Input;
        EXPECT_NEAR(StrToFloat(d->eDMS->text()), k.Dms, 1e-9) << k.Input;
        EXPECT_NEAR(StrToFloat(d->eDEG->text()), k.Deg, 1e-9) << k.Input;
        EXPECT_NEAR(StrToFloat(d->eRAD->text()), k.Rad, 1e-12) << k.Input;
    }

    // No number: nothing at all, no message.
    d->ed11->setText("thirty");
    d->AdvGlowButton4->click();
    EXPECT_EQ(d->eDEG->text(), "-45.25");
    EXPECT_TRUE(Responder.Shown().empty());

    // A result that is not finite is never shown: the three fields are emptied first and the
    // degrees of 1e308 rad (beyond the double range) stay empty.
    d->rg11->SetItemIndex(2);
    d->ed11->setText("1e308");
    d->AdvGlowButton4->click();
    EXPECT_EQ(d->eRAD->text(), "1E308");
    EXPECT_EQ(d->eDEG->text(), "");
    EXPECT_EQ(d->eDMS->text(), "");
    delete d;
}

TEST_F(CalculatorFixture, AzimuthAndThreePointPages) {
    auto* d = new TfCalcAng();
    d->e2N1->setText("0");
    d->e2E1->setText("0");
    d->e2N2->setText("0");
    d->e2E2->setText("10");
    d->AdvGlowButton3->click();
    EXPECT_EQ(d->eDEG2->text(), "90");
    EXPECT_EQ(d->eDMS2->text(), "90");
    EXPECT_NEAR(StrToFloat(d->eRAD2->text()), Pi / 2, 1e-14);

    // A right angle at (N 0, E 0) between (N 0, E 10) and (N 10, E 0); then 3-4-5: the angle at
    // (0, 0) between (N 0, E 4) and (N 3, E 4) is atan(3/4) = 36.869897646 degrees,
    // 36 deg 52 min 11.63 s.
    const struct {
        const char* P[6];
        const char *Deg, *Dms;
        double Rad;
    } cases[] = {
        {{"0", "10", "0", "0", "10", "0"}, "90", "90", Pi / 2},
        {{"0", "4", "0", "0", "3", "4"}, "36.869897645844", "36.521163", std::atan2(3.0, 4.0)},
    };
    for (const auto& k : cases) {
        QLineEdit* edits[] = {d->e3N1, d->e3E1, d->e3N2, d->e3E2, d->e3N3, d->e3E3};
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(k.P[i]);
        d->AdvGlowButton1->click();
        EXPECT_NEAR(StrToFloat(d->eDEG3->text()), StrToFloat(k.Deg), 1e-9);
        EXPECT_NEAR(StrToFloat(d->eDMS3->text()), StrToFloat(k.Dms), 1e-9);
        EXPECT_NEAR(StrToFloat(d->eRAD3->text()), k.Rad, 1e-14);
    }
    EXPECT_TRUE(Responder.Shown().empty());

    // The two pages' input errors differ: "입력 오류" on top and task-modal, "오류" plain.
    d->e2N2->setText("");
    d->AdvGlowButton3->click();
    d->e3E3->setText("x");
    d->AdvGlowButton1->click();
    ASSERT_EQ(Responder.Shown().size(), 2u);
    EXPECT_EQ(Responder.Shown()[0].Text, "숫자가 정확하지 않습니다");
    EXPECT_EQ(Responder.Shown()[0].Caption, "입력 오류");
    EXPECT_EQ(Responder.Shown()[0].Flags, MB_OK | MB_TOPMOST | MB_TASKMODAL);
    EXPECT_EQ(Responder.Shown()[1].Text, "숫자가 정확하지 않습니다");
    EXPECT_EQ(Responder.Shown()[1].Caption, "오류");
    EXPECT_EQ(Responder.Shown()[1].Flags, MB_OK);
    EXPECT_EQ(d->eDEG2->text(), "90"); // results unchanged
    EXPECT_NEAR(StrToFloat(d->eDEG3->text()), 36.869897645844, 1e-9);

    // The three close buttons share one handler.
    QPointer<TfCalcAng> guard = d;
    d->AdvGlowButton6->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(CalculatorFixture, TransitionParameter) {
    // A = sqrt(|L R|): L 40, R -90 gives 60. X solves X + X^3 / (40 R^2) = L: for L 40, R 90
    // X = 39.805339 (bisection of that cubic, independent of the program's Newton iteration).
    const struct {
        int Mode;
        const char *L, *R, *Param;
    } cases[] = {
        {0, "40", "-90", "60.0000"},
        {0, "50", "200", "100.0000"},
        {1, "40", "90", "39.8053"},
        {1, "40", "-90", "39.8053"},
    };
    auto* d = new TFParam();
    EXPECT_EQ(d->ParamMode, 0);
    for (const auto& k : cases) {
        d->ParamMode = k.Mode;
        d->edtCL->setText(k.L);
        d->edtR->setText(k.R);
        d->AdvGlowButton1->click();
        EXPECT_EQ(d->edtParam->text(), k.Param) << k.Mode << " " << k.L << " " << k.R;
    }
    EXPECT_TRUE(Responder.Shown().empty());

    // An empty radius: nothing, no message; a radius that is no number: the message.
    d->edtR->setText("");
    d->AdvGlowButton1->click();
    EXPECT_TRUE(Responder.Shown().empty());
    d->edtR->setText("9O");
    d->AdvGlowButton1->click();
    // A product beyond the double range gives no parameter: reported like a bad number.
    d->ParamMode = 0;
    d->edtCL->setText("1e200");
    d->edtR->setText("1e200");
    d->AdvGlowButton1->click();
    // A radius of 0 is no curve, in either mode (the cubic's iteration would answer X = L).
    for (const int mode : {0, 1}) {
        d->ParamMode = mode;
        d->edtCL->setText("40");
        d->edtR->setText("0");
        d->AdvGlowButton1->click();
    }
    ASSERT_EQ(Responder.Shown().size(), 4u);
    for (const auto& r : Responder.Shown()) {
        EXPECT_EQ(r.Text, "숫자가 틀립니다");
        EXPECT_EQ(r.Caption, "입력 오류");
        EXPECT_EQ(r.Flags, MB_OK | MB_TOPMOST | MB_TASKMODAL);
    }
    EXPECT_EQ(d->edtParam->text(), "39.8053");
    // Another mode computes nothing.
    d->ParamMode = 2;
    d->edtCL->setText("40");
    d->edtR->setText("90");
    d->AdvGlowButton1->click();
    EXPECT_EQ(d->edtParam->text(), "39.8053");
    delete d;
}

TEST_F(CalculatorFixture, ParameterDialogCaptionsByMode) {
    const struct {
        int Mode;
        const char *Caption, *Label;
    } cases[] = {
        {0, "크로소이드 파라메타", "크로소이드길이"},
        {1, "3차포물선 파라메타", "3차포물선길이"},
        {5, "파라미터", "크로소이드길이"}, // another mode changes nothing
    };
    for (const auto& k : cases) {
        auto* d = new TFParam();
        d->ParamMode = k.Mode;
        d->show();
        EXPECT_EQ(d->windowTitle(), k.Caption);
        EXPECT_EQ(d->Label1->text(), k.Label);
        EXPECT_EQ(d->size(), QSize(241, 191));
        delete d;
    }
}

TEST(CaptionStrip, OnlyThePanelsTopThirtyPixelsDragTheDialog) {
    const struct {
        int X, Y;
        bool Drag;
    } cases[] = {
        {10, 1, true},  {10, 29, true},  {10, 30, false},  {10, 31, false}, {10, 0, false},
        {0, 10, false}, {262, 10, true}, {263, 10, false}, {-1, 10, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(InCaptionStrip(k.X, k.Y, 263), k.Drag) << k.X << "," << k.Y;
}

TEST_F(MainWindowFixture, MenuAndToolBarOpenTheCalculators) {
    EXPECT_TRUE(AllEnabled(Window->pmAngle, Window->pmParamA, Window->pmParamX));
    Window->pmAngle->trigger();
    Window->pmParamX->trigger();
    Window->AdvGlowButton29->click();
    Window->AdvGlowButton30->click();
    Window->AdvGlowButton31->click();
    const QList<TFParam*> params = Window->findChildren<TFParam*>();
    const QList<TfCalcAng*> angles = Window->findChildren<TfCalcAng*>();
    ASSERT_EQ(params.size(), 3);
    ASSERT_EQ(angles.size(), 2);
    std::vector<int> modes;
    for (TFParam* p : params) {
        EXPECT_TRUE(p->isVisible());
        EXPECT_FALSE(p->isModal());
        modes.push_back(p->ParamMode);
    }
    std::sort(modes.begin(), modes.end());
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 1}));
    for (TfCalcAng* a : angles)
        EXPECT_TRUE(a->isVisible());
}

TEST_F(MainWindowFixture, TwoOpeningsOfTheAParameterGiveTwoIndependentDialogs) {
    Window->pmParamAClick(Window->pmParamA);
    Window->pmParamAClick(Window->pmParamA);
    const QList<TFParam*> opened = Window->findChildren<TFParam*>();
    ASSERT_EQ(opened.size(), 2);
    QPointer<TFParam> first = opened[0], second = opened[1];
    ASSERT_NE(first, second);
    first->edtCL->setText("40");
    first->edtR->setText("-90");
    first->AdvGlowButton1->click();
    EXPECT_EQ(first->edtParam->text(), "60.0000");
    EXPECT_EQ(second->edtCL->text(), "");
    EXPECT_EQ(second->edtParam->text(), "");
    first->AdvGlowButton2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->ParamMode, 0);
}

} // namespace
