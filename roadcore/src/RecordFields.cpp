#include "RecordFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace roadcore {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters of a number text without exponent that is finite and not an underflow whatever
// its digits; longer texts are converted to be sure.
constexpr std::size_t PlainFiniteDigits = 300;

// The field of a line from start to the next comma (or the end).
std::string_view FieldAt(std::string_view line, std::size_t start) {
    const std::size_t comma = line.find(',', start);
    return line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
}

} // namespace

bool IsNumberText(std::string_view field) {
    std::string_view s = Trimmed(field);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    bool negativeExponent = false;
    const bool exponent = i < s.size() && (s[i] == 'e' || s[i] == 'E');
    if (exponent) {
        ++i;
        negativeExponent = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // Without an exponent a text this short is a finite number: at most PlainFiniteDigits
    // digits lie between 1e-300 and 1e300, so only the exponent can leave the range.
    if (!exponent && s.size() <= PlainFiniteDigits) return true;
    if (s.front() == '+') s.remove_prefix(1); // from_chars takes no '+'
    double v = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Out of range: with a negative exponent an underflow toward zero, still a number (a line
    // is too short for that many digits otherwise); with a positive one an overflow.
    if (r.ec == std::errc::result_out_of_range) return negativeExponent;
    return r.ec == std::errc() && std::isfinite(v);
}

bool IsIntegerText(std::string_view field) {
    std::string_view s = Trimmed(field);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || (s.size() == 1 && s.front() == '-')) return false;
    std::int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool CheckedFields(std::string_view line, const TLineFields& shape, std::string& out, bool& optionalGiven,
                   std::string* why) {
    const int n = static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1;
    if (n != shape.Count && !(shape.OptionalLast && n == shape.Count + 1)) {
        if (why) {
            const std::string wanted = shape.OptionalLast ? std::to_string(shape.Count) + " 개 또는 " +
                                                                std::to_string(shape.Count + 1)
                                                          : std::to_string(shape.Count);
            *why = "값이 " + wanted + " 개여야 하는데 " + std::to_string(n) + " 개입니다";
        }
        return false;
    }
    optionalGiven = n > shape.Count;
    bool blanks = false;
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
        const std::string_view field = FieldAt(line, start);
        start += field.size() + 1;
        const bool whole = k == shape.IntegerField ? IsIntegerText(field) : IsNumberText(field);
        if (!whole) {
            if (why)
                *why = std::to_string(k + 1) + " 번째 값이 " + (k == shape.IntegerField ? "정수가" : "숫자가") +
                       " 아닙니다";
            return false;
        }
        blanks = blanks || Trimmed(field).size() != field.size();
    }
    // A line without blanks, as the program writes them, is its own joined text.
    if (!blanks) {
        out.assign(line);
        return true;
    }
    out.clear();
    start = 0;
    for (int k = 0; k < n; ++k) {
        const std::string_view field = FieldAt(line, start);
        start += field.size() + 1;
        if (k > 0) out += ',';
        out += Trimmed(field);
    }
    return true;
}

int DecimalsOf(std::string_view number) {
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = point + 1; i < number.size() && IsDigit(number[i]); ++i)
        ++n;
    return n;
}

} // namespace roadcore
