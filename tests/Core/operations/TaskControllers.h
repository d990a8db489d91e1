#pragma once

#include <string>
#include <vector>

#include "Core/link/EthernetFixture.h"
#include "Core/symbols/TaskSlots.h"
#include "stratova/tasks.h"
#include "support/Outcome.h"

namespace Vantorel::Stratova {

/// The simulated controllers, with helpers to look at what they ran and to put symbols on their tasks.
struct TaskControllers : EthernetControllers {
    /// The commands that ran on a controller since the last call, and forgets them.
    std::vector<Simulator::Call> Ran(size_t controller) {
        return simulator.With(controller, [](Simulator::ControllerModel& model) {
            std::vector<Simulator::Call> calls = std::move(model.executed);
            model.executed.clear();
            return calls;
        });
    }

    std::vector<uint16_t> CommandsRan(size_t controller) {
        std::vector<uint16_t> commands;
        for (const Simulator::Call& call : Ran(controller)) {
            commands.push_back(call.command);
        }
        return commands;
    }

    /// As a download leaves a slot: opened, and known to match the program on the task.
    static void Load(uint32_t controller, uint32_t task, bool validated = true) {
        TaskSymbolTables& slot = UseTaskSlot(controller, task);
        slot.loaded = true;
        slot.validated = validated;
        slot.applicationFileName = "/programs/task" + std::to_string(task) + ".bco";
    }

    static uint32_t Loaded(uint32_t controller, uint32_t task) {
        uint32_t loaded = 99;
        char fileName[256] = "";
        EXPECT_EQ(dllAreSymbolsLoaded(controller, task, &loaded, fileName, nullptr), ErrorCode::NoError);
        EXPECT_EQ(std::string(fileName), loaded != 0 ? "/programs/task" + std::to_string(task) + ".bco" : "NA");
        return loaded;
    }
};

}  // namespace Vantorel::Stratova
