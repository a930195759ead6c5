#include <gtest/gtest.h>

#include <string>

#include "platform/win/TextRule.h"

using namespace platform;

namespace {

// What an editor leaves is read as the program writes it; anything else is refused naming the
// line. "가" is B0 A1 in code page 949 and EA B0 80 in UTF-8.
TEST(TextRule, ReadsWhatAnEditorLeavesAndNamesTheLineOfAnythingElse) {
    struct TCase {
        const char* Case;
        std::string Data;
        std::string Text; // empty: refused
        std::string Fault;
        bool LastLineEnded;
    };
    const TCase cases[] = {
        {"as written", "a\r\n\xB0\xA1\r\n", "a\r\n\xB0\xA1\r\n", "", true},
        {"LF line ends", "a\nb\n", "a\r\nb\r\n", "", true},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "a\r\n\xEA\xB0\x80\r\n",
         "a\r\n\xB0\xA1\r\n", "", true},
        {"UTF-8 without the mark", "a\r\n\xEA\xB0\x80\r\n", "a\r\n\xB0\xA1\r\n", "", true},
        // 창 is C3 A2 in code page 949, and C3 A2 is â in UTF-8: code page 949 comes first.
        {"code page 949 that is UTF-8 as well", "\xC3\xA2,\xC3\xA2\xC3\xA2\r\n", "\xC3\xA2,\xC3\xA2\xC3\xA2\r\n", "",
         true},
        {"a UTF-8 line in a code page 949 file", "\xB0\xA1\r\n\xEA\xB0\x80\r\n", "",
         "2 번째 줄: 읽을 수 없는 문자가 있습니다 (코드 페이지 949 도 UTF-8 도 아닙니다).", true},
        {"blanks after the lines", "a \t\r\nb  \n", "a\r\nb\r\n", "", true},
        {"Ctrl-Z at the end", "a\r\n\x1A", "a\r\n", "", true},
        {"no last line end", "a\r\nb", "a\r\nb\r\n", "", false},
        {"blanks after the last line end", "a\r\n  ", "a\r\n\r\n", "", true},
        {"empty file", "", "", "", true},
        {"a tab inside a line", "a\tb\r\n", "a\tb\r\n", "", true},
        {"a control character",
         "a\r\nb\x01"
         "c\r\n",
         "", "2 번째 줄: 제어 문자가 있습니다.", true},
        {"a NUL", std::string("a\0b\r\n", 5), "", "1 번째 줄: 제어 문자가 있습니다.", true},
        {"Ctrl-Z inside", "a\x1A\r\nb\r\n", "", "1 번째 줄: 제어 문자가 있습니다.", true},
        {"a lone CR inside a line", "a\rb\r\n", "", "1 번째 줄: 제어 문자가 있습니다.", true},
        {"UTF-8 without a code page 949 form",
         "\xEF\xBB\xBF"
         "a\r\n\xF0\x9F\x98\x80\r\n",
         "", "2 번째 줄: 코드 페이지 949 로 바꿀 수 없는 문자가 있습니다 (UTF-8 파일).", true},
        {"neither code page 949 nor UTF-8", "a\r\nb\r\n\x80\r\n", "",
         "3 번째 줄: 읽을 수 없는 문자가 있습니다 (코드 페이지 949 도 UTF-8 도 아닙니다).", true},
        {"a lead byte without its trail", "\xB0\r\n", "",
         "1 번째 줄: 읽을 수 없는 문자가 있습니다 (코드 페이지 949 도 UTF-8 도 아닙니다).", true},
    };
    int checked = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Case);
        std::string text = "stale", fault = "stale";
        bool ended = !c.LastLineEnded;
        const bool read = TextByTheRule(c.Data, text, fault, &ended);
        EXPECT_EQ(read, c.Fault.empty());
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(fault, c.Fault);
        if (read) {
            EXPECT_EQ(ended, c.LastLineEnded);
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(std::size(cases)));
}

// Long lines are checked several bytes at a time: a control character, a code page 949
// character or a byte that is neither is found at every place of the line.
TEST(TextRule, FindsEveryByteAtEveryPlaceOfALongLine) {
    constexpr std::size_t Length = 19; // two whole chunks of eight bytes and a rest
    const std::string controlFault = "2 번째 줄: 제어 문자가 있습니다.";
    const std::string unreadableFault = "2 번째 줄: 읽을 수 없는 문자가 있습니다 (코드 페이지 949 도 UTF-8 도 아닙니다).";
    const struct {
        std::string Bytes;
        const std::string* Fault; // nullptr: read as it stands
    } cases[] = {
        {std::string(1, '\0'), &controlFault}, {"\x01", &controlFault},   {"\x0D", &controlFault},
        {"\x1A", &controlFault},               {"\x1F", &controlFault},   {"\x7F", &controlFault},
        {"\t", nullptr},                       {" ", nullptr},             {"~", nullptr},
        {"\xB0\xA1", nullptr},                  {"\x80", &unreadableFault}, {"\xFF", &unreadableFault},
    };
    int checked = 0;
    for (const auto& c : cases)
        for (std::size_t at = 0; at + c.Bytes.size() < Length; ++at) {
            std::string line(Length, 'a');
            line.replace(at, c.Bytes.size(), c.Bytes);
            const std::string data = "first\r\n" + line + "\r\n";
            std::string text, fault;
            const bool read = TextByTheRule(data, text, fault);
            SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(c.Bytes[0]))
                                            << " at " << at);
            EXPECT_EQ(read, c.Fault == nullptr);
            EXPECT_EQ(fault, c.Fault ? *c.Fault : std::string());
            EXPECT_EQ(text, c.Fault ? std::string() : data);
            ++checked;
        }
    EXPECT_EQ(checked, 12 * 18 - 1);
}

TEST(TextRule, TellsUtf8) {
    const struct {
        std::string Text;
        bool Utf8;
    } cases[] = {
        {"ascii", true},     {"\xEA\xB0\x80", true},  {"\xF0\x9F\x98\x80", true},  {"\xB0\xA1", false},
        {"\xC0\x80", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xEA\xB0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8(c.Text), c.Utf8) << c.Text;
}

} // namespace
