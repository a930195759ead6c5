// The coordinate pages of the main window: the station list and station table ("좌표 리스트"),
// coordinates from station and offset and back ("좌표 찾기"), and the rectangular structure
// ("4 각 구조물"). The table logic is StationTable.h and the structure geometry SetOut.h; the
// handlers here read the edits, call them, write the results back and mark them in the plan and
// profile windows (overlay group "_CALC").

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>
#include <malloc.h>

#include "Fm1.h"
#include "LongWork.h"
#include "SetOut.h"
#include "StationTable.h"
#include "files/GridUpdate.h"
#include "fmPaintBox.h"
#include "geocalc/geocalc.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "platform/win/SaveFailure.h"
#include "roadcore/Constants.h"
#include "roadcore/TRoad.h"

namespace {

const QString CalcKey = QStringLiteral("_CALC");
// The point mark of the coordinate pages: symbol 14, colour 255 (red), 10 pixels.
constexpr int MarkSymbol = 14;
constexpr int MarkColor = 255;
constexpr int MarkSize = 10;
constexpr int LetterColor = 0;

void Warn(const char* text) {
    MessageBoxA(nullptr, text, "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

using platform::CellEmpty;

void DeleteCalcMarks() {
    for (TfPaintBox* view : {PlanView, ProfileView})
        if (view) view->DeleteTmpEntities(CalcKey);
}

void AddCalcMark(TfPaintBox* view, double x, double y) {
    if (view) view->AddTmpPoint(MarkSymbol, MarkColor, x, y, MarkSize, CalcKey, CalcKey);
}

void RepaintViews() {
    for (TfPaintBox* view : {PlanView, ProfileView})
        if (view && view->Navigator) view->Navigator->update();
}

// Writes the memo's lines, each followed by CR LF, in code page 949; the save's answer (a text
// without a code page 949 form, or the writer's cause: the old file is then kept).
platform::TSaveResult WriteLines(const QString& path, const QString& text) {
    std::string cp949;
    if (!platform::Utf8ToCp949(text.toStdString(), cp949))
        return platform::ContentFault("코드 페이지 949 로 저장할 수 없는 문자가 있습니다.");
    return platform::SaveFileAtomically(path.toStdString(), cp949);
}

// A save that failed: what was not saved, where, and the cause the writer met and what to do.
void ReportNotSaved(const QString& what, const QString& path, const platform::TSaveResult& result) {
    const QString advice = QString::fromStdString(platform::SaveFailureText(result));
    const QString text = QStringLiteral("%1 파일을 저장하지 못했습니다.\n%2\n%3")
                             .arg(what, QDir::toNativeSeparators(path), advice);
    MessageBoxA(nullptr, text.toUtf8().constData(), "Error", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

// The number typed in an edit of the set-out pages. A text that is no number is named with its
// field and the strict conversion's reason, and what to do; then false.
bool ReadSetOutNumber(const QLineEdit* edit, const char* field, double& value) {
    try {
        value = StrToFloat(edit->text());
        return true;
    } catch (const EConvertError& error) {
        const QString text = QStringLiteral("%1 값이 숫자가 아닙니다.\n%2\n숫자로 고쳐 입력한 뒤 다시 계산해 주세요.")
                                 .arg(QString::fromUtf8(field), error.Message());
        Warn(text.toUtf8().constData());
        return false;
    }
}

// Runs a handler on double clicks of the watched edits and passes every event on.
class TDoubleClickFilter : public QObject {
public:
    TDoubleClickFilter(QObject* parent, std::function<void(QObject*)> handler)
        : QObject(parent), FHandler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) FHandler(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> FHandler;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Binding

void TF1::BindCoordPages() {
    // The notation list takes no free text.
    cbStaType->setEditable(false);
    auto bind = [this](QPushButton* button, void (TF1::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { HandlerGuard([&] { (this->*handler)(button); }); });
    };
    bind(AdvGlowButton21, &TF1::AdvGlowButton21Click);
    bind(AdvGlowButton10, &TF1::AdvGlowButton10Click);
    bind(AdvGlowButton20, &TF1::AdvGlowButton20Click);
    bind(AdvGlowButton12, &TF1::AdvGlowButton12Click);
    bind(AdvGlowButton13, &TF1::AdvGlowButton13Click);
    bind(AdvGlowButton14, &TF1::AdvGlowButton14Click);
    bind(AdvGlowButton19, &TF1::AdvGlowButton19Click);
    bind(AdvGlowButton18, &TF1::AdvGlowButton18Click);

    for (platform::TAdvStringGrid* grid : {GridSta, GridSta2})
        grid->OnSelectCell = [this, grid](int col, int row, bool& canSelect) {
            HandlerGuard([&] { GridStaSelectCell(grid, col, row, canSelect); });
        };

    // The list page shown and hidden within the coordinate pager.
    auto shown = std::make_shared<QWidget*>(pCoordEd->currentWidget());
    connect(pCoordEd, &QTabWidget::currentChanged, this, [this, shown](int index) {
        QWidget* now = pCoordEd->widget(index);
        QWidget* before = *shown;
        *shown = now;
        HandlerGuard([&] {
            if (before == pCoordList && now != pCoordList) pCoordListHide(pCoordList);
            if (now == pCoordList && before != pCoordList) pCoordListShow(pCoordList);
        });
    });
    // The settings panel gets the focus when the focus moves into it from outside.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || !AdvPanel2->isAncestorOf(now) || (old && AdvPanel2->isAncestorOf(old))) return;
        HandlerGuard([&] { AdvPanel2Enter(AdvPanel2); });
    });
    auto* dblClicks = new TDoubleClickFilter(this, [this](QObject* watched) {
        HandlerGuard([&] {
            if (watched == edtSsta)
                edtSstaDblClick(edtSsta);
            else if (watched == edtEsta)
                edtEstaDblClick(edtEsta);
        });
    });
    edtSsta->installEventFilter(dblClicks);
    edtEsta->installEventFilter(dblClicks);
}

// ---------------------------------------------------------------------------------------------
// Station list and station table

namespace {

// Fits every shown column to its widest text. The header's own fit measures only the rows near
// the view, so a long table would cut the longer texts further down. A column's texts come
// from one formatter and differ in their count of characters, not in their glyphs: the longest
// text of each column is found by its length alone and only that cell is measured.
void FitColumnsToWidestText(platform::TAdvStringGrid& grid) {
    const int rows = grid.RowCount();
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (grid.IsHiddenColumn(c)) continue;
        int widestRow = 0;
        qsizetype widest = -1;
        for (int r = 1; r < rows; ++r) {
            const qsizetype length = grid.CellTextLength(c, r);
            if (length > widest) {
                widest = length;
                widestRow = r;
            }
        }
        // The grid line is drawn inside the cell: the text has a pixel less than the column.
        const int gridLine = grid.showGrid() ? 1 : 0;
        int width = grid.horizontalHeader()->sectionSizeHint(c);
        if (widestRow > 0)
            width = std::max(width,
                             grid.sizeHintForIndex(grid.model()->index(widestRow - 1, c)).width() + gridLine);
        grid.setColumnWidth(c, width);
    }
}

// m: no offset, width or length of a set-out reaches this far from the road; a larger value is a
// typing error whose coordinates would print as hundreds of digits.
constexpr double MaxSetOutDistance = 100000.0;

// Bytes a station table row takes at the peak of its making, both grids and the lists of the
// work (the station table benchmark measures 258 at 1 and at 4 million rows: the questions'
// figure stays within 3 % of it), and the memory a table may take: the row cap follows.
constexpr double StationRowBytes = 250.0;
constexpr double MaxStationTableBytes = 1.0e9;
// Rows of a station table: above the first the user is asked, above the second refused. A row
// takes about 20 microseconds on a desktop machine of 2024.
constexpr double ConfirmStationRows = 1.0e6;
constexpr double MaxStationRows = MaxStationTableBytes / StationRowBytes;

// The rows and the memory they would take, as the questions name them.
QString RowsAndMemoryText(double rows) {
    const QLocale korean(QLocale::Korean);
    return QStringLiteral("약 %1개, 메모리 약 %2 MB")
        .arg(korean.toString(std::round(rows), 'f', 0),
             korean.toString(std::ceil(rows * StationRowBytes / 1.0e6), 'f', 0));
}

// The rows a station list from start to end would have: its interval and full-chain stations
// within the plan, and the element boundaries with start and end.
double EstimatedStationRows(const roadcore::TRoad& road, int fullChain, double start, double end,
                            double interval) {
    const int n = std::min<int>(road.nH, static_cast<int>(road.HSeg.size()));
    if (n < 1) return 0.0;
    const double from = std::max(start, road.HSeg.front()->StaS);
    const double to = std::min(end, road.HSeg[static_cast<std::size_t>(n - 1)]->StaE);
    const double span = std::max(0.0, to - from);
    double rows = 2.0 * n + 2.0;
    if (interval >= statable::StationListTolerance) rows += span / interval;
    if (fullChain >= 1) rows += span / fullChain;
    return rows;
}

// Gives the memory of a replaced table back to the system: the C library keeps freed memory for
// the process otherwise, and a table of millions of rows leaves gigabytes behind.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Empties both station grids (one empty row left) and gives their memory back. An empty table
// has none to give: every apply of the road empties the tables, and the trim is not free.
void EmptyStationTables(platform::TAdvStringGrid& a, platform::TAdvStringGrid& b) {
    const bool held = a.RowCount() > 2 || b.RowCount() > 2;
    for (platform::TAdvStringGrid* grid : {&a, &b}) {
        grid->BeginUpdate();
        grid->SetRowCount(1);
        grid->SetRowCount(2);
        grid->EndUpdate();
    }
    if (held) ReleaseFreedMemory();
}

} // namespace

QString TF1::FormatSta(int decimals, int style, double station) {
    return statable::FormatSta(decimals, style, station);
}

int TF1::CollectStations(int fullChain, std::vector<double>& list, double start, double end,
                         double interval) {
    // The list is the first quarter of the table's work (see MakeStaList).
    const double estimate = Road ? std::max(1.0, EstimatedStationRows(*Road, fullChain, start, end, interval)) : 1.0;
    return statable::CollectStations(Road, fullChain, list, start, end, interval, [estimate](long long listed) {
        TLongWork::Step(std::min(listed, static_cast<long long>(estimate)), 4LL * static_cast<long long>(estimate));
    });
}

bool TF1::RequireValidRoad() {
    if (!Road) {
        Warn("도로 선형이 없습니다.");
        return false;
    }
    if (!Road->Valid) {
        Warn("오류가 있는 선형입니다.");
        return false;
    }
    return true;
}

void TF1::SetDefaultStations(bool onlyZero) {
    if (!Road || Road->nH < 1 || Road->HSeg.empty()) return;
    const QString zero = QStringLiteral("0");
    if (!onlyZero || edtSsta->text() == zero)
        edtSsta->setText(FormatFloat(NumFormats[3], Road->HSeg.front()->StaS));
    if (!onlyZero || edtEsta->text() == zero)
        edtEsta->setText(FormatFloat(NumFormats[3], Road->HSeg[Road->nH - 1]->StaE));
}

bool TF1::MakeStaList(std::vector<double>* stations) {
    if (!Road) return false;
    if (Road->nH < 1) {
        Warn("선형이 없습니다.");
        return false;
    }
    // Every input is read before anything is emptied: a refused list leaves the table shown.
    for (QLineEdit* edit : {edtSsta, edtEsta, edtInterval, edtROffset, edtLOffset})
        if (CellEmpty(edit->text())) {
            Warn("자료를 모두 입력해 주세요");
            return false;
        }
    double start = 0, end = 0, interval = 0, right = 0, left = 0;
    int fullChain = 0;
    try {
        start = StrToFloat(edtSsta->text());
        end = StrToFloat(edtEsta->text());
        interval = StrToFloat(edtInterval->text());
        fullChain = statable::StrToIntStrict(edtInterval2->text());
        right = StrToFloat(edtROffset->text());
        left = StrToFloat(edtLOffset->text());
    } catch (const EConvertError&) {
        Warn("자료에 이상이 있습니다.\n 다시 입력해 주세요");
        return false;
    }
    if (interval > 0 && interval < statable::StationListTolerance) {
        Warn("계산 간격이 너무 작습니다.\n 다시 입력해 주세요");
        return false;
    }
    // A table refused or declined is no reason to lose the one shown: the questions come first.
    const double rows = EstimatedStationRows(*Road, fullChain, start, end, interval);
    if (rows > MaxStationRows) {
        const QString text = QStringLiteral("스테이션이 너무 많습니다 (%1).\n표는 %2 MB까지 만들 수 있습니다. 간격을 "
                                            "늘리거나 구간을 줄여 주세요")
                                 .arg(RowsAndMemoryText(rows),
                                      QLocale(QLocale::Korean).toString(MaxStationTableBytes / 1.0e6, 'f', 0));
        Warn(text.toUtf8().constData());
        return false;
    }
    if (rows > ConfirmStationRows) {
        const QString text = QStringLiteral("스테이션이 %1입니다.\n계산에 시간이 걸리고 메모리를 많이 "
                                            "사용합니다. 계속하시겠습니까?")
                                 .arg(RowsAndMemoryText(rows));
        if (MessageBoxA(nullptr, text.toUtf8().constData(), "주의",
                        MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_TOPMOST | MB_TASKMODAL) != IDYES)
            return false;
    }
    // The progress shows before the old table is given back and the stations are collected,
    // which take seconds for millions of rows. Every cell from row 1 on is emptied and two rows
    // left: dropping the rows and adding one empty row does both at once.
    TLongWork::Step(0, 1);
    GridSta->UnHideColumnsAll();
    EmptyStationTables(*GridSta, *GridSta2);
    std::vector<double> list;
    const int count = CollectStations(fullChain, list, start, end, interval);
    const int style = cbStaType->currentIndex();
    {
        // Closed on every path, a cancel included: a grid left inside its update shows no rows.
        TUpdateBracket updateSta(*GridSta), updateSta2(*GridSta2);
        GridSta->SetRowCount(count + 2);
        GridSta2->SetRowCount(count + 2);
        for (int k = 1; k <= count; ++k) {
            // The list fills the second quarter of the work.
            if (k % 4096 == 1) TLongWork::Step(static_cast<long long>(count) + k - 1, 4LL * count);
            const double sta = list[static_cast<std::size_t>(k - 1)];
            GridSta->SetCells(statable::colSta, k, FormatSta(3, style, sta));
            GridSta2->SetCellNumber(statable::col2Sta, k, statable::ListedStation(sta), 1, 4);
        }
    }
    HideEdgeColumns(left, right);
    GridSta->viewport()->update();
    if (stations) *stations = std::move(list);
    return true;
}

void TF1::HideEdgeColumns(double left, double right) {
    if (left <= 0)
        for (int c : {statable::colLN, statable::colLE, statable::colLZ})
            GridSta->HideColumn(c);
    if (right <= 0)
        for (int c : {statable::colRN, statable::colRE, statable::colRZ})
            GridSta->HideColumn(c);
}

void TF1::CalcStaTable(const std::vector<double>& stations) {
    if (!Road) return;
    if (Road->nH < 1) {
        Warn("선형이 없습니다.");
        return;
    }
    GridSta->UnHideColumnsAll();
    const double right = StrToFloat(edtROffset->text());
    const double left = StrToFloat(edtLOffset->text());
    // The rows computed before a failing label stay; the columns are laid out either way.
    struct TLayOut {
        TF1* Form;
        double Left, Right;
        ~TLayOut() {
            Form->HideEdgeColumns(Left, Right);
            FitColumnsToWidestText(*Form->GridSta);
            Form->GridSta->viewport()->update();
        }
    } layOut{this, left, right};
    statable::CalcStationRows(*Road, *GridSta, *GridSta2, stations, cbStaType->currentIndex(), left, right,
                              NumFormats[4],
                              [](int done, int total) { TLongWork::Step(total + done, 2LL * total); });
}

void TF1::SaveStaTable(const QString& path) {
    const platform::TSaveResult result = WriteLines(path, statable::StationTableText(*GridSta));
    if (!result)
        ReportNotSaved(QStringLiteral("스테이션 표"), path, result);
    else
        NoteSaved(path);
}

void TF1::ResetCoordPages() {
    GridSta->UnHideColumnsAll();
    EmptyStationTables(*GridSta, *GridSta2);
    edtSsta->setText(QStringLiteral("0"));
    edtEsta->setText(QStringLiteral("0"));
    SetDefaultStations(false);
    for (QLabel* label : {lblType, lblNN1, lblEE1, lblZZ1, lblType2, lblSta2, lblOff2, lblZZ2, lblSN, lblSE,
                          lblSZ, lblMN, lblME, lblMZ, lblNA, lblEA, lblZA, lblNB, lblEB, lblZB, lblNC, lblEC,
                          lblZC, lblND, lblED, lblZD})
        label->setText(QString());
    for (QLineEdit* edit : {edT, edS, edO, edN, edE, edZ})
        edit->setText(QString());
    DeleteCalcMarks();
}

void TF1::AdvGlowButton21Click(QObject*) {
    ErrorGuard("0027", [&] {
        if (!RequireValidRoad()) return;
        RunStationWork([&] { MakeStaList(); });
    });
}

void TF1::AdvGlowButton10Click(QObject*) {
    ErrorGuard("0028", [&] {
        if (!RequireValidRoad()) return;
        RunStationWork([&] {
            // A list declined or refused leaves the table shown as it was. The table is computed
            // at the listed stations themselves, not at the numbers their rows show.
            std::vector<double> stations;
            if (MakeStaList(&stations) && Road && Road->Valid) CalcStaTable(stations);
        });
    });
}

void TF1::RunStationWork(const std::function<void()>& work) {
    try {
        TLongWork progress(*this, QStringLiteral("스테이션 계산"));
        work();
    } catch (const TWorkCancelled&) {
        // A cancelled table is no table: both grids are emptied as the list command starts.
        EmptyStationTables(*GridSta, *GridSta2);
        ShowStatusNote(QStringLiteral("스테이션 계산을 취소했습니다."));
    }
}

void TF1::AdvGlowButton20Click(QObject*) {
    ErrorGuard("0029", [&] {
        SaveDialog1.DefaultExt = QStringLiteral("csv");
        SaveDialog1.Filter = QStringLiteral("엑셀 쉼표분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*");
        SaveDialog1.FileName = QString();
        SaveDialog1.FilterIndex = 1;
        if (SaveDialog1.Execute()) SaveStaTable(SaveDialog1.FileName);
    });
}

void TF1::AdvPanel2Enter(QObject*) {
    ErrorGuard("0008", [&] { SetDefaultStations(true); });
}

void TF1::pCoordListShow(QObject*) {
    ErrorGuard("0011", [&] { SetDefaultStations(true); });
}

void TF1::pCoordListHide(QObject*) {
    if (ViewsCreated == 0) return;
    DeleteCalcMarks();
    RepaintViews();
}

void TF1::edtSstaDblClick(QObject*) {
    ErrorGuard("0015", [&] {
        if (Road && Road->nH >= 1 && !Road->HSeg.empty())
            edtSsta->setText(FormatFloat(NumFormats[3], Road->HSeg.front()->StaS));
    });
}

void TF1::edtEstaDblClick(QObject*) {
    ErrorGuard("0016", [&] {
        if (Road && Road->nH >= 1 && static_cast<int>(Road->HSeg.size()) >= Road->nH)
            edtEsta->setText(FormatFloat(NumFormats[3], Road->HSeg[Road->nH - 1]->StaE));
    });
}

void TF1::GridStaSelectCell(QObject*, int, int ARow, bool&) {
    ErrorGuard("0009", [&] {
        if (ViewsCreated == 0 || !Road || Road->nH < 1) return;
        const QString n = GridSta->Cells(statable::colN, ARow);
        const QString e = GridSta->Cells(statable::colE, ARow);
        if (CellEmpty(n) || CellEmpty(e)) return;
        DeleteCalcMarks();
        AddCalcMark(PlanView, StrToFloatLenient(e), StrToFloatLenient(n));
        if (PlanView && PlanView->Navigator) PlanView->Navigator->update();
        const QString sta = GridSta2->Cells(statable::col2Sta, ARow);
        const QString z = GridSta->Cells(statable::colZ, ARow);
        if (Road->nV > 0 && !CellEmpty(sta) && !CellEmpty(z)) {
            AddCalcMark(ProfileView, StrToFloatLenient(sta), StrToFloatLenient(z));
            if (ProfileView && ProfileView->Navigator) ProfileView->Navigator->update();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Coordinates from station and offset, station and offset from coordinates

void TF1::FindCoordByStation() {
    for (QLabel* label : {lblType, lblNN1, lblEE1, lblZZ1})
        label->setText(QString());
    if (!Road || CellEmpty(edtSta->text()) || CellEmpty(edtOffset->text())) return;
    double s = 0, o = 0;
    if (!ReadSetOutNumber(edtSta, "스테이션", s) || !ReadSetOutNumber(edtOffset, "옵셋", o)) return;
    if (std::fabs(o) > MaxSetOutDistance) {
        Warn("숫자가 틀립니다");
        return;
    }
    double E = 0, N = 0, a = 0;
    int seg = -1;
    if (Road->CalcStaCoord(s, E, N, a, seg) < 1) {
        Memo1->appendPlainText(QStringLiteral("계산 실패"));
        return;
    }
    if (seg < 0 || seg >= Road->nH) {
        Memo1->appendPlainText(QStringLiteral("계산 실패 - 선형 없음"));
        return;
    }
    const double pN = N + std::cos(a) * o;
    const double pE = E + std::sin(a) * o;
    const double z = Road->CalcElev(s, o);
    const QString keyword = QString::fromLatin1(Road->HSeg[static_cast<std::size_t>(seg)]->TypeName);
    lblType->setText(keyword);
    lblNN1->setText(FormatFloat(NumFormats[4], pN));
    lblEE1->setText(FormatFloat(NumFormats[4], pE));
    lblZZ1->setText(z == roadcore::NoValue ? QString() : FormatFloat(NumFormats[4], z));
    edT->setText(keyword);
    edS->setText(QString());
    edO->setText(QString());
    edN->setText(lblNN1->text());
    edE->setText(lblEE1->text());
    edZ->setText(lblZZ1->text());
    for (const QString& line :
         {QStringLiteral("스테이션 : ") + edtSta->text(), QStringLiteral("옵셋 : ") + edtOffset->text(),
          QStringLiteral("선형 : ") + keyword, QStringLiteral("N : ") + lblNN1->text(),
          QStringLiteral("E : ") + lblEE1->text(), QStringLiteral("Z : ") + lblZZ1->text(),
          QStringLiteral("--------------------")})
        Memo1->appendPlainText(line);
    DeleteCalcMarks();
    AddCalcMark(PlanView, pE, pN);
    if (z != roadcore::NoValue) AddCalcMark(ProfileView, s, z);
    RepaintViews();
}

void TF1::FindStationByCoord() {
    for (QLabel* label : {lblType2, lblSta2, lblOff2, lblZZ2})
        label->setText(QString());
    if (!Road || CellEmpty(edtN->text()) || CellEmpty(edtE->text())) return;
    double N = 0, E = 0;
    if (!ReadSetOutNumber(edtN, "N", N) || !ReadSetOutNumber(edtE, "E", E)) return;
    double offset = 0;
    int seg = -1;
    const double station = Road->CalcStation(E, N, offset, seg);
    if (station == roadcore::NoValue) {
        Memo1->appendPlainText(QStringLiteral("계산 실패 - 선형 없음"));
        return;
    }
    if (seg < 0 || seg >= Road->nH) return;
    const double z = Road->CalcElev(station, offset);
    const QString keyword = QString::fromLatin1(Road->HSeg[static_cast<std::size_t>(seg)]->TypeName);
    lblType2->setText(keyword);
    lblSta2->setText(FormatFloat(NumFormats[3], station));
    lblOff2->setText(FormatFloat(NumFormats[4], offset));
    lblZZ2->setText(z == roadcore::NoValue ? QString() : FormatFloat(NumFormats[4], z));
    edT->setText(keyword);
    edS->setText(lblSta2->text());
    edO->setText(lblOff2->text());
    edN->setText(QString());
    edE->setText(QString());
    edZ->setText(lblZZ2->text());
    for (const QString& line :
         {QStringLiteral("N : ") + edtN->text(), QStringLiteral("E : ") + edtE->text(),
          QStringLiteral("Z : ") + lblZZ2->text(), QStringLiteral("스테이션 : ") + lblSta2->text(),
          QStringLiteral("옵셋 : ") + lblOff2->text(), QStringLiteral("선형 : ") + keyword,
          QStringLiteral("--------------------")})
        Memo1->appendPlainText(line);
    DeleteCalcMarks();
    AddCalcMark(PlanView, E, N);
    if (z != roadcore::NoValue) AddCalcMark(ProfileView, station, z);
    RepaintViews();
}

void TF1::AdvGlowButton12Click(QObject*) {
    ErrorGuard("0022", [&] {
        if (RequireValidRoad()) FindCoordByStation();
    });
}

void TF1::AdvGlowButton13Click(QObject*) {
    ErrorGuard("0023", [&] {
        if (RequireValidRoad()) FindStationByCoord();
    });
}

// ---------------------------------------------------------------------------------------------
// Rectangular structure

void TF1::CalcStructureCorners() {
    if (!Road || Road->nH < 1) return;
    double s = 0, d = 0, W = 0, L = 0, theta = 0;
    try {
        s = StrToFloat(edtSta4Pt->text());
        d = StrToFloat(edtOff4Pt->text());
        W = std::fabs(StrToFloat(edtW4Pt->text()));
        L = std::fabs(StrToFloat(edtH4Pt->text()));
        const double angle = StrToFloat(edtA4Pt->text());
        theta = rgA4Pt->ItemIndex() == 0 ? DEGToRAD(angle) : DMSToRAD(angle);
    } catch (const EConvertError&) {
        Warn("숫자가 틀립니다");
        return;
    }
    if (theta == GeoNoValue) { // an angle beyond the double range in radians
        Warn("숫자가 틀립니다");
        return;
    }
    if (std::fabs(d) > MaxSetOutDistance || W > MaxSetOutDistance || L > MaxSetOutDistance) {
        Warn("숫자가 틀립니다");
        return;
    }
    const setout::TPlaceMethod method = rb4Pt->ItemIndex() == 0 ? setout::pmCrossing : setout::pmCentre;
    setout::TStructure st;
    if (!setout::PlaceStructure(*Road, s, d, W, L, theta, method, st)) {
        Warn("스테이션이 틀립니다.");
        return;
    }
    struct TPointRow {
        const setout::TNE* P;
        QLabel *N, *E, *Z;
        const char* MemoTitle;
        const char* Letter;
    };
    const TPointRow points[] = {{&st.S, lblSN, lblSE, lblSZ, "STA좌표[N,E] (", "S"},
                                {&st.M, lblMN, lblME, lblMZ, "중심좌표[N,E] (", "M"},
                                {&st.A, lblNA, lblEA, lblZA, "A 좌표[N,E] (", "A"},
                                {&st.B, lblNB, lblEB, lblZB, "B 좌표[N,E] (", "B"},
                                {&st.C, lblNC, lblEC, lblZC, "C 좌표[N,E] (", "C"},
                                {&st.D, lblND, lblED, lblZD, "D 좌표[N,E] (", "D"}};
    for (const TPointRow& p : points) {
        p.N->setText(FormatFloat(NumFormats[4], p.P->N));
        p.E->setText(FormatFloat(NumFormats[4], p.P->E));
    }

    Memo2->appendPlainText(method == setout::pmCrossing ? QStringLiteral("편각회전 계산결과")
                                                        : QStringLiteral("중심각회전 계산결과"));
    for (const QString& line :
         {QStringLiteral("스테이션 : ") + edtSta4Pt->text(),
          QStringLiteral("중심옵셋 : ") + edtOff4Pt->text(), QStringLiteral("폭 : ") + edtW4Pt->text(),
          QStringLiteral("길이 : ") + edtH4Pt->text(), QStringLiteral("교각 : ") + edtA4Pt->text(),
          QStringLiteral("-----------------")})
        Memo2->appendPlainText(line);
    for (const TPointRow& p : points)
        Memo2->appendPlainText(QString::fromUtf8(p.MemoTitle) + p.N->text() + QStringLiteral(", ") +
                               p.E->text() + QStringLiteral(")"));
    Memo2->appendPlainText(QStringLiteral("================="));

    // Elevations: the centre-line profile at the station of each point's foot on the plan.
    double stations[6] = {}, elevations[6] = {};
    for (int i = 0; i < 6; ++i) {
        double off = 0;
        int seg = -1;
        stations[i] = Road->CalcStation(points[i].P->E, points[i].P->N, off, seg);
        const bool found = stations[i] != roadcore::NoValue && seg >= 0 && seg < Road->nH;
        elevations[i] = found ? Road->CalcElev(stations[i]) : roadcore::NoValue;
        points[i].Z->hide();
        if (elevations[i] != roadcore::NoValue) {
            points[i].Z->setText(FormatFloat(NumFormats[4], elevations[i]));
            points[i].Z->show();
        }
    }

    DeleteCalcMarks();
    if (PlanView) {
        for (const TPointRow& p : points)
            AddCalcMark(PlanView, p.P->E, p.P->N);
        const std::pair<const setout::TNE*, const setout::TNE*> lines[] = {
            {&st.S, &st.M}, {&st.A, &st.B}, {&st.B, &st.C}, {&st.C, &st.D}, {&st.D, &st.A}};
        for (const auto& [p, q] : lines)
            PlanView->AddTmpLine(MarkColor, 0, p->E, p->N, q->E, q->N, CalcKey, CalcKey);
        for (int i = 1; i < 6; ++i)
            PlanView->AddTmpText(QString::fromLatin1(points[i].Letter), LetterColor, points[i].P->E,
                                 points[i].P->N, CalcKey, CalcKey);
    }
    if (ProfileView)
        for (int i = 0; i < 6; ++i) {
            if (points[i].Z->isHidden()) continue;
            AddCalcMark(ProfileView, stations[i], elevations[i]);
            ProfileView->AddTmpText(QString::fromLatin1(points[i].Letter), LetterColor, stations[i],
                                    elevations[i], CalcKey, CalcKey);
        }
    RepaintViews();
}

void TF1::AdvGlowButton19Click(QObject*) {
    ErrorGuard("0025", [&] {
        if (RequireValidRoad()) CalcStructureCorners();
    });
}

// ---------------------------------------------------------------------------------------------
// Result logs

void TF1::SaveMemo(QPlainTextEdit* memo) {
    SaveDialog1.DefaultExt = QStringLiteral("txt");
    SaveDialog1.Filter = QStringLiteral("계산결과 파일(*.txt)|*.txt|모든 파일(*.*)|*.*");
    SaveDialog1.FilterIndex = 1;
    SaveDialog1.FileName = QString();
    if (!SaveDialog1.Execute()) return;
    QString text;
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
        text += line + QLatin1String("\r\n");
    const platform::TSaveResult result = WriteLines(SaveDialog1.FileName, text);
    if (!result)
        ReportNotSaved(QStringLiteral("계산결과"), SaveDialog1.FileName, result);
    else
        NoteSaved(SaveDialog1.FileName);
}

void TF1::AdvGlowButton14Click(QObject*) {
    ErrorGuard("0024", [&] { SaveMemo(Memo1); });
}

void TF1::AdvGlowButton18Click(QObject*) {
    ErrorGuard("0026", [&] { SaveMemo(Memo2); });
}
