#pragma once
// A road of its own, for laying a whole table or file before it replaces anything in the
// program's road; deleted with its elements when it goes.

#include <memory>

#include "roadcore/TRoad.h"

namespace roadcore {

using TScratchRoad = std::unique_ptr<TRoad, void (*)(TRoad*)>;

inline TScratchRoad ScratchRoad() {
    return TScratchRoad(CreateTRoad(), DeleteTRoad);
}

} // namespace roadcore
