#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantorel::Kavelcode::Precompiler {

/// The tokens of the source dialects. Characters stand for themselves; 0 ends the input and 256 is the error token.
namespace Token {
#define PRECOMP_TOKEN(identifier, number, name) inline constexpr int32_t identifier = number;
#include "Kavelcode/precompiler/PrecompTokens.def"
#undef PRECOMP_TOKEN
inline constexpr int32_t ERROR = 256;
/// Not a token: the item kind of an axis's own feedrate.
inline constexpr int32_t AXIS_FEEDRATE = 550;
}  // namespace Token

enum class Dialect {
    A,  ///< grammar mode 1: commands name their axes
    B,  ///< grammar mode 0: one axis, and only the moves name axes
};

/// The last token that a dialect knows.
constexpr int32_t LastToken(Dialect dialect) {
    return dialect == Dialect::A ? Token::AXISGROUP : Token::PARALLEL_AOUT;
}

/// How reports and traces name a token.
std::string PrecompTokenName(Dialect dialect, int32_t token);

/// What an expected token suggests to the writer of a faulty line; empty when nothing.
std::string_view PrecompSyntaxErrorHint(std::string_view tokenName);

}  // namespace Vantorel::Kavelcode::Precompiler
