#include <gtest/gtest.h>

#include <bit>

#include "Core/operations/ParameterControllers.h"
#include "stratova/commands.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {
namespace {

using Testing::Call;
using Testing::Failure;
using Testing::kSuccess;

constexpr uint16_t kFlashCommand = 48;

struct FlashCommands : ParameterControllers {
    void Keep(uint32_t index, uint64_t bits) {
        simulator.With(0, [&](Simulator::ControllerModel& model) { model.flash.values[index] = bits; });
    }
    Simulator::FlashModel Flash() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return model.flash; });
    }
};

TEST_F(FlashCommands, ReadsNeedNoServiceModeAndFillTheFieldOfTheirType) {
    Keep(7, std::bit_cast<uint64_t>(2.5));
    Keep(8, 0x0000000100000002);
    Keep(9, 0xFFFFFFFB);
    Keep(10, std::bit_cast<uint32_t>(-1.5F));
    FlashValueRecord out{};
    EXPECT_EQ(Call(dllFlashCommand, 0, 3, 4, 7, nullptr, &out), kSuccess);
    EXPECT_EQ(out.doubleValue, 2.5);
    EXPECT_EQ(Call(dllFlashCommand, 0, 3, 3, 8, nullptr, &out), kSuccess);
    EXPECT_EQ(out.longValue, 0x100000002);
    EXPECT_EQ(Call(dllFlashCommand, 0, 3, 1, 9, nullptr, &out), kSuccess);
    EXPECT_EQ(out.intValue, -5);
    EXPECT_EQ(Call(dllFlashCommand, 0, 3, 2, 10, nullptr, &out), kSuccess);
    EXPECT_EQ(out.floatValue, -1.5F);
    const std::vector<Simulator::Call> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 4U);
    EXPECT_EQ(calls[0].command, kFlashCommand);
    EXPECT_EQ(calls[0].arguments, (std::array<uint32_t, 6>{3, 4, 7, 0, 0, 0}));

    FlashValueRecord in{};
    EXPECT_EQ(Call(dllFlashCommand, 0, 3, 4, 7, &in, nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllFlashCommand, 0, 4, 4, 7, nullptr, &out), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllFlashCommand, 0, 4, 4, 7, &in, nullptr), Failure(ErrorCode::FlashAccessDenied));
    EXPECT_EQ(Call(dllFlashCommand, 0, 2, 0, 0, &in, nullptr), Failure(ErrorCode::FlashAccessDenied));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Call(dllFlashCommand, 1024, 3, 4, 7, nullptr, &out), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
}

TEST_F(FlashCommands, WritesErasesAndSavesInServiceMode) {
    settings.EnableMakerMode();
    FlashValueRecord in{.doubleValue = 0, .floatValue = 0, .intValue = 0, .longValue = -2};
    EXPECT_EQ(Call(dllFlashCommand, 0, 4, 3, 5, &in, nullptr), kSuccess);
    in.doubleValue = 0.1;
    EXPECT_EQ(Call(dllFlashCommand, 0, 4, 4, 6, &in, nullptr), kSuccess);
    in.intValue = -1;
    EXPECT_EQ(Call(dllFlashCommand, 0, 4, 1, 7, &in, nullptr), kSuccess);
    Simulator::FlashModel flash = Flash();
    EXPECT_EQ(flash.values[5], 0xFFFFFFFFFFFFFFFE);
    EXPECT_EQ(flash.values[6], std::bit_cast<uint64_t>(0.1));
    EXPECT_EQ(flash.values[7], 0xFFFFFFFFU);

    EXPECT_EQ(Call(dllFlashCommand, 0, 2, 0, 0, &in, nullptr), kSuccess);
    EXPECT_EQ(Call(dllFlashCommand, 0, 1, 0, 0, &in, nullptr), kSuccess);
    flash = Flash();
    EXPECT_EQ(flash.saves, 1U);
    EXPECT_EQ(flash.erases, 1U);
    EXPECT_TRUE(flash.values.empty());
    EXPECT_EQ(Space().inEffect.milliseconds, 50U);  // the save's long time-out is over
}

TEST_F(FlashCommands, TheAxisFormRoutesThereAndBack) {
    FlashValueRecord out{};
    EXPECT_EQ(Call(dllFlashCommandAxis, 0, 2, 3, 1, 5, nullptr, &out), kSuccess);
    const std::vector<Simulator::Call> calls = TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().routingTarget, 2);
    EXPECT_EQ(CurrentRoutingTarget(), kControllerItself);
    EXPECT_EQ(Call(dllFlashCommandAxis, 0, 2, 3, 1, 5, nullptr, nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(dllImmediateCommand(0, nullptr, 0, nullptr), ErrorCode::NoError);
}

}  // namespace
}  // namespace Vantorel::Stratova
