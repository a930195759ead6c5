// Number text and conversions as the program relies on them. Expected texts are worked by hand
// from the decimal value (rounding half away from zero on the 15-digit decimal text).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "FormatFloatReference.h"
#include "LocaleGuard.h"
#include "platform/vcl/SysUtils.h"

namespace {

struct TFormatCase {
    const char* Pattern;
    double Value;
    const char* Expected;
};

TEST(FormatFloat, PatternsRoundHalfAwayFromZeroOnTheDecimalText) {
    // Leading zeros in a pattern set the least count of integer digits: "000" pads 5 to "005", and
    // a carry can still widen the text, as 999.996 gives "1000.00".
    const TFormatCase cases[] = {
        {"0", 0.0, "0"},
        {"0", 0.5, "1"}, // a tie goes away from zero
        {"0", -0.5, "-1"},
        {"0", 2.5, "3"},         // printf("%.0f") gives 2 (ties to even)
        {"0.00", 0.125, "0.13"}, // exact binary tie: printf gives 0.12
        {"0.00", 2.675, "2.68"}, // binary 2.67499999...; its 15-digit text is 2.675
        {"0.00", 1.005, "1.01"}, // binary 1.00499999...
        {"0.0", 0.05, "0.1"},
        {"0.000", 1234.5675, "1234.568"},
        {"0.0000", 3123.12345, "3123.1235"},
        {"0.0000", -0.00004, "0.0000"}, // all digits zero: no minus sign
        {"0.0000", -0.00005, "-0.0001"},
        {"0.000", 999.9996, "1000.000"}, // the carry adds a digit
        {"0.000000000", 1.0 / 3.0, "0.333333333"},
        {"0.00000000", 0.123456785, "0.12345679"},
        {"0.0", 1e20, "100000000000000000000.0"},
        {"000", 5.0, "005"},
        {"000.000", 23.1234, "023.123"},
        {"000.0000", 0.0, "000.0000"},
        {"000.00", 999.996, "1000.00"},
        {"0000000000000000", 1234567.89, "0000000001234568"},
        {"0000000000000000", 0.0, "0000000000000000"},
    };
    // The pattern and the value go into the failure message, so a failing row can be told apart.
    for (const TFormatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.Pattern, c.Value), QString::fromUtf8(c.Expected))
            << c.Pattern << " " << c.Value;
}

