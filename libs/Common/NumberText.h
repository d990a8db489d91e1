#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Readers of the number at the front of a text, in the manner of scanf but free of the locale: white space before the
// number is skipped, a sign is optional, and whatever follows the number is left. A Take function moves its cursor
// behind the number, and leaves it alone when it gives nothing.

namespace Vantorel {

enum class Radix {
    Decimal,
    Hexadecimal,  ///< With or without "0x".
    AsInC,        ///< "0x" for hexadecimal, "0" for octal, else decimal.
};

/// Takes -2^63 to 2^64-1; a value above 2^63-1 comes back as the negative number with the same bits.
std::optional<int64_t> TakeInteger(std::string_view& cursor, Radix radix = Radix::Decimal);

/// Takes -2^31 to 2^32-1, and keeps the low 32 bits.
std::optional<int32_t> TakeInteger32(std::string_view& cursor, Radix radix = Radix::Decimal);

/// Takes decimal forms only, correctly rounded. "nan", "inf" and values too large for the type are not numbers;
/// a value too small for it is zero. For float and double.
template <class Real = double>
std::optional<Real> TakeReal(std::string_view& cursor);

/// As TakeReal, and the hexadecimal forms too, as scanf's "%g" reads them: "0x" in either case, hexadecimal digits
/// with an optional point, and an optional binary exponent after "p". So "0x10" is 16 and "0x1p3" is 8.
template <class Real = double>
std::optional<Real> TakeScannedReal(std::string_view& cursor);

/// The whole text as digits of `base` alone, with no blank, sign or prefix: nothing when anything else stands in it,
/// when it is empty, or when the value needs more than 64 bits.
std::optional<uint64_t> WholeUnsigned(std::string_view digits, int base);

inline std::optional<int64_t> LeadingInteger(std::string_view text, Radix radix = Radix::Decimal) {
    return TakeInteger(text, radix);
}

inline std::optional<int32_t> LeadingInteger32(std::string_view text, Radix radix = Radix::Decimal) {
    return TakeInteger32(text, radix);
}

template <class Real = double>
std::optional<Real> LeadingReal(std::string_view text) {
    return TakeReal<Real>(text);
}

template <class Real = double>
std::optional<Real> LeadingScannedReal(std::string_view text) {
    return TakeScannedReal<Real>(text);
}

}  // namespace Vantorel
