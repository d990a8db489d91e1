#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Ascii.h"

namespace Vantorel {

inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && EqualsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

constexpr std::string_view TrimLeft(std::string_view text, std::string_view characters = kBlanks) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

constexpr std::string_view TrimRight(std::string_view text, std::string_view characters = kBlanks) {
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

constexpr std::string_view Trim(std::string_view text, std::string_view characters = kBlanks) {
    return TrimRight(TrimLeft(text, characters), characters);
}

/// The text before its first blank or tab, or the whole text when it has none. The assembler cuts every operand with
/// it, so it tests each character directly rather than searching the set of blanks for it.
constexpr std::string_view TextBeforeBlank(std::string_view text) {
    const auto blank = std::find_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
    return text.substr(0, static_cast<size_t>(blank - text.begin()));
}

/// The text before the first `end`, or the whole text when it has none.
constexpr std::string_view TextBefore(std::string_view text, char end) {
    return text.substr(0, text.find(end));
}

/// Takes the text before the next `separator`, or all that is left, and moves the cursor behind the separator.
constexpr std::string_view TakeUntil(std::string_view& cursor, char separator) {
    const std::string_view taken = cursor.substr(0, cursor.find(separator));
    cursor.remove_prefix(std::min(taken.size() + 1, cursor.size()));
    return taken;
}

/// Takes the next line without its end, which may be LF or CR LF. The last line needs no end.
constexpr std::string_view TakeLine(std::string_view& cursor) {
    const size_t available = cursor.size();
    const std::string_view line = TakeUntil(cursor, '\n');
    return line.size() < available && line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

/// `pattern` must not be empty. What has been put in is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

/// A real as printf prints it with "%.*g": `significant` digits (1 to 40), fixed or with an exponent, and no trailing
/// zeros.
std::string GeneralNumberText(double value, int significant);

/// The character that a backslash and `escape` stand for in a string literal, for the escapes of one letter or sign
/// (as in C: "\n", "\t", "\"" and the like); nothing for the hexadecimal and octal forms and for what is no escape.
constexpr std::optional<char> SimpleEscape(char escape) {
    switch (escape) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '\'':
    case '"':
    case '\\':
    case '?':
        return escape;
    default:
        return std::nullopt;
    }
}

/// A caller's text, for which null counts as empty.
constexpr std::string_view TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

/// The text in a field of fixed size: up to its terminator, or the whole field when it has none.
constexpr std::string_view FieldText(std::span<const char> field) {
    return {field.begin(), std::find(field.begin(), field.end(), '\0')};
}

/// Fills a field of fixed size with the text, cut to leave room for a terminator, and with zeros behind it.
void SetField(std::span<char> field, std::string_view text);

/// Writes the whole text and a terminator into a caller's buffer, whose room the caller vouches for.
void CopyText(char* buffer, std::string_view text);

}  // namespace Vantorel
