#include "Core/requests/ParameterWords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Attempt;
using Testing::Failure;
using Words = std::array<uint32_t, 6>;

constexpr uint32_t kAxisDouble = 2;
constexpr uint32_t kTaskInteger = 16;
constexpr uint32_t kControllerFloat = 33;
constexpr uint32_t kAxisString = 4;
constexpr uint32_t kLong = 3;

std::array<uint32_t, 2> Halves(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

Words DoubleWords(double minimum, double maximum, double value) {
    const auto [a, b] = Halves(minimum);
    const auto [c, d] = Halves(maximum);
    const auto [e, f] = Halves(value);
    return {a, b, c, d, e, f};
}

ParameterValue Named(const char* name) {
    ParameterValue record{};
    std::strcpy(record.name, name);
    return record;
}

TEST(ParameterWords, DecodeEachTypeFromItsWords) {
    ParameterValue record = Named("X");
    const Words doubles = DoubleWords(-1.5, 1e300, 0.25);
    DecodeParameterResult(kAxisDouble, doubles, ReportsLimits(doubles), record);
    EXPECT_EQ(record.valueType, 6U);
    EXPECT_EQ(record.hasLimits, 1U);
    EXPECT_EQ(record.value.doubleValue, 0.25);
    EXPECT_EQ(record.minimum.doubleValue, -1.5);
    EXPECT_EQ(record.maximum.doubleValue, 1e300);

    const Words integers = {0xFFFFFFFF, 0, 100, 0, 7, 0xDEAD};
    DecodeParameterResult(kTaskInteger, integers, true, record);
    EXPECT_EQ(record.valueType, 3U);
    EXPECT_EQ(record.value.integerValue, 7);
    EXPECT_EQ(record.minimum.integerValue, -1);
    EXPECT_EQ(record.maximum.integerValue, 100);

    const Words floats = {0, 0, 0, 0, std::bit_cast<uint32_t>(2.5F), 0};
    ParameterValue unlimited = Named("Y");
    unlimited.minimum.floatValue = 9;
    DecodeParameterResult(kControllerFloat, floats, ReportsLimits(floats), unlimited);
    EXPECT_EQ(unlimited.valueType, 5U);
    EXPECT_EQ(unlimited.hasLimits, 0U);
    EXPECT_EQ(unlimited.value.floatValue, 2.5F);
    EXPECT_EQ(unlimited.minimum.floatValue, 9);  // left as it was

    Words longs = DoubleWords(-9.9, 1e19, 0);
    longs[4] = 0xFFFFFFFE;
    longs[5] = 0x7FFFFFFF;
    DecodeParameterResult(kLong, longs, true, record);
    EXPECT_EQ(record.valueType, 4U);
    EXPECT_EQ(record.value.longValue, 0x7FFFFFFFFFFFFFFE);
    EXPECT_EQ(record.minimum.longValue, -9);

    const Words text = {1, 2, 3, 4, 0x64636261, 0x68676665};
    DecodeParameterResult(kAxisString, text, true, record);
    EXPECT_EQ(record.valueType, 12U);
    EXPECT_EQ(record.hasLimits, 0U);
    EXPECT_EQ(std::string_view(record.value.text, 8), "abcdefgh");
}

TEST(ParameterWords, EncodeOnlyValuesWithinTheLimits) {
    ParameterValue record = Named("GAINKP");
    record.valueType = 6;
    record.hasLimits = 1;
    record.minimum.doubleValue = -1;
    record.maximum.doubleValue = 1;
    record.value.doubleValue = 1;
    EXPECT_EQ(EncodeParameterValue(record), Halves(1.0));
    record.value.doubleValue = 1.0000001;
    EXPECT_EQ(Attempt([&] { EncodeParameterValue(record); }), Failure(ErrorCode::ValueAboveMaximum, "GAINKP"));
    record.value.doubleValue = -2;
    EXPECT_EQ(Attempt([&] { EncodeParameterValue(record); }), Failure(ErrorCode::ValueBelowMinimum, "GAINKP"));
    record.value.doubleValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Attempt([&] { EncodeParameterValue(record); }), Failure(ErrorCode::InvalidArgument, "GAINKP"));
    record.hasLimits = 0;
    EXPECT_EQ(EncodeParameterValue(record)[1], Halves(std::numeric_limits<double>::quiet_NaN())[1]);

    record.valueType = 3;
    record.hasLimits = 1;
    record.minimum.integerValue = 0;
    record.maximum.integerValue = 10;
    record.value.integerValue = 10;
    record.value.doubleValue = 99;  // the type picks the field
    EXPECT_EQ(EncodeParameterValue(record), (std::array<uint32_t, 2>{10, 0}));
    record.value.integerValue = 11;
    EXPECT_EQ(Attempt([&] { EncodeParameterValue(record); }), Failure(ErrorCode::ValueAboveMaximum, "GAINKP"));

    record.valueType = 5;
    record.value.floatValue = -0.5F;
    record.hasLimits = 0;
    EXPECT_EQ(EncodeParameterValue(record), (std::array<uint32_t, 2>{std::bit_cast<uint32_t>(-0.5F), 0}));
    record.valueType = 4;
    record.value.longValue = -2;
    EXPECT_EQ(EncodeParameterValue(record), (std::array<uint32_t, 2>{0xFFFFFFFE, 0xFFFFFFFF}));
}

}  // namespace
}  // namespace Vantorel::Stratova
