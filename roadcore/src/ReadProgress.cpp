/*
 * Forwards read progress to the callback only every ReadProgressEvery records.
 */
#include "roadcore/ReadProgress.h"

namespace roadcore {

void ReportReadProgress(const TReadProgress& progress, long long done, long long total) {
    // A done of 0 reports too, since 0 divides evenly.
    if (progress && done % ReadProgressEvery == 0) progress(done, total);
}

} // namespace roadcore
