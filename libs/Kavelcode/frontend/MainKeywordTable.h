#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The tokens of the canonical language: single characters stand for themselves (1 to 255), 256 is the grammar's
// error token, then come the tokens that carry values, then the keywords.

namespace Vantorel::Kavelcode {

namespace MainToken {
inline constexpr int32_t kEnd = 0;
inline constexpr int32_t kFixed = 257;       ///< a decimal number with a point; its value is a double
inline constexpr int32_t kFloat = 258;       ///< a number with an exponent; a double
inline constexpr int32_t kHex = 259;         ///< an integer
inline constexpr int32_t kIdentifier = 260;  ///< a name that is no keyword, upper-cased
inline constexpr int32_t kInteger = 261;
inline constexpr int32_t kOctal = 262;
inline constexpr int32_t kRemark = 263;  ///< the rest of a comment line
inline constexpr int32_t kString = 264;  ///< a string literal's text
inline constexpr int32_t kLastKeyword = 573;
}  // namespace MainToken

struct KeywordRow {
    std::string_view name;
    int32_t token;
};

inline constexpr std::array kMainKeywordTable = {
#define MAIN_KEYWORD(name, token) KeywordRow{#name, token},
#include "Kavelcode/frontend/MainKeywords.def"
#undef MAIN_KEYWORD
};

/// The keyword's token, for use where the program needs to name one.
consteval int32_t MainKeywordToken(std::string_view name) {
    for (const KeywordRow& row : kMainKeywordTable) {
        if (row.name == name) {
            return row.token;
        }
    }
    throw "no such keyword";
}

/// The token of a name, compared exactly: a keyword's own, else that of an identifier.
int32_t LookupMainKeyword(std::string_view name);

/// How reports and traces name a token.
std::string MainTokenName(int32_t token);

/// What an expected token suggests to the writer of a faulty statement; empty when nothing.
std::string_view MainSyntaxErrorHint(std::string_view tokenName);

}  // namespace Vantorel::Kavelcode
