#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"

// Commands that read and steer a controller's tasks.

namespace Vantorel::Stratova {

/// The code of the error that last stopped the controller.
uint32_t ReadFatalError(DriveRecord& drive);

/// Tells the controller itself to restart, with the two words that say how; no result follows.
void SendRebootCommand(DriveRecord& drive, uint32_t first, uint32_t second);

}  // namespace Vantorel::Stratova
