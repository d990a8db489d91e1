#pragma once

#include <string_view>

#include "Common/Text.h"

namespace Vantorel {

/// Takes blank-separated tokens from one line of a text format. The line must outlive the scanner.
class LineScanner {
public:
    explicit constexpr LineScanner(std::string_view line) : rest_(line) {}

    /// The next run of characters without a blank, tab or line feed; empty at the end of the line.
    constexpr std::string_view NextScanToken() {
        if (!rest_.empty() && IsBlank(rest_.front())) {
            rest_.remove_prefix(LengthWhile(IsSeparator));
        }
        const std::string_view token = rest_.substr(0, LengthWhile([](char c) { return !IsSeparator(c); }));
        rest_.remove_prefix(token.size());
        return token;
    }

    /// What follows the last token, with the blanks before it.
    constexpr std::string_view Rest() const { return rest_; }

private:
    static constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    static constexpr bool IsSeparator(char c) { return IsBlank(c) || c == '\n'; }

    template <class Predicate>
    constexpr size_t LengthWhile(Predicate holds) const {
        return static_cast<size_t>(std::find_if_not(rest_.begin(), rest_.end(), holds) - rest_.begin());
    }

    std::string_view rest_;
};

/// A line of assembly or object text, split at its first field.
struct AsmLineFields {
    std::string_view field;  ///< Up to the first blank, tab or line feed, after the leading ones.
    std::string_view rest;   ///< All after the field, with the blanks that follow it.
    bool inLabelColumn;      ///< The field starts the line: it is neither indented nor empty.
};

constexpr AsmLineFields SplitAsmLine(std::string_view line) {
    LineScanner scanner(line);
    const std::string_view field = scanner.NextScanToken();
    return {field, scanner.Rest(), !field.empty() && field.data() == line.data()};
}

}  // namespace Vantorel
