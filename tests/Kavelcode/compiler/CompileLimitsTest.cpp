// How deep and how long programs may be, and what the flags change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Kavelcode/compiler/CompileRun.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

using ::testing::HasSubstr;

// Compiles generated programs to probe how deep and how long a program may be, and what the
// compile flags change in the output. Most tests pass program text through a helper that compiles
// it in a temporary folder and hands back the result, the assembly text and the error file. Tests
// that depend on paths, on the console or on an output that refuses writes call the compiler
// themselves. Comparing two runs needs the parts that vary from run to run removed first, which is
// done with regular expressions. The last test compiles wholly in memory.
struct Compiled {
    int result;
    std::string code;
    std::string errors;
};

// Both files are read into strings before the temporary folder goes out of scope. An assembly file
// that was not written becomes an empty string, so a test can check for "no code" without touching
// the disk.
Compiled CompileText(const std::string& program, uint32_t flags = KAVELCODE_COMPILE_QUIET) {
    Testing::TemporaryFolder folder;
    const std::string source = folder.Write("prog.bas", program);
    const int result = Compile(source.c_str(), nullptr, 1, flags);
    return {result, folder.Has("prog.bcm") ? folder.Read("prog.bcm") : "", folder.Read("progComp.err")};
}

// A count of zero gives an empty string. Repeat("F(", 2) gives "F(F(".
std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Nesting and length are tried apart: 24 nested blocks and 12 nested calls load the parser's
// stack, while 100000 statements in a row add length without depth.
TEST(CompileLimits, DeepAndLongProgramsCompile) {
    // Each IF is the first statement of the one around it.
    const Compiled ifs = CompileText(Repeat("IF 1 THEN\n", 24) + "X = 1\n" + Repeat("END IF\n", 24));
    EXPECT_EQ(ifs.result, 1) << ifs.errors;

    const Compiled calls = CompileText("PROGRAM\nX = " + Repeat("F(", 12) + "1" + Repeat(")", 12) +
                                       "\nEND PROGRAM\nFUNCTION F(BYVAL A AS DOUBLE) AS DOUBLE\nF = A\nEND FUNCTION\n");
    EXPECT_EQ(calls.result, 1) << calls.errors;

    const Compiled statements = CompileText(Repeat("X = X + 1\n", 100000));
    EXPECT_EQ(statements.result, 1) << statements.errors;
}

TEST(CompileLimits, TooDeepANestingEndsTheRun) {
    const Compiled parentheses = CompileText("X = " + Repeat("(", 120) + "1" + Repeat(")", 120) + "\n");
    EXPECT_EQ(parentheses.result, 0);
    EXPECT_THAT(parentheses.errors, HasSubstr("|1|UNREC|pcyacc stack overflow|"));
    EXPECT_EQ(parentheses.code, "");

    // The parser's states bound how deep blocks nest, long before the compiler's 255 open blocks of a kind: an IF
    // block takes some, and a statement before the block nested in it one more.
    struct Nesting {
        // Goes ahead of the IF at every level, so a statement here costs stack at each depth and
        // not just once.
        std::string before;
        // The last depth that still compiles; one level more must overflow.
        int deepest;
    };
    // With nothing before each IF, 31 levels pass and 32 fail; with a statement before each, 23
    // pass and 24 fail. Testing both sides of the bound catches a change of the parser's stack in
    // either direction.
    for (const Nesting& nesting : {Nesting{"", 31}, Nesting{"X = 1\n", 23}}) {
        const auto ifs = [&](int depth) {
            return CompileText("PROGRAM\n" + Repeat(nesting.before + "IF 1 THEN\n", depth) + "X = 1\n" +
                               Repeat("END IF\n", depth) + "END PROGRAM\n");
        };
        // The second compilation in the message runs only when the check fails, because the
        // streamed text is not evaluated otherwise.
        EXPECT_EQ(ifs(nesting.deepest).result, 1) << nesting.before << ifs(nesting.deepest).errors;
        EXPECT_THAT(ifs(nesting.deepest + 1).errors, HasSubstr("|UNREC|pcyacc stack overflow|")) << nesting.before;
    }
}

TEST(CompileLimits, AnInitialiserLevelTakesNinetyNineLists) {
    // The opening text already holds the first list, so the loop starts at 1: lists(3) gives
    // {{1},{1},{1}}.
    const auto lists = [](int count) {
        std::string text = "DIM A() AS INTEGER = {{1}";
        for (int i = 1; i < count; ++i) {
            text += ",{1}";
        }
        return text + "}\n";
    };
    const Compiled most = CompileText(lists(99));
    EXPECT_EQ(most.result, 1) << most.errors;
    // The empty parentheses of A() leave the size to the initialiser, so 99 lists must show up as
    // a dimension of 99.
    EXPECT_THAT(most.code, HasSubstr("\t.dim\t99\n"));

    const Compiled over = CompileText(lists(100));
    EXPECT_EQ(over.result, 0);
    EXPECT_THAT(over.errors, HasSubstr("|1|PROC|Exceeded 100 elements for dimension two|"));
}

