#pragma once
// The configuration file "Rivo.cfg": where it lives, and its keys read and written so that a
// value the user applied holds for the running program even when the file cannot take it.

#include <QString>
#include <utility>
#include <vector>

namespace configfile {

// The file in programDir when that folder can be written (a build folder, a portable copy; an
// existing file there is kept), otherwise in userConfigDir (an installed copy, whose program
// folder is read-only). The user's folder is created when the file is first written. A file
// shipped in a read-only program folder then gives the starting values: ReadKey on the returned
// path reads from it the keys the user's file does not hold, and changes go to the user's file.
QString ConfigFilePath(const QString& programDir, const QString& userConfigDir);
// The file in userConfigDir, starting from the one in programDir: what ConfigFilePath answers
// when the program folder is read-only.
QString UserConfigFilePath(const QString& programDir, const QString& userConfigDir);

// The text of key in section: a value applied in this run that the file could not take, else the
// file's, else the shipped file's (see ConfigFilePath), else def (1024 characters at most, as
// every reader of the file uses). Each file is read and parsed once and kept while it stays as it
// was (its inode, size and modification time).
QString ReadKey(const QString& path, const char* section, const char* key, const char* def);

using TKeyValues = std::vector<std::pair<const char*, QString>>;
// Writes the values in their order in one atomic rewrite of the file, creating the file's folder
// when it is missing. Answers false when they could not be written (none is then: a value with a
// line break, a full disk; an unreadable file is never rewritten, since that would lose the keys
// it holds); the values hold for this run all the same.
[[nodiscard]] bool WriteKeys(const QString& path, const char* section, const TKeyValues& values);

// The message shown when a write failed.
QString WriteFailedText(const QString& path);

} // namespace configfile
