#pragma once
// The drawing window: a dockable window around a CAD drawing view. The main window creates three
// (plan Tag 1, profile Tag 2, cross section Tag 3), the view drawings put DXF entities into its
// drawing through the adders, transient marks go into the overlay list (painted over the drawing,
// never saved), and the window reports the mouse to its target with window messages.
//
// Mouse messages: SendMessageA(TargetWnd, msg, 0, (LPARAM)&text), where text is a QString owned
// by the window for the duration of the call and holds "%.3f,%.3f,%d": the drawing x and y under
// the cursor and the window's Tag (1234.567,890.123,1). The receiver reads it during the call.
//
// Coordinates: drawing x and y with y up (plan: easting, northing; profile: station, elevation;
// cross section: offset, height times the vertical scale); window pixels x right, y down.
// Colours are class-library colour values (0x00BBGGRR or a system colour such as clBtnFace).

#include <memory>
#include <vector>

#include <QLabel>
#include <QMargins>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "OverlayPainter.h"
#include "TmpEntity.h"
#include "platform/cad/CadImage.h"
#include "platform/cad/DrawingNavigator.h"
#include "platform/win/WindowMessage.h"
#include "roadcore/TRoad.h"

constexpr UINT WM_VIEW_MOUSEMOVE = 2128; // move without the left button held
constexpr UINT WM_VIEW_CLICK = 2129;     // a button other than the right one pressed
constexpr UINT WM_VIEW_DBLCLICK = 2130;  // double click; repeats the last text
constexpr UINT WM_VIEW_DRAG = 2138;      // move with the left button held
constexpr UINT WM_VIEW_RCLICK = 2153;    // right button pressed

using platform::cad::TsgCADImage;
using platform::cad::TSGDrawingNavigator;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TfPaintBox : public QWidget {
    Q_OBJECT
public:
    // programDir: the folder holding the initial drawing "Init.dll"; empty: the program's folder.
    explicit TfPaintBox(QWidget* parent = nullptr, const QString& programDir = QString());
    ~TfPaintBox() override;

    int Tag = 0;

    // Members (the main window writes TargetWnd, GridView2XS and the six cross-section values).
    bool GridView = false;
    bool NorthView = false;
    bool ScaleBarView = false;
    double GridInterval = 0.0; // drawing units; below 1: automatic
    double ScaleLength = 20.0; // drawing units; 0 or below: automatic
    double MinGridPixels = 10.0;
    double MinScaleBarPixels = 10.0;
    TSGDrawingNavigator* Navigator = nullptr; // owned (a child widget); null once closed
    bool GridView2XS = false;
    double XSGridStepX = 0.0, XSGridStepY = 0.0;
    double XSDivX = 0.0, XSDivY = 0.0;
    int XSDecimalsX = 0, XSDecimalsY = 0;
    HWND TargetWnd = nullptr;
    QString CursorText;
    std::vector<std::unique_ptr<TTmpEntity>> TmpEntities;
    QPoint SavedCenter{0, 0};
    double SavedClientWidth = 0.0;
    bool SavedFitted = false; // the view was fitted to the drawing when its state was saved

    QLabel* ImgN = nullptr; // the north arrow, above the view

    // Drawing
    void ResetDrawing();
    void AddDXFLine(int color, int lineWeight, double x1, double y1, double z1, double x2, double y2,
                    double z2, const QString& layer);
    void AddDXFText(const QString& text, int hJustification, double x, double y, double z, double height,
                    double rotation, int vJustification, const QString& style, int color, int lineWeight,
                    const QString& layer);
    // One open polyline through the vertices in order: Vx, Vy, and Vz when elevation is true
    // (else 0), with Vw as the bulge of the arc to the next vertex.
    void AddDXFPolyline(const std::vector<roadcore::TPolyVertex>& vertices, int color, int lineWeight,
                        const QString& layer, bool elevation);
    // The same with the vertices in the drawing's own form, taken over without a copy.
    void AddDXFPolyline(std::vector<platform::cad::TsgDXFVertex>&& vertices, int color, int lineWeight,
                        const QString& layer);
    void EnsureLayer(const QString& layer, int color);
    void DeleteDXFEntitiesOfLayer(const QString& layer);
    void ZoomExtents();
    // Fits the drawing into the window less room pixels at each side, where overlay texts that
    // stand beside the drawing's outer points are painted.
    void ZoomExtents(const QMargins& room);
    void SaveViewState();
    void RestoreViewState();
    void SaveDXF(const QString& file);
    // Type 1 writes a DXF file (the only type); throws Exception when the file cannot be written,
    // its message the cause and what to do.
    void SaveDrawingAs(const QString& file, int type);
    // The name SaveDrawingAs writes for file: its extension made ".DXF", unless it already ends in
    // ".dxf" in any case (on a case-sensitive file system a changed case would be a second file).
    static QString DxfFileName(const QString& file);
    void DrawingToScreen(double x, double y, double& px, double& py) const;
    void ScreenToDrawing(double px, double py, double& x, double& y) const;
    double DrawingLenToPixels(double length) const;
    double PixelsToDrawingLen(double pixels) const;
    TsgCADImage* GetCADImage() const;

    void SetGridView(bool on) { GridView = on; }
    bool GetGridView() const { return GridView; }
    void SetGridInterval(double value) { GridInterval = value; }
    double GetGridInterval() const { return GridInterval; }
    void SetNorthView(bool on);
    bool GetNorthView() const { return NorthView; }
    void SetScaleBarView(bool on) { ScaleBarView = on; }
    bool GetScaleBarView() const { return ScaleBarView; }
    void SetScaleLength(double value) { ScaleLength = value; }
    double GetScaleLength() const { return ScaleLength; }

    // Overlays
    void AddTmpPoint(int code, int color, double x, double y, int size, const QString& name,
                     const QString& key);
    void AddTmpLine(int color, int extra, double x1, double y1, double x2, double y2, const QString& name,
                    const QString& key);
    void AddTmpText(const QString& text, int color, double x, double y, const QString& name,
                    const QString& key);
    void AddTmpText2(const QString& text, int dx, double x, double y, int dy, int color, const QString& name,
                     const QString& key);
    void DeleteTmpEntities(const QString& key);
    void ClearTmpEntities();

    // Events
    void FormCreate();
    void FormClose(TCloseAction& action);
    void FormCloseQuery(bool& canClose);
    void FormResize() {}
    void sgPaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
    void sgPaintBoxMouseDown(Qt::MouseButton button, int x, int y);
    void sgPaintBoxDblClick();
    void sgPaintBoxPaint(QPainter& painter);

    // The text style whose font is style; adds one (named and with the font file style) and
    // answers -1 when there is none.
    int FindOrAddTextStyle(const QString& style);

    QString InitialDrawingPath() const { return FProgramDir + QStringLiteral("/Init.dll"); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Puts the entity on its layer (layer "0" for an empty name) with the colour rule and adds it.
    void AddEntity(std::unique_ptr<platform::cad::TsgDXFEntity> entity, int color, int lineWeight,
                   const QString& layer);
    void SendCursorMessage(UINT msg, const QString& text);
    QString FormatCursor(int x, int y) const;
    void PlaceNorthArrow();
    void Refresh();
    TOverlaySettings OverlaySettings() const;

    QString FProgramDir;
};
