#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace Vantorel::Kavelcode {

/// Appends a word of object text: eight lower-case hexadecimal digits. Most of what the passes write is these.
inline void AppendWord(std::string& out, uint32_t word) {
    char digits[8];
    for (int i = 7; i >= 0; --i, word >>= 4) {
        digits[i] = "0123456789abcdef"[word & 0xf];
    }
    out.append(digits, sizeof digits);
}

/// A word followed by the blank that separates it from the next.
inline void AppendSpacedWord(std::string& out, uint32_t word) {
    AppendWord(out, word);
    out.push_back(' ');
}

/// Appends a number in decimal, with a minus sign when it is negative.
inline void AppendDecimal(std::string& out, int64_t value) {
    char digits[20];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace Vantorel::Kavelcode
