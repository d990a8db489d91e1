// What the case files cannot show well: the lexer's limits, sources in memory, and runs one after another.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Common/CStdioMemFile.h"
#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/precompiler/Precompiler.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;

// Feeds small programs to the precompiler as text and checks both what comes back and the error
// records it leaves. Precompile sets up the memory files, runs PrecompileInMemory and reads the
// error file after closing the diagnostics; the test of a wrong extension calls RunPreCompile
// instead, which takes a path. Each call of Precompile has new files and diagnostics, so anything
// that passes from one run to the next must lie in the precompiler itself.
constexpr std::string_view kAxes = "DEFINE X 0\nDEFINE Y 1\n";

struct QuickRun {
    // Without a value when the run fails; the reasons are then in `records`.
    std::optional<std::string> output;
    // The whole error file with its count header: "1|0|" and a line end come before a single
    // record.
    std::string records;
};

/// Precompiles `source` in memory, as the first half of a quick compile does.
QuickRun Precompile(std::string source, uint32_t grammarMode = 1) {
    CStdioMemFile sourceFile(std::move(source));
    CStdioMemFile axes{std::string(kAxes)};
    CStdioMemFile errors;
    Diagnostics diagnostics;
    // The diagnostics write into `errors` itself, which is declared before them and so outlives
    // them.
    diagnostics.UseErrorMemoryFile(errors);
    QuickRun run{PrecompileInMemory(sourceFile, grammarMode, axes, diagnostics), {}};
    diagnostics.Close();
    run.records = ReadFromStart(errors);
    return run;
}

TEST(PrecompilerRun, TakesWordsUpToTheLineLimit) {
    EXPECT_THAT(Precompile("x = " + std::string(511, 'a') + "\n").output,
                Optional("x=" + std::string(511, 'a') + "\n"));
    // One character more costs the whole output, not just the long word.
    const QuickRun tooLong = Precompile("x = " + std::string(512, 'a') + "\n");
    EXPECT_EQ(tooLong.output, std::nullopt);
    EXPECT_EQ(tooLong.records,
              "1|0|\n\n1|quick.bas|1|UNREC|Parsed a line that exceeds the maximum of 511 characters|\n");
}

TEST(PrecompilerRun, TakesCommentsAndStringsShorterThanTheLineLimit) {
    // The rest of a comment counts its line end.
    EXPECT_TRUE(Precompile("' " + std::string(508, 'c') + "\n").output);
    EXPECT_THAT(Precompile("' " + std::string(509, 'c') + "\n").records, HasSubstr("exceeds the maximum of 511"));
    // With both quotes, 508 characters make a text of 510, which fits, and 509 make 511, which
    // does not.
    EXPECT_TRUE(Precompile("s = \"" + std::string(508, 's') + "\"\n").output);
    EXPECT_THAT(Precompile("s = \"" + std::string(509, 's') + "\"\n").records, HasSubstr("exceeds the maximum of 511"));
    // A string without its closing quote gets the same message, though its line is short.
    EXPECT_THAT(Precompile("s = \"open\n").records, HasSubstr("exceeds the maximum of 511"));
}

// A number may have 510 characters, one fewer than a word: 508 digits and ".5" make 510, and so do
// the five characters of "1.5E-" and 505 zeros.
TEST(PrecompilerRun, CountsANumberAsOneTextAgainstTheLineLimit) {
    // Digits, point, fraction, exponent letter, signs and exponent digits together; 511 characters are too many.
    const std::string fitting[] = {std::string(510, '1'), std::string(508, '1') + ".5",
                                   "1.5E-" + std::string(505, '0')};
    for (const std::string& number : fitting) {
        EXPECT_TRUE(Precompile("x = " + number + "\n").output) << number.size();
    }
    // The shortest of these have 511 characters, such as 509 digits and ".5", or the four of
    // "1E+-" and 507 zeros. The last has 601, though neither of its halves would be too long
    // alone.
    const std::string tooLong[] = {
        std::string(511, '1'),          std::string(509, '1') + ".5",
        std::string(510, '1') + ".5",   "1.5E-" + std::string(506, '0'),
        "1E+-" + std::string(507, '0'), std::string(300, '1') + "." + std::string(300, '2'),
    };
    for (const std::string& number : tooLong) {
        const QuickRun run = Precompile("x = " + number + "\n");
        EXPECT_EQ(run.output, std::nullopt) << number.size();
        EXPECT_THAT(run.records, HasSubstr("|UNREC|Parsed a line that exceeds the maximum of 511 characters|"))
            << number.size();
    }
}