// FormatFixed against the digit-string formatter it replaces, on millions of values: random
// doubles of every magnitude, survey coordinates, stations, and decimal ties (x.xx5 typed as
// text, whose binary value lies either side of the tie), each also negative, in every pattern
// the program uses.
TEST(FormatFixed, GivesTheTextsOfTheDigitStringFormatter) {
    // Each pair is the integer-digit count and the decimal count; {3, 2} matches the pattern
    // "000.00", and {0, 2} has no integer digits.
    const std::pair<int, int> patterns[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3},  {1, 4}, {3, 0}, {3, 1},
                                            {3, 2}, {3, 3}, {3, 4}, {16, 0}, {0, 2}, {2, 6}};
    std::mt19937_64 rng(20261213);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> coordinate(0.0, 1e7), unit(0.0, 1.0);
    std::uniform_int_distribution<int> decimalsOfTie(0, 5);
    std::uniform_int_distribution<long long> digits(0, 99999999);
    // The loop cycles through the five kinds with i % 5; kind 4 falls to the default.
    auto randomValue = [&](int kind) -> double {
        switch (kind) {
        // Random 64-bit patterns are copied into a double. NaN, infinity and anything outside
        // 1e-30 .. 1e30 are drawn again, so zero and subnormals never come out.
        case 0: { // any finite double with an exponent of 1e-30 .. 1e30
            double v;
            do {
                const std::uint64_t b = bits(rng);
                std::memcpy(&v, &b, sizeof v);
            } while (!std::isfinite(v) || std::fabs(v) > 1e30 || std::fabs(v) < 1e-30);
            return v;
        }
        case 1:
            return coordinate(rng);
        case 2:
            // Rounding to 1e-4 gives values as they would be typed to four decimals.
            return std::round(coordinate(rng) * 1e4) / 1e4; // four decimals, as typed
        case 3:
            // floor(unit * 8) - 4 runs from -4 to 3, so the values lie below 1000 and reach down
            // into ten-thousandths.
            return unit(rng) * std::pow(10.0, std::floor(unit(rng) * 8) - 4);
        // For d = 2 and digits 1234 the text starts as "1234.005". The loop below then fills the
        // two zeros, for example "1234.375". strtod gives the nearest double, which lies just
        // above or just below that tie.
        default: { // a decimal tie: digits, then a 5 in the place after the rounding place
            const int d = decimalsOfTie(rng);
            const std::string text =
                std::to_string(digits(rng)) + "." + std::string(static_cast<std::size_t>(d), '0') + "5";
            std::string withDigits = text;
            // Index size - 2 - k walks left from the digit just before the final 5, over exactly
            // the d zeros.
            for (int k = 0; k < d; ++k)
                withDigits[withDigits.size() - 2 - static_cast<std::size_t>(k)] =
                    static_cast<char>('0' + rng() % 10);
            return std::strtod(withDigits.c_str(), nullptr);
        }
        }
    };
    // The buffer is sized for the widest pattern used, 16 integer digits and 6 decimals. The
    // assertion below requires FormatFixed never to refuse a value from the loop.
    char buffer[FixedTextCapacity(16, 6)];
    long long compared = 0;
    for (int i = 0; i < 400000; ++i) {
        const double v = randomValue(i % 5);
        for (double x : {v, -v}) {
            // Each value is tried in two patterns, which usually differ; for i = 1 they are 1 and
            // 10, but for i = 6 both are 6.
            for (int p : {i % 13, (i * 7 + 3) % 13}) {
                const auto [intDigits, decimals] = patterns[p];
                // FormatFixed returns the end of the text it wrote, and the text is the range from
                // buffer to that end.
                const char* end = FormatFixed(buffer, buffer + sizeof buffer, x, intDigits, decimals);
                ASSERT_NE(end, nullptr);
                const std::string expected = reference::FormatFloatDigits(x, intDigits, decimals);
                ASSERT_EQ(std::string(buffer, static_cast<std::size_t>(end - buffer)), expected)
                    << "value " << x << " pattern " << intDigits << "." << decimals;
                ++compared;
            }
        }
    }
    // The count is 400000 values × 2 signs × 2 patterns = 1600000.
    EXPECT_GE(compared, 1600000);

    // Ties and edges worked by hand, through FormatFloat's patterns as well.
    const TFormatCase cases[] = {
        {"0.00", 2.675, "2.68"},
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.125, "-0.13"},
        {"0.00", -0.004, "0.00"},
        {"0.0000", 999.99995, "1000.0000"},
        {"000.000", 999.9996, "1000.000"},
        {"0", 0.5, "1"},
        {"0", -0.4, "0"},
        {"0.0", 9.95, "10.0"},
        {"0.0000", 1e-300, "0.0000"},
        {"0.0000", -1e-300, "0.0000"},
    };
    for (const TFormatCase& c : cases) {
        EXPECT_EQ(FormatFloat(c.Pattern, c.Value), QString::fromUtf8(c.Expected))
            << c.Pattern << " " << c.Value;
    }
    // The integer part of 1e300 has 301 digits, and pattern "0" writes all of them, with no
    // exponent form.
    const QString huge = FormatFloat("0", 1e300);
    EXPECT_EQ(huge, QString::fromStdString(reference::FormatFloatDigits(1e300, 1, 0)));
    EXPECT_EQ(huge.size(), 301);
    // A buffer too short for the text: nothing but the refusal.
    char small[4];
    // 12345.0 with two decimals needs the 8 characters "12345.00", and the 4-byte buffer gets a
    // null result.
    EXPECT_EQ(FormatFixed(small, small + sizeof small, 12345.0, 1, 2), nullptr);
}

TEST(FormatFloat, NonFiniteValuesAreNotShownAsNumbersAndUnknownPatternsThrow) {
    // Non-finite values come back as words, not digit texts.
    EXPECT_EQ(FormatFloat("0.000", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.000", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.000", -std::numeric_limits<double>::infinity()), "-INF");
    // A grouping comma or a second point in the pattern throws rather than being read in part.
    EXPECT_THROW(FormatFloat("#,##0.00", 1.0), Exception);
    EXPECT_THROW(FormatFloat("0.0.0", 1.0), Exception);
}

// Plain notation holds up to 15 integer digits, so 1e15 switches to "1E15". Small values stay
// plain down to 0.0001, while 0.00001 gives "1E-5". Negative zero prints as "0".
TEST(FloatToStr, ShortestTextOfFifteenSignificantDigits) {
    const struct {
        double Value;
        const char* Expected;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {2.5, "2.5"},
        {-2.0, "-2"},
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {1234.5678, "1234.5678"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1.25E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.Value), QString::fromUtf8(c.Expected)) << c.Value;
}

