#pragma once
// Whole text files of the main program as lines: code page 949 in the file, UTF-8 in the
// program, lines of at most 1023 characters, CR LF written after each line.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <string_view>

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

// Saves the lines as code page 949 with CR LF after each, through the atomic writer; false when a
// text has no code page 949 form or the save fails (the old file is then kept).
bool SaveLines(const QString& path, const QStringList& lines);

} // namespace textlines
