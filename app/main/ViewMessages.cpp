// The main window's side of the drawing windows' mouse messages: the message dispatch, the
// status-bar texts of a move, the result fields of a click, the active view of a double click,
// and the hit test that lets the user resize the borderless window at its edges.

#include "ViewMessages.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStringList>
#include <QWindow>
#include <cmath>
#include <cstdint>

#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace {

using roadcore::NoValue;

// A road value that can be shown: neither the no-value marker nor a value that is not finite.
bool HasValue(double value) {
    return value != NoValue && std::isfinite(value);
}

QString PointText(double n, double e) {
    return QString::asprintf("N:%.3f E:%.3f", n, e);
}

QString PointStationText(double n, double e, double station) {
    return QString::asprintf("N:%.3f E:%.3f   Sta:%.3f", n, e, station);
}

QString PointStationElevText(double n, double e, double station, double elev) {
    return QString::asprintf("N:%.3f E:%.3f   Sta:%.3f Elev:%.3f", n, e, station, elev);
}

QString StationElevText(double station, double elev) {
    return QString::asprintf("Sta:%.3f Elev:%.3f", station, elev);
}

// The six texts of a click for the result edits of the coordinate page; an empty text leaves its
// edit empty.
struct TClickTexts {
    QString N, E, Z, S, O, T;
};

Qt::CursorShape CursorOfHit(int code) {
    switch (code) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Plain parts

namespace viewmsg {

bool ReadViewText(LPARAM lParam, double& x, double& y, int& view) {
    if (lParam == 0) return false;
    const QString& text = *reinterpret_cast<const QString*>(lParam);
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 3) return false;
    double vx = 0.0, vy = 0.0;
    try {
        // The strict conversion: no "nan" or "inf" ever reaches a status text.
        vx = StrToFloat(fields[0]);
        vy = StrToFloat(fields[1]);
    } catch (const EConvertError&) {
        return false;
    }
    bool ok = false;
    const int v = fields[2].trimmed().toInt(&ok);
    if (!ok) return false;
    x = vx;
    y = vy;
    view = v;
    return true;
}

bool ReadStation(const QString& text, double& station) {
    try {
        station = StrToFloat(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

int HitTestCode(int x, int y, int w, int h) {
    // Each later test overwrites an earlier hit, so the corners win.
    int code = HTNOWHERE;
    const bool left = x <= 2, right = x >= w - 2, top = y <= 2, bottom = y >= h - 2;
    if (left) code = HTLEFT;
    if (right) code = HTRIGHT;
    if (bottom) code = HTBOTTOM;
    if (top) code = HTTOP;
    if (left && top) code = HTTOPLEFT;
    if (left && bottom) code = HTBOTTOMLEFT;
    if (right && top) code = HTTOPRIGHT;
    if (right && bottom) code = HTBOTTOMRIGHT;
    return code;
}

Qt::Edges EdgesOfHit(int code) {
    switch (code) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

LPARAM PointToLParam(const QPoint& screen) {
    const auto lo = static_cast<std::uint16_t>(static_cast<std::int16_t>(screen.x()));
    const auto hi = static_cast<std::uint16_t>(static_cast<std::int16_t>(screen.y()));
    return static_cast<LPARAM>(static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16));
}

QPoint PointFromLParam(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFFu), static_cast<std::int16_t>(bits >> 16)};
}

bool WithinXSlopeWidth(roadcore::TRoad& road, double station, double offset) {
    if (offset >= 0.0) return road.CalcXSlopeDist(station, false, -1) >= offset;
    // The left width is negative; NoValue (no section there) is no width.
    const double left = road.CalcXSlopeDist(station, true, -1);
    return left != NoValue && std::fabs(offset) <= std::fabs(left);
}

} // namespace viewmsg

// ---------------------------------------------------------------------------------------------
// Handlers of the main window

void TF1::BindViewMessages() {
    // Move events reach the window itself only in its margins, where the hit test answers; the
    // parts laid out inside keep the arrow rather than inheriting a resize cursor from it.
    setMouseTracking(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{AdvToolBarPager1, pBaseDataEd, Shape2, AdvOfficeStatusBar1})
        w->setCursor(Qt::ArrowCursor);
}

LRESULT TF1::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCHITTEST:
        return WMNCHitTest(lParam);
    case WM_VIEW_MOUSEMOVE:
        return WMViewMouseMove(msg, wParam, lParam);
    case WM_VIEW_CLICK:
        return WMViewClick(msg, wParam, lParam);
    case WM_VIEW_DBLCLICK:
        return WMViewDblClick(msg, wParam, lParam);
    default:
        // The inherited handling: nothing (WM_VIEW_DRAG and WM_VIEW_RCLICK end here).
        return 0;
    }
}

