#pragma once
// Whole text files of the main program as lines: code page 949 in the file, UTF-8 in the
// program, lines of at most 1023 characters, CR LF written after each line.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string_view>

namespace textlines {

// The largest text file a reader takes, in bytes: far larger than any table or report of the
// program (a few thousand rows), far smaller than what would hold the program for long.
constexpr std::size_t MaxTextFileBytes = std::size_t{4} * 1024 * 1024;

// The file's lines converted to UTF-8, appended to lines; false when the file cannot be read,
// is larger than MaxTextFileBytes or a line is not code page 949. lineEnded, when asked, tells
// whether the file ends with a line end, as every file the program writes does (a file cut
// inside its last line does not).
bool ReadLines(const QString& path, QStringList& lines, bool* lineEnded = nullptr);
// The same for a file's bytes already in memory (no size limit).
bool LinesOfBytes(std::string_view data, QStringList& lines, bool* lineEnded = nullptr);

// Saves the lines as code page 949 with CR LF after each, through the atomic writer; false when a
// text has no code page 949 form or the save fails (the old file is then kept).
bool SaveLines(const QString& path, const QStringList& lines);

} // namespace textlines
