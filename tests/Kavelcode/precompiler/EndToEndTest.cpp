// Sources as users write them, through PreCompile, Compile and Assemble.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/CStdioMemFile.h"
#include "kavelcode/kavelcode.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Testing::TemporaryFolder;

// The named constants make substitution visible in the output: STEPS turns up as 10, and GAIN * 2
// is folded into 3.0. Axes are written by letter, and come out as the numbers that Build's axis
// file gives them.
constexpr std::string_view kProgram =
    R"(' A program: named constants, declarations, motion, I/O, a loop, a branch and a function
HEADER
DEFINE STEPS 10
DEFINE GAIN 1.5
END HEADER
DECLARATIONS
GLOBAL total AS DOUBLE
END DECLARATIONS
PROGRAM
DIM i AS INTEGER
DIM x AS DOUBLE
x = 0 ; start from rest
ENABLE X Y
HOME X
LINEAR X10 Y-5 F100
WAIT MOVEDONE X Y
DOUT Y, 0, 3
AOUT X, 1:1.5
FOR i = 1 TO STEPS
    x = x + GAIN * 2
    IF x > 5 && i != 3 THEN
        x = Half(x)
    END IF
NEXT i
total = x
IF AXISSTATUS(X) + AIN(Y, 1) > 2 THEN
    ABORT X
END IF
DISABLE X Y
END PROGRAM

FUNCTION Half(BYVAL v AS DOUBLE) AS DOUBLE
    Half = v / 2
END FUNCTION
)";

// TWO is used inside the function and followed by a remark, so one output line shows both the
// replacement and the kept comment.
constexpr std::string_view kLibrary = R"(' Helpers
HEADER
DEFINE TWO 2
END HEADER
FUNCTION Twice(BYVAL v AS DOUBLE) AS DOUBLE
    Twice = v * TWO ' doubled
END FUNCTION
)";

