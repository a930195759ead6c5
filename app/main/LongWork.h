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

class TF1;

struct TWorkCancelled {};

class TLongWork : public QObject {
public:
    // An open (whole or nothing, and mostly over at once) cannot be cancelled: it shows its
    // progress without the cancel hint, only once it has run for the open delay, and never throws
    // TWorkCancelled.
    enum class TKind { Cancellable, Open };
    TLongWork(TF1& form, const QString& what, TKind kind = TKind::Cancellable);
    ~TLongWork() override;
    TLongWork(const TLongWork&) = delete;
    TLongWork& operator=(const TLongWork&) = delete;

    // The work running now, or null.
    static TLongWork* Current();
    // done of total units of the current work; nothing without one.
    static void Step(long long done, long long total);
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
};
