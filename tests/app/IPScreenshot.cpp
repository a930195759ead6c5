// Not a test: a real IP chain typed into the horizontal IP page through the grid's cell editor,
// applied with "적 용", and the main window saved as a picture. Run by scripts/ip-screenshot,
// under Xvfb or offscreen. Usage: ip_screenshot <picture.png> [<close-up.png>]
//
// The chain: the long chain of ScreenshotWindow.h, BP and eight IPs of mixed kinds around
// N 545000, E 210000, then EP.

#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "ScreenshotWindow.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ip_screenshot picture.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");

    TF1* form = screenshot::OpenWindow();
    form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
    QApplication::processEvents();
    screenshot::TypeRows(form->HIPGrid, screenshot::LongChain());
    form->AdvGlowButton5->click();
    QApplication::processEvents();
    std::printf("elements %d, end station %.3f, IP state %d\n", Road ? Road->nH : -1,
                Road ? Road->EndSta : 0.0, form->IPCalcState());
    const QPixmap picture = form->grab();
    bool saved = picture.save(QString::fromLocal8Bit(argv[1]));
    // A close-up of the plan around IP7 (a clothoid curve turning 45 degrees): transitions, arc,
    // ticks, labels and the IP polygon's corner.
    if (PlanView && PlanView->Navigator && argc > 2) {
        double px = 0, py = 0;
        PlanView->DrawingToScreen(form->HIPGrid->Cells(2, 8).toDouble(),
                                  form->HIPGrid->Cells(1, 8).toDouble(), px, py);
        PlanView->Navigator->AlterScale(6.0, false, QPoint(static_cast<int>(px), static_cast<int>(py)));
        QApplication::processEvents();
        saved = PlanView->grab().save(QString::fromLocal8Bit(argv[2])) && saved;
    }
    screenshot::CloseWindow(form);
    return saved ? 0 : 1;
}
