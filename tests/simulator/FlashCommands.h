#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace Vantorel::Simulator {

struct ControllerModel;
struct Result;
struct Call;

/// The controller's flash parameters, each value kept as the two words that wrote it, low word first.
struct FlashModel {
    std::map<uint32_t, uint64_t> values;
    uint32_t erases = 0;
    uint32_t saves = 0;
    uint32_t pollsUntilDone = 0;  ///< of an erase or a save
};

void AddFlashCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands);

}  // namespace Vantorel::Simulator
