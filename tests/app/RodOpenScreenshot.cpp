// Not a test: the plan after a plan file is opened over a road laid from IPs. Run by
// scripts/rod-open-screenshot, under Xvfb or offscreen.
// Usage: rod_open_screenshot <picture.png>
//
// The long chain of ScreenshotWindow.h (eight IPs around N 545000, E 210000) is applied on the IP
// page; then a plan file of another road, a straight and a curve 3 km north-east of the chain, is
// opened through the menu's open, the dialog and the replace question answered by a scripted
// responder. The picture shows the IP page with its table gone and the new plan alone, fitted.

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "ScreenshotWindow.h"
#include "platform/win/ScriptedResponder.h"
#include "platform/win/WinTypes.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rod_open_screenshot picture.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    platform::TScriptedResponder responder;

    TF1* form = screenshot::OpenWindow(dir.path() + QStringLiteral("/Rivo.cfg"));
    form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
    QApplication::processEvents();
    screenshot::TypeRows(form->HIPGrid, screenshot::LongChain());
    form->AdvGlowButton5->click();
    QApplication::processEvents();
    std::printf("IP road: elements %d, end station %.3f, IP state %d\n", Road ? Road->nH : -1,
                Road ? Road->EndSta : 0.0, form->IPCalcState());

    // The other road: 400 m north, then a curve of R 400 turning right by 0.5 rad; written as a
    // plan file.
    const QString rod = dir.path() + QStringLiteral("/other.rod");
    {
        roadcore::TRoad other;
        const double n0 = 548000.0, e0 = 213000.0;
        if (!other.AddLine(0, e0, n0, 400, e0, n0 + 400, -1) ||
            !other.AddCircle(400, e0, n0 + 400, 400 + 400 * 0.5, e0 + 400 * (1 - std::cos(0.5)),
                             n0 + 400 + 400 * std::sin(0.5), 400, -1) ||
            other.WriteLinear(rod.toStdString().c_str()) != 1) {
            std::fprintf(stderr, "could not write the other road\n");
            return 1;
        }
    }
    responder.Clear();
    responder.AnswerPath(rod.toStdString());
    responder.AnswerButton(IDYES);
    form->pmOpenClick(nullptr);
    QApplication::processEvents();
    for (const std::string& text : responder.Texts())
        std::printf("said: %s\n", text.c_str());
    std::printf("opened: elements %d, end station %.3f, IP state %d, IP row 2 \"%s\"\n", Road ? Road->nH : -1,
                Road ? Road->EndSta : 0.0, form->IPCalcState(),
                form->HIPGrid->Cells(0, 2).toUtf8().constData());
    const bool saved = form->grab().save(QString::fromLocal8Bit(argv[1]));
    screenshot::CloseWindow(form);
    return saved ? 0 : 1;
}
