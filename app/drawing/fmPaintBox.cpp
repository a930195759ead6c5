/*
 * Shows one CAD drawing in a window and paints the road program's marks over it. A TfPaintBox
 * holds a drawing navigator that fills its client area and loads the initial drawing into it. DXF
 * lines, texts and polylines are added to named layers of the navigator's image, or removed by
 * layer. Overlay entities in TmpEntities are painted in window pixels on every paint by
 * TOverlayPainter, together with the grid and scale-bar settings. Mouse input becomes drawing
 * coordinates sent as text to TargetWnd, and the window refuses to close while TargetWnd is set.
 */
#include "fmPaintBox.h"

#include <cmath>

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/cad/CadToDxf.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"

using namespace platform::cad;

namespace {

// Every add operation checks its numbers here first: one NaN or infinite coordinate, height,
// rotation or bulge makes the caller return without adding anything.
bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The warning boxes of this file stay on top and block the whole task until OK is pressed.
constexpr UINT WarningFlags = MB_OK | MB_TOPMOST | MB_TASKMODAL;

// The north arrow: a half-filled arrow head over the letter N, 37 x 57 pixels.
QPixmap NorthArrowPicture() {
    QPixmap picture(37, 57);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    QPainterPath left, right;
    left.moveTo(18.5, 2);
    left.lineTo(6, 40);
    left.lineTo(18.5, 32);
    left.closeSubpath();
    right.moveTo(18.5, 2);
    right.lineTo(31, 40);
    right.lineTo(18.5, 32);
    right.closeSubpath();
    // Only the left half of the head is filled, while both halves are outlined; the letter takes
    // the 16 pixel rows below the head.
    p.fillPath(left, Qt::black);
    p.drawPath(left);
    p.drawPath(right);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 41, 37, 16), Qt::AlignCenter, QStringLiteral("N"));
    return picture;
}

} // namespace

// An empty programDir falls back to the application's directory, and FormCreate runs before the
// constructor returns, so the navigator and north arrow exist as soon as the window does.
TfPaintBox::TfPaintBox(QWidget* parent, const QString& programDir)
    : QWidget(parent), FProgramDir(programDir.isEmpty() ? ApplicationDir() : programDir) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    FormCreate();
}

TfPaintBox::~TfPaintBox() = default;

void TfPaintBox::FormCreate() {
    // Overlays start empty and all switched off; the scale bar starts at 20 drawing units, and
    // both pixel minimums start at 10.
    TmpEntities.clear();
    GridView = NorthView = ScaleBarView = GridView2XS = false;
    GridInterval = 0.0;
    ScaleLength = 20.0;
    MinGridPixels = 10.0;
    MinScaleBarPixels = 10.0;
    CursorText.clear();

    // The navigator is a child of this widget and fills it without margins; its callbacks reach
    // this class only through the lambdas below.
    Navigator = new TSGDrawingNavigator(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Navigator);
    Navigator->SetRectZooming(true);
    Navigator->SetAutoFocus(false);
    Navigator->OnMouseMove = [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
        sgPaintBoxMouseMove(buttons, x, y);
    };
    Navigator->OnMouseDown = [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, int x,
                                    int y) { sgPaintBoxMouseDown(button, x, y); };
    Navigator->OnDblClick = [this] { sgPaintBoxDblClick(); };
    Navigator->OnPaint = [this](QPainter& painter) { sgPaintBoxPaint(painter); };
    // After each navigator resize the north arrow goes back to the top right corner, before
    // FormResize runs.
    Navigator->OnResize = [this] {
        PlaceNorthArrow();
        FormResize();
    };

    // SHX font settings of a CAD component pack have no counterpart here: texts are drawn
    // with the system's fonts.
    Navigator->LoadFromFile(InitialDrawingPath().toStdString());

    // The arrow is a child of the navigator, lets mouse events through to the drawing and stays
    // hidden until SetNorthView(true).
    ImgN = new QLabel(Navigator);
    ImgN->setObjectName(QStringLiteral("ImgN"));
    ImgN->setFixedSize(37, 57);
    ImgN->setPixmap(NorthArrowPicture());
    ImgN->setAttribute(Qt::WA_TranslucentBackground);
    ImgN->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImgN->hide();
    PlaceNorthArrow();
    Refresh();
}