LRESULT TF1::WMNCHitTest(LPARAM lParam) {
    const QPoint p = mapFromGlobal(viewmsg::PointFromLParam(lParam));
    return viewmsg::HitTestCode(p.x(), p.y(), width(), height());
}

void TF1::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const auto code = static_cast<int>(
            SendMessageA(this, WM_NCHITTEST, 0, viewmsg::PointToLParam(event->globalPosition().toPoint())));
        const Qt::Edges edges = viewmsg::EdgesOfHit(code);
        if (edges && !isMaximized()) {
            // The window manager resizes the window with the mouse, as at a framed window's edge.
            if (QWindow* window = windowHandle()) window->startSystemResize(edges);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TF1::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        const auto code = static_cast<int>(
            SendMessageA(this, WM_NCHITTEST, 0, viewmsg::PointToLParam(event->globalPosition().toPoint())));
        setCursor(isMaximized() ? Qt::ArrowCursor : CursorOfHit(code));
    }
    QWidget::mouseMoveEvent(event);
}

LRESULT TF1::WMViewMouseMove(UINT msg, WPARAM, LPARAM lParam) {
    if (FormShownOnce != 1 || msg != WM_VIEW_MOUSEMOVE) return 0;
    ErrorGuard("0001", [&] {
        double x = 0.0, y = 0.0;
        int view = 0;
        if (!viewmsg::ReadViewText(lParam, x, y, view)) return;
        QString text;
        if (view == 1) {
            double station = 0.0, offset = 0.0;
            int index = -1;
            if (Road && Road->nH > 0) station = Road->CalcStation(x, y, offset, index);
            if (index < 0) {
                text = PointText(y, x);
            } else {
                // The elevation at the point itself: the profile plus the cross-slope height.
                const double elev = Road->CalcElev(station, offset);
                text = HasValue(elev) ? PointStationElevText(y, x, station, elev)
                                      : PointStationText(y, x, station);
            }
        } else if (view == 2) {
            const double station = x, elev = y;
            double e = 0.0, n = 0.0, dir = 0.0;
            int index = -1;
            // Only a point that was computed is shown.
            if (Road && Road->nH > 0 && Road->nV > 0 && Road->CalcStaCoord(station, e, n, dir, index) < 1)
                index = -1;
            text = index >= 0 ? PointStationElevText(n, e, station, elev) : StationElevText(station, elev);
        } else if (view == 3) {
            // The drawing's y is the height above the centre-line point times the vertical scale.
            double elev = y / XSScaleY;
            double station = 0.0;
            // A station box that holds no number (being typed, or wrong) is no station: the
            // height alone is shown, without a message on every move.
            if (Road && Road->nV > 0 && viewmsg::ReadStation(edXSSta->text(), station)) {
                const double centre = Road->CalcElev(station);
                if (HasValue(centre)) elev += centre;
            }
            text = QString::asprintf("Dist:%.3f Elev:%.3f", x, elev);
        }
        AdvOfficeStatusBar1->SetPanelText(0, text);
    });
    return 0;
}

