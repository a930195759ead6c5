#pragma once
// Number text, text-to-number conversions, file-name routines and the exception class, with the
// semantics the program relies on from a Windows class library. Text is UTF-8 in QString.

#include <QString>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// The class library's exception: every error the program reports by message derives from it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// Raised by StrToFloat on text that is no number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Formats value by a pattern of digit placeholders: n zeros, optionally a point and m zeros
// ("0.000", "000.00", "0000000000000000"). The integer part has at least n digits (leading
// zeros), the fraction exactly m. Rounding is half away from zero on the value's decimal text of
// 15 significant digits (2.675 gives "2.68", 0.125 gives "0.13"), not printf's binary rounding.
// A result whose digits are all zero carries no minus sign. Not finite: "NAN", "INF", "-INF".
// Any other pattern throws Exception.
QString FormatFloat(const QString& format, double value);

// The text FormatFloat gives for the pattern of intDigits zeros, a point and decimals zeros
// ("0.0000": 1, 4), written to [first, last) without a terminator and without a heap string.
// Returns the end of the text, or nullptr when the buffer is shorter than the text (a buffer of
// FixedTextCapacity(intDigits, decimals) bytes always holds it).
char* FormatFixed(char* first, char* last, double value, int intDigits, int decimals);
constexpr std::size_t FixedTextCapacity(int intDigits, int decimals) {
    // sign, up to 309 integer digits of a double and one carry, the point, the decimals
    return static_cast<std::size_t>(intDigits) + static_cast<std::size_t>(decimals) + 316;
}

// The general format: the shortest text of at most 15 significant digits without trailing
// zeros (0.1 + 0.2 gives "0.3", 2.5 gives "2.5", -2 gives "-2"); scientific ("1E20",
// "1.5E-5") when the decimal exponent is 15 or more or the magnitude is below 0.0001.
QString FloatToStr(double value);

// The text from its first character that is neither a blank nor a tab.
QString LeftTrim(const QString& text);
// The text without the blanks and control characters (up to U+0020) at both ends.
QString Trim(const QString& text);

// Strict conversion: optional blanks, an optional sign, decimal digits with an optional point
// and an optional exponent, optional blanks; nothing else. Rejects the empty text, "nan", "inf",
// hexadecimal, a decimal comma, trailing junk and values that overflow: throws EConvertError
// "'text'은(는) 올바른 숫자가 아닙니다." (the program's language). Independent of the C locale.
double StrToFloat(const QString& text);

// Lenient conversion as the C library's atof: leading blanks, then the longest leading decimal
// number; 0 when there is none. Unlike atof it never yields a value that is not finite and reads
// no "nan", "inf" or hexadecimal text (those give 0, as does an overflowing number).
double StrToFloatLenient(std::string_view text);
double StrToFloatLenient(const QString& text);
inline double StrToFloatLenient(const char* text) {
    return StrToFloatLenient(std::string_view(text ? text : ""));
}

// Lenient integer conversion as atoi: leading blanks, sign, digits; 0 when there are none;
// clamped to the int range.
int StrToIntLenient(std::string_view text);
int StrToIntLenient(const QString& text);
inline int StrToIntLenient(const char* text) {
    return StrToIntLenient(std::string_view(text ? text : ""));
}

// File names ("/" separated). ExtractFileDir: the folder part without a trailing separator.
// ExtractFileName: the part after the last separator. ExtractFileExt: the extension with its
// point ("" when the name has none; a leading point of a hidden file's name is no extension).
// ChangeFileExt: the name with its extension replaced by ext (ext includes the point; appended
// when the name has none).
QString ExtractFileDir(const QString& path);
QString ExtractFileName(const QString& path);
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& ext);
// True when a regular file (not a folder) exists at path.
bool FileExists(const QString& path);

// The folder of the running executable, without a trailing separator.
QString ApplicationDir();