void TfPaintBox::PlaceNorthArrow() {
    // The arrow's corner sits 8 pixels in from the top and right edges: in a navigator 400 pixels
    // wide its x is 400 - 37 - 8 = 355.
    if (ImgN && Navigator) ImgN->move(Navigator->width() - ImgN->width() - 8, 8);
}

void TfPaintBox::Refresh() {
    if (Navigator) Navigator->update();
}

void TfPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceNorthArrow();
}

TsgCADImage* TfPaintBox::GetCADImage() const {
    return Navigator ? Navigator->Picture() : nullptr;
}

// Reloading the initial drawing drops every DXF entity added since, and all overlays go with it.
void TfPaintBox::ResetDrawing() {
    if (!Navigator) return;
    Navigator->LoadFromFile(InitialDrawingPath().toStdString());
    ClearTmpEntities();
    Refresh();
}

// An empty name or a layer that already exists leaves the image unchanged; a failing add shows a
// warning box and is not rethrown to the caller.
void TfPaintBox::EnsureLayer(const QString& layer, int color) {
    TsgCADImage* image = GetCADImage();
    if (!image || platform::CellEmpty(layer)) return;
    const std::string name = layer.toStdString();
    if (image->FindLayer(name)) return;
    try {
        image->AddLayer(name, color);
    } catch (...) {
        MessageBoxA(nullptr, "Layer 추가 실패", "주의", WarningFlags);
    }
}

// Returns the index of the first style whose font name equals style; when none matches it adds one
// named after the font and still returns -1, so only a second call yields the index.
int TfPaintBox::FindOrAddTextStyle(const QString& style) {
    TsgCADImage* image = GetCADImage();
    if (!image) return -1;
    const std::string font = style.toStdString();
    for (int i = 0; i < image->StyleCount(); ++i)
        if (image->Style(i)->FontName == font) return i;
    image->AddStyle(font, font);
    return -1;
}

// The callers check that an image exists before calling. An empty layer name puts the entity on
// layer "0"; any other name gets its layer created first, with color as the layer's colour.
void TfPaintBox::AddEntity(std::unique_ptr<TsgDXFEntity> entity, int color, int lineWeight,
                           const QString& layer) {
    TsgCADImage* image = GetCADImage();
    const bool layerZero = platform::CellEmpty(layer);
    if (!layerZero) EnsureLayer(layer, color);
    const std::string name = layerZero ? std::string("0") : layer.toStdString();
    entity->Layer = image->FindLayer(name);
    // Only entities on layer "0" carry their own colour; the others show in their layer's.
    if (name == "0") entity->Color = color;
    entity->LineWeight = lineWeight;
    TsgDXFEntity* added = image->AddEntity(std::move(entity));
    image->Loads(added);
}

void TfPaintBox::AddDXFLine(int color, int lineWeight, double x1, double y1, double z1, double x2, double y2,
                            double z2, const QString& layer) {
    if (!GetCADImage() || !AllFinite({x1, y1, z1, x2, y2, z2})) return;
    auto line = std::make_unique<TsgDXFLine>();
    line->Point = {x1, y1, z1};
    line->Point1 = {x2, y2, z2};
    AddEntity(std::move(line), color, lineWeight, layer);
}

void TfPaintBox::AddDXFText(const QString& text, int hJustification, double x, double y, double z,
                            double height, double rotation, int vJustification, const QString& style,
                            int color, int lineWeight, const QString& layer) {
    TsgCADImage* image = GetCADImage();
    if (!image || !AllFinite({x, y, z, height, rotation})) return;
    auto entity = std::make_unique<TsgDXFText>();
    entity->Text = text.toStdString();
    entity->Height = height;
    entity->Rotation = rotation;
    entity->HJustification = hJustification;
    entity->VJustification = vJustification;
    // With both justifications 0 the text is placed at Point; any other justification places it by
    // its alignment point, Point1.
    if (hJustification == 0 && vJustification == 0)
        entity->Point = {x, y, z};
    else
        entity->Point1 = {x, y, z};
    int index = FindOrAddTextStyle(style);
    // The first lookup may only have added the style; the repeated lookup then finds it.
    if (index == -1) index = FindOrAddTextStyle(style);
    entity->Style = image->Style(index);
    AddEntity(std::move(entity), color, lineWeight, layer);
}

