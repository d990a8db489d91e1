#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The arguments of one console line, taken from the front one at a time. A token ends at a blank, tab or line end;
// the blanks and tabs after it go with it, but a line end never does, so nothing after a line end is an argument.

namespace Vantorel::Stratova {

class ConsoleArgumentLine {
public:
    /// `text` is what follows the keyword.
    explicit ConsoleArgumentLine(std::string_view text);

    /// The line asks for the command's help instead of running it.
    bool AsksForHelp() const { return rest_.starts_with('?'); }

    /// The next argument, as one of the kinds int32_t, uint32_t, int64_t, float, double, char or std::string.
    /// Integers are decimal unless they begin with "0x" in either case. A missing argument gives MissingArgument with
    /// the kind and its number; one that does not convert gives ConversionFailed.
    template <class Kind>
    Kind ParseArgument();

    /// As ParseArgument, but a missing argument gives nothing, and the count stays. A string written as "" gives
    /// nothing too, but it was given: it is counted, and the next argument is the one after it.
    template <class Kind>
    std::optional<Kind> ParseOptionalArgument();

    /// Whether an argument follows, looked at without taking it.
    bool HasMoreArguments() const;

    /// InvalidConsoleArgument with the number of the next argument when one follows.
    void ExpectNoMoreArguments() const;

    /// How many arguments were taken.
    uint32_t Count() const { return count_; }

private:
    std::string_view NextToken() const;
    std::string_view TakeToken();
    std::string TakeString();

    std::string_view rest_;
    uint32_t count_ = 0;
};

/// An optional return or display type, which must end the line when it is given. Left out or written as "", it is
/// not given, and what may follow it is not looked at.
std::optional<std::string> ParseOptionalTypeWord(ConsoleArgumentLine& line);

/// Whether an optional return type word asks for HEX: DEC when it is left out, either in any case, and
/// InvalidReturnType with the upper-cased word for any other.
bool IsHexReturnType(const std::optional<std::string>& word);

}  // namespace Vantorel::Stratova
