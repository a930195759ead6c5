// The subway IP type's part of the horizontal IP page: the table reading and the pass, as the
// page's apply calls them. The work is done in SubwayIP.h.

#include "Fm1.h"
#include "SubwayIP.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"

std::vector<tagIPSub> IPSubList;

int TF1::ReadSubwayIPGrid(int bpRow, int epRow, std::vector<tagIPSub>& list) {
    return subway::ReadSubwayIPGrid(*HIPGrid, bpRow, epRow, list);
}

int TF1::CalcHAlignFromSubwayIP(std::vector<tagIPSub>& list, double startSta) {
    if (!Road) Road = roadcore::CreateTRoad();
    int state = IPCalcState();
    QString message;
    const int result = subway::CalcHAlignFromSubwayIP(*Road, list, startSta, state, message);
    SetIPCalcState(state);
    if (result < 0 && !message.isEmpty())
        MessageBoxA(nullptr, message.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    return result;
}
