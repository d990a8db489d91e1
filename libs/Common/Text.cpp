#include "Common/Text.h"

#include <array>
#include <charconv>

namespace Vantorel {

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char c) { return ToUpper(c); });
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](char c) { return ToLower(c); });
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    std::string result;
    for (size_t found = 0; (found = text.find(pattern)) != text.npos; text.remove_prefix(found + pattern.size())) {
        result.append(text.substr(0, found)).append(replacement);
    }
    return result.append(text);
}

void SetField(std::span<char> field, std::string_view text) {
    std::ranges::fill(field, '\0');
    text.copy(field.data(), field.size() - 1);
}

void CopyText(char* buffer, std::string_view text) {
    buffer[text.copy(buffer, text.size())] = '\0';
}

std::string GeneralNumberText(double value, int significant) {
    std::array<char, 64> printed{};
    char* end =
        std::to_chars(printed.data(), printed.data() + printed.size(), value, std::chars_format::general, significant)
            .ptr;
    return std::string(printed.data(), end);
}

}  // namespace Vantorel
