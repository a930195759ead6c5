// The record streams' number reader against the classic one: for every text the same value to
// the bit, the same stream state and the same characters left.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "RecordNumbers.h"

namespace {

struct TRead {
    std::uint64_t Bits = 0;
    std::ios_base::iostate State = std::ios_base::goodbit;
    std::string Rest;
};

TRead ReadWith(const std::locale& locale, const std::string& text) {
    std::istringstream is(text);
    is.imbue(locale);
    double v = 12345.0; // seen when the reader leaves the target alone
    is >> v;
    TRead r;
    r.Bits = std::bit_cast<std::uint64_t>(v);
    r.State = is.rdstate();
    is.clear();
    std::getline(is, r.Rest, '\0');
    return r;
}

void ExpectSameAsClassic(const std::string& text) {
    const TRead classic = ReadWith(std::locale::classic(), text);
    const TRead record = ReadWith(roadcore::RecordNumberLocale(), text);
    EXPECT_EQ(record.Bits, classic.Bits) << '"' << text << '"';
    EXPECT_EQ(record.State, classic.State) << '"' << text << '"';
    EXPECT_EQ(record.Rest, classic.Rest) << '"' << text << '"';
}

TEST(RecordNumbersTest, ReadsEveryTextAsTheClassicReader) {
    const char* texts[] = {
        // as written: fixed decimals, signs, and what follows a field
        "123.4567,", "-0.0001\n", "+5.5,1", "0", "-0", "0.000000", "1.", ".5", "-.5,", "000.25", "-007", "00",
        // rounding: halfway and beyond 17 digits, the smallest and largest values, underflow
        "9007199254740993", "0.1000000000000000055511151231257827", "2.2250738585072011e-308",
        "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-400", "-1e-400",
        "1.7976931348623157e308", "1.7976931348623159e308", "1e400", "-1e400", "1E5", "1e+5,", "1e-5\n",
        // what the reader refuses or stops at
        "", "-", "+", ".", "-.", ".e1", "e5", "1e", "1e+", "1e-,", "1.5e", "1..5", "1.5.5", "1e5e5", "1e5.5",
        "--1", "+-1", " 1", "\t-2", "\n3", "1,2", "abc", "0x1A", "inf", "nan", "1 2", "5\r\n",
    };
    for (const char* text : texts)
        ExpectSameAsClassic(text);
}

// Random number texts of the kinds a hand edit or another program may write.
TEST(RecordNumbersTest, ReadsRandomNumberTextsAsTheClassicReader) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Cases = 2000;
#else
    constexpr int Cases = 50000;
#endif
    std::mt19937_64 random(20261214);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + random() % 10);
        return s;
    };
    int checked = 0;
    for (int i = 0; i < Cases; ++i) {
        std::string text;
        if (random() % 3 == 0) text += random() % 2 ? '-' : '+';
        text += digits(static_cast<int>(random() % 12));
        if (random() % 4 != 0) text += '.' + digits(static_cast<int>(random() % 22));
        if (random() % 4 == 0) {
            text += random() % 2 ? 'e' : 'E';
            if (random() % 2) text += '-';
            text += std::to_string(random() % 340);
        }
        text += ",";
        ExpectSameAsClassic(text);
        ++checked;
    }
    EXPECT_EQ(checked, Cases);
}

} // namespace
