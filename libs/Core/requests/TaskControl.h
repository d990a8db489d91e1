#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"

// Commands that read and steer a controller's tasks.

namespace Vantorel::Stratova {

/// The code of the error that last stopped the controller.
uint32_t ReadFatalError(DriveRecord& drive);

}  // namespace Vantorel::Stratova
