// The cross-section template export of the application menu ("횡단면 XTE/SEL 형식"): the road's
// cross slopes grouped into templates and assigned to station ranges, the template files and the
// selection file written all or none, then the cross-slope table refilled from the road and the
// grouping shown in GridXS2.

#include "XteExport.h"

#include <cerrno>

#include <QAction>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Fm1.h"
#include "XSlopeTable.h"
#include "XteTemplate.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"

namespace {

void Confirm(const char* text) {
    MessageBoxA(nullptr, text, "확인", MB_OK | MB_TOPMOST);
}

// An export that wrote nothing: why, and what to do.
void NotSaved(const platform::TSaveResult& result) {
    Confirm(platform::SaveFailedMessage("횡단템플릿 및 선택 파일을 저장 못 했습니다.", result).c_str());
}

// Two cells show the same value: equal texts, or numbers that the refill would write alike
// ("3.50" and "3.5").
bool SameCell(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed()) return true;
    try {
        return FloatToStr(StrToFloat(a)) == FloatToStr(StrToFloat(b));
    } catch (const EConvertError&) {
        return false;
    }
}

// GridXS2 holds each taken row's template number and station, sorted by station.
void ShowGrouping(platform::TAdvStringGrid& grid, const std::vector<xte::TIdRow>& rows) {
    grid.SetRowCount(std::max(static_cast<int>(rows.size()), 1) + 1);
    for (int c = 0; c < 2; ++c)
        grid.SetCells(c, 1, QString());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid.SetCells(0, r + 1, QString::number(rows[r].Id));
        grid.SetCells(1, r + 1, rows[r].Sta);
    }
}

// Writes one file through the atomic save; its answer, also when memory for the save runs out:
// the files written before it are then put back.
platform::TSaveResult Write(const QString& path, std::string_view bytes) {
    try {
        return platform::SaveFileAtomically(path.toStdString(), bytes);
    } catch (const std::bad_alloc&) {
        return platform::ContentFault("메모리가 부족합니다.\n다른 프로그램을 닫은 뒤 다시 저장해 주세요.");
    }
}

// A table row and a road section stand at one station within this (m), as the table's refill
// matches the sections of the two sides.
constexpr double SameSectionStation = 0.001;

// The first range ends at the first station and starts this far before it (m).
constexpr double FirstRangeLead = 0.001;

} // namespace

namespace xte {

bool TableShowsRoad(const platform::TAdvStringGrid& shown, const roadcore::TRoad& road, int leftItems,
                    int rightItems) {
    platform::TAdvStringGrid refill;
    int maxLeft = 0, maxRight = 0;
    xstable::MaxPieceCounts(road, maxLeft, maxRight);
    if (maxLeft > 0 && maxRight > 0)
        xstable::LayOutColumns(refill, std::min(maxLeft, leftItems), std::min(maxRight, rightItems));
    else
        xstable::LayOutColumns(refill, xstable::LeftLanes(shown), xstable::RightLanes(shown));
    if (refill.ColCount() != shown.ColCount() || refill.Tag() != shown.Tag()) return false;
    refill.SetRowCount(2);
    xstable::FillXSlopeRows(refill, road);
    const int rows = std::max(xstable::StationRows(refill), xstable::StationRows(shown));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < shown.ColCount(); ++c)
            if (!SameCell(shown.Cells(c, r), refill.Cells(c, r))) return false;
    return true;
}

void FillTableOfRoad(const roadcore::TRoad& road, platform::TAdvStringGrid& table) {
    int maxLeft = 0, maxRight = 0;
    xstable::MaxPieceCounts(road, maxLeft, maxRight);
    xstable::LayOutColumns(table, maxLeft, maxRight);
    table.SetRowCount(2);
    xstable::FillXSlopeRows(table, road);
}

TStepOf StepsOfRoad(const roadcore::TRoad& road, const platform::TAdvStringGrid& table) {
    return [&road, &table](int row, bool left, int lane) {
        const double sta = StrToFloat(table.Cells(table.Tag(), row));
        for (const roadcore::CXSlopeSeg* s : left ? road.XSlopeL : road.XSlopeR)
            if (std::fabs(s->Sta - sta) < SameSectionStation) return lane < s->Count ? s->Step[lane] : 0.0;
        return 0.0;
    };
}

std::vector<TIdRow> GroupedRows(const platform::TAdvStringGrid& table, int lastRow, const TStepOf& stepOf) {
    std::vector<int> ids;
    GroupRows(table, lastRow, ids, stepOf);
    std::vector<TIdRow> rows;
    for (int r = 1; r <= lastRow; ++r)
        rows.push_back({ids[r], table.Cells(table.Tag(), r)});
    return rows;
}

TExport BuildExport(const platform::TAdvStringGrid& table, std::vector<TIdRow> rows, const TStepOf& stepOf) {
    TExport e;
    std::stable_sort(rows.begin(), rows.end(), [](const TIdRow& a, const TIdRow& b) { return a.Id < b.Id; });
    std::vector<int> built;
    for (const TIdRow& r : rows)
        if (std::find(built.begin(), built.end(), r.Id) == built.end()) {
            built.push_back(r.Id);
            e.Templates.push_back(TemplateOfRow(table, r.Id, r.Id, stepOf));
        }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TIdRow& a, const TIdRow& b) { return StrToFloat(a.Sta) < StrToFloat(b.Sta); });
    double start = 0.0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double sta = StrToFloat(rows[k].Sta);
        CSelXTemp range;
        range.StaStart = k == 0 ? sta - FirstRangeLead : start;
        range.StaEnd = sta;
        range.Name = QString::number(rows[k].Id);
        e.Ranges.push_back(range);
        start = sta;
    }
    e.Rows = std::move(rows);
    return e;
}

