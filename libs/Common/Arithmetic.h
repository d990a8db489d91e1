#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Defined results for the conversions and operations that C++ leaves undefined.

namespace Vantorel {

/// Drops the fraction and keeps the low bits. NaN, and a value that does not fit a signed 64-bit integer, give 0.
template <std::integral Integer>
constexpr Integer TruncateReal(double value) {
    return value >= -0x1p63 && value < 0x1p63 ? static_cast<Integer>(static_cast<int64_t>(value)) : 0;
}

/// The float nearest to the value, as IEEE rounding gives it: a value beyond the range of floats is an infinity.
inline float NarrowToFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Halfway between the largest float and the next power of two, which rounds to even: up, to infinity.
    constexpr double roundsToInfinity = largest + 0x1p103;
    if (std::isnan(value) || std::abs(value) <= largest) {
        return static_cast<float>(value);
    }
    const float limit =
        std::abs(value) < roundsToInfinity ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
    return std::signbit(value) ? -limit : limit;
}

template <std::signed_integral Integer>
constexpr Integer WrappingAdd(Integer a, Integer b) {
    return static_cast<Integer>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

template <std::signed_integral Integer>
constexpr Integer WrappingSubtract(Integer a, Integer b) {
    return static_cast<Integer>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

template <std::signed_integral Integer>
constexpr Integer WrappingMultiply(Integer a, Integer b) {
    return static_cast<Integer>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

template <std::signed_integral Integer>
constexpr Integer WrappingNegate(Integer a) {
    return WrappingSubtract<Integer>(0, a);
}

/// The divisor must not be 0.
template <std::signed_integral Integer>
constexpr Integer WrappingDivide(Integer a, Integer b) {
    return b == -1 ? WrappingNegate(a) : a / b;
}

/// The divisor must not be 0.
template <std::signed_integral Integer>
constexpr Integer WrappingRemainder(Integer a, Integer b) {
    return b == -1 ? 0 : a % b;
}

template <std::unsigned_integral Integer>
constexpr Integer DivideRoundingUp(Integer a, std::type_identity_t<Integer> b) {
    return a / b + (a % b != 0);
}

}  // namespace Vantorel
