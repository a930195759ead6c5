/*
 * Decides whether a read table's IP type may replace the page's (asking only when the types differ
 * and the grid holds data), then re-lays the page for that type.
 */
#include "IPPageLayout.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "Fm1.h"
#include "IPGrid.h"
#include "platform/win/MessageBox.h"

namespace ippage {

bool MayTakeType(TF1& form, int type) {
    if (type == form.cbIPType->currentIndex() || ipgrid::CountFilledCells(*form.HIPGrid, 4) < 4) return true;
    return MessageBoxA(
               nullptr,
               "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?",
               "주의", MB_YESNO | MB_DEFBUTTON2 | MB_TOPMOST | MB_TASKMODAL) == IDYES;
}

void LayOut(TF1& form, int type) {
    {
        // Blocked so that setting the index here emits no currentIndexChanged signal to the
        // combo's handlers.
        const QSignalBlocker block(form.cbIPType);
        form.cbIPType->setCurrentIndex(type);
    }
    form.cbIPType->setProperty("Tag", type);
    form.SetIPCalcState(0);
    ipgrid::LayOutIPGrid(*form.HIPGrid, type);
    form.ArcGrid->hide();
    form.lblArcGrid->hide();
    form.edIPArcSSta->hide();
    form.bbArcGrid->hide();
}

} // namespace ippage