// Counts line feeds, so a last line without one is not included. That is enough for comparing two
// texts that both end with a line feed.
size_t Lines(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// Runs the three steps on a program or library source; the number of steps that succeeded.
int Build(const TemporaryFolder& folder, const std::string& base, bool library) {
    // Gives the axis letters their numbers: with X as 0 and Y as 1, "ENABLE X Y" becomes "ENABLE
    // 0,1".
    CStdioMemFile axes(std::string("DEFINE X 0\nDEFINE Y 1\n"));
    const std::string path = folder.PathOf(base);
    // Each step reads the file that the one before wrote beside the source, so the order is fixed:
    // .kv, .bas, .bcm and .bco for a program; .kvl, .basl, .lcm and .lco for a library.
    if (PreCompile((path + (library ? ".kvl" : ".kv")).c_str(), nullptr, KAVELCODE_GRAMMAR_AXES,
                   KAVELCODE_PRECOMPILE_QUIET, &axes) != 1) {
        return 0;
    }
    if (Compile((path + (library ? ".basl" : ".bas")).c_str(), nullptr, 0, KAVELCODE_COMPILE_QUIET) != 1) {
        return 1;
    }
    // 3 means that all steps succeeded, and 2 that only the last one failed.
    return Assemble((path + (library ? ".lcm" : ".bcm")).c_str(), nullptr, 0, KAVELCODE_ASSEMBLE_QUIET) == 1 ? 3 : 2;
}

TEST(EndToEnd, AProgramGoesFromItsSourceToItsObject) {
    TemporaryFolder folder;
    folder.Write("prog.kv", kProgram);
    ASSERT_EQ(Build(folder, "prog", false), 3) << folder.Read("progComp.err");
    EXPECT_TRUE(folder.Has("prog.bco"));

    const std::string text = folder.Read("prog.bas");
    // Precompiling keeps the number of lines. A DEFINE, for example, is not removed but stays as a
    // remark, as the next check shows.
    EXPECT_EQ(Lines(text), Lines(kProgram));
    EXPECT_THAT(text, HasSubstr("\n'DEFINE GAIN 1.5 \n"));
    // 1.5 * 2 is folded to 3.0, && and != become AND and <>, and the indentation is dropped.
    EXPECT_THAT(text, HasSubstr("\nFOR i=1 TO 10\nx=x+3.0\nIF x>5 AND i<>3 THEN\n"));
    // A comment begun with ';' comes out with an apostrophe.
    EXPECT_THAT(text, HasSubstr("\nx=0' start from rest\n"));
    // Y is axis 1 and X is axis 0, so "DOUT Y, 0, 3" starts with DOUT:1 and "AOUT X, 1:1.5" with
    // AOUT:0.
    EXPECT_THAT(text, HasSubstr("\nENABLE 0,1\nHOME 0\nLINEAR 0:10,1:-5 @100 \nWAIT MOVEDONE 0,1\nDOUT:1::0, 3\n"
                                "AOUT:0::1: 1.5\n"));
    EXPECT_THAT(text, HasSubstr("\nIF AXISSTATUS(0)+AIN:1::( 1)>2 THEN\nABORT 0\nEND IF\nDISABLE 0,1\n"));
}

TEST(EndToEnd, ALibraryGoesFromItsSourceToItsObject) {
    TemporaryFolder folder;
    folder.Write("helpers.kvl", kLibrary);
    ASSERT_EQ(Build(folder, "helpers", true), 3) << folder.Read("helpersComp.err");
    EXPECT_TRUE(folder.Has("helpers.lco"));
    EXPECT_THAT(folder.Read("helpers.basl"), HasSubstr("\nTwice=v*2' doubled\n"));
}

// Whether the file still has to be announced is remembered from one library call to the next, so
// the order of the calls below is part of the test.
TEST(EndToEnd, TheConsoleNamesTheFileAtTheFirstReportAfterAPrecompile) {
    TemporaryFolder folder;
    folder.Write("prog.kv", "PROGRAM\nX = = 1\nEND PROGRAM\n");
    const std::string source = folder.PathOf("prog");
    const std::string named = "\nIn File:\t     " + source + ".bas\n";
    CStdioMemFile axes(std::string("DEFINE X 0\n"));
    // Compiles without the quiet flag and returns what went to the console; the 0 is the expected
    // failure.
    const auto compile = [&] {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Compile((source + ".bas").c_str(), nullptr, 0, 0), 0);
        return testing::internal::GetCapturedStdout();
    };
    // A compile leaves the announcement as it found it, and its reports take it.
    ASSERT_EQ(PreCompile((source + ".kv").c_str(), nullptr, KAVELCODE_GRAMMAR_AXES, KAVELCODE_PRECOMPILE_QUIET, &axes),
              1);
    (void)compile();
    // The compile before this one has used the announcement up. That first pair of calls also
    // brings it to a known state, whatever earlier tests left behind.
    EXPECT_THAT(compile(), Not(HasSubstr("In File:")));
    // A clean precompile leaves it due, and the compile names the file before its first report only.
    ASSERT_EQ(PreCompile((source + ".kv").c_str(), nullptr, KAVELCODE_GRAMMAR_AXES, KAVELCODE_PRECOMPILE_QUIET, &axes),
              1);
    const std::string console = compile();
    EXPECT_THAT(console, HasSubstr("\nPASS ONE:" + named + "\n\t[error 1]  on line 2: syntax error\n")) << console;
    // The first and the last match are at the same place, so the name appears once; the check
    // above has shown that it is there.
    EXPECT_EQ(console.find("In File:"), console.rfind("In File:")) << console;
}

TEST(EndToEnd, OnlyASyntaxErrorOfAQuickRunTakesTheConsolesFileAnnouncement) {
    TemporaryFolder folder;
    // The .bas file is written directly, since a precompile would itself make the announcement
    // due.
    folder.Write("prog.bas", "PROGRAM\nX = = 1\nEND PROGRAM\n");
    const std::string source = folder.PathOf("prog");
    CStdioMemFile axes(std::string("DEFINE X 0\n"));
    // Each quick run makes the announcement due when it starts; what it reports decides whether it stays due.
    const struct {
        std::string_view quickSource;
        bool named;
    } cases[] = {
        {"PROGRAM\nCALL NOSUCH()\nEND PROGRAM\n", true},  // a processing error
        {"ENABLE\n", false},                              // a syntax error of the precompiling half
        {"X = = 1\n", false},                             // a syntax error of the compiling half
    };
    // The compile at the end of each round reports a syntax error and so takes an announcement
    // that is still due; no round depends on the one before.
    for (const auto& run : cases) {
        CStdioMemFile quick{std::string(run.quickSource)};
        CStdioMemFile output;
        CStdioMemFile errors;
        // Each of the three sources contains an error, so 0 is expected.
        ASSERT_EQ(QuickCompile(&quick, KAVELCODE_GRAMMAR_AXES, &output, &errors, &axes), 0) << run.quickSource;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Compile((source + ".bas").c_str(), nullptr, 0, 0), 0);
        const std::string console = testing::internal::GetCapturedStdout();
        // The file is named only if the quick run left the announcement for this compile.
        EXPECT_EQ(console.find("\nIn File:\t     " + source + ".bas\n") != std::string::npos, run.named)
            << run.quickSource << console;
    }
}

