/*
 * Keeps an injected errno for each save step, up to BackupRename, and an optional hook, all atomic
 * so any thread may set them. InjectedSaveFault calls the hook with the step before returning the
 * step's value, where 0 means no fault is injected.
 */
#include "platform/win/SaveFaults.h"

#include <atomic>

namespace platform {
namespace {

constexpr int StepCount = static_cast<int>(TSaveStep::BackupRename) + 1;
std::atomic<int> Injected[StepCount] = {};
std::atomic<TSaveStepHook> Hook = nullptr;

} // namespace

void InjectSaveFault(TSaveStep step, int error) {
    Injected[static_cast<int>(step)] = error;
}

int InjectedSaveFault(TSaveStep step) {
    if (const TSaveStepHook hook = Hook) hook(step);
    return Injected[static_cast<int>(step)];
}

void SetSaveStepHook(TSaveStepHook hook) {
    Hook = hook;
}

} // namespace platform
