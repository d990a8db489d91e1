#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the grammars share in the names that syntax errors give tokens.

namespace Vantorel::Kavelcode {

/// The name of a token that no grammar names for itself: the end of the input, the error token, and the characters
/// that stand for themselves ('x' when printable, else as an escape or as "char N").
std::string CharacterTokenName(int32_t token);

/// A hint that a syntax error adds to the name of the token that the parser expected.
struct HintRow {
    std::string_view tokenName;
    std::string_view hint;
};

/// The hint of the row for the token's name; empty when no row has one.
std::string_view FindHint(std::span<const HintRow> rows, std::string_view tokenName);

}  // namespace Vantorel::Kavelcode
