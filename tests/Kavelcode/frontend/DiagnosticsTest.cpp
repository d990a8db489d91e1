#include "Kavelcode/frontend/Diagnostics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Kavelcode/frontend/CompileAbort.h"
#include "support/TemporaryFolder.h"

namespace Vantorel::Kavelcode {
namespace {

using ::testing::HasSubstr;
using Testing::TemporaryFolder;

class DiagnosticsTest : public ::testing::Test {
protected:
    // Quiet keeps reports off the console. The display name and the line are what the records in
    // the error file show.
    DiagnosticsTest() {
        diagnostics.SetQuiet(true);
        diagnostics.Place().displayName = "C:\\work\\prog.kv";
        diagnostics.Place().line = 12;
    }

    std::string ErrorFile() const { return folder.Read("progComp.err"); }

    TemporaryFolder folder;
    Diagnostics diagnostics;
};

TEST_F(DiagnosticsTest, AnErrorFileOfACleanRunHoldsOnlyItsCounts) {
    ASSERT_TRUE(diagnostics.OpenErrorFile(folder.PathOf("progComp.err")));
    // The header is on disk as soon as the file is opened, with each count padded to three
    // characters. After Close it has the same width, as in "  4|  1|".
    EXPECT_EQ(ErrorFile(), "  0|  0|");
    EXPECT_EQ(diagnostics.SummarizeErrors(true), 0);
    diagnostics.Close();
    EXPECT_EQ(ErrorFile(), "  0|  0|");
}

TEST_F(DiagnosticsTest, RecordsAreNumberedByKindAndCountedInTheHeader) {
    ASSERT_TRUE(diagnostics.OpenErrorFile(folder.PathOf("progComp.err")));
    // The AtLine calls record the current line, 12, while ProcessingError and SystemError record
    // 0.
    diagnostics.ProcessingErrorAtLine("Label L1 not found");
    // Warnings have a number series of their own, so this record is again number 1, although an
    // error came before it.
    EXPECT_EQ(diagnostics.WarningAtLine("Unused"), 1);
    diagnostics.ProcessingError("Unresolved");
    diagnostics.SystemError("Unable to open source file x");
    // Moving the line shows that a record takes the place as it is at the time of the report: the
    // last one says 13.
    diagnostics.Place().line = 13;
    // The record is written and counted before the throw, so the count below is 4 and not 3.
    EXPECT_THROW(diagnostics.Unrecoverable("pcyacc stack overflow"), CompileAbort);
    EXPECT_EQ(diagnostics.ErrorCount(), 4);
    EXPECT_EQ(diagnostics.WarningCount(), 1);
    diagnostics.Close();
    EXPECT_EQ(ErrorFile(),
              "  4|  1|"
              "\n\n1|C:\\work\\prog.kv|12|PROC|Label L1 not found|\n"
              "\n\n1|C:\\work\\prog.kv|12|WARN|Unused|\n"
              "\n\n2|C:\\work\\prog.kv|0|PROC|Unresolved|\n"
              "\n\n3|C:\\work\\prog.kv|0|SYS|Unable to open source file x|\n"
              "\n\n4|C:\\work\\prog.kv|13|UNREC|pcyacc stack overflow|\n");
}

TEST_F(DiagnosticsTest, SyntaxRecordsNameTheTokensAndTheHint) {
    ASSERT_TRUE(diagnostics.OpenErrorFile(folder.PathOf("progComp.err")));
    // A '|' separates the fields of a record, so one inside a token name is written as '?'.
    // Without an expected token the Expecting part is left out, and without a hint the " : "
    // before it.
    const struct {
        SyntaxErrorReport report;
        std::string_view record;
    } cases[] = {
        {{"Identifier Expression", "'='", "Possible Misspelled", "quick.bas"},
         "SYNTAX|Actual:  Identifier Expression  Expecting:  '=' : Possible Misspelled|\n"},
        {{"'|'", "'|'", "", "quick.bas"}, "SYNTAX|Actual:  '?'  Expecting:  '?'|\n"},
        {{"[end of file]", std::nullopt, "", "quick.bas"}, "SYNTAX|Actual:  [end of file]|\n"},
    };
    std::string expected = "  3|  0|";
    for (const auto& each : cases) {
        diagnostics.SyntaxError(each.report);
        // SyntaxError numbers its record one above the current count but leaves the count alone,
        // so the caller has to raise it. Without this step the next record would be number 1
        // again.
        diagnostics.SetErrorCount(diagnostics.ErrorCount() + 1);
        expected += fmt::format("\n\n{}|C:\\work\\prog.kv|12|{}", diagnostics.ErrorCount(), each.record);
    }
    diagnostics.Close();
    EXPECT_EQ(ErrorFile(), expected);
}

TEST_F(DiagnosticsTest, AQuickRunWritesItsRecordsAndThenItsCountsInFront) {
    CStdioMemFile errors;
    diagnostics.UseErrorMemoryFile(errors);
    diagnostics.ProcessingErrorAtLine("Array A has too many dimensions");
    // In a quick run the last member of the report names the file of a syntax record, here
    // quick.kv. The processing error above is filed under quick.bas, not under the fixture's
    // display name.
    diagnostics.SyntaxError({"')'", std::nullopt, "", "quick.kv"});
    // The processing error counted itself as 1; the syntax error needs this call to bring the
    // total to 2.
    diagnostics.SetErrorCount(2);
    diagnostics.Close();
    EXPECT_EQ(ReadFromStart(errors),
              "2|0|\n\n1|quick.bas|12|PROC|Array A has too many dimensions|\n\n\n2|quick.kv|12|SYNTAX|Actual:  ')'|\n");

    // The same object serves a second run, whose header shows that the two errors of the first are
    // not carried over.
    CStdioMemFile none;
    diagnostics.UseErrorMemoryFile(none);
    diagnostics.Close();
    EXPECT_EQ(ReadFromStart(none), "0|0|\n");
}

TEST_F(DiagnosticsTest, SummaryStopsCodeFromTheSixtyFourthError) {
    CStdioMemFile errors;
    diagnostics.UseErrorMemoryFile(errors);
    // Stops at 63 errors, one below the limit.
    for (int i = 0; i < Diagnostics::kErrorLimit - 1; ++i) {
        diagnostics.ProcessingErrorAtLine("x");
    }
    // With false, 63 errors still give 0; with true, their number is returned. The 64th error
    // makes the call with false return the count as well.
    EXPECT_EQ(diagnostics.SummarizeErrors(false), 0);
    EXPECT_EQ(diagnostics.SummarizeErrors(true), 63);
    diagnostics.ProcessingErrorAtLine("x");
    EXPECT_EQ(diagnostics.SummarizeErrors(false), 64);
}

TEST_F(DiagnosticsTest, ConsoleTextsNameTheFileOnceAndTheCounts) {
    diagnostics.SetQuiet(false);
    // The console shows the current name, the .bas file, whereas records in the error file show
    // the display name, the .kv file.
    diagnostics.Place().currentName = "C:\\work\\prog.bas";
    // The first report uses the announcement up, so "In File:" stands before error 1 and not
    // before error 2.
    diagnostics.AnnounceFileAtNextReport();
    ::testing::internal::CaptureStdout();
    diagnostics.ProcessingErrorAtLine("first");
    diagnostics.SyntaxError({"'+'", "')'", "Not Closed", "quick.bas"});
    diagnostics.SetErrorCount(2);
    diagnostics.SummarizeErrors(true);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nIn File:\t     C:\\work\\prog.bas"
              "\n\n\t[error 1]  on or before line 12: processing error\n\tfirst\n"
              "\n\t[error 2]  on line 12: syntax error\n\tActual:\t     '+'\n\tExpecting:\t')' : Not Closed\n"
              "\n\n2 Errors found by the parser\n0 Warnings found by the parser\n\n\n");
}

TEST_F(DiagnosticsTest, AnErrorFileThatCannotBeCreatedIsSaidOnTheConsole) {
    ::testing::internal::CaptureStdout();
    // The folder "missing" does not exist, so the file cannot be created. The message reaches the
    // console even though the fixture has set quiet.
    EXPECT_FALSE(diagnostics.OpenErrorFile(folder.PathOf("missing/progComp.err")));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("Unable to create ErrorOutputFile "));
    // With no file open, reporting and closing must still go through, and must not create the file
    // later.
    diagnostics.ProcessingErrorAtLine("goes nowhere");
    diagnostics.Close();
    EXPECT_FALSE(folder.Has("missing/progComp.err"));
}

}  // namespace
}  // namespace Vantorel::Kavelcode
