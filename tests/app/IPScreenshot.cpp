// Not a test: a real IP chain typed into the horizontal IP page through the grid's cell editor,
// applied with "적 용", and the main window saved as a picture. Run by scripts/ip-screenshot,
// under Xvfb or offscreen.
// Usage: ip_screenshot <picture.png> [<close-up.png> [<BP close-up.png> [<EP close-up.png>]]]
//
// The chain: the long chain of ScreenshotWindow.h, BP and eight IPs of mixed kinds around
// N 545000, E 210000, then EP, with cross slopes over its whole length.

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
    // Cross slopes of 12 m a side over the whole chain, then the chain applied again: the plan
    // keeps the pavement edges through the apply.
    form->pHAlignEd->setCurrentWidget(form->pXTmp);
    QApplication::processEvents();
    const QString end = QString::number(Road ? Road->EndSta : 0.0, 'f', 3);
    screenshot::TypeRows(form->GridXS, {{"-4", "4.5", "-2", "7.5", "0", "7.5", "-2", "4.5", "-4"},
                                        {"-4", "4.5", "-2", "7.5", end.toStdString(), "7.5", "-2", "4.5", "-4"}});
    form->AdvGlowButton32->click();
    form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
    QApplication::processEvents();
    form->AdvGlowButton5->click();
    QApplication::processEvents();
    std::printf("cross-slope sections %d left, %d right\n", Road ? Road->nXL : -1, Road ? Road->nXR : -1);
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
    // Close-ups of the two ends: the BP and EP names with their station labels and the edges.
    for (int end = 0; end < 2 && PlanView && PlanView->Navigator && argc > 3 + end; ++end) {
        const int row = end == 0 ? 1 : static_cast<int>(screenshot::LongChain().size());
        PlanView->ZoomExtents();
        double px = 0, py = 0;
        PlanView->DrawingToScreen(form->HIPGrid->Cells(2, row).toDouble(), form->HIPGrid->Cells(1, row).toDouble(),
                                  px, py);
        PlanView->Navigator->MovePictureRect(PlanView->Navigator->Center().x() - static_cast<int>(px),
                                             PlanView->Navigator->Center().y() - static_cast<int>(py));
        PlanView->Navigator->AlterScale(30.0, false, PlanView->Navigator->Center());
        QApplication::processEvents();
        saved = PlanView->grab().save(QString::fromLocal8Bit(argv[3 + end])) && saved;
    }
    screenshot::CloseWindow(form);
    return saved ? 0 : 1;
}
