#pragma once

#include <cstdint>
#include <string>

namespace Vantorel::Kavelcode {

/// The value of one grammar symbol: the number that its token carried, or the text that its lexer or action made.
/// A number token fills `integer` (integer tokens) or `real` (real tokens); names, strings and the results of most
/// actions are `text`.
///
/// A grammar whose symbols carry a second reading beside their text keeps it in `kind` and `detail`; what they mean
/// is the grammar's own (the precompiler's evaluated values, for instance).
struct SemanticValue {
    int64_t integer = 0;
    double real = 0;
    std::string text;
    int32_t kind = 0;
    std::string detail;
};

}  // namespace Vantorel::Kavelcode
