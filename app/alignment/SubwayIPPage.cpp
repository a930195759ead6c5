// The subway IP type's part of the horizontal IP page: the table reading and the pass, as the
// page's apply calls them, with the question about typed IP stations. The work is done in
// SubwayIP.h.

#include <vector>

#include "ElementTable.h"
#include "Fm1.h"
#include "SubwayIP.h"
#include "platform/win/MessageBox.h"
#include "roadcore/TRoad.h"

std::vector<tagIPSub> IPSubList;

int TF1::ReadSubwayIPGrid(int bpRow, int epRow, std::vector<tagIPSub>& list) {
    return subway::ReadSubwayIPGrid(*HIPGrid, bpRow, epRow, list);
}

namespace {

// The step a typed station makes, laid at element k of road: held already holds it (the
// straight with its equation; at a break, both elements there, one after the other).
bool HeldStep(const roadcore::TRoad& road, const roadcore::TRoad& held, const subway::TTypedStation& t) {
    const int h = segtable::HeldIndex(held, *road.HSeg[t.Element]);
    if (!t.Break) return h >= 0;
    return h > 0 && t.Element > 0 && segtable::HeldIndex(held, *road.HSeg[t.Element - 1]) == h - 1;
}

} // namespace

int TF1::CalcHAlignFromSubwayIP(std::vector<tagIPSub>& list, double startSta, const roadcore::TRoad* held) {
    if (!Road) Road = roadcore::CreateTRoad();
    int state = IPCalcState();
    QString message;
    std::vector<subway::TTypedStation> typed;
    const int result = subway::CalcHAlignFromSubwayIP(*Road, list, startSta, state, message, &typed);
    SetIPCalcState(state);
    if (result < 0 && !message.isEmpty())
        MessageBoxA(nullptr, message.toUtf8().constData(), "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    if (result <= 0) return result;
    std::erase_if(typed, [&](const subway::TTypedStation& t) { return held && HeldStep(*Road, *held, t); });
    if (!typed.empty() &&
        MessageBoxA(nullptr, subway::TypedStationsQuestion(typed).toUtf8().constData(), "확인",
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_TOPMOST) != IDYES)
        return -1;
    return result;
}
