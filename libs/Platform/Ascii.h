#pragma once

#include <algorithm>
#include <string_view>

// Character classes and letter case of ASCII alone, since those of <cctype> follow the host program's locale.

namespace Vantorel {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

constexpr char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsLetter(char c) {
    return ToUpper(c) != ToLower(c);
}

constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (ToLower(c) >= 'a' && ToLower(c) <= 'f');
}

/// 0 to 15, for a character that IsHexDigit.
constexpr unsigned HexDigitValue(char c) {
    return static_cast<unsigned>(IsDigit(c) ? c - '0' : ToLower(c) - 'a' + 10);
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

}  // namespace Vantorel
