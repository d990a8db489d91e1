#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"
#include "Core/state/ErrorRecord.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"

// The checks that operations make, each in the order that the operation states. None takes a lock.

namespace Vantorel::Stratova {

/// Needs the SharedSpaceLock, under which the network opens and closes.
inline void CheckNetworkOpen() {
    if (!Drives().networkOpen) {
        throw ErrorRecord(ErrorCode::NetworkNotOpen);
    }
}

/// 122, 123, then 74 when the task's slot holds no symbols.
void CheckTaskLoaded(uint32_t controller, uint32_t task);

/// 74 unless the program on the task is known to match its symbols. The caller checks both numbers first.
void CheckSymbolsValidated(uint32_t controller, uint32_t task);

/// 78 unless the task is Program Ready, Program Paused or Program Complete. Needs the SharedSpaceLock, since it asks
/// the controller.
void CheckTaskCanExecute(uint32_t controller, uint32_t task);

/// 89 when the task is Program Complete; a task number out of range passes. Needs the SharedSpaceLock.
void CheckTaskNotComplete(uint32_t controller, uint32_t task);

}  // namespace Vantorel::Stratova
