#include <gtest/gtest.h>

#include <string>

#include "Core/link/CommandChannel.h"
#include "DriveDataControllers.h"
#include "stratova/controller_memory.h"
#include "stratova/drive_info.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

using FlashConfig = DriveDataControllers;

std::vector<uint8_t> Bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    return bytes;
}

TEST_F(FlashConfig, MemoryOfExactAndRaggedLengthGoesToTheStageAndComesBack) {
    for (const uint32_t size : {0U, 1U, 24U, 25U, 30U, 48U, 1000U}) {
        const std::vector<uint8_t> bytes = Bytes(size);
        const std::vector<uint8_t> room = Bytes(size + 1);  // never null, even for no bytes
        EXPECT_EQ(Call(dllWriteFlashConfigMemory, 0, 2, room.data(), size), kSuccess);
        EXPECT_EQ(ProgressKind(), 0U);
        EXPECT_EQ(Call(dllCommitFlashConfigMemory, 0, 2), kSuccess);
        EXPECT_EQ(Device(2).stageFlashConfig, std::string(bytes.begin(), bytes.end())) << size;
        SetDevice(2, [](Simulator::DeviceData& device) { device.driveFlashConfig = "stale"; });
        EXPECT_EQ(Call(dllRetrieveFlashConfigMemory, 0, 2), kSuccess);

        std::vector<uint8_t> back(size + 1, 0xEE);
        uint32_t wanted = size;
        EXPECT_EQ(Call(dllReadFlashConfigMemory, 0, 2, back.data(), &wanted), kSuccess);
        EXPECT_EQ(ProgressKind(), 0U);
        EXPECT_EQ(std::vector(back.begin(), back.end() - 1), bytes) << size;
        EXPECT_EQ(back.back(), 0xEE);
    }
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
}

TEST_F(FlashConfig, TheLastPacketOfAWriteIsPaddedWithZeros) {
    const std::vector<uint8_t> bytes = Bytes(30);
    TakeCalls();
    EXPECT_EQ(Call(dllWriteFlashConfigMemory, 0, 1, bytes.data(), 30), kSuccess);
    const std::vector<Simulator::Call> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].command, 68);
    EXPECT_EQ(calls[0].arguments[0], 30U);
    EXPECT_EQ(calls[2].command, 4);
    EXPECT_EQ(calls[2].routingTarget, 1);
    EXPECT_EQ(calls[2].arguments, (std::array<uint32_t, 6>{0xC0B9B2AB, 0xCEC7, 0, 0, 0, 0}));
}

TEST_F(FlashConfig, ANullBufferAsksForTheCapacityOnly) {
    SetDevice(1, [](Simulator::DeviceData& device) { device.infoItems[96] = 4096.9; });
    uint32_t size = 0;
    EXPECT_EQ(Call(dllReadFlashConfigMemory, 0, 1, nullptr, &size), kSuccess);
    EXPECT_EQ(size, 4096U);
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{27}));

    // The capacity is asked for, and not compared with what the caller asks.
    std::vector<uint8_t> bytes(5000);
    size = 5000;
    EXPECT_EQ(Call(dllReadFlashConfigMemory, 0, 1, bytes.data(), &size), kSuccess);
    const std::vector<Simulator::Call> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].arguments[0], 96U);
    EXPECT_EQ(calls[1].arguments[0], 5000U);
    EXPECT_EQ(Call(dllReadFlashConfigMemory, 0, 1, bytes.data(), nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(FlashConfig, TheDriveSaysWhenItCannotMoveTheMemory) {
    const std::vector<uint8_t> bytes = Bytes(10);
    uint32_t size = 10;
    std::vector<uint8_t> back(10, 0xEE);
    const std::pair<uint32_t, ErrorCode> statuses[] = {{0, ErrorCode::FlashConfigReadFailed},
                                                       {2, ErrorCode::FlashConfigUnsupported}};
    for (const auto& [status, code] : statuses) {
        SetDevice(0, [&](Simulator::DeviceData& device) { device.flashConfigStatus = status; });
        EXPECT_EQ(Call(dllRetrieveFlashConfigMemory, 0, 0), Failure(code));
        EXPECT_EQ(Call(dllCommitFlashConfigMemory, 0, 0), Failure(code));
        EXPECT_EQ(Call(dllWriteFlashConfigMemory, 0, 0, bytes.data(), 10), Failure(code));
        EXPECT_EQ(Call(dllReadFlashConfigMemory, 0, 0, back.data(), &size), Failure(code));
        EXPECT_EQ(ProgressKind(), 0U);
    }
    EXPECT_EQ(back, std::vector<uint8_t>(10, 0xEE));
    EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{40, 41, 68, 27, 67, 40, 41, 68, 27, 67}));
}

TEST_F(FlashConfig, AReadThatFailsPartWayEndsItsProgress) {
    SetDevice(0, [](Simulator::DeviceData& device) { device.driveFlashConfig = std::string(48, 'x'); });
    WithData([](Simulator::DriveData& data) { data.dataInWrongSize = true; });
    std::vector<uint8_t> back(48);
    uint32_t size = 48;
    EXPECT_EQ(Call(dllReadFlashConfigMemory, 0, 0, back.data(), &size).code, ErrorCode::SendTimeout);
    EXPECT_EQ(ProgressKind(), 0U);
}

TEST_F(FlashConfig, ApplyHandsOnTheVerdictAndRoutesBackAfterAFailure) {
    SetDevice(1, [](Simulator::DeviceData& device) { device.applyResult = -3; });
    int32_t result = 0;
    EXPECT_EQ(Call(dllFlashConfigApply, 0, 1, &result), Failure(ErrorCode::FlashConfigInvalid));
    EXPECT_EQ(result, -3);

    SetDevice(2, [](Simulator::DeviceData& device) { device.applyResult = 5; });
    EXPECT_EQ(Call(dllFlashConfigApply, 0, 2, &result), kSuccess);
    EXPECT_EQ(result, 5);

    SetDevice(0, [](Simulator::DeviceData& device) { device.flashConfigStatus = 2; });
    result = 77;
    EXPECT_EQ(Call(dllFlashConfigApply, 0, 0, &result), Failure(ErrorCode::FlashConfigUnsupported));
    EXPECT_EQ(result, 77);

    // After the failure on axis 0, the next write goes to the controller itself.
    TakeCalls();
    EXPECT_EQ(Call(dllWriteDSPMemInt, 0, 4, 1), kSuccess);
    const std::vector<Simulator::Call> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].routingTarget, kControllerItself);
}

TEST_F(FlashConfig, AFailedOperationOnAnAxisLeavesTheControllerItselfInForce) {
    SetDevice(2, [](Simulator::DeviceData& device) { device.flashConfigStatus = 0; });
    EXPECT_EQ(Call(dllRetrieveFlashConfigMemory, 0, 2), Failure(ErrorCode::FlashConfigReadFailed));
    EXPECT_EQ(Call(dllRetrieveFlashConfigMemory, 0, 3), Failure(ErrorCode::AxisNotOnChain, "3"));
    TakeCalls();
    EXPECT_EQ(Call(dllWriteDSPMemInt, 0, 4, 1), kSuccess);
    EXPECT_EQ(TakeCalls().at(0).routingTarget, kControllerItself);
}

}  // namespace
}  // namespace Vantorel::Stratova
