#include "Common/NumberText.h"

#include <gtest/gtest.h>

namespace Vantorel {
namespace {

TEST(NumberText, TakesTheIntegerAtTheFront) {
    using enum Radix;
    const struct {
        std::string_view text;
        Radix radix;
        std::optional<int64_t> value;
        std::string_view rest;
    } cases[] = {
        {" +12abc", Decimal, 12, "abc"},
        {"0x1F", Decimal, 0, "x1F"},
        {"-0X1fg", Hexadecimal, -31, "g"},
        {"010", AsInC, 8, ""},
        {"0xg", AsInC, 0, "xg"},
        {"-9223372036854775808", Decimal, INT64_MIN, ""},
        {"FFFFFFFFFFFFFFFF", Hexadecimal, -1, ""},
        {"-9223372036854775809", Decimal, std::nullopt, "-9223372036854775809"},
        {" --1", Decimal, std::nullopt, " --1"},
    };
    for (auto [text, radix, value, rest] : cases) {
        EXPECT_EQ(TakeInteger(text, radix), value) << text;
        EXPECT_EQ(text, rest);
    }
    EXPECT_EQ(LeadingInteger32("4294967295"), -1);
    EXPECT_EQ(LeadingInteger32("4294967296"), std::nullopt);
    EXPECT_EQ(LeadingInteger32("-2147483649"), std::nullopt);
}

TEST(NumberText, TakesOnlyFiniteDecimalReals) {
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"+.5x", 0.5},
        {"-1.25e2", -125.0},
        {"5.", 5.0},
        {"2e", 2.0},
        {"0x1p3", 0.0},
        {"1e-999", 0.0},
        {"4.9e-324", 4.9e-324},
        {"1e999", std::nullopt},
        {"0.01e999", std::nullopt},
        {"nan", std::nullopt},
        {"-INF", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(LeadingReal(text), value) << text;
    }
    EXPECT_EQ(LeadingReal<float>("1e39"), std::nullopt);
}

TEST(NumberText, TakesHexadecimalRealsAsScanfDoes) {
    const struct {
        std::string_view text;
        std::optional<double> value;
        std::string_view rest;
    } cases[] = {
        {"0x10", 16.0, ""},
        {" -0X1P3z", -8.0, "z"},
        {"+0x1.8p1", 3.0, ""},
        {"0x.8", 0.5, ""},
        {"0xa.8P1", 21.0, ""},
        {"0x1e5", 485.0, ""},
        {"0x1p", 1.0, "p"},
        {"0x1p-99999", 0.0, ""},
        {"2.5e1x", 25.0, "x"},
        {"00x10", 0.0, "x10"},
        {"0x", std::nullopt, "0x"},
        {"0xg", std::nullopt, "0xg"},
        {"0x-1", std::nullopt, "0x-1"},
        {"0x.", std::nullopt, "0x."},
        {"0x1p99999", std::nullopt, "0x1p99999"},
        {"0x1.fffffffffffff8p1023", std::nullopt, "0x1.fffffffffffff8p1023"},
        {"-inf", std::nullopt, "-inf"},
        {"nan", std::nullopt, "nan"},
    };
    for (auto [text, value, rest] : cases) {
        EXPECT_EQ(TakeScannedReal(text), value) << text;
        EXPECT_EQ(text, rest);
    }
    EXPECT_EQ(LeadingScannedReal<float>("0x1p-150"), 0.0F);
    EXPECT_EQ(LeadingScannedReal<float>("0x1p128"), std::nullopt);
    EXPECT_EQ(LeadingScannedReal<float>("0x1.fffffep127"), 3.40282347e38F);
}

TEST(NumberText, ReadsAWholeTextOfDigitsAlone) {
    const struct {
        std::string_view text;
        int base;
        std::optional<uint64_t> value;
    } cases[] = {
        {"0", 10, 0},
        {"FFffFFffFFffFFff", 16, UINT64_MAX},
        {"10000000000000000", 16, std::nullopt},
        {"12x", 10, std::nullopt},
        {"", 10, std::nullopt},
        {" 1", 10, std::nullopt},
        {"+1", 10, std::nullopt},
        {"-1", 10, std::nullopt},
        {"0x1", 16, std::nullopt},
    };
    for (const auto& [text, base, value] : cases) {
        EXPECT_EQ(WholeUnsigned(text, base), value) << text;
    }
}

}  // namespace
}  // namespace Vantorel
