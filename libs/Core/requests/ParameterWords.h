#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "stratova/parameters.h"

// How parameter values travel in the words of the controller's commands and results. A value takes the first word of
// a pair (integer, float as its bits) or both, low half first (double, long). A read's result holds the minimum in
// words 0-1, the maximum in 2-3 and the value in 4-5; a long parameter's limits come as doubles.

namespace Vantorel::Stratova {

/// Eight characters of a text from two words, the first character in the lowest byte of the first word.
void TextFromWords(std::span<const uint32_t, 2> words, char* text);
std::array<uint32_t, 2> WordsFromText(const char* text);

/// All four limit words zero means that the parameter has no limits.
bool ReportsLimits(std::span<const uint32_t, 6> words);

/// Fills the record's value from a read's result for the controller's type code, and its limits when `hasLimits`;
/// without them, minimum and maximum stay as they were. A string takes its first eight characters into the text.
void DecodeParameterResult(uint32_t typeCode, std::span<const uint32_t, 6> words, bool hasLimits,
                           ParameterValue& record);

/// The two words that a write sends for the record's value, once the value passes the record's limits: below the
/// minimum is ValueBelowMinimum, above the maximum ValueAboveMaximum, and NaN InvalidArgument, each with the name.
std::array<uint32_t, 2> EncodeParameterValue(const ParameterValue& record);

}  // namespace Vantorel::Stratova
