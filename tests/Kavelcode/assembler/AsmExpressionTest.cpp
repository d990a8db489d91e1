/*
 * Checks the assembler's expression evaluator: its numbers, the memory space of its results, its
 * fault messages and its stack limits. Evaluate gives each text a new Assembler with the same
 * labels and EQUs, and returns either the value or the text of the AsmExit that ended the
 * evaluation. The tests then read the side they expect.
 */
#include "Kavelcode/assembler/AsmExpression.h"

#include <gtest/gtest.h>

#include <variant>

namespace Vantorel::Kavelcode {
namespace {

/// The value and memory type, or the message that ended the pass.
using Outcome = std::variant<AsmValue, std::string>;

Outcome Evaluate(std::string_view text) {
    Assembler run(AsmOptions{});
    run.labels.emplace("Lp", AsmLabel{MemorySpace::Program, 0x10});
    run.labels.emplace("Lq", AsmLabel{MemorySpace::Program, 0x20});
    run.labels.emplace("Ly", AsmLabel{MemorySpace::Data, 0x30});
    // This is 2^48 - 1, the 48-bit pattern of -1. It must come back as 281474976710655, without
    // sign extension.
    run.equs.emplace("MINUS", 0xffffffffffffu);
    run.equs.emplace("TEN", 10);
    try {
        return EvaluateAsmExpression(run, text);
    } catch (const AsmExit& failure) {
        return failure.Text();
    }
}

TEST(AsmExpression, ComputesValuesAsSigned64BitNumbers) {
    struct Case {
        std::string_view text;
        int64_t value;
    };
    // Operators of one rank group from the left: 2-3-4 is (2-3)-4 = -5, and 1 < 2 < 3 compares 1
    // with 3. Division truncates toward zero, so -7/2 is -3 with remainder -1. A character is a
    // signed byte: 0xe9 is 233 - 256 = -23. "&" works on bits but "|" yields 0 or 1. Sums wrap,
    // and the lowest number divided by -1 gives itself; it is spelled as a difference because
    // 9223372036854775808 is refused as a literal.
    for (const Case& c : {
             Case{"$1f", 31},
             Case{"$FFFFffffFFFFffff", -1},
             Case{"10", 10},
             Case{"'A'", 65},
             Case{"'\xe9'", -23},
             Case{"-5*2", -10},
             Case{"2-3-4", -5},
             Case{"-2+3", 1},
             Case{"7/2", 3},
             Case{"-7/2", -3},
             Case{"-7%2", -1},
             Case{"6&3", 2},
             Case{"6|0", 1},
             Case{"0|0", 0},
             Case{"3 < 5", 1},
             Case{"5 < 3", 0},
             Case{"3 >= 3", 1},
             Case{"2 != 2", 0},
             Case{"1 && 0", 0},
             Case{"0 || 4", 1},
             Case{"1 < 2 < 3", 1},
             Case{"!0", 1},
             Case{"!7", 0},
             Case{"(2+3)*4", 20},
             Case{" TEN * 2 ", 20},
             Case{"MINUS", 281474976710655},
             Case{"Lq - Lp", 0x10},
             Case{"9223372036854775807 + 1", INT64_MIN},
             Case{"(0-9223372036854775807-1) / (0-1)", INT64_MIN},
             Case{"(0-9223372036854775807-1) % (0-1)", 0},
         }) {
        const Outcome outcome = Evaluate(c.text);
        // The streamed text is evaluated only when the assertion fails, and then the variant does
        // hold the string.
        ASSERT_TRUE(std::holds_alternative<AsmValue>(outcome)) << c.text << ": " << std::get<std::string>(outcome);
        EXPECT_EQ(std::get<AsmValue>(outcome).value, c.value) << c.text;
    }
}

TEST(AsmExpression, TellsTheMemorySpaceOfItsLabels) {
    EXPECT_EQ(std::get<AsmValue>(Evaluate("Lp + 1")).memoryType, MemorySpace::Program);
    EXPECT_EQ(std::get<AsmValue>(Evaluate("Ly")).memoryType, MemorySpace::Data);
    EXPECT_EQ(std::get<AsmValue>(Evaluate("TEN")).memoryType, MemorySpace::None);
    // Two labels of one space may be added, 0x10 + 0x20 = 0x30, while Lp + Ly mixes two spaces and
    // ends the pass.
    EXPECT_EQ(std::get<AsmValue>(Evaluate("Lp+Lq")).value, 0x30);
}

TEST(AsmExpression, EndsThePassOnEveryFault) {
    struct Case {
        std::string text;
        std::string_view message;
    };
    // The division message quotes the token after the divisor, which is nothing at the end of the
    // text. In "5 + + 3" the second plus stands where a value is due and is looked up as a symbol.
    for (const Case& c : {
             Case{"10/0", "Division by zero near "},
             Case{"10%0 + 1", "Division by zero near +"},
             Case{"5 +", "Evaluation stack underflow"},
             Case{"", "Evaluation stack underflow"},
             Case{"(2+3", "Missing right parenthesis"},
             Case{"'AB'", "Invalid factor"},
             Case{"'A", "Missing right character designator"},
             Case{"12ab", "Invalid factor"},
             Case{"$", "Invalid factor"},
             Case{"$10000000000000000", "Invalid factor"},
             Case{"9223372036854775808", "Invalid factor"},
             Case{"nothing", "Undefined symbol or label nothing"},
             Case{"5 + + 3", "Undefined symbol or label +"},
             Case{"Lp + Ly", "More than one memory type found in expression"},
             Case{std::string(1001, '(') + "1", "Evaluation stack overflow"},
             Case{std::string(1001, '!') + "1", "Evaluation stack overflow"},
         }) {
        const Outcome outcome = Evaluate(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << c.text;
        EXPECT_EQ(std::get<std::string>(outcome), c.message) << c.text.substr(0, 20);
    }
}

TEST(AsmExpression, HoldsAtMost199Values) {
    // Each "1+(" leaves one value waiting for the sum that it opens.
    const auto nested = [](int values) {
        // For 3 values this builds "1+(1+(1))", so the result equals the number of values held at
        // the deepest point.
        std::string text;
        for (int i = 1; i < values; ++i) {
            text += "1+(";
        }
        return text + "1" + std::string(static_cast<size_t>(values - 1), ')');
    };
    EXPECT_EQ(std::get<AsmValue>(Evaluate(nested(199))).value, 199);
    EXPECT_EQ(std::get<std::string>(Evaluate(nested(200))), "Evaluation stack overflow");
    // A thousand parentheses around one value still pass, so the failure at 200 values comes from
    // the values and not from the depth of the parentheses.
    EXPECT_EQ(std::get<AsmValue>(Evaluate(std::string(1000, '(') + "1" + std::string(1000, ')'))).value, 1);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
