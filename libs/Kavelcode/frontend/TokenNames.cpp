/*
 * Names the end of input, the error token and the tokens that stand for single characters, and
 * looks up hints by exact token name, the first matching row winning.
 */
#include "Kavelcode/frontend/TokenNames.h"

#include <fmt/format.h>

namespace Vantorel::Kavelcode {

std::string CharacterTokenName(int32_t token) {
    static constexpr std::string_view kControlNames[] = {"'\\a'", "'\\b'", "'\\t'", "'\\n'", "'\\v'", "'\\f'", "'\\r'"};
    if (token == 0) {
        return "[end of file]";
    }
    if (token == 256) {
        return "[error]";
    }
    if (token >= '\a' && token <= '\r') {
        // The codes from '\a' to '\r' run from 7 to 13 without a gap, so a tab, 9, takes entry 2.
        return std::string(kControlNames[token - '\a']);
    }
    if (token >= ' ' && token < 127) {
        return fmt::format("'{}'", static_cast<char>(token));
    }
    return fmt::format("char {}", token);
}

std::string_view FindHint(std::span<const HintRow> rows, std::string_view tokenName) {
    for (const HintRow& row : rows) {
        if (row.tokenName == tokenName) {
            return row.hint;
        }
    }
    return {};
}

}  // namespace Vantorel::Kavelcode
