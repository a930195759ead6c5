#include "platform/vcl/SysUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// The value's decimal text of 15 significant digits: digits "d1d2...d15" and the power of ten of
// d1. 15 digits is what a double always round-trips to without noise (DBL_DIG).
struct TDecimalText {
    std::string Digits;
    int Exponent = 0;
    bool Negative = false;
};

TDecimalText DecimalText(double value) {
    // to_chars is independent of the C locale (snprintf would write a decimal comma there).
    char buffer[40] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 14);
    // buffer: "d.dddddddddddddde+XX"
    TDecimalText text;
    text.Negative = std::signbit(value);
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') text.Digits.push_back(*p);
    text.Exponent = std::atoi(p + 1);
    return text;
}

// The bytes of a short text of ASCII characters only (then the same as its UTF-8), written to a
// buffer of ShortAsciiMax: number texts are read without a heap copy. False for any other text.
constexpr qsizetype ShortAsciiMax = 64;
bool ShortAscii(const QString& text, char* buffer, std::string_view& bytes) {
    if (text.size() > ShortAsciiMax) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) return false;
        buffer[i] = static_cast<char>(c);
    }
    bytes = std::string_view(buffer, static_cast<std::size_t>(text.size()));
    return true;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Length of the decimal number at the start of s (sign, digits, point, exponent), 0 when there
// is none. Hexadecimal and the words nan and inf are not numbers here.
std::size_t DecimalNumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

// Converts a complete decimal number text (as DecimalNumberLength accepts it); false on
// overflow. from_chars is independent of the C locale and takes no leading '+'.
bool ParseDecimal(std::string_view s, double& value) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow toward zero is a number (0 or a subnormal); overflow is not.
        std::string copy(s);
        const double v = std::strtod(copy.c_str(), nullptr);
        if (std::isfinite(v)) {
            value = v;
            return true;
        }
        return false;
    }
    return result.ec == std::errc() && result.ptr == s.data() + s.size() && std::isfinite(value);
}

// Powers of ten that a std::uint64_t holds.
constexpr std::uint64_t Pow10[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL};
// The farthest a product v x 10^k below 2^50 can lie from the exact one: half a unit in its last
// place is at most 1/16 there. A fraction this close to one half is left to the exact digits.
constexpr double ProductErrorBound = 0.07;

// FormatFixed for the values a table shows (1 <= |value| < 1e15, a few decimals), in integers:
// the 15 significant digits are the scaled value rounded to the nearest integer, which is certain
// unless its fraction lies within the product's error of one half; then, and for any other
// value, false and the caller takes the general path.
bool FormatFixedFast(char*& out, char* last, double value, int intDigits, int decimals) {
    const double a = std::fabs(value);
    if (!(a >= 1.0 && a < 1e15) || decimals > 6) return false;
    int e = 0; // the power of ten of the first significant digit
    while (e < 14 && a >= static_cast<double>(Pow10[e + 1]))
        ++e;
    const double scaled = a * static_cast<double>(Pow10[14 - e]); // exact power: one rounding
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < ProductErrorBound) return false;
    std::uint64_t d = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    int fractionDigits = 14 - e; // of the 15 significant digits, after the point
    if (d >= Pow10[15]) { // rounded up to the next power of ten
        d /= 10;
        --fractionDigits;
    }
    std::uint64_t q = 0; // the value in units of the last decimal, rounded half away from zero
    if (decimals >= fractionDigits) {
        if (decimals - fractionDigits > 3) return false;
        q = d * Pow10[decimals - fractionDigits];
    } else {
        const std::uint64_t p = Pow10[fractionDigits - decimals];
        q = d / p + ((d % p) / (p / 10) >= 5 ? 1 : 0);
    }
    char digits[24];
    char* const digitsEnd = digits + sizeof digits;
    char* p = digitsEnd;
    for (int k = 0; k < decimals; ++k, q /= 10)
        *--p = static_cast<char>('0' + q % 10);
    char* const point = p;
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q > 0);
    const int intLength = static_cast<int>(point - p);
    const std::size_t length = (value < 0 ? 1 : 0) + static_cast<std::size_t>(std::max(intLength, intDigits)) +
                               (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    if (static_cast<std::size_t>(last - out) < length) {
        out = nullptr;
        return true;
    }
    // |value| >= 1: never all zeros, so a negative value keeps its sign.
    if (value < 0) *out++ = '-';
    for (int k = intLength; k < intDigits; ++k)
        *out++ = '0';
    std::memcpy(out, p, static_cast<std::size_t>(intLength));
    out += intLength;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, point, static_cast<std::size_t>(decimals));
        out += decimals;
    }
    return true;
}

} // namespace

