/*
 * Answers the flash command of a simulated controller from the values in its model, one command
 * number carrying four operations chosen by the first argument.
 */
#include "FlashCommands.h"

#include "ControllerModel.h"

namespace Vantorel::Simulator {
namespace {

constexpr uint16_t kFlashCommand = 48;

Result Flash(ControllerModel& model, const Call& call) {
    FlashModel& flash = model.flash;
    const uint32_t index = call.arguments[2];
    switch (call.arguments[0]) {
    case 1:
        flash.values.clear();
        ++flash.erases;
        return Result{{1}, false, flash.pollsUntilDone};
    case 2:
        ++flash.saves;
        return Result{{1}, false, flash.pollsUntilDone};
    case 3: {
        // Indexing adds a missing entry, so an index never written reads as two zero words.
        const uint64_t value = flash.values[index];
        return Result{{static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)}};
    }
    case 4:
        // Widened before the shift: low word 1 and high word 2 become 0x0000000200000001.
        flash.values[index] = uint64_t{call.arguments[4]} << 32 | call.arguments[3];
        return Result{};
    default:
        return Result{};
    }
}

}  // namespace

void AddFlashCommands(std::map<uint16_t, std::function<Result(ControllerModel&, const Call&)>>& commands) {
    commands[kFlashCommand] = Flash;
}

}  // namespace Vantorel::Simulator