LRESULT TF1::WMViewClick(UINT msg, WPARAM, LPARAM lParam) {
    if (FormShownOnce != 1 || msg != WM_VIEW_CLICK) return 0;
    ErrorGuard("0002", [&] {
        double x = 0.0, y = 0.0;
        int view = 0;
        if (!viewmsg::ReadViewText(lParam, x, y, view)) return;
        TClickTexts texts;
        QString status;
        const bool crossSlopePage = pHAlignEd->currentWidget() == pXTmp;
        if (view == 1) {
            double station = 0.0, offset = 0.0;
            int index = -1;
            if (Road && Road->nH > 0) station = Road->CalcStation(x, y, offset, index);
            texts.N = FloatToStr(y);
            texts.E = FloatToStr(x);
            if (index < 0) {
                status = PointText(y, x);
            } else {
                texts.T = QString::fromLatin1(Road->HSeg[index]->TypeName);
                texts.O = FloatToStr(offset);
                texts.S = FloatToStr(station);
                // The profile elevation of the centre line (a move shows the point's own).
                const double elev = Road->CalcElev(station);
                if (HasValue(elev)) {
                    status = PointStationElevText(y, x, station, elev);
                    texts.Z = FloatToStr(elev);
                } else {
                    status = PointStationText(y, x, station);
                }
            }
            if (crossSlopePage && XSectionView) {
                // A point off the alignment has no station: the station edit keeps its text.
                if (index >= 0) edXSSta->setText(FloatToStr(station));
                XSectionView->ResetDrawing();
                if (index >= 0 && Road->nXL + Road->nXR > 0 &&
                    viewmsg::WithinXSlopeWidth(*Road, station, offset))
                    DrawCrossSection(station);
            }
        } else if (view == 2) {
            const double station = x, elev = y;
            double e = 0.0, n = 0.0, dir = 0.0;
            int index = -1;
            if (Road && Road->nH > 0 && Road->nV > 0) {
                // Only a point that was computed has an element to name.
                if (Road->CalcStaCoord(station, e, n, dir, index) < 1) index = -1;
                if (index >= 0) texts.T = QString::fromLatin1(Road->HSeg[index]->TypeName);
            }
            if (index >= 0) {
                status = PointStationElevText(n, e, station, elev);
                texts.N = FloatToStr(n);
                texts.E = FloatToStr(e);
            } else {
                status = StationElevText(station, elev);
            }
            texts.Z = FloatToStr(elev);
            texts.S = FloatToStr(station);
            if (crossSlopePage && !(Road && Road->nV > 0 && Road->nH == 0)) {
                edXSSta->setText(FloatToStr(station));
                DrawCrossSection(station);
            }
        }
        // View 3: nothing is computed; the status text and the result texts stay empty.

        AdvOfficeStatusBar1->SetPanelText(0, status);
        ActiveView = view;
        if (pCoordEd->currentWidget() == pCoordFind) {
            const std::pair<QLineEdit*, const QString*> fields[] = {{edT, &texts.T}, {edS, &texts.S},
                                                                    {edO, &texts.O}, {edN, &texts.N},
                                                                    {edE, &texts.E}, {edZ, &texts.Z}};
            for (const auto& [edit, text] : fields)
                edit->clear();
            for (const auto& [edit, text] : fields) {
                if (!platform::CellFilled(*text)) continue;
                edit->setText(edit == edT ? *text : FormatFloat(NumFormats[4], StrToFloat(*text)));
            }
        }
    });
    return 0;
}

LRESULT TF1::WMViewDblClick(UINT msg, WPARAM, LPARAM lParam) {
    if (FormShownOnce != 1 || msg != WM_VIEW_DBLCLICK) return 0;
    ErrorGuard("0003", [&] {
        double x = 0.0, y = 0.0;
        int view = 0;
        if (!viewmsg::ReadViewText(lParam, x, y, view)) return;
        ActiveView = view;
        ZoomActiveView();
    });
    return 0;
}
