/*
 * Only one long work is tracked at a time, through the file-scope Running pointer: the constructor
 * sets it and the destructor clears it, and the static Step, Part, ShowNow and Progress act on it
 * and do nothing while it is null. The constructor disables the pages and tool bar, wraps the
 * status bar's panel-click handler and saves the progress bar's look, and the destructor puts all
 * of them back. Step shows nothing before the show delay, then shows at most once per event
 * interval. Between shows it passes the window's events, so a click or Escape can set FCancelled,
 * which the next check turns into TWorkCancelled.
 */
#include "LongWork.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <algorithm>

#include "Fm1.h"

namespace {

TLongWork* Running = nullptr;
// ms: how often the work lets the window's events through and shows its progress.
qint64 EventInterval = 100;
// ms: an open over sooner than this (most are) never flashes the progress panel.
qint64 OpenDelay = 500;
// The bar's range, so a share of the whole shows in thousandths: a whole of 0.6543 sets the value
// 654.
constexpr int ProgressSteps = 1000;

} // namespace

TLongWork::TLongWork(TF1& form, const QString& what, TKind kind)
    : FForm(form), FWhat(what), FCancellable(kind == TKind::Cancellable),
      FShowDelay(kind == TKind::Open ? OpenDelay : 0), FPartTo(kind == TKind::Open ? OpenReadEnd : 1.0) {
    Running = this;
    // Only widgets enabled now are disabled and remembered, so the destructor re-enables just
    // those; a widget destroyed meanwhile reads null through its QPointer.
    for (QWidget* w : std::initializer_list<QWidget*>{form.pBaseDataEd, form.AdvToolBarPager1})
        if (w && w->isEnabled()) {
            w->setEnabled(false);
            FDisabled.emplace_back(w);
        }
    TOfficeStatusBar* bar = form.AdvOfficeStatusBar1;
    // The earlier handler still gets every click this work does not take, and the destructor
    // restores it.
    FPanelClick = bar->OnPanelClick;
    bar->OnPanelClick = [this](int index) {
        if (index == 3 && FCancellable)
            Cancel();
        else if (FPanelClick)
            FPanelClick(index);
    };
    QProgressBar* progress = bar->Progress();
    FFormat = progress->format();
    FTextVisible = progress->isTextVisible();
    // The panel reads nothing until the first step: a question asked before the work begins
    // (the size of a table) must not stand under a progress that has not started.
    if (FCancellable) qApp->installEventFilter(this);
    FSinceStart.start();
    FSinceEvents.start();
}

TLongWork::~TLongWork() {
    qApp->removeEventFilter(this);
    TOfficeStatusBar* bar = FForm.AdvOfficeStatusBar1;
    bar->OnPanelClick = FPanelClick;
    QProgressBar* progress = bar->Progress();
    progress->setValue(0);
    progress->setFormat(FFormat);
    progress->setTextVisible(FTextVisible);
    for (const QPointer<QWidget>& w : FDisabled)
        if (w) w->setEnabled(true);
    Running = nullptr;
}

TLongWork* TLongWork::Current() {
    return Running;
}

void TLongWork::Step(long long done, long long total) {
    TLongWork* work = Running;
    if (!work) return;
    if (work->FCancelled) throw TWorkCancelled();
    if (work->FSinceStart.elapsed() < work->FShowDelay) return;
    // The first step past the delay shows at once because FStepped is still false; later ones wait
    // EventInterval ms.
    if (work->FStepped && work->FSinceEvents.elapsed() < EventInterval) return;
    work->FStepped = true;
    work->Show(done, total);
    // The events may run Cancel, so the check below throws at this step rather than at the next
    // one.
    QCoreApplication::processEvents();
    work->FSinceEvents.restart();
    if (work->FCancelled) throw TWorkCancelled();
}

void TLongWork::Part(double from, double to) {
    TLongWork* work = Running;
    if (!work) return;
    work->FPartFrom = std::clamp(from, 0.0, 1.0);
    work->FPartTo = std::clamp(to, work->FPartFrom, 1.0);
    // Because FShownValue only grows, a part that starts below what is already shown leaves the
    // bar where it stands.
    Step(0, 1);
}

roadcore::TReadProgress TLongWork::Progress() {
    return [](long long done, long long total) { Step(done, total); };
}

void TLongWork::ShowNow() {
    TLongWork* work = Running;
    // Unlike Step, this ignores the event interval and never throws.
    if (!work || work->FSinceStart.elapsed() < work->FShowDelay) return;
    work->FStepped = true;
    work->Show(0, 1);
    QCoreApplication::processEvents();
    work->FSinceEvents.restart();
}

void TLongWork::SetEventInterval(qint64 ms) {
    EventInterval = ms;
}

void TLongWork::SetOpenDelay(qint64 ms) {
    OpenDelay = ms;
}

void TLongWork::Cancel() {
    if (FCancellable) FCancelled = true;
}

void TLongWork::Show(long long done, long long total) {
    QProgressBar* progress = FForm.AdvOfficeStatusBar1->Progress();
    // The format and range are set on the first show only; until then the bar keeps its earlier
    // look.
    if (!FProgressShown) {
        FProgressShown = true;
        progress->setRange(0, ProgressSteps);
        progress->setFormat(FCancellable ? FWhat + QStringLiteral(" %p% - 취소: 여기를 누르거나 Esc")
                                         : FWhat + QStringLiteral(" %p%"));
        progress->setTextVisible(true);
    }
    // Example: part 0.6 to 0.7 and 50 of 200 done gives part 0.25, whole 0.625 and value 625; a
    // total of 0 or less shows the part's start.
    const double part = total > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0) : 0.0;
    const double whole = FPartFrom + part * (FPartTo - FPartFrom);
    FShownValue = std::max(FShownValue, static_cast<int>(whole * ProgressSteps));
    progress->setValue(FShownValue);
}

bool TLongWork::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Cancel();
        // Returning true swallows the Escape, so no widget also acts on it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
