#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The FlashConfig memory of the stage behind the axis in force. Each operation takes the lock for itself.

namespace Vantorel::Stratova {

void RetrieveFlashConfigMemory(uint32_t controller);
void ReadFlashConfigMemory(uint32_t controller, std::span<std::byte> bytes);
void CommitFlashConfigMemory(uint32_t controller);
/// Waits longer for each reply than other requests do, since the drive writes its flash meanwhile.
void WriteFlashConfigMemory(uint32_t controller, std::span<const std::byte> bytes);
int32_t FlashConfigApply(uint32_t controller);

/// Applies the memory to the parameters of an axis. `result` gets the drive's verdict, also a negative one, which then
/// gives 185.
void FlashConfigApplyOnAxis(uint32_t controller, uint32_t axis, int32_t& result);

}  // namespace Vantorel::Stratova
