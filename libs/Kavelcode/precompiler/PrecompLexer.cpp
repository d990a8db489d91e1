/*
 * Turns the characters of one file into tokens for the parser, looking one character ahead. Next
 * repeats Scan, which picks a routine by the lookahead, until a step yields a token; blanks and
 * expanded DEFINE names yield none. Whether a word, a bracket or a line end becomes a token of its
 * own or plain stream text depends on mode members, which the routines set as they go and the
 * parser's actions change between calls. Text that must be read again, such as the tail of a word
 * or a DEFINE's value, goes back into the input together with the lookahead.
 */
#include "Kavelcode/precompiler/PrecompLexer.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Kavelcode/frontend/MainKeywordTable.h"
#include "Kavelcode/precompiler/PrecompWords.h"
#include "Platform/Ascii.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr int kLineEnd = '\n';
/// What a step of the scan gives when it found no token yet.
constexpr int32_t kRescan = -1;

// The range test comes before the cast, so neither the end marker -1 nor a byte from 128 up can
// pass for a letter.
bool IsLetterCode(int c) {
    return c >= 0 && c < 128 && IsLetter(static_cast<char>(c));
}

bool IsDigitCode(int c) {
    return c >= '0' && c <= '9';
}

bool IsWordCode(int c) {
    return IsLetterCode(c) || IsDigitCode(c) || c == '_';
}

