#pragma once
// How far a reader has come through its file's records, for a program that shows the progress
// of a long open: the caller hands it to the reader. It only shows: it must not throw, and a
// reader never depends on it.

#include <functional>

#include "roadcore/Export.h"

namespace roadcore {

// done of total records read; empty for none.
using TReadProgress = std::function<void(long long done, long long total)>;

// Called by the readers' record loops: tells progress (when given) every ReadProgressEvery
// records.
ROADCORE_API void ReportReadProgress(const TReadProgress& progress, long long done, long long total);

// Records between two calls of the hook: often enough for a smooth bar, rare enough to cost
// nothing beside the parse of a record.
constexpr long long ReadProgressEvery = 1024;

} // namespace roadcore
