#include "Core/console/ConsoleArgumentLine.h"

#include <fmt/format.h>

#include "Common/NumberText.h"
#include "Common/Text.h"
#include "Core/console/ValueText.h"
#include "Core/state/ErrorRecord.h"

namespace Vantorel::Stratova {
namespace {

constexpr std::string_view kSeparators = " \t";
constexpr std::string_view kTokenEnds = " \t\n";

/// What a kind is called when it is missing, and, for an integer, when it does not convert; reals say it themselves.
template <class Kind>
struct KindWords;
template <>
struct KindWords<char> {
    static constexpr std::string_view missing = "character";
};
template <>
struct KindWords<int32_t> {
    static constexpr std::string_view missing = "integer", conversion = "int";
};
template <>
struct KindWords<uint32_t> : KindWords<int32_t> {};
template <>
struct KindWords<int64_t> {
    static constexpr std::string_view missing = "long", conversion = "long";
};
template <>
struct KindWords<float> {
    static constexpr std::string_view missing = "float";
};
template <>
struct KindWords<double> {
    static constexpr std::string_view missing = "double";
};
template <>
struct KindWords<std::string> {
    static constexpr std::string_view missing = "string";
};

template <class Kind>
[[noreturn]] void ThrowMissing(uint32_t number) {
    throw ErrorRecord(ErrorCode::MissingArgument, fmt::format("{} | {}", KindWords<Kind>::missing, number));
}

Radix RadixOf(std::string_view token) {
    return token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X') ? Radix::Hexadecimal
                                                                                        : Radix::Decimal;
}

/// An integer token, lower-cased.
template <class Kind>
std::optional<Kind> ConvertedInteger(std::string_view token) {
    if constexpr (std::is_same_v<Kind, int64_t>) {
        return LeadingInteger(token, RadixOf(token));
    } else {
        // A hexadecimal token is read as scanf's %x reads it: a leading "-0x" is a decimal zero instead.
        const auto value = LeadingInteger32(token, RadixOf(token));
        return value ? std::optional<Kind>(static_cast<Kind>(*value)) : std::nullopt;
    }
}

/// A token that is not empty, or ConversionFailed with it as it was written.
template <class Kind>
Kind Converted(std::string_view token) {
    if constexpr (std::is_same_v<Kind, char>) {
        return token.front();
    } else if constexpr (std::is_same_v<Kind, float>) {
        return ParseFloatValueText(token);
    } else if constexpr (std::is_same_v<Kind, double>) {
        return ParseDoubleValueText(token);
    } else {
        const std::optional<Kind> value = ConvertedInteger<Kind>(ToLower(token));
        if (!value) {
            throw ErrorRecord(ErrorCode::ConversionFailed, fmt::format("{} | {}", token, KindWords<Kind>::conversion));
        }
        return *value;
    }
}

}  // namespace

ConsoleArgumentLine::ConsoleArgumentLine(std::string_view text) : rest_(TrimLeft(text, kSeparators)) {}

std::string_view ConsoleArgumentLine::NextToken() const {
    return rest_.substr(0, rest_.find_first_of(kTokenEnds));
}

std::string_view ConsoleArgumentLine::TakeToken() {
    const std::string_view token = NextToken();
    rest_ = TrimLeft(rest_.substr(token.size()), kSeparators);
    return token;
}

bool ConsoleArgumentLine::HasMoreArguments() const {
    return !NextToken().empty();
}

void ConsoleArgumentLine::ExpectNoMoreArguments() const {
    if (HasMoreArguments()) {
        throw ErrorRecord(ErrorCode::InvalidConsoleArgument, std::to_string(count_ + 1));
    }
}

std::string ConsoleArgumentLine::TakeString() {
    std::string_view value;
    if (rest_.starts_with('"')) {
        const size_t end = rest_.find('"', 1);
        if (end == std::string_view::npos) {
            // The value would be all that is left, so the quote that ends it is missing.
            throw ErrorRecord(ErrorCode::EndQuoteMissing);
        }
        value = rest_.substr(1, end - 1);
        rest_.remove_prefix(end + 1);
    } else {
        // A line end does not end an unquoted string.
        value = rest_.substr(0, rest_.find_first_of(kSeparators));
        rest_.remove_prefix(value.size());
    }
    rest_ = TrimLeft(rest_, kSeparators);
    return std::string(value);
}

template <class Kind>
std::optional<Kind> ConsoleArgumentLine::ParseOptionalArgument() {
    if constexpr (std::is_same_v<Kind, std::string>) {
        // Two quotes with nothing between them are an argument, if an empty one: what follows comes after it.
        const bool quoted = rest_.starts_with('"');
        std::string value = TakeString();
        if (value.empty() && !quoted) {
            return std::nullopt;
        }
        ++count_;
        return value.empty() ? std::nullopt : std::optional(std::move(value));
    } else {
        const std::string_view token = TakeToken();
        if (token.empty()) {
            return std::nullopt;
        }
        const Kind value = Converted<Kind>(token);
        ++count_;
        return value;
    }
}

template <class Kind>
Kind ConsoleArgumentLine::ParseArgument() {
    const uint32_t number = count_ + 1;
    std::optional<Kind> value = ParseOptionalArgument<Kind>();
    if (!value) {
        ThrowMissing<Kind>(number);
    }
    return *std::move(value);
}

template char ConsoleArgumentLine::ParseArgument<char>();
template int32_t ConsoleArgumentLine::ParseArgument<int32_t>();
template uint32_t ConsoleArgumentLine::ParseArgument<uint32_t>();
template int64_t ConsoleArgumentLine::ParseArgument<int64_t>();
template float ConsoleArgumentLine::ParseArgument<float>();
template double ConsoleArgumentLine::ParseArgument<double>();
template std::string ConsoleArgumentLine::ParseArgument<std::string>();
template std::optional<int32_t> ConsoleArgumentLine::ParseOptionalArgument<int32_t>();
template std::optional<uint32_t> ConsoleArgumentLine::ParseOptionalArgument<uint32_t>();
template std::optional<std::string> ConsoleArgumentLine::ParseOptionalArgument<std::string>();

std::optional<std::string> ParseOptionalTypeWord(ConsoleArgumentLine& line) {
    std::optional<std::string> word = line.ParseOptionalArgument<std::string>();
    if (word) {
        line.ExpectNoMoreArguments();
    }
    return word;
}

bool IsHexReturnType(const std::optional<std::string>& word) {
    if (!word) {
        return false;
    }
    const std::string type = ToUpper(*word);
    if (type != "DEC" && type != "HEX") {
        throw ErrorRecord(ErrorCode::InvalidReturnType, type);
    }
    return type == "HEX";
}

}  // namespace Vantorel::Stratova