void TfPaintBox::AddDXFPolyline(const std::vector<roadcore::TPolyVertex>& vertices, int color, int lineWeight,
                                const QString& layer, bool elevation) {
    if (!GetCADImage()) return;
    std::vector<TsgDXFVertex> drawn;
    drawn.reserve(vertices.size());
    for (const roadcore::TPolyVertex& v : vertices)
        drawn.push_back({{v.Vx, v.Vy, elevation ? v.Vz : 0.0}, v.Vw});
    AddDXFPolyline(std::move(drawn), color, lineWeight, layer);
}

void TfPaintBox::AddDXFPolyline(std::vector<TsgDXFVertex>&& vertices, int color, int lineWeight,
                                const QString& layer) {
    if (!GetCADImage()) return;
    // Nothing that is not finite is stored.
    for (const TsgDXFVertex& v : vertices)
        if (!AllFinite({v.Point.X, v.Point.Y, v.Point.Z, v.Bulge})) return;
    auto polyline = std::make_unique<TsgDXFPolyline>();
    polyline->Vertices = std::move(vertices);
    AddEntity(std::move(polyline), color, lineWeight, layer);
}

void TfPaintBox::DeleteDXFEntitiesOfLayer(const QString& layer) {
    TsgCADImage* image = GetCADImage();
    if (!image) return;
    const std::string name = layer.toStdString();
    // Removes every entity whose layer name equals layer exactly, case included; the layer itself
    // is not removed here.
    image->RemoveEntities([&](const TsgDXFEntity& e) { return e.LayerName() == name; });
}

void TfPaintBox::ZoomExtents() {
    TsgCADImage* image = GetCADImage();
    if (!image) return;
    // The extents are taken anew before the fit, so that entities added since the last fit count.
    image->GetExtents();
    Navigator->FitToSize();
    Refresh();
}

void TfPaintBox::ZoomExtents(const QMargins& room) {
    TsgCADImage* image = GetCADImage();
    if (!image) return;
    image->GetExtents();
    platform::cad::TViewTransform transform = Navigator->Transform();
    // Fitted into the window less the room, then moved from that smaller window's origin to
    // where it lies in the whole window.
    const int w = Navigator->width() - room.left() - room.right();
    const int h = Navigator->height() - room.top() - room.bottom();
    // Example: a window of 300 x 200 with room (8, 28, 58, 23) fits into 234 x 149 pixels. When
    // the room leaves less than 1 pixel either way, or the fit fails, the plain fit to the whole
    // window is used.
    if (w < 1 || h < 1 || !transform.Fit(image->Extents(), w, h, 0)) {
        ZoomExtents();
        return;
    }
    transform.MoveBy(room.left(), room.top());
    Navigator->SetTransform(transform);
    Refresh();
}

void TfPaintBox::SaveViewState() {
    if (!GetCADImage()) return;
    // Saved in pixels: the navigator's centre, the window width and whether the view was fitted,
    // for RestoreViewState.
    SavedCenter = Navigator->Center();
    SavedClientWidth = width();
    SavedFitted = Navigator->Fitted();
    // The move between panels keeps the centre and the zoom: the resizes on the way do not refit.
    Navigator->SetTransform(Navigator->Transform());
}

void TfPaintBox::RestoreViewState() {
    if (!GetCADImage()) return;
    // A fitted drawing is fitted again in its new panel, as on a resize: scaled by the widths
    // alone, a long road in a panel of another shape lost both ends.
    if (SavedFitted) {
        SavedFitted = false;
        Navigator->FitToSize();
        return;
    }
    const QPoint c = Navigator->Center();
    // The picture moves by the shift of the centre between save and now, then scales by the width
    // ratio around that centre: a panel grown from 600 to 900 pixels gives 1.5.
    Navigator->MovePictureRect(c.x() - SavedCenter.x(), c.y() - SavedCenter.y());
    // Without a width saved (no save yet, or the pane was collapsed) only the move applies.
    if (SavedClientWidth > 0.0) Navigator->AlterScale(width() / SavedClientWidth, false, c);
}

void TfPaintBox::SaveDXF(const QString& file) {
    TsgCADImage* image = GetCADImage();
    if (!image) return;
    bool saved = false;
    try {
        saved = TsgCADtoDXF(*image).SaveToFile(file.toStdString()).Ok();
    } catch (...) {
        saved = false;
    }
    // A thrown failure and a returned failure end in the same message box, so the caller never
    // sees an exception.
    MessageBoxA(nullptr, saved ? "DXF 저장 완료" : "DXF 저장 실패", "주의", WarningFlags);
}

