// Which field texts the record check takes as one whole finite number.

#include <gtest/gtest.h>

#include <string>

#include "RecordFields.h"

namespace {

TEST(RecordFieldsTest, NumberTextIsOneWholeFiniteNumber) {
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
    for (const auto& c : cases)
        EXPECT_EQ(roadcore::IsNumberText(c.Text), c.Whole) << c.Text.substr(0, 40) << " (" << c.Text.size() << ")";
}

} // namespace
