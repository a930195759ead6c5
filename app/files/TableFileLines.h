#pragma once
// The IP and VIP pages' table files read as lines, with the one message a failed read shows.

#include <QString>
#include <QStringList>

namespace tablefiles {

// The one message of a table file that was not opened for no reason a message of its own names:
// "<kind> 파일을 열지 못 했습니다" (kind "IP" or "VIP"). 0 after it, the readers' answer.
int NotOpened(const char* kind);
// The lines of a table file for its page: false after one message, the size limit's for a file
// too large, else unreadText (caption "주의") when given, else NotOpened(kind)'s text; either
// followed by the line and what is wrong when the rule of the text files refused the file.
bool TableFileLines(const QString& path, QStringList& lines, bool* lineEnded, const char* kind,
                    const char* unreadText = nullptr);

} // namespace tablefiles
