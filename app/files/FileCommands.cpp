// The file commands of the application menu, the tool bar and the five input pages: each runs
// a file dialog made for the one use, hands the path to a reader or writer (project file, IP
// and VIP files, the road's plan and profile text files, Leica GSI export), reports the outcome
// and, after a read, refills the tables and redraws the views.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "AskReplace.h"
#include "FileLimit.h"
#include "Fm1.h"
#include "GridCells.h"
#include "IPPageLayout.h"
#include "LeicaGsi.h"
#include "LongWork.h"
#include "PlanDrawing.h"
#include "ProfileDrawing.h"
#include "ProjectIO.h"
#include "TablesOfTheRoad.h"
#include "VIPFiles.h"
#include "fmPaintBox.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "platform/win/SaveFailure.h"
#include "roadcore/FileLimits.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

namespace {

using platform::BlankText;
using platform::TBlanks;

// The outcome of a file command: on top of all windows, caption "확인", one OK button.
void Outcome(const char* text) {
    MessageBoxA(nullptr, text, "확인", MB_OK | MB_TOPMOST);
}

// An open dialog for the one use: false when cancelled; path and filter index of the choice.
bool RunOpen(const char* filter, const char* defaultExt, bool mustExist, QString& path,
             int* filterIndex = nullptr) {
    TOpenDialog dialog;
    dialog.Filter = QString::fromUtf8(filter);
    dialog.DefaultExt = QString::fromUtf8(defaultExt);
    dialog.FilterIndex = 1;
    dialog.Options = mustExist ? ofFileMustExist : 0u;
    if (!dialog.Execute()) return false;
    path = dialog.FileName;
    if (filterIndex) *filterIndex = dialog.FilterIndex;
    return true;
}

// A save dialog for the one use; it asks before replacing an existing file.
bool RunSave(const char* filter, const char* defaultExt, QString& path, int* filterIndex = nullptr) {
    TSaveDialog dialog;
    dialog.Filter = QString::fromUtf8(filter);
    dialog.DefaultExt = QString::fromUtf8(defaultExt);
    dialog.FilterIndex = 1;
    dialog.Options = ofOverwritePrompt;
    if (!dialog.Execute()) return false;
    path = dialog.FileName;
    if (filterIndex) *filterIndex = dialog.FilterIndex;
    return true;
}

std::string NativePath(const QString& path) {
    return path.toStdString();
}

// The plan or profile text file read whole into a scratch road (the road's own readers); the
// caller's road takes it over only after a read that succeeded (and the question, if any). A
// file that holds no plan or profile (a profile of no element, a project file without one) is
// refused as well: taken over, it would empty the road's.
// A record that disagrees sets detail (see OpenFailed).
bool ReadInto(roadcore::TRoad& scratch, const QString& path, bool plan, std::string& detail) {
    const std::string native = NativePath(path);
    const roadcore::TReadProgress progress = TLongWork::Progress();
    if (plan) return scratch.ReadLinear(native.c_str(), &detail, progress) && scratch.nH > 0;
    return scratch.ReadElevation(native.c_str(), &detail, progress) && scratch.nV > 0;
}

// An open's failure, followed by the record that disagrees and by how much when that is the
// cause; the open's progress stays in view up to the message.
void OpenFailed(const char* failed, const std::string& detail) {
    TLongWork::ShowNow();
    Outcome((detail.empty() ? std::string(failed) : std::string(failed) + "\n\n" + detail).c_str());
}

// The element pages' open of the plan or profile file at path: read whole, with its progress,
// and taken over by the road; then the page's table and view are refreshed (the rest of the
// progress: fill, then draw). A file that is missing, too large or refused changes nothing.
void OpenRoadPart(TF1& form, const QString& path, bool plan, const std::function<void()>& fill,
                  const std::function<void()>& draw) {
    if (!FileExists(path) || !filelimit::WithinLimit(path, roadcore::PlanOrProfileFileLimit(NativePath(path).c_str())))
        return;
    TLongWork progress(form, QStringLiteral("파일 읽기"), TLongWork::TKind::Open);
    roadcore::TRoad scratch;
    std::string detail;
    if (!ReadInto(scratch, path, plan, detail)) {
        OpenFailed("파일을 열지 못 했습니다", detail);
        return;
    }
    TLongWork::Part(OpenReadEnd, OpenTakeEnd);
    if (!Road) Road = roadcore::CreateTRoad();
    plan ? projectfile::TakePlan(*Road, scratch) : projectfile::TakeProfile(*Road, scratch);
    roadtables::SettleTables(form, {.Plan = plan, .Profile = !plan});
    form.ResetCoordPages();
    TLongWork::Part(OpenTakeEnd, OpenFillEnd);
    fill();
    TLongWork::Part(OpenFillEnd, 1.0);
    draw();
}

// Opens a project file for the menu or the cross-slope page; a refusal is shown after failed.
// Nobody is locked out of a road by its tables: a file refused only because a table it marks as
// the road's source no longer lays the stored road is offered once without those tables (No, the
// default, changes nothing). True when the file was taken.
bool OpenProject(TF1& form, const QString& path, const char* failed) {
    std::string detail;
    std::uint8_t disagreeing = 0;
    if (form.ReadProject(path, -1, &detail, &disagreeing) != 0) return true;
    OpenFailed(failed, detail);
    if (disagreeing == 0) return false;
    const char* tables = disagreeing == projectfile::IPTableLaid    ? "IP 표"
                         : disagreeing == projectfile::VIPTableLaid ? "VIP 표"
                                                                    : "IP 표와 VIP 표";
    const std::string question =
        detail + "\n\n저장된 선형과 맞지 않는 " + tables + "를 빼고 선형을 열겠습니까?";
    return fileask::AskReplace(question.c_str()) && form.ReadProject(path, -1, nullptr, nullptr, true) != 0;
}

bool ExtIs(const QString& path, const char* ext) {
    return ExtractFileExt(path).compare(QLatin1String(ext), Qt::CaseInsensitive) == 0;
}

// A menu save writes only its own kind of file (ext such as ".ZPF"). A name with another
// extension gets ext appended, so the save is never silently dropped; the dialog asked about the
// name as typed, so a file already there under the new name is replaced only on the user's word.
bool WithOwnExtension(QString& path, const char* ext) {
    if (ExtIs(path, ext)) return true;
    const QString named = platform::ExistingFileIgnoringExtCase(path + QLatin1String(ext));
    if (FileExists(named) && !platform::AskReplaceFile(named)) return false;
    path = named;
    return true;
}

// The IP page as an open found it: put back when the apply refuses the table that was read.
struct TIPPageState {
    std::vector<QStringList> Cells;
    int Type = 0;
    QVariant TypeTag;
    QString Start;
    int CalcState = 0;
};

TIPPageState KeepIPPage(TF1& form) {
    return {SaveCells(*form.HIPGrid), form.cbIPType->currentIndex(), form.cbIPType->property("Tag"),
            form.edIPSSta->text(), form.IPCalcState()};
}

void PutBackIPPage(TF1& form, const TIPPageState& kept) {
    if (form.cbIPType->currentIndex() != kept.Type) ippage::LayOut(form, kept.Type);
    form.cbIPType->setProperty("Tag", kept.TypeTag);
    RestoreCells(*form.HIPGrid, kept.Cells);
    form.edIPSSta->setText(kept.Start);
    form.SetIPCalcState(kept.CalcState);
}

// A save's failure: failed, then the cause the writer met and what to do.
void SaveFailed(const char* failed, const platform::TSaveResult& result) {
    Outcome(platform::SaveFailedMessage(failed, result).c_str());
}

// A save's outcome: done, in the status bar like every save, or failed followed by its cause.
void SaveOutcome(TF1& form, const QString& path, const platform::TSaveResult& result, const char* failed) {
    if (result)
        form.NoteSaved(path);
    else
        SaveFailed(failed, result);
}

// A table page's "저 장": the table file or report, and beside it, under the same name with
// CompanionExt, the plan or profile of the road (the part of the road the page lays).
struct TTablePageSave {
    const char* Filter;
    const char* DefaultExt;
    const char* CompanionExt;
    const char* Refusal;     // a table named with the companion's extension
    const char* NoRoadPart;  // the road has no plan or profile to write beside the table
    const char* TableFailed; // the first words of the messages of a failure
    const char* CompanionFailed;
    // What the companion's open would refuse in the road's plan or profile (TRoad's
    // PlanFileRefusal or ProfileFileRefusal)
    std::string (roadcore::TRoad::*CompanionRefusal)() const;
};

// Runs the save dialog and writes the table with writeTable(path, filter index), then the
// companion with writeCompanion(path), which a road without that part (hasRoadPart false: a
// table not yet applied) cannot give: the table is saved alone, and the message says why the
// companion is not. A table that cannot be written leaves the companion file as it was, so that
// a save never writes one road's plan or profile beside a table it did not write; a companion
// its open would refuse is found before anything is written, and neither is written then. What
// was written is noted in the status bar, what was not in a message with its cause.
void SaveTablePage(TF1& form, const TTablePageSave& s, bool hasRoadPart,
                   const std::function<platform::TSaveResult(const QString&, int)>& writeTable,
                   const std::function<platform::TSaveResult(const QString&)>& writeCompanion) {
    QString path;
    int filter = 1;
    if (!RunSave(s.Filter, s.DefaultExt, path, &filter)) return;
    // A table named with the companion's extension would be written over by it.
    if (ExtIs(path, s.CompanionExt)) {
        Outcome(s.Refusal);
        return;
    }
    // A companion file already there is replaced only on the user's word (No, the default,
    // cancels the whole save).
    const QString companion = ChangeFileExt(path, QString::fromLatin1(s.CompanionExt));
    if (hasRoadPart && FileExists(companion) && !platform::AskReplaceFile(companion)) return;
    if (hasRoadPart)
        if (std::string why = (Road->*s.CompanionRefusal)(); !why.empty()) {
            SaveFailed(s.TableFailed, platform::ContentFault(why));
            return;
        }
    const platform::TSaveResult table = writeTable(path, filter);
    if (!table) {
        SaveFailed(s.TableFailed, table);
        return;
    }
    const platform::TSaveResult written =
        hasRoadPart ? writeCompanion(companion) : platform::ContentFault(s.NoRoadPart);
    if (!written) {
        form.NoteSaved(path);
        SaveFailed(s.CompanionFailed, written);
        return;
    }
    form.NoteSaved({path, companion});
}

const char* const GsiAlnFilter = "gsi files (aln*.gsi)|aln*.gsi";
const char* const GsiPrfFilter = "gsi files (prf*.gsi)|prf*.gsi";

// The Leica rule: the file name (without its folder) must begin with prefix in any case, and the
// job name after it must fit the job word.
bool LeicaNameOk(const QString& path, const char* prefix) {
    const QString name = ExtractFileName(path);
    if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive) && gsi::JobNameFits(name)) return true;
    Outcome("파일명이 잘못되었습니다.");
    return false;
}

} // namespace

