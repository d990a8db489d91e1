/*
 * Splits program text into tokens with one upper-cased character of lookahead. Next chooses a
 * scanner by that character, and each scanner leaves the lookahead on the first character after
 * its token. String literals are read byte by byte without upper-casing until the closing quote.
 * Some keywords change how the following text is read: REM starts a comment, INCLUDE and LIB make
 * the next literal raw, and PROGRAM after END turns comment skipping on. These states carry over
 * between calls of Next.
 */
#include "Kavelcode/compiler/MainLexer.h"

#include <fmt/printf.h>

#include <cmath>
#include <utility>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Kavelcode/frontend/MainKeywordTable.h"
#include "Platform/Ascii.h"

namespace Vantorel::Kavelcode {
namespace {

/// The longest text that a name or a string literal may reach.
constexpr size_t kLineLimit = 511;

// The keywords that change the state of the lexer; ScanName compares each name's token with them.
constexpr int32_t kEnd = MainKeywordToken("END");
constexpr int32_t kProgram = MainKeywordToken("PROGRAM");
constexpr int32_t kInclude = MainKeywordToken("INCLUDE");
constexpr int32_t kLib = MainKeywordToken("LIB");
constexpr int32_t kRem = MainKeywordToken("REM");

// The range from tab to carriage return includes the line feed, so callers that count lines must
// test for it themselves. NUL and the end value -1 are not white space.
bool IsSpace(int32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The range is tested before the cast, because the lookahead can be -1 or a byte up to 255, which
// would change its value as a char.
bool IsLetter(int32_t c) {
    return c >= 0 && c < 128 && Vantorel::IsLetter(static_cast<char>(c));
}

bool IsDigit(int32_t c) {
    return c >= '0' && c <= '9';
}

bool IsOctalDigit(int32_t c) {
    return c >= 0 && c < 128 && Vantorel::IsOctalDigit(static_cast<char>(c));
}

bool IsHexDigit(int32_t c) {
    return c >= 0 && c < 128 && Vantorel::IsHexDigit(static_cast<char>(c));
}

/// "<<", ">>", ">=", "<=" and "<>" are tokens of their own; otherwise the first character stands alone.
int32_t TwoCharacterOperator(int32_t first, int32_t second) {
    if (first == '<' && second == '<') {
        return MainKeywordToken("BSL");
    }
    if (first == '>' && second == '>') {
        return MainKeywordToken("BSR");
    }
    // Next passes only '<' or '>' as `first`, so what is not '>' here is '<'.
    if (second == '=') {
        return first == '>' ? MainKeywordToken("GE") : MainKeywordToken("LE");
    }
    if (first == '<' && second == '>') {
        return MainKeywordToken("NE");
    }
    return first;
}

}  // namespace

// Reads nothing yet. The lookahead starts as a newline, so the first call of Next counts one line
// before it reaches the first byte of the text.
MainLexer::MainLexer(std::string_view source, Diagnostics& diagnostics) : source_(source), diagnostics_(diagnostics) {}

// The unsigned cast keeps bytes above 127 positive, so none of them can be taken for the end value
// -1. At the end it can be called again and gives -1 each time.
int32_t MainLexer::ReadUpper() {
    if (position_ == source_.size()) {
        return -1;
    }
    return static_cast<unsigned char>(ToUpper(source_[position_++]));
}

// Works on the same position as ReadUpper but leaves the lookahead alone. Only this method takes
// put-back bytes, so they must be used up before Advance runs again.
int32_t MainLexer::ReadRaw() {
    if (!pushedBack_.empty()) {
        const char c = pushedBack_.front();
        pushedBack_.erase(0, 1);
        return static_cast<signed char>(c);
    }
    if (position_ == source_.size()) {
        return -1;
    }
    return static_cast<signed char>(source_[position_++]);
}

// Looks past the current lookahead without consuming anything. Further NUL bytes count as blank,
// so a tail of NULs and white space is still the end of the text.
bool MainLexer::OnlyBlankAfter() const {
    for (size_t i = position_; i < source_.size(); ++i) {
        if (source_[i] != '\0' && !IsSpace(static_cast<unsigned char>(source_[i]))) {
            return false;
        }
    }
    return true;
}

void MainLexer::LineTooLong() {
    diagnostics_.Unrecoverable(fmt::sprintf("Parsed a line that exceeds the maximum of %d characters", kLineLimit));
}

// Loops until there is a token to deliver; comments that are being skipped go round the loop
// again. On entry the lookahead is the first character not yet consumed, and it must be so again
// on return.
int32_t MainLexer::Next(SemanticValue& value) {
    // Only the literal that directly follows INCLUDE or LIB takes backslashes as they stand.
    const bool raw = std::exchange(rawNext_, false);
    while (true) {
        int32_t token = 0;
        if (lookahead_ < 0) {
            return 0;
        }
        // The introducer was scanned in an earlier call or round, and the rest of its line is
        // consumed here. The newline is counted here too, since the Advance after it hides it from
        // the white space loop below.
        if (inComment_) {
            while (lookahead_ >= 0 && lookahead_ != '\n') {
                Advance();
            }
            if (lookahead_ == '\n') {
                ++diagnostics_.Place().line;
            }
            Advance();
            inComment_ = false;
            if (skipComments_) {
                continue;
            }
            return MainToken::kRemark;
        }
        while (IsSpace(lookahead_)) {
            if (lookahead_ == '\n') {
                ++diagnostics_.Place().line;
            }
            Advance();
        }
        if (lookahead_ < 0) {
            return 0;
        }
        if (lookahead_ == '"') {
            token = ScanString(value, raw);
        } else if (IsDigit(lookahead_) || lookahead_ == '.') {
            token = ScanNumber(value);
        } else if (lookahead_ == '&') {
            Advance();
            // Upper-casing makes "&h" work as well. Without an H, digits are read in base 8, so
            // "&17" gives 1 * 8 + 7 = 15; an '&' before anything else is a token of its own.
            if (lookahead_ == 'H') {
                uint64_t integer = 0;
                ScanHexDigits(integer);
                value.integer = static_cast<int64_t>(integer);
                token = MainToken::kHex;
            } else if (IsDigit(lookahead_)) {
                uint64_t integer = static_cast<uint64_t>(lookahead_ - '0');
                for (Advance(); IsDigit(lookahead_); Advance()) {
                    integer = integer * 8 + static_cast<uint64_t>(lookahead_ - '0');
                }
                value.integer = static_cast<int64_t>(integer);
                token = MainToken::kOctal;
            } else {
                token = '&';
            }
        } else if (lookahead_ == '<' || lookahead_ == '>') {
            const int32_t first = lookahead_;
            Advance();
            token = TwoCharacterOperator(first, lookahead_);
            // The second character is consumed only if it became part of the operator; in "<5" the
            // 5 stays as the lookahead.
            if (token != first) {
                Advance();
            }
        } else if (IsLetter(lookahead_) || lookahead_ == '_') {
            bool atOnce = false;
            token = ScanName(value, atOnce);
            // Returns before the skipping test below, which would switch comment skipping off
            // again.
            if (atOnce) {
                return token;
            }
        } else if (lookahead_ == 0 && !OnlyBlankAfter()) {
            // A NUL byte inside the text is no end of it.
            Advance();
            token = kNulToken;
        } else {
            // Any other character is its own token. A NUL with nothing but blanks after it also
            // comes here and gives 0, the end of the text.
            token = lookahead_;
            if (token == '\'') {
                inComment_ = true;
            }
            Advance();
        }
        if (!skipComments_) {
            return token;
        }
        // The first token that is not a comment ends the skipping and is delivered; a comment
        // introducer is dropped and the loop goes on with its line.
        if (!inComment_) {
            skipComments_ = false;
            return token;
        }
    }
}

// Expects the lookahead on the opening quote, so that ReadRaw starts with the first byte of the
// literal. With `raw` a backslash is an ordinary character.
int32_t MainLexer::ScanString(SemanticValue& value, bool raw) {
    std::string text;
    while (true) {
        int32_t c = ReadRaw();
        if (c == '"') {
            break;
        }
        if (c == '\\' && !raw) {
            c = Escape(ReadRaw());
        }
        text += static_cast<char>(c);
        // An escape counts as one character. The literal is refused on reaching the limit, so 510
        // characters is the longest that passes. This also stops the loop when the closing quote
        // is missing, since ReadRaw then gives -1 without end.
        if (text.size() == kLineLimit) {
            LineTooLong();
        }
    }
    Advance();
    // The value ends at the first NUL, also one made by an escape: "AB\x00CD" gives "AB".
    value.text = text.substr(0, text.find('\0'));
    return MainToken::kString;
}

// Takes the character after the backslash and returns the byte it stands for, reading more digits
// as needed. SimpleEscape is asked first, then come 'x' with one or two hex digits and one to
// three octal digits.
char MainLexer::Escape(int32_t c) {
    if (c >= 0 && c <= 0xFF) {
        if (const std::optional<char> simple = SimpleEscape(static_cast<char>(c))) {
            return *simple;
        }
    }
    switch (c) {
    case 'x': {
        const int32_t first = ReadRaw();
        if (!IsHexDigit(first)) {
            diagnostics_.Unrecoverable("Encountered an illegal hexadecimal escape sequence in string");
        }
        unsigned byte = HexDigitValue(static_cast<char>(first));
        const int32_t second = ReadRaw();
        if (IsHexDigit(second)) {
            byte = byte * 16 + HexDigitValue(static_cast<char>(second));
        } else {
            // The character after a single hex digit belongs to the literal and may be its closing
            // quote, so it goes back for the next ReadRaw: "\x4G" gives the byte 4 and then G.
            pushedBack_.insert(pushedBack_.begin(), static_cast<char>(second));
        }
        return static_cast<char>(byte);
    }
    default:
        break;
    }
    if (!IsOctalDigit(c)) {
        diagnostics_.Unrecoverable("Encountered an illegal escape sequence in string");
    }
    unsigned byte = static_cast<unsigned>(c - '0');
    for (int digits = 1; digits < 3; ++digits) {
        const int32_t next = ReadRaw();
        if (!IsOctalDigit(next)) {
            pushedBack_.insert(pushedBack_.begin(), static_cast<char>(next));
            break;
        }
        byte = byte * 8 + static_cast<unsigned>(next - '0');
    }
    // Three octal digits can reach 511: "\101" gives 65, while "\400" gives 256 and is refused.
    if (byte > 255) {
        diagnostics_.Unrecoverable("Encountered an octal escape sequence with value greater then 255");
    }
    return static_cast<char>(byte);
}

// Starts on the H or X, which the first Advance skips, so a prefix without digits leaves `integer`
// unchanged. "&HFF" gives 15 * 16 + 15 = 255.
void MainLexer::ScanHexDigits(uint64_t& integer) {
    // Every letter counts, by its place in the alphabet, as the controller's own compiler always did.
    for (Advance(); IsLetter(lookahead_) || IsDigit(lookahead_); Advance()) {
        const auto digit = IsDigit(lookahead_) ? lookahead_ - '0' : lookahead_ - 'A' + 10;
        integer = integer * 16 + static_cast<uint64_t>(digit);
    }
}

// Returns the kind of number and sets value.integer for whole and hex numbers or value.real for
// the others. A '.' without a digit after it is returned as a plain character.
int32_t MainLexer::ScanNumber(SemanticValue& value) {
    int32_t token = MainToken::kInteger;
    uint64_t integer = 0;
    // Kept beside `integer` because only a later '.' or E shows that the number is a real, and by
    // then a long whole part may have overflowed the integer.
    std::string wholeDigits;
    double real = 0;
    if (lookahead_ == '.') {
        Advance();
        if (!IsDigit(lookahead_)) {
            return '.';
        }
        token = MainToken::kFixed;
    } else {
        if (lookahead_ == '0') {
            Advance();
            if (lookahead_ == 'X') {
                ScanHexDigits(integer);
                value.integer = static_cast<int64_t>(integer);
                return MainToken::kHex;
            }
            wholeDigits = "0";
        }
        for (; IsDigit(lookahead_); Advance()) {
            integer = integer * 10 + static_cast<uint64_t>(lookahead_ - '0');
            wholeDigits += static_cast<char>(lookahead_);
        }
        if (lookahead_ == '.') {
            token = MainToken::kFixed;
            Advance();
        }
    }
    if (token == MainToken::kFixed || lookahead_ == 'E') {
        // A real's whole part keeps its value, however many digits it has.
        real = wholeDigits.empty() ? 0 : LeadingReal(wholeDigits).value_or(HUGE_VAL);
    }
    if (token == MainToken::kFixed) {
        // Each digit is worth a tenth of the one before it: 12.25 is 12 + 2 / 10 + 5 / 100.
        double scale = 10;
        for (; IsDigit(lookahead_); Advance()) {
            real += (lookahead_ - '0') / scale;
            scale *= 10;
        }
    }
    if (lookahead_ == 'E') {
        token = MainToken::kFloat;
        Advance();
        if (lookahead_ == '+') {
            Advance();
        }
        int sign = 1;
        if (lookahead_ == '-') {
            sign = -1;
            Advance();
        }
        int64_t exponent = 0;
        for (; IsDigit(lookahead_); Advance()) {
            // The cap keeps a long run of digits from overflowing the exponent.
            exponent = std::min<int64_t>(exponent * 10 + (lookahead_ - '0'), 100000);
        }
        real *= std::pow(10.0, static_cast<double>(sign * exponent));
    }
    if (token == MainToken::kInteger) {
        value.integer = static_cast<int64_t>(integer);
    } else {
        value.real = real;
    }
    return token;
}

// Reads a name or keyword, already upper-cased by the lookahead, and always leaves its text in the
// value. A name may have 511 characters; the next one is refused.
int32_t MainLexer::ScanName(SemanticValue& value, bool& atOnce) {
    std::string name;
    while (IsLetter(lookahead_) || IsDigit(lookahead_) || lookahead_ == '_') {
        if (name.size() == kLineLimit) {
            LineTooLong();
        }
        name += static_cast<char>(lookahead_);
        Advance();
    }
    const int32_t token = LookupMainKeyword(name);
    value.text = std::move(name);
    // Skipping starts after END PROGRAM. PROGRAM is no comment itself, so it has to be delivered
    // at once for the flag to survive this call.
    if (token == kProgram && previousToken_ == kEnd) {
        skipComments_ = true;
        atOnce = true;
        return token;
    }
    if (token == kInclude || token == kLib) {
        // Next takes and clears this flag on its following call, so it affects the very next token
        // and no later one.
        rawNext_ = true;
        atOnce = true;
        return token;
    }
    // Set by names only; numbers, strings and operators leave it as it is.
    previousToken_ = token;
    if (token == kRem) {
        inComment_ = true;
    }
    return token;
}

}  // namespace Vantorel::Kavelcode
