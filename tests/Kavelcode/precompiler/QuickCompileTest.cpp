// An immediate program in memory: precompiled, compiled and assembled without a file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Common/CStdioMemFile.h"
#include "kavelcode/kavelcode.h"

namespace Vantorel::Kavelcode {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Turns immediate program text into assembly text with QuickCompile and passes that on to
// QuickAssemble, all in memory files. QuickCompileText wraps the text, makes the call and takes
// the results out of the memory files, so an Outcome stands on its own afterwards. A result of 1
// means success and 0 failure. The error text has its count header, "0|0|", even when there is
// nothing to report.
struct Outcome {
    int32_t result;
    std::string assembly;
    std::string errors;
};

Outcome QuickCompileText(std::string text) {
    CStdioMemFile source(std::move(text));
    CStdioMemFile output;
    CStdioMemFile errors;
    CStdioMemFile axes(std::string("DEFINE X 0\nDEFINE Y 1\n"));
    const int32_t result = QuickCompile(&source, KAVELCODE_GRAMMAR_AXES, &output, &errors, &axes);
    return {result, output.Detach(), errors.Detach()};
}

TEST(QuickCompile, GivesAssemblyTextThatAssembles) {
    const Outcome outcome = QuickCompileText(
        "HEADER\nDEFINE HALF 7/2\nEND HEADER\nDECLARATIONS\nGLOBAL g AS INTEGER\nEND DECLARATIONS\n"
        "PROGRAM\ng = HALF + 1 ' four\nEND PROGRAM\n");
    ASSERT_EQ(outcome.result, 1) << outcome.errors;
    EXPECT_EQ(outcome.errors, "0|0|\n");
    // The assembler reads the compiler's text from a new file and reports to an error file of its
    // own.
    CStdioMemFile assembly(outcome.assembly);
    CStdioMemFile object;
    CStdioMemFile errors;
    EXPECT_EQ(QuickAssemble(&assembly, 0, &object, &errors), 1) << ReadFromStart(errors);
    EXPECT_GT(object.GetLength(), 0u);
}

TEST(QuickCompile, ReportsTheFaultsOfEitherHalf) {
    const Outcome precompiled = QuickCompileText("ENABLE\n");
    EXPECT_EQ(precompiled.result, 0);
    EXPECT_THAT(precompiled.errors, StartsWith("1|0|\n\n1|quick.kv|2|SYNTAX|Actual:  New Line"));
    // A fault in the precompiler leaves no assembly text behind.
    EXPECT_EQ(precompiled.assembly, "");

    const Outcome included = QuickCompileText("HEADER\nINCLUDE \"a.kvi\"\nEND HEADER\n");
    EXPECT_EQ(included.result, 0);
    EXPECT_THAT(included.errors,
                HasSubstr("|quick.bas|3|UNREC|Cannot use INCLUDE statement in quick-compile programs|"));

    const Outcome compiled = QuickCompileText("x = = 1\n");
    EXPECT_EQ(compiled.result, 0);
    EXPECT_THAT(compiled.errors, HasSubstr("|SYNTAX|"));
}

TEST(QuickCompile, RefusesAnEmptySourceAndMissingFiles) {
    // An empty source fails without a record, so a caller must go by the result and not by the
    // error count.
    const Outcome empty = QuickCompileText("");
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.errors, "0|0|\n");
    CStdioMemFile file;
    // One memory file fills three places here, and null takes that of the axis definitions.
    EXPECT_EQ(QuickCompile(&file, KAVELCODE_GRAMMAR_AXES, &file, &file, nullptr), 0);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
