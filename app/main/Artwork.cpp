/*
 * Paints the program's own graphics with QPainter. PaintPanelArtwork draws a vertical gradient
 * from the panel colour, a faint road curve with a dashed copy below it, the program name, and an
 * optional subtitle. It saves and restores the painter, so the caller's painter state is left
 * unchanged. PanelArtworkPixmap puts that panel on a pixmap, and LogoPixmap draws a disc beside
 * the name on a transparent pixmap.
 */
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

QColor ColorFromBGR(int bgr) {
    // The low byte is red: 3948613 (0x3C4045) gives red 69, green 64, blue 60.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void PaintPanelArtwork(QPainter& painter, const QSize& size, const QString& subtitle) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = ColorFromBGR(PanelColorBGR);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0.0, base.lighter(125));
    gradient.setColorAt(1.0, base.darker(140));
    // The gradient covers the whole area, so the pixmap of PanelArtworkPixmap needs no fill first.
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);

    // A straight that eases into a curve through a transition, as the program designs them:
    // the curvature grows linearly with the length (a clothoid), drawn by small steps.
    const double w = size.width(), h = size.height();
    QPainterPath path;
    double x = -0.05 * w, y = 0.78 * h, heading = -0.08;
    path.moveTo(x, y);
    const double step = w / 400.0;
    for (int i = 0; i < 520; ++i) {
        // The first 120 steps are straight. Curvature then grows by 0.00003 per step until it
        // reaches the 0.0045 cap at step 270, and stays constant after that. The 520 steps of
        // w/400 run past the right edge.
        const double curvature = i < 120 ? 0.0 : std::min(0.0045, (i - 120) * 0.00003);
        // A falling heading lowers y, so in Qt's downward y the path bends upward.
        heading -= curvature * step * 0.9;
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        path.lineTo(x, y);
    }
    QPen pen(ColorFromBGR(15780518)); // sky blue
    // The pen scales with the height but is never thinner than 1.5 pixels.
    pen.setWidthF(std::max(1.5, h / 120.0));
    QColor c = pen.color();
    c.setAlpha(110);
    pen.setColor(c);
    painter.setPen(pen);
    painter.drawPath(path);
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.0);
    c.setAlpha(60);
    pen.setColor(c);
    painter.setPen(pen);
    // The dashed copy is shifted down by h/18 and drawn fainter, at alpha 60 instead of 110.
    painter.drawPath(path.translated(0, h / 18.0));

    QFont title(QStringLiteral("NanumGothic"));
    title.setBold(true);
    title.setPixelSize(std::max(12, static_cast<int>(h / 6.5)));
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The title sits at the bottom of a band from 0.18 h to 0.44 h, and the subtitle starts 6
    // pixels below that band.
    const QRect titleRect(0, static_cast<int>(h * 0.18), static_cast<int>(w), static_cast<int>(h * 0.26));
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Rivo-R"));
    if (!subtitle.isEmpty()) {
        QFont small(QStringLiteral("NanumGothic"));
        small.setPixelSize(std::max(10, static_cast<int>(h / 24.0)));
        painter.setFont(small);
        painter.setPen(QColor(210, 210, 215));
        painter.drawText(QRect(0, titleRect.bottom() + 6, static_cast<int>(w), static_cast<int>(h * 0.1)),
                         Qt::AlignHCenter | Qt::AlignTop, subtitle);
    }
    painter.restore();
}

QPixmap PanelArtworkPixmap(const QSize& size, const QString& subtitle) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    PaintPanelArtwork(painter, size, subtitle);
    return pixmap;
}

QPixmap LogoPixmap(const QSize& size) {
    QPixmap pixmap(size);
    // Only the disc and the text are drawn, so the rest of the pixmap must start transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(ColorFromBGR(15780518));
    painter.setPen(Qt::NoPen);
    // The disc fills the height less 10 pixels and sits 5 pixels from the top; the text starts 6
    // pixels right of it. A height of 40 gives a 30-pixel disc.
    const int d = size.height() - 10;
    painter.drawEllipse(QRect(6, 5, d, d));
    QFont font(QStringLiteral("NanumGothic"));
    font.setBold(true);
    font.setPixelSize(size.height() / 2);
    painter.setFont(font);
    painter.setPen(ColorFromBGR(PanelColorBGR));
    painter.drawText(QRect(d + 12, 0, size.width() - d - 12, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Rivo-R"));
    return pixmap;
}
