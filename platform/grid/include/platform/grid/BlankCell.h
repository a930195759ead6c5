#pragma once
// Which cell texts count as empty. The tables decide by comparing a cell's text with one blank
// (" "), or, for cells where a typed blank or two must not count, with two blanks ("  "): below
// is empty, above is filled, and the blanks themselves are neither. Texts compare by their
// UTF-16 code units, so a text starting with a control character is empty too.

#include <QLatin1String>
#include <QString>

namespace platform {

// How many blanks a rule compares with.
enum class TBlanks { One, Two };

inline QLatin1String BlankText(TBlanks rule) {
    return rule == TBlanks::One ? QLatin1String(" ") : QLatin1String("  ");
}

inline bool CellEmpty(const QString& text, TBlanks rule = TBlanks::One) {
    return text < BlankText(rule);
}

inline bool CellFilled(const QString& text, TBlanks rule = TBlanks::One) {
    return text > BlankText(rule);
}

} // namespace platform