TEST(CompileLimits, AnOutputThatTakesNoBytesFailsTheRun) {
    // The output can be created but not written, as on a full disk: the run must not report success.
    ASSERT_TRUE(std::filesystem::exists("/dev/full")) << "Linux offers /dev/full, which refuses every write";
    Testing::TemporaryFolder folder;
    const std::string source = folder.Write("prog.bas", "X = 1\n");
    const std::string output = folder.PathOf("prog.bcm");
    // The link must stand under the output's name before the compiler runs: opening the output
    // then succeeds through it, and the failure comes with the writing.
    std::filesystem::create_symlink("/dev/full", output);
    EXPECT_EQ(Compile(source.c_str(), nullptr, 1, KAVELCODE_COMPILE_QUIET), 0);
    EXPECT_THAT(folder.Read("progComp.err"),
                HasSubstr("|0|SYS|Unable to create byte code mnemonic source file " + output + "|"));
}

TEST(CompileLimits, CodeGenerationStopsAtTheSixtyFourthError) {
    // Y is never assigned, so each of the 100 lines is faulty. The leading line feed in the
    // searches ties the number to the start of a record, and the counts at the head of the file
    // must stop at 64 as well.
    const Compiled faulty = CompileText(Repeat("X = Y\n", 100));
    EXPECT_EQ(faulty.result, 0);
    EXPECT_THAT(faulty.errors, HasSubstr("\n64|"));
    EXPECT_THAT(faulty.errors, ::testing::Not(HasSubstr("\n65|")));
    EXPECT_TRUE(faulty.errors.starts_with(" 64|  0|"));
}

/// The instructions of an assembly text: its lines without comments, empty lines, the file's name and, when asked,
/// the line information.
std::string Instructions(const std::string& code, bool withoutLines) {
    static const std::regex tail("\t\t\t?;.*");
    std::string kept;
    std::istringstream lines(code);
    for (std::string line; std::getline(lines, line);) {
        // The file's name is dropped because each compilation runs in its own temporary folder,
        // which would make equal programs differ.
        if (line.empty() || line.starts_with("\t\t;") || line.starts_with("\t.file") ||
            (withoutLines && (line.starts_with("\t.ln") || line == "\t\tchkdbg"))) {
            continue;
        }
        kept += std::regex_replace(line, tail, "") + "\n";
    }
    return kept;
}

TEST(CompileLimits, ListingCommentsAndLineInformationChangeNoInstruction) {
    const std::string program =
        "PROGRAM\nDIM A(3) AS INTEGER\nDIM S AS STRING\nFOR I = 1 TO 3\nA(I) = I * 2\nNEXT I\nIF A(1) > 1 THEN\nCALL "
        "F(A(2))\nELSEIF "
        "I < 2 THEN\nGOTO L1\nEND IF\nL1:\nWHILE I > 0\nI = I - 1\nWEND\nREPEAT 3\nS = \"text\"\nEND REPEAT\nEND "
        "PROGRAM\nFUNCTION F(BYVAL N AS INTEGER)\nDIM T AS STRING\nT = \"text\"\nEXIT FUNCTION\nEND FUNCTION\n";
    const Compiled plain = CompileText(program);
    const Compiled listed = CompileText(program, KAVELCODE_COMPILE_QUIET | KAVELCODE_COMPILE_LISTING);
    const Compiled unnumbered = CompileText(program, KAVELCODE_COMPILE_QUIET | KAVELCODE_COMPILE_NO_LINE_NUMBERS);
    ASSERT_EQ(plain.result, 1) << plain.errors;
    ASSERT_EQ(listed.result, 1) << listed.errors;
    ASSERT_EQ(unnumbered.result, 1) << unnumbered.errors;
    EXPECT_THAT(listed.code, HasSubstr("\t\t;\tFOR I + 1 TO 3 STEP \n"));
    EXPECT_THAT(listed.code, HasSubstr("\t.ln\t\t5\t\t\t;line 5 of file "));
    EXPECT_EQ(Instructions(listed.code, false), Instructions(plain.code, false));
    EXPECT_THAT(unnumbered.code, ::testing::Not(HasSubstr("chkdbg")));
    EXPECT_THAT(unnumbered.code, HasSubstr("\t.bf\t\t"));
    // Line information is removed from the plain text only. The unnumbered text is passed through
    // with it kept, so a stray ".ln" line there would break the equality.
    EXPECT_EQ(Instructions(unnumbered.code, false), Instructions(plain.code, true));
}

