#include "platform/win/SaveFaults.h"

#include <atomic>

namespace platform {
namespace {

constexpr int StepCount = static_cast<int>(TSaveStep::Write) + 1;
std::atomic<int> Injected[StepCount] = {};

} // namespace

void InjectSaveFault(TSaveStep step, int error) {
    Injected[static_cast<int>(step)] = error;
}

int InjectedSaveFault(TSaveStep step) {
    return Injected[static_cast<int>(step)];
}

} // namespace platform