void TF1::BindFileCommands() {
    struct TButton {
        QAbstractButton* Button;
        void (TF1::*Handler)(QObject*);
    };
    const TButton buttons[] = {
        {AdvGlowButton26, &TF1::AdvGlowButton26Click},
        {AdvGlowButton27, &TF1::AdvGlowButton27Click},
        {AdvGlowButton2, &TF1::AdvGlowButton2Click},
        {AdvGlowButton7, &TF1::AdvGlowButton7Click},
        {AdvGlowButton1, &TF1::AdvGlowButton1Click},
        {AdvGlowButton3, &TF1::AdvGlowButton3Click},
        {btnDXFTMF, &TF1::btnDXFTMFClick},
        {AdvGlowButton15, &TF1::AdvGlowButton15Click},
        {AdvGlowButton16, &TF1::AdvGlowButton16Click},
        {AdvGlowButton4, &TF1::AdvGlowButton4Click},
        {AdvGlowButton22, &TF1::AdvGlowButton22Click},
        {AdvGlowButton24, &TF1::AdvGlowButton24Click},
        {AdvGlowButton33, &TF1::AdvGlowButton33Click},
        {AdvGlowButton34, &TF1::AdvGlowButton34Click},
    };
    for (const TButton& b : buttons) {
        connect(b.Button, &QAbstractButton::clicked, this,
                [this, b] { HandlerGuard([&] { (this->*b.Handler)(b.Button); }); });
    }
    struct TItem {
        QAction* Action;
        void (TF1::*Handler)(QObject*);
    };
    const TItem items[] = {
        {pmOpen, &TF1::pmOpenClick},         {pmSave, &TF1::pmSaveClick}, {pmLeicaRod, &TF1::pmLeicaRodClick},
        {pmLeicaEle, &TF1::pmLeicaEleClick}, {pmRod, &TF1::pmRodClick},   {pmEle, &TF1::pmEleClick},
    };
    for (const TItem& i : items) {
        connect(i.Action, &QAction::triggered, this,
                [this, i] { HandlerGuard([&] { (this->*i.Handler)(i.Action); }); });
    }
}

