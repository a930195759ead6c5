/*
 * Tests TLineReader, which walks a text buffer one line at a time. ReadAll drains a reader into a
 * vector, with a byte cap on each line. The cases cover CR LF and LF line ends, a last line with
 * no end, empty input, and lines longer than the cap. They also save a Position and LineNumber
 * pair, which Seek restores so a record can be read again.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/win/LineReader.h"

using platform::TLineReader;

namespace {

std::vector<std::string> ReadAll(std::string_view text, std::size_t maxLength) {
    TLineReader reader(text);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line, maxLength)) lines.push_back(line);
    return lines;
}

TEST(LineReader, LineEndsAndTheLastLine) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(ReadAll("Route V2.1\r\nLine\r\n", 255), (Lines{"Route V2.1", "Line"}));
    EXPECT_EQ(ReadAll("a\nb", 255), (Lines{"a", "b"}));
    EXPECT_EQ(ReadAll("a\r\n\r\nb\r\n", 255), (Lines{"a", "", "b"}));
    // Empty input yields no lines at all, not one empty line.
    EXPECT_EQ(ReadAll("", 255), Lines{});
    EXPECT_EQ(ReadAll("lone\rcarriage\n", 255), (Lines{"lone\rcarriage"})); // only CR before LF is an end
}

TEST(LineReader, LongLinesAreCutNotSplit) {
    using Lines = std::vector<std::string>;
    // The cap keeps the first 5 bytes and drops the rest of that line, so the next read gives
    // "xy", not "fgh".
    EXPECT_EQ(ReadAll("abcdefgh\r\nxy\r\n", 5), (Lines{"abcde", "xy"}));
    // "A가나" in CP949: a cap of 4 bytes must not keep half of "나".
    EXPECT_EQ(ReadAll("A\xb0\xa1\xb3\xaa\r\n", 4), (Lines{"A\xb0\xa1"}));
}

TEST(LineReader, SeekBackToARecord) {
    TLineReader reader("one\r\ntwo\r\nthree\r\n");
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line, 255));
    const std::size_t at = reader.Position();
    const std::size_t number = reader.LineNumber();
    ASSERT_TRUE(reader.ReadLine(line, 255));
    EXPECT_EQ(line, "two");
    // Seek takes both the offset and the line count saved after "one", so the count stays in step
    // with the position.
    reader.Seek(at, number);
    ASSERT_TRUE(reader.ReadLine(line, 255));
    EXPECT_EQ(line, "two");
    // After rereading "two" the count is 2, so LineNumber counts the lines read so far.
    EXPECT_EQ(reader.LineNumber(), 2u);
    ASSERT_TRUE(reader.ReadLine(line, 255));
    // The read after "three" fails, and only then does AtEnd hold.
    EXPECT_FALSE(reader.ReadLine(line, 255));
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
