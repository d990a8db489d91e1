#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <utility>

namespace Vantorel {

/// Formats onto the end of `out`, for writers that build a whole text piece by piece.
template <class... Arguments>
void AppendFormat(std::string& out, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    fmt::format_to(std::back_inserter(out), format, std::forward<Arguments>(arguments)...);
}

}  // namespace Vantorel
