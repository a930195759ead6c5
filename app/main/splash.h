#pragma once
// The splash window, shown in the middle of the screen while the main window is built. It
// closes itself on the second tick of its 5000 ms timer, once the main window is shown.

#include <QWidget>

#include "ui_splash.h"

class QTimer;

// Ticks of the splash timer so far (one program-wide counter, 0 at start).
extern int SplashTickCount;

class TSplashForm : public QWidget, public Ui::SplashForm {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* owner = nullptr);
    QTimer* Timer1;

    // Every 5000 ms: from the second tick on, when the main window shows, the timer stops and
    // the window closes (and frees itself); every tick counts.
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The program's version as the splash and about windows show it.
inline constexpr const char* DisplayVersion = "8.3.8.0";
