#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/link/EthernetFixture.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/programs.h"
#include "support/Outcome.h"
#include "support/RecordedSleeps.h"

namespace Vantorel::Stratova {

/// The simulated controllers, a folder for program files, and pauses that take no time.
struct ProgramControllers : EthernetControllers {
    Testing::TemporaryFolder folder;
    Testing::RecordedSleeps sleeps;

    // The task slots belong to the process: each test starts with none loaded, whatever ran before it.
    void SetUp() override {
        ClearAllSymbols();
        EthernetControllers::SetUp();
    }

    template <class Change>
    auto Program(Change change) {
        return simulator.With(0, [&](Simulator::ControllerModel& model) { return change(model.program); });
    }
    Simulator::ProgramModel Program() {
        return Program([](Simulator::ProgramModel& program) { return program; });
    }
    void SetTaskState(uint32_t task, uint32_t state) {
        simulator.With(0, [&](Simulator::ControllerModel& model) { model.tasks.states[task] = state; });
    }
    uint32_t TaskState(uint32_t task) {
        return simulator.With(0, [&](Simulator::ControllerModel& model) { return model.tasks.states[task]; });
    }
    std::vector<uint16_t> TakeCommands() {
        return simulator.With(0, [](Simulator::ControllerModel& model) {
            std::vector<uint16_t> commands;
            for (const Simulator::Call& call : model.executed) {
                commands.push_back(call.command);
            }
            model.executed.clear();
            return commands;
        });
    }

    /// Opens object text written to `name` as the application of a task of controller 0.
    std::string Open(uint32_t task, std::string_view name, std::string_view objectText) {
        const std::string path = folder.Write(name, objectText);
        EXPECT_EQ(Testing::Call(dllOpenApplication, 0, task, path.c_str()), Testing::kSuccess);
        return path;
    }
    /// Opens and downloads, so that the task's symbols count as matching.
    void Load(uint32_t task, std::string_view objectText) {
        Open(task, "prog.bco", objectText);
        ASSERT_EQ(Testing::Call(dllLoadApplication, 0, task), Testing::kSuccess);
        TakeCommands();
    }
};

}  // namespace Vantorel::Stratova
