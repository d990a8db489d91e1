#include "Common/Arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Vantorel {
namespace {

TEST(Arithmetic, NarrowsToTheNearestFloatAndBeyondItsRangeToInfinity) {
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // The largest float is odd, so the value halfway to the next power of two rounds up.
    constexpr double halfway = double{largest} + 0x1p103;
    const struct {
        double value;
        float expected;
    } cases[] = {
        {0.1, 0.1F},
        {-2.5, -2.5F},
        {double{largest}, largest},
        {std::nextafter(halfway, 0.0), largest},
        {-std::nextafter(halfway, 0.0), -largest},
        {halfway, infinity},
        {1e39, infinity},
        {-1e300, -infinity},
        {std::numeric_limits<double>::infinity(), infinity},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(NarrowToFloat(value), expected) << value;
    }
    EXPECT_TRUE(std::isnan(NarrowToFloat(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace Vantorel
