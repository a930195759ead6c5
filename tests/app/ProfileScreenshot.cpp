// Not a test: a real profile typed into the VIP page through the grid's cell editor and applied
// with "적 용", then a cross-slope table typed into the cross-slope page, applied, and a row
// clicked to show its cross section. Saves the main window on each page, and a close-up of the
// profile around a vertical curve. Run by scripts/profile-screenshot, under Xvfb or offscreen.
// Usage: profile_screenshot <profile.png> <cross-section.png> [<profile close-up.png>]
//
// The profile: six VIPs over 1.2 km rising from 52 m to 71 m and back, with vertical curves of
// 120 to 200 m at the interior VIPs. The cross slopes: two lanes a side, 3.5 m at -2 % and a
// 2.5 m shoulder at -4 % (widening to 3.0 m by station 600), and a super-elevated section at 900.

#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "ScreenshotWindow.h"

using screenshot::TypeRows;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: profile_screenshot profile.png cross-section.png [close-up.png]\n");
        return 2;
    }
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");

    TF1* form = screenshot::OpenWindow();
    QApplication::processEvents();

    // The VIP page.
    form->pHAlignEd->setCurrentWidget(form->pVAlignIP);
    QApplication::processEvents();
    TypeRows(form->VGrid, {{"BP", "0", "52.000", ""},
                           {"VIP1", "250", "58.250", "160"},
                           {"VIP2", "520", "71.000", "200"},
                           {"VIP3", "760", "66.200", "120"},
                           {"VIP4", "1000", "60.500", "180"},
                           {"EP", "1200", "62.100", ""}});
    form->AdvGlowButton8->click();
    QApplication::processEvents();
    std::printf("vertical elements %d, length %.3f\n", Road ? Road->nV : -1, Road ? Road->LengthV : 0.0);
    bool saved = form->grab().save(QString::fromLocal8Bit(argv[1]));
    if (argc > 3 && ProfileView && ProfileView->Navigator) {
        // Close to VIP2's curve: the curve, its middle tick and the labels.
        double px = 0, py = 0;
        ProfileView->DrawingToScreen(520.0, 66.0, px, py);
        ProfileView->Navigator->AlterScale(5.0, false, QPoint(static_cast<int>(px), static_cast<int>(py)));
        QApplication::processEvents();
        saved = ProfileView->grab().save(QString::fromLocal8Bit(argv[3])) && saved;
    }

    // The cross-slope page: the designed two lanes a side.
    form->pHAlignEd->setCurrentWidget(form->pXTmp);
    QApplication::processEvents();
    TypeRows(form->GridXS, {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
                            {"-4", "3.0", "-2", "3.5", "600", "3.5", "-2", "3.0", "-4"},
                            {"-4", "3.0", "6", "3.5", "900", "3.5", "-6", "3.0", "-4"}});
    form->AdvGlowButton32->click();
    QApplication::processEvents();
    std::printf("cross-slope sections %d left, %d right\n", Road ? Road->nXL : -1, Road ? Road->nXR : -1);
    // A click on row 2's station cell shows the section at 600 ...
    form->GridXSClickCell(form->GridXS, 2, 4);
    // ... and "보 기" the one at 750, interpolated between 600 and the super-elevated 900.
    form->edXSSta->setText(QStringLiteral("750"));
    form->AdvGlowButton35->click();
    QApplication::processEvents();
    saved = form->grab().save(QString::fromLocal8Bit(argv[2])) && saved;

    screenshot::CloseWindow(form);
    return saved ? 0 : 1;
}
