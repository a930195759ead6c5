/*
 * Sets up the program's frameless dialogs. It fixes their flags and size, frees them on close, and
 * places them centred on the owner or on the primary screen. Because they have no frame, the
 * caption strip is drawn as a styled label. Presses on the panel reach the form's handler through
 * an event filter, and StartCaptionDrag hands the move over to the window manager.
 */
#include "BorderlessDialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "Artwork.h"
#include "platform/vcl/Dialogs.h"

namespace {

class TPanelPressFilter : public QObject {
public:
    TPanelPressFilter(QWidget* panel, std::function<void(Qt::MouseButton, int, int)> onPress)
        : QObject(panel), FOnPress(std::move(onPress)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = mouse->position().toPoint();
            // Handler exceptions are kept inside HandlerGuard, and the press is passed on, not
            // consumed, so the panel still receives it.
            HandlerGuard([&] { FOnPress(mouse->button(), p.x(), p.y()); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton, int, int)> FOnPress;
};

} // namespace

void SetUpBorderlessDialog(QDialog* dialog, QWidget* owner, int w, int h, bool stayOnTop) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    dialog->setWindowFlags(flags);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedSize(w, h);
    QPoint centre;
    if (owner)
        centre = owner->mapToGlobal(owner->rect().center());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        centre = screen->availableGeometry().center();
    // A dialog opened while another of the owner's stands on the same spot is moved down and
    // right, so that neither hides the other.
    constexpr int CascadeStep = 30; // pixels
    QPoint at = centre - QPoint(w / 2, h / 2);
    if (owner) {
        const QList<QDialog*> open = owner->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
        // Passes repeat until no visible sibling dialog sits exactly on the spot. With dialogs
        // already at the centre and 30 pixels from it, the new one lands 60 pixels down and right.
        // Only exact position matches count.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QDialog* other : open)
                if (other != dialog && other->isVisible() && other->pos() == at) {
                    at += QPoint(CascadeStep, CascadeStep);
                    moved = true;
                }
        }
    }
    dialog->move(at);
}

void StyleCaptionStrip(QLabel* caption) {
    const QColor dark = ColorFromBGR(PanelColorBGR);
    caption->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: #f0f0f0; padding-left: 8px; }").arg(dark.name()));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool InCaptionStrip(int x, int y, int formWidth) {
    // The bounds are strict, so x 0 and y 0 fall outside the strip, as well as y 30.
    return x > 0 && x < formWidth && y > 0 && y < CaptionStripHeight;
}

void StartCaptionDrag(QWidget* form) {
    // In place of releasing the capture and sending the window a caption press: the window
    // manager runs the move itself.
    if (QWindow* window = form->windowHandle()) window->startSystemMove();
}

void BindPanelMouseDown(QWidget* panel, std::function<void(Qt::MouseButton, int, int)> onPress) {
    panel->installEventFilter(new TPanelPressFilter(panel, std::move(onPress)));
}
