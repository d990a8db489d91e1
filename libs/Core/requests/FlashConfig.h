#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Core/link/DriveTable.h"

// The FlashConfig memory of the stage behind an axis: the drive retrieves it from the stage into its own flash, hands
// it to the host, takes it from the host, commits it back to the stage and applies it to the axis parameters. Each
// request goes to the routing target in force. A drive that failed to move the memory gives 181, whatever the
// direction; one without FlashConfig gives 184.

namespace Vantorel::Stratova {

void RetrieveFlashConfig(DriveRecord& drive);
void CommitFlashConfig(DriveRecord& drive);

/// The drive's verdict on its memory; a negative one means that the memory does not fit the axis.
int32_t ApplyFlashConfig(DriveRecord& drive);

/// Reads as many bytes as `bytes` holds.
void ReadFlashConfigBytes(DriveRecord& drive, std::span<std::byte> bytes);
void WriteFlashConfigBytes(DriveRecord& drive, std::span<const std::byte> bytes);

}  // namespace Vantorel::Stratova
