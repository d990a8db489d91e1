#include "Common/NumberText.h"

#include <charconv>
#include <limits>

#include "Common/Text.h"

namespace Vantorel {
namespace {

/// Skips white space and a sign, and tells whether that was a minus.
bool TakeSign(std::string_view& cursor) {
    cursor = TrimLeft(cursor, kWhiteSpace);
    const bool negative = cursor.starts_with('-');
    if (negative || cursor.starts_with('+')) {
        cursor.remove_prefix(1);
    }
    return negative;
}

int TakeBase(std::string_view& cursor, Radix radix) {
    if (radix == Radix::Decimal) {
        return 10;
    }
    if (cursor.size() > 2 && EqualsIgnoringCase(cursor.substr(0, 2), "0x") && IsHexDigit(cursor[2])) {
        cursor.remove_prefix(2);
        return 16;
    }
    return radix == Radix::Hexadecimal ? 16 : cursor.starts_with('0') ? 8 : 10;
}

/// An integer that fits `Unsigned` or, when negative, the signed type of the same width.
template <class Unsigned>
std::optional<std::make_signed_t<Unsigned>> TakeBits(std::string_view& cursor, Radix radix) {
    std::string_view text = cursor;
    const bool negative = TakeSign(text);
    const int base = TakeBase(text, radix);
    Unsigned magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc{} || (negative && magnitude > std::numeric_limits<Unsigned>::max() / 2 + 1)) {
        return std::nullopt;
    }
    cursor = text.substr(static_cast<size_t>(end - text.data()));
    return static_cast<std::make_signed_t<Unsigned>>(negative ? 0 - magnitude : magnitude);
}

/// For an unsigned number that is out of range, decimal or hexadecimal without its "0x": whether it is too small
/// rather than too large. A hexadecimal digit is worth four bits, and its exponent counts bits.
bool IsBelowOne(std::string_view number, bool hexadecimal) {
    const std::string_view digits = number.substr(0, number.find_first_of(hexadecimal ? "pP" : "eE"));
    const std::string_view exponentText = number.substr(std::min(digits.size() + 1, number.size()));
    const std::optional<double> exponent = exponentText.empty() ? 0.0 : LeadingReal(exponentText);
    if (!exponent) {
        return exponentText.starts_with('-');
    }
    const auto point = static_cast<double>(std::min(digits.find('.'), digits.size()));
    const double digitWeight = hexadecimal ? 4 : 1;
    return digitWeight * (point - static_cast<double>(digits.find_first_not_of("0."))) + *exponent < 0;
}

/// A real at the front, after white space and a sign; hexadecimal after "0x" when `withHexadecimal`. As with scanf,
/// a "0x" that no hexadecimal number follows is no number, not a zero.
template <class Real>
std::optional<Real> TakeRealOfForms(std::string_view& cursor, bool withHexadecimal) {
    std::string_view text = cursor;
    const bool negative = TakeSign(text);
    const bool hexadecimal = withHexadecimal && EqualsIgnoringCase(text.substr(0, 2), "0x");
    if (hexadecimal) {
        text.remove_prefix(2);
    }
    if (text.empty() || !((hexadecimal ? IsHexDigit(text.front()) : IsDigit(text.front())) || text.front() == '.')) {
        return std::nullopt;
    }
    Real magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                              hexadecimal ? std::chars_format::hex : std::chars_format::general);
    const std::string_view number(text.data(), end);
    if (error != std::errc{} && !(error == std::errc::result_out_of_range && IsBelowOne(number, hexadecimal))) {
        return std::nullopt;
    }
    cursor = text.substr(number.size());
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<int64_t> TakeInteger(std::string_view& cursor, Radix radix) {
    return TakeBits<uint64_t>(cursor, radix);
}

std::optional<int32_t> TakeInteger32(std::string_view& cursor, Radix radix) {
    return TakeBits<uint32_t>(cursor, radix);
}

std::optional<uint64_t> WholeUnsigned(std::string_view digits, int base) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

template <class Real>
std::optional<Real> TakeReal(std::string_view& cursor) {
    return TakeRealOfForms<Real>(cursor, false);
}

template <class Real>
std::optional<Real> TakeScannedReal(std::string_view& cursor) {
    return TakeRealOfForms<Real>(cursor, true);
}

template std::optional<float> TakeReal(std::string_view& cursor);
template std::optional<double> TakeReal(std::string_view& cursor);
template std::optional<float> TakeScannedReal(std::string_view& cursor);
template std::optional<double> TakeScannedReal(std::string_view& cursor);

}  // namespace Vantorel
