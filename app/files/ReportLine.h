#pragma once
// The point lines of the IP and VIP reports as they are read back: a head such as "IP3" or
// "VIP3", then "(a,b)" and the rest of the line.

#include <QString>
#include <QStringList>

#include "platform/vcl/SysUtils.h"

namespace reportline {

// A cell text that must be a number: the number in the general format; false for any other
// text (a cut or damaged file).
inline bool NumberText(const QString& text, QString& out) {
    try {
        out = FloatToStr(StrToFloat(text));
        return true;
    } catch (...) {
        return false;
    }
}

// A point line: head and a blank, then "(A,B)" after nothing but blanks; A and B as numbers in
// the general format, Rest the text after ")". False for a line that is not the point line of
// that head (no closing parenthesis, a coordinate that is no number: a cut or damaged report).
struct TPointLine {
    QString A, B, Rest;
};
inline bool SplitPointLine(const QString& line, const QString& head, TPointLine& out) {
    if (!line.startsWith(head) || line.size() == head.size() || line[head.size()] != QLatin1Char(' '))
        return false;
    const int open = line.indexOf(QLatin1Char('('), head.size());
    const int comma = open < 0 ? -1 : line.indexOf(QLatin1Char(','), open);
    const int close = comma < 0 ? -1 : line.indexOf(QLatin1Char(')'), comma);
    if (close < 0 || !line.mid(head.size(), open - head.size()).trimmed().isEmpty()) return false;
    if (!NumberText(line.mid(open + 1, comma - open - 1), out.A) ||
        !NumberText(line.mid(comma + 1, close - comma - 1), out.B))
        return false;
    out.Rest = line.mid(close + 1);
    return true;
}

// A report's lines without its empty lines, which the readers pass over.
inline QStringList NonEmptyLines(const QStringList& all) {
    QStringList lines;
    for (const QString& line : all)
        if (!line.isEmpty()) lines.append(line);
    return lines;
}

// The block of lines after line i of a report: every one there and beginning with its word
// (leading blanks and tabs removed).
inline bool HasBlock(const QStringList& lines, int i, const QStringList& words) {
    if (i + words.size() >= lines.size()) return false;
    for (int j = 0; j < words.size(); ++j)
        if (!LeftTrim(lines[i + 1 + j]).startsWith(words[j])) return false;
    return true;
}

} // namespace reportline