TEST(CompileLimits, TheTraceIsNamedAfterTheSourcesFolder) {
    Testing::TemporaryFolder folder;
    const std::string source = folder.Write("work/prog.bas", "X = 1\n");
    ASSERT_EQ(Compile(source.c_str(), nullptr, 1, KAVELCODE_COMPILE_QUIET | KAVELCODE_COMPILE_TRACE), 1);
    // The trace lies beside the folder "work" and not in it: the folder's name and "ydb.err" are
    // joined without a separator.
    const std::string trace = folder.Read("workydb.err");
    EXPECT_TRUE(trace.starts_with("state 0\nshift on [Identifier Expression] to state ")) << trace;
    EXPECT_TRUE(trace.ends_with("accept\n")) << trace;
    // A new "state 0" straight after an "accept" shows that the second pass began its own parse.
    EXPECT_NE(trace.find("accept\nstate 0\n"), std::string::npos) << "both passes trace";
}

TEST(CompileLimits, TheConsoleNamesTheSourceAndSummarisesEachPass) {
    Testing::TemporaryFolder folder;
    const std::string source = folder.Write("work/prog.bas", "X = 1\n");
    testing::internal::CaptureStdout();
    ASSERT_EQ(Compile(source.c_str(), nullptr, 1, 0), 1);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(console.starts_with("\nCOMPILING PROGRAM:\t\t/prog.bas\n\nPASS ONE:")) << console;
    const std::string summary = "\n\n\tNo errors or warnings\n\n";
    const size_t first = console.find(summary);
    ASSERT_NE(first, std::string::npos) << console;
    // The search starts behind the first summary, so the one found here must belong to pass two.
    EXPECT_NE(console.find("\nPASS TWO:" + summary, first + summary.size()), std::string::npos) << console;
}

TEST(CompileLimits, ARunAfterAnAbortedOneGivesTheSameCode) {
    const std::string program =
        "PROGRAM\nX = F(2)\nEND PROGRAM\nFUNCTION F(BYVAL A AS INTEGER) AS INTEGER\nF = A\n"
        "END FUNCTION\n";
    const Compiled first = CompileText(program);
    // The parentheses are never closed and overflow the parser, and the next program is refused
    // for its EXIT FUNCTION. Anything that either run left in shared state would show in the code
    // compiled after them.
    EXPECT_EQ(CompileText("X = " + Repeat("(", 120)).result, 0);
    EXPECT_EQ(CompileText("EXIT FUNCTION\n").result, 0);
    const Compiled again = CompileText(program);
    ASSERT_EQ(first.result, 1);
    // The generation time and the source's path differ between the two runs and are blanked in
    // both texts.
    static const std::regex variable("generated: [^*]*|\t.file\t[^\n]*");
    EXPECT_EQ(std::regex_replace(again.code, variable, ""), std::regex_replace(first.code, variable, ""));
}

TEST(CompileLimits, AQuickRunCompilesInMemory) {
    CStdioMemFile output;
    CStdioMemFile errors;
    Diagnostics diagnostics;
    diagnostics.UseErrorMemoryFile(errors);
    EXPECT_EQ(CompileQuick("X = 1\n", output, diagnostics), 1);
    diagnostics.Close();
    const std::string code = ReadFromStart(output);
    EXPECT_THAT(code, HasSubstr("\t\tchkdbg\n\t.ln\t\t1\n\t\tpusha\t\tFX\n"));
    EXPECT_THAT(code, HasSubstr("\t.file\t\t0,quick.kv\n"));
    // The counts stand without the padding that the error file on disk has, where the same line
    // begins "  0|  0|".
    EXPECT_EQ(ReadFromStart(errors), "0|0|\n");

    CStdioMemFile faultyOutput;
    CStdioMemFile faultyErrors;
    Diagnostics faulty;
    faulty.UseErrorMemoryFile(faultyErrors);
    // INCLUDE stands on the second line, which the expected record names. The faulty run gets
    // memory files and diagnostics of its own, so nothing of the first run can mix in.
    EXPECT_EQ(CompileQuick("HEADER\nINCLUDE \"x.basi\"\nEND HEADER\n", faultyOutput, faulty), 0);
    faulty.Close();
    EXPECT_EQ(ReadFromStart(faultyErrors),
              "1|0|\n\n1|quick.bas|2|UNREC|INCLUDE statements not allowed in a quick compile file|\n");
}

}  // namespace
}  // namespace Vantorel::Kavelcode
