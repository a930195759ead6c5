// The main window's project file operations: WriteProject gathers the road and the IP and VIP
// tables into a project and saves it; ReadProject reads and checks a whole file first, then asks
// the replace questions, then applies what is taken. The layout and its codec are ProjectFile.h,
// the steps that need no window ProjectIO.h.

#include "ProjectIO.h"

#include <QComboBox>
#include <algorithm>
#include <cerrno>
#include <new>

#include "AskReplace.h"
#include "Fm1.h"
#include "GridUpdate.h"
#include "IPGrid.h"
#include "IPPageLayout.h"
#include "LongWork.h"
#include "TableAgreement.h"
#include "TablesOfTheRoad.h"
#include "TextLines.h"
#include "VerticalTables.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"
#include "roadcore/FileLimits.h"

namespace {

// An IP or VIP cell is empty for the project file when it compares below two blanks.
using platform::CellEmpty;
using platform::TBlanks;

// A cell as stored: NoValue when empty, otherwise the strict conversion (text that is no number
// throws, and the save fails with the old file kept).
double CellValue(const QString& text) {
    return CellEmpty(text, TBlanks::Two) ? roadcore::NoValue : StrToFloat(text);
}

std::string NameBytes(const QString& text) {
    std::string out;
    if (!platform::Utf8ToCp949(text.toStdString(), out))
        throw Exception(QStringLiteral("'%1' has no code page 949 form").arg(text));
    return out;
}

// A stored value as a cell: NoValue back to an empty cell, any other in the general format.
QString ValueText(double v) {
    return v == roadcore::NoValue ? QString() : FloatToStr(v);
}

// Adds the sections to road; false at the first one the road refuses.
bool AddSections(roadcore::TRoad& road, const std::vector<projectfile::TSection>& side, bool left) {
    for (const projectfile::TSection& s : side) {
        const int count = static_cast<int>(s.Width.size());
        if (!road.AddXSlope(s.Sta, count, left)) return false;
        for (int k = 0; k < count; ++k)
            if (!road.AddXSlopeDist(s.Sta, s.Step[k], s.SlopePct[k], s.Width[k], k, left)) return false;
    }
    return true;
}

std::vector<projectfile::TSection> SectionsOf(const std::vector<roadcore::CXSlopeSeg*>& side) {
    std::vector<projectfile::TSection> out;
    for (const roadcore::CXSlopeSeg* s : side) {
        projectfile::TSection t;
        t.Sta = s->Sta;
        for (int k = 0; k < s->Count; ++k) {
            t.Width.push_back(s->Width[k]);
            t.Step.push_back(s->Step[k]);
            t.SlopePct.push_back(s->SlopePct[k]);
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The rows of the IP table a project stores: from its first filled row (a table typed lower
// down is read from there, as the apply reads it) up to the first whose name, N or E is empty.
struct TIPRowSpan {
    int First = 1, Count = 0;
};
TIPRowSpan IPRowSpan(const platform::TAdvStringGrid& grid) {
    const int first = ipgrid::FirstFilledRow(grid);
    int r = first;
    while (r < grid.RowCount() && !CellEmpty(grid.Cells(0, r), TBlanks::Two) &&
           !CellEmpty(grid.Cells(1, r), TBlanks::Two) && !CellEmpty(grid.Cells(2, r), TBlanks::Two))
        ++r;
    return {first, r - first};
}

// The rows of the VIP table: up to the first whose station or elevation is empty.
int VIPRowsCount(const platform::TAdvStringGrid& grid) {
    int r = 1;
    while (r < grid.RowCount() && !CellEmpty(grid.Cells(1, r), TBlanks::Two) &&
           !CellEmpty(grid.Cells(2, r), TBlanks::Two))
        ++r;
    return r - 1;
}

projectfile::TTableRow RowOfGrid(const platform::TAdvStringGrid& grid, int r, int lastCol) {
    projectfile::TTableRow row;
    row.Name = NameBytes(grid.Cells(0, r));
    for (int c = 1; c <= lastCol; ++c)
        row.Values.push_back(CellValue(grid.Cells(c, r)));
    return row;
}

// The progress of one step of a read: its done of total fill span of the whole's units after the
// first `before` of them.
roadcore::TReadProgress StepProgress(const roadcore::TReadProgress& whole, long long before, long long span,
                                     long long units) {
    if (!whole) return {};
    return [=](long long done, long long total) {
        whole(before + (total > 0 ? static_cast<long long>(static_cast<double>(span) * done / total) : 0), units);
    };
}

} // namespace

namespace projectio {

TReadResult ReadProjectFile(const QString& path, TReadProject& out, const roadcore::TReadProgress& progress) {
    try {
        std::string data;
        if (!platform::ReadWholeFile(path.toStdString(), data, roadcore::MaxProjectFileBytes))
            return TReadResult::Unreadable;
        switch (projectfile::DecodeProject(data, out.File, 10, &out.Refusal)) {
        case projectfile::TDecodeResult::Ok:
            break;
        case projectfile::TDecodeResult::WrongVersion:
            return TReadResult::WrongVersion;
        case projectfile::TDecodeResult::Malformed:
            return TReadResult::Refused;
        }
        return CheckProject(out, progress);
    } catch (const std::bad_alloc&) {
        return TReadResult::Unreadable; // a file too large to hold
    }
}

TReadResult CheckProject(TReadProject& out, const roadcore::TReadProgress& progress) {
    // The progress counts the records, and the plan's records again for an IP table laid
    // again (about as long as adding them).
    const long long plan = static_cast<long long>(out.File.Plan.size());
    const long long profile = static_cast<long long>(out.File.Profile.size());
    const bool layIP = (out.File.TablesLaid & projectfile::IPTableLaid) && !out.File.IP.Rows.empty();
    const long long units = plan + profile + (layIP ? plan : 0);
    // Every plan and profile record goes through the road's adders and the element check:
    // one the road refuses or that disagrees makes the file damaged, whatever part is taken.
    if (!projectfile::AddPlanRecords(out.Plan, out.File.Plan, &out.Refusal, StepProgress(progress, 0, plan, units)))
        return TReadResult::Refused;
    for (const std::string& line : out.File.ArcLines)
        out.Plan.AddCSArcList(line.c_str());
    if (!projectfile::AddProfileRecords(out.Profile, out.File.Profile, &out.Refusal,
                                        StepProgress(progress, plan, profile, units)))
        return TReadResult::Refused;
    if (!TableCells(out.File.IP.Rows, out.IPCells) || !TableCells(out.File.VIP, out.VIPCells))
        return TReadResult::Refused;
    // Tables the stored road was laid from must still lay it; each that does not is named.
    QStringList faults;
    out.Disagreeing = 0;
    const auto judge = [&](std::uint8_t table, const QString& fault) {
        if (fault.isEmpty()) return;
        faults << fault;
        out.Disagreeing |= table;
    };
    if (out.File.TablesLaid & projectfile::VIPTableLaid)
        judge(projectfile::VIPTableLaid, tableagree::VIPTableFault(out.File.VIP, out.Profile));
    if (out.File.TablesLaid & projectfile::IPTableLaid)
        judge(projectfile::IPTableLaid, tableagree::IPTableFault(out.File.IP, out.IPCells, out.Plan,
                                                                 StepProgress(progress, plan + profile, plan, units)));
    if (out.Disagreeing == 0) return TReadResult::Ok;
    out.Refusal = faults.join(QLatin1Char('\n')).toStdString();
    return TReadResult::TablesDisagree;
}

std::string RefusalBeforeSave(std::string& bytes) {
    TReadProject check;
    constexpr int TablesBlock = 6; // the last block before the cross slopes
    if (projectfile::DecodeProject(bytes, check.File, TablesBlock, &check.Refusal) != projectfile::TDecodeResult::Ok)
        return check.Refusal.empty() ? std::string("저장할 내용을 다시 읽을 수 없습니다") : check.Refusal;
    switch (CheckProject(check)) {
    case TReadResult::Ok:
        return {};
    case TReadResult::TablesDisagree:
        projectfile::SetLaidMark(bytes, check.File.TablesLaid & static_cast<std::uint8_t>(~check.Disagreeing));
        return {};
    default:
        return check.Refusal.empty() ? std::string("저장할 내용을 다시 읽을 수 없습니다") : check.Refusal;
    }
}

void DropTables(TReadProject& out, std::uint8_t tables) {
    if (tables & projectfile::IPTableLaid) {
        out.File.IP = {};
        out.IPCells.clear();
    }
    if (tables & projectfile::VIPTableLaid) {
        out.File.VIP.clear();
        out.VIPCells.clear();
    }
    out.File.TablesLaid &= static_cast<std::uint8_t>(~tables);
}

bool TableCells(const std::vector<projectfile::TTableRow>& rows, std::vector<QStringList>& cells) {
    cells.clear();
    for (const projectfile::TTableRow& row : rows) {
        std::string name;
        if (!platform::Cp949ToUtf8(row.Name, name)) return false;
        QStringList texts{QString::fromStdString(name)};
        for (double v : row.Values)
            texts << ValueText(v);
        cells.push_back(std::move(texts));
    }
    return true;
}

bool BuildSlopes(const roadcore::TRoad& road, const projectfile::TProject& file, bool replace,
                 roadcore::TRoad& slopes) {
    return (replace || (AddSections(slopes, SectionsOf(road.XSlopeL), true) &&
                        AddSections(slopes, SectionsOf(road.XSlopeR), false))) &&
           AddSections(slopes, file.Left, true) && AddSections(slopes, file.Right, false);
}

std::vector<projectfile::TTableRow> IPRows(const platform::TAdvStringGrid& grid) {
    std::vector<projectfile::TTableRow> rows;
    const TIPRowSpan span = IPRowSpan(grid);
    rows.reserve(static_cast<std::size_t>(span.Count));
    for (int r = span.First; r < span.First + span.Count; ++r)
        rows.push_back(RowOfGrid(grid, r, grid.ColCount() - 1));
    return rows;
}

QString TableSaveFault(const platform::TAdvStringGrid& ipGrid, const platform::TAdvStringGrid& vipGrid) {
    const TIPRowSpan ip = IPRowSpan(ipGrid);
    for (int r = ip.First + 1; r < ipGrid.RowCount(); ++r)
        if (CellEmpty(ipGrid.Cells(0, r), TBlanks::Two) && !CellEmpty(ipGrid.Cells(1, r), TBlanks::Two) &&
            !CellEmpty(ipGrid.Cells(2, r), TBlanks::Two))
            return QStringLiteral("IP 표 %1 번째 줄의 이름이 없습니다.").arg(r);
    const struct {
        const platform::TAdvStringGrid& Grid;
        int First, Rows;
        const char* Table;
    } tables[] = {{ipGrid, ip.First, ip.Count, "IP"}, {vipGrid, 1, VIPRowsCount(vipGrid), "VIP"}};
    for (const auto& t : tables) {
        for (int r = t.First; r < t.First + t.Rows; ++r) {
            const char* fault = nullptr;
            switch (projectfile::NameFault(t.Grid.Cells(0, r).toStdString())) {
            case projectfile::TNameFault::None:
                continue;
            case projectfile::TNameFault::NoCp949Form:
                fault = "의 이름에 저장할 수 없는 문자가 있습니다.";
                break;
            case projectfile::TNameFault::TooLong:
                fault = "의 이름이 너무 깁니다 (영문 49자, 한글 24자까지).";
                break;
            case projectfile::TNameFault::ControlCharacter:
                fault = "의 이름에 제어 문자가 있습니다.";
                break;
            }
            return QStringLiteral("%1 표 %2 번째 줄").arg(QLatin1String(t.Table)).arg(r) +
                   QString::fromUtf8(fault);
        }
    }
    return {};
}

std::vector<projectfile::TTableRow> VIPRows(const platform::TAdvStringGrid& grid) {
    std::vector<projectfile::TTableRow> rows;
    const int count = VIPRowsCount(grid);
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 1; r <= count; ++r)
        rows.push_back(RowOfGrid(grid, r, 3));
    return rows;
}

} // namespace projectio

namespace {

void Warn(const char* text) {
    MessageBoxA(nullptr, text, "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

// What a reader takes of a file: the part selector (-1 all, 0 plan, 1 profile, 21 IP table, 22
// VIP table, 10 cross slopes) with the user's answers to the replace questions.
struct TTaken {
    bool Plan = false, Profile = false, IP = false, VIP = false;
    bool Margin = false; // the cross slopes are selected: the margin is taken whatever the answer
    bool Slopes = false;
    bool ReplaceSlopes = false; // the road's sections go, rather than the file's being added
};

// The questions, in file order, before anything changes. A table of another IP type replaces the
// page's layout: that is the page's own question.
TTaken AskWhatIsTaken(TF1& form, const roadcore::TRoad& road, const projectfile::TProject& file, int part) {
    TTaken t;
    t.Plan = part <= 0;
    if (t.Plan && !file.Plan.empty() && road.nH > 0)
        t.Plan = fileask::AskReplace(fileask::PlanExists);
    t.Profile = part < 0 || part == 1;
    if (t.Profile && !file.Profile.empty() && road.nV > 0)
        t.Profile = fileask::AskReplace(fileask::ProfileExists);
    t.IP = (part < 0 || part == 21) && (file.IP.Rows.empty() || ippage::MayTakeType(form, file.IP.Type));
    t.VIP = part < 0 || part == 22;
    t.Margin = part < 0 || part == 10;
    t.Slopes = t.Margin;
    if (t.Slopes && file.Total > 0 && road.nXL + road.nXR > 0) {
        t.ReplaceSlopes = fileask::AskReplace("횡단구배가 있습니다.\n\n새로운 횡단구배로 교체 하겠습니까?");
        t.Slopes = t.ReplaceSlopes;
    }
    return t;
}

// The IP page laid out for the file's type, with its table; a file without an IP table leaves an
// empty table of the page's type, nothing of the previous project.
void ShowIPTable(TF1& form, const projectfile::TIPTable& table, const std::vector<QStringList>& cells) {
    const int n = static_cast<int>(cells.size());
    ippage::LayOut(form, n > 0 ? table.Type : std::max(0, form.cbIPType->currentIndex()));
    if (n == 0) return;
    form.edIPSSta->setText(FloatToStr(table.StartSta));
    const TUpdateBracket bracket(*form.HIPGrid);
    form.HIPGrid->SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r)
        for (int c = 0; c < table.Columns; ++c)
            form.HIPGrid->SetCells(c, r, cells[r - 1][c]);
}

void ShowVIPTable(platform::TAdvStringGrid& grid, const std::vector<QStringList>& cells) {
    const int m = static_cast<int>(cells.size());
    vtables::EmptyCells(grid);
    const TUpdateBracket bracket(grid);
    if (m > 0) grid.SetRowCount(m + 1);
    for (int r = 1; r <= m; ++r)
        for (int c = 0; c <= 3; ++c)
            grid.SetCells(c, r, cells[r - 1][c]);
}

// The road takes the cross slopes built on the scratch road slopes.
void TakeSlopes(roadcore::TRoad& road, roadcore::TRoad& slopes) {
    road.ClearXSlope();
    road.XSlopeL.swap(slopes.XSlopeL);
    road.XSlopeR.swap(slopes.XSlopeR);
    road.nXL = static_cast<int>(road.XSlopeL.size());
    road.nXR = static_cast<int>(road.XSlopeR.size());
    slopes.nXL = static_cast<int>(slopes.XSlopeL.size());
    slopes.nXR = static_cast<int>(slopes.XSlopeR.size());
}

} // namespace

namespace {

// The window's project as a save stores it, the cross slopes left to the road (EncodeProject's
// second form). Throws Exception for a name or a cell that cannot be stored.
projectfile::TProject WindowProject(TF1& form) {
    projectfile::TProject p;
    projectfile::ProjectFromRoad(Road, p, Road == nullptr);
    p.IP.Rows = projectio::IPRows(*form.HIPGrid);
    if (!p.IP.Rows.empty()) {
        p.IP.Type = form.cbIPType->currentIndex();
        p.IP.StartSta = StrToFloatLenient(form.edIPSSta->text());
        p.IP.Columns = form.HIPGrid->ColCount();
    }
    p.VIP = projectio::VIPRows(*form.VGrid);
    return p;
}

} // namespace

void TF1::KeepLaidTables(bool ip, bool vip) {
    try {
        LaidTables.Keep(WindowProject(*this), ip, vip);
    } catch (const Exception&) {
        LaidTables.Forget(ip, vip);
    }
}

int TF1::WriteProject(const QString& path, platform::TSaveResult* result) {
    if (path == QStringLiteral("0")) return textlines::Answer(platform::SaveFailed(ENOENT), result);
    const QString fault = projectio::TableSaveFault(*HIPGrid, *VGrid);
    if (!fault.isEmpty()) return textlines::Answer(platform::ContentFault(fault.toStdString()), result);
    try {
        projectfile::TProject p = WindowProject(*this);
        // A table changed since it was laid, or a road part laid otherwise since, is not marked.
        p.TablesLaid = LaidTables.Marks(p);
        // A save never writes what its open refuses: no file and no backup is touched then. The
        // checks look at all but the cross slopes (the road's own sections, which its adders
        // took), so they run on the project without them; the same content as the last save's
        // that passed needs no second look.
        if (std::string checked = projectfile::EncodeProject(p); checked != SaveChecked) {
            const std::uint8_t marks = p.TablesLaid;
            if (std::string why = projectio::RefusalBeforeSave(checked); !why.empty())
                return textlines::Answer(platform::ContentFault(why), result);
            p.TablesLaid = projectfile::LaidMark(checked);
            if (p.TablesLaid == marks) SaveChecked = std::move(checked);
        }
        const std::string target = path.toStdString();
        // The backup goes beside the file the save replaces: the one a link at path points to.
        const std::string backup =
            ChangeFileExt(QString::fromStdString(platform::SavedFilePath(target)), QStringLiteral(".bak"))
                .toStdString();
        const std::string bytes = Road ? projectfile::EncodeProject(p, *Road) : projectfile::EncodeProject(p);
        return textlines::Answer(platform::SaveFileAtomically(target, bytes, backup), result);
    } catch (const Exception& e) {
        // a name or a cell that cannot be stored: the old file and its backup stay
        return textlines::Answer(platform::ContentFault(e.Message().toStdString()), result);
    }
}

int TF1::ReadProject(const QString& path, int part, std::string* detail, std::uint8_t* disagreeing,
                     bool withoutDisagreeingTables) {
    if (disagreeing) *disagreeing = 0;
    if (path == QStringLiteral("0")) return 0;
    projectio::TReadProject file;
    switch (projectio::ReadProjectFile(path, file, TLongWork::Progress())) {
    case projectio::TReadResult::Ok:
        break;
    case projectio::TReadResult::TablesDisagree:
        if (withoutDisagreeingTables) {
            projectio::DropTables(file, file.Disagreeing);
            break;
        }
        if (detail) *detail = file.Refusal;
        if (disagreeing) *disagreeing = file.Disagreeing;
        return 0; // nothing changed: the caller may offer the road without those tables
    case projectio::TReadResult::WrongVersion:
        Warn("파일 버젼이 틀립니다.");
        return 0;
    case projectio::TReadResult::Unreadable:
        return 0;
    case projectio::TReadResult::Refused:
        if (detail) *detail = file.Refusal;
        return 0; // a short or damaged file changes nothing
    }
    const projectfile::TProject& p = file.File;
    TLongWork::Part(OpenReadEnd, OpenTakeEnd);

    if (!Road) Road = roadcore::CreateTRoad();
    roadcore::TRoad& road = *Road;
    const TTaken taken = AskWhatIsTaken(*this, road, p, part);

    // The cross slopes are built on a scratch road first (with the sections the road keeps): a
    // section the road refuses leaves everything as it was.
    roadcore::TRoad slopes;
    if (taken.Slopes && !projectio::BuildSlopes(road, p, taken.ReplaceSlopes, slopes)) {
        Warn("자료에 문제가 있습니다.");
        return 0;
    }

    // Apply. The arc lines belong to the plan: a file without plan elements keeps the road's
    // elements and their arc lines.
    if (taken.Plan && !p.Plan.empty()) projectfile::TakePlan(road, file.Plan);
    if (part == 0) return 1; // the plan alone: TakePlan has computed the lengths
    if (taken.Profile && !p.Profile.empty()) projectfile::TakeProfile(road, file.Profile);
    road.CalcLength();
    // The taking's progress: the IP table shown, its state found again (the table laid once more),
    // the laid tables' fingerprints, the tables settled.
    constexpr long long TakeSteps = 4;
    if (taken.IP) {
        ShowIPTable(*this, p.IP, file.IPCells);
        TLongWork::Step(1, TakeSteps);
        RestoreIPCalcState();
    }
    TLongWork::Step(2, TakeSteps);
    if (taken.VIP) ShowVIPTable(*VGrid, file.VIPCells);
    if (taken.Margin) road.XSlopeMargin = p.Margin;
    if (taken.Slopes) TakeSlopes(road, slopes);
    // Tables the file's road was laid from stay the road's source when both were taken.
    const bool ipLaid = (p.TablesLaid & projectfile::IPTableLaid) && taken.Plan && !p.Plan.empty() && taken.IP;
    KeepLaidTables(ipLaid,
                   (p.TablesLaid & projectfile::VIPTableLaid) && taken.Profile && !p.Profile.empty() && taken.VIP);
    TLongWork::Step(3, TakeSteps);
    roadtables::SettleTables(*this, {.Plan = taken.Plan && !p.Plan.empty(),
                                     .IPTable = taken.IP,
                                     .IPLaid = ipLaid,
                                     .Profile = taken.Profile && !p.Profile.empty(),
                                     .VIPTable = taken.VIP});
    return 1;
}