// Example: "road.txt" becomes "road.DXF", while "road.Dxf" is kept as it is because the extension
// is compared without case.
QString TfPaintBox::DxfFileName(const QString& file) {
    return ExtractFileExt(file).compare(QStringLiteral(".dxf"), Qt::CaseInsensitive) == 0
               ? file
               : ChangeFileExt(file, QStringLiteral(".DXF"));
}

// Only type 1, DXF, is saved and other types return quietly. Unlike SaveDXF, a failure throws an
// Exception carrying the save result's text and shows no box.
void TfPaintBox::SaveDrawingAs(const QString& file, int type) {
    TsgCADImage* image = GetCADImage();
    if (!image || type != 1) return;
    const QString name = DxfFileName(file);
    const platform::TSaveResult saved = TsgCADtoDXF(*image).SaveToFile(name.toStdString());
    if (!saved) throw Exception(QString::fromStdString(platform::SaveFailureText(saved)));
}

void TfPaintBox::DrawingToScreen(double x, double y, double& px, double& py) const {
    // Without a drawing px and py are left as the caller passed them; ScreenToDrawing below needs
    // only the navigator.
    if (!GetCADImage()) return;
    ::DrawingToScreen(Navigator->Transform(), x, y, px, py);
}

void TfPaintBox::ScreenToDrawing(double px, double py, double& x, double& y) const {
    if (!Navigator) return;
    ::ScreenToDrawing(Navigator->Transform(), px, py, x, y);
}

double TfPaintBox::DrawingLenToPixels(double length) const {
    // 0 when there is no drawing, so callers must not divide by this value unchecked.
    if (!GetCADImage()) return 0.0;
    return ::DrawingLenToPixels(Navigator->Transform(), length);
}

double TfPaintBox::PixelsToDrawingLen(double pixels) const {
    if (!Navigator) return 0.0;
    return ::PixelsToDrawingLen(Navigator->Transform(), pixels);
}

void TfPaintBox::SetNorthView(bool on) {
    NorthView = on;
    if (ImgN) {
        ImgN->setVisible(on);
        // Raised so the arrow stays above the navigator's other children.
        if (on) ImgN->raise();
    }
    Refresh();
}

// Overlays

namespace {
std::unique_ptr<TTmpEntity> NewTmpEntity(const char* kind, int color, const QString& name,
                                         const QString& key) {
    auto e = std::make_unique<TTmpEntity>();
    e->Kind = QLatin1String(kind);
    e->LayerName = name;
    // The group key falls back to the name when key is blank, so DeleteTmpEntities(name) removes
    // these entities.
    e->GroupKey = platform::CellEmpty(key) ? name : key;
    e->Color = color;
    return e;
}
} // namespace

void TfPaintBox::AddTmpPoint(int code, int color, double x, double y, int size, const QString& name,
                             const QString& key) {
    auto e = NewTmpEntity("PT", color, name, key);
    e->AllocVertices(1);
    e->X[0] = x;
    e->Y[0] = y;
    // The symbol code is stored as decimal text, the same field that holds a text entity's string.
    e->TextValue = QString::number(code);
    e->Size = size;
    TmpEntities.push_back(std::move(e));
}

void TfPaintBox::AddTmpLine(int color, int extra, double x1, double y1, double x2, double y2,
                            const QString& name, const QString& key) {
    auto e = NewTmpEntity("LINE", color, name, key);
    e->AllocVertices(2);
    e->X = {x1, x2};
    e->Y = {y1, y2};
    e->Size = extra;
    TmpEntities.push_back(std::move(e));
}

void TfPaintBox::AddTmpText(const QString& text, int color, double x, double y, const QString& name,
                            const QString& key) {
    auto e = NewTmpEntity("TEXT", color, name, key);
    e->AllocVertices(1);
    e->X[0] = x;
    e->Y[0] = y;
    e->TextValue = text;
    TmpEntities.push_back(std::move(e));
}

