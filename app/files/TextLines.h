#pragma once
// Whole text files of the main program as lines: code page 949 in the file, UTF-8 in the
// program, lines of at most 1023 characters, CR LF written after each line.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/win/SaveFailure.h"

namespace textlines {

// The largest text file a reader takes, in bytes: far larger than any table or report of the
// program (a few thousand rows), far smaller than what would hold the program for long.
constexpr std::size_t MaxTextFileBytes = std::size_t{4} * 1024 * 1024;

// The file's lines converted to UTF-8, appended to lines, read by the one rule of the text files
// (platform/win/TextRule.h); false when the file cannot be read, is larger than MaxTextFileBytes
// or the rule refuses it (fault, when asked, then names the line and what is wrong). lineEnded,
// when asked, tells whether the last line had its line end, as every file the program writes
// does: the reports, which have no count or end mark, take a file cut inside its last line by it.
bool ReadLines(const QString& path, QStringList& lines, bool* lineEnded = nullptr,
               std::string* fault = nullptr);
// The same for a file's bytes already in memory (no size limit).
bool LinesOfBytes(std::string_view data, QStringList& lines, bool* lineEnded = nullptr,
                  std::string* fault = nullptr);

// Saves the lines as code page 949 with CR LF after each, through the atomic writer; the
// writer's answer, or the first line with a text that has no code page 949 form (the old file
// is then kept).
platform::TSaveResult SaveLines(const QString& path, const QStringList& lines);

// The answer of a writer that builds its content first: make() (which answers the save), or the
// failure an exception on the way names (its own Korean message, or memory run out).
platform::TSaveResult GuardedSave(const std::function<platform::TSaveResult()>& make) noexcept;

// The main window's answer for a save: 1 written, 0 not, with the save's answer in *result when
// asked.
inline int Answer(const platform::TSaveResult& saved, platform::TSaveResult* result) {
    if (result) *result = saved;
    return saved ? 1 : 0;
}

} // namespace textlines