// The line feed counts as white space here; LineEnd then tells it apart from the blanks.
bool IsWhiteSpaceCode(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsOperatorCode(int c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

bool Is(std::string_view word, std::string_view keyword) {
    return EqualsIgnoringCase(word, keyword);
}

bool IsMainKeyword(std::string_view word) {
    return LookupMainKeyword(word) != MainToken::kIdentifier;
}

int32_t Text(SemanticValue& value, std::string text, int32_t token = Token::STREAM) {
    value.text = std::move(text);
    return token;
}

}  // namespace

// Reads the first character at once, because Scan expects the lookahead to be filled. The input,
// settings and diagnostics are held by reference and must outlive the lexer.
PrecompLexer::PrecompLexer(PrecompInput& input, const LexerSettings& settings, Diagnostics& diagnostics)
    : input_(input), settings_(settings), diagnostics_(diagnostics), lookahead_(input.Read()) {}

int32_t PrecompLexer::Next(SemanticValue& value) {
    value = {};
    while (true) {
        const int32_t token = Scan(value);
        if (token != kRescan) {
            return token;
        }
    }
}

// Drops all nesting levels at once, so a status function still open at the line end does not reach
// into the next line. Word sets the two flags in the first dialect only, so only there do they
// need clearing.
void PrecompLexer::EndCommand() {
    commandDepth_ = 0;
    if (settings_.dialect == Dialect::A) {
        arcOrLinear_ = pointMotion_ = false;
    }
}

// String relies on this not returning: at the end of the input its loop has no other way out.
void PrecompLexer::LineTooLong() {
    diagnostics_.Unrecoverable(
        fmt::format("Parsed a line that exceeds the maximum of {} characters", static_cast<int>(kLineLimit)));
}

// What is put back last is read first, so the lookahead goes back before the tail. For the word X2
// followed by a blank, with tail 2, the blank is pushed, then the 2, and Advance makes 2 the
// lookahead. The end marker is no character and is not pushed; the input gives it again by itself.
void PrecompLexer::GiveBack(std::string_view tail) {
    if (lookahead_ != PrecompInput::kEnd) {
        input_.PushBack(static_cast<char>(lookahead_));
    }
    input_.PushBack(tail);
    Advance();
}

/// One step of the scan: a token, or `kRescan`.
int32_t PrecompLexer::Scan(SemanticValue& value) {
    const int c = lookahead_;
    if (c < 0) {
        return 0;
    }
    // Tested ahead of the character kinds, so that quotes, digits and words inside a comment are
    // not scanned as tokens.
    if (restOfLine_) {
        return RestOfLine(value);
    }
    if (IsWhiteSpaceCode(c)) {
        return LineEnd(value);
    }
    if (c == '"') {
        return String(value);
    }
    if (IsDigitCode(c) || c == '.') {
        return Number(value);
    }
    if (IsLetterCode(c) || c == '_') {
        return Word(value);
    }
    return Punctuation(value);
}

// Takes what follows a comment mark as one text, line feed included. The limit counts that line
// feed: at 511 characters the run ends, so 509 characters and the line feed still fit.
int32_t PrecompLexer::RestOfLine(SemanticValue& value) {
    restOfLine_ = false;
    bool atLineEnd = true;
    if (lookahead_ == kLineEnd) {
        CountLine();
        Advance();
        value.text = "\n";
    } else {
        std::string rest;
        for (int c = lookahead_;; c = input_.Read()) {
            if (c < 0) {
                atLineEnd = false;
                break;
            }
            rest.push_back(static_cast<char>(c));
            if (rest.size() >= kLineLimit) {
                LineTooLong();
            }
            if (c == kLineEnd) {
                CountLine();
                break;
            }
        }
        Advance();
        value.text = std::move(rest);
    }
    // Only a line feed that was really read ends the command; a text cut off by the end of the
    // input passes as stream text.
    if (!InCommandOrDirective() || !atLineEnd) {
        return Token::STREAM;
    }
    EndCommand();
    return Token::NEW_LINE;
}

int32_t PrecompLexer::LineEnd(SemanticValue& value) {
    const int c = lookahead_;
    Advance();
    // Blanks give no token and no text, so the parser never sees the spacing of the source.
    if (c != kLineEnd) {
        return kRescan;
    }
    CountLine();
    value.text = "\n";
    if (!InCommandOrDirective()) {
        return Token::STREAM;
    }
    // Has to follow the mode test above, which reads the depth that this clears.
    EndCommand();
    return Token::NEW_LINE;
}

// Keeps the string as written, quotes and backslashes included. The longest one that passes has
// 510 characters, counting both quotes.
int32_t PrecompLexer::String(SemanticValue& value) {
    std::string text(1, '"');
    for (int c = input_.Read(); c != '"'; c = input_.Read()) {
        // An unterminated string runs to the limit.
        if (c < 0 || text.size() + 1 >= kLineLimit) {
            LineTooLong();
        }
        text.push_back(static_cast<char>(c));
        // The character after a backslash is taken without a look at it, so an escaped quote does
        // not end the string. This adds a second character in one round, and the closing quote
        // adds another, hence the length test after the loop.
        if (c == '\\') {
            c = input_.Read();
            if (c < 0) {
                LineTooLong();
            }
            text.push_back(static_cast<char>(c));
        }
    }
    text.push_back('"');
    if (text.size() >= kLineLimit) {
        LineTooLong();
    }
    Advance();
    return Text(value, std::move(text));
}

int32_t PrecompLexer::Number(SemanticValue& value) {
    // The number as written is one text against the limit: digits, point, fraction, exponent letter and signs.
    size_t length = 0;
    const auto count = [&] {
        if (++length >= kLineLimit) {
            LineTooLong();
        }
    };
    std::string digits;
    const auto collect = [&](std::string& text) {
        while (IsDigitCode(lookahead_)) {
            text.push_back(static_cast<char>(lookahead_));
            count();
            Advance();
        }
    };
    // A leading zero is held back until the next character shows whether it opens a hexadecimal
    // number, whose digits HexNumber counts against the limit by itself.
    if (lookahead_ == '0') {
        Advance();
        if (lookahead_ == 'x' || lookahead_ == 'X') {
            return HexNumber(value);
        }
        digits = "0";
        count();
    }
    collect(digits);
    bool real = false;
    std::string fraction;
    if (lookahead_ == '.') {
        Advance();
        // One digit on either side is enough for a real: both 5. and .5 go on from here.
        if (!IsDigitCode(lookahead_) && digits.empty()) {
            // A point that no digit stands next to is punctuation.
            return directiveMode_ ? '.' : Text(value, ".");
        }
        real = true;
        count();
        collect(fraction);
    }
    std::string exponent;
    const bool hasExponent = lookahead_ == 'E' || lookahead_ == 'e';
    if (hasExponent) {
        real = true;
        count();
        Advance();
        bool negative = false;
        if (lookahead_ == '+') {
            count();
            Advance();
        }
        if (lookahead_ == '-') {
            negative = true;
            count();
            Advance();
        }
        collect(exponent);
        // A minus without digits is dropped, since the text built below would otherwise end in a
        // bare sign: 2e- becomes 2.0.
        if (negative && !exponent.empty()) {
            exponent.insert(0, "-");
        }
    }
    if (!real) {
        // Summed without a sign, so that too many digits wrap modulo 2^64, where a signed sum
        // would overflow with undefined behaviour.
        value.integer = static_cast<int64_t>(
            std::accumulate(digits.begin(), digits.end(), uint64_t{0},
                            [](uint64_t sum, char digit) { return sum * 10 + static_cast<uint64_t>(digit - '0'); }));
        return Token::INTEGER;
    }
    // Missing parts are filled with 0 to give a complete real: .5e3 becomes 0.5e3, and 7. becomes
    // 7.0.
    std::string text = (digits.empty() ? "0" : digits) + "." + (fraction.empty() ? "0" : fraction);
    if (!exponent.empty()) {
        text += "e" + exponent;
    }
    // Where the conversion yields no value, a negative exponent gives 0 and any other number
    // HUGE_VAL.
    value.real = LeadingReal(text).value_or(exponent.starts_with('-') ? 0.0 : HUGE_VAL);
    // The exponent letter alone decides the token, so 2e is a FLOAT_VALUE even without exponent
    // digits.
    return hasExponent ? Token::FLOAT_VALUE : Token::FIXED_VALUE;
}

int32_t PrecompLexer::HexNumber(SemanticValue& value) {
    uint64_t number = 0;
    size_t length = 0;
    // The lookahead is still on the x or H of the prefix, which the first Advance skips. With no
    // digits after it the number is 0.
    for (Advance(); IsLetterCode(lookahead_) || IsDigitCode(lookahead_); Advance()) {
        if (++length >= kLineLimit) {
            LineTooLong();
        }
        // 55 is the code of A less 10, so A gives 10 and F gives 15; 1F thus becomes 1 * 16 + 15 =
        // 31.
        const int digit = IsDigitCode(lookahead_) ? lookahead_ - '0' : ToUpper(static_cast<char>(lookahead_)) - 55;
        number = number * 16 + static_cast<uint64_t>(digit);
    }
    value.integer = static_cast<int64_t>(number);
    return Token::HEX;
}

int32_t PrecompLexer::Punctuation(SemanticValue& value) {
    const int c = lookahead_;
    Advance();
    // Reads the second character of a pair when it is `second`.
    const auto pair = [&](int second) {
        if (lookahead_ != second) {
            return false;
        }
        Advance();
        return true;
    };
    switch (c) {
    case '&':
        // Comes before the test for a second &, because &H opens a hexadecimal number.
        if (lookahead_ == 'H' || lookahead_ == 'h') {
            return HexNumber(value);
        }
        // The words bring their own blanks, since those of the source are dropped in LineEnd.
        return pair('&') ? Text(value, " AND ") : Text(value, " BAND ", Token::BAND);
    case '<':
        if (pair('>')) {
            return Text(value, "<>");
        }
        if (pair('=')) {
            return Text(value, "<=");
        }
        return pair('<') ? Text(value, "<<", Token::BSL) : Text(value, "<");
    case '>':
        if (pair('=')) {
            return Text(value, ">=");
        }
        return pair('>') ? Text(value, ">>", Token::BSR) : Text(value, ">");
    case '=':
        // The result does not matter: a second = is swallowed, and both spellings come out as a
        // single one.
        pair('=');
        return Text(value, "=");
    case '~':
        return Text(value, "BNOT ", Token::BNOT);
    case '|':
        return pair('|') ? Text(value, " OR ") : Text(value, " BOR ", Token::BOR);
    case '!':
        return pair('=') ? Text(value, "<>") : Text(value, "NOT ");
    case '\'':
    case ';':
        // The mark is a token by itself, always written as an apostrophe; the next call gives the
        // comment's text through RestOfLine.
        restOfLine_ = true;
        return Text(value, "'", InCommandOrDirective() ? Token::REM : Token::STREAM);
    default:
        break;
    }
    value.text = std::string(1, static_cast<char>(c));
    if (IsOperatorCode(c)) {
        return c;
    }
    // Brackets and commas are tokens of their own in directives only; elsewhere, commands
    // included, they pass as stream text.
    if ((c == '(' || c == ')' || c == ',') && directiveMode_) {
        return c;
    }
    if (c == '@' && commandDepth_ > 0) {
        return c;
    }
    return Token::STREAM;
}

// The first match wins, so the order of the tests sets the precedence: words known everywhere,
// then those of the current mode, then command words. A DEFINE comes last and cannot take over a
// word that was matched earlier.
int32_t PrecompLexer::Word(SemanticValue& value) {
    std::string word;
    while (IsWordCode(lookahead_)) {
        word.push_back(static_cast<char>(lookahead_));
        // A word of exactly 511 characters passes; the 512th ends the run.
        if (word.size() > kLineLimit) {
            LineTooLong();
        }
        Advance();
    }
    value.text = word;
    if (Is(word, "INCLUDE")) {
        return Token::INCLUDE;
    }
    if (Is(word, "DEFINE")) {
        return Token::DEFINE;
    }
    if (Is(word, "REM")) {
        restOfLine_ = true;
        return InCommandOrDirective() ? Token::REM : Token::STREAM;
    }
    if (Is(word, "HEADER")) {
        // The first HEADER sets the flag and the next one clears it. In between, words in
        // directive mode that match nothing earlier are identifiers.
        header_ = !header_;
        return Token::HEADER;
    }
    if (Is(word, "DECLARATIONS")) {
        return Token::DECLARATIONS;
    }
    if (Is(word, "END")) {
        if (directiveMode_) {
            return Token::END;
        }
        if (!declarationsOpen_) {
            return Token::STREAM;
        }
        return EndOfDeclarations();
    }
    static constexpr struct {
        std::string_view word;
        int32_t token;
    } kOperatorWords[] = {
        {"BNOT", Token::BNOT},     {"BAND", Token::BAND},         {"BOR", Token::BOR},
        {"BXOR", Token::BXOR},     {"BSL", Token::BSL},           {"BSR", Token::BSR},
        {"OPTION", Token::OPTION}, {"EXPLICIT", Token::EXPLICIT}, {"IMPLICIT", Token::IMPLICIT},
    };
    for (const auto& row : kOperatorWords) {
        if (Is(word, row.word)) {
            return row.token;
        }
    }
    // Both spellings of a move give one token here. The test must stay ahead of WordInCommand,
    // where a command word that is no status item ends the run.
    if (arcOrLinear_) {
        if (Is(word, "CW") || Is(word, "G2")) {
            return Token::CW;
        }
        if (Is(word, "CCW") || Is(word, "G3")) {
            return Token::CCW;
        }
        if (Is(word, "LINEAR") || Is(word, "G1")) {
            return Token::LINEAR;
        }
    }
    // The second dialect never sets the two flags, so there an open command is enough.
    if (arcOrLinear_ || pointMotion_ || (settings_.dialect == Dialect::B && commandDepth_ > 0)) {
        if (Is(word, "DOUT")) {
            return Token::PARALLEL_DOUT;
        }
        if (Is(word, "AOUT")) {
            return Token::PARALLEL_AOUT;
        }
    }
    if (commandDepth_ > 0) {
        return WordInCommand(word, value);
    }
    if (directiveMode_ && header_) {
        return Token::IDENTIFIER;
    }
    if (settings_.commandWords) {
        if (const std::optional<CommandWord> command = LookupCommandWord(settings_.dialect, word)) {
            commandDepth_ = 1;
            if (settings_.dialect == Dialect::A) {
                const int32_t t = command->token;
                arcOrLinear_ = t == Token::LINEAR || t == Token::G1 || t == Token::CW || t == Token::G2 ||
                               t == Token::CCW || t == Token::G3;
                pointMotion_ = t == Token::PT || t == Token::PVT || t == Token::PV;
            }
            return command->token;
        }
    }
    // A keyword of the language stays as written even when a DEFINE bears its name.
    if (!IsMainKeyword(word) && ExpandDefine(word)) {
        return kRescan;
    }
    return Token::STREAM;
}

// Tries command words, then axis names, parameter words and DEFINEs. An axis or parameter
// therefore hides a DEFINE of the same name inside a command.
int32_t PrecompLexer::WordInCommand(const std::string& word, SemanticValue& value) {
    if (const std::optional<CommandWord> command = LookupCommandWord(settings_.dialect, word)) {
        if (!command->statusItem) {
            diagnostics_.Unrecoverable(
                fmt::format("Detected an invalid identifier {} within a pre-processed command", word));
        }
        // The outer command's operands are set aside before the status function collects its own,
        // and the depth records that one more level is open.
        settings_.operands->PushAxisParamFrame();
        ++commandDepth_;
        return command->token;
    }
    if (AxisName(word, value)) {
        return Token::AXIS;
    }
    // 0 can stand for no match because it is the token for the end of the input.
    if (const int32_t token = ParameterWordToken(word, value); token != 0) {
        return token;
    }
    if (ExpandDefine(word)) {
        return kRescan;
    }
    return Token::STREAM;
}

// Finds the longest axis name that the word starts with and that leaves an acceptable tail. With
// axes X and X1, the word X10 fits both, leaving 10 or 0, and X1 wins in whatever order the map
// yields them.
bool PrecompLexer::AxisName(const std::string& word, SemanticValue& value) {
    const std::string upper = ToUpper(word);
    const std::pair<const std::string, int32_t>* best = nullptr;
    for (const auto& entry : settings_.axes->numberByName) {
        const std::string& name = entry.first;
        if (!upper.starts_with(name) || (best != nullptr && best->first.size() >= name.size())) {
            continue;
        }
        // The tail must be empty, start with a digit, or be an F alone or before a digit. With
        // axis X, XF100 is accepted, but XA is not.
        const std::string_view tail = std::string_view(upper).substr(name.size());
        const bool accepted =
            tail.empty() || IsDigit(tail[0]) || (tail[0] == 'F' && tail.size() >= 2 && IsDigit(tail[1])) || tail == "F";
        if (accepted) {
            best = &entry;
        }
    }
    if (best == nullptr) {
        return false;
    }
    value.integer = best->second;
    if (best->first.size() < word.size()) {
        // The tail is cut from the word as written, not from its upper-case copy, and is scanned
        // next as a token of its own.
        GiveBack(std::string_view(word).substr(best->first.size()));
    }
    return true;
}

// Takes the first row that is the whole word or is followed in it by a digit, so the order of the
// table matters. Given a row F, the word F100 yields that row's token, and 100 is read next as a
// number.
int32_t PrecompLexer::ParameterWordToken(const std::string& word, SemanticValue& value) {
    for (const ParameterWord& row : ParameterWords()) {
        if (row.firstDialectOnly && settings_.dialect != Dialect::A) {
            continue;
        }
        if (word.size() < row.word.size() ||
            !EqualsIgnoringCase(std::string_view(word).substr(0, row.word.size()), row.word)) {
            continue;
        }
        if (word.size() == row.word.size()) {
            return row.token;
        }
        if (IsDigit(word[row.word.size()])) {
            // The word's own letters name the parameter; the digits are its value.
            value.text = word.substr(0, row.word.size());
            GiveBack(std::string_view(word).substr(row.word.size()));
            return row.token;
        }
    }
    return 0;
}

bool PrecompLexer::ExpandDefine(const std::string& word) {
    const CDefineObject* define = settings_.defines->Find(word);
    if (define == nullptr) {
        return false;
    }
    // Stops a DEFINE that leads back to itself: with 64 values open, the next one ends the run.
    if (input_.OpenExpansions() >= kExpansionLimit) {
        diagnostics_.Unrecoverable(fmt::format("DEFINE {} expands into DEFINE names nested more than {} levels deep",
                                               word, static_cast<int>(kExpansionLimit)));
    }
    // The lookahead goes back behind the value, as part of it, so that the value is read in the name's place.
    std::string text = ExpansionText(*define);
    // Depth alone does not bound the text. If each value names the next one twice, ten levels
    // already make 1024 copies, so the sum since the last source character is limited as well.
    if (input_.ExpandedSinceSource() + text.size() > kDefineTextLimit) {
        diagnostics_.Unrecoverable(DefineTooLongMessage(word));
    }
    if (lookahead_ != PrecompInput::kEnd) {
        text.push_back(static_cast<char>(lookahead_));
    }
    input_.PushBackExpansion(text);
    // The old lookahead now stands behind the value, so a new one must be fetched. An empty value
    // makes the name vanish, and reading goes on with what followed it.
    Advance();
    return true;
}

// Looks past white space and line ends for the next word. The line ends are not counted here,
// because they are put back and counted when read again.
int32_t PrecompLexer::EndOfDeclarations() {
    std::string skipped;
    while (IsWhiteSpaceCode(lookahead_)) {
        skipped.push_back(static_cast<char>(lookahead_));
        Advance();
    }
    std::string letters;
    while (IsLetterCode(lookahead_)) {
        letters.push_back(ToUpper(static_cast<char>(lookahead_)));
        Advance();
    }
    if (lookahead_ < 0) {
        return 0;
    }
    // What was looked at is read again, the word in upper case.
    GiveBack(skipped + letters);
    if (letters != "DECLARATIONS") {
        return Token::STREAM;
    }
    declarationsOpen_ = false;
    // Directive mode makes the following line ends arrive as NEW_LINE instead of stream text until
    // an action ends it.
    directiveMode_ = true;
    return Token::END;
}

}  // namespace Vantorel::Kavelcode::Precompiler
