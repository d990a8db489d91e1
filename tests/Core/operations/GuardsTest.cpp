#include "Core/operations/Guards.h"

#include <gtest/gtest.h>

#include "TaskControllers.h"

namespace Vantorel::Stratova {
namespace {

using namespace Testing;

TEST_F(TaskControllers, TaskStateGuardsAskTheController) {
    simulator.With(0, [](Simulator::ControllerModel& model) { model.tasks.states = {0, 1, 2, 3, 4, 5, 6, 2, 5}; });
    const SharedSpaceLock lock;
    for (uint32_t task = 0; task < 6; ++task) {
        const bool canExecute = task == 2 || task == 4 || task == 5;
        EXPECT_EQ(Attempt([&] { CheckTaskCanExecute(0, task); }),
                  canExecute ? kSuccess : Failure(ErrorCode::TaskCannotExecute, std::to_string(task)));
        EXPECT_EQ(Attempt([&] { CheckTaskNotComplete(0, task); }),
                  task != 5 ? kSuccess : Failure(ErrorCode::ProgramAlreadyComplete, "5"));
    }
    EXPECT_EQ(Attempt([&] { CheckTaskCanExecute(0, 6); }), Failure(ErrorCode::TaskCannotExecute, "6"));
    EXPECT_EQ(Attempt([&] { CheckTaskNotComplete(0, 6); }), kSuccess);
    EXPECT_EQ(Attempt([&] { CheckTaskCanExecute(9, 0); }), Failure(ErrorCode::ControllerNotConnected, "9"));
}

TEST_F(TaskControllers, TheSymbolGuardsCheckNumbersThenSlots) {
    Load(0, 3, false);
    EXPECT_EQ(Attempt([] { CheckTaskLoaded(1024, 9); }), Failure(ErrorCode::ControllerOutOfBounds, "1024"));
    EXPECT_EQ(Attempt([] { CheckTaskLoaded(0, 9); }), Failure(ErrorCode::TaskOutOfBounds, "9"));
    EXPECT_EQ(Attempt([] { CheckTaskLoaded(0, 2); }), Failure(ErrorCode::ProgramNotLoaded, "2"));
    EXPECT_EQ(Attempt([] { CheckTaskLoaded(0, 3); }), kSuccess);
    EXPECT_EQ(Attempt([] { CheckSymbolsValidated(0, 3); }), Failure(ErrorCode::ProgramNotLoaded, "3"));
    UseTaskSlot(0, 3).validated = true;
    EXPECT_EQ(Attempt([] { CheckSymbolsValidated(0, 3); }), kSuccess);
}

}  // namespace
}  // namespace Vantorel::Stratova
