#pragma once

#include <cstdint>
#include <string_view>

// Names of the controller's things that programs write as text, turned into the numbers that instructions take.
// Both lookups ignore letter case and nothing else.

namespace Vantorel::Kavelcode {

/// The number of a controller parameter, or -1 when the name is none.
int32_t LookupParameterName(std::string_view name);

/// The number of a semaphore (0 ModbusRegisters, 1 GlobalIntegers, 2 GlobalDoubles), or -1 when the name is none.
int32_t LookupSemaphoreName(std::string_view name);

}  // namespace Vantorel::Kavelcode
