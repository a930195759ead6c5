#pragma once
// How far a reader has come through its file's records, for a program that shows the progress
// of a long open. The hook only shows: it must not throw, and a reader never depends on it.

#include "roadcore/Export.h"

namespace roadcore {

// done of total records read; null (the default) for none.
using TReadProgress = void (*)(long long done, long long total);

ROADCORE_API void SetReadProgress(TReadProgress hook);
// Called by the readers' record loops every ReadProgressEvery records.
ROADCORE_API void ReportReadProgress(long long done, long long total);

// Records between two calls of the hook: often enough for a smooth bar, rare enough to cost
// nothing beside the parse of a record.
constexpr long long ReadProgressEvery = 1024;

} // namespace roadcore