TEST(PrecompilerRun, EndsAParseNestedTooDeeply) {
    // The parser must hold all 120 open parentheses before the first one closes, which is more
    // than its stack has room for.
    const QuickRun run =
        Precompile("HEADER\nDEFINE A " + std::string(120, '(') + "1" + std::string(120, ')') + "\nEND HEADER\n");
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_THAT(run.records, HasSubstr("|UNREC|pcyacc stack overflow|"));
}

// Line ends come out as bare line feeds, and a last line without one gains it. The literals are
// split after \x1A because the b would otherwise be read as another digit of the escape.
TEST(PrecompilerRun, ReadsEitherLineEndAndPassesOtherBytesThrough) {
    EXPECT_THAT(Precompile("x = 1\r\ny = a\xE9\x1A"
                           "b\r\n")
                    .output,
                Optional(std::string("x=1\ny=a\xE9\x1A"
                                     "b\n")));
    EXPECT_THAT(Precompile("x = 1").output, Optional(std::string("x=1\n")));
}

TEST(PrecompilerRun, NamesTheQuickSourceInSyntaxRecordsAndTheQuickProgramInOthers) {
    const QuickRun run = Precompile("ENABLE\nINDEX F5\n");
    EXPECT_EQ(run.output, std::nullopt);
    EXPECT_EQ(run.records,
              "2|0|\n\n1|quick.kv|2|SYNTAX|Actual:  New Line  Expecting:  '@' : Use of number or variable for axis "
              "requires the '@' symbol|\n\n\n2|quick.bas|3|PROC|\"Index\" command specified with no distance "
              "parameters|\n");
}

TEST(PrecompilerRun, RefusesIncludeInMemory) {
    const QuickRun run = Precompile("HEADER\nINCLUDE \"a.kvi\"\nEND HEADER\n");
    EXPECT_THAT(run.records, HasSubstr("|UNREC|Cannot use INCLUDE statement in quick-compile programs|"));
}

TEST(PrecompilerRun, LeavesNothingToTheNextRun) {
    // The first run stops inside a move that has collected a parallel output.
    EXPECT_EQ(Precompile("PT X1 DOUT 5 @\n", 0).output, std::nullopt);
    EXPECT_THAT(Precompile("PT X1 TIME 1\n", 0).output, Optional(std::string("PT 0:1 @1 \n")));
    // Defining the same name in two runs must not count as defining it twice.
    EXPECT_EQ(Precompile("HEADER\nDEFINE A 1\nEND HEADER\n").output,
              Precompile("HEADER\nDEFINE A 1\nEND HEADER\n").output);
}

TEST(PrecompilerRun, SaysAWrongExtensionUnlessQuiet) {
    CStdioMemFile axes{std::string(kAxes)};
    // Flag 1 silences the message, not the failure.
    for (const uint32_t flags : {0u, 1u}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(RunPreCompile("prog.txt", "", 1, flags, axes));
        const std::string console = testing::internal::GetCapturedStdout();
        if (flags == 0) {
            EXPECT_THAT(console, HasSubstr("Source file must have \".kv\" or \".kvl\" extension"));
        } else {
            EXPECT_EQ(console, "");
        }
    }
}

}  // namespace
}  // namespace Vantorel::Kavelcode::Precompiler
