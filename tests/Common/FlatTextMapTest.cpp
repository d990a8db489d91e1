#include "Common/FlatTextMap.h"

#include <gtest/gtest.h>

#include <string>

namespace Vantorel {
namespace {

// Enough keys to grow the index many times over, with keys that differ only in their last characters.
TEST(FlatTextMap, FindsEveryKeyThroughGrowthAndKeepsTheFirstValue) {
    constexpr int kKeys = 5000;
    FlatTextMap<int> map;
    EXPECT_EQ(map.find("L0"), nullptr);
    for (int key = 0; key < kKeys; ++key) {
        ASSERT_TRUE(map.emplace("L" + std::to_string(key), key));
    }
    EXPECT_FALSE(map.emplace("L7", -1));
    EXPECT_EQ(map.size(), static_cast<size_t>(kKeys));
    for (int key = 0; key < kKeys; ++key) {
        const int* value = map.find("L" + std::to_string(key));
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(*value, key);
    }
    for (const char* absent : {"", "L", "l7", "L5000", "L07", "L7 "}) {
        EXPECT_FALSE(map.contains(absent)) << absent;
    }
    *map.find("L42") = -42;
    EXPECT_EQ(*static_cast<const FlatTextMap<int>&>(map).find("L42"), -42);
}

}  // namespace
}  // namespace Vantorel
