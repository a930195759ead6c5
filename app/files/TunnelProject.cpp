// The main window's tunnel project reader: the whole file is decoded first (TunnelFile.h); only a
// file that decoded is asked about and applied, so a damaged file changes nothing.

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>

#include "AskReplace.h"
#include "Fm1.h"
#include "IPPageLayout.h"
#include "TablesOfTheRoad.h"
#include "LongWork.h"
#include "TunnelFile.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "roadcore/FileLimits.h"
#include "roadcore/TRoad.h"

namespace {

constexpr const char* TempTunnelFile = "/__Temp.tpf";
constexpr int VIPColumns = 4;

// A grid's row count from its stored rows (row 0 keeps the titles; no rows: one empty data row),
// then its cells across its column count from row 1.
void PutGrid(platform::TAdvStringGrid& grid, const tunnelfile::TGrid& stored, int cols) {
    grid.SetRowCount(stored.Rows >= 1 ? stored.Rows + 1 : 2);
    for (int r = 0; r < stored.Rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.SetCells(c, r + 1, stored.Cell(r, c));
}

void EmptyDataCells(platform::TAdvStringGrid& grid, int cols) {
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            grid.SetCells(c, r, QString());
}

} // namespace

int TF1::ReadTunnelProject(const QString& path, std::string* detail) {
    try {
        const QString file = path == QStringLiteral("0") ? ProgramDir + QLatin1String(TempTunnelFile) : path;
        std::string data;
        if (!platform::ReadWholeFile(file.toStdString(), data, roadcore::MaxProjectFileBytes)) return 0;
        tunnelfile::TTunnelProject p;
        switch (tunnelfile::DecodeTunnelProject(data, p, detail)) {
        case tunnelfile::TDecodeResult::Ok:
            break;
        case tunnelfile::TDecodeResult::WrongVersion:
            MessageBoxA(nullptr, "파일 버젼이 틀립니다.", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
            return 0;
        case tunnelfile::TDecodeResult::Malformed:
            return 0; // a short or damaged file changes nothing
        }

        // Every record goes through the road's adders and the element check on scratch roads
        // first: one the road refuses or that disagrees makes the file damaged.
        roadcore::TRoad plan, profile;
        if (!projectfile::AddPlanRecords(plan, p.Plan, detail, TLongWork::Progress()) ||
            !projectfile::AddProfileRecords(profile, p.Profile, detail, TLongWork::Progress()))
            return 0;

        // The questions, in file order, before anything changes.
        bool planTaken = true;
        if (!p.Plan.empty() && Road && Road->nH > 0)
            planTaken = fileask::AskReplace(fileask::PlanExists);
        bool profileTaken = true;
        if (!p.Profile.empty() && Road && Road->nV > 0)
            profileTaken = fileask::AskReplace(fileask::ProfileExists);
        // An IP table of another type replaces the page's layout: the page's own question.
        const bool ipTaken = !p.HasTail || ippage::MayTakeType(*this, p.IPType);

        // The road is created for a file with plan or profile elements; a file with neither has
        // no road to give its header values to when none exists yet.
        if (!Road && (!p.Plan.empty() || !p.Profile.empty())) Road = roadcore::CreateTRoad();
        if (Road && planTaken) {
            Road->AuxValue1 = p.H1;
            Road->AuxValue2 = p.H2;
            Road->StaInterval = p.H3;
            if (!p.Plan.empty()) projectfile::TakePlan(*Road, plan);
        }
        if (Road && profileTaken && !p.Profile.empty()) projectfile::TakeProfile(*Road, profile);
        if (Road) Road->CalcLength();

        if (ipTaken) ippage::LayOut(*this, p.HasTail ? p.IPType : std::max(0, cbIPType->currentIndex()));
        EmptyDataCells(*ArcGrid, ArcGrid->ColCount());
        EmptyDataCells(*VGrid, VIPColumns);
        if (p.HasTail) {
            if (ipTaken) {
                edIPSSta->setText(FloatToStr(p.IPSSta));
                PutGrid(*HIPGrid, p.IP, p.IP.Cols);
                RestoreIPCalcState();
            }
            edIPArcSSta->setText(FloatToStr(p.IPArcSSta));
            PutGrid(*ArcGrid, p.Arc, p.Arc.Cols);
            PutGrid(*VGrid, p.VIP, VIPColumns);
            PutGrid(*ArcGrid2, p.Ref, p.Ref.Cols);
            edIPArcSSta2->setText(FloatToStr(p.IPArcSSta2));
            const bool ticked = p.ArcGrid2Check != 0;
            {
                const QSignalBlocker block(cbArcGrid2);
                cbArcGrid2->setChecked(ticked);
            }
            for (QWidget* w :
                 std::initializer_list<QWidget*>{ArcGrid2, lblArcGrid2, edIPArcSSta2, bbArcGrid2})
                w->setVisible(ticked);
        }
        roadtables::SettleTables(*this, {.Plan = planTaken && !p.Plan.empty(),
                                         .IPTable = ipTaken,
                                         .Profile = profileTaken && !p.Profile.empty(),
                                         .VIPTable = true});
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