bool ExportFiles(const TExport& e, const QString& selPath, std::vector<TOutFile>& files) {
    const QString folder = ExtractFileDir(selPath);
    const QString base = ChangeFileExt(ExtractFileName(selPath), QString());
    files.clear();
    try {
        for (CXTemp t : e.Templates) {
            t.Name = base + QLatin1Char('_') + t.Name;
            files.push_back({platform::ExistingFileIgnoringExtCase(folder + QLatin1Char('/') + t.Name +
                                                                   QStringLiteral(".XTE")),
                             t.TemplateText()});
        }
        std::vector<CSelXTemp> ranges = e.Ranges;
        for (CSelXTemp& r : ranges)
            r.Name = base + QLatin1Char('_') + r.Name;
        files.push_back({selPath, SelectionText(ranges, folder)});
    } catch (const Exception&) {
        return false; // a text without code page 949 form
    }
    return true;
}

QStringList ExistingTemplates(const std::vector<TOutFile>& files) {
    QStringList out;
    for (std::size_t k = 0; k + 1 < files.size(); ++k)
        if (FileExists(files[k].Path)) out.append(ExtractFileName(files[k].Path));
    return out;
}

platform::TSaveResult WriteAllOrNone(const std::vector<TOutFile>& files) {
    // What each file held before the export, to be put back when a later write fails.
    std::vector<std::optional<std::string>> before;
    for (const TOutFile& f : files) {
        before.emplace_back();
        if (!FileExists(f.Path)) continue;
        std::string old;
        if (!platform::ReadWholeFile(f.Path.toStdString(), old))
            return platform::SaveFailed(errno != 0 ? errno : EIO, f.Path.toStdString());
        before.back() = std::move(old);
    }
    std::size_t written = 0;
    platform::TSaveResult result;
    while (written < files.size() && (result = Write(files[written].Path, files[written].Bytes)))
        ++written;
    if (written == files.size()) return {};
    for (std::size_t k = written; k-- > 0;) {
        if (before[k])
            (void)Write(files[k].Path, *before[k]);
        else
            QFile::remove(files[k].Path);
    }
    return result;
}

} // namespace xte

void TF1::BindXteExport() {
    connect(pmXteXSel, &QAction::triggered, this,
            [this] { HandlerGuard([&] { pmXteXSelClick(pmXteXSel); }); });
}

void TF1::pmXteXSelClick(QObject*) {
    if (!Road || Road->nXL + Road->nXR == 0) {
        Confirm("자료가 없습니다.");
        return;
    }
    // The export refills the table from the road: edits not yet applied would be lost unseen.
    if (xstable::StationRows(*GridXS) > 0 &&
        !xte::TableShowsRoad(*GridXS, *Road, cbCharosuL->count(), cbCharosuR->count())) {
        MessageBoxA(nullptr, "횡단구배 자료를 먼저 적용하십시요!", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return;
    }
    TSaveDialog dialog;
    dialog.Filter = QStringLiteral("구간별 횡단면 설정(*.SEL)|*.SEL");
    dialog.DefaultExt = QStringLiteral("SEL");
    dialog.Options = ofOverwritePrompt;
    if (!dialog.Execute()) return;
    const QString selPath = dialog.FileName;
    if (platform::CellEmpty(selPath)) return;

    // Nothing changes until every step has passed: the templates come from a table of the road
    // (the row numbers of a check's message are the rows the page's refill shows).
    platform::TAdvStringGrid all;
    xte::FillTableOfRoad(*Road, all);
    int lastRow = 0;
    if (!xte::CheckXSlopeRows(all, lastRow)) return;
    const xte::TStepOf steps = xte::StepsOfRoad(*Road, all);
    std::vector<xte::TIdRow> rows;
    bool grouped = false;
    ErrorGuard("0046", [&] {
        rows = xte::GroupedRows(all, lastRow, steps);
        grouped = true;
    });
    if (!grouped) return;
    std::optional<xte::TExport> built;
    ErrorGuard("0047", [&] { built = xte::BuildExport(all, std::move(rows), steps); });
    if (!built) return;
    if (built->Ranges.empty() || built->Templates.empty()) {
        Confirm("자료가 없습니다.");
        return;
    }

    std::vector<xte::TOutFile> files;
    if (!xte::ExportFiles(*built, selPath, files)) {
        NotSaved(
            platform::ContentFault("폴더나 이름에 코드 페이지 949 로 저장할 수 없는 문자가 있습니다.\n다른 "
                                   "폴더나 이름으로 저장해 주세요."));
        return;
    }
    // The dialog asked about the selection file only: template files already there are replaced
    // on the user's word, asked once for all of them before anything is written.
    const QStringList existing = xte::ExistingTemplates(files);
    if (!existing.isEmpty() && !platform::AskReplaceFile(existing.join(QLatin1Char('\n')))) return;
    if (const platform::TSaveResult written = xte::WriteAllOrNone(files); !written) {
        NotSaved(written);
        return;
    }
    FillXSlopeGrid();
    ShowGrouping(*GridXS2, built->Rows);
    // Saved, as every save says it: the selection file first, then its templates.
    QStringList paths = {selPath};
    for (std::size_t k = 0; k + 1 < files.size(); ++k)
        paths.append(files[k].Path);
    NoteSaved(paths);
}
