#pragma once

#include <cstdint>
#include <string_view>

// Values that an operator types in for a parameter or a program variable. A number is read from the text's first
// word, up to a blank, tab or line end, and whatever follows the number in that word is ignored: "12abc" is 12. A word
// without a number, or with one that its type cannot hold, gives ConversionFailed with the word and the type.

namespace Vantorel::Stratova {

/// The word's first character.
char ParseCharValueText(std::string_view text);

/// Hexadecimal after exactly "0x", else decimal. Takes -2^31 to 2^32-1 and keeps the low 32 bits.
int32_t ParseIntValueText(std::string_view text);

/// Hexadecimal after exactly "0x", else decimal. Takes -2^63 to 2^64-1 and keeps the low 64 bits.
int64_t ParseLongValueText(std::string_view text);

/// Decimal or, after "0x" in either case, hexadecimal, as scanf's "%g" reads them: "0x1p3" is 8. "nan", "inf" and a
/// value too large for the type are no numbers. The console's one reader of reals, for arguments as for values.
float ParseFloatValueText(std::string_view text);
double ParseDoubleValueText(std::string_view text);

/// The four characters that one word of a program's string holds, the first in the lowest byte, written with the
/// escapes of C. Takes the text from the front: all of it on success, up to the fault on InvalidStringElement.
uint32_t ParseStringElement(std::string_view& text);

}  // namespace Vantorel::Stratova
