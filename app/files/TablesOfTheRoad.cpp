#include "TablesOfTheRoad.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "Fm1.h"
#include "IPGrid.h"
#include "IPPageLayout.h"
#include "PlanDrawing.h"
#include "ProjectIO.h"
#include "TableAgreement.h"
#include "VerticalTables.h"
#include "platform/vcl/SysUtils.h"
#include "roadcore/TRoad.h"

namespace roadtables {

namespace {

// The start station the IP page shows when it holds no table.
const QString EmptyStartStation = QStringLiteral("0.0");

// Whether the IP page's table, which its state says can be laid, lays the road's plan again
// (TableAgreement.h). A table that cannot be stored is no road's.
bool IPTableLaysPlan(TF1& form) {
    if (!Road || Road->nH == 0) return false;
    try {
        projectfile::TIPTable table;
        table.Type = form.cbIPType->currentIndex();
        table.StartSta = StrToFloat(form.edIPSSta->text());
        table.Rows = projectio::IPRows(*form.HIPGrid);
        std::vector<QStringList> cells;
        if (table.Rows.empty() || !projectio::TableCells(table.Rows, cells)) return false;
        return tableagree::IPTableFault(table, cells, *Road).isEmpty();
    } catch (const Exception&) {
        return false;
    }
}

bool VIPTableLaysProfile(const TF1& form) {
    if (!Road || Road->nV == 0) return false;
    try {
        const std::vector<projectfile::TTableRow> rows = projectio::VIPRows(*form.VGrid);
        return !rows.empty() && tableagree::VIPTableFault(rows, *Road).isEmpty();
    } catch (const Exception&) {
        return false;
    }
}

void SettleIPPage(TF1& form, const TOpened& opened) {
    if (!opened.Plan && !opened.IPTable) return;
    // The state of a table the open left on the page, computed quietly: a table that cannot be
    // laid at all lays no plan (and the comparison would speak of its faults).
    if (!opened.IPTable) form.RestoreIPCalcState();
    // A subway table is not laid again to be compared: only the file that holds it with its plan
    // vouches for it.
    const bool comparable = opened.IPTable || form.cbIPType->currentIndex() != ipgrid::ipSubway;
    if (opened.IPLaid || (form.IPCalcState() > 0 && comparable && IPTableLaysPlan(form))) {
        plandrawing::KeepLaidIPRows(*form.HIPGrid, plandrawing::IPPolygonRows(*form.HIPGrid));
        if (!opened.IPTable) form.KeepLaidTables(true, false);
        return;
    }
    if (!opened.IPTable) {
        // The old road's table goes with its plan (an empty page keeps its layout as it is).
        form.LaidTables.Forget(true, false);
        if (ipgrid::CountFilledCells(*form.HIPGrid, 1) > 0) {
            ippage::LayOut(form, std::max(0, form.cbIPType->currentIndex()));
            form.edIPSSta->setText(EmptyStartStation);
        }
    }
    form.SetIPCalcState(0);
    IPList.clear();
    IPSubList.clear();
    plandrawing::KeepLaidIPRows(*form.HIPGrid, std::vector<QStringList>());
}

void SettleVIPTable(TF1& form, const TOpened& opened) {
    if (!opened.Profile || opened.VIPTable) return;
    if (VIPTableLaysProfile(form)) {
        form.KeepLaidTables(false, true);
        return;
    }
    vtables::EmptyCells(*form.VGrid);
    form.LaidTables.Forget(false, true);
}

} // namespace

void SettleTables(TF1& form, const TOpened& opened) {
    SettleIPPage(form, opened);
    SettleVIPTable(form, opened);
}

} // namespace roadtables
