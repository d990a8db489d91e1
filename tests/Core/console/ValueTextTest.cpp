/*
 * Pins down how console text becomes values: integers, reals, single characters, and 32-bit
 * elements packing up to four characters of a string. The number and character readers take the
 * first word of a text and, on failure, report that word with the type wanted, as in "abc | int".
 * ParseStringElement instead consumes the view it is given, so its tests check the result and what
 * is left. Attempt turns a failure into an outcome that can be compared.
 */
#include "Core/console/ValueText.h"

#include <gtest/gtest.h>

#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Failure;

Testing::Outcome ConversionFailure(std::string text) {
    return Failure(ErrorCode::ConversionFailed, std::move(text));
}

// The 0x prefix must be lower case: 0X1F gives the 0 that stands before the X. Values that need
// the full 32 unsigned bits wrap, so 4294967295 comes out as -1.
TEST(ValueText, ReadsIntegersFromTheFirstWord) {
    const struct {
        std::string_view text;
        int32_t value;
    } cases[] = {
        {"0x1F", 31}, {"31", 31},         {"0X1F", 0},        {"12abc", 12},
        {"-7 8", -7}, {"4294967295", -1}, {"0xFFFFFFFF", -1}, {"-2147483648", INT32_MIN},
        {"5\tx", 5},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseIntValueText(text), value) << text;
    }
    EXPECT_EQ(Attempt([] { ParseIntValueText("abc def"); }), ConversionFailure("abc | int"));
    // A leading blank ends the first word at once, which leaves the word in the message empty.
    EXPECT_EQ(Attempt([] { ParseIntValueText(" 5"); }), ConversionFailure(" | int"));
    EXPECT_EQ(Attempt([] { ParseIntValueText("4294967296"); }), ConversionFailure("4294967296 | int"));
    EXPECT_EQ(Attempt([] { ParseIntValueText("-2147483649"); }), ConversionFailure("-2147483649 | int"));

    EXPECT_EQ(ParseLongValueText("4294967296"), 4294967296);
    EXPECT_EQ(ParseLongValueText("0x7FFFFFFF"), 2147483647);
    EXPECT_EQ(ParseLongValueText("0xFFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(Attempt([] { ParseLongValueText("18446744073709551616"); }),
              ConversionFailure("18446744073709551616 | long"));
}

TEST(ValueText, ReadsRealsAndCharacters) {
    EXPECT_EQ(ParseDoubleValueText("1e-3"), 0.001);
    EXPECT_EQ(ParseDoubleValueText("-2.5x"), -2.5);
    EXPECT_EQ(ParseFloatValueText("2.5"), 2.5F);
    EXPECT_EQ(ParseCharValueText("xyz"), 'x');
    EXPECT_EQ(Attempt([] { ParseDoubleValueText("nan"); }), ConversionFailure("nan | double"));
    EXPECT_EQ(Attempt([] { ParseDoubleValueText("1e999"); }), ConversionFailure("1e999 | double"));
    // The largest float is about 3.4e38, so this fails although a double could hold it.
    EXPECT_EQ(Attempt([] { ParseFloatValueText("1e39"); }), ConversionFailure("1e39 | float"));
    EXPECT_EQ(Attempt([] { ParseFloatValueText("inf"); }), ConversionFailure("inf | float"));
    EXPECT_EQ(Attempt([] { ParseCharValueText("\tx"); }), ConversionFailure(" | char"));
}

// The first character fills the lowest byte: A is 0x41 and B is 0x42, giving 0x4241. An octal
// escape takes at most three digits, so \1234 is octal 123, or 0x53, followed by the character 4,
// or 0x34.
TEST(ValueText, ReadsStringElementsWithEscapes) {
    const struct {
        std::string_view text;
        uint32_t element;
    } cases[] = {
        {"AB", 0x4241},
        {"\\x41\\102", 0x4241},
        {"\\x4", 0x04},
        {"\\x4G", 0x4704},
        {"", 0},
        {"\\n\\t\\\\\\\"", 0x225C090A},
        {"\\0", 0},
        {"\\1234", 0x3453},
        {"\\a\\b\\f\\v", 0x0B0C0807},
        {"\\'\\?\\r", 0x0D3F27},
        {"\\xff\\377", 0xFFFF},
    };
    for (const auto& [text, element] : cases) {
        std::string_view rest = text;
        EXPECT_EQ(ParseStringElement(rest), element) << text;
        EXPECT_EQ(rest, "");
    }
}

// The view moves on even when parsing fails: abcde loses four characters and keeps the e. Octal
// 400 is 256, one more than a byte holds.
TEST(ValueText, RejectsStringElementsThatDoNotFit) {
    const struct {
        std::string_view text;
        std::string_view reason;
        std::string_view rest;
    } cases[] = {
        {"abcde", "Proccessed too many characters to fit into a string element", "e"},
        {"\\400", "Encountered an octal escape sequence with value greater then 255", ""},
        {"\\q1", "Encountered an illegal escape sequence in string", "1"},
        {"ab\\", "Found a \"\\\" without an escape chararacter in string element", ""},
        {"\\x", "Missing hex digit following escape sequence \\x", ""},
        {"\\xg", "Illegal hex digit following escape sequence \\x", "g"},
    };
    for (const auto& [text, reason, rest] : cases) {
        std::string_view remaining = text;
        EXPECT_EQ(Attempt([&] { ParseStringElement(remaining); }),
                  Failure(ErrorCode::InvalidStringElement, std::string(reason)))
            << text;
        EXPECT_EQ(remaining, rest) << text;
    }
}

}  // namespace
}  // namespace Vantorel::Stratova
