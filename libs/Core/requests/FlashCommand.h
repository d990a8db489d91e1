#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"
#include "stratova/commands.h"

// The controller's flash parameters, one value at a time, at the routing target in force.

namespace Vantorel::Stratova {

/// A write sends the record's field of the value type, a read fills it; an erase and a save wait for the controller
/// to finish. A value type outside 1 to 4 sends no value and stores none.
void SendFlashCommand(DriveRecord& drive, uint32_t operation, uint32_t valueType, uint32_t index,
                      FlashValueRecord& record);

}  // namespace Vantorel::Stratova
