// Not a test: the progress of a large open, run by scripts/open-progress-screenshot under Xvfb or
// offscreen. Usage: open_progress_screenshots <during-open.png> <refused-open.png> [IPs]
//
// A chain of IPs (5,000 by default, four elements each) is applied on the IP page and saved as a
// project, its IP table marked as the one the plan was laid from. The project is then opened
// through the menu: every pass of the window's events during the open records the time and the
// progress bar, and the window is pictured once the bar has passed half way. The same project
// with one IP moved by a metre (the stored plan then disagrees with its table) is opened again:
// it is refused after the table is laid again, and the window is pictured at the message. The
// tool prints, for each open, the time the bar first reached each tenth, its longest stand and
// what it showed at the message.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ScreenshotWindow.h"
#include "platform/win/Responder.h"
#include "platform/win/ScriptedResponder.h"
#include "platform/win/WinTypes.h"

namespace {

// BP, ipCount IPs turning 20 degrees right and left in turn 400 m apart (R 400, A 150 each
// side), and EP, from N 545000, E 210000.
screenshot::Rows ZigZag(int ipCount) {
    const double pi = 3.141592653589793;
    screenshot::Rows rows;
    double n = 545000.0, e = 210000.0, az = 0.3;
    for (int k = 0; k <= ipCount + 1; ++k) {
        if (k > 0) {
            n += 400.0 * std::cos(az);
            e += 400.0 * std::sin(az);
        }
        const bool ip = k > 0 && k <= ipCount;
        std::vector<std::string> row{k == 0 ? "BP" : ip ? "IP" + std::to_string(k) : "EP",
                                     QString::number(n, 'f', 4).toStdString(),
                                     QString::number(e, 'f', 4).toStdString()};
        if (ip) {
            row.insert(row.end(), {"400", "150", "150"});
            az += (k % 2 ? 20.0 : -20.0) * pi / 180.0;
        }
        rows.push_back(row);
    }
    return rows;
}

// The bar as the user sees it at every pass of the window's events.
struct TTimeline {
    QElapsedTimer Clock;
    std::vector<std::pair<qint64, int>> Seen; // ms since the open began, bar value (0 to 1000)
    QString Format;
    void Record(QProgressBar* bar) {
        if (!bar->isTextVisible()) return;
        Seen.emplace_back(Clock.elapsed(), bar->value());
        Format = bar->format();
    }
    void Print(const char* what, qint64 total) const {
        std::printf("%s: %lld ms, %zu passes of the events with the bar shown\n", what,
                    static_cast<long long>(total), Seen.size());
        int tenth = 0;
        qint64 longest = 0, from = 0;
        for (std::size_t i = 0; i < Seen.size(); ++i) {
            while (tenth <= 10 && Seen[i].second >= tenth * 100) {
                std::printf("  %3d %% at %lld ms\n", tenth * 10, static_cast<long long>(Seen[i].first));
                ++tenth;
            }
            const qint64 next = i + 1 < Seen.size() ? Seen[i + 1].first : total;
            if (i + 1 < Seen.size() && Seen[i + 1].second == Seen[i].second) continue;
            longest = std::max(longest, next - from);
            from = next;
        }
        std::printf("  longest stand of the bar: %lld ms\n", static_cast<long long>(longest));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: open_progress_screenshots during-open.png refused-open.png [IPs]\n");
        return 2;
    }
    const int ipCount = argc > 3 ? std::atoi(argv[3]) : 5000;
    QApplication app(argc, argv);
    const QTemporaryDir dir;
    TF1* const form = screenshot::OpenWindowIn(dir);
    if (!form) return 1;
    platform::TScriptedResponder responder;

    const screenshot::Rows chain = ZigZag(ipCount);
    platform::TAdvStringGrid* grid = form->HIPGrid;
    grid->SetRowCount(static_cast<int>(chain.size()) + 1);
    for (std::size_t r = 0; r < chain.size(); ++r)
        for (std::size_t c = 0; c < chain[r].size(); ++c)
            grid->SetCells(static_cast<int>(c), static_cast<int>(r) + 1, QString::fromStdString(chain[r][c]));
    form->edIPSSta->setText(QStringLiteral("0"));
    QElapsedTimer applied;
    applied.start();
    form->AdvGlowButton5Click(nullptr);
    std::printf("applied %d IPs in %lld ms: %d elements, messages %zu\n", ipCount,
                static_cast<long long>(applied.elapsed()), Road ? Road->nH : 0, responder.Texts().size());
    const QString good = dir.path() + QStringLiteral("/large.zpf");
    if (form->WriteProject(good) != 1) {
        std::fprintf(stderr, "could not write the project\n");
        return 1;
    }
    // The same project, its table's IP in the middle moved by a metre: the plan no longer agrees.
    const int moved = ipCount / 2 + 1;
    grid->SetCells(1, moved + 1, QString::number(grid->Cells(1, moved + 1).toDouble() + 1.0, 'f', 4));
    form->KeepLaidTables(true, false);
    const QString bad = dir.path() + QStringLiteral("/refused.zpf");
    if (form->WriteProject(bad) != 1) {
        std::fprintf(stderr, "could not write the refused project\n");
        return 1;
    }
    std::printf("project: %.1f MB\n", static_cast<double>(QFile(good).size()) / 1.0e6);

    QProgressBar* bar = form->AdvOfficeStatusBar1->Progress();
    bool saved = true;
    for (const bool refused : {false, true}) {
        // No road: the open asks nothing.
        roadcore::DeleteTRoad(Road);
        Road = nullptr;
        responder.Clear();
        TTimeline timeline;
        bool pictured = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            timeline.Record(bar);
            if (!refused && !pictured && bar->isTextVisible() && bar->value() >= 500) {
                pictured = true;
                saved = screenshot::SavePicture(form, argv[1]) && saved;
            }
        });
        // The refused open's message is pictured as the user meets it: the responder answers it
        // after the picture.
        const platform::TResponder scripted = platform::SetResponder({});
        platform::SetResponder([&](const platform::TUserRequest& request) {
            if (request.Kind == platform::TRequestKind::OpenFile) {
                platform::TUserAnswer answer;
                answer.Path = (refused ? bad : good).toStdString();
                return answer;
            }
            timeline.Record(bar);
            std::printf("message at %lld ms, bar \"%s\" at %d: %s\n", static_cast<long long>(timeline.Clock.elapsed()),
                        bar->isTextVisible() ? bar->format().toUtf8().constData() : "", bar->value(),
                        request.Text.c_str());
            if (refused) saved = screenshot::SavePicture(form, argv[2]) && saved;
            return scripted(request);
        });
        timeline.Clock.start();
        watch.start(0);
        form->pmOpenClick(nullptr);
        const qint64 total = timeline.Clock.elapsed();
        watch.stop();
        platform::SetResponder(scripted);
        timeline.Print(refused ? "refused open" : "open", total);
        std::printf("  elements %d\n", Road ? Road->nH : 0);
    }
    screenshot::CloseWindow(form);
    return saved ? 0 : 1;
}
