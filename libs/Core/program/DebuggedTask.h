#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"
#include "Core/operations/Guards.h"
#include "Core/symbols/TaskSlots.h"

namespace Vantorel::Stratova {

/// A task whose program the controller is known to run, and the symbols to debug it by.
struct DebuggedTask {
    DriveRecord& drive;
    SymbolTables& symbols;
};

/// 132, 122, 123, 74 (no symbols), 74 (not known to match), then 63. Needs the SharedSpaceLock.
inline DebuggedTask CheckDebuggedTask(uint32_t controller, uint32_t task) {
    CheckNetworkOpen();
    CheckTaskLoaded(controller, task);
    CheckSymbolsValidated(controller, task);
    return {ConnectedDrive(controller), FindTaskSlot(controller, task)->symbols};
}

}  // namespace Vantorel::Stratova