// The refill and redraw after a file was read into the road. The drawings start afresh, so
// nothing of a previous project stays drawn, counts in the fit or goes into a later DXF.
void TF1::RefreshAfterRead(bool xslopeEdges) {
    TLongWork::Part(OpenTakeEnd, OpenFillEnd);
    if (PlanView) PlanView->ResetDrawing();
    if (ProfileView) ProfileView->ResetDrawing();
    DrawIPPolygon();
    DrawVIPPolygon();
    if (Road && Road->nH > 0) {
        FillSegGrid();
        TLongWork::Part(OpenFillEnd, 1.0);
        DrawPlanView();
    }
    if (Road && Road->nV > 0) {
        FillVSegGrid();
        DrawProfileView();
    }
    FillXSlopeGrid();
    if (xslopeEdges) DrawXSlopeEdges();
    if (Road) edXSlopeMargin->setText(FloatToStr(Road->XSlopeMargin));
    ResetCoordPages();
    if (PlanView) PlanView->ZoomExtents();
    if (ProfileView) ProfileView->ZoomExtents();
    repaint();
}

// ---------------------------------------------------------------------------------------------
// Application menu and tool bar

void TF1::pmOpenClick(QObject*) {
    ErrorGuard("0050", [&] {
        QString path;
        if (!RunOpen(
                "도로 파일(*.ZPF)|*.ZPF|터널 파일(*.TPF)|*.TPF|도로 선형(*.ROD)|*.ROD|종단 선형(*.ELE)|*.ELE",
                "ZPF", false, path))
            return;
        if (path < BlankText(TBlanks::One)) return;
        if (!FileExists(path)) {
            Outcome("RIVO 파일이 없습니다.");
            return;
        }
        const QString ext = ExtractFileExt(path).toLower();
        const bool project = ext == QStringLiteral(".zpf") || ext == QStringLiteral(".tpf");
        if (!filelimit::WithinLimit(path, project ? roadcore::MaxProjectFileBytes : roadcore::MaxRoadTextFileBytes))
            return;
        TLongWork progress(*this, QStringLiteral("파일 읽기"), TLongWork::TKind::Open);
        std::string detail;
        if (ext == QStringLiteral(".zpf")) {
            if (!OpenProject(*this, path, "파일 열기를 실패했습니다.")) return;
        } else if (ext == QStringLiteral(".tpf")) {
            if (ReadTunnelProject(path, &detail) == 0) {
                OpenFailed("파일을 열지 못 했습니다", detail);
                return;
            }
        } else if (ext == QStringLiteral(".rod") || ext == QStringLiteral(".ele")) {
            const bool plan = ext == QStringLiteral(".rod");
            roadcore::TRoad scratch;
            if (!ReadInto(scratch, path, plan, detail)) {
                OpenFailed("파일을 열지 못 했습니다", detail);
                return;
            }
            TLongWork::Part(OpenReadEnd, OpenTakeEnd);
            if (!Road) Road = roadcore::CreateTRoad();
            if ((plan ? Road->nH > 0 : Road->nV > 0) &&
                !fileask::AskReplace(plan ? fileask::PlanExists : fileask::ProfileExists))
                return;
            plan ? projectfile::TakePlan(*Road, scratch) : projectfile::TakeProfile(*Road, scratch);
            roadtables::SettleTables(*this, {.Plan = plan, .Profile = !plan});
        }
        RefreshAfterRead(true);
    });
}

