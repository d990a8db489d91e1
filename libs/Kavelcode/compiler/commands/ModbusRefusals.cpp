#include "Kavelcode/compiler/commands/ModbusRefusals.h"

#include <fmt/printf.h>

namespace Vantorel::Kavelcode {

std::optional<std::string> ModbusRefusal(ModbusUse use, std::string_view space) {
    const bool bits = space == "MASTERINPUTBITS" || space == "MASTEROUTPUTBITS" || space == "SLAVEINPUTBITS" ||
                      space == "SLAVEOUTPUTBITS";
    const bool words = space == "MASTERINPUTWORDS" || space == "MASTEROUTPUTWORDS" || space == "SLAVEINPUTWORDS" ||
                       space == "SLAVEOUTPUTWORDS";
    const std::string name(space);
    switch (use) {
    case ModbusUse::OnDemandWrite:
        if (space == "MASTERINPUTBITS" || space == "MASTERINPUTWORDS") {
            return fmt::sprintf("Attempt to write to read-only %s space", name);
        }
        [[fallthrough]];
    case ModbusUse::OnDemandRead:
        if (space.starts_with("SLAVE") && (bits || words)) {
            return fmt::sprintf("Slave register space %s cannot use on-demand mode", name);
        }
        return std::nullopt;
    case ModbusUse::RegisterStatement:
        return bits ? std::optional(fmt::sprintf("Use of %s is invalid with the \"MODBUSREG\" statement", name))
                    : std::nullopt;
    case ModbusUse::RegisterFunction:
        return bits ? std::optional(fmt::sprintf("Use of %s is invalid with the \"MODBUSREG\" function", name))
                    : std::nullopt;
    case ModbusUse::BitStatement:
        return words ? std::optional(fmt::sprintf("Use of %s is invalid with the \"MODBUSBIT\" statement", name))
                     : std::nullopt;
    case ModbusUse::BitFunction:
        return words ? std::optional(fmt::sprintf("Use of %s is invalid with the \"MODBUSBIT\" function", name))
                     : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Vantorel::Kavelcode
