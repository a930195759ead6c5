#pragma once
// Long work on the program's one thread (a station table of a million rows): its progress in the
// status bar's progress panel, the pages and the tool bar disabled meanwhile so that nothing
// changes the road under it, and a cancel by a click on the progress panel or Escape.
//
// The work calls TLongWork::Step now and then; Step shows the progress and lets the window's
// events through at most every 100 ms (the first call at once), and throws TWorkCancelled once the
// user has cancelled. The handler that started the work catches it and undoes what was begun.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "roadcore/ReadProgress.h"

class TF1;

struct TWorkCancelled {};

// The parts of an open's bar (TLongWork::Part): the file read and checked (a table laid again
// to compare it with its road included) up to OpenReadEnd, where an open starts; the road and the
// tables taken over up to OpenTakeEnd; the grids filled up to OpenFillEnd; the drawing the rest.
// Shares of the time a large project takes in each.
constexpr double OpenReadEnd = 0.6;
constexpr double OpenTakeEnd = 0.7;
constexpr double OpenFillEnd = 0.8;

class TLongWork : public QObject {
public:
    // An open (whole or nothing, and mostly over at once) cannot be cancelled: it shows its
    // progress without the cancel hint, only once it has run for the open delay, and never throws
    // TWorkCancelled. Its steps first fill its reading part (up to OpenReadEnd).
    enum class TKind { Cancellable, Open };
    TLongWork(TF1& form, const QString& what, TKind kind = TKind::Cancellable);
    ~TLongWork() override;
    TLongWork(const TLongWork&) = delete;
    TLongWork& operator=(const TLongWork&) = delete;

    // The work running now, or null.
    static TLongWork* Current();
    // done of total units of the current work (of its current part); nothing without one.
    static void Step(long long done, long long total);
    // The share of the bar, from to to of the whole (0 to 1), that the next steps fill. An open
    // goes through parts (the records read, a table laid again, the grids filled, the drawing),
    // each filling its own share, so that the bar runs with the whole open and never stands at
    // one part's end while the next one works. Steps to the part's start. The bar never moves
    // back.
    static void Part(double from, double to);
    // The current work's steps as a function, for a reader or a fill that reports its progress.
    static roadcore::TReadProgress Progress();
    // Shows the progress as it stands at once, when the work has run long enough to show it: a
    // refused open keeps its progress in view up to its message.
    static void ShowNow();
    void Cancel();
    // ms between two passes of the window's events (100); tests set 0 to pass them at every Step
    // and so reach a given point of the work without timing.
    static void SetEventInterval(qint64 ms);
    // ms an open runs before its progress shows (500; 0: at its first Step); an open done sooner
    // shows nothing. Tests set it to reach either case without timing.
    static void SetOpenDelay(qint64 ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(long long done, long long total);

    TF1& FForm;
    QString FWhat;
    bool FCancellable = true;
    qint64 FShowDelay = 0;
    QElapsedTimer FSinceStart;
    QElapsedTimer FSinceEvents;
    bool FStepped = false;
    bool FCancelled = false;
    std::function<void(int)> FPanelClick;
    std::vector<QPointer<QWidget>> FDisabled;
    QString FFormat;
    bool FTextVisible = false;
    bool FProgressShown = false;
    double FPartFrom = 0.0, FPartTo = 1.0;
    int FShownValue = 0;
};
