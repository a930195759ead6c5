// Not a test: a real IP chain typed into the horizontal IP page through the grid's cell editor,
// applied with "적 용", and the main window saved as a picture. Run by scripts/ip-screenshot,
// under Xvfb or offscreen. Usage: ip_screenshot <picture.png> [<close-up.png>]
//
// The chain: BP and eight IPs of mixed kinds around N 545000, E 210000 (a symmetric clothoid
// curve, a simple curve, an asymmetric clothoid curve, a simple curve of R 300 running into an
// egg-shaped part to R 500 and a simple curve of R 500, a last clothoid curve), then EP. The egg
// IP's corner equals the turn of the clothoid part between its radii,
// A^2/2 (1/300^2 - 1/500^2) = 0.1422222 rad.

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "roadcore/TRoad.h"

namespace {

struct TLeg {
    const char* Name;
    double Length;                   // from the previous point, m
    double TurnDeg;                  // turn at this point, degrees (positive right)
    std::vector<const char*> Params; // R, A1, A2, R2
};

// Types one cell as the user does: select it, open its editor, type, press Enter.
void TypeCell(platform::TAdvStringGrid* grid, int col, int row, const QString& text) {
    grid->SelectCell(col, row);
    grid->scrollTo(grid->currentIndex());
    QApplication::processEvents();
    grid->EditCurrentCell();
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        std::fprintf(stderr, "no cell editor at %d,%d\n", col, row);
        return;
    }
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ip_screenshot picture.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    const double eggTurnDeg =
        200.0 * 200.0 / 2.0 * (1.0 / (300.0 * 300.0) - 1.0 / (500.0 * 500.0)) * 180.0 / 3.141592653589793;
    const std::vector<TLeg> chain = {
        {"BP", 0, 0, {}},           {"IP1", 600, 35, {"400", "180", "180"}},
        {"IP2", 700, -40, {"350"}}, {"IP3", 600, 30, {"300", "150", "200"}},
        {"IP4", 600, -25, {"300"}}, {"IP5", 500, -eggTurnDeg, {"300", "200", "", "500"}},
        {"IP6", 500, -30, {"500"}}, {"IP7", 700, 45, {"450", "200", "200"}},
        {"EP", 600, 0, {}},
    };

    auto* form = new TF1();
    F1 = form;
    form->resize(1400, 900);
    form->show();
    form->activateWindow();
    form->pHAlignEd->setCurrentWidget(form->pHAlignIP);
    QApplication::processEvents();

    platform::TAdvStringGrid* grid = form->HIPGrid;
    double n = 545000.0, e = 210000.0, az = 20.0 * 3.141592653589793 / 180.0;
    for (int i = 0; i < static_cast<int>(chain.size()); ++i) {
        const TLeg& leg = chain[static_cast<std::size_t>(i)];
        n += leg.Length * std::cos(az);
        e += leg.Length * std::sin(az);
        az += leg.TurnDeg * 3.141592653589793 / 180.0;
        const int row = i + 1;
        TypeCell(grid, 0, row, QString::fromUtf8(leg.Name));
        TypeCell(grid, 1, row, QString::number(n, 'f', 4));
        TypeCell(grid, 2, row, QString::number(e, 'f', 4));
        for (int p = 0; p < static_cast<int>(leg.Params.size()); ++p)
            if (*leg.Params[static_cast<std::size_t>(p)])
                TypeCell(grid, 3 + p, row, QString::fromUtf8(leg.Params[static_cast<std::size_t>(p)]));
    }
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
    // Quitting without the question: free what the window holds.
    for (TfPaintBox** view : {&PlanView, &ProfileView, &XSectionView}) {
        if (!*view) continue;
        (*view)->TargetWnd = nullptr;
        delete *view;
        *view = nullptr;
    }
    if (Road) roadcore::DeleteTRoad(Road);
    Road = nullptr;
    delete form;
    return saved ? 0 : 1;
}
