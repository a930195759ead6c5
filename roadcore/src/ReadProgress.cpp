#include "roadcore/ReadProgress.h"

namespace roadcore {

namespace {
TReadProgress Hook = nullptr;
} // namespace

void SetReadProgress(TReadProgress hook) {
    Hook = hook;
}

void ReportReadProgress(long long done, long long total) {
    if (Hook && done % ReadProgressEvery == 0) Hook(done, total);
}

} // namespace roadcore
