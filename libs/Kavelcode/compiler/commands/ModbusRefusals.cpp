/*
 * Decides whether a Modbus register space serves a given use, and words the message when it does
 * not. On-demand uses are judged by write access and by the slave prefix, the other uses by a
 * table of refused kinds.
 */
#include "Kavelcode/compiler/commands/ModbusRefusals.h"

#include <fmt/printf.h>

namespace Vantorel::Kavelcode {

namespace {

/// The uses that take only one kind of space: the kind that each refuses, and its message.
struct KindRefusal {
    ModbusUse use;
    bool refusesBits;
    std::string_view message;
};

constexpr KindRefusal kKindRefusals[] = {
    {ModbusUse::RegisterStatement, true, "Use of %s is invalid with the \"MODBUSREG\" statement"},
    {ModbusUse::RegisterFunction, true, "Use of %s is invalid with the \"MODBUSREG\" function"},
    {ModbusUse::BitStatement, false, "Use of %s is invalid with the \"MODBUSBIT\" statement"},
    {ModbusUse::BitFunction, false, "Use of %s is invalid with the \"MODBUSBIT\" function"},
};

}  // namespace

std::optional<std::string> ModbusRefusal(ModbusUse use, std::string_view space) {
    const bool bits = space == "MASTERINPUTBITS" || space == "MASTEROUTPUTBITS" || space == "SLAVEINPUTBITS" ||
                      space == "SLAVEOUTPUTBITS";
    const bool words = space == "MASTERINPUTWORDS" || space == "MASTEROUTPUTWORDS" || space == "SLAVEINPUTWORDS" ||
                       space == "SLAVEOUTPUTWORDS";
    const std::string name(space);
    // Must come before the general on-demand test, which would accept a master input space and
    // return.
    if (use == ModbusUse::OnDemandWrite && (space == "MASTERINPUTBITS" || space == "MASTERINPUTWORDS")) {
        return fmt::sprintf("Attempt to write to read-only %s space", name);
    }
    if (use == ModbusUse::OnDemandRead || use == ModbusUse::OnDemandWrite) {
        // Requiring a known space keeps an unknown name that merely begins with SLAVE from being
        // refused here.
        if (space.starts_with("SLAVE") && (bits || words)) {
            return fmt::sprintf("Slave register space %s cannot use on-demand mode", name);
        }
        return std::nullopt;
    }
    for (const KindRefusal& refusal : kKindRefusals) {
        // MASTERINPUTBITS in a RegisterStatement meets a row with `refusesBits` set and is
        // refused. An unknown name is neither bits nor words, so no row matches.
        if (refusal.use == use && (refusal.refusesBits ? bits : words)) {
            return fmt::sprintf(std::string(refusal.message), name);
        }
    }
    return std::nullopt;
}

}  // namespace Vantorel::Kavelcode
