#pragma once
// The road an apply works on. Where there was none, one is made for the apply; if the apply then
// lays nothing (it was refused or declined), that empty road goes again, so that the window is
// as it was: no road, which a save does not write and the drawings do not show.

#include "Fm1.h"
#include "roadcore/TRoad.h"

class TRoadForApply {
public:
    TRoadForApply() : FMade(Road == nullptr) {
        if (FMade) Road = roadcore::CreateTRoad();
    }
    ~TRoadForApply() {
        if (FMade && Road && Road->nH == 0 && Road->nV == 0 && Road->nXL == 0 && Road->nXR == 0 &&
            Road->CSArcList.empty()) {
            roadcore::DeleteTRoad(Road);
            Road = nullptr;
        }
    }
    TRoadForApply(const TRoadForApply&) = delete;
    TRoadForApply& operator=(const TRoadForApply&) = delete;

private:
    bool FMade;
};
