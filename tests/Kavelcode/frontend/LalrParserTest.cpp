/*
 * Runs LalrParser on a small grammar and checks its result, its actions, its error reports and its
 * trace. Tokens turns a text into a token list, TestContext feeds that list to the parser and
 * collects what comes back, and Parse bundles one run into a Parsed. In that grammar a PRINT
 * statement ends with ';', which is also where the parser picks up again after an error. The stack
 * overflow test sets up its own parser, because it needs the Diagnostics after the throw.
 */
#include "Kavelcode/frontend/LalrParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Kavelcode/frontend/CompileAbort.h"
#include "TestGrammarContext.h"

namespace Vantorel::Kavelcode::Testing {

const ParserTables& TestContext::Tables() const {
    return TestTables();
}

int32_t TestContext::NextToken(SemanticValue& value) {
    if (next_ == tokens_.size()) {
        // The end of the list is given as -1; in a trace it appears as "end", the name of token 0.
        return -1;
    }
    value = tokens_[next_].value;
    return tokens_[next_++].number;
}

void TestContext::Act(LalrParser& parser, int rule, SemanticValue& result, SemanticValue* top) {
    // The actions come as a free function, which gets the context so that they can call Printed on
    // it.
    TestAct(*this, parser, rule, result, top);
}

std::string TestContext::TokenName(int32_t token) const {
    switch (token) {
    case 0:
        return "end";
    case 256:
        return "[error]";
    case 261:
        return "Number";
    case 331:
        return "PRINT";
    default:
        // A one-character token has its character code as its number, so 40 is named "(".
        return std::string(1, static_cast<char>(token));
    }
}

void TestContext::ReportSyntaxError(int32_t actual, std::optional<int32_t> expected) {
    errors.push_back(TokenName(actual) + " for " + (expected ? TokenName(*expected) : "nothing"));
}

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

/// Tokens of the test grammar, written as text: "P" PRINT, "S" STOP, a digit a Number, other characters themselves.
std::vector<TestContext::Token> Tokens(std::string_view text) {
    std::vector<TestContext::Token> tokens;
    for (char c : text) {
        if (c == ' ') {
            continue;
        }
        if (c >= '0' && c <= '9') {
            // The members are integer, real and text in that order; the digit's value goes into
            // the first, so '4' gives 4.
            tokens.push_back({261, {c - '0', 0, ""}});
        } else if (c == 'P') {
            tokens.push_back({331, {0, 0, "PRINT"}});
        } else if (c == 'S') {
            tokens.push_back({474, {}});
        } else {
            tokens.push_back({c, {}});
        }
    }
    return tokens;
}

// What is left of a run once the parser and its Diagnostics are gone.
struct Parsed {
    LalrParser::Result result;
    TestContext context;
    int32_t errorCount;
    std::string trace;
};

Parsed Parse(std::string_view text) {
    Parsed run{LalrParser::Result::Abandoned, TestContext(Tokens(text)), 0, ""};
    Diagnostics diagnostics;
    diagnostics.SetQuiet(true);
    // A count left from before, which the parser must not add to: a clean parse ends with 0, not
    // 7.
    diagnostics.SetErrorCount(7);
    // The parser works on the context and the trace inside the result, so both are filled in when
    // it is returned.
    LalrParser parser(run.context, diagnostics, &run.trace);
    run.result = parser.Parse();
    run.errorCount = diagnostics.ErrorCount();
    return run;
}

TEST(LalrParser, RunsEachActionWithItsSymbolsAndTheSymbolBelow) {
    // The sum is 1 + (2 + 3) = 6. The "after PRINT" is the text of the symbol below the expression
    // on the stack, which an action can reach too.
    const Parsed run = Parse("P 1 + (2 + 3) ; P (((4))) ;");
    EXPECT_EQ(run.result, LalrParser::Result::Accepted);
    EXPECT_THAT(run.context.printed, ElementsAre("6 after PRINT", "4 after PRINT"));
    EXPECT_EQ(run.errorCount, 0);
    EXPECT_THAT(run.trace, StartsWith("state 0\nshift on [PRINT] to state "));
    EXPECT_THAT(run.trace, HasSubstr("reduce w/ rule "));
    EXPECT_THAT(run.trace, EndsWith("accept\n"));
}

TEST(LalrParser, ReportsAnErrorOnceAndResumesAtTheNextStatement) {
    // The state after PRINT takes '(' (40) and a Number (261); the lower number is reported. The second fault comes
    // before three tokens have been shifted, and goes unreported.
    const Parsed run = Parse("P + ; P ; P 5 ; P 6 ;");
    EXPECT_EQ(run.result, LalrParser::Result::Accepted);
    EXPECT_THAT(run.context.errors, ElementsAre("+ for ("));
    EXPECT_THAT(run.context.printed, ElementsAre("5 after PRINT", "6 after PRINT"));
    EXPECT_EQ(run.errorCount, 1);
    EXPECT_THAT(run.trace, HasSubstr("error: discard [+]\n"));
    EXPECT_THAT(run.trace, HasSubstr("shift on [error] to state "));
}

TEST(LalrParser, ReportsAgainOnceThreeTokensHaveBeenShifted) {
    // Here ';', P and 1 are shifted after the first fault, which makes three, so the fault in the
    // third statement is reported and counted.
    const Parsed run = Parse("P + ; P 1 ; P ; P 2 ;");
    EXPECT_THAT(run.context.errors, ElementsAre("+ for (", "; for ("));
    EXPECT_THAT(run.context.printed, ElementsAre("1 after PRINT", "2 after PRINT"));
    EXPECT_EQ(run.errorCount, 2);
}

TEST(LalrParser, DiscardsAnyNumberOfStrayTokensInPlace) {
    // Discarding pushes nothing, so no run of stray tokens fills the stack.
    const Parsed run = Parse("P ;" + std::string(300, ')') + "P 3 ;");
    EXPECT_EQ(run.result, LalrParser::Result::Accepted);
    EXPECT_THAT(run.context.errors, ElementsAre("; for ("));
    EXPECT_THAT(run.context.printed, ElementsAre("3 after PRINT"));
}

TEST(LalrParser, AbandonsAtTheEndOfInputWhileRecovering) {
    // The input runs out before a ';' on which to resume. The end cannot be discarded like other
    // tokens, so the parse gives up.
    const Parsed run = Parse("P 1 ; P +");
    EXPECT_EQ(run.result, LalrParser::Result::Abandoned);
    EXPECT_THAT(run.context.errors, ElementsAre("+ for ("));
    EXPECT_THAT(run.trace, EndsWith("error: discard [end]\nabort\n"));
}

TEST(LalrParser, AnActionMayEndTheParse) {
    // The action for S stops the parse without a syntax error: the result is Abandoned, no error
    // is listed, and the 2 is never printed.
    const Parsed run = Parse("P 1 ; S P 2 ;");
    EXPECT_EQ(run.result, LalrParser::Result::Abandoned);
    EXPECT_THAT(run.context.printed, ElementsAre("1 after PRINT"));
    EXPECT_THAT(run.context.errors, IsEmpty());
}

TEST(LalrParser, EndsTheRunWhenTheStackWouldHoldMoreThanAHundredStates) {
    // Each '(' stays on the stack until its ')' comes, so 120 of them exceed the limit before the
    // Number is reached.
    TestContext context(Tokens("P " + std::string(120, '(') + "1"));
    Diagnostics diagnostics;
    diagnostics.SetQuiet(true);
    CStdioMemFile errors;
    diagnostics.UseErrorMemoryFile(errors);
    LalrParser parser(context, diagnostics);
    EXPECT_THROW(parser.Parse(), CompileAbort);
    // The overflow is recorded through Diagnostics as unrecoverable, and not through the context's
    // ReportSyntaxError.
    EXPECT_THAT(ReadFromStart(errors), EndsWith("|UNREC|pcyacc stack overflow|\n"));

    // Ninety-five levels fit.
    EXPECT_EQ(Parse("P " + std::string(95, '(') + "1" + std::string(95, ')') + ";").result,
              LalrParser::Result::Accepted);
}

}  // namespace
}  // namespace Vantorel::Kavelcode::Testing
