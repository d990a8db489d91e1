#include "Core/requests/TaskControl.h"

#include <gtest/gtest.h>

#include "Core/link/EthernetFixture.h"
#include "Core/requests/DriveInformation.h"

namespace Vantorel::Stratova {
namespace {

TEST_F(EthernetControllers, TheChainFirmwareMatchesOnlyForAnAnswerOf1AndIsAskedOfTheControllerItself) {
    uint32_t answer = 0;
    simulator.With(0, [&](Simulator::ControllerModel& model) {
        model.commands[15] = [&](auto&, const Simulator::Call&) { return Simulator::Result{{answer}}; };
    });
    ControllerAxisMasks()[0] = 0b10;
    const SharedSpaceLock lock;
    for (const uint32_t word : {1U, 2U, 0U}) {
        answer = word;
        SetRoutingTarget(0, 1);
        EXPECT_EQ(QueryChainFirmwareMatch(Drive(0)), word == 1);
        EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
    }
    const auto calls = simulator.With(0, [](Simulator::ControllerModel& model) { return model.executed; });
    EXPECT_EQ(calls.back().routingTarget, 1023);
}

TEST(TaskControl, OnlyThreeDeviceTypesTakeFirmwareFromTheLoader) {
    for (uint32_t type = 0; type < 16; ++type) {
        EXPECT_EQ(IsLoaderDeviceType(type), type == 7 || type == 8 || type == 10) << type;
    }
}

TEST_F(EthernetControllers, DriveInformationKeepsOnlyTheLow24BitsOfTheFirmwareVersion) {
    const SharedSpaceLock lock;
    const std::array<uint32_t, 6> words = QueryDriveInfo(Drive(0));
    EXPECT_EQ(words[1], 400000U);
    EXPECT_EQ(words[3], 0x800DU);
    EXPECT_EQ(std::bit_cast<float>(words[5]), 10.0F);
}

}  // namespace
}  // namespace Vantorel::Stratova
