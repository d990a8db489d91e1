/*
 * Pins the numbers that the two lookups give for known names in differing letter case, and the -1
 * for names that are unknown or carry an extra blank.
 */
#include "Kavelcode/compiler/NameLookups.h"

#include <gtest/gtest.h>

namespace Vantorel::Kavelcode {
namespace {

TEST(NameLookups, IgnoreLetterCaseAndNothingElse) {
    EXPECT_EQ(LookupParameterName("countsperunit"), 2);
    EXPECT_EQ(LookupParameterName("CountsPerUnit"), 2);
    EXPECT_EQ(LookupParameterName("COUNTSPERUNIT"), 2);
    EXPECT_EQ(LookupParameterName(" CountsPerUnit"), -1);
    EXPECT_EQ(LookupParameterName("NoSuchParameter"), -1);

    // Zero is a valid result, so a caller has to compare with -1.
    EXPECT_EQ(LookupSemaphoreName("modbusregisters"), 0);
    EXPECT_EQ(LookupSemaphoreName("GlobalIntegers"), 1);
    EXPECT_EQ(LookupSemaphoreName("GLOBALDOUBLES"), 2);
    EXPECT_EQ(LookupSemaphoreName("GlobalDoubles "), -1);
    EXPECT_EQ(LookupSemaphoreName(""), -1);
}

}  // namespace
}  // namespace Vantorel::Kavelcode
