/*
 * Tests starting, stopping, resetting and rebooting tasks on simulated controllers, together with
 * the states, errors and program names read from them. Besides the controller's answers, the tests
 * follow the symbol slots kept in the process: whether a slot is loaded, and whether it is
 * validated as matching the task's program. Stopping a task needs a validated slot, while resets,
 * reboots and opening or closing the network each clear a different part. Ran empties the command
 * log, so it is also called just to discard what came before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/operations/TaskOperations.h"
#include "Platform/Clock.h"
#include "TaskControllers.h"
#include "stratova/program_io.h"
#include "stratova/tasks.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

// Stopping a task is one action of this command: the action code goes in the first argument and
// the task in the third.
constexpr uint16_t kDebugAction = 22;
constexpr uint32_t kStop = 7;

TEST_F(TaskControllers, TaskStatesAndErrorsComeBackInTheirPlaces) {
    simulator.With(1, [](Simulator::ControllerModel& model) {
        model.tasks.states = {0, 1, 2, 3, 4, 5, 6, 9, 10};
        model.tasks.errors = {0, 1, 19, 95, 96, 61};
        model.fatalError = 1;
    });
    uint32_t* states = nullptr;
    ASSERT_EQ(Call(dllGetTaskStates, 1, &states), kSuccess);
    // The array carries no length of its own. Nine states are read here, and six errors further
    // down, so these counts are part of the interface.
    EXPECT_EQ(std::vector<uint32_t>(states, states + 9), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 9, 10}));
    EXPECT_EQ(dllFreeTaskStateAllocation(states, nullptr), ErrorCode::NoError);

    uint32_t* errors = nullptr;
    ASSERT_EQ(Call(dllGetTaskErrors, 1, &errors), kSuccess);
    EXPECT_EQ(std::vector<uint32_t>(errors, errors + 6), (std::vector<uint32_t>{0, 1, 19, 95, 96, 61}));
    EXPECT_EQ(dllFreeTaskErrorAllocation(errors, nullptr), ErrorCode::NoError);

    // The code has to come back even where there is no text for it; the text is then empty and the
    // call still succeeds.
    const struct {
        uint32_t task;
        uint32_t code;
        std::string text;
    } tasks[] = {
        {1, 1, "An argument value was specified outside its bounds"},
        {2, 19, ""},  // a row without a text
        {3, 95, "The file name is empty"},
        {4, 96, ""},  // beyond the table
    };
    for (const auto& row : tasks) {
        // A fresh record each round keeps the text of the row before from being mistaken for the
        // result of this one.
        TaskErrorText record{};
        EXPECT_EQ(Call(dllGetTaskErrorString, 1, row.task, &record), kSuccess);
        EXPECT_EQ(record.code, row.code);
        EXPECT_EQ(std::string(record.text), row.text) << row.task;
    }
    TaskErrorText record{};
    EXPECT_EQ(Call(dllGetFatalErrorString, 1, &record), kSuccess);
    EXPECT_EQ(record.code, 1U);
    // Code 1 has another text here than as a task error above, so the two kinds of code must be
    // looked up separately.
    EXPECT_STREQ(record.text, "An explicit reboot occurred (no error)");
    simulator.With(1, [](Simulator::ControllerModel& model) { model.fatalError = 47; });
    EXPECT_EQ(Call(dllGetFatalErrorString, 1, &record), kSuccess);
    EXPECT_EQ(record.code, 47U);
    EXPECT_STREQ(record.text, "");

    Ran(1);
    EXPECT_EQ(Call(dllGetTaskErrorString, 1, 6, &record), Failure(ErrorCode::TaskOutOfBounds, "6"));
    // Task 6 is out of bounds too, but the controller is checked first and gives the error.
    EXPECT_EQ(Call(dllGetTaskErrorString, 1024, 6, &record), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllGetTaskErrorString, 1, 0, nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_TRUE(Ran(1).empty());
}

TEST_F(TaskControllers, AnArrayIsTheCallersAlsoWhenTheCallFails) {
    uint32_t* states = nullptr;
    EXPECT_EQ(Call(dllGetTaskStates, 5, &states), Failure(ErrorCode::ControllerNotConnected, "5"));
    // The pointer must be set even though nothing could be read, and the caller has to free it as
    // after a success.
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(dllFreeTaskStateAllocation(states, nullptr), ErrorCode::NoError);
    uint32_t* errors = nullptr;
    EXPECT_EQ(Call(dllGetTaskErrors, 1024, &errors), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(dllFreeTaskErrorAllocation(errors, nullptr), ErrorCode::NoError);
    EXPECT_EQ(dllFreeTaskErrorAllocation(nullptr, nullptr), ErrorCode::NoError);
    EXPECT_EQ(Call(dllGetTaskStates, 0, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(TaskControllers, TasksChangeStateWhenStartedAndReset) {
    // Each look fetches a new array, copies out one state and frees the array before returning, so
    // the calls below leave nothing allocated.
    const auto stateOf = [&](uint32_t task) {
        uint32_t* states = nullptr;
        EXPECT_EQ(Call(dllGetTaskStates, 0, &states), kSuccess);
        const uint32_t state = states[task];
        dllFreeTaskStateAllocation(states, nullptr);
        return state;
    };
    EXPECT_EQ(Call(dllStartTaskWithNoProgram, 0, 5), kSuccess);
    EXPECT_EQ(stateOf(5), uint32_t{TaskState_ProgramReady});
    EXPECT_EQ(Call(dllResetTask, 0, 5), kSuccess);
    EXPECT_EQ(stateOf(5), uint32_t{TaskState_Idle});

    // Two tasks are made ready so that the reset of all has more than one to bring back to idle.
    EXPECT_EQ(Call(dllStartTaskWithNoProgram, 0, 2), kSuccess);
    EXPECT_EQ(Call(dllStartTaskWithNoProgram, 0, 3), kSuccess);
    EXPECT_EQ(Call(dllResetAllTasks, 0), kSuccess);
    EXPECT_EQ(stateOf(2), uint32_t{TaskState_Idle});
    EXPECT_EQ(stateOf(3), uint32_t{TaskState_Idle});

    EXPECT_EQ(Call(dllStartTaskWithNoProgram, 0, 6), Failure(ErrorCode::TaskOutOfBounds, "6"));
    EXPECT_EQ(Call(dllResetTask, 0, 6), Failure(ErrorCode::TaskOutOfBounds, "6"));
    EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
    // Its own order: the connection before the network.
    EXPECT_EQ(Call(dllStartTaskWithNoProgram, 7, 0), Failure(ErrorCode::ControllerNotConnected, "7"));
    // Controller 7 is not connected either, yet here the closed network is reported: a reset
    // checks the network first, the opposite of a start.
    EXPECT_EQ(Call(dllResetTask, 7, 0), Failure(ErrorCode::NetworkNotOpen));
}

TEST_F(TaskControllers, ResettingForgetsTheSymbolsAndWhetherTheyMatch) {
    // Slots on two controllers, so that the single reset can be seen to clear one slot and the
    // reset of all to reach beyond its own controller.
    Load(0, 1);
    Load(0, 5);
    Load(1, 0);
    Load(1, 5);
    EXPECT_EQ(Loaded(0, 1), 1U);
    EXPECT_EQ(Call(dllStopTask, 0, 1), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(0);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].command, kDebugAction);
    EXPECT_EQ(calls[0].arguments, (Arguments{kStop, 0, 1, 0, 0, 0}));

    EXPECT_EQ(Call(dllResetTask, 0, 1), kSuccess);
    EXPECT_EQ(Loaded(0, 1), 0U);
    // The reset of task 1 must leave the slot of its neighbour alone.
    EXPECT_EQ(Loaded(0, 5), 1U);
    // An object that is merely opened again does not match what runs on the task.
    Load(0, 1, false);
    // A loaded slot is not enough for a stop: without validation the call fails as if no program
    // were there.
    EXPECT_EQ(Call(dllStopTask, 0, 1), Failure(ErrorCode::ProgramNotLoaded, "1"));

    EXPECT_EQ(Call(dllResetAllTasks, 0), kSuccess);
    // The reset was sent to controller 0, but the slots of controller 1 are forgotten as well.
    for (const auto& [controller, task] : {std::pair{0U, 1U}, {0U, 5U}, {1U, 0U}, {1U, 5U}}) {
        EXPECT_EQ(Loaded(controller, task), 0U) << controller << " " << task;
        EXPECT_FALSE(AreSymbolsValidated(controller, task));
    }
    EXPECT_EQ(Call(dllStopTask, 0, 5), Failure(ErrorCode::ProgramNotLoaded, "5"));
    EXPECT_EQ(Call(dllStopTask, 0, 6), Failure(ErrorCode::TaskOutOfBounds, "6"));
    // Since the log was last emptied, only the two resets have reached the controller; the three
    // refused stops were decided from the slots and the bounds.
    EXPECT_EQ(CommandsRan(0), (std::vector<uint16_t>{12, 77}));
}

TEST_F(TaskControllers, SymbolsAreAskedAfterWithoutANetwork) {
    Load(3, 2);
    EXPECT_EQ(Call(dllCloseNetwork), kSuccess);
    EXPECT_EQ(Loaded(3, 2), 0U);  // closing forgets them
    // The slots live in the process, so they can be filled and asked after while the network is
    // closed. The bounds of controller and task still apply.
    Load(3, 2);
    EXPECT_EQ(Loaded(3, 2), 1U);
    uint32_t loaded = 0;
    char fileName[64];
    EXPECT_EQ(Call(dllAreSymbolsLoaded, 3, 6, &loaded, fileName), Failure(ErrorCode::TaskOutOfBounds, "6"));
    EXPECT_EQ(Call(dllAreSymbolsLoaded, 1024, 0, &loaded, fileName), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Call(dllAreSymbolsLoaded, 3, 0, &loaded, nullptr), Failure(ErrorCode::NullArgument));
}

TEST_F(TaskControllers, OpeningTheNetworkForgetsWhichProgramsMatch) {
    Load(0, 2);
    DriveListEntry* drives = nullptr;
    int32_t count = 0;
    ASSERT_EQ(dllOpenNetwork(&drives, &count, nullptr), ErrorCode::NoError);
    dllFreeOpenNetworkAllocation(drives, 0, nullptr);
    // Opening the network again keeps the slot loaded and withdraws just its validation, whereas
    // closing clears the loaded state too. A stop therefore fails although the symbols are still
    // there.
    EXPECT_EQ(Loaded(0, 2), 1U);
    EXPECT_EQ(Call(dllStopTask, 0, 2), Failure(ErrorCode::ProgramNotLoaded, "2"));
}

TEST_F(TaskControllers, AProgramOfTheFileSystemRunsByANameOfAtMost25Characters) {
    const std::string name = "abcdefghijklmnopqrstuvwxy";
    EXPECT_EQ(Call(dllRunDownloadedProgram, 0, 4, name.c_str()), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(0);
    // The first packet carries the task and 20 characters in five words, the second the remaining
    // "uvwxy" as 0x78777675 and 0x79.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].arguments[0], 4U);
    EXPECT_EQ(calls[0].arguments[1], 0x64636261U);
    EXPECT_EQ(calls[1].arguments, (Arguments{0x78777675, 0x79, 0, 0, 0, 0}));

    char programName[STRATOVA_PROGRAM_NAME_SIZE];
    // The buffer is filled beforehand to show that the whole of it is written: 25 characters and 7
    // zeros make 32 bytes.
    std::memset(programName, 'x', sizeof programName);
    EXPECT_EQ(Call(dllReadProgramName, 0, 4, programName), kSuccess);
    EXPECT_EQ(std::string(programName, sizeof programName), name + std::string(7, '\0'));
    EXPECT_EQ(Call(dllReadProgramName, 0, 6, programName), Failure(ErrorCode::TaskOutOfBounds, "6"));

    Ran(0);
    const std::string tooLong = name + "z";
    // The controller number is out of bounds as well, so the result shows that the length of the
    // name is judged first.
    EXPECT_EQ(Call(dllRunDownloadedProgram, 1024, 0, tooLong.c_str()), Failure(ErrorCode::FileNameTooLong, tooLong));
    EXPECT_EQ(Call(dllRunDownloadedProgram, 0, 0, nullptr), Failure(ErrorCode::NullArgument));
    EXPECT_EQ(Call(dllRunDownloadedProgram, 0, 9, "ab"), kSuccess);  // the controller judges the task
    EXPECT_EQ(Ran(0)[0].arguments, (Arguments{9, 0x6261, 0, 0, 0, 0}));
}

// Ticks are divided by the number of interrupts: 300 / 3 gives 100 for the latest run and 900 / 3
// gives 300 for the worst.
TEST_F(TaskControllers, KernelTimesAreDividedByTheInterruptsAndMayBeInfinite) {
    simulator.With(0, [](Simulator::ControllerModel& model) {
        model.tasks.latestKernelTicks = 300;
        model.tasks.worstKernelTicks = 900;
        model.tasks.kernelInterrupts = 3;
    });
    const KernelTimes times = GetKernelTimes(0);
    EXPECT_EQ(times.last, 100.0F);
    EXPECT_EQ(times.worst, 300.0F);
    ResetKernelTimes(0);
    // After the reset there are no interrupts to divide by. The 5 ticks set here then give
    // infinity, and the worst time, 0 / 0, is not a number. Callers have to expect both.
    simulator.With(0, [](Simulator::ControllerModel& model) { model.tasks.latestKernelTicks = 5; });
    const KernelTimes none = GetKernelTimes(0);
    EXPECT_TRUE(std::isinf(none.last));
    EXPECT_TRUE(std::isnan(none.worst));
    EXPECT_EQ(Attempt([] { GetKernelTimes(1024); }), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
}

TEST_F(TaskControllers, AbortStopsTheAxesThatItsWordNames) {
    RecordedSleeps sleeps;
    EXPECT_EQ(Call(dllAbortAllAxisMotion, 1, 1023), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(1);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].command, 75);
    // The word is passed on unchanged; 1023 has its ten lowest bits set, one for each axis to
    // stop.
    EXPECT_EQ(calls[0].arguments[0], 1023U);
    // The call pauses once for 10 milliseconds.
    EXPECT_EQ(sleeps.Milliseconds(), std::vector<int64_t>{10});
}

/// A reboot, with what the controller's two events showed during its wait.
struct Reboots : TaskControllers {
    // One entry per wait, the reset event first and the resetting event second, taken while the
    // sleep would be running.
    std::vector<std::pair<bool, bool>> eventsDuringWait;
    // Makes controller 0 fall silent during the wait, so the reboot itself is accepted but the
    // question after it stays unanswered.
    bool silentAfterReboot = false;
    std::vector<int64_t> waits;

    void SetUp() override {
        TaskControllers::SetUp();
        // The replacement returns at once instead of sleeping 14 seconds, and uses the moment to
        // look at the events, which are back to normal by the time the call returns.
        previous = Platform::ReplaceSleep([this](std::chrono::milliseconds duration) {
            waits.push_back(duration.count());
            DriveRecord& drive = Drive(0);
            eventsDuringWait.emplace_back(drive.resetEvent->IsSet(), drive.resettingEvent->IsSet());
            if (silentAfterReboot) {
                simulator.SetFaults(0, {.silent = true});
            }
        });
    }
    // The replacement refers to this fixture, so it must be taken out before the object is gone; a
    // later sleep would otherwise reach into a destroyed test.
    void TearDown() override { Platform::ReplaceSleep(previous); }

    // In the normal state the reset event is set and the resetting event is clear. During a reboot
    // both are reversed.
    bool EventsNormal() { return Drive(0).resetEvent->IsSet() && !Drive(0).resettingEvent->IsSet(); }

    Platform::SleepFunction previous;
};

TEST_F(Reboots, SendTheRebootWaitAndAskAgainThenForgetAllSixTasks) {
    for (uint32_t task = 0; task < 6; ++task) {
        Load(0, task);
    }
    // A slot on another controller, to show at the end that a reboot clears the six tasks of its
    // own controller and no more.
    Load(1, 0);
    EXPECT_EQ(Call(dllRebootDriveNum, 0, 1), kSuccess);
    const std::vector<Simulator::Call> calls = Ran(0);
    // Command 52 carries the caller's argument and comes before the wait; command 54 follows it
    // and finds out whether the controller answers again.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].command, 52);
    EXPECT_EQ(calls[0].arguments, (Arguments{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(calls[1].command, 54);
    EXPECT_EQ(waits, std::vector<int64_t>{14000});
    // Anyone watching the events during the wait must see a reset in progress, so they have to be
    // switched before the sleep begins.
    EXPECT_EQ(eventsDuringWait, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(EventsNormal());
    for (uint32_t task = 0; task < 6; ++task) {
        EXPECT_EQ(Loaded(0, task), 0U) << task;
        EXPECT_FALSE(AreSymbolsValidated(0, task));
    }
    EXPECT_EQ(Loaded(1, 0), 1U);
}

TEST_F(Reboots, PutTheEventsBackWhenTheControllerDoesNotAnswerAgain) {
    silentAfterReboot = true;
    // The failure comes from the question after the wait. The events must still be restored, or
    // the controller would appear to be resetting for good.
    EXPECT_EQ(Call(dllRebootDriveNum, 0, 0).code, ErrorCode::SendTimeout);
    EXPECT_TRUE(EventsNormal());
    // Now the controller is silent from the start, so the reboot command itself times out and the
    // wait is never reached.
    simulator.SetFaults(0, {.silent = true});
    EXPECT_EQ(Call(dllRebootDriveNum, 0, 0).code, ErrorCode::SendTimeout);
    EXPECT_TRUE(EventsNormal());
    EXPECT_EQ(waits, std::vector<int64_t>{14000});  // a reboot that was not sent is not waited for
    EXPECT_EQ(Call(dllRebootDriveNum, 4, 0), Failure(ErrorCode::ControllerNotConnected, "4"));
}

}  // namespace
}  // namespace Vantorel::Stratova
