#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Core/link/DriveTable.h"

// The controller's integer and double registers, moved in blocks, and single 32-bit words of its DSP memory. The
// requests go to the routing target in force.

namespace Vantorel::Stratova {

enum class RegisterKind : uint32_t { Integer = 0, Double = 1 };

/// A block of registers: `count` of them from index `start`.
struct RegisterBlock {
    RegisterKind kind;
    uint32_t start;
    uint32_t count;
};

/// `bytes` holds the block's registers as they lie in memory: a double takes two words, low word first. 99 when the
/// block lies outside the controller's registers.
void GetBulkRegisters(DriveRecord& drive, const RegisterBlock& block, std::span<std::byte> bytes);
void SetBulkRegisters(DriveRecord& drive, const RegisterBlock& block, std::span<const std::byte> bytes);

/// `address` is the byte address of a 32-bit word.
uint32_t ReadDspWord(DriveRecord& drive, uint32_t address);
void WriteDspWord(DriveRecord& drive, uint32_t address, uint32_t value);

}  // namespace Vantorel::Stratova