void TF1::pmSaveClick(QObject*) {
    ErrorGuard("0051", [&] {
        QString path;
        if (!RunSave("도로 파일(*.ZPF)|*.ZPF", "ZPF", path)) return;
        if (path < BlankText(TBlanks::One) || !WithOwnExtension(path, ".ZPF")) return;
        platform::TSaveResult result;
        (void)WriteProject(path, &result);
        SaveOutcome(*this, path, result, "파일 저장을 실패했습니다.");
    });
}

void TF1::pmLeicaRodClick(QObject*) {
    ErrorGuard("0054", [&] {
        QString path;
        if (!RunSave(GsiAlnFilter, "gsi", path) || !LeicaNameOk(path, "aln")) return;
        platform::TSaveResult result;
        (void)WriteLeicaAlignment(path, ExtractFileName(path), &result);
        SaveOutcome(*this, path, result, "평면 선형 라이카 형식을 저장 못 했습니다.");
    });
}

void TF1::pmLeicaEleClick(QObject*) {
    ErrorGuard("0055", [&] {
        QString path;
        if (!RunSave(GsiPrfFilter, "gsi", path) || !LeicaNameOk(path, "prf")) return;
        platform::TSaveResult result;
        (void)WriteLeicaProfile(path, ExtractFileName(path), &result);
        SaveOutcome(*this, path, result, "종단 라이카 형식을 저장 못 했습니다.");
    });
}

