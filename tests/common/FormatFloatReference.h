#pragma once
// The digit-string formatter the program used before FormatFixed, kept as the reference that
// FormatFixed's texts are compared with (and timed against): the 15-significant-digit decimal
// text of the value, cut at the pattern's decimals and rounded half away from zero there, the
// integer part padded to the pattern's zeros, no minus sign on an all-zero result.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace reference {

inline std::string FormatFloatDigits(double value, int intDigits, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[40] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 14);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    const int exponent = std::atoi(p + 1);
    const bool negative = std::signbit(value);

    auto allZero = [](const std::string& s) { return s.find_first_not_of('0') == std::string::npos; };
    auto increment = [](std::string& s) {
        for (std::size_t i = s.size(); i-- > 0;) {
            if (s[i] == '9') {
                s[i] = '0';
            } else {
                ++s[i];
                return;
            }
        }
        s.insert(s.begin(), '1');
    };

    std::string intPart, fraction;
    if (exponent >= 0) {
        const std::size_t n = static_cast<std::size_t>(exponent) + 1;
        intPart = digits.substr(0, std::min(n, digits.size()));
        if (n > digits.size()) intPart.append(n - digits.size(), '0');
        if (n < digits.size()) fraction = digits.substr(n);
    } else {
        intPart = "0";
        fraction.assign(static_cast<std::size_t>(-exponent - 1), '0');
        fraction.append(digits);
    }
    if (fraction.size() > static_cast<std::size_t>(decimals)) {
        const bool up = fraction[static_cast<std::size_t>(decimals)] >= '5';
        fraction.resize(static_cast<std::size_t>(decimals));
        if (up) {
            std::string all = intPart + fraction;
            increment(all);
            intPart = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(all.size() - fraction.size());
        }
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    if (intPart.size() < static_cast<std::size_t>(intDigits))
        intPart.insert(0, static_cast<std::size_t>(intDigits) - intPart.size(), '0');
    std::string result;
    if (negative && !(allZero(intPart) && allZero(fraction))) result.push_back('-');
    result.append(intPart);
    if (decimals > 0) result.append(".").append(fraction);
    return result;
}

} // namespace reference
