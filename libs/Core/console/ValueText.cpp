/*
 * Turns typed text into values for parameters and program variables. The number and character
 * parsers cut out the first word, try to convert it and pass the outcome through Converted, which
 * either unwraps it or throws. String elements take another path: ParseStringElement eats the text
 * from the front, one character or escape at a time, and packs the bytes into a word. The helpers
 * share the caller's string_view, so what one takes is gone for the next.
 */
#include "Core/console/ValueText.h"

#include <fmt/format.h>

#include <optional>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/state/ErrorRecord.h"
#include "Platform/Ascii.h"

namespace Vantorel::Stratova {
namespace {

// Without a separator the search gives npos and substr keeps the whole text. Text that begins with
// a blank gives an empty word, which is then refused.
std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find_first_of(" \t\n"));
}

// The error detail is the word and the type, so "abc" read as an int gives "abc | int".
template <class Value>
Value Converted(std::string_view word, std::optional<Value> value, std::string_view type) {
    if (!value) {
        throw ErrorRecord(ErrorCode::ConversionFailed, fmt::format("{} | {}", word, type));
    }
    return *value;
}

Radix RadixOf(std::string_view word) {
    return word.starts_with("0x") ? Radix::Hexadecimal : Radix::Decimal;
}

// Being noreturn lets functions that return a char end in a call to it.
[[noreturn]] void ThrowInvalidElement(std::string_view reason) {
    throw ErrorRecord(ErrorCode::InvalidStringElement, reason);
}

// The text must not be empty, since front() has no meaning then; callers test for that first.
char TakeCharacter(std::string_view& text) {
    const char character = text.front();
    text.remove_prefix(1);
    return character;
}

/// After "\x": one or two hexadecimal digits.
char TakeHexadecimalEscape(std::string_view& text) {
    if (text.empty()) {
        ThrowInvalidElement("Missing hex digit following escape sequence \\x");
    }
    if (!IsHexDigit(text.front())) {
        ThrowInvalidElement("Illegal hex digit following escape sequence \\x");
    }
    unsigned value = HexDigitValue(TakeCharacter(text));
    // A second digit is optional and a third is left for the next character: "\x414" gives 4 * 16
    // + 1 = 65, then the character '4'.
    if (!text.empty() && IsHexDigit(text.front())) {
        value = value * 16 + HexDigitValue(TakeCharacter(text));
    }
    return static_cast<char>(value);
}

/// After the backslash, whose first digit is taken already: up to three octal digits in all.
char TakeOctalEscape(char first, std::string_view& text) {
    unsigned value = static_cast<unsigned>(first - '0');
    // Starts at 1 because the first digit is already in value. "\101" runs through 1, 8 and 65.
    for (int digits = 1; digits < 3 && !text.empty() && IsOctalDigit(text.front()); ++digits) {
        value = value * 8 + static_cast<unsigned>(TakeCharacter(text) - '0');
    }
    // Three octal digits reach 511, but a byte ends at 255, which is "\377".
    if (value > 255) {
        ThrowInvalidElement("Encountered an octal escape sequence with value greater then 255");
    }
    return static_cast<char>(value);
}

// Simple escapes are tried first, then 'x', then octal digits; anything else throws.
char TakeEscape(std::string_view& text) {
    if (text.empty()) {
        ThrowInvalidElement("Found a \"\\\" without an escape chararacter in string element");
    }
    const char escape = TakeCharacter(text);
    if (const std::optional<char> simple = SimpleEscape(escape)) {
        return *simple;
    }
    switch (escape) {
    case 'x':
        return TakeHexadecimalEscape(text);
    default:
        if (IsOctalDigit(escape)) {
            return TakeOctalEscape(escape, text);
        }
        ThrowInvalidElement("Encountered an illegal escape sequence in string");
    }
}

}  // namespace

char ParseCharValueText(std::string_view text) {
    const std::string_view word = FirstWord(text);
    // An empty word has no front(), so it becomes nullopt and fails like any other conversion.
    return Converted(word, word.empty() ? std::nullopt : std::optional(word.front()), "char");
}

int32_t ParseIntValueText(std::string_view text) {
    const std::string_view word = FirstWord(text);
    // The prefix stays in the word. Values above 2^31-1 wrap: "0xFFFFFFFF" gives -1.
    return Converted(word, LeadingInteger32(word, RadixOf(word)), "int");
}

int64_t ParseLongValueText(std::string_view text) {
    const std::string_view word = FirstWord(text);
    return Converted(word, LeadingInteger(word, RadixOf(word)), "long");
}

float ParseFloatValueText(std::string_view text) {
    const std::string_view word = FirstWord(text);
    return Converted(word, LeadingScannedReal<float>(word), "float");
}

double ParseDoubleValueText(std::string_view text) {
    const std::string_view word = FirstWord(text);
    return Converted(word, LeadingScannedReal<double>(word), "double");
}

uint32_t ParseStringElement(std::string_view& text) {
    constexpr int kCharacters = 4;
    uint32_t element = 0;
    for (int collected = 0; !text.empty(); ++collected) {
        // Tested before the fifth character is taken, so that one is still in the text when the
        // error is thrown. An escape counts as one character.
        if (collected == kCharacters) {
            ThrowInvalidElement("Proccessed too many characters to fit into a string element");
        }
        const char character = TakeCharacter(text);
        const char value = character == '\\' ? TakeEscape(text) : character;
        // The step through unsigned char stops a byte above 127 from sign-extending over the
        // higher bytes. "AB" gives 0x41 | 0x42 << 8 = 0x4241; bytes not filled stay zero.
        element |= static_cast<uint32_t>(static_cast<unsigned char>(value)) << (8 * collected);
    }
    return element;
}

}  // namespace Vantorel::Stratova