void TfPaintBox::AddTmpText2(const QString& text, int dx, double x, double y, int dy, int color,
                             const QString& name, const QString& key) {
    auto e = NewTmpEntity("TEXT2", color, name, key);
    e->AllocVertices(2);
    // A TEXT2 holds its drawing point in vertex 0; vertex 1 is the pixel shift of the text, not a
    // point.
    e->X = {x, static_cast<double>(dx)};
    e->Y = {y, static_cast<double>(dy)};
    e->TextValue = text;
    TmpEntities.push_back(std::move(e));
}

void TfPaintBox::DeleteTmpEntities(const QString& key) {
    if (TmpEntities.empty()) return;
    // "ALL" clears every overlay whatever its key; any other key removes only the entities whose
    // group key equals it. An empty list returns without a repaint.
    if (key == QLatin1String("ALL"))
        TmpEntities.clear();
    else
        std::erase_if(TmpEntities, [&](const std::unique_ptr<TTmpEntity>& e) { return e->GroupKey == key; });
    Refresh();
}

void TfPaintBox::ClearTmpEntities() {
    TmpEntities.clear();
    Refresh();
}

// Mouse

QString TfPaintBox::FormatCursor(int x, int y) const {
    const TFPoint p = Navigator->GetDrawingInternalCoordsWithoutSnap(x, y);
    // Three decimals and the window's Tag: point (12.5, 3) with Tag 2 gives "12.500,3.000,2".
    return QString::asprintf("%.3f,%.3f,%d", p.X, p.Y, Tag);
}

void TfPaintBox::SendCursorMessage(UINT msg, const QString& text) {
    // The receiver gets the address of a string that lives until SendMessageA returns.
    const QString message = text;
    SendMessageA(TargetWnd, msg, 0, reinterpret_cast<LPARAM>(&message));
}

void TfPaintBox::sgPaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (!GetCADImage()) return;
    CursorText = FormatCursor(x, y);
    // A move with the left button held is reported as a drag, any other move as a plain move.
    SendCursorMessage((buttons & Qt::LeftButton) ? WM_VIEW_DRAG : WM_VIEW_MOUSEMOVE, CursorText);
}

void TfPaintBox::sgPaintBoxMouseDown(Qt::MouseButton button, int x, int y) {
    if (!GetCADImage()) return;
    CursorText = FormatCursor(x, y);
    SendCursorMessage(button == Qt::RightButton ? WM_VIEW_RCLICK : WM_VIEW_CLICK, CursorText);
}

void TfPaintBox::sgPaintBoxDblClick() {
    if (!GetCADImage()) return;
    // A double click sends the text of the last move or press, since no position comes with it.
    SendCursorMessage(WM_VIEW_DBLCLICK, CursorText);
}

TOverlaySettings TfPaintBox::OverlaySettings() const {
    TOverlaySettings s;
    s.GridView = GridView;
    s.GridInterval = GridInterval;
    s.MinGridPixels = MinGridPixels;
    s.ScaleBarView = ScaleBarView;
    s.ScaleLength = ScaleLength;
    s.MinScaleBarPixels = MinScaleBarPixels;
    s.GridView2XS = GridView2XS;
    s.XSGridStepX = XSGridStepX;
    s.XSGridStepY = XSGridStepY;
    s.XSDivX = XSDivX;
    s.XSDivY = XSDivY;
    s.XSDecimalsX = XSDecimalsX;
    s.XSDecimalsY = XSDecimalsY;
    return s;
}

void TfPaintBox::sgPaintBoxPaint(QPainter& painter) {
    if (!Navigator) return;
    // The painter is built anew for every paint with the current transform and size, so the
    // overlays follow each zoom and pan.
    TOverlayPainter(painter, Navigator->Transform(), Navigator->width(), Navigator->height())
        .Paint(OverlaySettings(), TmpEntities);
}

// Closing

void TfPaintBox::FormCloseQuery(bool& canClose) {
    // The main window clears the target before it closes the windows on quitting.
    canClose = TargetWnd == nullptr;
    // While TargetWnd is set the close is refused and nothing is released.
    if (!canClose) return;
    TmpEntities.clear();
    delete Navigator; // its north arrow goes with it
    Navigator = nullptr;
    ImgN = nullptr;
}

void TfPaintBox::FormClose(TCloseAction& action) {
    // caFree makes closeEvent delete the window once the close is accepted.
    action = TCloseAction::caFree;
}

void TfPaintBox::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    event->accept();
    // deleteLater rather than delete, because this runs inside the window's own event handling.
    if (action == TCloseAction::caFree) deleteLater();
}
