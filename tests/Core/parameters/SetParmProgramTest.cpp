/*
 * Checks the program text that BuildSetParmProgram makes from a parameter file and an axis mask.
 * DefaultsWith and FilledFile build the input in memory, the first with a single value changed,
 * the second with generated values throughout. The tests compare the returned text or its line
 * count, and Attempt turns a failed build into an outcome that can be compared.
 */
#include "Core/parameters/SetParmProgram.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Failure;
using ::testing::HasSubstr;
using Testing::kSuccess;
using ::testing::Not;

size_t LineCount(std::string_view program) {
    return static_cast<size_t>(std::ranges::count(program, '\n'));
}

/// Sets one instance of a parameter in a new file.
std::unique_ptr<ParameterFile> DefaultsWith(std::string_view name, std::string_view text, uint32_t index = 0) {
    auto file = ParameterFile::NewDefault();
    file->SetText(*FindParameter(name), index, text);
    return file;
}

/// Every transferred value of every instance filled in.
std::unique_ptr<ParameterFile> FilledFile() {
    auto file = ParameterFile::NewDefault();
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        const uint32_t instances = parameter.scope == ParameterScope::Controller ? 1
                                   : parameter.scope == ParameterScope::Task     ? kTaskCount
                                                                                 : kMaxAxes;
        for (uint32_t instance = 0; parameter.transferred && instance < instances; ++instance) {
            // The number and the instance go into the text, so that a value in the wrong statement
            // is noticed: parameter 2 of axis 3 becomes -2.5e-3. Strings carry the parameter
            // number alone, as in s145.
            const std::string text = parameter.type == ParameterType::String
                                         ? fmt::format("s{}", parameter.number)
                                         : fmt::format("-{}.5e-{}", parameter.number, instance);
            file->SetText(parameter, instance, text);
        }
    }
    return file;
}

// The mask 1 picks axis 0, while the task statements still cover tasks 0 to 5. Comparing the whole
// text also fixes the order of the statements and the parentheses around numbers.
TEST(SetParmProgram, SendsOnlyTheKnownDefaultsAndEveryString) {
    EXPECT_EQ(BuildSetParmProgram(*ParameterFile::NewDefault(), 1),
              "PROGRAM\n"
              "SETPARM @0, CountsPerUnit, (1000.0)\n"
              "SETPARM @0, ServoRate, (2)\n"
              "SETPARM @0, ServoSetup, (5)\n"
              "SETPARM @0, GainKv, (1.0)\n"
              "SETPARM @0, DefaultWaitMode, (1)\n"
              "SETPARM @1, DefaultWaitMode, (1)\n"
              "SETPARM @2, DefaultWaitMode, (1)\n"
              "SETPARM @3, DefaultWaitMode, (1)\n"
              "SETPARM @4, DefaultWaitMode, (1)\n"
              "SETPARM @5, DefaultWaitMode, (1)\n"
              "SETPARM DataCollectionPoints, (8000)\n"
              "SETPARM SerialPort0BaudRate, (9600)\n"
              "SETPARM @0, AutoRunProgram, \"\"\n"
              "SETPARM @1, AutoRunProgram, \"\"\n"
              "SETPARM @2, AutoRunProgram, \"\"\n"
              "SETPARM @3, AutoRunProgram, \"\"\n"
              "SETPARM @4, AutoRunProgram, \"\"\n"
              "SETPARM @5, AutoRunProgram, \"\"\n"
              "SETPARM GlobalIntegers, (256)\n"
              "SETPARM CalibrationFile1D, \"\"\n"
              "SETPARM @0, UnitsName, \"mm\"\n"
              "SETPARM Socket2Port, (8000)\n"
              "SETPARM @0, AxisName, \"X\"\n"
              "SETPARM UserString0, \"\"\n"
              "SETPARM UserString1, \"\"\n"
              "SETPARM CalibrationFile2D, \"\"\n"
              "SETPARM PluginFile, \"\"\n"
              "SETPARM UsedToBeInternalPluginFileButNoLongerUsed, \"\"\n"
              "SETPARM CamAutoLoadFile, \"\"\n"
              "SETPARM @0, RequiredStageSerialNumber, \"\"\n"
              "END PROGRAM\n");
}

