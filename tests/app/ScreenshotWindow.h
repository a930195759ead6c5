#pragma once
// The screenshot tools' main window and typing: a window of 1400 x 900 shown and activated,
// cells typed as the user types them, the long IP chain, and freeing what the window holds
// when the tool quits without the question.

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "roadcore/TRoad.h"

namespace screenshot {

using Rows = std::vector<std::vector<std::string>>;

// A new main window, shown and activated; configPath, when given, is its configuration file.
inline TF1* OpenWindow(const QString& configPath = QString()) {
    auto* form = new TF1();
    F1 = form;
    if (!configPath.isEmpty()) form->ConfigPath = configPath;
    form->resize(1400, 900);
    form->show();
    form->activateWindow();
    return form;
}

// The widget's picture saved at path (a message on standard error when it cannot be).
inline bool SavePicture(QWidget* widget, const char* path) {
    const bool saved = widget->grab().save(QString::fromLocal8Bit(path));
    if (!saved) std::fprintf(stderr, "could not save %s\n", path);
    return saved;
}

// A tool's window in its own folder (its Rivo.cfg there), numbers in the "C" locale; null when
// the folder could not be made.
inline TF1* OpenWindowIn(const QTemporaryDir& dir) {
    setlocale(LC_NUMERIC, "C");
    if (!dir.isValid()) return nullptr;
    TF1* form = OpenWindow(dir.path() + QStringLiteral("/Rivo.cfg"));
    QApplication::processEvents();
    return form;
}

// Quitting without the question: free what the window holds.
inline void CloseWindow(TF1* form) {
    for (TfPaintBox** view : {&PlanView, &ProfileView, &XSectionView}) {
        if (!*view) continue;
        (*view)->TargetWnd = nullptr;
        delete *view;
        *view = nullptr;
    }
    if (Road) roadcore::DeleteTRoad(Road);
    Road = nullptr;
    delete form;
}

// Types one cell as the user does: select it, open its editor, type, press Enter.
inline void TypeCell(platform::TAdvStringGrid* grid, int col, int row, const QString& text) {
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

// Types rows from row 1, each from column 0, row by row; empty cells are left alone.
inline void TypeRows(platform::TAdvStringGrid* grid, const Rows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                TypeCell(grid, static_cast<int>(c), static_cast<int>(r) + 1,
                         QString::fromStdString(rows[r][c]));
}

// The long chain of the horizontal IP page (name, N, E, R, A1, A2, R2): BP and eight IPs of
// mixed kinds around N 545000, E 210000 (a symmetric clothoid curve, a simple curve, an
// asymmetric clothoid curve, a simple curve of R 300 running into an egg-shaped part to R 500 and
// a simple curve of R 500, a last clothoid curve), then EP. The egg IP's corner equals the turn of
// the clothoid part between its radii, A^2/2 (1/300^2 - 1/500^2) = 0.1422222 rad.
inline Rows LongChain() {
    struct TLeg {
        const char* Name;
        double Length;                   // from the previous point, m
        double TurnDeg;                  // turn at this point, degrees (positive right)
        std::vector<std::string> Params; // R, A1, A2, R2
    };
    const double pi = 3.141592653589793;
    const double eggTurnDeg =
        200.0 * 200.0 / 2.0 * (1.0 / (300.0 * 300.0) - 1.0 / (500.0 * 500.0)) * 180.0 / pi;
    const std::vector<TLeg> legs = {
        {"BP", 0, 0, {}},           {"IP1", 600, 35, {"400", "180", "180"}},
        {"IP2", 700, -40, {"350"}}, {"IP3", 600, 30, {"300", "150", "200"}},
        {"IP4", 600, -25, {"300"}}, {"IP5", 500, -eggTurnDeg, {"300", "200", "", "500"}},
        {"IP6", 500, -30, {"500"}}, {"IP7", 700, 45, {"450", "200", "200"}},
        {"EP", 600, 0, {}},
    };
    Rows rows;
    double n = 545000.0, e = 210000.0, az = 20.0 * pi / 180.0;
    for (const TLeg& leg : legs) {
        n += leg.Length * std::cos(az);
        e += leg.Length * std::sin(az);
        az += leg.TurnDeg * pi / 180.0;
        std::vector<std::string> row{leg.Name, QString::number(n, 'f', 4).toStdString(),
                                     QString::number(e, 'f', 4).toStdString()};
        row.insert(row.end(), leg.Params.begin(), leg.Params.end());
        row.resize(7);
        rows.push_back(row);
    }
    return rows;
}

} // namespace screenshot