char* FormatFixed(char* first, char* last, double value, int intDigits, int decimals) {
    intDigits = std::max(intDigits, 0);
    decimals = std::max(decimals, 0);
    auto put = [&](const char* text, std::size_t n) -> char* {
        if (static_cast<std::size_t>(last - first) < n) return nullptr;
        std::memcpy(first, text, n);
        return first + n;
    };
    if (std::isnan(value)) return put("NAN", 3);
    if (std::isinf(value)) return value > 0 ? put("INF", 3) : put("-INF", 4);
    if (char* out = first; FormatFixedFast(out, last, value, intDigits, decimals)) return out;

    // The 15 significant digits d[0..14] and the power of ten of d[0].
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    char d[15];
    d[0] = sci[0];
    std::memcpy(d + 1, sci + 2, 14);
    int e = 0;
    {
        const char* p = sci + 17; // after "d.dddddddddddddde"
        const bool negExp = *p == '-';
        for (++p; p < r.ptr; ++p)
            e = e * 10 + (*p - '0');
        if (negExp) e = -e;
    }
    // The digit of the power of ten p: the significant digits, zeros around them.
    auto digit = [&](int p) -> char {
        const int i = e - p;
        return i >= 0 && i < 15 ? d[i] : '0';
    };

    // Digits of the powers hi down to -decimals, one spare place in front for a carry.
    const int hi = std::max(e, 0);
    const std::size_t count = static_cast<std::size_t>(hi) + 1 + static_cast<std::size_t>(decimals);
    char local[400];
    std::string heap;
    char* num = local;
    if (count + 1 > sizeof local) {
        heap.resize(count + 1);
        num = heap.data();
    }
    num[0] = '0';
    for (std::size_t k = 0; k < count; ++k)
        num[k + 1] = digit(hi - static_cast<int>(k));
    // Half away from zero on the decimal text: the first dropped digit decides.
    if (digit(-decimals - 1) >= '5') {
        for (std::size_t k = count + 1; k-- > 0;) {
            if (num[k] == '9') {
                num[k] = '0';
            } else {
                ++num[k];
                break;
            }
        }
    }
    const std::size_t intCount = static_cast<std::size_t>(hi) + 2; // num[0 .. hi + 1]
    std::size_t lead = 0;
    while (lead < intCount && num[lead] == '0')
        ++lead;
    bool nonZero = lead < intCount;
    for (std::size_t k = intCount; k < count + 1 && !nonZero; ++k)
        nonZero = num[k] != '0';

    const std::size_t significant = intCount - lead;
    const std::size_t intLength = std::max(significant, static_cast<std::size_t>(intDigits));
    const bool minus = std::signbit(value) && nonZero;
    const std::size_t length =
        (minus ? 1 : 0) + intLength + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    if (static_cast<std::size_t>(last - first) < length) return nullptr;
    char* out = first;
    if (minus) *out++ = '-';
    for (std::size_t k = significant; k < intLength; ++k)
        *out++ = '0';
    std::memcpy(out, num + lead, significant);
    out += significant;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, num + intCount, static_cast<std::size_t>(decimals));
        out += decimals;
    }
    return out;
}

QString FormatFloat(const QString& format, double value) {
    int intDigits = 0;
    int decimals = 0;
    bool point = false;
    for (QChar c : format) {
        if (c == QLatin1Char('0')) {
            (point ? decimals : intDigits)++;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            throw Exception(QStringLiteral("Unsupported number format \"%1\"").arg(format));
        }
    }
    char buffer[FixedTextCapacity(32, 32)];
    if (intDigits <= 32 && decimals <= 32) {
        const char* end = FormatFixed(buffer, buffer + sizeof buffer, value, intDigits, decimals);
        return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
    }
    std::string text(FixedTextCapacity(intDigits, decimals), '\0');
    const char* end = FormatFixed(text.data(), text.data() + text.size(), value, intDigits, decimals);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(end - text.data()));
}

QString LeftTrim(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    return text.mid(i);
}

QString Trim(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] <= QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] <= QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0) return QStringLiteral("0");
    TDecimalText text = DecimalText(value);
    while (text.Digits.size() > 1 && text.Digits.back() == '0')
        text.Digits.pop_back();
    // Built by append: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
    std::string result;
    if (text.Negative) result.push_back('-');
    const int e = text.Exponent;
    if (e >= 15 || e < -4) {
        result.push_back(text.Digits[0]);
        if (text.Digits.size() > 1) result.append(".").append(text.Digits, 1, std::string::npos);
        result.append("E").append(std::to_string(e));
    } else if (e >= 0) {
        const std::size_t n = static_cast<std::size_t>(e) + 1;
        if (text.Digits.size() <= n) {
            result.append(text.Digits).append(n - text.Digits.size(), '0');
        } else {
            result.append(text.Digits, 0, n).append(".").append(text.Digits, n, std::string::npos);
        }
    } else {
        result.append("0.").append(static_cast<std::size_t>(-e - 1), '0').append(text.Digits);
    }
    return QString::fromStdString(result);
}

double StrToFloat(const QString& text) {
    char ascii[ShortAsciiMax];
    std::string utf8;
    std::string_view s;
    if (!ShortAscii(text, ascii, s)) {
        utf8 = text.toStdString();
        s = utf8;
    }
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    double value = 0.0;
    if (s.empty() || DecimalNumberLength(s) != s.size() || !ParseDecimal(s, value))
        throw EConvertError(QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.").arg(text));
    return value;
}

double StrToFloatLenient(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    const std::size_t n = DecimalNumberLength(s);
    double value = 0.0;
    if (n == 0 || !ParseDecimal(s.substr(0, n), value)) return 0.0;
    return value;
}

double StrToFloatLenient(const QString& text) {
    char ascii[ShortAsciiMax];
    std::string_view s;
    return ShortAscii(text, ascii, s) ? StrToFloatLenient(s) : StrToFloatLenient(text.toStdString());
}

int StrToIntLenient(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int StrToIntLenient(const QString& text) {
    char ascii[ShortAsciiMax];
    std::string_view s;
    return ShortAscii(text, ascii, s) ? StrToIntLenient(s) : StrToIntLenient(text.toStdString());
}

QString ExtractFileDir(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

QString ExtractFileName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ExtractFileExt(const QString& path) {
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return QString();
    return name.mid(dot);
}

QString ChangeFileExt(const QString& path, const QString& ext) {
    const QString oldExt = ExtractFileExt(path);
    return path.left(path.size() - oldExt.size()) + ext;
}

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QString ApplicationDir() {
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}