TEST(SetParmProgram, SetsEveryValueOfTheAxesOfTheMask) {
    const auto file = FilledFile();
    const std::string axisZero = BuildSetParmProgram(*file, 1);
    EXPECT_EQ(LineCount(axisZero), 513U);
    EXPECT_THAT(axisZero, HasSubstr("\nSETPARM @0, CountsPerUnit, (-2.5e-0)\n"));
    // Parameter 79 of task 5 is sent although the mask is 1: the mask does not filter tasks.
    EXPECT_THAT(axisZero, HasSubstr("\nSETPARM @5, DefaultWaitMode, (-79.5e-5)\n"));
    EXPECT_THAT(axisZero, HasSubstr("\nSETPARM UserString0, \"s145\"\n"));
    EXPECT_THAT(axisZero, Not(HasSubstr("NLPW0")));
    // One axis accounts for 313 lines, so 513 - 313 = 200 remain without axes.
    EXPECT_EQ(LineCount(BuildSetParmProgram(*file, 0)), 513U - 313);
    // Ten axes give 513 + 9 * 313 = 3330 lines; the mask bits above the tenth add nothing.
    EXPECT_EQ(LineCount(BuildSetParmProgram(*file, 0xFFFFFFFF)), 513U + 9 * 313);
    const std::string axisThree = BuildSetParmProgram(*file, 1 << 3);
    EXPECT_THAT(axisThree, HasSubstr("\nSETPARM @3, CountsPerUnit, (-2.5e-3)\n"));
    EXPECT_THAT(axisThree, Not(HasSubstr("@0, CountsPerUnit")));
}

TEST(SetParmProgram, TakesOnlyNumbersAsNumericValues) {
    const auto build = [](std::string_view text) {
        return Attempt([&] { BuildSetParmProgram(*DefaultsWith("GainKp", text), 1); });
    };
    const Testing::Outcome invalid = Failure(ErrorCode::InvalidParameterName, "Parameter File contains invalid data");
    // The first text would close the parenthesis and put another statement into the program. 1e999
    // is out of range for a double, and 0x7FFFFFFFFFFFFFFF lies beyond 2^53, up to which a double
    // holds every whole number.
    for (const std::string_view text :
         {"1): REBOOTCONTROLLER: (1", "1 2", "nan", "inf", "-inf", "1e999", "0x", "0X1F", "-0x1", "0x10000000000000000",
          "0x8000000000000000", "1,5", "five", "(1)", "1.000000000000000000000000000001", "0x7FFFFFFFFFFFFFFF"}) {
        EXPECT_EQ(build(text), invalid) << text;
    }
    // 0x20000000000000 is 2^53 and still passes, as does 1e-999, which is too small for a double.
    // The last text is one zero shorter than its rejected counterpart, so length counts and not
    // just the value.
    for (const std::string_view text :
         {"-2.5e-3", "0x1F", "0x20000000000000", ".5", "5.", "+7", "1e-999", "1.00000000000000000000000000001"}) {
        EXPECT_EQ(build(text), kSuccess) << text;
    }
    // Blanks around the number go, but its own spelling stays: E+2 is not worked out.
    EXPECT_THAT(BuildSetParmProgram(*DefaultsWith("GainKp", " \t-1.25E+2\n"), 1),
                HasSubstr("\nSETPARM @0, GainKp, (-1.25E+2)\n"));
    EXPECT_EQ(build(""), kSuccess);
}

TEST(SetParmProgram, EscapesStringsAndCutsThemToWhatAControllerHolds) {
    // Backslash and quote get a backslash in front. The newline, the tab, 0x7F and the two UTF-8
    // bytes become three octal digits, so newline (10) turns into \012, while the tilde (0x7E)
    // stays as it is.
    EXPECT_THAT(BuildSetParmProgram(*DefaultsWith("UserString0", "a\\b\"c\nd\t\xC3\xA9\x7F~"), 0),
                HasSubstr("\nSETPARM UserString0, \"a\\\\b\\\"c\\012d\\011\\303\\251\\177~\"\n"));
    // Mask 4 is bit 2, the axis that was set; its 40 characters are cut to 31.
    EXPECT_THAT(BuildSetParmProgram(*DefaultsWith("UnitsName", std::string(40, 'u'), 2), 4),
                HasSubstr("\nSETPARM @2, UnitsName, \"" + std::string(31, 'u') + "\"\n"));
}

TEST(SetParmProgram, FailsForAFileWithoutItsSections) {
    // Parse stands outside Attempt, so this file has to be readable; the expected failure comes
    // from the build.
    const auto file = ParameterFile::Parse(
        R"(<configuration version="5.0"><Parameters architecture="Stratova"><Controller/></Parameters></configuration>)",
        "");
    EXPECT_EQ(Attempt([&] { BuildSetParmProgram(*file, 1); }),
              Failure(ErrorCode::InvalidParameterName, "Parameter File contains invalid data"));
}

}  // namespace
}  // namespace Vantorel::Stratova
