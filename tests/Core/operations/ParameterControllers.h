#pragma once

#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "Core/link/EthernetFixture.h"

namespace Vantorel::Stratova {

/// The simulated controllers, controller 0 with all ten axes on its chain.
struct ParameterControllers : EthernetControllers {
    void SetUp() override {
        EthernetControllers::SetUp();
        ControllerAxisMasks()[0] = 0x3FF;
    }

    void Store(uint32_t number, uint32_t instance, uint64_t bits) {
        simulator.With(0, [&](Simulator::ControllerModel& model) { model.parameters[{number, instance}].bits = bits; });
    }
    void StoreDouble(uint32_t number, uint32_t instance, double value) {
        Store(number, instance, std::bit_cast<uint64_t>(value));
    }
    void StoreText(uint32_t number, uint32_t instance, std::string_view text) {
        simulator.With(0, [&](Simulator::ControllerModel& model) {
            auto& cell = model.parameters[{number, instance}].text;
            cell = {};
            std::memcpy(cell.data(), text.data(), std::min(text.size(), cell.size()));
        });
    }
    /// For every instance from `first` on.
    void SetLimits(uint32_t number, std::array<uint32_t, 4> words, uint32_t first = 0) {
        simulator.With(0, [&](Simulator::ControllerModel& model) {
            for (uint32_t instance = first; instance < kMaxAxes; ++instance) {
                model.parameterLimits[{number, instance}] = words;
            }
        });
    }
    Simulator::ParameterCell Stored(uint32_t number, uint32_t instance) {
        return simulator.With(0, [&](Simulator::ControllerModel& model) {
            return model.parameters[{number, instance}];
        });
    }
    /// The commands that ran on controller 0, from the first on, and forgets them.
    std::vector<Simulator::Call> TakeCalls() {
        return simulator.With(0, [](Simulator::ControllerModel& model) { return std::exchange(model.executed, {}); });
    }
};

inline std::array<uint32_t, 4> DoubleLimits(double minimum, double maximum) {
    const auto low = std::bit_cast<uint64_t>(minimum);
    const auto high = std::bit_cast<uint64_t>(maximum);
    return {static_cast<uint32_t>(low), static_cast<uint32_t>(low >> 32), static_cast<uint32_t>(high),
            static_cast<uint32_t>(high >> 32)};
}

}  // namespace Vantorel::Stratova
