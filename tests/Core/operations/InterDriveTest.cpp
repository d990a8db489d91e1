#include <gtest/gtest.h>

#include <cstring>

#include "Core/operations/InterDriveOperations.h"
#include "TaskControllers.h"
#include "stratova/inter_drive.h"
#include "stratova/tasks.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

constexpr uint32_t kMaster = 0xFFFFFFFF;

struct Chains : TaskControllers {
    void AnswerReset(Simulator::Words words) {
        simulator.With(0, [&](Simulator::ControllerModel& model) { model.chain.reset = words; });
    }

    std::map<uint16_t, bool> Blinking(size_t controller) {
        return simulator.With(controller, [](Simulator::ControllerModel& model) { return model.blinkingAxes; });
    }
};

TEST_F(Chains, EachOutcomeOfAResetGivesItsCodeAndTheMaskDecidesWhichAxesAnswer) {
    const struct {
        Simulator::Words reply;  // outcome, configuration, chain word, reboots, axis mask, mismatch
        Outcome outcome;
        uint32_t chainAxisCount;
    } cases[] = {
        {{1, kMaster, 0x30800000, 2, 0b1011, 4}, kSuccess, 2},
        {{0, 0, 0x10800000, 0, 0b1, 0}, kSuccess, 0},  // a controller without a chain
        {{0, 1, 0x00800000, 0, 0b110, 0},
         Failure(ErrorCode::SlaveAxisConnection, "ERROR: Inter-drive reset issued on a node that is NOT the master"),
         0},
        {{0, kMaster, 0x30800050, 0, 0b100, 0}, Failure(ErrorCode::SystemInitFailed, "0x5"), 0},
        {{0, kMaster, 0x30800000, 0, 0b100, 0}, Failure(ErrorCode::SystemInitFailed, "0x0"), 0},
        {{1, kMaster, 0x30800000, 0, 0, 0}, Failure(ErrorCode::NoMotionAxis), 0},
    };
    for (const auto& row : cases) {
        AnswerReset(row.reply);
        uint32_t mask = 99;
        uint32_t mismatch = 99;
        EXPECT_EQ(Call(dllInterDriveReset, 0, &mask, &mismatch), row.outcome) << row.reply[1];
        const bool succeeded = row.outcome == kSuccess;
        EXPECT_EQ(mask, succeeded ? row.reply[4] : 0);
        EXPECT_EQ(mismatch, succeeded ? row.reply[5] : 0);
        EXPECT_EQ(ControllerAxisMasks()[0], row.reply[4]);  // kept even when the reset fails
        EXPECT_EQ(Drive(0).chainAxisCount, row.chainAxisCount);

        Ran(0);
        for (uint32_t axis = 0; axis < 4; ++axis) {
            const bool onChain = (row.reply[4] >> axis & 1) != 0;
            EXPECT_EQ(Call(dllBlinkAxis, 0, axis, 1),
                      onChain ? kSuccess : Failure(ErrorCode::AxisNotOnChain, std::to_string(axis)));
        }
        std::map<uint16_t, bool> expected;
        for (uint16_t axis = 0; axis < 4; ++axis) {
            if ((row.reply[4] >> axis & 1) != 0) {
                expected[axis] = true;
            }
        }
        simulator.With(0, [](Simulator::ControllerModel& model) { model.blinkingAxes.clear(); });
        for (const Simulator::Call& call : Ran(0)) {
            EXPECT_EQ(call.command, 92);
            EXPECT_TRUE(expected.contains(call.routingTarget)) << call.routingTarget;
        }
    }
}

TEST_F(Chains, AfterABlinkThatFailsOnTheLinkTheNextRequestReachesTheControllerItself) {
    uint32_t mask = 0;
    uint32_t mismatch = 0;
    ASSERT_EQ(Call(dllInterDriveReset, 0, &mask, &mismatch), kSuccess);
    EXPECT_EQ(Call(dllBlinkAxis, 0, 3, 1), kSuccess);
    EXPECT_EQ(Blinking(0), (std::map<uint16_t, bool>{{3, true}}));
    simulator.SetFaults(0, {.silent = true});
    EXPECT_EQ(Call(dllBlinkAxis, 0, 1, 0).code, ErrorCode::SendTimeout);
    simulator.SetFaults(0, {});
    Ran(0);
    EXPECT_EQ(Call(dllAbortAllAxisMotion, 0, 1023), kSuccess);
    EXPECT_EQ(Call(dllBlinkAxis, 0, 1023, 1), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(0);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].routingTarget, 1023);
    EXPECT_EQ(calls[1].routingTarget, 1023);
}

TEST_F(Chains, AControllerWithoutAChainRefusesEveryAxis) {
    Drive(1).familyFlag = 0;
    uint32_t mask = 7;
    uint32_t mismatch = 7;
    EXPECT_EQ(Call(dllInterDriveReset, 1, &mask, &mismatch), Failure(ErrorCode::NoInterDriveInterface));
    EXPECT_EQ(mask, 0U);
    EXPECT_EQ(Call(dllBlinkAxis, 1, 1023, 1), Failure(ErrorCode::NoInterDriveInterface));
    EXPECT_EQ(Call(dllInterDriveReset, 0, nullptr, &mismatch), Failure(ErrorCode::NullArgument));
    EXPECT_TRUE(Ran(1).empty());
    EXPECT_TRUE(Ran(0).empty());
}

