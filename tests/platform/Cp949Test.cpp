#include <gtest/gtest.h>

#include "platform/win/Cp949.h"

using namespace platform;

namespace {

std::string Utf8Of(char32_t c) {
    std::string s;
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

TEST(Cp949, EveryHangulSyllableRoundTrips) {
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
        const std::string utf8 = Utf8Of(c);
        std::string cp949, back;
        ASSERT_TRUE(Utf8ToCp949(utf8, cp949)) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(cp949.size(), 2u);
        ASSERT_TRUE(Cp949ToUtf8(cp949, back));
        ASSERT_EQ(back, utf8);
    }
}

TEST(Cp949, KnownCodes) {
    std::string cp949;
    ASSERT_TRUE(Utf8ToCp949("똠", cp949)); // outside the KS X 1001 set of plain EUC-KR
    EXPECT_EQ(cp949, "\x8c\x63");
    ASSERT_TRUE(Utf8ToCp949("가 A1", cp949));
    EXPECT_EQ(cp949, "\xb0\xa1 A1");
    std::string utf8;
    ASSERT_TRUE(Cp949ToUtf8("\xc1\xd6\xc0\xc7", utf8));
    EXPECT_EQ(utf8, "주의");
    ASSERT_TRUE(Cp949ToUtf8("", utf8));
    EXPECT_EQ(utf8, "");
}

TEST(Cp949, RefusesBadSequences) {
    std::string out = "unchanged";
    EXPECT_FALSE(Cp949ToUtf8("ab\xff\xff", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Cp949ToUtf8("ab\xb0", out)); // a lead byte with nothing after it
    EXPECT_FALSE(Utf8ToCp949("\xc3\x28", out)); // broken UTF-8
    EXPECT_FALSE(Utf8ToCp949("\xf0\x9f\x98\x80", out)); // an emoji has no CP949 code
}

TEST(Cp949, FitLengthNeverSplitsACharacter) {
    const std::string text = "A\xb0\xa1\xb0\xa1"; // "A가가"
    EXPECT_EQ(Cp949FitLength(text, 5), 5u);
    EXPECT_EQ(Cp949FitLength(text, 4), 3u);
    EXPECT_EQ(Cp949FitLength(text, 2), 1u);
    EXPECT_EQ(Cp949FitLength(text, 0), 0u);
    EXPECT_EQ(Cp949FitLength("ab", 10), 2u);
}

// Long lines are looked at eight bytes at a time: a lead byte is found at every place, and a
// lone one at the end is still left out.
TEST(Cp949, FitLengthOfLongLinesFindsEveryLeadByte) {
    constexpr std::size_t Length = 19;
    int checked = 0;
    for (std::size_t at = 0; at + 1 < Length; ++at) {
        std::string text(Length, 'a');
        text.replace(at, 2, "\xb0\xa1"); // "가"
        EXPECT_TRUE(HasHighByte(text)) << at;
        EXPECT_EQ(Cp949FitLength(text, Length), Length) << at;
        EXPECT_EQ(Cp949FitLength(text, at + 1), at) << at; // the character does not fit
        text.resize(at + 1);                                // a lone lead byte at the end
        EXPECT_EQ(Cp949FitLength(text, Length), at) << at;
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(Length) - 1);
    EXPECT_FALSE(HasHighByte(std::string(Length, '~')));
    EXPECT_EQ(Cp949FitLength(std::string(Length, 'a'), Length), Length);
    EXPECT_EQ(Cp949FitLength(std::string(Length, 'a'), 10), 10u);
}

} // namespace
