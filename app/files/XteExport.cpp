// The cross-section template export of the application menu ("횡단면 XTE/SEL 형식"): the
// cross-slope table refilled from the road, its rows grouped into templates and assigned to
// station ranges in GridXS2, then the template files and the selection file written.

#include <QAction>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "Fm1.h"
#include "XSlopeTable.h"
#include "XteTemplate.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"

namespace {

void Confirm(const char* text) {
    MessageBoxA(nullptr, text, "확인", MB_OK | MB_TOPMOST);
}

// The rows of GridXS2: template number and station text.
struct TIdRow {
    int Id;
    QString Sta;
};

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

// The table shown holds what a refill from the road would put there: no edit awaits its apply.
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

void PutIdRows(platform::TAdvStringGrid& grid, const std::vector<TIdRow>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid.SetCells(0, r + 1, QString::number(rows[r].Id));
        grid.SetCells(1, r + 1, rows[r].Sta);
    }
}

} // namespace

void TF1::BindXteExport() {
    pmXteXSel->setEnabled(true);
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
        !TableShowsRoad(*GridXS, *Road, cbCharosuL->count(), cbCharosuR->count())) {
        MessageBoxA(nullptr, "횡단구배 자료를 먼저 적용하십시요!", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
        return;
    }
    TSaveDialog dialog;
    dialog.Filter = QStringLiteral("구간별 횡단면 설정(*.SEL)|*.SEL");
    dialog.DefaultExt = QStringLiteral("SEL");
    dialog.Options = ofOverwritePrompt;
    if (!dialog.Execute()) return;
    const QString selPath = dialog.FileName;
    if (selPath < QStringLiteral(" ")) return;

    FillXSlopeGrid();
    // The page's table shows two lanes a side at most; the templates are built from a table of
    // the same rows that holds every piece of the road's sections.
    platform::TAdvStringGrid all;
    int maxLeft = 0, maxRight = 0;
    xstable::MaxPieceCounts(*Road, maxLeft, maxRight);
    xstable::LayOutColumns(all, maxLeft, maxRight);
    all.SetRowCount(2);
    xstable::FillXSlopeRows(all, *Road);
    int lastRow = 0;
    if (!xte::CheckXSlopeRows(all, lastRow)) return;
    const int w = all.Tag();

    std::vector<TIdRow> rows;
    for (int r = 1; r <= lastRow; ++r)
        rows.push_back({-1, all.Cells(w, r)});
    GridXS2->SetRowCount(std::max(lastRow, 1) + 1);
    for (int c = 0; c < 2; ++c)
        GridXS2->SetCells(c, 1, QString());
    PutIdRows(*GridXS2, rows);

    bool failed = false;
    ErrorGuard("0046", [&] {
        failed = true;
        std::vector<int> ids;
        xte::GroupRows(all, lastRow, ids);
        for (int r = 1; r <= lastRow; ++r)
            rows[r - 1].Id = ids[r];
        PutIdRows(*GridXS2, rows);
        failed = false;
    });
    if (failed) return;

    std::vector<CXTemp> templates;
    std::vector<CSelXTemp> ranges;
    failed = true;
    ErrorGuard("0047", [&] {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TIdRow& a, const TIdRow& b) { return a.Id < b.Id; });
        PutIdRows(*GridXS2, rows);
        std::vector<int> built;
        for (const TIdRow& r : rows)
            if (std::find(built.begin(), built.end(), r.Id) == built.end()) {
                built.push_back(r.Id);
                templates.push_back(xte::TemplateOfRow(all, r.Id, r.Id));
            }
        std::stable_sort(rows.begin(), rows.end(), [](const TIdRow& a, const TIdRow& b) {
            return StrToFloat(a.Sta) < StrToFloat(b.Sta);
        });
        PutIdRows(*GridXS2, rows);
        double start = 0.0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const double sta = StrToFloat(rows[k].Sta);
            CSelXTemp range;
            range.StaStart = k == 0 ? sta - 0.001 : start;
            range.StaEnd = sta;
            range.Name = QString::number(rows[k].Id);
            ranges.push_back(range);
            start = sta;
        }
        failed = false;
    });
    if (failed) return;
    if (ranges.empty() || templates.empty()) {
        Confirm("자료가 없습니다.");
        return;
    }

    const QString folder = ExtractFileDir(selPath);
    const QString base = ChangeFileExt(ExtractFileName(selPath), QString());
    // The dialog asked about the selection file only: template files already there are replaced
    // on the user's word, asked once for all of them before anything is written.
    std::vector<QString> paths;
    QStringList existing;
    for (CXTemp& t : templates) {
        t.Name = base + QLatin1Char('_') + t.Name;
        paths.push_back(platform::ExistingFileIgnoringExtCase(folder + QLatin1Char('/') + t.Name +
                                                              QStringLiteral(".XTE")));
        if (FileExists(paths.back())) existing.append(ExtractFileName(paths.back()));
    }
    if (!existing.isEmpty() && !platform::AskReplaceFile(existing.join(QLatin1Char('\n')))) return;
    for (std::size_t k = 0; k < templates.size(); ++k) {
        if (!templates[k].WriteTemplate(paths[k])) {
            Confirm("저장 실패.");
            return;
        }
    }
    for (CSelXTemp& r : ranges)
        r.Name = base + QLatin1Char('_') + r.Name;
    bool saved = false;
    try {
        saved = platform::SaveFileAtomically(selPath.toStdString(), xte::SelectionText(ranges, folder));
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        Confirm("저장 실패.");
        return;
    }
    Confirm("횡단템플릿 및 선택 파일 저장 완료.");
}
