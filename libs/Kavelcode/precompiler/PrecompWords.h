#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "Kavelcode/precompiler/PrecompTokens.h"

namespace Vantorel::Kavelcode::Precompiler {

struct CommandWord {
    std::string_view word;
    int32_t token;
    bool firstDialectOnly;
    bool statusItem;  ///< may stand inside a command, as a function of an axis
};

struct ParameterWord {
    std::string_view word;
    int32_t token;
    bool firstDialectOnly;
};

/// The command word that `word` is, compared without regard to case.
std::optional<CommandWord> LookupCommandWord(Dialect dialect, std::string_view word);

/// The parameter words, in the order in which they are tried.
std::span<const ParameterWord> ParameterWords();

}  // namespace Vantorel::Kavelcode::Precompiler
