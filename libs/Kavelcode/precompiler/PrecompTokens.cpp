#include "Kavelcode/precompiler/PrecompTokens.h"

#include <fmt/format.h>

#include <array>

namespace Vantorel::Kavelcode::Precompiler {
namespace {

constexpr std::array kTokenNames = {
#define PRECOMP_TOKEN(identifier, number, name) std::string_view(name),
#include "Kavelcode/precompiler/PrecompTokens.def"
#undef PRECOMP_TOKEN
};

struct HintRow {
    std::string_view tokenName;
    std::string_view hint;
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
    switch (token) {
    case 0:
        return "[end of file]";
    case 7:
        return "'\\a'";
    case 8:
        return "'\\b'";
    case 9:
        return "'\\t'";
    case 10:
        return "'\\n'";
    case 11:
        return "'\\v'";
    case 12:
        return "'\\f'";
    case 13:
        return "'\\r'";
    case Token::ERROR:
        return "[error]";
    default:
        break;
    }
    if (token >= Token::OR && token <= LastToken(dialect)) {
        return std::string(kTokenNames[token - Token::OR]);
    }
    if (token > 0 && token < 127 && token >= ' ') {
        return fmt::format("'{}'", static_cast<char>(token));
    }
    return fmt::format("char {}", token);
}

std::string_view PrecompSyntaxErrorHint(std::string_view tokenName) {
    for (const HintRow& row : kHints) {
        if (row.tokenName == tokenName) {
            return row.hint;
        }
    }
    return {};
}

}  // namespace Vantorel::Kavelcode::Precompiler
