// Which field texts the record check takes as one whole finite number.

#include <gtest/gtest.h>

#include <string>

#include "RecordFields.h"

namespace {

// Each text goes through IsNumberText and must match Whole. Values past the largest double are
// refused, and so is the long decimal tiny352. Yet "1e-400", written with an exponent, is taken.
TEST(RecordFieldsTest, NumberTextIsOneWholeFiniteNumber) {
    // nines300 is about 1e300, inside the double range. nines309 is about 1e309, past the largest
    // double (about 1.8e308).
    const std::string nines300(300, '9'), nines309(309, '9');
    const std::string tiny300 = "0." + std::string(297, '0') + "1";         // 1e-298
    const std::string tiny352 = "0." + std::string(349, '0') + "1";         // 1e-350, below the smallest double
    const struct {
        std::string Text;
        bool Whole;
    } cases[] = {
        {"123456.1234", true},  {" -0.5\t", true},    {"+.5", true},           {"7.", true},
        {"1e308", true},        {"1e309", false},     {"-1E+309", false},      {"1e-400", true},
        {nines300, true},       {nines309, false},    {"1" + nines309 + ".5", false},
        {tiny300, true},        {tiny352, false},     {"", false},             {".", false},
        {"-", false},           {"1.5e", false},      {"1e+", false},          {"1.2.3", false},
        {"12a", false},         {"1 2", false},       {"inf", false},          {"nan", false},
        {"0x1p3", false},
    };
    // Some texts run past 300 characters, so the message shows only the first 40 and the length.
    for (const auto& c : cases)
        EXPECT_EQ(roadcore::IsNumberText(c.Text), c.Whole) << c.Text.substr(0, 40) << " (" << c.Text.size() << ")";
}

// A line's fields are checked against its shape and joined again without blanks.
TEST(RecordFieldsTest, CheckedFieldsJoinTheFieldsOfTheirShape) {
    // three takes exactly three values; threeOrFactor also takes a fourth. The "1.5,2.5,3" case
    // shows that threeOrFactor needs its second value to be whole.
    const roadcore::TLineFields three{3}, threeOrFactor{3, true, 1};
    const struct {
        const char* Line;
        const roadcore::TLineFields& Shape;
        bool Ok;
        const char* Out;
        bool Optional;
        const char* Why;
    } cases[] = {
        {"1.5,-2,3e2", three, true, "1.5,-2,3e2", false, ""},
        {" 1.5 ,\t-2, 3e2\t", three, true, "1.5,-2,3e2", false, ""},
        {"1.5,2,3", threeOrFactor, true, "1.5,2,3", false, ""},
        {"1.5,2,3, 0.9", threeOrFactor, true, "1.5,2,3,0.9", true, ""},
        {"1.5,2", three, false, "", false, "값이 3 개여야 하는데 2 개입니다"},
        {"1.5,2,3,4,5", threeOrFactor, false, "", false, "값이 3 개 또는 4 개여야 하는데 5 개입니다"},
        {"1.5,2.5,3", threeOrFactor, false, "", false, "2 번째 값이 정수가 아닙니다"},
        {"1.5,,3", three, false, "", false, "2 번째 값이 숫자가 아닙니다"},
        {"1.5,2,3x", three, false, "", false, "3 번째 값이 숫자가 아닙니다"},
    };
    for (const auto& c : cases) {
        // out starts as "stale", so a success must overwrite it. why is compared on every case, so
        // a success must leave it empty.
        std::string out = "stale", why;
        // optional starts as the opposite of the expected flag, so a call that never sets it fails
        // the check.
        bool optional = !c.Optional;
        const bool ok = roadcore::CheckedFields(c.Line, c.Shape, out, optional, &why);
        EXPECT_EQ(ok, c.Ok) << c.Line;
        EXPECT_EQ(why, c.Why) << c.Line;
        if (c.Ok) {
            EXPECT_EQ(out, c.Out) << c.Line;
            EXPECT_EQ(optional, c.Optional) << c.Line;
        }
    }
}

} // namespace
