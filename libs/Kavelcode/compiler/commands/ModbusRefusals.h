#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantorel::Kavelcode {

/// What a Modbus statement or function does with its register space.
enum class ModbusUse { OnDemandRead, OnDemandWrite, RegisterStatement, RegisterFunction, BitStatement, BitFunction };

/// The message that refuses a register space for a use, or none where the space serves. An unknown name is
/// refused where it is read, and serves here as a master space would.
std::optional<std::string> ModbusRefusal(ModbusUse use, std::string_view space);

}  // namespace Vantorel::Kavelcode
