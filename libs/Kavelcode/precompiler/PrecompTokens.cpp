/*
 * Names tokens for reports and traces from a table generated out of the token list, and finds the
 * hint for an expected token by its name.
 */
#include "Kavelcode/precompiler/PrecompTokens.h"

#include <array>

#include "Kavelcode/frontend/TokenNames.h"

namespace Vantorel::Kavelcode::Precompiler {
namespace {

// The index is the token number less Token::OR, so the list must start there and run on without
// gaps.
constexpr std::array kTokenNames = {
#define PRECOMP_TOKEN(identifier, number, name) std::string_view(name),
#include "Kavelcode/precompiler/PrecompTokens.def"
#undef PRECOMP_TOKEN
};

constexpr HintRow kHints[] = {
    {"Stream Expression", "Possible Missing Parentheses or Punctuation"},
    {"Identifier Expression", "Expected a Numeric or Variable Value"},
    {"New Line", "Additional Code on End of Line"},
    {"'-'", "Token Found Instead of Numeric Expression or Command Requires a Line Feed"},
    {"REM", "Variable Name Conflicts with Keyword: Possible D, F, I, J, R, T"},
    {"'@'", "Use of number or variable for axis requires the '@' symbol"},
};

}  // namespace

std::string PrecompTokenName(Dialect dialect, int32_t token) {
    // Numbers outside the dialect's range, such as plain characters, go to CharacterTokenName.
    if (token >= Token::OR && token <= LastToken(dialect)) {
        return std::string(kTokenNames[token - Token::OR]);
    }
    return CharacterTokenName(token);
}

std::string_view PrecompSyntaxErrorHint(std::string_view tokenName) {
    return FindHint(kHints, tokenName);
}

}  // namespace Vantorel::Kavelcode::Precompiler
