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

// Below zero, zero or above zero as the text compares with the rule's blanks: the comparison of
// text with BlankText(rule), without a call into the string library for every cell.
inline int CompareWithBlanks(const QString& text, TBlanks rule) {
    const qsizetype blanks = rule == TBlanks::One ? 1 : 2;
    for (qsizetype i = 0; i < blanks; ++i) {
        if (i == text.size()) return -1;
        const char16_t c = text[i].unicode();
        if (c != u' ') return c < u' ' ? -1 : 1;
    }
    return text.size() > blanks ? 1 : 0;
}

inline bool CellEmpty(const QString& text, TBlanks rule = TBlanks::One) {
    return CompareWithBlanks(text, rule) < 0;
}

inline bool CellFilled(const QString& text, TBlanks rule = TBlanks::One) {
    return CompareWithBlanks(text, rule) > 0;
}

} // namespace platform
