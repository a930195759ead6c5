// The commands around the drawing windows: the drawing settings dialog with the display switches
// it applies (north arrow, scale bar; the grid switch is DisplaySwitches.cpp), and the DXF saves
// of the plan and the profile from the application menu and from the element pages.

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "Fm1.h"
#include "FmOpt.h"
#include "fmPaintBox.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "platform/win/SaveFailure.h"

namespace {

// The save dialog asked about the chosen name; when the DXF goes to another name (its extension
// made ".DXF") and that file exists, it is replaced only on the user's word.
bool MayWriteDxf(const QString& chosen) {
    const QString written = TfPaintBox::DxfFileName(chosen);
    return written == chosen || !FileExists(written) || platform::AskReplaceFile(written);
}

void RefreshView(TfPaintBox* window) {
    if (window->Navigator) window->Navigator->update();
}

} // namespace

void TF1::BindDrawingCommands() {
    connect(pmDrawOption, &QAction::triggered, this,
            [this] { HandlerGuard([&] { pmDrawOptionClick(pmDrawOption); }); });
    connect(pmDXFRod, &QAction::triggered, this, [this] { HandlerGuard([&] { pmDXFRodClick(pmDXFRod); }); });
    connect(pmDXFEle, &QAction::triggered, this, [this] { HandlerGuard([&] { pmDXFEleClick(pmDXFEle); }); });
    connect(AdvGlowButton28, &QToolButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton28Click(AdvGlowButton28); }); });
    connect(btnDXFAdd, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { btnDXFAddClick(btnDXFAdd); }); });
    connect(AdvGlowButton23, &QPushButton::clicked, this,
            [this] { HandlerGuard([&] { AdvGlowButton23Click(AdvGlowButton23); }); });
}

void TF1::AdvGlowButton28Click(QObject*) {
    pmDrawOptionClick(pmDrawOption);
}

void TF1::pmDrawOptionClick(QObject*) {
    const std::unique_ptr<TFOpt> dialog(new TFOpt(this));
    dialog->ConfigPath = ConfigPath;
    if (ViewsCreated == 1) {
        dialog->cbN->setChecked(PlanView->GetNorthView());
        dialog->cbS->setChecked(PlanView->GetScaleBarView());
        dialog->cbG->setChecked(PlanView->GetGridView());
        dialog->cbN2->setChecked(ProfileView->GetNorthView());
        dialog->cbS2->setChecked(ProfileView->GetScaleBarView());
        dialog->cbG2->setChecked(ProfileView->GetGridView());
        dialog->cbG_XS->setChecked(XSectionView->GridView2XS);
    }
    if (dialog->exec() != QDialog::Accepted) return;
    const bool n = dialog->cbN->isChecked(), s = dialog->cbS->isChecked(), g = dialog->cbG->isChecked();
    const bool n2 = dialog->cbN2->isChecked(), s2 = dialog->cbS2->isChecked(), g2 = dialog->cbG2->isChecked();
    const bool gxs = dialog->cbG_XS->isChecked();
    ErrorGuard("0056", [&] {
        ShowNorthArrow(1, n);
        ShowScaleBar(1, s);
        ShowGrid(1, g);
        ShowNorthArrow(2, n2);
        ShowScaleBar(2, s2);
        ShowGrid(2, g2);
        ShowGrid(3, gxs);
        // The drawings read the new GAP, FP_ and TH_ values themselves. The cross section keeps
        // its drawing: its grid takes the new values at once, the section at its next drawing.
        DrawIPPolygon();
        DrawPlanView();
        // The plan drawing clears the pavement edges with its own layers: they are drawn anew.
        DrawXSlopeEdges();
        DrawVIPPolygon();
        DrawProfileView();
    });
}

void TF1::ShowNorthArrow(int view, bool on) {
    if (ViewsCreated == 0) return;
    if (view == 1)
        PlanView->SetNorthView(on);
    else if (view == 2)
        ProfileView->SetNorthView(on);
}

void TF1::ShowScaleBar(int view, bool on) {
    if (ViewsCreated == 0 || (view != 1 && view != 2)) return;
    TfPaintBox* window = view == 1 ? PlanView : ProfileView;
    // 0 or below (an emptied or missing key): the drawing window chooses the length itself.
    const double length = StrToFloatLenient(ReadDisplayKey(view == 1 ? "SZ_rod" : "SZ_ele", "0"));
    window->SetScaleBarView(on);
    window->SetScaleLength(length);
    RefreshView(window);
}

namespace {

// Writes the drawing of window (view 1 plan, 2 profile) as a DXF file under file with its
// extension made ".DXF"; the outcome as every save says it: the status note naming the file, or
// the cause the writer met and what to do.
void SaveViewAsDxf(TF1& form, TfPaintBox& window, int view, const QString& file) {
    try {
        window.SaveDrawingAs(file, 1);
    } catch (const Exception& e) {
        const QString text = QStringLiteral("%1 도면을 DXF 파일로 저장하지 못했습니다.\n%2\n%3")
                                 .arg(view == 1 ? QStringLiteral("평면") : QStringLiteral("종단"),
                                      QDir::toNativeSeparators(TfPaintBox::DxfFileName(file)), e.Message());
        MessageBoxA(nullptr, text.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return;
    }
    form.NoteSaved(TfPaintBox::DxfFileName(file));
}

} // namespace

void TF1::SaveViewDXF(int view) {
    if (ViewsCreated == 0) return;
    ErrorGuard("0018", [&] {
        TfPaintBox* window = view == 1 ? PlanView : (view == 2 ? ProfileView : nullptr);
        if (!window) return;
        SaveDialog1.DefaultExt = QStringLiteral("dxf");
        SaveDialog1.Filter = QStringLiteral("DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*");
        SaveDialog1.FilterIndex = 1;
        SaveDialog1.FileName.clear();
        if (!SaveDialog1.Execute() || SaveDialog1.FileName < platform::BlankText(platform::TBlanks::One))
            return;
        if (!MayWriteDxf(SaveDialog1.FileName)) return;
        SaveViewAsDxf(*this, *window, view, SaveDialog1.FileName);
    });
}

void TF1::pmDXFRodClick(QObject*) {
    ErrorGuard("0052", [&] { SaveViewDXF(1); });
}

void TF1::pmDXFEleClick(QObject*) {
    ErrorGuard("0053", [&] { SaveViewDXF(2); });
}

void TF1::btnDXFAddClick(QObject*) {
    TSaveDialog dialog; // asks before overwriting, as every save dialog does
    dialog.DefaultExt = QStringLiteral(".dxf");
    dialog.Filter = QStringLiteral("DXF 파일(*.dxf)|*.dxf");
    dialog.FilterIndex = 1;
    if (!dialog.Execute() || !MayWriteDxf(dialog.FileName)) return;
    ErrorGuard("0035", [&] {
        if (PlanView) SaveViewAsDxf(*this, *PlanView, 1, dialog.FileName);
    });
}

void TF1::AdvGlowButton23Click(QObject*) {
    TSaveDialog dialog;
    dialog.DefaultExt = QStringLiteral(".dxf");
    dialog.Filter = QStringLiteral("DXF 파일(*.dxf)|*.dxf");
    dialog.FilterIndex = 1;
    if (!dialog.Execute() || !MayWriteDxf(dialog.FileName)) return;
    ErrorGuard("0043", [&] {
        if (ProfileView) SaveViewAsDxf(*this, *ProfileView, 2, dialog.FileName);
    });
}
