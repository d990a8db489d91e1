#pragma once

#include <cstdint>

#include "stratova/commands.h"

namespace Vantorel::Stratova {

/// One flash command at the routing target in force; its caller holds the SharedSpaceLock. All but a read need the
/// service mode (3, and nothing is sent); then 132, 122 and the request's errors.
void FlashCommand(uint32_t controller, uint32_t operation, uint32_t valueType, uint32_t index,
                  FlashValueRecord& record);

}  // namespace Vantorel::Stratova