void TF1::pmRodClick(QObject*) {
    ErrorGuard("0058", [&] {
        QString path;
        if (!RunSave("도로 선형(*.ROD)|*.ROD", "ROD", path)) return;
        if (path < BlankText(TBlanks::One)) return;
        if (!Road) {
            Outcome("평면 선형이 없습니다.");
            return;
        }
        if (Road->HasCS) {
            Outcome("동심원 선형을 지원하지 않습니다.");
            return;
        }
        if (!WithOwnExtension(path, ".ROD")) return;
        platform::TSaveResult result;
        (void)Road->WriteLinear(NativePath(path).c_str(), &result);
        SaveOutcome(*this, path, result, "파일 저장을 실패했습니다.");
    });
}

void TF1::pmEleClick(QObject*) {
    ErrorGuard("0059", [&] {
        QString path;
        if (!RunSave("종단 선형(*.ELE)|*.ELE", "ELE", path)) return;
        if (path < BlankText(TBlanks::One)) return;
        if (!Road) {
            Outcome("종단 선형이 없습니다.");
            return;
        }
        if (!WithOwnExtension(path, ".ELE")) return;
        platform::TSaveResult result;
        (void)Road->WriteElevation(NativePath(path).c_str(), &result);
        SaveOutcome(*this, path, result, "파일 저장을 실패했습니다.");
    });
}

void TF1::AdvGlowButton26Click(QObject* Sender) {
    pmOpenClick(Sender);
}

void TF1::AdvGlowButton27Click(QObject* Sender) {
    pmSaveClick(Sender);
}

// ---------------------------------------------------------------------------------------------
// Horizontal IP page

void TF1::AdvGlowButton2Click(QObject*) {
    QString path;
    if (!RunOpen("IPT 파일(*.ipt)|*.ipt|모든 파일(*.*)|*.*", "", true, path)) return;
    const TIPPageState before = KeepIPPage(*this);
    int result = 0;
    switch (cbIPType->currentIndex()) {
    case 0:
        result = ReadIPFile(path);
        break;
    case 1:
        result = ReadCubicIPFile(path);
        break;
    case 2:
        result = ReadSubwayIPFile(path);
        break;
    default:
        Outcome("IP 파일을 열지 못 했습니다"); // no IP type chosen
        return;
    }
    // 0: the reader has said why; -1: the user kept the page's IP type. Nothing was read.
    if (result <= 0) return;
    // The apply sets the state of the table it lays. One that is refused has said why and left
    // the road: the table goes back with it, so that the page (and a save) never shows a table
    // the road does not hold.
    if (!ApplyIPTable()) PutBackIPPage(*this, before);
}

