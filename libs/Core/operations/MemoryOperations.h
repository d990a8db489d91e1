#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "stratova/controller_memory.h"

// Blocks of the controller's registers, and values in its DSP memory, on the device in force.

namespace Vantorel::Stratova {

/// Moves `count` registers from index `start`: integer registers for int32_t values, double registers for double
/// ones, from the controller for values that can be written and to it for const ones.
template <class Value>
requires std::is_same_v<std::remove_const_t<Value>, int32_t> || std::is_same_v < std::remove_const_t<Value>,
double > void TransferBulkRegisters(uint32_t controller, uint32_t start, uint32_t count, Value* values);

// A DSP memory value of 64 bits takes the word at its address, low half, and the one after it. Each read stores into
// the record's field of its type only, and only once all its words came. The format of the integer reads, "HEX" or
// "DEC" in any case, only tells the console how to show the value; any other gives 138.

void ReadDSPMemInt(uint32_t controller, uint32_t address, std::string_view format, DspMemoryValue& value);
void ReadDSPMemLng(uint32_t controller, uint32_t address, std::string_view format, DspMemoryValue& value);
void ReadDSPMemFlt(uint32_t controller, uint32_t address, DspMemoryValue& value);
void ReadDSPMemDbl(uint32_t controller, uint32_t address, DspMemoryValue& value);

/// A 64-bit write whose second word fails leaves the first one written.
void WriteDSPMemInt(uint32_t controller, uint32_t address, int32_t value);
void WriteDSPMemLng(uint32_t controller, uint32_t address, int64_t value);
void WriteDSPMemFlt(uint32_t controller, uint32_t address, float value);
void WriteDSPMemDbl(uint32_t controller, uint32_t address, double value);

}  // namespace Vantorel::Stratova