/// A program in src/ that includes a file of the include folder, which includes one beside itself.
void WriteNestedIncludes(const TemporaryFolder& folder, std::string_view gains) {
    // GAIN is used here but defined two includes down, so its value has to travel up through
    // motion.kvi.
    folder.Write("src/prog.kv",
                 "HEADER\nINCLUDE \"motion.kvi\"\nEND HEADER\nPROGRAM\nDIM d AS DOUBLE\nd = Scaled(GAIN)\n"
                 "END PROGRAM\n");
    folder.Write("incs/motion.kvi",
                 "HEADER\nINCLUDE \"gains.kvi\"\nEND HEADER\nFUNCTION Scaled(BYVAL v AS DOUBLE) AS DOUBLE\n"
                 "    Scaled = v * GAIN ' scaled\nEND FUNCTION\n");
    // The caller supplies this content, so that a test can place an error at the deepest level.
    folder.Write("incs/gains.kvi", gains);
}

TEST(EndToEnd, NestedIncludesShareTheirDefinesAndBuild) {
    TemporaryFolder folder;
    WriteNestedIncludes(folder, "HEADER\nDEFINE GAIN 2.5\nEND HEADER\n");
    CStdioMemFile axes(std::string("DEFINE X 0\n"));
    const std::string source = folder.PathOf("src/prog");
    const std::string includes = folder.PathOf("incs");
    // The include folder is needed because motion.kvi does not lie beside the program.
    ASSERT_EQ(PreCompile((source + ".kv").c_str(), includes.c_str(), KAVELCODE_GRAMMAR_AXES, KAVELCODE_PRECOMPILE_QUIET,
                         &axes),
              1)
        << folder.Read("src/progComp.err");
    // The name in an INCLUDE line changes along with the file, from .kvi to .basi, so that the
    // compiler looks for the precompiled text.
    EXPECT_THAT(folder.Read("src/prog.bas"), HasSubstr("\nINCLUDE \"motion.basi\"\n"));
    EXPECT_THAT(folder.Read("src/prog.bas"), HasSubstr("\nd=Scaled(2.5)\n"));
    EXPECT_THAT(folder.Read("incs/motion.basi"), HasSubstr("\nINCLUDE \"gains.basi\"\n"));
    EXPECT_THAT(folder.Read("incs/motion.basi"), HasSubstr("\nScaled=v*2.5' scaled\n"));
    // The output of an included file is written beside its source, in incs and not in src.
    EXPECT_TRUE(folder.Has("incs/gains.basi"));

    // The compiler searches for the .basi files on its own, so it has to be given the same include
    // folder again.
    ASSERT_EQ(Compile((source + ".bas").c_str(), includes.c_str(), 0, KAVELCODE_COMPILE_QUIET), 1)
        << folder.Read("src/progComp.err");
    ASSERT_EQ(Assemble((source + ".bcm").c_str(), includes.c_str(), 0, KAVELCODE_ASSEMBLE_QUIET), 1)
        << folder.Read("src/progAsm.err");
    EXPECT_TRUE(folder.Has("src/prog.bco"));
}

TEST(EndToEnd, AnErrorInANestedIncludeNamesItsFileAndLine) {
    TemporaryFolder folder;
    // The second value after LOSS is the error, on the third line of gains.kvi.
    WriteNestedIncludes(folder, "HEADER\nDEFINE GAIN 2.5\nDEFINE LOSS 1 2\nEND HEADER\n");
    CStdioMemFile axes(std::string("DEFINE X 0\n"));
    const std::string source = folder.PathOf("src/prog.kv");
    EXPECT_EQ(PreCompile(source.c_str(), folder.PathOf("incs").c_str(), KAVELCODE_GRAMMAR_AXES,
                         KAVELCODE_PRECOMPILE_QUIET, &axes),
              0);
    // The record goes to the error file of the program, but names the included file and the line
    // within it.
    EXPECT_THAT(folder.Read("src/progComp.err"), HasSubstr("\n1|" + folder.PathOf("incs/gains.kvi") + "|3|"));
}

}  // namespace
}  // namespace Vantorel::Kavelcode
