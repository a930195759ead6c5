/*
 * Builds the about window: a frameless, fixed-size dialog with the panel colour as its filled
 * background, generated artwork and the build text, whose close button runs through HandlerGuard.
 */
#include "FmAbout.h"

#include "Artwork.h"
#include "platform/vcl/Dialogs.h"
#include "splash.h"

TFAbout::TFAbout(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Because the dialog deletes itself on close, the close() in AdvGlowButton2Click also frees
    // it, so an opener must not touch the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(548, 364);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromBGR(PanelColorBGR));
    setPalette(pal);
    setAutoFillBackground(true);
    Image1->setPixmap(PanelArtworkPixmap(size(), QStringLiteral("도로 · 철도 선형 설계")));
    connect(AdvGlowButton2, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton2Click(AdvGlowButton2); }); });
    FormCreate();
}

void TFAbout::FormCreate() {
    lblBuild->setText(QString::fromLatin1(DisplayVersion));
}

void TFAbout::AdvGlowButton2Click(QObject*) {
    close();
}
