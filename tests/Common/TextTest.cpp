#include "Common/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Vantorel {
namespace {

// The C library's own "%.*g" is the reference: programs, DEFINE values and messages show reals in its form.
TEST(Text, PrintsRealsAsGeneralFormDoes) {
    const double values[] = {0.0,
                             -0.0,
                             1.5,
                             0.1,
                             1e20,
                             1e21,
                             123456.5,
                             1e-4,
                             1e-5,
                             5e-324,
                             1e300,
                             -2.5e-7,
                             100.0,
                             0.30000000000000004,
                             9.2233720368547758e18,
                             INFINITY,
                             -std::numeric_limits<double>::max()};
    for (const int significant : {6, 20}) {
        for (const double value : values) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", significant, value);
            EXPECT_EQ(GeneralNumberText(value, significant), expected) << significant << " " << expected;
        }
    }
    EXPECT_EQ(GeneralNumberText(0.1, 20), "0.10000000000000000555");
    EXPECT_EQ(GeneralNumberText(1e21, 20), "1e+21");
}

}  // namespace
}  // namespace Vantorel
