#include "Common/ParameterTable.h"

#include <gtest/gtest.h>

#include <map>

#include "Common/Text.h"

namespace Vantorel {
namespace {

TEST(ParameterTable, HoldsEveryParameterOfAController) {
    std::map<uint32_t, int> countByTypeCode;
    int notTransferred = 0;
    for (const ParameterDefinition& parameter : ParameterDefinitionTable()) {
        ++countByTypeCode[parameter.ParameterTypeCode()];
        notTransferred += !parameter.transferred;
        EXPECT_EQ(FindParameter(ToLower(parameter.name)), &parameter);
        EXPECT_EQ(GetParameterDefinition(parameter.number), &parameter);
    }
    const std::map<uint32_t, int> expected = {{0, 98}, {1, 117}, {2, 97}, {4, 3},  {16, 9}, {18, 7},
                                              {20, 1}, {32, 95}, {33, 6}, {34, 2}, {36, 7}};
    EXPECT_EQ(countByTypeCode, expected);
    EXPECT_EQ(notTransferred, 14);
}

TEST(ParameterTable, KnowsNothingElse) {
    EXPECT_EQ(GetParameterDefinition(58), nullptr);
    EXPECT_EQ(GetParameterDefinition(kParameterNumberLimit), nullptr);
    EXPECT_EQ(FindParameter(" CountsPerUnit"), nullptr);
    EXPECT_EQ(FindParameter("MaxCurrentClamp")->defaultValue, std::nullopt);
}

}  // namespace
}  // namespace Vantorel
