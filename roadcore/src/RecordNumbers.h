#pragma once
// The locale the text readers give the stream an element reads its checked record from. Its
// number reader takes a double exactly as the classic one does (the same characters, the same
// value to the bit, the same stream state), but converts with std::from_chars instead of going
// through a heap string and strtod: the classic reader spent most of a file read there.
// Internal to the library.

#include <locale>

namespace roadcore {

// The classic locale with the number reader above; one shared instance.
const std::locale& RecordNumberLocale();

} // namespace roadcore
