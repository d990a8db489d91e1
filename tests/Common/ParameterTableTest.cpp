#include "Common/ParameterTable.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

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
        EXPECT_EQ(ParameterNameMap().at(parameter.name), &parameter);
    }
    EXPECT_EQ(ParameterNameMap().size(), 442U);
    const std::map<uint32_t, int> expected = {{0, 98}, {1, 117}, {2, 97}, {4, 3},  {16, 9}, {18, 7},
                                              {20, 1}, {32, 95}, {33, 6}, {34, 2}, {36, 7}};
    EXPECT_EQ(countByTypeCode, expected);
    EXPECT_EQ(notTransferred, 14);
}

TEST(ParameterTable, KeepsEachParameterAtItsNumber) {
    using enum ParameterScope;
    using enum ParameterType;
    const ParameterDefinition cases[] = {
        {2, "CountsPerUnit", Axis, Double, true, 1000},        {79, "DefaultWaitMode", Task, Integer, true, 1},
        {117, "SystemStackSize", Task, Integer, false},        {118, "AutoRunProgram", Task, String},
        {131, "Socket2Port", Controller, Integer, true, 8000}, {143, "UserDouble0", Controller, Double},
        {157, "JoystickInput1MinVoltage", Controller, Float},  {184, "PluginFile", Controller, String, false},
        {833, "TelnetEnabled", Axis, Integer, false},
    };
    for (const ParameterDefinition& expected : cases) {
        const ParameterDefinition* row = GetParameterDefinition(expected.number);
        ASSERT_NE(row, nullptr) << expected.number;
        EXPECT_EQ(
            std::tuple(row->name, row->scope, row->type, row->transferred, row->defaultValue),
            std::tuple(expected.name, expected.scope, expected.type, expected.transferred, expected.defaultValue));
    }
}

TEST(ParameterTable, KnowsNothingElse) {
    EXPECT_EQ(GetParameterDefinition(58), nullptr);
    EXPECT_EQ(GetParameterDefinition(kParameterNumberLimit), nullptr);
    EXPECT_EQ(FindParameter(" CountsPerUnit"), nullptr);
    EXPECT_FALSE(ParameterNameMap().contains("countsperunit"));
    EXPECT_EQ(FindParameter("MaxCurrentClamp")->defaultValue, std::nullopt);
}

}  // namespace
}  // namespace Vantorel
