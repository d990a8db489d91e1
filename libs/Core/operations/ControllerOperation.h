#pragma once

#include <cstdint>

#include "Core/link/DriveTable.h"
#include "Core/operations/Guards.h"
#include "Core/state/Limits.h"
#include "Core/state/SharedSpaceLock.h"

namespace Vantorel::Stratova {

/// The usual order of an operation on the controller itself: its number (122), the SharedSpaceLock, the open
/// network (132), then `operation` with the controller's record (63) under the lock.
template <class Operation>
auto ControllerOperation(uint32_t controller, Operation&& operation) {
    CheckControllerNumber(controller);
    const SharedSpaceLock lock;
    CheckNetworkOpen();
    return operation(ConnectedDrive(controller));
}

}  // namespace Vantorel::Stratova
