/*
 * Builds the splash window with the panel colour, artwork and version, centred on the primary
 * screen, and starts a 5000 ms timer whose ticks SplashTickCount counts; the timer closes the
 * window, which then frees itself, once the main window is visible.
 */
#include "splash.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "Artwork.h"
#include "Fm1.h"

int SplashTickCount = 0;

TSplashForm::TSplashForm(QWidget* owner) : QWidget(owner), Timer1(new QTimer(this)) {
    setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(548, 364);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromBGR(PanelColorBGR));
    setPalette(pal);
    setAutoFillBackground(true);
    Image1->setPixmap(PanelArtworkPixmap(size(), QStringLiteral("도로 · 철도 선형 설계")));
    lblVer->setText(QString::fromLatin1(DisplayVersion));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TSplashForm::Timer1Timer);
    Timer1->start();
}

void TSplashForm::Timer1Timer() {
    // The first tick at 5 s only counts, so the earliest close is the second tick at 10 s; later
    // ticks retry until F1 shows.
    if (SplashTickCount > 0 && F1 && F1->isVisible()) {
        Timer1->stop();
        close();
    }
    ++SplashTickCount;
}

void TSplashForm::closeEvent(QCloseEvent* event) {
    event->accept();
}
