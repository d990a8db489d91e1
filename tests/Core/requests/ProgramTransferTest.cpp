#include "Core/requests/ProgramTransfer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "Core/link/EthernetFixture.h"
#include "Core/state/Progress.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

struct ProgramTransfers : EthernetControllers {
    std::vector<Simulator::Call> Ran() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return std::exchange(model.executed, {}); });
    }
};

TEST_F(ProgramTransfers, BlocksTakeTheLinksSizeAndTheLastIsPaddedWithZeros) {
    std::vector<uint32_t> words(100);
    std::iota(words.begin(), words.end(), 1);
    const ProgressReport report(ProgressKind::ProgramDownload, 200);
    SendDataBlocks(Drive(0), words, 31);
    EXPECT_EQ(GetProgress().percent, 50.0);
    SendDataBlocks(Drive(0), std::span(words).first(31), 31);  // one block counts nothing
    EXPECT_EQ(GetProgress().percent, 50.0);

    const std::vector<Simulator::Call> calls = Ran();
    ASSERT_EQ(calls.size(), 5U);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].command, 4);
        ASSERT_EQ(calls[i].block.size(), 124U);
        uint32_t first = 0;
        std::memcpy(&first, calls[i].block.data(), 4);
        EXPECT_EQ(first, 1 + 31 * i);
    }
    std::vector<uint32_t> last(31);
    std::memcpy(last.data(), calls[3].block.data(), 124);
    std::vector<uint32_t> expected(31, 0);
    std::iota(expected.begin(), expected.begin() + 7, 94);
    EXPECT_EQ(last, expected);
    EXPECT_EQ(Attempt([&] { SendDataBlocks(Drive(0), words, 0); }), Failure(ErrorCode::InvalidArgument, "Block size"));
}

TEST_F(ProgramTransfers, OnlyBreakpointsAndAStepOverSendAnAddress) {
    const struct {
        DebugAction action;
        uint32_t sent;
    } cases[] = {
        {DebugAction::StepInto, 0},    {DebugAction::SetBreakpoint, 1234}, {DebugAction::ClearBreakpoint, 1234},
        {DebugAction::StepOver, 1234}, {DebugAction::StepOut, 0},          {DebugAction::Stop, 0},
    };
    for (const auto& row : cases) {
        SendDebugCommand(Drive(0), 5, row.action, 1234);
    }
    const std::vector<Simulator::Call> calls = Ran();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].command, 22);
        EXPECT_EQ(calls[i].arguments, (Arguments{static_cast<uint32_t>(cases[i].action), cases[i].sent, 5, 0, 0, 0}));
    }
}

TEST_F(ProgramTransfers, EachRequestPutsTaskAndAddressInItsOwnPlaces) {
    RecordedSleeps sleeps;
    BeginProgramDownload(Drive(0), 2, 150);
    SendRunTask(Drive(0), 2);
    RequestTaskContext(Drive(0), 2);
    RequestReadAtAddress(Drive(0), 2, 0x400, 3);
    RequestWriteAtAddress(Drive(0), 2, 0x404, 2);
    RequestReadInTaskContext(Drive(0), 2, 8, 1);
    RequestWriteInTaskContext(Drive(0), 2, 12, 2);
    EXPECT_EQ(QueryLineMarker(Drive(0), 2, 77), 0U);
    EXPECT_EQ(QueryTaskStepState(Drive(0), 2), 0U);
    EXPECT_EQ(sleeps.Milliseconds(), std::vector<int64_t>{10});

    const std::vector<std::pair<uint16_t, Arguments>> expected = {
        {5, {0, 2, 150}},      {6, {0, 2}},           {7, {0, 2}},
        {8, {0, 0x400, 3, 2}}, {9, {0, 0x404, 2, 2}}, {10, {0, 8, 1, 2}},
        {11, {0, 12, 2, 2}},   {31, {2, 77}},         {32, {2}},
    };
    const std::vector<Simulator::Call> calls = Ran();
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].command, expected[i].first);
        EXPECT_EQ(calls[i].arguments, expected[i].second) << calls[i].command;
    }
}

}  // namespace
}  // namespace Vantorel::Stratova