void TF1::AdvGlowButton7Click(QObject*) {
    ErrorGuard("0030", [&] {
        if (IPCalcState() <= 0) {
            MessageBoxA(nullptr, "IP 계산을 먼저하십시요!", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
            return;
        }
        const TTablePageSave save = {
            "IPT 파일(*.ipt)|*.ipt|모든 파일(*.*)|*.*",
            ".ipt",
            ".rod",
            "IP 파일의 이름에 평면 선형 파일의 확장자(.rod)를 쓸 수 없습니다.\n"
            "IP 파일 뒤에 같은 이름으로 평면 선형을 저장하므로 다른 확장자로 저장해 주세요.",
            "평면 선형이 없습니다.\nIP 표를 적용한 뒤 저장해 주세요.",
            "IP 파일을 저장 못 했습니다",
            "평면 선형 파일을 저장 못 했습니다",
            &roadcore::TRoad::PlanFileRefusal};
        SaveTablePage(
            *this, save, Road && Road->nH > 0,
            [&](const QString& path, int) {
                platform::TSaveResult result = platform::ContentFault(
                    "IP 형식(크로소이드, 3차 포물선, 지하철)을 고른 뒤 저장해 주세요.");
                if (IPCalcState() == 2)
                    (void)WriteIPT2File(path, &result);
                else if (cbIPType->currentIndex() == 0)
                    (void)WriteIPReport(path, IPList, &result);
                else if (cbIPType->currentIndex() == 1)
                    (void)WriteCubicIPReport(path, IPList, &result);
                else if (cbIPType->currentIndex() == 2)
                    (void)WriteSubwayIPReport(path, IPSubList, &result);
                return result;
            },
            [&](const QString& rod) {
                platform::TSaveResult result;
                (void)Road->WriteLinear(NativePath(rod).c_str(), &result);
                return result;
            });
    });
}

// ---------------------------------------------------------------------------------------------
// Horizontal element page

void TF1::AdvGlowButton1Click(QObject*) {
    ErrorGuard("0033", [&] {
        QString path;
        if (!RunOpen("평면 선형 파일(*.rod)|*.rod|모든 파일(*.*)|*.*", "", true, path)) return;
        OpenRoadPart(*this, path, true, [&] { FillSegGrid(); },
                     [&] {
                         DrawIPPolygon();
                         DrawPlanView();
                         if (PlanView) PlanView->ZoomExtents();
                         repaint();
                     });
    });
}

void TF1::AdvGlowButton3Click(QObject*) {
    ErrorGuard("0034", [&] {
        QString path;
        if (!RunSave("평면 선형 파일(*.rod)|*.rod|모든 파일(*.*)|*.*", ".rod", path)) return;
        platform::TSaveResult result = platform::ContentFault("평면 선형이 없습니다.");
        if (Road) (void)Road->WriteLinear(NativePath(path).c_str(), &result);
        SaveOutcome(*this, path, result, "평면 선형 파일을 저장 못 했습니다");
    });
}

void TF1::btnDXFTMFClick(QObject*) {
    ErrorGuard("0036", [&] {
        QString path;
        if (!RunSave(GsiAlnFilter, "gsi", path) || !LeicaNameOk(path, "aln")) return;
        platform::TSaveResult result;
        (void)WriteLeicaAlignment(path, ExtractFileName(path), &result);
        SaveOutcome(*this, path, result, "평면 선형 라이카 형식을 저장 못 했습니다.");
    });
}

// ---------------------------------------------------------------------------------------------
// Vertical IP page

void TF1::AdvGlowButton15Click(QObject*) {
    ErrorGuard("0038", [&] {
        QString path;
        if (!RunOpen("IP 파일(*.vip)|*.vip|VPT 파일(*.vpt)|*.vpt|모든 파일(*.*)|*.*", "", true, path)) return;
        const std::vector<QStringList> before = SaveCells(*VGrid);
        // The file's first line, not the dialog's filter, tells a table from a report; a failure
        // has its one message from the reader.
        if (vipfiles::ReadVIPPageFile(path, *VGrid) == 0) return;
        // A table the apply refuses goes back with the road it left, as the IP page's does.
        if (!ApplyVIPTable()) RestoreCells(*VGrid, before);
    });
}

void TF1::AdvGlowButton16Click(QObject*) {
    ErrorGuard("0039", [&] {
        const TTablePageSave save = {
            "VPT 파일(*.vpt)|*.vpt|VIP 파일(*.vip)|*.vip|모든 파일(*.*)|*.*",
            ".vpt",
            ".ele",
            "VIP 파일의 이름에 종단 파일의 확장자(.ele)를 쓸 수 없습니다.\n"
            "VIP 파일 뒤에 같은 이름으로 종단 선형을 저장하므로 다른 확장자로 저장해 주세요.",
            "종단 선형이 없습니다.\nVIP 표를 적용한 뒤 저장해 주세요.",
            "VIP 파일을 저장 못 했습니다",
            "종단 파일을 저장 못 했습니다",
            &roadcore::TRoad::ProfileFileRefusal};
        SaveTablePage(
            *this, save, Road && Road->nV > 0,
            [&](const QString& path, int filter) {
                platform::TSaveResult result;
                (void)(filter == 1 ? WriteVPTFile(path, &result) : WriteVIPFile(path, &result));
                return result;
            },
            [&](const QString& ele) {
                platform::TSaveResult result;
                (void)Road->WriteElevation(NativePath(ele).c_str(), &result);
                return result;
            });
    });
}

// ---------------------------------------------------------------------------------------------
// Vertical element page

void TF1::AdvGlowButton4Click(QObject*) {
    ErrorGuard("0041", [&] {
        QString path;
        if (!RunOpen("종단 파일(*.ele)|*.ele|모든 파일(*.*)|*.*", "", true, path)) return;
        OpenRoadPart(*this, path, false, [&] { FillVSegGrid(); },
                     [&] {
                         // The polygon of the table the profile kept, or none.
                         if (ProfileView) ProfileView->DeleteDXFEntitiesOfLayer(profiledrawing::LayerVIP);
                         DrawVIPPolygon();
                         if (!ProfileView) return;
                         DrawProfileView();
                         ProfileView->ZoomExtents();
                     });
    });
}

void TF1::AdvGlowButton22Click(QObject*) {
    ErrorGuard("0042", [&] {
        QString path;
        if (!RunSave("종단 파일(*.ele)|*.ele|모든 파일(*.*)|*.*", ".ele", path)) return;
        platform::TSaveResult result = platform::ContentFault("종단 선형이 없습니다.");
        if (Road) (void)Road->WriteElevation(NativePath(path).c_str(), &result);
        SaveOutcome(*this, path, result, "종단 파일을 저장 못 했습니다");
    });
}

void TF1::AdvGlowButton24Click(QObject*) {
    ErrorGuard("0044", [&] {
        QString path;
        if (!RunSave(GsiPrfFilter, "gsi", path) || !LeicaNameOk(path, "prf")) return;
        platform::TSaveResult result;
        (void)WriteLeicaProfile(path, ExtractFileName(path), &result);
        SaveOutcome(*this, path, result, "종단 라이카 형식을 저장 못 했습니다.");
    });
}

// ---------------------------------------------------------------------------------------------
// Cross-slope page

void TF1::AdvGlowButton33Click(QObject*) {
    ErrorGuard("0049", [&] {
        QString path;
        if (!RunOpen("RIVO 파일(*.rpf)|*.rpf|모든 파일(*.*)|*.*", "", true, path)) return;
        if (!FileExists(path)) {
            Outcome("RIVO 파일이 없습니다.");
            return;
        }
        if (!filelimit::WithinLimit(path, roadcore::MaxProjectFileBytes)) return;
        TLongWork progress(*this, QStringLiteral("파일 읽기"), TLongWork::TKind::Open);
        if (!OpenProject(*this, path, "RIVO 파일 열기를 실패했습니다.")) return;
        RefreshAfterRead(false);
    });
}

void TF1::AdvGlowButton34Click(QObject*) {
    ErrorGuard("0048", [&] {
        QString path;
        if (!RunSave("RIVO 파일(*.rpf)|*.rpf|모든 파일(*.*)|*.*", ".rpf", path)) return;
        platform::TSaveResult result;
        (void)WriteProject(path, &result);
        SaveOutcome(*this, path, result, "RIVO 파일을 저장 못 했습니다");
    });
}
