#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Kavelcode/frontend/Diagnostics.h"
#include "Kavelcode/frontend/SemanticValue.h"

namespace Vantorel::Kavelcode {

/// The token of a NUL byte that program text follows; no production takes it.
inline constexpr int32_t kNulToken = 0x7fff;

/// Turns canonical program text into tokens. Everything outside string literals is upper-cased; line ends are white
/// space, and each one counts a line in the place's line number. A comment yields its introducer and then a remark
/// token once its line has been read, unless comments are being skipped, as they are at the start of the text and
/// after sections.
class MainLexer {
public:
    /// `source` must outlive the lexer.
    MainLexer(std::string_view source, Diagnostics& diagnostics);

    /// The next token, its value in `value`; 0 at the end of the text.
    int32_t Next(SemanticValue& value);

    /// Comments produce no token until the next token that is not one.
    void SkipLeadingComments() { skipComments_ = true; }

private:
    int32_t Scan(SemanticValue& value);
    int32_t ScanString(SemanticValue& value, bool raw);
    int32_t ScanNumber(SemanticValue& value);
    /// `atOnce`: the token is delivered even while comments are being skipped.
    int32_t ScanName(SemanticValue& value, bool& atOnce);
    void ScanHexDigits(uint64_t& integer);
    char Escape(int32_t c);
    /// The next byte, upper-cased; -1 at the end.
    int32_t ReadUpper();
    /// The next byte of a string literal as it stands, put-back bytes first; -1 at the end.
    int32_t ReadRaw();
    void Advance() { lookahead_ = ReadUpper(); }
    bool OnlyBlankAfter() const;
    [[noreturn]] void LineTooLong();

    std::string_view source_;
    size_t position_ = 0;
    Diagnostics& diagnostics_;
    int32_t lookahead_ = '\n';
    std::string pushedBack_;
    bool inComment_ = false;
    bool skipComments_ = true;
    bool rawNext_ = false;
    int32_t previousToken_ = 0;
};

}  // namespace Vantorel::Kavelcode
