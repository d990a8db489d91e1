#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Core/link/EthernetFixture.h"
#include "DriveData.h"
#include "stratova/utilities.h"

namespace Vantorel::Stratova {

/// The simulated controllers, controller 0 with a chain of three drives, axes 0 to 2.
struct DriveDataControllers : EthernetControllers {
    void SetUp() override {
        EthernetControllers::SetUp();
        const SharedSpaceLock lock;
        ControllerAxisMasks()[0] = 0b111;
        Drive(0).chainAxisCount = 2;
    }

    template <class Change>
    auto WithData(Change&& change) {
        return simulator.With(0, [&](Simulator::ControllerModel& model) { return change(model.driveData); });
    }
    void SetDevice(uint16_t device, const std::function<void(Simulator::DeviceData&)>& change) {
        WithData([&](Simulator::DriveData& data) { change(data.devices[device]); });
    }
    Simulator::DeviceData Device(uint16_t device) {
        return WithData([&](Simulator::DriveData& data) { return data.devices[device]; });
    }
    /// The commands that ran on controller 0 since the last call, and forgets them.
    std::vector<Simulator::Call> TakeCalls() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return std::exchange(model.executed, {}); });
    }
    /// The numbers of those commands.
    std::vector<uint16_t> TakeCommands() {
        std::vector<uint16_t> commands;
        for (const Simulator::Call& call : TakeCalls()) {
            commands.push_back(call.command);
        }
        return commands;
    }
    static uint32_t ProgressKind() {
        uint32_t active = 99;
        double percent = 0;
        dllGetStatusBar(&active, &percent, nullptr);
        return active;
    }
};

}  // namespace Vantorel::Stratova