TEST(StrToFloat, AcceptsDecimalNumbersOnly) {
    const struct {
        const char* Text;
        double Expected;
    } good[] = {
        {"0", 0.0},  {"12.5", 12.5},  {"-3.25", -3.25},  {"+7", 7.0},      {" 1.5 ", 1.5},  {".5", 0.5},
        {"5.", 5.0}, {"1e3", 1000.0}, {"2.5E-2", 0.025}, {"\t42\t", 42.0}, {"1e-400", 0.0},
    };
    // Blanks around the number are allowed, and "1e-400" underflows to 0 and is accepted.
    for (const auto& c : good)
        EXPECT_DOUBLE_EQ(StrToFloat(c.Text), c.Expected) << c.Text;

    // A blank inside, a comma, hex, the words nan and inf, a bare exponent, an overflow to
    // infinity and a non-ASCII digit all throw EConvertError.
    const char* bad[] = {"",     "   ", "abc", "1.5x", "1,5", "nan", "NaN",   "inf",    "-Infinity",
                         "0x10", "1e",  "1e+", "--1",  ".",   "1 2", "1e400", "-1e400", "١"};
    for (const char* text : bad)
        EXPECT_THROW(StrToFloat(QString::fromUtf8(text)), EConvertError) << text;
}

TEST(StrToFloat, MessageNamesTheText) {
    try {
        StrToFloat("12a");
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        // The message quotes the rejected text as it was given.
        EXPECT_EQ(error.Message(), "'12a'은(는) 올바른 숫자가 아닙니다.");
    }
}

// The float reading and the int reading each stop where their own number ends. "1e2" gives 100 as
// a float but 1 as an int, and "1e999" gives a float of 0 but an int of 1. An int beyond 32 bits
// is clamped, as 99999999999 gives 2147483647.
TEST(Lenient, ReadsTheLeadingNumberAndGivesZeroOtherwise) {
    const struct {
        const char* Text;
        double Float;
        int Int;
    } cases[] = {
        {"12.5abc", 12.5, 12},
        {"  -3", -3.0, -3},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"2", 2.0, 2},
        {"-1", -1.0, -1},
        {"0", 0.0, 0},
        {"1e2", 100.0, 1},
        {"nan", 0.0, 0},
        {"inf", 0.0, 0},
        {"0x1A", 0.0, 0},
        {"1e999", 0.0, 1},
        {"99999999999", 99999999999.0, 2147483647},
        {"-99999999999", -99999999999.0, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(StrToFloatLenient(QString(c.Text)), c.Float) << c.Text;
        EXPECT_EQ(StrToIntLenient(QString(c.Text)), c.Int) << c.Text;
    }
}

// Under a locale whose decimal mark is a comma, reading and writing still use a point; without
// such a locale the test is skipped.
TEST(Conversions, IgnoreACommaLocale) {
    TCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_DOUBLE_EQ(StrToFloat("1234.5"), 1234.5);
    EXPECT_THROW(StrToFloat("1234,5"), EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloatLenient(QString("2.75")), 2.75);
    EXPECT_EQ(FormatFloat("0.000", 3123.1234), "3123.123");
    EXPECT_EQ(FloatToStr(-2.5), "-2.5");
}

TEST(FileNames, FolderNameExtensionAndReplacement) {
    EXPECT_EQ(ExtractFileDir("/home/u/road.zpf"), "/home/u");
    EXPECT_EQ(ExtractFileDir("road.zpf"), "");
    EXPECT_EQ(ExtractFileDir("/road.zpf"), "/");
    EXPECT_EQ(ExtractFileName("/home/u/road.zpf"), "road.zpf");
    EXPECT_EQ(ExtractFileExt("/home/u/road.ZPF"), ".ZPF");
    EXPECT_EQ(ExtractFileExt("/home/u.d/road"), "");
    // A name that only starts with a dot has no extension, and a dot in a folder name does not
    // count.
    EXPECT_EQ(ExtractFileExt("/home/u/.hidden"), "");
    EXPECT_EQ(ChangeFileExt("/home/u/road.ipt", ".rod"), "/home/u/road.rod");
    EXPECT_EQ(ChangeFileExt("/home/u.d/road", ".bak"), "/home/u.d/road.bak");
    // Only the last extension is replaced, so ".gz" gives way and ".tar" stays.
    EXPECT_EQ(ChangeFileExt("/a/plan.tar.gz", ".DXF"), "/a/plan.tar.DXF");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.path() + "/a.txt";
    EXPECT_FALSE(FileExists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(file));
    // FileExists is false for a folder and for an empty path.
    EXPECT_FALSE(FileExists(dir.path())); // a folder is no file
    EXPECT_FALSE(FileExists(""));
}

} // namespace