TEST_F(Chains, TheStatusComesWithItsCountersAndAReEnumerationWaitsForTheChain) {
    InterDriveChainInfo status;
    std::memset(&status, 0xEE, sizeof status);
    ASSERT_EQ(Call(dllInterDriveGetStatus, 0, &status), kSuccess);
    EXPECT_EQ(status.devices, 3U);
    EXPECT_EQ(status.errorStatus, 0U);
    EXPECT_EQ(status.state, 1);
    EXPECT_EQ(status.configuration, kMaster);
    EXPECT_EQ(status.axisMask, 0b1011U);
    EXPECT_EQ(status.rebootCount, 2U);
    EXPECT_EQ(status.masterEnumerations, 11U);
    EXPECT_EQ(status.lastRebootLinkStatus, 16U);
    EXPECT_EQ(status.peerToPeer, 1U);
    EXPECT_EQ(ControllerAxisMasks()[0], 0U);  // a status read does not take in the axes

    RecordedSleeps sleeps;
    uint32_t mask = 0;
    uint32_t mismatch = 0;
    Ran(0);
    EXPECT_EQ(Call(dllReEnumerateAxisMap, 0, &mask, &mismatch), kSuccess);
    EXPECT_EQ(mask, 0b1011U);
    EXPECT_EQ(CommandsRan(0), (std::vector<uint16_t>{94, 84}));
    EXPECT_EQ(sleeps.Milliseconds(), std::vector<int64_t>{1500});
}

/// The caller's record before a read: every byte 0xEE.
TaskUsageStatInfo Untouched() {
    TaskUsageStatInfo info;
    std::memset(&info, 0xEE, sizeof info);
    return info;
}

TEST_F(Chains, AUsageSamplingReportsOnlyWhatRemainsWhileItRuns) {
    ASSERT_EQ(Call(dllTriggerTaskUsageStats, 0, 1, 1000), kSuccess);
    const Simulator::Call trigger = Ran(0).at(0);
    EXPECT_EQ(trigger.command, 86);
    EXPECT_EQ(trigger.arguments, (Arguments{1, 20000, 1, 0, 0, 0}));

    TaskUsageStatInfo info = Untouched();
    ASSERT_EQ(Call(dllGetTaskUsageStats, 0, &info), kSuccess);
    EXPECT_EQ(info.samplesRemaining, 20000U);
    EXPECT_DOUBLE_EQ(info.remainingSeconds, 1.0);
    TaskUsageStatInfo rest = Untouched();
    rest.samplesRemaining = info.samplesRemaining;
    rest.remainingSeconds = info.remainingSeconds;
    EXPECT_EQ(std::memcmp(&info, &rest, sizeof info), 0);

    simulator.With(0, [](Simulator::ControllerModel& model) { model.usage.refuses = true; });
    EXPECT_EQ(Call(dllTriggerTaskUsageStats, 0, 2, 10), Failure(ErrorCode::TaskUsageTriggerFailed));
    EXPECT_EQ(Call(dllTriggerTaskUsageStats, -1, 2, 10), Failure(ErrorCode::ControllerOutOfBounds, "-1"));
    EXPECT_EQ(Call(dllGetTaskUsageStats, 0, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(Chains, UsageModesDecodeExactly) {
    const auto read = [&](uint32_t mode, uint32_t samples, uint32_t divisor, std::vector<Simulator::Words> results) {
        simulator.With(0, [&](Simulator::ControllerModel& model) {
            model.usage = {.mode = mode, .samples = samples, .divisor = divisor, .results = results};
        });
        TaskUsageStatInfo info = Untouched();
        EXPECT_EQ(Call(dllGetTaskUsageStats, 0, &info), kSuccess);
        EXPECT_EQ(info.mode, mode);
        EXPECT_EQ(info.samples, samples);
        EXPECT_EQ(info.samplesRemaining, 0U);
        EXPECT_EQ(info.remainingSeconds, 0.0);
        return info;
    };

    const TaskUsageStatInfo tasks = read(1, 7, 0, {{99, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}});
    EXPECT_EQ(std::vector<uint32_t>(tasks.counts, tasks.counts + 11),
              (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 8, 9, 7, 10, 11}));
    EXPECT_EQ(tasks.total, 66U);
    EXPECT_DOUBLE_EQ(tasks.totalSeconds, 66 * 0.00005);
    EXPECT_EQ(tasks.slots[0], 0xEEEEEEEEU);

    const std::vector<Simulator::Words> slotWords = {{10, 20, 3, 1, 0, 77}, {2, 0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 9}};
    const TaskUsageStatInfo maximum = read(3, 9, 4, slotWords);
    EXPECT_EQ(std::vector<uint32_t>(maximum.slots, maximum.slots + 6), (std::vector<uint32_t>{5, 10, 1, 0, 0, 1}));
    EXPECT_EQ(maximum.slots[19], 4U);
    EXPECT_EQ(maximum.total, 9U);
    EXPECT_DOUBLE_EQ(maximum.totalSeconds, 9 * 0.00005);
    EXPECT_EQ(maximum.counts[0], 0xEEEEEEEEU);

    const TaskUsageStatInfo average = read(2, 10, 4, slotWords);
    EXPECT_EQ(std::vector<uint32_t>(average.slots, average.slots + 6), (std::vector<uint32_t>{10, 20, 3, 1, 0, 2}));
    EXPECT_EQ(read(2, 0, 4, slotWords).slots[0], 0U);
    EXPECT_EQ(read(3, 9, 0, slotWords).slots[1], 0U);

    const TaskUsageStatInfo none = read(0, 0, 0, {});
    EXPECT_EQ(none.totalSeconds, 0.0);
    EXPECT_EQ(none.total, 0xEEEEEEEEU);
}

}  // namespace
}  // namespace Vantorel::Stratova
