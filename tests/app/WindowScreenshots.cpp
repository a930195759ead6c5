// Not a test: three pictures of the main window as a user leaves it. Run by
// scripts/window-screenshot, under Xvfb or offscreen.
// Usage: window_screenshots <project.png> <station-table.png> <cross-section.png>
//        [<station-table-cancelled.png> <station-table-after-cancel.png>
//         [<coord-list-after-ip-open.png> <plan-after-tab-switch.png>]]
//
// A small project (a curve of R 200 between two tangents, three VIPs, three cross-slope
// sections) is applied and saved; a long IP chain of eight IPs around N 545000, E 210000 is
// applied over it and its station table computed every 10 m and scrolled to the last row (the
// station table picture). Then the small project is opened through the menu's open, the dialog
// and the replace questions answered by a scripted responder (the project picture), and a
// cross-slope row clicked to show its section (the cross-section picture). Given two more
// pictures, a table of the long chain is cancelled while it is written and made again.

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "LongWork.h"
#include "ScreenshotWindow.h"
#include "platform/win/ScriptedResponder.h"
#include "platform/win/WinTypes.h"

namespace {

void SetRows(platform::TAdvStringGrid* grid, const std::vector<std::vector<std::string>>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
            grid->SetCells(
                c, r + 1,
                QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

bool Save(QWidget* widget, const char* path) {
    QApplication::processEvents();
    return screenshot::SavePicture(widget, path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_screenshots project.png station-table.png cross-section.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    platform::TScriptedResponder responder;

    TF1* form = screenshot::OpenWindow(dir.path() + QStringLiteral("/Rivo.cfg"));
    QApplication::processEvents();

    // The small project, applied page by page and saved.
    SetRows(form->HIPGrid, {{"BP", "1000", "500"}, {"IP1", "1300", "500", "200"}, {"EP", "1500", "700"}});
    form->AdvGlowButton5->click();
    SetRows(form->VGrid,
            {{"BP", "0", "100.000", ""}, {"VIP1", "250", "103.000", "60"}, {"EP", "560", "101.000", ""}});
    form->AdvGlowButton8->click();
    SetRows(form->GridXS, {{"-4", "2.5", "-2", "3.5", "0", "3.5", "-2", "2.5", "-4"},
                           {"-4", "3.0", "-2", "3.5", "300", "3.5", "-2", "3.0", "-4"},
                           {"-4", "3.0", "5", "3.5", "560", "3.5", "-5", "3.0", "-4"}});
    form->AdvGlowButton32->click();
    QApplication::processEvents();
    const QString small = dir.path() + QStringLiteral("/small.zpf");
    if (form->WriteProject(small) != 1) {
        std::fprintf(stderr, "could not write the small project\n");
        return 1;
    }
    std::printf("small project: elements %d, length %.3f\n", Road ? Road->nH : -1, Road ? Road->EndSta : 0.0);

    // The long chain over it, and its station table scrolled to the end.
    form->pBaseDataEd->setCurrentWidget(form->pHAlign);
    form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
    SetRows(form->HIPGrid, screenshot::LongChain());
    form->AdvGlowButton5->click();
    QApplication::processEvents();
    std::printf("long chain: elements %d, end station %.3f, IP state %d\n", Road ? Road->nH : -1,
                Road ? Road->EndSta : 0.0, form->IPCalcState());
    form->pBaseDataEd->setCurrentWidget(form->pCoord);
    form->pCoordEd->setCurrentWidget(form->pCoordList);
    form->edtSsta->setText(QStringLiteral("0"));
    form->edtEsta->setText(QString::number(Road ? Road->EndSta : 0.0, 'f', 3));
    form->edtInterval->setText(QStringLiteral("10"));
    form->edtInterval2->setText(QStringLiteral("20"));
    form->edtLOffset->setText(QStringLiteral("3.5"));
    form->edtROffset->setText(QStringLiteral("3.5"));
    form->AdvGlowButton10->click();
    QApplication::processEvents();
    platform::TAdvStringGrid* table = form->GridSta;
    const int last = table->RowCount() - 1;
    table->scrollTo(table->model()->index(last, 0));
    table->scrollToBottom();
    std::printf("station table: %d rows, last \"%s\"\n", table->RowCount(),
                table->Cells(1, last - 1).toUtf8().constData());
    bool saved = Save(form, argv[2]);

    // A table of the same chain every metre, cancelled while its rows are written (the events
    // let through at every step), and the table made again right after the cancel.
    if (argc > 5) {
        form->edtInterval->setText(QStringLiteral("1"));
        TLongWork::SetEventInterval(0);
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (table->RowCount() > 2) form->AdvOfficeStatusBar1->ClickPanel(3);
        });
        cancel.start(0);
        form->AdvGlowButton10->click();
        cancel.stop();
        TLongWork::SetEventInterval(100);
        std::printf("cancelled: %d rows, status \"%s\"\n", table->RowCount(),
                    form->AdvOfficeStatusBar1->PanelText(0).toUtf8().constData());
        saved = Save(form, argv[4]) && saved;
        form->edtInterval->setText(QStringLiteral("10"));
        form->AdvGlowButton10->click();
        table->scrollTo(table->model()->index(table->RowCount() / 2, 0));
        std::printf("after the cancel: %d rows\n", table->RowCount());
        saved = Save(form, argv[5]) && saved;
    }

    // The small project opened through the menu, every replace question answered yes.
    responder.Clear();
    responder.AnswerPath(small.toStdString());
    for (int i = 0; i < 3; ++i) // plan, profile, cross slopes (the IP type is the same)
        responder.AnswerButton(IDYES);
    form->pBaseDataEd->setCurrentWidget(form->pHAlign);
    form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
    form->pmOpenClick(nullptr);
    QApplication::processEvents();
    for (const std::string& text : responder.Texts())
        std::printf("asked: %s\n", text.c_str());
    std::printf("opened: elements %d, length %.3f\n", Road ? Road->nH : -1, Road ? Road->EndSta : 0.0);
    saved = Save(form, argv[1]) && saved;

    // The cross section of the opened project at its second section.
    form->pHAlignEd->setCurrentWidget(form->pXTmp);
    QApplication::processEvents();
    form->GridXSClickCell(form->GridXS, 2, 4);
    saved = Save(form, argv[3]) && saved;

    // Given two more pictures: the coordinate list after an IP file of the small project is
    // opened over the long chain and its station table, and the long chain's plan, fitted on the
    // IP page, after the switch to the coordinate page.
    if (argc > 7) {
        const QString ipt = dir.path() + QStringLiteral("/small.ipt");
        form->pBaseDataEd->setCurrentWidget(form->pHAlign);
        form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
        responder.Clear();
        responder.AnswerPath(ipt.toStdString());
        form->AdvGlowButton7Click(nullptr); // the opened project's IP table, saved as computed
        // The opened project's table has rows for its own IPs only.
        form->HIPGrid->SetRowCount(static_cast<int>(screenshot::LongChain().size()) + 1);
        SetRows(form->HIPGrid, screenshot::LongChain());
        form->AdvGlowButton5->click();
        form->pBaseDataEd->setCurrentWidget(form->pCoord);
        form->pCoordEd->setCurrentWidget(form->pCoordList);
        form->edtSsta->setText(QStringLiteral("0"));
        form->edtEsta->setText(QString::number(Road ? Road->EndSta : 0.0, 'f', 3));
        form->AdvGlowButton10->click();
        QApplication::processEvents();
        form->pBaseDataEd->setCurrentWidget(form->pHAlign);
        responder.AnswerPath(ipt.toStdString());
        form->AdvGlowButton2Click(nullptr);
        form->pBaseDataEd->setCurrentWidget(form->pCoord);
        QApplication::processEvents();
        for (const std::string& text : responder.Texts())
            std::printf("asked: %s\n", text.c_str());
        std::printf("IP file opened: elements %d, end station %.3f, list rows %d, first \"%s\"\n",
                    Road ? Road->nH : -1, Road ? Road->EndSta : 0.0, table->RowCount(),
                    table->Cells(1, 1).toUtf8().constData());
        saved = Save(form, argv[6]) && saved;

        form->pBaseDataEd->setCurrentWidget(form->pHAlign);
        // The opened project's table has rows for its own IPs only.
        form->HIPGrid->SetRowCount(static_cast<int>(screenshot::LongChain().size()) + 1);
        SetRows(form->HIPGrid, screenshot::LongChain());
        form->AdvGlowButton5->click();
        QApplication::processEvents();
        form->pBaseDataEd->setCurrentWidget(form->pCoord);
        QApplication::processEvents();
        saved = Save(form, argv[7]) && saved;
    }

    screenshot::CloseWindow(form);
    return saved ? 0 : 1;
}
