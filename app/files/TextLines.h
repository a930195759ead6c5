#pragma once
// Whole text files of the main program as lines: code page 949 in the file, UTF-8 in the
// program, lines of at most 1023 characters, CR LF written after each line.

#include <QString>
#include <QStringList>

namespace textlines {

// The file's lines converted to UTF-8, appended to lines; false when the file cannot be read or
// a line is not code page 949.
bool ReadLines(const QString& path, QStringList& lines);

// Saves the lines as code page 949 with CR LF after each, through the atomic writer; false when a
// text has no code page 949 form or the save fails (the old file is then kept).
bool SaveLines(const QString& path, const QStringList& lines);

} // namespace textlines
