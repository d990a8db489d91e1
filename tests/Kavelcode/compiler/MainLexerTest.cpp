/*
 * Runs MainLexer over short texts and compares the whole token stream, flattened into one string,
 * with a literal. Scan calls Next until it returns 0 and picks the field of the SemanticValue to
 * show by the token's number. The line count and the error records belong to the Diagnostics
 * handed to the lexer, so a test that looks at them creates its own and reads it after the scan.
 * The other tests use the overload with a quiet one that is thrown away.
 */
#include "Kavelcode/compiler/MainLexer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Kavelcode/frontend/CompileAbort.h"
#include "Kavelcode/frontend/MainKeywordTable.h"

namespace Vantorel::Kavelcode {
namespace {

/// The tokens of a text, each with what it carries, as "token:value" separated by blanks.
std::string Scan(std::string_view text, Diagnostics& diagnostics) {
    MainLexer lexer(text, diagnostics);
    std::string tokens;
    while (true) {
        // A new value each round, so the text of an earlier token cannot show beside one that
        // carries none: the >= of "a >= b" prints as a bare 306.
        SemanticValue value;
        const int32_t token = lexer.Next(value);
        if (token == 0) {
            return tokens;
        }
        std::string shown = std::to_string(token);
        // These three kinds share the integer field: &HFF prints as 259:255, and &17 as 262:15,
        // which is 1 * 8 + 7.
        if (token == MainToken::kInteger || token == MainToken::kHex || token == MainToken::kOctal) {
            shown += fmt::format(":{}", value.integer);
        } else if (token == MainToken::kFixed || token == MainToken::kFloat) {
            shown += fmt::format(":{}", value.real);
        } else if (!value.text.empty()) {
            shown += ":" + value.text;
        }
        tokens += (tokens.empty() ? "" : " ") + shown;
    }
}

std::string Scan(std::string_view text) {
    Diagnostics diagnostics;
    diagnostics.SetQuiet(true);
    return Scan(text, diagnostics);
}

TEST(MainLexer, TokensAndTheirValues) {
    // An exponent makes a real a 258, while a point alone makes it a 257, so 1E2 and 5. differ in
    // kind. The escapes \x41 and \101 both give 65, the letter A.
    const struct {
        std::string_view text;
        std::string_view tokens;
    } cases[] = {
        {"a >= b", "260:A 306 260:B"},
        {"a GE b <> c << 2 <= >> < >", "260:A 306:GE 260:B 321 260:C 275 261:2 317 276 60 62"},
        {"1.5E-3 1.5e3 .5 5. 1E2", "258:0.0015 258:1500 257:0.5 257:5 258:100"},
        {"&HFF 0XFF 0xff &17 &19 &X", "259:255 259:255 259:255 262:15 262:17 38 260:X"},
        {"0XG 10 007", "259:16 261:10 261:7"},
        {"print PRINT PrintX", "331:PRINT 331:PRINT 260:PRINTX"},
        {"\"Keeps Case\"", "264:Keeps Case"},
        {"\"\\x41\\101\\n\\x4g\"", "264:AA\n\x04g"},
        {"\"ab\\000cd\"", "264:ab"},
        {"REMARKTKN STRINGTKN EOF", "263:REMARKTKN 264:STRINGTKN 296:EOF"},
        {"x . y", "260:X 46 260:Y"},
        // The whole part of a real keeps its value, however long.
        {"123456789012345678901234567890.0", "257:1.2345678901234568e+29"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Scan(each.text), each.tokens) << each.text;
    }
}

TEST(MainLexer, CommentsAreStatementsUnlessTheyLead) {
    // A comment in statement position is its introducer and a remark; leading comments give nothing.
    EXPECT_EQ(Scan("' first\nREM second\nX ' third\nREM\n"), "260:X 39 263 268:REM 263");
    // After END PROGRAM a comment counts as leading again: neither 39 nor 263 comes between
    // PROGRAM and FUNCTION.
    EXPECT_EQ(Scan("END PROGRAM ' after the program\nFUNCTION"), "294:END 332:PROGRAM 305:FUNCTION");
}

TEST(MainLexer, OnlyTheLiteralRightAfterIncludeOrLibIsRaw) {
    // The path holds a backslash followed by n, which must reach the value as two characters and
    // not as a line feed.
    EXPECT_EQ(Scan("INCLUDE \"C:\\dir\\new.basi\""), "312:INCLUDE 264:C:\\dir\\new.basi");
    EXPECT_EQ(Scan("LIB \"a\\tb\""), "319:LIB 264:a\\tb");
    // FUNCTION stands between LIB and the literal and ends the raw reading, so \t becomes a real
    // tab here.
    EXPECT_EQ(Scan("LIB FUNCTION \"a\\tb\""), "319:LIB 305:FUNCTION 264:a\tb");
}

TEST(MainLexer, ANulByteBeforeMoreTextIsNoEndOfIt) {
    // The explicit length is needed, as a view made from the bare literal would stop at the zero
    // byte.
    EXPECT_EQ(Scan(std::string_view("X\0Y", 3)), fmt::format("260:X {} 260:Y", kNulToken));
    // Zero bytes followed by nothing but blanks and line feeds do end the text, so no kNulToken
    // appears.
    EXPECT_EQ(Scan(std::string_view("X\0\0 \n", 5)), "260:X");
}

TEST(MainLexer, CountsLines) {
    Diagnostics diagnostics;
    diagnostics.SetQuiet(true);
    // The text is read as if a line feed came before it, so that its first line counts as 1.
    Scan("A\n' x\n\nB \"C\"\n", diagnostics);
    // Four line feeds in the text and the one counted up front make 5.
    EXPECT_EQ(diagnostics.Place().line, 5);
}

TEST(MainLexer, MalformedLiteralsEndTheRun) {
    // The values sit just past each limit: \400 is 256 in octal, one above the largest byte. A
    // literal that is never closed gets the same message as one that is too long.
    const struct {
        std::string text;
        std::string_view message;
    } cases[] = {
        {"\"\\q\"", "Encountered an illegal escape sequence in string"},
        {"\"\\xg\"", "Encountered an illegal hexadecimal escape sequence in string"},
        {"\"\\400\"", "Encountered an octal escape sequence with value greater then 255"},
        {"\"" + std::string(511, 'a') + "\"", "Parsed a line that exceeds the maximum of 511 characters"},
        {"\"open", "Parsed a line that exceeds the maximum of 511 characters"},
        {std::string(512, 'N'), "Parsed a line that exceeds the maximum of 511 characters"},
    };
    for (const auto& each : cases) {
        Diagnostics diagnostics;
        diagnostics.SetQuiet(true);
        CStdioMemFile errors;
        // The record must outlive the exception, so it goes to a memory file that is read once the
        // throw has been caught.
        diagnostics.UseErrorMemoryFile(errors);
        EXPECT_THROW(Scan(each.text, diagnostics), CompileAbort) << each.text;
        EXPECT_NE(ReadFromStart(errors).find(fmt::format("|UNREC|{}|", each.message)), std::string::npos) << each.text;
    }
    // The 4 is the length of the "264:" or "260:" in front. The longest literal has 510 characters
    // and the longest name 511; one more of either is the failing case above.
    EXPECT_EQ(Scan("\"" + std::string(510, 'a') + "\"").size(), 4 + 510);
    EXPECT_EQ(Scan(std::string(511, 'N')).size(), 4 + 511);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
